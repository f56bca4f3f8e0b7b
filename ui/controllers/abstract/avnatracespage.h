#pragma once

// Controller::Abstract::AVNATracesPage — the traces page of a class with stored traces (VNA_PR,
// VNA_VR; the SSA traces page builds on it too). It saves the current sweep to a trace file, loads
// trace files into the class's traces store, keeps the sweep as a memory trace and removes every
// stored trace. One pooled traces-list row per stored trace sits in the page's list layout, in store
// order, its index being the trace's position in the store.
//
// The page owns its two file dialogs and its pool of six rows (built on load, deleted on unload).
// The traces store is rebuilt at every load of the class's services: the page takes it at load
// (through tracesStore()) in a QPointer, connects its signals and disconnects them at unload when the
// store still exists. The buttons follow the store at every load; load and memory are disabled while
// the store is full, remove while it is empty. Layout items taken out of the list are deleted; the
// rows stay in their pool.
//
// Settings (group "General" of the class profile): "trace_save_path" and "trace_load_path", the
// dialogs' last directories; a directory that no longer exists falls back to the store's traces
// directory (the free rows get the usable directory too).
//
// Layer boundary — what a class's page gives: its widgets (setWidgets, in its constructor), its
// traces service and current store, the pool of its row type with the binding of a row to a stored
// trace, the translated file filters with the suffix of each position, and the hooks:
//   - updateSaveFilters()/updateLoadFilters(): the filters each dialog offers and selects (the base
//     offers every filter, the first selected);
//   - saveCurrentTrace(path): what an accepted save dialog writes (the base: the service's
//     saveTraceFile);
//   - isUseCWMode(): the CW state applied to the menu button at every load (the class connects its
//     own CW signal to slotChangedUseCWMode);
//   - listsTraceAt(idx): whether the store's entry at idx gets a row (a class's special entry, such
//     as the SSA trace holder, gets none);
//   - saveCurrentToMemory(): what "Save to memory" stores (the base: the service's saveToMemory);
//   - restoredSettings(): run after a successful restore of the page's directories.
// slotRemovingTrace, slotUiClearTraces are virtual: a class whose store holds entries without rows
// keeps its rows' indexes by its own rule (releaseEntryAt gives the row back).

#include "core/common/isettingsrestorable.h"
#include "ui/controllers/abstract/apgcontroller.h"
#include "ui/controllers/abstract/entrypool.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QFileDialog;
class QPushButton;
class QVBoxLayout;

namespace ZData {
namespace TrM {
class ATracesService;
class ATracesStore;
} // namespace TrM
} // namespace ZData

namespace Ui {
namespace Components {
class ATracesListEntry;
} // namespace Components
} // namespace Ui

namespace Controller {
namespace Abstract {

class AVNATracesPage : public APgController, public ZCore::ISettingsRestorable
{
    Q_OBJECT

public:
    static constexpr uint ENTRIES_COUNT = 6;
    using EntryPool = IEntryPool<Ui::Components::ATracesListEntry>;

    // The page's widgets in the main window's form.
    struct Widgets
    {
        QPushButton* save_file = nullptr;
        QPushButton* load_file = nullptr;
        QPushButton* save_memory = nullptr;
        QPushButton* remove_traces = nullptr;
        QVBoxLayout* loaded_traces = nullptr;
    };

    ~AVNATracesPage() override;

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // For tests and neighbours: null while the page is not loaded.
    QFileDialog* getSaveDialog() const { return _save_dialog; }
    QFileDialog* getLoadDialog() const { return _load_dialog; }
    QList<Ui::Components::ATracesListEntry*> usedEntries() const;

public Q_SLOTS:
    void slotRetranslate() override;
    void slotLoadedTrace(int new_trace_data_index);
    virtual void slotRemovingTrace(int removing_trace_data_index);
    void slotClearedTraces();
    void slotTracesListBecameFull();
    void slotTracesListBecameEmpty();
    void slotTraceSaveFile();
    void slotProcessTraceSaveFile(int dialog_result);
    void slotTraceSaveFileFilterSelected(const QString& new_filter);
    void slotTraceLoadFile();
    void slotProcessTraceLoadFile(int dialog_result);
    void slotUiSaveToMemory();
    virtual void slotUiClearTraces();
    void slotChangedUseCWMode(bool cw_mode_enabled);

protected:
    AVNATracesPage(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);

    void setWidgets(const Widgets& widgets) { _w = widgets; }

    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;

    // ---- the class's part ----
    virtual ZData::TrM::ATracesService* tracesService() const = 0;
    // The class's store as it is now (null while the class's services are unloaded).
    virtual ZData::TrM::ATracesStore* currentTracesStore() const = 0;
    // A new pool of ENTRIES_COUNT rows of the class's type (create() is called here on each).
    virtual EntryPool* createEntryPool() const = 0;
    // Binds the row to the stored trace at idx (its typed setTraceData).
    virtual void bindEntry(Ui::Components::ATracesListEntry* entry, int idx) = 0;
    // The translated file filters, and the suffix a name typed without one gets under the filter at
    // each position (empty: the default suffix).
    virtual QStringList translatedFilters() const = 0;
    virtual QStringList filterSuffixes() const = 0;
    virtual QString defaultSuffix() const { return QStringLiteral("s1p"); }
    virtual void updateSaveFilters();
    virtual void updateLoadFilters();
    virtual bool saveCurrentTrace(const QString& path);
    virtual bool isUseCWMode() const { return false; }
    virtual bool listsTraceAt(int idx) const
    {
        Q_UNUSED(idx)
        return true;
    }
    virtual bool saveCurrentToMemory();
    virtual void restoredSettings() {}

    // Offers the filters in the save dialog, selects the last one and sets its suffix; fewer filters
    // than wanted (an empty list): every filter.
    void offerSaveFilters(QStringList chosen);
    ZData::TrM::ATracesStore* tracesStore() const;
    EntryPool* entryPool() const { return _entries_pool.get(); }
    const Widgets& widgets() const { return _w; }
    // The suffix a name typed without one gets under the filter (the default suffix when unknown).
    QString suffixForFilter(const QString& filter) const { return _filter_suffixes.value(filter, defaultSuffix()); }
    // Takes the row showing the store's entry at idx out of the list and gives it back to the pool;
    // false when no row shows it.
    bool releaseEntryAt(int idx);
    // Button states from the store as it is now.
    void updateButtonsFromStore();
    void setFillButtonsEnabled(bool enabled);
    // Puts the dialog into the directory of the file it accepted and selects that file.
    static void followAcceptedFile(QFileDialog* dialog, const QString& path);
    // A trace file dialog of the page (detail view, overwrite confirmed, the default suffix,
    // application-modal), saving any file or opening an existing one.
    QFileDialog* createDialog(bool save) const;

private:
    void fillFilterSuffixes();
    // Takes every item out of the list layout (deleting the layout items, not the widgets).
    void clearListLayout();

    Widgets _w;
    QPointer<ZData::TrM::ATracesStore> _traces_store;
    std::unique_ptr<EntryPool> _entries_pool;
    QHash<QString, QString> _filter_suffixes;
    QFileDialog* _save_dialog = nullptr;
    QFileDialog* _load_dialog = nullptr;
};

} // namespace Abstract
} // namespace Controller
