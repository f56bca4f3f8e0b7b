#pragma once

// Controller::PR::PCPRTraces — the traces page of the VNA_PR class (p_pr_traces). It saves the
// current sweep to a trace file, loads trace files into the PR traces store, keeps the sweep as a
// memory trace and removes every stored trace. One pooled PRTracesListEntry per stored trace sits in
// vl_pr_loaded_traces, in store order, its index being the trace's position in the store.
//
// The page owns its two file dialogs (built on load, deleted on unload). The save dialog offers the
// file types that fit the scan channel being swept (S11 → .s1p, S21 → .s21p, both → .s1p, .s21p,
// .s2p with .s2p selected) and gives a name typed without suffix the suffix of the chosen type; the
// load dialog offers every type with "All files" selected.
//
// Settings (group "General" of the class profile): "trace_save_path" and "trace_load_path", the
// dialogs' last directories; a directory that no longer exists falls back to the store's traces
// directory.

#include "core/common/isettingsrestorable.h"
#include "core/common/objectpool.h"
#include "core/services/PR/prtypes.h"
#include "ui/controllers/abstract/apgcontroller.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QFileDialog;

namespace ZData {
namespace PR {
class SPRDataScan;
class SPRTraces;
namespace TrM {
class PRTracesStore;
} // namespace TrM
} // namespace PR
} // namespace ZData

namespace Ui {
namespace Components {
namespace PR {
class PRTracesListEntry;
} // namespace PR
} // namespace Components
} // namespace Ui

namespace Controller {
namespace PR {

class PCPRTraces : public Abstract::APgController, public ZCore::ISettingsRestorable
{
    Q_OBJECT

public:
    static constexpr uint ENTRIES_COUNT = 6;
    using EntriesPool = ObjectPool<Ui::Components::PR::PRTracesListEntry>;

    PCPRTraces(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCPRTraces() override;

    void initDependencies() override;
    void initPage() override;

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // For tests and neighbours: null while the page is not loaded.
    QFileDialog* getSaveDialog() const { return _save_dialog; }
    QFileDialog* getLoadDialog() const { return _load_dialog; }
    const EntriesPool* getEntriesPool() const { return _entries_pool; }

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;

public Q_SLOTS:
    void slotRetranslate() override;
    void slotLoadedTrace(int new_trace_data_index);
    void slotRemovingTrace(int removing_trace_data_index);
    void slotClearedTraces();
    void slotTracesListBecameFull();
    void slotTracesListBecameEmpty();
    void slotChangedActiveScanChannel(ZData::PR::EPRScanChannels new_channel);
    void slotTraceSaveFile();
    void slotProcessTraceSaveFile(int dialog_result);
    void slotTraceSaveFileFilterSelected(const QString& new_filter);
    void slotTraceLoadFile();
    void slotProcessTraceLoadFile(int dialog_result);
    void slotUiSaveToMemory();
    void slotUiClearTraces();
    void slotChangedUseCWMode(bool cw_mode_enabled);

private:
    QStringList translatedFilters() const;
    void fillFilterSuffixes();
    void updateSaveFilters(ZData::PR::EPRScanChannels channel);
    QFileDialog* createDialog(bool save) const;
    // Takes every item out of vl_pr_loaded_traces (deleting the layout items, not the widgets).
    void clearListLayout();
    // Button states from the store as it is now.
    void updateButtonsFromStore();
    // Puts the dialog into the directory of the file it accepted and selects that file.
    static void followAcceptedFile(QFileDialog* dialog, const QString& path);

    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    ZData::PR::SPRTraces* _pr_traces = nullptr;
    ZData::PR::TrM::PRTracesStore* _traces_store = nullptr;
    EntriesPool* _entries_pool = nullptr;
    QHash<QString, QString> _filter_suffixes;
    QFileDialog* _save_dialog = nullptr;
    QFileDialog* _load_dialog = nullptr;
};

} // namespace PR
} // namespace Controller
