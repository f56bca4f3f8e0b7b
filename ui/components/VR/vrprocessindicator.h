#pragma once

// VRProcessIndicator — the process indicator (AProcessIndicator) of the VR class: sweep progress
// and the state word, including the reading ("Requesting calib") and writing ("Sending calib") of a
// calibration slot. The VR scan page builds it with the main window as parent and inserts it into
// sb_main as the permanent widget 0; unloading the page deletes it.
//
// It follows the VR calibration service, the calibration transfer that service holds when the
// indicator is built (read start, write start, write end; the transfer is rebuilt with each load of
// the service, so a page builds its indicator after the services have loaded) and the VR data scan.
// A null service or transfer skips its connections.

#include "ui/components/aprocessindicator.h"

namespace ZData {
namespace VR {
class SVRCalibration;
class SVRDataScan;
} // namespace VR
} // namespace ZData

namespace Ui {
namespace Components {
namespace VR {

class VRProcessIndicator : public AProcessIndicator
{
    Q_OBJECT

public:
    VRProcessIndicator(ZData::VR::SVRCalibration* vr_calib, ZData::VR::SVRDataScan* vr_ds, QWidget* parent);
};

} // namespace VR
} // namespace Components
} // namespace Ui
