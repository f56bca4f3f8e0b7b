#pragma once

// PRScanParamsIndicator — the scan-parameters line (AScanParamsIndicator) of the PR class, read from
// the PR calibration service, data scan, its scan range and device parameters. The PR scan page
// builds it and puts it in sb_main.

#include "core/services/PR/prtypes.h"
#include "ui/components/ascanparamsindicator.h"

namespace ZData {
namespace PR {
class SPRCalibration;
class SPRDataScan;
class SPRDeviceParams;
} // namespace PR
} // namespace ZData

namespace Ui {
namespace Components {
namespace PR {

class PRScanParamsIndicator : public AScanParamsIndicator
{
    Q_OBJECT

public:
    PRScanParamsIndicator(ZData::PR::SPRCalibration* pr_calib, ZData::PR::SPRDataScan* pr_ds,
                          ZData::PR::SPRDeviceParams* pr_dp, QWidget* parent);

public slots:
    void slotScanChangedPostProcess(ZData::PR::EPRScanPP changing_pp);
};

} // namespace PR
} // namespace Components
} // namespace Ui
