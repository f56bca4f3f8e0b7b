/*
 * Builds the PR kit adjuster: log tag for the base, standards directory from the given store.
 */
#include "core/services/PR/cal/prcalibadjust.h"

#include "core/services/PR/cal/prcalibstore.h"

namespace ZData {
namespace PR {
namespace CAL {

PRCalibAdjust::PRCalibAdjust(const PRCalibStore* calib_store) : VNA::CAL::CalibAdjust(QStringLiteral("PRCalibAdjust"))
{
    setUpStandardsDir(calib_store);
}

} // namespace CAL
} // namespace PR
} // namespace ZData
