// The PR chart view: stored traces — one cache and one series store per trace, their colours, the
// target series across removals, and the "Traces" settings of the view.
#include "charts/PR/zprchartview.h"

#include "charts/PR/prtracedatacache.h"
#include "charts/PR/prtraceseriesstore.h"
#include "core/common/isettingsrestorable.h"
#include "core/common/zassert.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"

#include <QChart>
#include <QDebug>
#include <QLineSeries>
#include <QValueAxis>

using namespace QtCharts;

namespace ZChart {
namespace PR {

namespace {

// Returns null when the service or its store is missing, after asserting in debug builds.
ZData::PR::TrM::PRTracesStore* tracesStoreOf(ZData::PR::SPRTraces* pr_traces)
{
    ZData::PR::TrM::PRTracesStore* traces_store = pr_traces ? pr_traces->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    return traces_store;
}

} // namespace

PRTraceSeriesStore* ZPRChartView::getTraceSeriesStore(int idx) const
{
    Z_ASSERT(idx >= 0 && idx < _trace_series_stores.size());
    // Out of range asserts in debug builds and returns null otherwise.
    return (idx >= 0 && idx < _trace_series_stores.size()) ? _trace_series_stores.at(idx) : nullptr;
}

void ZPRChartView::setAllTracesVisible(bool visible)
{
    for (PRTraceSeriesStore* store : qAsConst(_trace_series_stores))
        store->setSeriesVisible(_scan_channel, visible);
}

int ZPRChartView::tracesStoreCount() const
{
    const ZData::PR::TrM::PRTracesStore* traces_store = tracesStoreOf(_pr_traces);
    return traces_store ? traces_store->getTracesCount() : 0;
}

bool ZPRChartView::appendTraceSeries(int trace_idx)
{
    ZData::PR::TrM::PRTracesStore* traces_store = tracesStoreOf(_pr_traces);
    // A trace index outside the traces store is refused and nothing is appended.
    if (!traces_store || trace_idx < 0 || trace_idx >= traces_store->getTracesCount())
        return false;
    // Each trace gets a cache built on the scan processor and one series store over that cache;
    // the two lists grow together and share indices.
    auto* cache = new PRTraceDataCache(_scan_data_processor, traces_store->getTrace(trace_idx));
    _trace_caches.append(cache);
    _trace_series_stores.append(new PRTraceSeriesStore(this, cache));
    return true;
}

void ZPRChartView::redrawTraceSeries(int idx)
{
    // The index is not checked here; callers must pass an existing store.
    _trace_series_stores.at(idx)->updateSeries();
}

void ZPRChartView::deleteTraceSeries(int idx)
{
    // The series store is deleted before the cache it was built on, and both lists shrink at the
    // same index.
    delete _trace_series_stores.takeAt(idx);
    delete _trace_caches.takeAt(idx);
}

void ZPRChartView::slotTracesSavedMemoryFile()
{
    // With no trace stores there is nothing to redraw.
    if (_trace_series_stores.isEmpty())
        return;
    updateTraceSeries();
}

void ZPRChartView::clearTraceSeries()
{
    // Series stores go before their caches, as in deleteTraceSeries.
    qDeleteAll(_trace_series_stores);
    _trace_series_stores.clear();
    qDeleteAll(_trace_caches);
    _trace_caches.clear();
}

bool ZPRChartView::isTraceSeriesEmpty(int idx) const
{
    return _trace_series_stores.at(idx)->isSeriesEmpty(_scan_channel);
}

void ZPRChartView::setTraceSeriesColor(int idx, const QColor& color)
{
    _trace_series_stores.at(idx)->setSeriesColor(_scan_channel, color);
}

ZCore::IComponentSettings* ZPRChartView::traceSeriesSettings(int idx) const
{
    return _trace_series_stores.at(idx);
}

bool ZPRChartView::isTraceFromFile(int idx) const
{
    const ZData::PR::TrM::PRTracesStore* traces_store = tracesStoreOf(_pr_traces);
    // A trace counts as loaded from file only if the store has an entry at that index.
    return traces_store && idx < traces_store->getTracesCount() && traces_store->getTrace(idx)->isLoadedFromFile();
}

int ZPRChartView::tracesFromFileCount() const
{
    const ZData::PR::TrM::PRTracesStore* traces_store = tracesStoreOf(_pr_traces);
    return traces_store ? traces_store->getLoadedFromFileCount() : 0;
}

bool ZPRChartView::isIgnoredTraceEntry(int i) const
{
    // Without the traces service no entry is ignored.
    return _pr_traces && _pr_traces->getIgnoredTraceIndexes().contains(quint16(i));
}

} // namespace PR
} // namespace ZChart
