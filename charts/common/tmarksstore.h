#pragma once

// ZChart::Abstract::TMarksStore — the list rules that the marks stores of the vector chart views
// (ZPRMarksStore, ZVRMarksStore) share: at most ten marks numbered by their position (the mark at
// position i has index i, label M<i+1>), creation on the view's target series in the palette colour
// of its index, selection (and the keyboard grab of a visible selected mark), a single reference
// mark, delta numbering, removal with reindexing and the selection after it, the trace-removal
// filters, showing and hiding, the chained-index set kept across the views over the notification bus
// (CHARTS 0 and 1), and the store's keys in Charts / <corner>.
//
// A mix-in over the class's store (Derived, the QObject that declares the signals and slots and
// forwards its slots here), mark and view types. The member definitions are in tmarksstore_impl.h;
// each class instantiates them once, explicitly, in its store's source file.
//
// Class hooks: Derived may hide any of the static members of TMarksStoreHooks with its own
// (same name and signature): its palette, whether its marks are coupled across views at all
// (CHAINED_MARKS; without coupling no bus traffic and no chain keys), and how a new mark is put on
// its value, given its readout precision, painted and (de)selected, for a mark whose names differ.

#include "charts/common/markntf.h"
#include "core/managers/nm/tsome.h"
#include "core/managers/nm/znotification.h"

#include <QColor>
#include <QSet>
#include <QVector>

#include <functional>

namespace ZCore {
class ZSettings;
}

namespace ZChart {
namespace Abstract {

// The outline colours of new marks, by index (ten).
const QVector<QColor>& marksPalette();

// The class hooks' defaults (the names of the vector marks). A base of its own, so that a class
// that hides a hook never instantiates the default.
template <typename Mark>
struct TMarksStoreHooks
{
    static const QVector<QColor>& palette() { return marksPalette(); }
    static constexpr bool CHAINED_MARKS = true;
    static void placeNewMark(Mark* mark, double target_x) { mark->getMoveStrategy()->moveToValue(target_x); }
    static void setMarkDecimals(Mark* mark, quint8 decimals) { mark->getState()->setDecimals(decimals); }
    static void paintMark(Mark* mark, const QColor& color) { mark->setOutlineColor(color); }
    static void setMarkSelection(Mark* mark, bool selected) { mark->setMarkSelected(selected); }
};

template <typename Derived, typename Mark, typename View>
class TMarksStore : public TMarksStoreHooks<Mark>
{
public:
    static constexpr int MAX_MARKS = 10;

    explicit TMarksStore(View* chart_view);
    virtual ~TMarksStore();
    TMarksStore(const TMarksStore&) = delete;
    TMarksStore& operator=(const TMarksStore&) = delete;

    // Creates a mark at target_x (chart X units) on the view's target series, selects it and
    // announces it. A full store logs the refusal and changes nothing. With sync_chain, a mark
    // created at a coupled index takes up the chain's position.
    void createMark(bool sync_chain, double target_x);
    // Removes a mark of this store (the one at its index); a stale or foreign mark is refused. With
    // reindex the marks after it move down and the deltas are renumbered.
    void removeMark(Mark* mark, bool reindex);
    void clearMarks();
    // Only a mark of this store is selected; another view's or a stale mark is refused.
    void selectMark(Mark* mark);
    Mark* getSelectedMark() const { return _selected_mark; }
    // Makes the mark the only reference mark (any other REFERENCE mark becomes a plain mark), or
    // takes the reference away from it.
    void setRefMark(Mark* mark, bool is_ref);
    // The reference mark itself cannot become a delta mark (refused with a warning).
    void setMarkDelta(Mark* mark, bool is_delta);
    void setMarkChained(Mark* mark, bool chained);
    void setMarksVisible(bool visible);
    bool areMarksVisible() const { return _marks_visible; }
    quint8 getMarksFreqDecimalPrecision() const { return _marks_freq_decimal_precision; }

    const QVector<Mark*>& getMarks() const { return _marks; }
    // Null (after the assertion) for an index outside the marks.
    Mark* getMark(int idx) const;
    // The mark is this store's mark at its own index.
    bool holds(const Mark* mark) const;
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

    // In a non-empty store, selects the mark at position max(number - 1, 0), clamped to the marks.
    void selectMarkByNumber(quint16 number);
    // Removes the mark at idx with reindexing; an empty store or an index outside the marks is
    // refused with a warning.
    void removeMarkAt(int idx);

protected:
    // The created mark, or null when the store is full.
    Mark* createMarkImpl(bool sync_chain, double target_x);
    // deferred: the mark asked for its own removal and is still on the call stack.
    void removeMarkImpl(Mark* mark, bool reindex, bool deferred);
    void deleteAllMarks();
    // Removes the marks that match, last first, with the marks' signals held back; then renumbers.
    void removeMarksWhere(const std::function<bool(Mark*)>& matches);
    void setMarksSignalsBlocked(bool blocked);
    // Keyboard focus follows the selection, but only a visible mark may grab the keyboard.
    void grabKeyboardFor(Mark* mark);
    void releaseKeyboard();

    // The bodies of the class's slots.
    void markVisibleChanged(Mark* mark);
    void requestingRemove(Mark* mark);
    void removingChartTrace(int removing_trace_data_index);
    void clearingTraces();
    void removedTrace(int removing_trace_data_index);
    // CHARTS/0 and CHARTS/1 with this class's payloads; any other payload is ignored.
    void handleNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload);
    // After the store is switched on: the chained list of the others, and the marks chained anew.
    void marksSwitchedOn();
    void marksSwitchedOff();

    void writeStoreDefaults(ZCore::ZSettings& settings);
    void writeStoreSettings(ZCore::ZSettings& settings);
    void readStoreSettings(const ZCore::ZSettings& settings);

    Derived* self() { return static_cast<Derived*>(this); }

    View* _chart_view = nullptr;
    bool _marks_visible = true;
    quint8 _marks_freq_decimal_precision = 2;
    QVector<Mark*> _marks;
    QSet<quint16> _chained_idxs;
    Mark* _selected_mark = nullptr;
    // The mark holding the scene's keyboard grab; only a visible selected mark holds it.
    Mark* _keyboard_grabber = nullptr;
};

} // namespace Abstract
} // namespace ZChart
