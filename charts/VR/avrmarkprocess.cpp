#include "charts/VR/avrmarkprocess.h"

#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarkstate.h"
#include "core/common/zassert.h"

namespace ZChart {
namespace VR {

AVRMarkProcess::AVRMarkProcess(ZVRMark* target_mark) : _target_mark(target_mark)
{
    Z_ASSERT((_target_mark) != nullptr);
    _chart_view = _target_mark ? qobject_cast<ZVRChartView*>(_target_mark->parent()) : nullptr;
    Z_ASSERT((_chart_view) != nullptr);
    _mark_processor = _chart_view ? _chart_view->getDataMarkProcessor() : nullptr;
    Z_ASSERT((_mark_processor) != nullptr);
}

AVRMarkProcess::~AVRMarkProcess() = default;

ZVRMarkState* AVRMarkProcess::state() const
{
    return _target_mark->getState();
}

QString AVRMarkProcess::readoutForTitle() const
{
    return state()->getModType() == EVRMarkModType::DELTA ? getDeltaText() : getText();
}

} // namespace VR
} // namespace ZChart
