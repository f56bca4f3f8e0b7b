// The SSA chart view: stored traces — the mirror of the traces store (one cache and one series
// store per entry, the holder's included), colours, the target series across removals, the series
// queries and the "Traces" settings of the view.
#include "charts/SSA/zssachartview.h"

#include "charts/SSA/ssachartscandataprocessor.h"
#include "charts/SSA/ssatracedatacache.h"
#include "charts/SSA/ssatraceseriesstore.h"
#include "charts/common/seriestools.h"
#include "core/common/zassert.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatracesstore.h"

#include <QChart>
#include <QDebug>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

using namespace QtCharts;

namespace ZChart {
namespace SSA {

namespace {

const QString& keyTraces()
{
    // Built once, on first use, and shared by every call.
    static const QString key = QStringLiteral("Traces");
    return key;
}

// Trace colour k (k >= 1): colours 1..6 of the palette, opaque, repeating after the sixth.
QColor traceColor(int k)
{
    const QVector<QColor>& colors = seriesColors();
    // Needs at least two palette colours. With seven, k = 1 gives colour 1, k = 6 colour 6 and k =
    // 7 colour 1 again.
    QColor color = colors.at(1 + (k - 1) % (colors.size() - 1));
    // The alpha is forced opaque whatever the palette holds.
    color.setAlpha(255);
    return color;
}

} // namespace

ZData::SSA::TrM::SSATracesStore* ZSSAChartView::tracesStore() const
{
    // Without the traces service this is null; the assertion reports it but still returns null, so
    // callers check the result.
    ZData::SSA::TrM::SSATracesStore* traces_store = _ssa_traces ? _ssa_traces->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    return traces_store;
}

// ---- series stores ---------------------------------------------------------------------------------

SSATraceSeriesStore* ZSSAChartView::getTraceSeriesStore(int idx) const
{
    Z_ASSERT(idx >= 0 && idx < _trace_series_stores.size());
    return (idx >= 0 && idx < _trace_series_stores.size()) ? _trace_series_stores.at(idx) : nullptr;
}

void ZSSAChartView::setAllTracesVisible(bool visible)
{
    for (SSATraceSeriesStore* store : qAsConst(_trace_series_stores))
        store->setSeriesVisible(visible);
}

bool ZSSAChartView::appendTraceSeries(int trace_idx)
{
    ZData::SSA::TrM::SSATracesStore* traces_store = tracesStore();
    ZData::SSA::TrM::SSATraceData* trace = traces_store ? traces_store->getTrace(trace_idx) : nullptr;
    if (!trace) {
        qWarning().noquote() << tag() << ">> no trace at position" << trace_idx << "of the traces store, ignored";
        return false;
    }
    // A cache and a series store are appended as a pair, so both vectors stay the same length and
    // entry p of each belongs to traces-store position p.
    auto* cache = new SSATraceDataCache(_scan_data_processor, trace);
    _trace_data_caches.append(cache);
    _trace_series_stores.append(new SSATraceSeriesStore(this, cache));
    return true;
}

void ZSSAChartView::deleteTraceSeries(int idx)
{
    // Both vectors are shortened at the same position; the holder pointer is cleared before the
    // delete so that it never points at a freed store.
    SSATraceSeriesStore* store = _trace_series_stores.takeAt(idx);
    if (store == _holder_series_store)
        _holder_series_store = nullptr;
    delete store;
    delete _trace_data_caches.takeAt(idx);
}

void ZSSAChartView::clearTraceSeries()
{
    qDeleteAll(_trace_series_stores);
    _trace_series_stores.clear();
    qDeleteAll(_trace_data_caches);
    _trace_data_caches.clear();
    _holder_series_store = nullptr;
}

void ZSSAChartView::rebuildTraceSeries()
{
    // The clearing signal and the target reset to 0 (the live spectrum) happen only when there was
    // a mirror to drop.
    if (!_trace_series_stores.isEmpty()) {
        _target_series_idx = 0;
        Q_EMIT signalClearingTraces();
        clearTraceSeries();
    }
    const ZData::SSA::TrM::SSATracesStore* traces_store = tracesStore();
    if (!traces_store)
        return;
    const ZData::SSA::TrM::SSATraceData* holder = traces_store->getTraceHolder();
    for (int i = 0; i < traces_store->getTracesCount(); ++i) {
        // The holder's entry at position i goes in as series index i + 1, which is what
        // slotLoadedTraceHolder checks against the mirror's length plus one; the other entries go
        // in by position. Both slots do nothing unless the view is synced.
        if (holder && traces_store->getTrace(i) == holder)
            slotLoadedTraceHolder(i + 1);
        else
            slotLoadedTrace(i);
    }
}

// ---- the store's signals ---------------------------------------------------------------------------

void ZSSAChartView::slotLoadedTrace(int new_trace_data_index)
{
    // Until a restore syncs the view, the store's signals are ignored; restoreTracesSettings
    // builds the mirror in one pass instead.
    if (!_traces_synced)
        return;
    // The mirror follows the store by position: a trace is always appended.
    if (new_trace_data_index != _trace_series_stores.size()) {
        qWarning().noquote() << tag() << ">> loaded trace" << new_trace_data_index << "does not follow the"
                             << _trace_series_stores.size() << "trace series of the view, ignored";
        return;
    }
    if (!appendTraceSeries(new_trace_data_index))
        return;
    updateTracesColors();
    // Series 0 plus one series per entry: after appending position n, series n + 1 exists and the
    // vector needs n + 2 slots. The first trace (n = 0) makes it 2 long.
    _min_max_idxs.resize(new_trace_data_index + 2);
    updateMinMaxIdxs(quint16(new_trace_data_index + 1));
    Q_EMIT signalLoadedTrace(new_trace_data_index);
}

void ZSSAChartView::slotLoadedTraceHolder(int new_trace_data_index)
{
    // The live holder curve is emptied even when the view is not synced, so getSeries falls back
    // to the entry's own series until the holder has points again.
    replaceSeriesPoints(_holder_series, {});
    if (!_traces_synced)
        return;
    ZData::SSA::TrM::SSATracesStore* traces_store = tracesStore();
    ZData::SSA::TrM::SSATraceData* holder = traces_store ? traces_store->getTraceHolder() : nullptr;
    if (!holder) {
        qWarning().noquote() << tag() << ">> loaded trace holder is not in the traces store, ignored";
        return;
    }
    // An existing holder store is taken out of its position first, so that only one holder entry
    // is ever mirrored.
    if (_holder_series_store) {
        deleteTraceSeries(_trace_series_stores.indexOf(_holder_series_store));
        _holder_series_store = nullptr;
    }
    // The holder's series index is the store's new length; anything else means the mirror and the
    // store went apart.
    if (new_trace_data_index != _trace_series_stores.size() + 1) {
        qWarning().noquote() << tag() << ">> trace holder at series" << new_trace_data_index << "with"
                             << _trace_series_stores.size() << "trace series in the view, rebuilding them";
        rebuildTraceSeries();
        return;
    }
    auto* cache = new SSATraceDataCache(_scan_data_processor, holder);
    _trace_data_caches.append(cache);
    _holder_series_store = new SSATraceSeriesStore(this, cache);
    // Its curve stays off the chart, so the holder is not drawn twice next to the live holder
    // curve.
    _holder_series_store->keepOffChart();
    _trace_series_stores.append(_holder_series_store);
    updateHolderMinMax();
}

void ZSSAChartView::updateHolderMinMax()
{
    // Without a holder store indexOf gives -1, so the series index is 0 and nothing is done.
    const int series_idx = _trace_series_stores.indexOf(_holder_series_store) + 1;
    if (series_idx <= 0)
        return;
    // The vector only grows here, never shrinks.
    _min_max_idxs.resize(std::max(_min_max_idxs.size(), series_idx + 1));
    updateMinMaxIdxs(quint16(series_idx));
}

void ZSSAChartView::slotRemovingTrace(int removing_trace_data_index)
{
    if (!_traces_synced)
        return;
    if (removing_trace_data_index < 0 || removing_trace_data_index >= _trace_series_stores.size()) {
        qWarning().noquote() << tag() << ">> removing trace" << removing_trace_data_index << "outside the"
                             << _trace_series_stores.size() << "trace series of the view, ignored";
        return;
    }
    _target_series_idx = targetAfterTraceRemoval(_target_series_idx, removing_trace_data_index);
    // signalRemovingTrace goes out while the series still exists, and signalRemovedTrace only
    // after the stores and the extremes have moved.
    Q_EMIT signalRemovingTrace(removing_trace_data_index);
    deleteTraceSeries(removing_trace_data_index);
    updateTracesColors();
    // Entry position p is series p + 1 in the extremes list.
    if (removing_trace_data_index + 1 < _min_max_idxs.size())
        _min_max_idxs.remove(removing_trace_data_index + 1);
    Q_EMIT signalRemovedTrace(removing_trace_data_index);
}

void ZSSAChartView::slotRemovingTraceHolder(int removing_trace_data_index)
{
    if (!_traces_synced)
        return;
    if (removing_trace_data_index < 0 || removing_trace_data_index >= _trace_series_stores.size()
        || _trace_series_stores.at(removing_trace_data_index) != _holder_series_store) {
        qWarning().noquote() << tag() << ">> removed trace holder at" << removing_trace_data_index
                             << "is not the view's holder series, ignored";
        return;
    }
    _target_series_idx = targetAfterTraceRemoval(_target_series_idx, removing_trace_data_index);
    Q_EMIT signalRemovingTrace(removing_trace_data_index);
    deleteTraceSeries(removing_trace_data_index);
    updateTracesColors();
}

void ZSSAChartView::slotClearedTraces()
{
    if (!_traces_synced)
        return;
    // Dropping every entry leaves only the live spectrum as a target.
    _target_series_idx = 0;
    Q_EMIT signalClearingTraces();
    clearTraceSeries();
}

void ZSSAChartView::slotTracesRestoringSettings()
{
    // While the service restores, the mirror is dropped and the view stops following the store
    // until restoreTracesSettings takes the list over again.
    if (_traces_synced) {
        _target_series_idx = 0;
        Q_EMIT signalClearingTraces();
        clearTraceSeries();
    }
    _traces_synced = false;
}

// ---- redraws and colours ---------------------------------------------------------------------------

void ZSSAChartView::redrawTraceSeries()
{
    for (int p = 0; p < _trace_series_stores.size(); ++p) {
        _trace_series_stores.at(p)->updateSeries();
        // Position p is series p + 1, series 0 being the live spectrum.
        updateMinMaxIdxs(quint16(p + 1));
    }
    // Colours come after the redraw, because which stores take a colour depends on whether they
    // have points.
    updateTracesColors();
}

void ZSSAChartView::updateTraceSeries()
{
    // Caches and series stores are appended together, so testing the caches is the same as testing
    // the stores.
    if (_trace_data_caches.isEmpty())
        return;
    redrawTraceSeries();
}

void ZSSAChartView::updateTracesColors()
{
    if (_trace_series_stores.isEmpty())
        return;
    int k = 1;
    for (SSATraceSeriesStore* store : qAsConst(_trace_series_stores)) {
        // Empty stores take no colour, so the curves with points keep consecutive colours: stores
        // with points, without, and with points get colours 1 and 2.
        if (store == _holder_series_store || store->isEmpty())
            continue;
        store->setSeriesColor(traceColor(k++));
    }
    if (!_chart || !_spectrum_series)
        return;
    // The live spectrum is drawn over the traces.
    if (_spectrum_series->chart())
        _chart->removeSeries(_spectrum_series);
    _chart->addSeries(_spectrum_series);
    if (_axis_x)
        _spectrum_series->attachAxis(_axis_x);
    if (_axis_y)
        _spectrum_series->attachAxis(_axis_y);
    _spectrum_series->setColor(seriesColors().at(0));
}

// ---- series queries --------------------------------------------------------------------------------

bool ZSSAChartView::isValidSeriesIdx(quint16 idx) const
{
    // With three trace stores the valid indexes are 0 to 3.
    return idx == 0 || int(idx) <= _trace_series_stores.size();
}

QXYSeries* ZSSAChartView::getSeries(quint16 idx) const
{
    const bool holder_has_points = _holder_series && _holder_series->count() > 0;
    if (idx == 0)
        return _spectrum_series;
    if (int(idx) <= _trace_series_stores.size()) {
        const SSATraceSeriesStore* store = _trace_series_stores.at(idx - 1);
        // The holder's entry stands for the live holder curve while that has points.
        if (store == _holder_series_store && holder_has_points)
            return _holder_series;
        return store->getSeries();
    }
    return holder_has_points ? _holder_series : _spectrum_series;
}

QPointF ZSSAChartView::getSeriesPoint(quint16 idx, int point) const
{
    const QXYSeries* series = getSeries(idx);
    if (!series || series->count() == 0)
        return QPointF(0.0, 0.0);
    // Positions outside the series are clamped: point 10 of a four-point series reads point 3, and
    // -2 reads point 0.
    return series->at(std::max(0, std::min(point, series->count() - 1)));
}

double ZSSAChartView::getNearestPointX(quint16 idx, const QPointF& pos) const
{
    QXYSeries* series = getSeries(idx);
    if (!series || !_chart || series->count() == 0)
        return 0.0;
    // View and scene coordinates are the same (the scene follows the widget's rectangle).
    const QPointF value = _chart->mapToValue(_chart->mapFromScene(pos), series);
    return getSeriesPoint(idx, nearestPointIndex(series->pointsVector(), value, false)).x();
}

// ---- settings --------------------------------------------------------------------------------------

void ZSSAChartView::saveTracesSettings(ZCore::ZSettings& settings)
{
    // The old array is removed first, so a save without any trace from a file leaves no stale
    // elements behind.
    settings.remove(keyTraces());
    if (_trace_series_stores.isEmpty())
        return;
    const ZData::SSA::TrM::SSATracesStore* traces_store = tracesStore();
    if (!traces_store || traces_store->getLoadedFromFileCount() == 0)
        return;
    settings.beginWriteArray(keyTraces());
    // i walks the mirror, which matches the traces store by position, while j counts only the
    // elements written, so the array has no gaps.
    int j = 0;
    for (int i = 0; i < _trace_series_stores.size(); ++i) {
        const ZData::SSA::TrM::SSATraceData* trace = traces_store->getTrace(i);
        if (!trace || !trace->isLoadedFromFile())
            continue;
        settings.setArrayIndex(j++);
        _trace_series_stores.at(i)->saveSettings(settings);
    }
    settings.endArray();
}

void ZSSAChartView::restoreTracesSettings(const ZCore::ZSettings& settings)
{
    _traces_synced = true;
    // A restore of the view alone (the traces service did not restore first) builds the mirror
    // again rather than adding a second series for the same entries.
    rebuildTraceSeries();
    // Positions in the service's loaded list whose files did not load; they have no series store.
    const QVector<qint16> ignored = _ssa_traces ? _ssa_traces->getIgnoredTraceIndexes() : QVector<qint16>();
    const int n = settings.beginReadArray(keyTraces());
    int next = 0;
    // Element i belongs to entry i of the traces service's "loaded" list; the files that did not
    // load have no series. Elements beyond the series (a profile edited by hand) are not read.
    for (int i = 0; i < n && next < _trace_series_stores.size(); ++i) {
        if (ignored.contains(qint16(i)))
            continue;
        settings.setArrayIndex(i);
        _trace_series_stores.at(next++)->restoreSettings(settings);
    }
    settings.endArray();
}

} // namespace SSA
} // namespace ZChart
