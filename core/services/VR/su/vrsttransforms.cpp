#include "core/services/VR/su/vrsttransforms.h"

#include "core/common/zassert.h"

namespace ZCore {
namespace VR {
namespace SU {

void VRStTransform_2_7_293::onMissingUpperLeftChart()
{
    Z_ASSERT(false);
}

} // namespace SU
} // namespace VR
} // namespace ZCore
