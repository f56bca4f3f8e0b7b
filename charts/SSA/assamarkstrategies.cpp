// The constructors of the three SSA mark strategy interfaces.
#include "charts/SSA/assamarkmove.h"
#include "charts/SSA/assamarkprocess.h"
#include "charts/SSA/assamarksource.h"
#include "charts/SSA/ssaservicelookup.h"
#include "charts/SSA/zssachartview.h"
#include "charts/SSA/zssamark.h"
#include "core/common/zassert.h"

namespace ZChart {
namespace SSA {

namespace {

// The view is the marker's QObject parent; a null marker, or a parent that is not a ZSSAChartView,
// yields null.
ZSSAChartView* viewOf(ZSSAMark* target_mark)
{
    return target_mark ? qobject_cast<ZSSAChartView*>(target_mark->QObject::parent()) : nullptr;
}

} // namespace

// The marker must already be parented to its view when any strategy is built. The marker and view
// pointers are kept raw, and the defaulted destructor deletes neither.
ASSAMarkMove::ASSAMarkMove(ZSSAMark* target_mark) : _target_mark(target_mark)
{
    Z_ASSERT((_target_mark) != nullptr);
    _chart_view = viewOf(_target_mark);
    Z_ASSERT((_chart_view) != nullptr);
}

ASSAMarkMove::~ASSAMarkMove() = default;

// These are base defaults: a marker counts as always inside the axes, and its visibility is left
// unchanged. SSSAMarkMoveFreq overrides both.
bool ASSAMarkMove::isInsideAxes()
{
    return true;
}

void ASSAMarkMove::updateVisibility()
{
}

ASSAMarkProcess::ASSAMarkProcess(ZSSAMark* target_mark) : _target_mark(target_mark)
{
    Z_ASSERT((_target_mark) != nullptr);
    _chart_view = viewOf(_target_mark);
    Z_ASSERT((_chart_view) != nullptr);
    // The view's mark-data processor is fetched once here and cached for the strategy's lifetime.
    _mark_processor = _chart_view ? _chart_view->getDataMarkProcessor() : nullptr;
    Z_ASSERT((_mark_processor) != nullptr);
}

ASSAMarkProcess::~ASSAMarkProcess() = default;

ASSAMarkSource::ASSAMarkSource(ZSSAMark* target_mark) : _target_mark(target_mark)
{
    Z_ASSERT((_target_mark) != nullptr);
    _chart_view = viewOf(_target_mark);
    Z_ASSERT((_chart_view) != nullptr);
    // The data scan comes from the service lookup, not from the view.
    _ssa_ds = findSSADataScan();
    Z_ASSERT((_ssa_ds) != nullptr);
}

ASSAMarkSource::~ASSAMarkSource() = default;

} // namespace SSA
} // namespace ZChart
