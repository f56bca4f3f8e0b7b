#pragma once

// The settings transforms of the PR upgrader, oldest first (the chain the vector analysers share,
// vnasttransforms.h).

#include "core/services/VNA/su/vnasttransforms.h"

namespace ZCore {
namespace PR {
namespace SU {

// 2.6.208 -> 2.7.293: only stamps the new version.
class PRStTransform_2_6_208 : public ZCore::VNA::SU::AVNAStTransform_2_6_208
{
public:
    PRStTransform_2_6_208() = default;
    ~PRStTransform_2_6_208() override = default;
};

// 2.7.293 -> the running version. A PR profile has a "Scan" group and stores the upper-left
// chart's scan channel (Charts/UL/scan_channel); anything else is another class's profile
// (result 1). A PR profile gets "app_module" = the active class and, where missing, the
// reference-resistance keys (Scan/ref_resist_value 50, Scan/ref_resist_enabled false).
class PRStTransform_2_7_293 : public ZCore::VNA::SU::AVNAStTransform_2_7_293
{
public:
    PRStTransform_2_7_293() : AVNAStTransform_2_7_293(true) {}
    ~PRStTransform_2_7_293() override = default;
};

} // namespace SU
} // namespace PR
} // namespace ZCore
