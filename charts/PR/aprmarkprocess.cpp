#include "charts/PR/aprmarkprocess.h"

#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarkstate.h"
#include "core/common/zassert.h"

namespace ZChart {
namespace PR {

APRMarkProcess::APRMarkProcess(ZPRMark* target_mark) : _target_mark(target_mark)
{
    Z_ASSERT((_target_mark) != nullptr);
    _chart_view = _target_mark ? qobject_cast<ZPRChartView*>(_target_mark->parent()) : nullptr;
    Z_ASSERT((_chart_view) != nullptr);
    _mark_processor = _chart_view ? _chart_view->getDataMarkProcessor() : nullptr;
    Z_ASSERT((_mark_processor) != nullptr);
}

APRMarkProcess::~APRMarkProcess() = default;

ZPRMarkState* APRMarkProcess::state() const
{
    return _target_mark->getState();
}

QString APRMarkProcess::readoutForTitle() const
{
    return state()->getModType() == EPRMarkModType::DELTA ? getDeltaText() : getText();
}

} // namespace PR
} // namespace ZChart
