/*
 * Binds the VR scan-parameters line to its services and forwards the data scan's post-processing
 * changes to the base as a number.
 */
#include "ui/components/VR/vrscanparamsindicator.h"

#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrdeviceparams.h"

namespace Ui {
namespace Components {
namespace VR {

VRScanParamsIndicator::VRScanParamsIndicator(ZData::VR::SVRCalibration* vr_calib, ZData::VR::SVRDataScan* vr_ds,
                                             ZData::VR::SVRDeviceParams* vr_dp, QWidget* parent)
    : AScanParamsIndicator(parent)
{
    // The scan range is taken from the data scan at this moment; a null data scan passes a null
    // range.
    bindServices(vr_calib, vr_ds, vr_ds ? vr_ds->getScanRange() : nullptr, vr_dp);
    if (vr_ds)
        connect(vr_ds, &ZData::VR::SVRDataScan::signalChangedPostProcess, this,
                [this](ZData::VR::EVRScanPP changing_pp, bool) { slotScanChangedPostProcess(changing_pp); });
}

void VRScanParamsIndicator::slotScanChangedPostProcess(ZData::VR::EVRScanPP changing_pp)
{
    // The enum is passed to the base as its quint16 value.
    postProcessChanged(quint16(changing_pp));
}

} // namespace VR
} // namespace Components
} // namespace Ui
