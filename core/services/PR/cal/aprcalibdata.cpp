/*
 * Steps the part counter and reports it done once its value reaches its count.
 */
#include "core/services/PR/cal/aprcalibdata.h"

namespace ZData {
namespace PR {
namespace CAL {

bool APRCalibData::advancePartCounter()
{
    return _part_counter.advance();
}

bool APRCalibData::isPartCounterDone() const
{
    return _part_counter.value >= _part_counter.count;
}

} // namespace CAL
} // namespace PR
} // namespace ZData
