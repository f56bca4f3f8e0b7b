#pragma once

// The settings transforms the vector analyser classes (VNA_PR, VNA_VR) share: their profiles went
// through the same versions. Each class derives its own named transforms from these.

#include "core/services/abstract/asttransform.h"

namespace ZCore {
namespace VNA {
namespace SU {

// 2.6.208 -> 2.7.293: only stamps the new version.
class AVNAStTransform_2_6_208 : public ZCore::Abstract::SU::AStTransform
{
public:
    AVNAStTransform_2_6_208();
    ~AVNAStTransform_2_6_208() override = default;
    quint16 transform(ZSettings* settings) override;
};

// 2.7.293 -> the running version. A vector analyser profile has a "Scan" group and an upper-left
// chart (Charts/UL); whether that chart stores a scan channel (Charts/UL/scan_channel) tells the
// two-channel class (VNA_PR) from the one-port class (VNA_VR). A profile that does not fit the
// class is refused (result 1). An accepted profile gets General/"app_module" = the active class and,
// where missing, the reference-resistance keys (Scan/ref_resist_value 50, Scan/ref_resist_enabled
// false); nothing else changes.
class AVNAStTransform_2_7_293 : public ZCore::Abstract::SU::AStTransform
{
public:
    ~AVNAStTransform_2_7_293() override = default;
    quint16 transform(ZSettings* settings) override;

protected:
    // two_channel: the class's upper-left chart stores a scan channel.
    explicit AVNAStTransform_2_7_293(bool two_channel);

    // Called when the profile has "Scan" but no Charts/UL, before the refusal.
    virtual void onMissingUpperLeftChart() {}

private:
    const bool _two_channel;
};

} // namespace SU
} // namespace VNA
} // namespace ZCore
