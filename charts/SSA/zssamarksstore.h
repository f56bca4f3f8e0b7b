#pragma once

// ZChart::SSA::ZSSAMarksStore — the markers of one SSA chart view: at most ten ZSSAMark items,
// numbered by their position (the mark at position i has index i, label M<i+1>), one of them
// selected, at most one the reference (making a mark the reference demotes any other one; a
// restore keeps the first), delta markers numbered D1, D2, … in list order.
//
// The list rules are the shared ones (charts/common/tmarksstore.h) with the SSA palette and without
// coupling across views; this class adds the SSA services and the signals and slots that carry the
// SSA mark type. A removal requested by the marker's own key handler takes the marker out at once
// and deletes it once control is back in the event loop; every other removal deletes at once.
//
// Trace following (while switched on): a trace or the holder about to leave the view takes its
// markers with it; after the removal only the markers above the removed series move down one; a
// cleared trace list leaves the markers of the live spectrum alone, renumbered.
//
// Settings, inside the group the view opens (Charts / <corner>): "marks_visible",
// "marks_freq_decimal_precision" (0..9, default 2, with its note) and the array "Marks" of the
// markers' keys. The markers come back from a copy of the current profile (restoreMarks).
//
// Users: the SSA chart view (double-click, press, settings, switching), the readout table, the SSA
// markers page and mark toolbox. GUI thread only.

#include "charts/SSA/ssachartenums.h"
#include "charts/common/tmarksstore.h"
#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"
#include "core/services/abstract/aswitchable.h"

#include <QObject>

namespace ZData {
namespace SSA {
class SSSADataScan;
class SSSATraces;
} // namespace SSA
} // namespace ZData

namespace ZChart {
namespace SSA {

class ZSSAChartView;
class ZSSAMark;

class ZSSAMarksStore : public QObject,
                       public ZCore::IComponentSettings,
                       public ZCore::Abstract::ASwitchable,
                       public Abstract::TMarksStore<ZSSAMarksStore, ZSSAMark, ZSSAChartView>
{
    Q_OBJECT

public:
    explicit ZSSAMarksStore(ZSSAChartView* chart_view);
    ~ZSSAMarksStore() override;

    // "ZSSAMarksStore".
    QString tag() const override;

    using TMarksStore::createMark;
    // A marker at freq_mhz on the view's target series (see TMarksStore::createMark).
    void createMark(double freq_mhz) { TMarksStore::createMark(false, freq_mhz); }

    // IComponentSettings, inside the group the view has opened.
    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    // ASwitchable: the trace signals of the view and of the SSA traces store, once each.
    bool loadActiveConnections() override;
    bool unloadActiveConnections() override;

    // ---- the shared store's hooks for the SSA marks
    static const QVector<QColor>& palette();
    static constexpr bool CHAINED_MARKS = false;
    static void placeNewMark(ZSSAMark* mark, double freq_mhz);
    static void setMarkDecimals(ZSSAMark* mark, quint8 decimals);
    static void paintMark(ZSSAMark* mark, const QColor& color);
    static void setMarkSelection(ZSSAMark* mark, bool selected);

Q_SIGNALS:
    void signalCreated(int new_mark_index);
    void signalRemoving(int removing_mark_index);
    void signalSelectedMark(ZChart::SSA::ZSSAMark* new_selected_mark);
    void signalCleared();
    void signalVisibilityChanged(bool is_visible);
    void signalBecameFull();
    void signalBecameEmpty();
    void signalNewRefMark(ZChart::SSA::ZSSAMark* new_ref_mark);
    void signalRemovedRefMark();

public Q_SLOTS:
    void slotRequestingRemove(ZChart::SSA::ZSSAMark* target_mark);
    void slotRemovingChartTrace(int removing_trace_data_index);
    void slotClearingTraces();
    void slotRemovedTrace(int removing_trace_data_index);

private:
    void dropConnections();

    ZData::SSA::SSSADataScan* _ssa_ds = nullptr;
    ZData::SSA::SSSATraces* _ssa_tr = nullptr;
    QVector<QMetaObject::Connection> _connections;
};

} // namespace SSA
} // namespace ZChart
