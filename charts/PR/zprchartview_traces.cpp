// The PR chart view: stored traces — one cache and one series store per trace, their colours, the
// target series across removals, and the "Traces" settings of the view.
#include "charts/PR/zprchartview.h"

#include "charts/PR/prtracedatacache.h"
#include "charts/PR/prtraceseriesstore.h"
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
    return (idx >= 0 && idx < _trace_series_stores.size()) ? _trace_series_stores.at(idx) : nullptr;
}

void ZPRChartView::setAllTracesVisible(bool visible)
{
    for (PRTraceSeriesStore* store : qAsConst(_trace_series_stores))
        store->setSeriesVisible(_scan_channel, visible);
}

void ZPRChartView::slotLoadedTrace(int new_trace_data_index)
{
    if (!_tracks_traces)
        return;
    ZData::PR::TrM::PRTracesStore* traces_store = tracesStoreOf(_pr_traces);
    if (!traces_store || new_trace_data_index < 0 || new_trace_data_index >= traces_store->getTracesCount())
        return;
    // The traces store appends, so traces arrive in index order.
    auto* cache = new PRTraceDataCache(_scan_data_processor, traces_store->getTrace(new_trace_data_index));
    _trace_caches.append(cache);
    _trace_series_stores.append(new PRTraceSeriesStore(this, cache));
    recolourTraceSeries();
    _dtf_peaks_idxs.resize(_trace_series_stores.size() + 1);
    _min_max_idxs.resize(_trace_series_stores.size() + 1);
    updateSeriesIndices(quint16(_trace_series_stores.size()));
    emit signalLoadedTrace(new_trace_data_index);
}

void ZPRChartView::slotRemovingTrace(int removing_trace_data_index)
{
    if (!_tracks_traces || removing_trace_data_index < 0 || removing_trace_data_index >= _trace_series_stores.size())
        return;
    // The removed trace's series and those after it move down by one; earlier ones keep their index.
    if (_target_series_idx >= removing_trace_data_index + 1)
        --_target_series_idx;
    emit signalRemovingTrace(removing_trace_data_index);
    delete _trace_series_stores.takeAt(removing_trace_data_index);
    delete _trace_caches.takeAt(removing_trace_data_index);
    recolourTraceSeries();
    if (removing_trace_data_index + 1 < _dtf_peaks_idxs.size())
        _dtf_peaks_idxs.remove(removing_trace_data_index + 1);
    if (removing_trace_data_index + 1 < _min_max_idxs.size())
        _min_max_idxs.remove(removing_trace_data_index + 1);
    emit signalRemovedTrace(removing_trace_data_index);
}

void ZPRChartView::slotClearedTraces()
{
    if (!_tracks_traces)
        return;
    _target_series_idx = 0;
    emit signalClearingTraces();
    clearTraceSeries();
}

void ZPRChartView::slotTracesRestoringSettings()
{
    if (_tracks_traces) {
        _target_series_idx = 0;
        emit signalClearingTraces();
        clearTraceSeries();
    }
    // The service's own restore is followed by the view's restoreTraceSettings.
    _tracks_traces = false;
}

void ZPRChartView::slotTracesSavedMemoryFile()
{
    if (_trace_series_stores.isEmpty())
        return;
    updateTraceSeries();
}

void ZPRChartView::updateTraceSeries()
{
    for (int k = 0; k < _trace_series_stores.size(); ++k) {
        _trace_series_stores.at(k)->updateSeries();
        updateSeriesIndices(quint16(k + 1));
    }
    recolourTraceSeries();
}

void ZPRChartView::clearTraceSeries()
{
    qDeleteAll(_trace_series_stores);
    _trace_series_stores.clear();
    qDeleteAll(_trace_caches);
    _trace_caches.clear();
}

void ZPRChartView::recolourTraceSeries()
{
    if (_trace_series_stores.isEmpty())
        return;
    const QVector<QColor>& colours = palette();
    int c = 0;
    for (PRTraceSeriesStore* store : qAsConst(_trace_series_stores)) {
        if (store->isSeriesEmpty(_scan_channel))
            continue;
        if (c + 1 < colours.size())
            store->setSeriesColor(_scan_channel, colours.at(c + 1));
        ++c;
    }
    // The live series is drawn on top of the traces.
    if (_main_series && _chart) {
        if (_main_series->chart())
            _chart->removeSeries(_main_series);
        _chart->addSeries(_main_series);
        if (_axis_x)
            _main_series->attachAxis(_axis_x);
        if (_axis_y)
            _main_series->attachAxis(_axis_y);
        if (!colours.isEmpty())
            _main_series->setColor(colours.at(0));
    }
}

void ZPRChartView::saveTraceSettings(ZCore::ZSettings& settings)
{
    const QString key = QStringLiteral("Traces");
    settings.remove(key);
    if (_trace_series_stores.isEmpty())
        return;
    ZData::PR::TrM::PRTracesStore* traces_store = tracesStoreOf(_pr_traces);
    if (!traces_store || traces_store->getLoadedFromFileCount() == 0)
        return;
    settings.beginWriteArray(key);
    int j = 0;
    for (int i = 0; i < _trace_series_stores.size() && i < traces_store->getTracesCount(); ++i) {
        if (!traces_store->getTrace(i)->isLoadedFromFile())
            continue;
        settings.setArrayIndex(j++);
        _trace_series_stores.at(i)->saveSettings(settings);
    }
    settings.endArray();
}

void ZPRChartView::restoreTraceSettings(const ZCore::ZSettings& settings)
{
    // A restore of the view alone (the traces service did not restore first) rebuilds from scratch
    // rather than appending a second set of curves for the same traces.
    if (!_trace_series_stores.isEmpty()) {
        _target_series_idx = 0;
        emit signalClearingTraces();
        clearTraceSeries();
    }
    _tracks_traces = true;
    if (ZData::PR::TrM::PRTracesStore* traces_store = tracesStoreOf(_pr_traces)) {
        for (int i = 0; i < traces_store->getTracesCount(); ++i)
            slotLoadedTrace(i);
    }

    const QVector<quint16> ignored = _pr_traces ? _pr_traces->getIgnoredTraceIndexes() : QVector<quint16>();
    const int n = settings.beginReadArray(QStringLiteral("Traces"));
    int next_store = 0;
    for (int i = 0; i < n && next_store < _trace_series_stores.size(); ++i) {
        if (ignored.contains(quint16(i)))
            continue;
        settings.setArrayIndex(i);
        _trace_series_stores.at(next_store++)->restoreSettings(settings);
    }
    settings.endArray();
}

} // namespace PR
} // namespace ZChart
