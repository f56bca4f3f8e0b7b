/*
 * Runs the shared traces page: loading builds the filter-to-suffix map, the two file dialogs and
 * the row pool, takes the class's store, and gives a row to each trace the store already holds.
 * Store signals then add, drop, renumber or clear rows and switch the buttons, while button
 * presses open the dialogs, whose finished signal hands the chosen path to the class's traces
 * service. The connection methods only wire the store and dialogs that exist when they run, so
 * they see nothing until loadResources has built them. The three settings methods keep each
 * dialog's directory across sessions.
 */
#include "ui/controllers/abstract/avnatracespage.h"

#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/modules/path.h"
#include "core/common/zassert.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/abstract/atracedata.h"
#include "core/services/abstract/atracesservice.h"
#include "core/services/abstract/atracesstore.h"
#include "ui/components/atraceslistentry.h"
#include "ui/controllers/abstract/positionedrows.h"
#include "ui/forms/mainwindow.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayoutItem>
#include <QPushButton>
#include <QVBoxLayout>

using Ui::Components::ATracesListEntry;
using ZData::TrM::ATracesStore;

namespace Controller {
namespace Abstract {

namespace {

// Both keys sit in the same settings group; generateDefaultSettings seeds them with the same
// traces directory.
const QString KEY_SAVE_PATH = QStringLiteral("trace_save_path");
const QString KEY_LOAD_PATH = QStringLiteral("trace_load_path");

// All three settings methods take the group name from here, EnumPrinter's text for the enum's
// value 0, so they read and write one group.
QString generalGroup()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups(0));
}

// canonicalFilePath resolves links but is empty for a path that doesn't exist, so the absolute
// path is kept then; a dialog in a linked folder is stored under the folder the link points to.
QString canonicalDir(const QFileDialog* dialog)
{
    const QString absolute = dialog->directory().absolutePath();
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    return canonical.isEmpty() ? absolute : canonical;
}

} // namespace

AVNATracesPage::AVNATracesPage(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
}

// Repeats unloadResources' cleanup for a page destroyed while loaded; deleting the null dialogs of
// an unloaded page does nothing.
AVNATracesPage::~AVNATracesPage()
{
    _filter_suffixes.clear();
    _entries_pool.reset();
    delete _save_dialog;
    _save_dialog = nullptr;
    delete _load_dialog;
    _load_dialog = nullptr;
}

// Empty while the page is unloaded, since the pool exists only between load and unload.
QList<ATracesListEntry*> AVNATracesPage::usedEntries() const
{
    return _entries_pool ? _entries_pool->usedItems() : QList<ATracesListEntry*>();
}

// Filters of every language seen so far stay in the map, so a filter picked after a language
// change still finds its suffix.
void AVNATracesPage::fillFilterSuffixes()
{
    const QStringList filters = translatedFilters();
    const QStringList suffixes = filterSuffixes();
    // Pairs filters and suffixes by position up to the shorter list; an empty suffix is left out,
    // so lookups for that filter fall back to defaultSuffix(). With filters "A","B" and suffixes
    // "","csv", only "B" maps to "csv".
    for (int i = 0; i < filters.size() && i < suffixes.size(); ++i) {
        if (!suffixes.at(i).isEmpty())
            _filter_suffixes.insert(filters.at(i), suffixes.at(i));
    }
}

void AVNATracesPage::offerSaveFilters(QStringList chosen)
{
    // Before load or after unload there is no dialog to fill.
    if (!_save_dialog)
        return;
    // A catalogue with fewer filters than the page knows: offer what it has.
    if (chosen.isEmpty())
        chosen = translatedFilters();
    // With neither chosen nor translated filters the dialog keeps whatever filters it had.
    if (chosen.isEmpty())
        return;
    // ";;" is QFileDialog's separator between filters in one string. For chosen "A","B" the dialog
    // offers both, selects "B" and takes B's suffix.
    _save_dialog->setNameFilter(chosen.join(QStringLiteral(";;")));
    _save_dialog->selectNameFilter(chosen.last());
    _save_dialog->setDefaultSuffix(_filter_suffixes.value(chosen.last(), defaultSuffix()));
}

void AVNATracesPage::updateSaveFilters()
{
    // The base offers every translated filter, so through offerSaveFilters the last of them ends
    // up selected.
    offerSaveFilters(translatedFilters());
}

void AVNATracesPage::updateLoadFilters()
{
    if (!_load_dialog)
        return;
    const QStringList filters = translatedFilters();
    _load_dialog->setNameFilter(filters.join(QStringLiteral(";;")));
    // The load dialog starts on the first filter, unlike the save dialog.
    if (!filters.isEmpty())
        _load_dialog->selectNameFilter(filters.first());
}

QFileDialog* AVNATracesPage::createDialog(bool save) const
{
    // Parented to the main window, but the page deletes the dialog itself at unload and in its
    // destructor.
    auto* dialog = new QFileDialog(_parent);
    dialog->setViewMode(QFileDialog::Detail);
    // Passing false keeps Qt's overwrite confirmation on for the save dialog.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setDefaultSuffix(defaultSuffix());
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save may name a new file; a load accepts only a file that exists.
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return dialog;
}

void AVNATracesPage::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources";
    APgController::loadResources();
    // The suffix map is filled before anything looks up a suffix for a filter.
    fillFilterSuffixes();
    // Existing dialogs and pool are kept, so a second load without an unload builds nothing new.
    if (!_save_dialog)
        _save_dialog = createDialog(true);
    if (!_load_dialog)
        _load_dialog = createDialog(false);
    _traces_store = currentTracesStore();
    // The code below still checks the store, so a null store leaves the list empty and the buttons
    // as for an empty store.
    Z_ASSERT((_traces_store) != nullptr);
    if (!_entries_pool) {
        _entries_pool.reset(createEntryPool());
        if (_entries_pool) {
            // create() runs once per row, only when a new pool is made.
            for (ATracesListEntry* entry : _entries_pool->freeItems())
                entry->create();
        }
    }
    // Traces the store already holds (restored before the page loaded) get their rows too.
    if (_traces_store) {
        // Each replay passes slotLoadedTrace's checks, so entries listsTraceAt refuses get no row
        // and once the pool has no free row the rest get none.
        for (int i = 0; i < _traces_store->getTracesCount(); ++i)
            slotLoadedTrace(i);
    }
    // Whatever the previous store left the buttons in, they follow the store now loaded.
    updateButtonsFromStore();
    // Applies the class's current CW state to the menu button.
    slotChangedUseCWMode(isUseCWMode());
}

void AVNATracesPage::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources";
    // Dropped first, so a store signal that still arrives during teardown finds no store and
    // returns early.
    _traces_store = nullptr;
    // The layout is emptied while the rows still exist, before the pool goes.
    clearListLayout();
    _entries_pool.reset();
    delete _save_dialog;
    _save_dialog = nullptr;
    delete _load_dialog;
    _load_dialog = nullptr;
    _filter_suffixes.clear();
    APgController::unloadResources();
}

bool AVNATracesPage::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections";
    // UniqueConnection keeps a repeated load from connecting the same store slot twice.
    if (ATracesStore* store = _traces_store.data()) {
        connect(store, &ATracesStore::signalLoadedTrace, this, &AVNATracesPage::slotLoadedTrace, Qt::UniqueConnection);
        connect(store, &ATracesStore::signalRemovingTrace, this, &AVNATracesPage::slotRemovingTrace,
                Qt::UniqueConnection);
        connect(store, &ATracesStore::signalClearedTraces, this, &AVNATracesPage::slotClearedTraces,
                Qt::UniqueConnection);
        connect(store, &ATracesStore::signalBecameFull, this, &AVNATracesPage::slotTracesListBecameFull,
                Qt::UniqueConnection);
        connect(store, &ATracesStore::signalBecameEmpty, this, &AVNATracesPage::slotTracesListBecameEmpty,
                Qt::UniqueConnection);
    }
    // The settings manager's signals run the page's three settings methods.
    ZCore::MSettings* settings = &ZCore::MSettings::instance();
    connect(settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &AVNATracesPage::generateDefaultSettings);
    connect(settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &AVNATracesPage::saveSettings);
    connect(settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &AVNATracesPage::restoreSettings);
    return APgController::loadConnections();
}

bool AVNATracesPage::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections";
    // A store that outlives the class's load must not feed a page that no longer shows it.
    if (ATracesStore* store = _traces_store.data()) {
        disconnect(store, &ATracesStore::signalLoadedTrace, this, &AVNATracesPage::slotLoadedTrace);
        disconnect(store, &ATracesStore::signalRemovingTrace, this, &AVNATracesPage::slotRemovingTrace);
        disconnect(store, &ATracesStore::signalClearedTraces, this, &AVNATracesPage::slotClearedTraces);
        disconnect(store, &ATracesStore::signalBecameFull, this, &AVNATracesPage::slotTracesListBecameFull);
        disconnect(store, &ATracesStore::signalBecameEmpty, this, &AVNATracesPage::slotTracesListBecameEmpty);
    }
    ZCore::MSettings* settings = &ZCore::MSettings::instance();
    disconnect(settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
               &AVNATracesPage::generateDefaultSettings);
    disconnect(settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &AVNATracesPage::saveSettings);
    disconnect(settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &AVNATracesPage::restoreSettings);
    return APgController::unloadConnections();
}

bool AVNATracesPage::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections";
    // Each widget is optional; a class that gives no such button just lacks that action.
    if (_w.save_file)
        connect(_w.save_file, &QPushButton::released, this, &AVNATracesPage::slotTraceSaveFile);
    if (_w.load_file)
        connect(_w.load_file, &QPushButton::released, this, &AVNATracesPage::slotTraceLoadFile);
    if (_w.save_memory)
        connect(_w.save_memory, &QPushButton::released, this, &AVNATracesPage::slotUiSaveToMemory);
    if (_w.remove_traces)
        connect(_w.remove_traces, &QPushButton::released, this, &AVNATracesPage::slotUiClearTraces);
    // finished carries the dialog's result to the processing slot; filterSelected keeps the
    // default suffix in step with the filter the user picks.
    if (_save_dialog) {
        connect(_save_dialog, &QFileDialog::finished, this, &AVNATracesPage::slotProcessTraceSaveFile);
        connect(_save_dialog, &QFileDialog::filterSelected, this, &AVNATracesPage::slotTraceSaveFileFilterSelected);
    }
    if (_load_dialog)
        connect(_load_dialog, &QFileDialog::finished, this, &AVNATracesPage::slotProcessTraceLoadFile);
    return APgController::loadUIConnections();
}

bool AVNATracesPage::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections";
    if (_w.save_file)
        disconnect(_w.save_file, &QPushButton::released, this, &AVNATracesPage::slotTraceSaveFile);
    if (_w.load_file)
        disconnect(_w.load_file, &QPushButton::released, this, &AVNATracesPage::slotTraceLoadFile);
    if (_w.save_memory)
        disconnect(_w.save_memory, &QPushButton::released, this, &AVNATracesPage::slotUiSaveToMemory);
    if (_w.remove_traces)
        disconnect(_w.remove_traces, &QPushButton::released, this, &AVNATracesPage::slotUiClearTraces);
    if (_save_dialog) {
        disconnect(_save_dialog, &QFileDialog::finished, this, &AVNATracesPage::slotProcessTraceSaveFile);
        disconnect(_save_dialog, &QFileDialog::filterSelected, this,
                   &AVNATracesPage::slotTraceSaveFileFilterSelected);
    }
    if (_load_dialog)
        disconnect(_load_dialog, &QFileDialog::finished, this, &AVNATracesPage::slotProcessTraceLoadFile);
    return APgController::unloadUIConnections();
}

void AVNATracesPage::slotRetranslate()
{
    APgController::slotRetranslate();
    // The map must know the new language's filters before a dialog looks up a suffix.
    fillFilterSuffixes();
    if (_save_dialog) {
        _save_dialog->setWindowTitle(qtTrId("nb_pgtrace_save_dialog_title"));
        updateSaveFilters();
    }
    if (_load_dialog) {
        _load_dialog->setWindowTitle(qtTrId("nb_pgtrace_load_dialog_title"));
        updateLoadFilters();
    }
    // Filter texts changed language, so the suffix is looked up again for whatever filter the
    // class's updateSaveFilters left selected.
    if (_save_dialog)
        slotTraceSaveFileFilterSelected(_save_dialog->selectedNameFilter());
}

// Load and save-to-memory both add a trace, so they switch together with the store's fullness.
void AVNATracesPage::setFillButtonsEnabled(bool enabled)
{
    if (_w.load_file)
        _w.load_file->setEnabled(enabled);
    if (_w.save_memory)
        _w.save_memory->setEnabled(enabled);
}

void AVNATracesPage::updateButtonsFromStore()
{
    // Without a store the page counts as not full and empty: fill buttons on, remove off.
    const bool full = _traces_store && _traces_store->isFull();
    const bool empty = !_traces_store || _traces_store->isEmpty();
    setFillButtonsEnabled(!full);
    if (_w.remove_traces)
        _w.remove_traces->setEnabled(!empty);
}

void AVNATracesPage::clearListLayout()
{
    if (!_w.loaded_traces)
        return;
    // takeAt(0) returns null once the layout is empty, which ends the loop.
    while (QLayoutItem* item = _w.loaded_traces->takeAt(0)) {
        // Rows belong to the pool, so they are only hidden; deleting the layout item leaves its
        // widget alive.
        if (QWidget* widget = item->widget())
            widget->hide();
        delete item;
    }
}

void AVNATracesPage::slotLoadedTrace(int new_trace_data_index)
{
    if (!_entries_pool || !_traces_store || !_w.loaded_traces)
        return;
    // Indexes outside the store are logged and get no row.
    if (new_trace_data_index < 0 || new_trace_data_index >= _traces_store->getTracesCount()) {
        qWarning().noquote() << tag() << ">> no stored trace at index" << new_trace_data_index;
        return;
    }
    if (!listsTraceAt(new_trace_data_index))
        return;
    // Null when all rows of the pool are in use, so a store holding more listed traces than rows
    // shows only the first ones.
    ATracesListEntry* entry = _entries_pool->acquire();
    if (!entry)
        return;
    _w.loaded_traces->addWidget(entry);
    // Bound and numbered by store position, then shown, since clearListLayout may have hidden this
    // row earlier.
    bindEntry(entry, new_trace_data_index);
    entry->setIndex(new_trace_data_index);
    entry->show();
    // A new row means the store holds a trace, so removal is possible.
    if (_w.remove_traces)
        _w.remove_traces->setEnabled(true);
}

bool AVNATracesPage::releaseEntryAt(int idx)
{
    if (!_entries_pool || !_w.loaded_traces)
        return false;
    // Finds the first used row whose index is idx and deletes its layout item; false when no row
    // shows idx.
    ATracesListEntry* found = takeRowAt(_entries_pool->usedItems(), _w.loaded_traces, idx);
    if (!found)
        return false;
    _entries_pool->release(found);
    return true;
}

void AVNATracesPage::slotRemovingTrace(int removing_trace_data_index)
{
    if (!releaseEntryAt(removing_trace_data_index))
        return;
    // Renumbers the remaining rows 0, 1, 2… in usedItems order: rows 0, 1, 2 with 1 removed become
    // 0 and 1. This holds only where every store entry has a row in store order, hence the slot is
    // virtual.
    int k = 0;
    for (ATracesListEntry* entry : _entries_pool->usedItems())
        entry->setIndex(k++);
    // A removal frees room in the store; the remove button is left to signalBecameEmpty.
    setFillButtonsEnabled(true);
}

void AVNATracesPage::slotClearedTraces()
{
    setFillButtonsEnabled(true);
    // Rows leave the layout before going back to the pool.
    clearListLayout();
    if (_entries_pool)
        _entries_pool->releaseAll();
}

void AVNATracesPage::slotTracesListBecameFull()
{
    setFillButtonsEnabled(false);
}

void AVNATracesPage::slotTracesListBecameEmpty()
{
    if (_w.remove_traces)
        _w.remove_traces->setEnabled(false);
    setFillButtonsEnabled(true);
}

void AVNATracesPage::slotTraceSaveFile()
{
    if (!_save_dialog)
        return;
    // open() returns at once; the result comes later through finished to slotProcessTraceSaveFile.
    _save_dialog->open();
    // Each opening re-syncs the suffix with the filter now selected.
    slotTraceSaveFileFilterSelected(_save_dialog->selectedNameFilter());
}

void AVNATracesPage::slotTraceSaveFileFilterSelected(const QString& new_filter)
{
    Z_ASSERT((_save_dialog) != nullptr);
    if (!_save_dialog)
        return;
    // Lookup is by the filter's exact text; an unknown filter gets defaultSuffix(). Example: "B"
    // mapped to "csv" makes a typed name "trace" save as "trace.csv".
    _save_dialog->setDefaultSuffix(_filter_suffixes.value(new_filter, defaultSuffix()));
}

void AVNATracesPage::followAcceptedFile(QFileDialog* dialog, const QString& path)
{
    // For "/data/t/a.s1p" the dialog moves to "/data/t" (resolved when it exists) and selects
    // "a.s1p", so the next opening starts there and saveSettings stores that directory.
    const QString dir = QFileInfo(path).absoluteDir().absolutePath();
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    dialog->setDirectory(canonical.isEmpty() ? dir : canonical);
    dialog->selectFile(path);
}

bool AVNATracesPage::saveCurrentTrace(const QString& path)
{
    ZData::TrM::ATracesService* service = tracesService();
    return service && service->saveTraceFile(path); // the service reports its own failures
}

void AVNATracesPage::slotProcessTraceSaveFile(int dialog_result)
{
    if (dialog_result != QDialog::Accepted || !_save_dialog) {
        qDebug().noquote() << tag() << ">> save dialog wasn't accepted";
        return;
    }
    // Only the first selected file is used; an empty selection gives an empty path and nothing
    // happens.
    const QString path = _save_dialog->selectedFiles().value(0);
    if (path.isEmpty())
        return;
    // The result is not checked: the dialog follows the path even when writing failed.
    saveCurrentTrace(path);
    followAcceptedFile(_save_dialog, path);
}

void AVNATracesPage::slotTraceLoadFile()
{
    if (_load_dialog)
        _load_dialog->open();
}

void AVNATracesPage::slotProcessTraceLoadFile(int dialog_result)
{
    if (dialog_result != QDialog::Accepted || !_load_dialog) {
        qDebug().noquote() << tag() << ">> load dialog wasn't accepted";
        return;
    }
    const QString path = _load_dialog->selectedFiles().value(0);
    if (path.isEmpty())
        return;
    // Without a service nothing is read, yet the dialog still moves to the chosen file's
    // directory.
    if (ZData::TrM::ATracesService* service = tracesService())
        service->readTraceFile(path); // the service reports its own failures
    followAcceptedFile(_load_dialog, path);
}

bool AVNATracesPage::saveCurrentToMemory()
{
    ZData::TrM::ATracesService* service = tracesService();
    return service && service->saveToMemory();
}

void AVNATracesPage::slotUiSaveToMemory()
{
    saveCurrentToMemory();
}

void AVNATracesPage::slotUiClearTraces()
{
    // Rows are not touched here; they go when the store sends signalClearedTraces.
    if (_traces_store)
        _traces_store->clearTraces();
}

void AVNATracesPage::slotChangedUseCWMode(bool cw_mode_enabled)
{
    // The menu button stays disabled while CW mode is on.
    if (_main_menu_button)
        _main_menu_button->setEnabled(!cw_mode_enabled);
}

void AVNATracesPage::generateDefaultSettings()
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings";
    Z_ASSERT((_traces_store) != nullptr);
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_default_settings");
        return;
    }
    // Both directories default to the store's traces directory, or an empty string without a
    // store.
    const QString dir = _traces_store ? _traces_store->getTracesDir() : QString();
    settings->beginGroup(generalGroup());
    settings->setValue(KEY_SAVE_PATH, dir);
    settings->setValue(KEY_LOAD_PATH, dir);
    settings->endGroup();
}

void AVNATracesPage::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings";
    Z_ASSERT((_save_dialog) != nullptr);
    Z_ASSERT((_load_dialog) != nullptr);
    // Dialogs exist only while loaded, so saving before load or after unload writes nothing.
    if (!_save_dialog || !_load_dialog)
        return;
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_settings");
        return;
    }
    settings->beginGroup(generalGroup());
    // Canonical paths are stored, so a linked directory is saved as its target.
    settings->setValue(KEY_SAVE_PATH, canonicalDir(_save_dialog));
    settings->setValue(KEY_LOAD_PATH, canonicalDir(_load_dialog));
    settings->endGroup();
}

void AVNATracesPage::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings";
    Z_ASSERT((_save_dialog) != nullptr);
    Z_ASSERT((_load_dialog) != nullptr);
    if (!_save_dialog || !_load_dialog)
        return;
    // Works on a copy of the current settings; the fallback written below changes only this copy.
    ZCore::ZSettings local;
    // When no copy can be made nothing is restored and restoredSettings() is not called.
    if (!ZCore::MSettings::instance().copyCurrentSettings(local)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    local.beginGroup(generalGroup());
    const QString fallback = _traces_store ? _traces_store->getTracesDir() : QString();
    const auto restoreDir = [&](const QString& key, QFileDialog* dialog) {
        // A missing key reads as an empty string.
        QString dir = local.value(key).as<QString>(QString());
        if (!Utility::Path::isExistingDir(dir)) {
            qWarning().noquote() << tag()
                                 << QStringLiteral(">> dir for %1 cannot be accessed. Falling back to default path: ")
                                            .arg(key)
                                        + fallback;
            dir = fallback;
            // The free rows read the same key: they get the usable directory, not the lost one.
            local.setValue(key, dir);
        }
        dialog->setDirectory(dir);
    };
    restoreDir(KEY_SAVE_PATH, _save_dialog);
    restoreDir(KEY_LOAD_PATH, _load_dialog);
    if (_entries_pool) {
        // Only free rows get the settings; rows already showing traces keep theirs.
        for (ATracesListEntry* entry : _entries_pool->freeItems())
            entry->applySettings(local);
    }
    local.endGroup();
    // The hook runs only after both directories were restored.
    restoredSettings();
}

ZData::TrM::ATracesStore* AVNATracesPage::tracesStore() const
{
    // Null while unloaded or once the store has been destroyed, since the QPointer clears itself.
    return _traces_store.data();
}

} // namespace Abstract
} // namespace Controller
