#pragma once

// The settings transforms of the SSA upgrader, oldest first.

#include "core/services/abstract/asttransform.h"

namespace ZCore {
namespace SSA {
namespace SU {

// 2.9.82 -> the running version: the SSA profile's layout has not changed since, so only the
// recorded version (General/"app_ver") is rewritten.
class SSAStTransform_2_9_82 : public ZCore::Abstract::SU::AStTransform
{
public:
    SSAStTransform_2_9_82();
    ~SSAStTransform_2_9_82() override = default;
    quint16 transform(ZSettings* settings) override;
};

} // namespace SU
} // namespace SSA
} // namespace ZCore
