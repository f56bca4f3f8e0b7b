// The PR chart view: live data, index tables and series access.
#include "charts/PR/zprchartview.h"

#include "charts/PR/prchartaxestransformer.h"
#include "charts/PR/prchartscandataprocessor.h"
#include "charts/PR/prtraceseriesstore.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprmarksstore.h"
#include "charts/PR/zprmarkstable.h"
#include "charts/common/seriestools.h"
#include "core/common/modules/zmath.h"
#include "core/common/zassert.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"

#include <QDebug>
#include <QChart>
#include <QLineSeries>

#include <algorithm>
#include <cmath>

using namespace QtCharts;

namespace ZChart {
namespace PR {

using ZData::PR::EPRScanChannels;

void ZPRChartView::slotGotScanChannelData(EPRScanChannels target_channel)
{
    // Data for any channel only triggers a redraw here; updateLiveSeries itself filters by the
    // view's channel.
    Q_UNUSED(target_channel)
    if (getChartType() < EPRChartType::END) {
        updateLiveSeries();
        return;
    }
    // A critical line opens a box: say it once per load, not on every slice of the sweep.
    if (!_reported_missing_type) {
        _reported_missing_type = true;
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_chart_type_bad");
    }
}

void ZPRChartView::slotScanClearedBuffersData()
{
    // The full-sweep flag is cleared when the buffers are cleared and set when the last slice is
    // processed; refreshMarksTableLayout moves marks only while it is set.
    _has_full_sweep = false;
}

void ZPRChartView::slotScanProcessedLastSlice()
{
    _has_full_sweep = true;
}

void ZPRChartView::updateLiveSeries()
{
    if (!_pr_ds || !_live_series || !_chart_config || getChartType() >= EPRChartType::END)
        return;
    if (!_pr_ds->hasScanData())
        return;
    const EPRScanChannels active = _pr_ds->getActiveChannel();
    // The live series is drawn only when the active scan covers the view's channel, either alone
    // or as the combined S11_S21 scan.
    if (active != _scan_channel && active != EPRScanChannels::S11_S21)
        return;
    // Each call copies every point processed so far, from index 0, so a partly done sweep shows as
    // a shorter series.
    const int count = _pr_ds->getProcessedPointsCount(_scan_channel);
    _pr_ds->copyProcessedPoints(_scan_channel, 0, count, _live_points);
    setLiveSeriesPoints(_live_points);
}

void ZPRChartView::setLiveSeriesPoints(const QVector<ZData::TScanPoint>& points)
{
    if (!_live_series || !_chart_config || !_scan_data_processor)
        return;
    const EPRChartType type = getChartType();
    if (type >= EPRChartType::END)
        return;
    // updateLiveSeries passes _live_points itself, so the address check avoids copying the vector
    // onto itself.
    if (&points != &_live_points)
        _live_points = points;
    // The output buffer gets one slot per input point before the processor converts the points for
    // the current chart type.
    _live_out.fill(QPointF(), _live_points.size());
    _scan_data_processor->process(_live_points, _live_out, type);
    // scaleAndSpreadX runs only for rectangular frequency charts; circular and DTF output keeps
    // the x values the processor produced.
    if (!isCircularChartType(type) && type != EPRChartType::DTF)
        Utility::ZMath::scaleAndSpreadX(_live_out, 1000000, 1e-9);
    replaceSeriesPoints(_live_series, _live_out);

    // Impedance, unwrapped phase, group delay and loss charts refit their axes to each new data
    // set; every other type keeps its fixed ranges.
    switch (type) {
    case EPRChartType::IMP_ABS:
    case EPRChartType::IMP_RE:
    case EPRChartType::IMP_IM:
        _axes_transformer->fitImpAxisToData();
        break;
    case EPRChartType::UNWRAP_PHASE:
    case EPRChartType::GROUP_DELAY:
        _axes_transformer->fitYAxisToData();
        break;
    case EPRChartType::LOSS:
        _axes_transformer->fitLossAxisToData();
        break;
    default:
        break;
    }
    // Only the live series (index 0) gets new peak and min/max indices here.
    updateSeriesIndices(0);
    // Marks settings are restored once, when the first live points exist, because restored marks
    // need a series to sit on.
    restoreSeriesDependent();
    if (_marks_table)
        _marks_table->updateMarksPos();
}

QLineSeries* ZPRChartView::getSeries(quint16 index) const
{
    if (index == 0)
        return _live_series;
    // Series k >= 1 is the series of trace store k - 1.
    const int series_idx = int(index) - 1;
    // An index past the trace stores asserts in debug builds and returns null otherwise.
    Z_ASSERT(series_idx < _trace_series_stores.size());
    if (series_idx >= _trace_series_stores.size())
        return nullptr;
    return _trace_series_stores.at(series_idx)->getSeries(_scan_channel);
}

bool ZPRChartView::isValidSeriesIdx(quint16 idx) const
{
    // Index 0 is always valid. Index k is valid when trace store k - 1 exists; with two stores, 1
    // and 2 pass and 3 fails.
    return idx == 0 || idx - 1 < _trace_series_stores.size();
}

QPointF ZPRChartView::getSeriesPoint(quint16 series_idx, int idx) const
{
    const QLineSeries* series = getSeries(series_idx);
    if (!series || series->count() == 0)
        return QPointF(0.0, 0.0);
    // The index is clamped into the series: with 10 points, -5 reads point 0 and 100 reads point
    // 9.
    return series->at(std::max(0, std::min(idx, series->count() - 1)));
}

int ZPRChartView::getSeriesCount(quint16 series_idx) const
{
    const QLineSeries* series = getSeries(series_idx);
    return series ? series->count() : 0;
}

bool ZPRChartView::areMarksVisible() const
{
    return _marks_store ? _marks_store->areMarksVisible() : true;
}

double ZPRChartView::getPointFrequency(quint16 series_idx, int point_idx) const
{
    if (series_idx == 0)
        return _pr_ds ? double(_pr_ds->getProcessedPoint(_scan_channel, point_idx).frequency_hz) / 1000000.0 : 0.0;
    // Stored trace series_idx - 1: its point of the view's channel, the index limited to the trace.
    const ZData::PR::TrM::PRTracesStore* traces_store = _pr_traces ? _pr_traces->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    const int position = int(series_idx) - 1;
    const ZData::PR::TrM::PRTraceData* trace_data =
        traces_store && position < traces_store->getTracesCount() ? traces_store->getTrace(position) : nullptr;
    Z_ASSERT((trace_data) != nullptr);
    if (!trace_data)
        return 0.0;
    const ZData::TScanPoints& points = trace_data->getChannelData(_scan_channel);
    // The last usable index is bounded by both the trace's point count and the channel data size;
    // for example, 100 points with 80 stored gives 79.
    const int last = std::min(int(trace_data->getPoints()), int(points.size())) - 1;
    if (last < 0)
        return 0.0;
    return double(points.at(std::max(0, std::min(point_idx, last))).frequency_hz) / 1000000.0;
}

double ZPRChartView::getValueXAt(quint16 series_idx, const QPointF& pos) const
{
    const QLineSeries* series = getSeries(series_idx);
    if (!series || !_chart)
        return 0.0;
    // View and scene coordinates are the same (the scene follows the widget's rectangle).
    const QPointF v = _chart->mapToValue(_chart->mapFromScene(pos), const_cast<QLineSeries*>(series));
    // A circular chart has no frequency on its x axis, so it returns the frequency of the nearest
    // point. A rectangular chart returns that point's x value.
    const bool circular = isCircularChart();
    if (series->count() == 0)
        return 0.0;
    const int nearest = nearestPointIndex(series->pointsVector(), v, circular);
    return circular ? getPointFrequency(series_idx, nearest) : getSeriesPoint(series_idx, nearest).x();
}

void ZPRChartView::updateSeriesIndices(quint16 series_idx)
{
    const QLineSeries* series = getSeries(series_idx);
    if (!series || series->count() == 0)
        return;
    // The series index must fit both index tables; otherwise nothing is recomputed.
    if (series_idx >= _dtf_peaks_idxs.size() || series_idx >= _min_max_idxs.size())
        return;
    const QVector<QPointF> points = series->pointsVector();
    const EPRChartType type = getChartType();
    if (type == EPRChartType::DTF)
        _scan_data_processor->findDTFPeaks(points, _dtf_peaks_idxs[series_idx]);
    // Min/max indices are found only for types that come after POLAR in numeric order and before
    // END, so the circular types listed before it get none.
    if (quint16(type) > quint16(EPRChartType::POLAR) && type < EPRChartType::END)
        _scan_data_processor->findMinMax(points, _min_max_idxs[series_idx]);
}

} // namespace PR
} // namespace ZChart
