// The VR chart view: stored traces — one cache and one series store per trace, their colours, the
// target series across removals, the series queries, and the "Traces" settings of the view.
#include "charts/VR/zvrchartview.h"

#include "charts/VR/vrchartscandataprocessor.h"
#include "charts/VR/vrtracedatacache.h"
#include "charts/VR/vrtraceseriesstore.h"
#include "charts/common/seriestools.h"
#include "core/common/isettingsrestorable.h"
#include "core/common/zassert.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"

#include <QChart>
#include <QLineSeries>

#include <algorithm>

using namespace QtCharts;

namespace ZChart {
namespace VR {

// Index 0 here is the first trace, unlike getSeries where 0 is the live series. An out-of-range
// index trips the assertion, and if execution goes on, null is returned instead of reading outside
// the list.
VRTraceSeriesStore* ZVRChartView::getTraceSeriesStore(int trace_idx) const
{
    Z_ASSERT(trace_idx >= 0 && trace_idx < _trace_series_stores.size());
    return (trace_idx >= 0 && trace_idx < _trace_series_stores.size()) ? _trace_series_stores.at(trace_idx) : nullptr;
}

// Only the trace series change; the live series, which getSeries returns for index 0, keeps its
// visibility.
void ZVRChartView::setAllTracesVisible(bool visible)
{
    for (VRTraceSeriesStore* store : qAsConst(_trace_series_stores))
        store->setSeriesVisible(visible);
}

// Counts the traces in the traces store, which is 0 when there is none. This can differ from the
// number of series stores.
int ZVRChartView::tracesStoreCount() const
{
    const ZData::VR::TrM::VRTracesStore* traces_store = tracesStore();
    return traces_store ? traces_store->getTracesCount() : 0;
}

// A cache over the trace and a series store reading that cache are both appended, so the same
// position in _trace_caches and _trace_series_stores always belongs to one trace. Returns false
// with nothing added when there is no store or the index is outside its count.
bool ZVRChartView::appendTraceSeries(int trace_idx)
{
    ZData::VR::TrM::VRTracesStore* traces_store = tracesStore();
    if (!traces_store || trace_idx < 0 || trace_idx >= traces_store->getTracesCount())
        return false;
    auto* cache = new VRTraceDataCache(_scan_processor, traces_store->getTrace(trace_idx));
    _trace_caches.append(cache);
    _trace_series_stores.append(new VRTraceSeriesStore(this, cache));
    return true;
}

void ZVRChartView::redrawTraceSeries(int idx)
{
    // There is no bounds check, so idx must be a valid position in _trace_series_stores; the same
    // holds for the per-index methods below.
    _trace_series_stores.at(idx)->updateSeries();
}

void ZVRChartView::deleteTraceSeries(int idx)
{
    // The store is deleted before the cache it reads. Both are taken at the same position, so the
    // two lists stay aligned.
    delete _trace_series_stores.takeAt(idx);
    delete _trace_caches.takeAt(idx);
}

bool ZVRChartView::isTraceSeriesEmpty(int idx) const
{
    return _trace_series_stores.at(idx)->isSeriesEmpty();
}

void ZVRChartView::setTraceSeriesColor(int idx, const QColor& color)
{
    _trace_series_stores.at(idx)->setSeriesColor(color);
}

ZCore::IComponentSettings* ZVRChartView::traceSeriesSettings(int idx) const
{
    // The series store itself is the settings component. The view keeps ownership of it.
    return _trace_series_stores.at(idx);
}

bool ZVRChartView::isTraceFromFile(int idx) const
{
    const ZData::VR::TrM::VRTracesStore* traces_store = tracesStore();
    // False when there is no traces store or idx is at or past its trace count.
    return traces_store && idx < traces_store->getTracesCount() && traces_store->getTrace(idx)->isLoadedFromFile();
}

int ZVRChartView::tracesFromFileCount() const
{
    const ZData::VR::TrM::VRTracesStore* traces_store = tracesStore();
    return traces_store ? traces_store->getLoadedFromFileCount() : 0;
}

bool ZVRChartView::isIgnoredTraceEntry(int i) const
{
    // True only when the traces service exists and lists i among its ignored trace indexes.
    return _vr_traces && _vr_traces->getIgnoredTraceIndexes().contains(qint16(i));
}

void ZVRChartView::clearTraceSeries()
{
    // Every series store is deleted before the caches they read, then both lists are emptied.
    qDeleteAll(_trace_series_stores);
    _trace_series_stores.clear();
    qDeleteAll(_trace_caches);
    _trace_caches.clear();
}

void ZVRChartView::updateSeriesExtrema(quint16 series_idx)
{
    const QXYSeries* series = isValidSeriesIdx(series_idx) ? getSeries(series_idx) : nullptr;
    // Returns early without changing anything when the series is missing or empty, or when there
    // is no scan processor.
    if (!series || series->count() == 0 || !_scan_processor)
        return;
    // Also returns early when the peak or min/max index lists have no slot for this series.
    if (series_idx >= _dtf_peaks_idxs.size() || series_idx >= _min_max_idxs.size())
        return;
    const QVector<QPointF> points = series->pointsVector();
    const EVRChartType type = getChartType();
    if (type == EVRChartType::DTF)
        _scan_processor->findDTFPeaks(points, _dtf_peaks_idxs[series_idx]);
    // This check is separate from the DTF check: any type ordered after POLAR and before END also
    // gets min/max indexes.
    if (quint16(type) > quint16(EVRChartType::POLAR) && type < EVRChartType::END)
        _scan_processor->findMinMax(points, _min_max_idxs[series_idx]);
}

bool ZVRChartView::isValidSeriesIdx(quint16 series_idx) const
{
    // Index 0 is the live series, and k from 1 to the store count is trace store k-1. With 3
    // stores, 0 to 3 are valid and 4 is not.
    return series_idx == 0 || int(series_idx) <= _trace_series_stores.size();
}

QXYSeries* ZVRChartView::getSeries(quint16 series_idx) const
{
    if (series_idx == 0)
        return _live_series;
    // Series 1 is trace store 0.
    const int trace_series = int(series_idx) - 1;
    Z_ASSERT(trace_series < _trace_series_stores.size());
    if (trace_series >= _trace_series_stores.size())
        return nullptr;
    return _trace_series_stores.at(trace_series)->getSeries();
}

QPointF ZVRChartView::getSeriesPoint(quint16 series_idx, int point_idx) const
{
    const QXYSeries* series = isValidSeriesIdx(series_idx) ? getSeries(series_idx) : nullptr;
    if (!series || series->count() == 0)
        return QPointF(0.0, 0.0);
    // The index is clamped to the series: with 10 points, 15 reads point 9 and -2 reads point 0. A
    // missing or empty series gives (0, 0).
    return series->at(std::max(0, std::min(point_idx, series->count() - 1)));
}

double ZVRChartView::getSeriesPointFreq(quint16 series_idx, int point_idx) const
{
    if (series_idx == 0)
        return _vr_ds ? double(_vr_ds->getProcessedPoint(point_idx).frequency_hz) / 1000000.0 : 0.0;
    const ZData::VR::TrM::VRTracesStore* traces_store = tracesStore();
    const int position = int(series_idx) - 1;
    const ZData::VR::TrM::VRTraceData* trace_data =
        traces_store && position < traces_store->getTracesCount() ? traces_store->getTrace(position) : nullptr;
    Z_ASSERT((trace_data) != nullptr);
    if (!trace_data)
        return 0.0;
    // Limited by the declared count and by the points the trace holds, whichever is smaller.
    const ZData::TScanPoints& points = trace_data->getChannelData();
    // For example, 500 declared points but 480 held gives last = 479, so point_idx 600 reads point
    // 479. If either count is 0, last is -1 and the result is 0.
    const int last = std::min(int(trace_data->getPoints()), int(points.size())) - 1;
    if (last < 0)
        return 0.0;
    return double(points.at(std::max(0, std::min(point_idx, last))).frequency_hz) / 1000000.0;
}

double ZVRChartView::valueAtPosition(quint16 series_idx, const QPointF& pos) const
{
    QXYSeries* series = isValidSeriesIdx(series_idx) ? getSeries(series_idx) : nullptr;
    if (!series || !_chart || series->count() == 0)
        return 0.0;
    // View and scene coordinates are the same (the scene follows the widget's rectangle).
    const QPointF value = _chart->mapToValue(_chart->mapFromScene(pos), series);
    // Circular charts answer with the nearest point's frequency in MHz; other charts answer with
    // that point's x value.
    const bool circular = isCircularChart();
    const int nearest = nearestPointIndex(series->pointsVector(), value, circular);
    return circular ? getSeriesPointFreq(series_idx, nearest) : getSeriesPoint(series_idx, nearest).x();
}

} // namespace VR
} // namespace ZChart
