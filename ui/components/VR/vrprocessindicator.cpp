/*
 * Wires the VR process indicator to its services. The base's connectServices hooks the calibration
 * service and the data scan. The calibration transfer present at construction adds three slots for
 * the start of a read, the start of a write and the end of a write.
 */
#include "ui/components/VR/vrprocessindicator.h"

#include "core/common/zassert.h"
#include "core/services/VR/cal/vrcalibtransfer.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"

namespace Ui {
namespace Components {
namespace VR {

VRProcessIndicator::VRProcessIndicator(ZData::VR::SVRCalibration* vr_calib, ZData::VR::SVRDataScan* vr_ds, QWidget* parent)
    : AProcessIndicator(parent)
{
    Z_ASSERT((vr_calib) != nullptr);
    Z_ASSERT((vr_ds) != nullptr);
    connectServices(vr_calib, vr_ds);
    using ZData::VR::CAL::VRCalibTransfer;
    // The transfer is read only once, here. One created later is not connected, and a null one
    // leaves only the base connections.
    if (VRCalibTransfer* transfer = vr_calib ? vr_calib->getCalibTransfer() : nullptr) {
        connect(transfer, &VRCalibTransfer::signalInitRequestCalibData, this, &VRProcessIndicator::slotInitRequestCalibData);
        connect(transfer, &VRCalibTransfer::signalInitSendCalibData, this, &VRProcessIndicator::slotInitSendCalibData);
        connect(transfer, &VRCalibTransfer::signalFinishedSendCalibData, this,
                &VRProcessIndicator::slotFinishedSendCalibData);
    }
}

} // namespace VR
} // namespace Components
} // namespace Ui
