/*
 * Index-checked access to the two part counters. An index other than 0 or 1 advances nothing and
 * reads as 0xFFFFFFFF, while isPartCounterDone treats any index other than 1 as counter 0.
 */
#include "core/services/VNA/cal/acalibdata.h"

namespace ZData {
namespace VNA {
namespace CAL {

bool ACalibData::advancePartCounter(int which)
{
    if (which != 0 && which != 1)
        return false;
    return _part_counters[which].advance();
}

quint32 ACalibData::getPartCounter(int which) const
{
    if (which != 0 && which != 1)
        return 0xFFFFFFFFu;
    return _part_counters[which].value;
}

bool ACalibData::isPartCounterDone(int which) const
{
    const Utility::TCycleCounter& counter = partCounter(which);
    return counter.value >= counter.count;
}

} // namespace CAL
} // namespace VNA
} // namespace ZData
