#pragma once

// Controller::SSA::PCSSATraces — the traces page of the SSA class (p_ssa_traces): the shared traces
// page (Controller::Abstract::AVNATracesPage) over the SSA traces service and SSATracesListEntry rows
// in vl_ssa_loaded_traces, plus the trace holder's section and its own save dialog.
//
// Saves take the scan range of the selected SSA view (getTargetScanRange), range FIRST while no SSA
// view is selected or the selected one is gone. The save dialogs offer the S11 filter alone (the
// second filter of "nb_pgtrace_trace_ssa_file_filters", suffix "s1p"); the load dialog offers none.
// Every SSA trace file is written in the one SSA trace format, whatever its name.
//
// The store keeps the trace holder in its list among the traces. The holder gets no row; a row's
// index is always its trace's store position: on every removal at position p (a trace's, or the
// holder's through signalRemovedTraceHolder) the row at p goes and every row above p moves down by
// one. The buttons follow the store after every load, clear and holder-mode change (with the holder
// on, the store is full at five traces).
//
// The holder section: comb_ssa_trace_holder's index is the holder mode (0 Off, 1 Minimum,
// 2 Maximum, 3..5 Average 5/10/20). A mode other than Off replaces the holder with a new one, shows
// its save button (and, for Minimum and Maximum, the refresh button, the palette label and the colour
// button) and keeps exactly one "Holder" entry, the last, in the markers page's series list
// (comb_ssa_add_mark_series). Off first tells the store the holder's series position (store
// position + 1, notifyRemovingTraceHolder) so that every mark toolbox drops its "Holder" entry, then
// removes the holder and any "Holder" left in the series list. "Remove traces" empties the store and
// returns the mode to Off.
//
// The holder colour (Minimum, Maximum) is chosen in a modal colour dialog; the traces service keeps
// it (custom colour, its flag, palette index 4). Settings: the base's "trace_save_path" (also the
// holder dialog's folder on restore) and "trace_load_path"; the holder controls are hidden on every
// restore until the next mode change.

#include "core/services/ssa/ssatypes.h"
#include "ui/controllers/abstract/avnatracespage.h"

#include <QPointer>

class QComboBox;
class QLabel;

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

namespace Controller {
namespace SSA {

class PCSSATraces : public Abstract::AVNATracesPage
{
    Q_OBJECT

public:
    PCSSATraces(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCSSATraces() override;

    void initDependencies() override;
    void initPage() override;
    void saveSettings() override;

    // For tests and neighbours: null while the page is not loaded / no SSA view is selected.
    QFileDialog* getTraceHolderSaveDialog() const { return _save_dialog_trace_holder; }
    ZChart::SSA::ZSSAChartView* selectedChartView() const;

public Q_SLOTS:
    void slotRemovingTrace(int removing_trace_data_index) override;
    void slotRemovedTraceHolder(int index);
    void slotUiClearTraces() override;
    void slotSelectedNewChartView();
    void slotUIHolderModeChanged(int new_index);
    void slotUiTraceHolderRefresh();
    void slotUiSaveTraceHolderToFile();
    void slotProcessTraceHolderSaveFile(int dialog_result);
    void slotTraceHolderSaveFileFilterSelected(const QString& new_filter);
    void slotUiChooseTraceHolderColor();

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;

    ZData::TrM::ATracesService* tracesService() const override;
    ZData::TrM::ATracesStore* currentTracesStore() const override;
    EntryPool* createEntryPool() const override;
    void bindEntry(Ui::Components::ATracesListEntry* entry, int idx) override;
    QStringList translatedFilters() const override;
    QStringList filterSuffixes() const override;
    void updateSaveFilters() override;
    void updateLoadFilters() override;
    bool saveCurrentTrace(const QString& path) override;
    bool saveCurrentToMemory() override;
    bool isUseCWMode() const override { return false; }
    bool listsTraceAt(int idx) const override;
    void restoredSettings() override;

private:
    ZData::SSA::TrM::SSATracesStore* ssaStore() const;
    // The range a save reads: the selected view's, FIRST without one.
    ZData::SSA::ESSARangeNo saveRange() const;
    // The holder out of the store, its series entries dropped first (see the header).
    void removeHolderWithNotice();
    void setHolderColorControlsVisible(bool visible);
    void resetTraceHolderControls();
    void applyHolderColorStyle(const QColor& color);

    ZData::SSA::SSSADataScan* _ssa_ds = nullptr;
    ZData::SSA::SSSATraces* _ssa_traces = nullptr;
    QPointer<ZChart::SSA::ZSSAChartView> _chart_view;
    QFileDialog* _save_dialog_trace_holder = nullptr;
    QPointer<QComboBox> _markers_series;
    QMetaObject::Connection _holder_removed_connection;
    QList<QMetaObject::Connection> _ui_connections;
};

} // namespace SSA
} // namespace Controller
