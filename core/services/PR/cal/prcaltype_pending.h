#pragma once

// Parts of a PR calibration, until the PR enumerations land with the scan limits.
#include <QtGlobal>

namespace ZData {
namespace PR {
namespace CAL {

enum class EPRCalibrationType : quint8
{
    FACTORY = 0,
    OPEN = 1,
    SHORT = 2,
    LOAD = 4,
    BASIC = 7,
    THROUGH = 8,
    FULL = 15
};

} // namespace CAL
} // namespace PR
} // namespace ZData
