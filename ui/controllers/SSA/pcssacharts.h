#pragma once

// Controller::SSA::PCSSACharts — the "Plots" page of the SSA class (p_ssa_charts): the chart
// arrangement of the main window, the waterfall of every SSA view (on/off, palette, scale, speed),
// the power-axis limits of every SSA view, and for the chart view selected in the main window
// "Show all" / "Hide all" and one row per stored trace (SSAChartTracesListEntry) that shows and hides
// the trace's series on that view.
//
// Arrangement: the box holds one icon per arrangement of the SSA preset (data = its index) and shows
// nothing until the main window reports one; it follows every reported arrangement without calling
// back and refreshes every SSA view's drawing; a negative row is ignored. The generator's S21 mode
// disables the box.
//
// Power axis: the edited limit is kept strictly beyond the other one (min typed at or above max
// becomes max - 1, max at or below min becomes min + 1, shown in the edited box) and written into the
// configuration of every SSA view, the selected one first, each notified once. Selecting a view shows
// its limits and writes nothing.
//
// Waterfall: the four boxes apply to every SSA view (the main window's SSA views, regrouped at each
// selection). The palette, scale and speed controls are shown exactly while the on/off box shows
// "Enabled", also right after every load.
//
// Trace rows: one per traces-store entry that is a trace with points, never the holder; a row's
// index is its entry's store position and its series store is the view's store at that position.
// On a removal at position p (a trace's or the holder's, from the view's signalRemovingTrace) the
// row of p goes and every row above p moves down by one. The six rows are pooled, made at every load
// and deleted at every unload.
//
// The traces store and the generator are made anew with the class's services: connections to them end
// with them and are made again at each load. The view connections are made at each selection.

#include "ui/controllers/abstract/apgcontroller.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

#include <memory>

template <typename T>
class ObjectPool;

namespace ZChart {
namespace SSA {
class ZSSAChartView;
} // namespace SSA
} // namespace ZChart

namespace ZData {
namespace SSA {
class SSSADataScan;
class SSSATraces;
namespace TrM {
class SSATracesStore;
} // namespace TrM
} // namespace SSA
} // namespace ZData

namespace Ui {
namespace Components {
namespace SSA {
class SSAChartTracesListEntry;
} // namespace SSA
} // namespace Components
} // namespace Ui

namespace Controller {
namespace SSA {

class PCSSACharts : public Abstract::APgController
{
    Q_OBJECT

public:
    static constexpr uint ENTRIES_COUNT = 6;
    using EntriesPool = ObjectPool<Ui::Components::SSA::SSAChartTracesListEntry>;

    PCSSACharts(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCSSACharts() override;

    void initDependencies() override;
    void initPage() override;

    // For tests and neighbours: the bound view (null when the selection is no SSA view), the SSA
    // views that the waterfall and power-axis settings reach, the row pool (null while unloaded).
    ZChart::SSA::ZSSAChartView* selectedChartView() const { return _selected_chartview.data(); }
    const QList<ZChart::SSA::ZSSAChartView*>& chartViews() const { return _ssa_chart_views; }
    const EntriesPool* entriesPool() const { return _entries_pool.get(); }

public Q_SLOTS:
    void slotUICInitialized() override;
    void slotChangedMode();
    void slotUIChartArrangeChanged(int target_idx);
    void slotChangedChartType();
    void slotChangedArrangementConfig(quint32 new_config_idx);
    void slotChangedWFallArrangementConfig(quint32 new_config_idx);
    void slotUIWfall(int target_idx);
    void slotUIpaletteWfall(int target_idx);
    void slotSelectedNewChartView();
    void slotGroupChartView();
    void slotLoadedTrace(int new_trace_data_index);
    void slotRemovingTrace(int removing_trace_data_index);
    void slotClearingTraces();
    void slotUiShowTraces();
    void slotUiHideTraces();
    void slotUIModeSpeed(int target_idx);
    void slotUIScaleWFall(int target_idx);
    void slotUIPowerAxisMinChanged(int value);
    void slotUIPowerAxisMaxChanged(int value);

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;

private:
    void loadChartViewConnections();
    void unloadChartViewConnections();
    void updatePowerAxisSpinBoxes();
    void updateWaterfallControls();
    void addTraceEntry(int idx);
    void removeTraceEntries();
    // The selected view first, then the other SSA views, each once.
    QList<ZChart::SSA::ZSSAChartView*> viewsSelectedFirst() const;

    ZData::SSA::SSSADataScan* _ssa_ds = nullptr;
    ZData::SSA::SSSATraces* _ssa_traces = nullptr;
    QPointer<ZData::SSA::TrM::SSATracesStore> _traces_store;
    QPointer<ZChart::SSA::ZSSAChartView> _selected_chartview;
    QList<ZChart::SSA::ZSSAChartView*> _ssa_chart_views;
    bool _unbinding = false;
    std::unique_ptr<EntriesPool> _entries_pool;
    QList<QMetaObject::Connection> _view_connections;
    QMetaObject::Connection _generator_connection;
};

} // namespace SSA
} // namespace Controller
