/*
 * Binds the shared mark template to the PR chart view. It instantiates TMark over PRMarkTraits and
 * defines traits that forward value lookups, point checks, point reads, series counts and the x
 * span to the view or to the mark source, always using the view's current scan channel. The
 * constructor connects the view's channel and chart-type signals to one slot, which rebuilds the
 * mark.
 */
#include "charts/PR/zprmark.h"

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/aprmarkprocess.h"
#include "charts/PR/aprmarksource.h"
#include "charts/PR/mark_move/sprmarkmovedtf.h"
#include "charts/PR/mark_move/sprmarkmovefreq.h"
#include "charts/PR/mark_process/sprmarkprocessdtf.h"
#include "charts/PR/mark_process/sprmarkprocessfreq.h"
#include "charts/PR/mark_source/sprmarksourcescan.h"
#include "charts/PR/mark_source/sprmarksourcetrace.h"
#include "charts/PR/prmarkntf.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmarkstate.h"
#include "charts/common/tmark_impl.h"

// The explicit instantiation builds the template bodies from tmark_impl.h for the PR traits.
template class ZChart::Abstract::TMark<ZChart::PR::PRMarkTraits>;

namespace ZChart {
namespace PR {

double PRMarkTraits::valueAt(const ZPRChartView* view, quint16 series_idx, const QPointF& scene_pos)
{
    return view->getValueXAt(series_idx, scene_pos);
}

bool PRMarkTraits::isValidPoint(const APRMarkSource* source, const ZPRChartView* view, int idx)
{
    // The channel is read from the view at each call, so a channel switch is seen at once.
    return source->isValidPointIdx(view->getScanChannel(), idx);
}

ZData::TScanPoint PRMarkTraits::point(const APRMarkSource* source, const ZPRChartView* view, int idx)
{
    return source->getPoint(view->getScanChannel(), idx);
}

int PRMarkTraits::seriesCount(const ZPRChartView* view, quint16 series_idx)
{
    return view->getSeriesCount(series_idx);
}

void PRMarkTraits::xRange(const ZPRChartView* view, double& min, double& max)
{
    view->getXRange(&min, &max);
}

ZPRMark::ZPRMark(ZPRChartView* chart_view) : TMark(chart_view)
{
    // The mark is initialised before it listens to the view's signals.
    initMark();
    if (chart_view) {
        connect(chart_view, &ZPRChartView::signalChangedScanChannel, this, &ZPRMark::slotChangedScanChannel);
        // A chart-type change needs the same rebuild as a channel change, so both signals reach
        // one slot.
        connect(chart_view, &ZPRChartView::signalChangedChartType, this, &ZPRMark::slotChangedScanChannel);
    }
}

void ZPRMark::slotChangedScanChannel()
{
    chartTypeChanged();
}

} // namespace PR
} // namespace ZChart
