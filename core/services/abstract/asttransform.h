#pragma once

#include "core/common/itaggable.h"

namespace ZCore {
namespace Abstract {
namespace SU {

// One step of a settings upgrade chain: turns a profile of one version into a later one.
// An upgrader owns its transforms and deletes them through this base.
//
// Only the ownership part lives here so far; the versions, the tag and transform() of the upgrade
// chain are added together with the chain itself.
class AStTransform : public ZCore::ITaggable
{
public:
    ~AStTransform() override = default;
};

} // namespace SU
} // namespace Abstract
} // namespace ZCore
