#include "ui/components/PR/prprocessindicator.h"

#include "core/common/zassert.h"
#include "core/services/PR/cal/prcalibtransfer.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"

namespace Ui {
namespace Components {
namespace PR {

PRProcessIndicator::PRProcessIndicator(ZData::PR::SPRCalibration* pr_calib, ZData::PR::SPRDataScan* pr_ds, QWidget* parent)
    : AProcessIndicator(parent)
{
    Z_ASSERT((pr_calib) != nullptr);
    Z_ASSERT((pr_ds) != nullptr);
    connectServices(pr_calib, pr_ds);
    // The transfer exists only while the service is loaded; without it the read-back state is
    // simply not shown.
    if (ZData::PR::CAL::PRCalibTransfer* transfer = pr_calib ? pr_calib->getCalibTransfer() : nullptr)
        connect(transfer, &ZData::PR::CAL::PRCalibTransfer::signalInitRequestCalibData, this,
                &PRProcessIndicator::slotInitRequestCalibData);
}

} // namespace PR
} // namespace Components
} // namespace Ui
