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
// Users: the PR chart view (double-click, press, settings, switching), the marks table (signals), the
// markers page and the mark toolbox (the operations below). GUI thread only.

#include "charts/PR/prchartenums.h"
#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"
#include "core/managers/nm/anotificationlistener.h"
#include "core/services/abstract/aswitchable.h"

#include <QColor>
#include <QObject>
#include <QSet>
#include <QVector>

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
                      public ZCore::ANotificationListener
{
    Q_OBJECT

public:
    static constexpr int MAX_MARKS = 10;

    explicit ZPRMarksStore(ZPRChartView* chart_view);
    ~ZPRMarksStore() override;

    // "ZPRMarksStore".
    QString tag() const override;

    // Creates a mark at target_x (chart X units) on the view's target series, selects it and
    // announces it. A full store logs the refusal and changes nothing. With sync_chain, a mark
    // created at a coupled index takes up the chain's position.
    void createMark(bool sync_chain, double target_x);
    // Removes a mark of this store (the one at its index); a stale or foreign mark is refused. With
    // reindex the marks after it move down and the deltas are renumbered.
    void removeMark(ZPRMark* mark, bool reindex);
    void clearMarks();
    // Only a mark of this store is selected; another view's or a stale mark is refused.
    void selectMark(ZPRMark* mark);
    ZPRMark* getSelectedMark() const { return _selected_mark; }
    // Makes the mark the only reference mark (any other REFERENCE mark becomes a plain mark), or
    // takes the reference away from it.
    void setRefMark(ZPRMark* mark, bool is_ref);
    // The reference mark itself cannot become a delta mark (refused with a warning).
    void setMarkDelta(ZPRMark* mark, bool is_delta);
    void setMarkChained(ZPRMark* mark, bool chained);
    void setMarksVisible(bool visible);
    bool areMarksVisible() const { return _marks_visible; }
    quint8 getMarksFreqDecimalPrecision() const { return _marks_freq_decimal_precision; }

    const QVector<ZPRMark*>& getMarks() const { return _marks; }
    // Null (after the assertion) for an index outside the marks.
    ZPRMark* getMark(int idx) const;
    // The mark is this store's mark at its own index.
    bool holds(const ZPRMark* mark) const;
    int getMarksCount() const { return _marks.size(); }
    bool isEmpty() const { return _marks.isEmpty(); }
    bool isFull() const { return _marks.size() >= MAX_MARKS; }
    // The coupled mark indices known to this store.
    const QSet<quint16>& getChainedIdxs() const { return _chained_idxs; }

    void renumberDeltas();
    // Rebuilds the marks from Charts / <corner> / "Marks" of a copy of the current profile.
    void restoreMarks();
    // Posts the chained-list request (CHARTS/0); the answer replaces this store's set.
    void requestSyncChainedList();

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

    // The outline colours of new marks, by index.
    static const QVector<QColor>& palette();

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

private Q_SLOTS:
    // A mark was shown or hidden (by the store, or by leaving the plot area).
    void slotMarkVisibleChanged();

private:
    // The created mark, or null when the store is full.
    ZPRMark* createMarkImpl(bool sync_chain, double target_x);
    // deferred: the mark asked for its own removal and is still on the call stack.
    void removeMarkImpl(ZPRMark* mark, bool reindex, bool deferred);
    void deleteAllMarks();
    // Removes the marks that match, last first, with the marks' signals held back; then renumbers.
    template <typename Predicate>
    void removeMarksWhere(Predicate matches);
    void setMarksSignalsBlocked(bool blocked);
    // Keyboard focus follows the selection, but only a visible mark may grab the keyboard.
    void grabKeyboardFor(ZPRMark* mark);
    void releaseKeyboard();

    ZPRChartView* _chart_view = nullptr;
    ZData::PR::SPRTraces* _pr_tr = nullptr;
    bool _marks_visible = true;
    quint8 _marks_freq_decimal_precision = 2;
    QVector<ZPRMark*> _marks;
    QSet<quint16> _chained_idxs;
    ZPRMark* _selected_mark = nullptr;
    // The mark holding the scene's keyboard grab; only a visible selected mark holds it.
    ZPRMark* _keyboard_grabber = nullptr;
};

} // namespace PR
} // namespace ZChart
