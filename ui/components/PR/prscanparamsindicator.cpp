/*
 * Binds the base scan-parameters line to the PR calibration service, data scan, scan range and
 * device parameters, and forwards the data scan's post-process changes to the base. A null data
 * scan leaves the range null and skips the connection; the other services are passed through as
 * given.
 */
#include "ui/components/PR/prscanparamsindicator.h"

#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprdeviceparams.h"

namespace Ui {
namespace Components {
namespace PR {

PRScanParamsIndicator::PRScanParamsIndicator(ZData::PR::SPRCalibration* pr_calib, ZData::PR::SPRDataScan* pr_ds,
                                             ZData::PR::SPRDeviceParams* pr_dp, QWidget* parent)
    : AScanParamsIndicator(parent)
{
    bindServices(pr_calib, pr_ds, pr_ds ? pr_ds->getScanRange() : nullptr, pr_dp);
    if (pr_ds)
        connect(pr_ds, &ZData::PR::SPRDataScan::signalChangedPostProcess, this,
                [this](ZData::PR::EPRScanPP changing_pp, bool) { slotScanChangedPostProcess(changing_pp); });
}

void PRScanParamsIndicator::slotScanChangedPostProcess(ZData::PR::EPRScanPP changing_pp)
{
    // The base takes the post-process as a quint16 code, not as the PR enum.
    postProcessChanged(quint16(changing_pp));
}

} // namespace PR
} // namespace Components
} // namespace Ui
