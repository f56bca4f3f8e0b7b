/*
 * Builds the PR mark record, which requires a target mark, starts with the default outline colour
 * and makes marks of the auto-positioned types immovable.
 */
#include "charts/PR/zprmarkstate.h"

#include "core/common/zassert.h"

namespace ZChart {
namespace PR {

ZPRMarkState::ZPRMarkState(ZPRMark* target_mark) : _target_mark(target_mark)
{
    Z_ASSERT((_target_mark) != nullptr);
    _outline_color = _default_outline_color;
}

const QVector<EPRMarkType>& ZPRMarkState::getAutoPosTypes()
{
    static const QVector<EPRMarkType> types = {EPRMarkType::DTF_PEAK, EPRMarkType::MIN_VALUE, EPRMarkType::MAX_VALUE};
    return types;
}

void ZPRMarkState::setType(EPRMarkType type)
{
    _type = type;
    // Example: setType(MAX_VALUE) clears _movable, and any type outside the three sets it.
    _movable = !getAutoPosTypes().contains(type);
}

} // namespace PR
} // namespace ZChart
