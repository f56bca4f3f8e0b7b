#pragma once

// ZChart::PR::ZPRMarksStore — the marks of one PR chart view: at most ten ZPRMark items, numbered by
// their position (the mark at position i has index i, label M<i+1>).
//
// The store creates, selects and removes marks, keeps at most one reference mark (making a mark the
// reference demotes any other one) and numbers the delta marks, shows or hides every mark, couples
// mark indices across the PR chart views through the notification bus, follows the traces of its
// view so that no mark stays on a trace that is gone, and keeps its marks in the settings profile
// (keys inside the group its view opens: Charts / <corner>).
//
// Life cycle: the view creates the store with its overlays, switches it on (bus keys CHARTS/0 and
// CHARTS/1, the view's and the traces store's trace signals) and off, and deletes it with its
// overlays. The store owns its marks; every removal deletes the mark at once, except a removal that
// the mark requested itself from its own key handler: that one takes the mark out at once (signals,
// numbering, selection, scene) and deletes it once control is back in the event loop.
//
// Coupling protocol (CHARTS subtopics, payloads in ZChart::PR::Ntf):
//   0 MarkSyncChainedListRequest  posted by a store that was just switched on; the first switched-on
//                                 store answers with its coupled-index set, the asking store takes it
//   1 MarkSetChainedMode          posted by a store whose mark is (un)coupled; every switched-on
//                                 store records the index and (un)couples its mark of that index
// Subtopics 2 and 3 belong to the marks themselves. The views never reference each other.
//
// The list rules are the shared ones (charts/common/tmarksstore.h); this class adds the PR traces
// service and the signals and slots that carry the PR mark type.
//
// Users: the PR chart view (double-click, press, settings, switching), the marks table (signals), the
// markers page and the mark toolbox (the operations below). GUI thread only.

#include "charts/PR/prchartenums.h"
#include "charts/common/tmarksstore.h"
#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"
#include "core/managers/nm/anotificationlistener.h"
#include "core/services/abstract/aswitchable.h"

#include <QObject>

namespace ZData {
namespace PR {
class SPRTraces;
}
} // namespace ZData

namespace ZChart {
namespace PR {

class ZPRChartView;
class ZPRMark;

class ZPRMarksStore : public QObject,
                      public ZCore::IComponentSettings,
                      public ZCore::Abstract::ASwitchable,
                      public ZCore::ANotificationListener,
                      public Abstract::TMarksStore<ZPRMarksStore, ZPRMark, ZPRChartView>
{
    Q_OBJECT

public:
    explicit ZPRMarksStore(ZPRChartView* chart_view);
    ~ZPRMarksStore() override;

    // "ZPRMarksStore".
    QString tag() const override;

    // IComponentSettings, inside the group the view has opened.
    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    // ASwitchable.
    bool switchOn() override;
    bool switchOff() override;
    bool loadActiveConnections() override;
    bool unloadActiveConnections() override;

    // ANotificationListener: CHARTS/0 and CHARTS/1.
    void onNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload) override;

Q_SIGNALS:
    void signalCreated(int new_mark_index);
    void signalRemoving(int removing_mark_index);
    void signalSelectedMark(ZChart::PR::ZPRMark* new_selected_mark);
    void signalCleared();
    void signalVisibilityChanged(bool is_visible);
    void signalBecameFull();
    void signalBecameEmpty();
    void signalNewRefMark(ZChart::PR::ZPRMark* new_ref_mark);
    void signalRemovedRefMark();

public Q_SLOTS:
    void slotRequestingRemove(ZChart::PR::ZPRMark* target_mark);
    void slotRemovingChartTrace(int removing_trace_data_index);
    void slotClearingTraces();
    void slotRemovedTrace(int removing_trace_data_index);

private:
    ZData::PR::SPRTraces* _pr_tr = nullptr;
};

} // namespace PR
} // namespace ZChart
