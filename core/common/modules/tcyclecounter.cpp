#include "core/common/modules/tcyclecounter.h"

namespace Utility {

bool TCycleCounter::advance()
{
    // value + 1 wraps to 0 for the largest value, which then wraps the counter as well.
    const quint32 next = value + 1u;
    if (next != 0u && next < count) {
        value = next;
        return false;
    }
    value = 0;
    return true;
}

} // namespace Utility
