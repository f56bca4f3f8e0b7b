#pragma once

// VRCalibIndicator — the calibration field (ACalibIndicator) of the VR class: the letters of the
// measured standards in the order S, O, L, coloured by how the scan range matches the calibration
// range, or "Factory" in white while the current calibration holds no measured standard (mask 0),
// whatever the match.
//
// The VR calibration page builds it with its services and the main window and inserts it at index 0
// of sb_main; unloading the page deletes it. It reads the service's current calibration at every
// repaint (the service rebuilds it with each load) and holds the service weakly; null services:
// assertion warnings and an empty field.

#include "ui/components/acalibindicator.h"

#include <QPointer>

namespace ZData {
namespace VR {
class SVRCalibration;
class SVRDataScan;
} // namespace VR
} // namespace ZData

namespace Ui {
namespace Components {
namespace VR {

class VRCalibIndicator : public ACalibIndicator
{
    Q_OBJECT

public:
    VRCalibIndicator(ZData::VR::SVRCalibration* vr_calib, ZData::VR::SVRDataScan* vr_ds, ::MainWindow* parent);

protected:
    void writeIndicator() override;

private:
    QPointer<ZData::VR::SVRCalibration> _vr_calib;
};

} // namespace VR
} // namespace Components
} // namespace Ui
