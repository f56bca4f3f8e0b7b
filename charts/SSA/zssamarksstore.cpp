/*
 * Binds the shared marks-store template to the SSA mark and view types and supplies the hooks that
 * template calls: palette, placement of a new mark, decimal precision, colour and selection. The
 * constructor looks up the SSA data scan and traces services once. The slots only forward trace
 * and removal signals to the template's handlers. loadActiveConnections keeps every connection
 * handle in _connections, so that unloading or loading again disconnects exactly those. The
 * settings calls hand the already opened group to the template's readers and writers.
 */
#include "charts/SSA/zssamarksstore.h"

#include "charts/SSA/assamarkmove.h"
#include "charts/SSA/assamarksource.h"
#include "charts/SSA/ssaservicelookup.h"
#include "charts/SSA/zssachartview.h"
#include "charts/SSA/zssamark.h"
#include "charts/SSA/zssamarkstate.h"
#include "charts/common/tmarksstore_impl.h"
#include "core/common/zassert.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatracesstore.h"

#include <QDebug>

namespace ZChart {

// Explicit instantiation: the template's member bodies from tmarksstore_impl.h are compiled here,
// once, for the SSA types.
template class Abstract::TMarksStore<SSA::ZSSAMarksStore, SSA::ZSSAMark, SSA::ZSSAChartView>;

namespace SSA {

ZSSAMarksStore::ZSSAMarksStore(ZSSAChartView* chart_view) : TMarksStore(chart_view)
{
    // Each service is looked up once. A failed lookup trips the assertion, but construction goes
    // on with a null pointer, and loadActiveConnections then skips the traces store.
    _ssa_ds = findSSADataScan();
    Z_ASSERT((_ssa_ds) != nullptr);
    _ssa_tr = findSSATraces();
    Z_ASSERT((_ssa_tr) != nullptr);
}

ZSSAMarksStore::~ZSSAMarksStore() = default;

QString ZSSAMarksStore::tag() const
{
    return QStringLiteral("ZSSAMarksStore");
}

const QVector<QColor>& ZSSAMarksStore::palette()
{
    // Ten entries, built on the first call and shared by every store afterwards.
    static const QVector<QColor> colours = {
        QColor(0, 153, 255),   QColor(0, 200, 70),   QColor(255, 165, 0),   QColor(170, 70, 255),
        QColor(255, 120, 220), QColor(80, 220, 220), QColor(255, 255, 0),   QColor(255, 174, 133),
        QColor(40, 160, 120),  QColor(154, 102, 87),
    };
    return colours;
}

void ZSSAMarksStore::placeNewMark(ZSSAMark* mark, double freq_mhz)
{
    // Only a mark that has a source strategy is moved to freq_mhz; a mark without one keeps the
    // position it was created with.
    if (mark->getSourceStrategy())
        mark->getMoveStrategy()->moveToFreq(freq_mhz);
}

void ZSSAMarksStore::setMarkDecimals(ZSSAMark* mark, quint8 decimals)
{
    mark->getState()->setFreqDecimalPrecision(decimals);
}

void ZSSAMarksStore::paintMark(ZSSAMark* mark, const QColor& color)
{
    mark->setColor(color);
}

void ZSSAMarksStore::setMarkSelection(ZSSAMark* mark, bool selected)
{
    mark->setSelected(selected);
}

void ZSSAMarksStore::slotRequestingRemove(ZSSAMark* target_mark)
{
    requestingRemove(target_mark);
}

// Wired to the view's signalRemovingTrace, which fires before the trace leaves, so the markers on
// it can go with it.
void ZSSAMarksStore::slotRemovingChartTrace(int removing_trace_data_index)
{
    removingChartTrace(removing_trace_data_index);
}

void ZSSAMarksStore::slotClearingTraces()
{
    clearingTraces();
}

// Both signalRemovedTrace and signalRemovedTraceHolder arrive here, after the removal, when the
// template moves the markers above the removed index down one.
void ZSSAMarksStore::slotRemovedTrace(int removing_trace_data_index)
{
    removedTrace(removing_trace_data_index);
}

bool ZSSAMarksStore::loadActiveConnections()
{
    qDebug().noquote() << tag() << ">> loadActiveConnections..";
    // Switching on twice still leaves one connection of each kind.
    dropConnections();
    // Without a view, only the traces store's signals are wired.
    if (_chart_view)
        _connections << connect(_chart_view, &ZSSAChartView::signalRemovingTrace, this,
                                &ZSSAMarksStore::slotRemovingChartTrace);
    // If the traces service or its store is missing, those three connections are skipped and the
    // call still returns true.
    ZData::SSA::TrM::SSATracesStore* traces_store = _ssa_tr ? _ssa_tr->getTracesStore() : nullptr;
    if (traces_store) {
        using ZData::SSA::TrM::SSATracesStore;
        _connections << connect(traces_store, &SSATracesStore::signalRemovedTrace, this, &ZSSAMarksStore::slotRemovedTrace)
                     << connect(traces_store, &SSATracesStore::signalRemovedTraceHolder, this,
                                &ZSSAMarksStore::slotRemovedTrace)
                     << connect(traces_store, &SSATracesStore::signalClearingTraces, this,
                                &ZSSAMarksStore::slotClearingTraces);
    }
    return true;
}

bool ZSSAMarksStore::unloadActiveConnections()
{
    qDebug().noquote() << tag() << ">> unloadActiveConnections..";
    dropConnections();
    return true;
}

void ZSSAMarksStore::dropConnections()
{
    // Disconnecting by handle removes only this store's own connections; clearing the list
    // afterwards keeps stale handles from being reused.
    for (const QMetaObject::Connection& connection : qAsConst(_connections))
        disconnect(connection);
    _connections.clear();
}

void ZSSAMarksStore::generateDefaultSettings(ZCore::ZSettings& settings)
{
    writeStoreDefaults(settings);
}

void ZSSAMarksStore::saveSettings(ZCore::ZSettings& settings)
{
    writeStoreSettings(settings);
}

void ZSSAMarksStore::restoreSettings(const ZCore::ZSettings& settings)
{
    readStoreSettings(settings);
}

} // namespace SSA
} // namespace ZChart
