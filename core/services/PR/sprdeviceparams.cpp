#include "core/services/PR/sprdeviceparams.h"

namespace ZData {
namespace PR {

SPRDeviceParams::SPRDeviceParams()
{
    unloadResources();
}

} // namespace PR
} // namespace ZData
