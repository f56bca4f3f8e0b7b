/*
 * Binds the shared mark template to the VR chart view. The template's members are instantiated
 * here over VRMarkTraits, and each trait function hands its question to the chart view or to the
 * mark's point source. The ZVRMark constructor sets the mark up and then passes every chart-type
 * change of its view to the template's chartTypeChanged.
 */
#include "charts/VR/zvrmark.h"

#include "charts/VR/avrmarkmove.h"
#include "charts/VR/avrmarkprocess.h"
#include "charts/VR/avrmarksource.h"
#include "charts/VR/mark_move/svrmarkmovedtf.h"
#include "charts/VR/mark_move/svrmarkmovefreq.h"
#include "charts/VR/mark_process/svrmarkprocessdtf.h"
#include "charts/VR/mark_process/svrmarkprocessfreq.h"
#include "charts/VR/mark_source/svrmarksourcescan.h"
#include "charts/VR/mark_source/svrmarksourcetrace.h"
#include "charts/VR/vrmarkntf.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmarkstate.h"
#include "charts/common/tmark_impl.h"

#include <QXYSeries>

// Explicit instantiation: the TMark members from tmark_impl.h are compiled for the VR traits in
// this file, so other files only need the declarations.
template class ZChart::Abstract::TMark<ZChart::VR::VRMarkTraits>;

namespace ZChart {
namespace VR {

double VRMarkTraits::valueAt(const ZVRChartView* view, quint16 series_idx, const QPointF& scene_pos)
{
    return view->valueAtPosition(series_idx, scene_pos);
}

// The view is not consulted; validity depends only on the mark's source.
bool VRMarkTraits::isValidPoint(const AVRMarkSource* source, const ZVRChartView* view, int idx)
{
    Q_UNUSED(view);
    return source->isValidPointIdx(idx);
}

// As with isValidPoint, the point comes from the source alone.
ZData::TScanPoint VRMarkTraits::point(const AVRMarkSource* source, const ZVRChartView* view, int idx)
{
    Q_UNUSED(view);
    return source->getPoint(idx);
}

// Returns 0 when the view has no series for that index, for example an index past the last trace.
int VRMarkTraits::seriesCount(const ZVRChartView* view, quint16 series_idx)
{
    const QtCharts::QXYSeries* series = view->getSeries(series_idx);
    return series ? series->count() : 0;
}

void VRMarkTraits::xRange(const ZVRChartView* view, double& min, double& max)
{
    view->getXRange(min, max);
}

// initMark runs before the connection. Without a view the mark never hears of chart-type changes.
ZVRMark::ZVRMark(ZVRChartView* chart_view) : TMark(chart_view)
{
    initMark();
    if (chart_view) {
        connect(chart_view, &ZVRChartView::signalChangedChartType, this, &ZVRMark::slotChangedChartType);
    }
}

void ZVRMark::slotChangedChartType()
{
    chartTypeChanged();
}

} // namespace VR
} // namespace ZChart
