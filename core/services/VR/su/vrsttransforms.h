#pragma once

// The settings transforms of the VR upgrader, oldest first (the chain the vector analysers share,
// vnasttransforms.h).

#include "core/services/VNA/su/vnasttransforms.h"

namespace ZCore {
namespace VR {
namespace SU {

// 2.6.208 -> 2.7.293: only stamps the new version.
class VRStTransform_2_6_208 : public ZCore::VNA::SU::AVNAStTransform_2_6_208
{
public:
    VRStTransform_2_6_208() = default;
    ~VRStTransform_2_6_208() override = default;
};

// 2.7.293 -> the running version. A VR profile has a "Scan" group and an upper-left chart
// (Charts/UL) that stores no scan channel: a chart with "scan_channel" belongs to the two-channel
// PR class (result 1). A profile without Charts/UL fails an assertion and is refused. A VR profile
// gets "app_module" = the active class and, where missing, the reference-resistance keys
// (Scan/ref_resist_value 50, Scan/ref_resist_enabled false).
class VRStTransform_2_7_293 : public ZCore::VNA::SU::AVNAStTransform_2_7_293
{
public:
    VRStTransform_2_7_293() : AVNAStTransform_2_7_293(false) {}
    ~VRStTransform_2_7_293() override = default;

protected:
    void onMissingUpperLeftChart() override;
};

} // namespace SU
} // namespace VR
} // namespace ZCore
