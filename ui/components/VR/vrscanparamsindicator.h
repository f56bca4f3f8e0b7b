#pragma once

// VRScanParamsIndicator — the scan-parameters line (AScanParamsIndicator) of the VR class:
// "Start: 1 GHz Stop: 3 GHz Points: 1000 BW: 10 kHz", then " | ED" in red while an electrical delay
// other than 0 ps is applied. Read from the VR calibration service (bandwidth index), data scan
// (delay), the scan range the data scan holds when the indicator is built (rebuilt with each load
// of the service, so the VR scan page builds its indicator after the services have loaded) and the
// VR device parameters (bandwidth list). The page inserts it into sb_main as widget 1 and deletes it
// when it unloads.

#include "core/services/VR/vrtypes.h"
#include "ui/components/ascanparamsindicator.h"

namespace ZData {
namespace VR {
class SVRCalibration;
class SVRDataScan;
class SVRDeviceParams;
} // namespace VR
} // namespace ZData

namespace Ui {
namespace Components {
namespace VR {

class VRScanParamsIndicator : public AScanParamsIndicator
{
    Q_OBJECT

public:
    VRScanParamsIndicator(ZData::VR::SVRCalibration* vr_calib, ZData::VR::SVRDataScan* vr_ds,
                          ZData::VR::SVRDeviceParams* vr_dp, QWidget* parent);

public slots:
    void slotScanChangedPostProcess(ZData::VR::EVRScanPP changing_pp);
};

} // namespace VR
} // namespace Components
} // namespace Ui
