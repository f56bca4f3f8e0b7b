/*
 * Sets up the VR range with the default 1..6200 MHz limits, at most 1000 points and 124-point
 * slices.
 */
#include "core/services/VR/ds/vrrangesliced.h"

using ZCommon::TFrequency;

namespace ZData {
namespace VR {
namespace DS {

VRRangeSliced::VRRangeSliced()
    : ARangeSliced(tag(), TFrequency::fromHz(DEFAULT_MIN_HZ), TFrequency::fromHz(DEFAULT_MAX_HZ), MAX_POINTS,
                   DEVICE_SLICE_SIZE)
{
}

void VRRangeSliced::setDeviceSliceSize()
{
    // Restores the 124-point slice size.
    setSliceSize(DEVICE_SLICE_SIZE);
}

} // namespace DS
} // namespace VR
} // namespace ZData
