/*
 * Base of the VR mark sources: it ties a source to its mark, to the chart view that is the mark's
 * Qt parent and to the VR data scan service, and reads series points through the view.
 */
#include "charts/VR/avrmarksource.h"

#include "charts/VR/vrservicelookup.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "core/common/zassert.h"

namespace ZChart {
namespace VR {

AVRMarkSource::AVRMarkSource(ZVRMark* target_mark) : _target_mark(target_mark)
{
    Z_ASSERT((_target_mark) != nullptr);
    // The view is taken from the mark's parent; a mark parented elsewhere leaves it null, and
    // getSeriesPoint then returns (0, 0).
    _chart_view = _target_mark ? qobject_cast<ZVRChartView*>(_target_mark->parent()) : nullptr;
    Z_ASSERT((_chart_view) != nullptr);
    _vr_ds = findVRDataScan();
    Z_ASSERT((_vr_ds) != nullptr);
}

AVRMarkSource::~AVRMarkSource() = default;

QPointF AVRMarkSource::getSeriesPoint(int idx) const
{
    if (!_chart_view)
        return QPointF(0.0, 0.0);
    return _chart_view->getSeriesPoint(_target_mark->getSeriesIdx(), idx);
}

} // namespace VR
} // namespace ZChart
