/*
 * Specialises the shared marks store template for VR marks on the VR chart view. The store's
 * slots, switch hooks and settings hooks pass straight into the template's handlers.
 * loadActiveConnections subscribes the store to two mark notification keys on the notification
 * bus. It also connects the view's trace-removing signal and the traces store's removed and
 * clearing signals. Removals and clears of traces therefore reach the template.
 * unloadActiveConnections drops the bus subscriptions and the view connection.
 */
#include "charts/VR/zvrmarksstore.h"

#include "charts/VR/avrmarkmove.h"
#include "charts/VR/vrmarkntf.h"
#include "charts/VR/vrservicelookup.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarkstate.h"
#include "charts/common/tmarksstore_impl.h"
#include "core/common/zassert.h"
#include "core/managers/mnotify.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracesstore.h"

#include <QDebug>

namespace ZChart {

// Instantiates the template's members for the VR store, mark and view in this file.
template class Abstract::TMarksStore<VR::ZVRMarksStore, VR::ZVRMark, VR::ZVRChartView>;

namespace VR {

ZVRMarksStore::ZVRMarksStore(ZVRChartView* chart_view) : TMarksStore(chart_view)
{
    // The traces service is looked up once. The assertion flags a missing one, but the later code
    // still checks _vr_tr for null.
    _vr_tr = findVRTraces();
    Z_ASSERT((_vr_tr) != nullptr);
}

ZVRMarksStore::~ZVRMarksStore()
{
    // Leaves no bus subscription registered for a store being destroyed.
    unsubscribeAll();
}

QString ZVRMarksStore::tag() const
{
    return QStringLiteral("ZVRMarksStore");
}

void ZVRMarksStore::slotRequestingRemove(ZVRMark* target_mark)
{
    requestingRemove(target_mark);
}

void ZVRMarksStore::slotRemovingChartTrace(int removing_trace_data_index)
{
    removingChartTrace(removing_trace_data_index);
}

void ZVRMarksStore::slotClearingTraces()
{
    clearingTraces();
}

void ZVRMarksStore::slotRemovedTrace(int removing_trace_data_index)
{
    removedTrace(removing_trace_data_index);
}

void ZVRMarksStore::onNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload)
{
    handleNotification(key, payload);
}

bool ZVRMarksStore::switchOn()
{
    // If the base refuses to switch on, false is returned and the marks hook is not run; switchOff
    // follows the same pattern.
    if (!ASwitchable::switchOn())
        return false;
    marksSwitchedOn();
    return true;
}

bool ZVRMarksStore::switchOff()
{
    if (!ASwitchable::switchOff())
        return false;
    marksSwitchedOff();
    return true;
}

bool ZVRMarksStore::loadActiveConnections()
{
    qDebug().noquote() << tag() << ">> loadActiveConnections..";
    ZCore::MNotify& bus = ZCore::MNotify::instance();
    bus.subscribe(Ntf::markKey(Ntf::EMarkSubtopic::SYNC_CHAINED_LIST), this);
    bus.subscribe(Ntf::markKey(Ntf::EMarkSubtopic::SET_CHAINED_MODE), this);
    // Qt::UniqueConnection lets loadActiveConnections run again without connecting twice, so each
    // signal still calls its slot once.
    if (_chart_view)
        connect(_chart_view, &ZVRChartView::signalRemovingTrace, this, &ZVRMarksStore::slotRemovingChartTrace,
                Qt::UniqueConnection);
    // The traces store connections are made only when both the service and its store exist.
    ZData::VR::TrM::VRTracesStore* traces_store = _vr_tr ? _vr_tr->getTracesStore() : nullptr;
    if (traces_store) {
        connect(traces_store, &ZData::TrM::ATracesStore::signalRemovedTrace, this,
                &ZVRMarksStore::slotRemovedTrace, Qt::UniqueConnection);
        connect(traces_store, &ZData::TrM::ATracesStore::signalClearingTraces, this,
                &ZVRMarksStore::slotClearingTraces, Qt::UniqueConnection);
    }
    return true;
}

bool ZVRMarksStore::unloadActiveConnections()
{
    qDebug().noquote() << tag() << ">> unloadActiveConnections..";
    unsubscribeAll();
    if (_chart_view)
        disconnect(_chart_view, &ZVRChartView::signalRemovingTrace, this, &ZVRMarksStore::slotRemovingChartTrace);
    return true;
}

void ZVRMarksStore::generateDefaultSettings(ZCore::ZSettings& settings)
{
    writeStoreDefaults(settings);
}

void ZVRMarksStore::saveSettings(ZCore::ZSettings& settings)
{
    writeStoreSettings(settings);
}

void ZVRMarksStore::restoreSettings(const ZCore::ZSettings& settings)
{
    readStoreSettings(settings);
}

} // namespace VR
} // namespace ZChart
