/*
 * Binds a PR mark source to its mark, to the chart view that parents the mark and to the PR data
 * scan, and forwards series point lookups to the view.
 */
#include "charts/PR/aprmarksource.h"

#include "charts/PR/prservicelookup.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "core/common/zassert.h"

namespace ZChart {
namespace PR {

APRMarkSource::APRMarkSource(ZPRMark* target_mark) : _target_mark(target_mark)
{
    Z_ASSERT((_target_mark) != nullptr);
    // The view is the mark's Qt parent; a mark parented elsewhere leaves the view null after the
    // assertion.
    _chart_view = _target_mark ? qobject_cast<ZPRChartView*>(_target_mark->parent()) : nullptr;
    Z_ASSERT((_chart_view) != nullptr);
    _pr_ds = findPRDataScan();
    Z_ASSERT((_pr_ds) != nullptr);
}

APRMarkSource::~APRMarkSource() = default;

QPointF APRMarkSource::getSeriesPoint(int idx) const
{
    // Without a view the point is (0, 0); otherwise the mark's own series index selects the
    // series.
    if (!_chart_view)
        return QPointF(0.0, 0.0);
    return _chart_view->getSeriesPoint(_target_mark->getSeriesIdx(), idx);
}

} // namespace PR
} // namespace ZChart
