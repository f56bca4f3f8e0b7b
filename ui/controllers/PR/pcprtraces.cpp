#include "ui/controllers/PR/pcprtraces.h"

#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/modules/path.h"
#include "core/common/modules/zstring.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "ui/components/PR/prtraceslistentry.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayoutItem>
#include <QPushButton>
#include <QVBoxLayout>

using Ui::Components::PR::PRTracesListEntry;
using ZData::PR::EPRScanChannels;

namespace Controller {
namespace PR {

namespace {

const QString DEFAULT_SUFFIX = QStringLiteral("s1p");
const QString KEY_SAVE_PATH = QStringLiteral("trace_save_path");
const QString KEY_LOAD_PATH = QStringLiteral("trace_load_path");

// Positions of the typed filters in the translated filter text (0 is "All files").
constexpr int FILTER_S11 = 1;
constexpr int FILTER_S21_ONLY = 2;
constexpr int FILTER_S2P = 3;

QString generalGroup()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups(0));
}

QString canonicalDir(const QFileDialog* dialog)
{
    const QString absolute = dialog->directory().absolutePath();
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    return canonical.isEmpty() ? absolute : canonical;
}

} // namespace

PCPRTraces::PCPRTraces(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCPRTraces");
}

PCPRTraces::~PCPRTraces()
{
    _filter_suffixes.clear();
    delete _entries_pool;
    _entries_pool = nullptr;
    delete _save_dialog;
    _save_dialog = nullptr;
    delete _load_dialog;
    _load_dialog = nullptr;
}

void PCPRTraces::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    APgController::initDependencies();
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    _pr_ds = preset ? qobject_cast<ZData::PR::SPRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_pr_ds) != nullptr);
    _pr_traces = preset ? qobject_cast<ZData::PR::SPRTraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_pr_traces) != nullptr);
}

// The base logs the entry.
void PCPRTraces::initPage()
{
    APgController::initPage();
}

QStringList PCPRTraces::translatedFilters() const
{
    return Utility::ZString::splitNameFilters(qtTrId("nb_pgtrace_trace_pr_file_filters"));
}

// Filters of every language seen so far stay in the map, so a filter picked after a language
// change still finds its suffix.
void PCPRTraces::fillFilterSuffixes()
{
    const QStringList filters = translatedFilters();
    if (filters.isEmpty())
        return;
    const QString suffixes[] = {QString(), DEFAULT_SUFFIX, QStringLiteral("s21p"), QStringLiteral("s2p")};
    for (int i = FILTER_S11; i <= FILTER_S2P && i < filters.size(); ++i)
        _filter_suffixes.insert(filters.at(i), suffixes[i]);
}

void PCPRTraces::updateSaveFilters(EPRScanChannels channel)
{
    if (quint16(channel) > quint16(EPRScanChannels::S21))
        return;
    if (!_save_dialog)
        return;
    const QStringList filters = translatedFilters();
    if (filters.isEmpty())
        return;

    QStringList chosen;
    switch (channel) {
    case EPRScanChannels::S11:
        if (filters.size() > FILTER_S11)
            chosen << filters.at(FILTER_S11);
        break;
    case EPRScanChannels::S21:
        if (filters.size() > FILTER_S21_ONLY)
            chosen << filters.at(FILTER_S21_ONLY);
        break;
    case EPRScanChannels::S11_S21:
        chosen = filters.mid(FILTER_S11);
        break;
    }
    // A catalogue with fewer filters than the page knows: offer what it has.
    if (chosen.isEmpty())
        chosen = filters;

    _save_dialog->setNameFilter(chosen.join(QStringLiteral(";;")));
    _save_dialog->selectNameFilter(chosen.last());
    _save_dialog->setDefaultSuffix(_filter_suffixes.value(chosen.last(), DEFAULT_SUFFIX));
}

QFileDialog* PCPRTraces::createDialog(bool save) const
{
    auto* dialog = new QFileDialog(_parent);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setDefaultSuffix(DEFAULT_SUFFIX);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return dialog;
}

void PCPRTraces::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources";
    APgController::loadResources();
    fillFilterSuffixes();
    if (!_save_dialog)
        _save_dialog = createDialog(true);
    if (!_load_dialog)
        _load_dialog = createDialog(false);
    _traces_store = _pr_traces ? _pr_traces->getTracesStore() : nullptr;
    Z_ASSERT((_traces_store) != nullptr);
    if (!_entries_pool) {
        _entries_pool = new EntriesPool(ENTRIES_COUNT);
        for (PRTracesListEntry* entry : _entries_pool->freeList())
            entry->create();
    }
    // Whatever the previous store left the buttons in, they follow the store now loaded.
    updateButtonsFromStore();
    if (_pr_ds)
        slotChangedUseCWMode(_pr_ds->isUseCWMode());
}

void PCPRTraces::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources";
    _traces_store = nullptr;
    clearListLayout();
    delete _entries_pool;
    _entries_pool = nullptr;
    delete _save_dialog;
    _save_dialog = nullptr;
    delete _load_dialog;
    _load_dialog = nullptr;
    _filter_suffixes.clear();
    APgController::unloadResources();
}

bool PCPRTraces::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections";
    using Store = ZData::PR::TrM::PRTracesStore;
    if (_traces_store) {
        connect(_traces_store, &Store::signalLoadedTrace, this, &PCPRTraces::slotLoadedTrace);
        connect(_traces_store, &Store::signalRemovingTrace, this, &PCPRTraces::slotRemovingTrace);
        connect(_traces_store, &Store::signalClearedTraces, this, &PCPRTraces::slotClearedTraces);
        connect(_traces_store, &Store::signalBecameFull, this, &PCPRTraces::slotTracesListBecameFull);
        connect(_traces_store, &Store::signalBecameEmpty, this, &PCPRTraces::slotTracesListBecameEmpty);
    }
    if (_pr_ds) {
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedActiveScanChannel, this,
                &PCPRTraces::slotChangedActiveScanChannel);
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedUseCWMode, this, &PCPRTraces::slotChangedUseCWMode);
    }
    ZCore::MSettings* settings = &ZCore::MSettings::instance();
    connect(settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &PCPRTraces::generateDefaultSettings);
    connect(settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &PCPRTraces::saveSettings);
    connect(settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &PCPRTraces::restoreSettings);
    return APgController::loadConnections();
}

// The store's connections end with the store, which the traces service deletes on unload.
bool PCPRTraces::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections";
    if (_pr_ds) {
        disconnect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedActiveScanChannel, this,
                   &PCPRTraces::slotChangedActiveScanChannel);
        disconnect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedUseCWMode, this, &PCPRTraces::slotChangedUseCWMode);
    }
    ZCore::MSettings* settings = &ZCore::MSettings::instance();
    disconnect(settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &PCPRTraces::generateDefaultSettings);
    disconnect(settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &PCPRTraces::saveSettings);
    disconnect(settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &PCPRTraces::restoreSettings);
    return APgController::unloadConnections();
}

bool PCPRTraces::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections";
    if (_ui) {
        connect(_ui->b_pr_trace_save_file, &QPushButton::released, this, &PCPRTraces::slotTraceSaveFile);
        connect(_ui->b_pr_trace_load_file, &QPushButton::released, this, &PCPRTraces::slotTraceLoadFile);
        connect(_ui->b_pr_trace_save_memory, &QPushButton::released, this, &PCPRTraces::slotUiSaveToMemory);
        connect(_ui->b_pr_remove_traces, &QPushButton::released, this, &PCPRTraces::slotUiClearTraces);
    }
    if (_save_dialog) {
        connect(_save_dialog, &QFileDialog::finished, this, &PCPRTraces::slotProcessTraceSaveFile);
        connect(_save_dialog, &QFileDialog::filterSelected, this, &PCPRTraces::slotTraceSaveFileFilterSelected);
    }
    if (_load_dialog)
        connect(_load_dialog, &QFileDialog::finished, this, &PCPRTraces::slotProcessTraceLoadFile);
    return APgController::loadUIConnections();
}

bool PCPRTraces::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections";
    if (_ui) {
        disconnect(_ui->b_pr_trace_save_file, &QPushButton::released, this, &PCPRTraces::slotTraceSaveFile);
        disconnect(_ui->b_pr_trace_load_file, &QPushButton::released, this, &PCPRTraces::slotTraceLoadFile);
        disconnect(_ui->b_pr_trace_save_memory, &QPushButton::released, this, &PCPRTraces::slotUiSaveToMemory);
        disconnect(_ui->b_pr_remove_traces, &QPushButton::released, this, &PCPRTraces::slotUiClearTraces);
    }
    if (_save_dialog) {
        disconnect(_save_dialog, &QFileDialog::finished, this, &PCPRTraces::slotProcessTraceSaveFile);
        disconnect(_save_dialog, &QFileDialog::filterSelected, this, &PCPRTraces::slotTraceSaveFileFilterSelected);
    }
    if (_load_dialog)
        disconnect(_load_dialog, &QFileDialog::finished, this, &PCPRTraces::slotProcessTraceLoadFile);
    return APgController::unloadUIConnections();
}

void PCPRTraces::slotRetranslate()
{
    APgController::slotRetranslate();
    if (_save_dialog) {
        _save_dialog->setWindowTitle(qtTrId("nb_pgtrace_save_dialog_title"));
        if (_pr_ds)
            updateSaveFilters(_pr_ds->getActiveChannel());
    }
    if (_load_dialog) {
        _load_dialog->setWindowTitle(qtTrId("nb_pgtrace_load_dialog_title"));
        const QStringList filters = translatedFilters();
        _load_dialog->setNameFilter(filters.join(QStringLiteral(";;")));
        if (!filters.isEmpty())
            _load_dialog->selectNameFilter(filters.first());
    }
    fillFilterSuffixes();
    // The save dialog's default suffix may have been looked up before the map knew the new language.
    if (_save_dialog)
        slotTraceSaveFileFilterSelected(_save_dialog->selectedNameFilter());
}

void PCPRTraces::updateButtonsFromStore()
{
    if (!_ui)
        return;
    const bool full = _traces_store && _traces_store->isFull();
    const bool empty = !_traces_store || _traces_store->isEmpty();
    _ui->b_pr_trace_load_file->setEnabled(!full);
    _ui->b_pr_trace_save_memory->setEnabled(!full);
    _ui->b_pr_remove_traces->setEnabled(!empty);
}

void PCPRTraces::clearListLayout()
{
    if (!_ui)
        return;
    while (QLayoutItem* item = _ui->vl_pr_loaded_traces->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->hide();
        delete item;
    }
}

void PCPRTraces::slotLoadedTrace(int new_trace_data_index)
{
    if (!_entries_pool || !_traces_store || !_ui)
        return;
    if (new_trace_data_index < 0 || new_trace_data_index >= _traces_store->getTracesCount()) {
        qWarning().noquote() << tag() << ">> no stored trace at index" << new_trace_data_index;
        return;
    }
    PRTracesListEntry* entry = _entries_pool->acquire();
    if (!entry)
        return;
    _ui->vl_pr_loaded_traces->addWidget(entry);
    entry->setTraceData(_traces_store->getTrace(new_trace_data_index));
    entry->setIndex(new_trace_data_index);
    entry->show();
    _ui->b_pr_remove_traces->setEnabled(true);
}

void PCPRTraces::slotRemovingTrace(int removing_trace_data_index)
{
    if (!_entries_pool || !_ui)
        return;
    PRTracesListEntry* found = nullptr;
    for (PRTracesListEntry* entry : _entries_pool->usedList()) {
        if (entry->getIndex() >= 0 && entry->getIndex() == removing_trace_data_index) {
            found = entry;
            break;
        }
    }
    if (!found)
        return;
    _ui->vl_pr_loaded_traces->removeWidget(found);
    _entries_pool->release(found);
    int k = 0;
    for (PRTracesListEntry* entry : _entries_pool->usedList())
        entry->setIndex(k++);
    _ui->b_pr_trace_load_file->setEnabled(true);
    _ui->b_pr_trace_save_memory->setEnabled(true);
}

void PCPRTraces::slotClearedTraces()
{
    if (!_ui)
        return;
    _ui->b_pr_trace_load_file->setEnabled(true);
    _ui->b_pr_trace_save_memory->setEnabled(true);
    clearListLayout();
    if (_entries_pool)
        _entries_pool->releaseAll();
}

void PCPRTraces::slotTracesListBecameFull()
{
    if (!_ui)
        return;
    _ui->b_pr_trace_load_file->setEnabled(false);
    _ui->b_pr_trace_save_memory->setEnabled(false);
}

void PCPRTraces::slotTracesListBecameEmpty()
{
    if (!_ui)
        return;
    _ui->b_pr_remove_traces->setEnabled(false);
    _ui->b_pr_trace_load_file->setEnabled(true);
    _ui->b_pr_trace_save_memory->setEnabled(true);
}

void PCPRTraces::slotChangedActiveScanChannel(EPRScanChannels new_channel)
{
    updateSaveFilters(new_channel);
}

void PCPRTraces::slotTraceSaveFile()
{
    if (!_save_dialog)
        return;
    _save_dialog->open();
    slotTraceSaveFileFilterSelected(_save_dialog->selectedNameFilter());
}

void PCPRTraces::slotTraceSaveFileFilterSelected(const QString& new_filter)
{
    Z_ASSERT((_save_dialog) != nullptr);
    if (!_save_dialog)
        return;
    _save_dialog->setDefaultSuffix(_filter_suffixes.value(new_filter, DEFAULT_SUFFIX));
}

void PCPRTraces::followAcceptedFile(QFileDialog* dialog, const QString& path)
{
    const QString dir = QFileInfo(path).absoluteDir().absolutePath();
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    dialog->setDirectory(canonical.isEmpty() ? dir : canonical);
    dialog->selectFile(path);
}

void PCPRTraces::slotProcessTraceSaveFile(int dialog_result)
{
    if (dialog_result != QDialog::Accepted || !_save_dialog) {
        qDebug().noquote() << tag() << ">> save dialog wasn't accepted";
        return;
    }
    const QString path = _save_dialog->selectedFiles().value(0);
    if (path.isEmpty())
        return;
    if (_pr_traces)
        _pr_traces->saveTraceFile(path); // the service reports its own failures
    followAcceptedFile(_save_dialog, path);
}

void PCPRTraces::slotTraceLoadFile()
{
    if (_load_dialog)
        _load_dialog->open();
}

void PCPRTraces::slotProcessTraceLoadFile(int dialog_result)
{
    if (dialog_result != QDialog::Accepted || !_load_dialog) {
        qDebug().noquote() << tag() << ">> load dialog wasn't accepted";
        return;
    }
    const QString path = _load_dialog->selectedFiles().value(0);
    if (path.isEmpty())
        return;
    if (_pr_traces)
        _pr_traces->readTraceFile(path); // the service reports its own failures
    followAcceptedFile(_load_dialog, path);
}

void PCPRTraces::slotUiSaveToMemory()
{
    if (_pr_traces)
        _pr_traces->saveToMemory();
}

void PCPRTraces::slotUiClearTraces()
{
    if (_traces_store)
        _traces_store->clearTraces();
}

void PCPRTraces::slotChangedUseCWMode(bool cw_mode_enabled)
{
    if (_main_menu_button)
        _main_menu_button->setEnabled(!cw_mode_enabled);
}

void PCPRTraces::generateDefaultSettings()
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings";
    Z_ASSERT((_traces_store) != nullptr);
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_default_settings");
        return;
    }
    const QString dir = _traces_store ? _traces_store->getTracesDir() : QString();
    settings->beginGroup(generalGroup());
    settings->setValue(KEY_SAVE_PATH, dir);
    settings->setValue(KEY_LOAD_PATH, dir);
    settings->endGroup();
}

void PCPRTraces::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings";
    Z_ASSERT((_save_dialog) != nullptr);
    Z_ASSERT((_load_dialog) != nullptr);
    if (!_save_dialog || !_load_dialog)
        return;
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_settings");
        return;
    }
    settings->beginGroup(generalGroup());
    settings->setValue(KEY_SAVE_PATH, canonicalDir(_save_dialog));
    settings->setValue(KEY_LOAD_PATH, canonicalDir(_load_dialog));
    settings->endGroup();
}

void PCPRTraces::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings";
    Z_ASSERT((_save_dialog) != nullptr);
    Z_ASSERT((_load_dialog) != nullptr);
    if (!_save_dialog || !_load_dialog)
        return;
    ZCore::ZSettings local;
    if (!ZCore::MSettings::instance().copyCurrentSettings(local)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    local.beginGroup(generalGroup());
    const QString fallback = _traces_store ? _traces_store->getTracesDir() : QString();
    const auto restoreDir = [&](const QString& key, QFileDialog* dialog) {
        QString dir = local.value(key).as<QString>(QString());
        if (!Utility::Path::isExistingDir(dir)) {
            qWarning().noquote() << tag()
                                 << QStringLiteral(">> dir for %1 cannot be accessed. Falling back to default path: ")
                                            .arg(key)
                                        + fallback;
            dir = fallback;
            // The free entries read the same key: they get the usable directory, not the lost one.
            local.setValue(key, dir);
        }
        dialog->setDirectory(dir);
    };
    restoreDir(KEY_SAVE_PATH, _save_dialog);
    restoreDir(KEY_LOAD_PATH, _load_dialog);
    if (_entries_pool) {
        for (PRTracesListEntry* entry : _entries_pool->freeList())
            entry->applySettings(local);
    }
    local.endGroup();
}

} // namespace PR
} // namespace Controller
