/*
 * Binds the shared marks store to the PR view and the PR traces service. Trace and removal slots,
 * bus notifications and settings calls are forwarded to the shared TMarksStore handlers. Switching
 * on and off wraps ASwitchable and starts or stops the marks only when the base switch succeeds.
 * Loading connections subscribes to two mark bus keys and connects the view's and the traces
 * store's trace signals with UniqueConnection, so switching on again adds no duplicate
 * connections. Unloading drops the bus subscriptions and the view connection.
 */
#include "charts/PR/zprmarksstore.h"

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/prmarkntf.h"
#include "charts/PR/prservicelookup.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarkstate.h"
#include "charts/common/tmarksstore_impl.h"
#include "core/common/zassert.h"
#include "core/managers/mnotify.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracesstore.h"

#include <QDebug>

namespace ZChart {

template class Abstract::TMarksStore<PR::ZPRMarksStore, PR::ZPRMark, PR::ZPRChartView>;

namespace PR {

ZPRMarksStore::ZPRMarksStore(ZPRChartView* chart_view) : TMarksStore(chart_view)
{
    // The traces service is looked up once at construction and asserted in debug builds.
    _pr_tr = findPRTraces();
    Z_ASSERT((_pr_tr) != nullptr);
}

ZPRMarksStore::~ZPRMarksStore()
{
    // Bus subscriptions are dropped on destruction, so the bus keeps no pointer to a deleted
    // store.
    unsubscribeAll();
}

QString ZPRMarksStore::tag() const
{
    return QStringLiteral("ZPRMarksStore");
}

void ZPRMarksStore::slotRequestingRemove(ZPRMark* target_mark)
{
    requestingRemove(target_mark);
}

void ZPRMarksStore::slotRemovingChartTrace(int removing_trace_data_index)
{
    removingChartTrace(removing_trace_data_index);
}

void ZPRMarksStore::slotClearingTraces()
{
    clearingTraces();
}

void ZPRMarksStore::slotRemovedTrace(int removing_trace_data_index)
{
    removedTrace(removing_trace_data_index);
}

void ZPRMarksStore::onNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload)
{
    handleNotification(key, payload);
}

bool ZPRMarksStore::switchOn()
{
    // When the base refuses the switch, the marks are left as they are.
    if (!ASwitchable::switchOn())
        return false;
    marksSwitchedOn();
    return true;
}

bool ZPRMarksStore::switchOff()
{
    if (!ASwitchable::switchOff())
        return false;
    marksSwitchedOff();
    return true;
}

bool ZPRMarksStore::loadActiveConnections()
{
    qDebug().noquote() << tag() << ">> loadActiveConnections..";
    ZCore::MNotify& bus = ZCore::MNotify::instance();
    bus.subscribe(Ntf::markKey(Ntf::EMarkSubtopic::SYNC_CHAINED_LIST), this);
    bus.subscribe(Ntf::markKey(Ntf::EMarkSubtopic::SET_CHAINED_MODE), this);
    if (_chart_view)
        connect(_chart_view, &ZPRChartView::signalRemovingTrace, this, &ZPRMarksStore::slotRemovingChartTrace,
                Qt::UniqueConnection);
    ZData::PR::TrM::PRTracesStore* traces_store = _pr_tr ? _pr_tr->getTracesStore() : nullptr;
    // Without a traces store, no trace removal or clearing reaches the marks.
    if (traces_store) {
        connect(traces_store, &ZData::PR::TrM::PRTracesStore::signalRemovedTrace, this,
                &ZPRMarksStore::slotRemovedTrace, Qt::UniqueConnection);
        connect(traces_store, &ZData::PR::TrM::PRTracesStore::signalClearingTraces, this,
                &ZPRMarksStore::slotClearingTraces, Qt::UniqueConnection);
    }
    return true;
}

bool ZPRMarksStore::unloadActiveConnections()
{
    qDebug().noquote() << tag() << ">> unloadActiveConnections..";
    // Both bus keys are dropped together; the view's trace signal is disconnected next.
    unsubscribeAll();
    if (_chart_view)
        disconnect(_chart_view, &ZPRChartView::signalRemovingTrace, this, &ZPRMarksStore::slotRemovingChartTrace);
    return true;
}

void ZPRMarksStore::generateDefaultSettings(ZCore::ZSettings& settings)
{
    writeStoreDefaults(settings);
}

void ZPRMarksStore::saveSettings(ZCore::ZSettings& settings)
{
    writeStoreSettings(settings);
}

void ZPRMarksStore::restoreSettings(const ZCore::ZSettings& settings)
{
    readStoreSettings(settings);
}

} // namespace PR
} // namespace ZChart
