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

template class ZChart::Abstract::TMark<ZChart::PR::PRMarkTraits>;

namespace ZChart {
namespace PR {

double PRMarkTraits::valueAt(const ZPRChartView* view, quint16 series_idx, const QPointF& scene_pos)
{
    return view->getValueXAt(series_idx, scene_pos);
}

ZPRMark::ZPRMark(ZPRChartView* chart_view) : TMark(chart_view)
{
    initMark();
    if (chart_view) {
        connect(chart_view, &ZPRChartView::signalChangedScanChannel, this, &ZPRMark::slotChangedScanChannel);
        connect(chart_view, &ZPRChartView::signalChangedChartType, this, &ZPRMark::slotChangedScanChannel);
    }
}

void ZPRMark::slotChangedScanChannel()
{
    chartTypeChanged();
}

} // namespace PR
} // namespace ZChart
