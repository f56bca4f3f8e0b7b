#pragma once

// The settings transforms of the DEFAULT/ALT upgrader, oldest first.

#include "core/services/abstract/asttransform.h"

namespace ZCore {
namespace Default {
namespace SU {

// 2.6.208 -> 2.7.293: only stamps the new version.
class DefStTransform_2_6_208 : public ZCore::Abstract::SU::AStTransform
{
public:
    DefStTransform_2_6_208();
    quint16 transform(ZSettings* settings) override;
};

// 2.7.293 -> the running version: a profile with a top-level "Scan" group belongs to a measuring
// class (result 1); otherwise "app_module" becomes the active class's name.
class DefStTransform_2_7_293 : public ZCore::Abstract::SU::AStTransform
{
public:
    DefStTransform_2_7_293();
    quint16 transform(ZSettings* settings) override;
};

} // namespace SU
} // namespace Default
} // namespace ZCore
