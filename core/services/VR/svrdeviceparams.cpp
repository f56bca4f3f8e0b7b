#include "core/services/VR/svrdeviceparams.h"

namespace ZData {
namespace VR {

SVRDeviceParams::SVRDeviceParams()
{
    unloadResources();
}

} // namespace VR
} // namespace ZData
