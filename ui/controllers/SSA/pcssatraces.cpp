/*
 * Runs the SSA traces page on top of the shared traces page: the base calls the overrides here for
 * the service, the store, the entry pool, row binding, file filters and saving, and the SSA
 * service and store come from the SSA preset in initDependencies. A save of the current trace goes
 * to the target scan range of the chart view selected in the main window, which is followed
 * through signalSelectedNewChartView. A trace holder, switched by a mode combo (Off, Min, Max), is
 * an entry of the store's trace list that takes no row, and the page keeps the marker series, the
 * holder's save button, its color controls and the buttons' enabled state in step with it. The
 * holder has its own save dialog: loadResources creates it, and loadUIConnections wires its
 * signals only if it already exists.
 */
#include "ui/controllers/SSA/pcssatraces.h"

#include "charts/SSA/zssachartview.h"
#include "core/common/modules/zstring.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatracesstore.h"
#include "ui/components/SSA/ssamarktoolbox.h"
#include "ui/components/SSA/ssatraceslistentry.h"
#include "ui/controllers/abstract/positionedrows.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

using Ui::Components::SSA::SSATracesListEntry;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::SSSATraces;

namespace Controller {
namespace SSA {

namespace {

// The S11 text file filter's position in the translated filter text (0 is "All files").
constexpr int FILTER_S11 = 1;

// Rows of comb_ssa_trace_holder; the row index is handed unchanged to setTraceHolderMode, so these
// values are both combo rows and holder modes.
enum EHolderModeIndex : int { MODE_OFF = 0, MODE_MIN = 1, MODE_MAX = 2 };

// Offered first by the color dialog while the holder has no custom color enabled.
const QColor DEFAULT_HOLDER_COLOR(QStringLiteral("#0abab5"));

using SSAEntryPool = Abstract::TEntryPool<Ui::Components::ATracesListEntry, SSATracesListEntry>;

} // namespace

PCSSATraces::PCSSATraces(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : AVNATracesPage(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCSSATraces");
    if (_ui) {
        setWidgets({_ui->b_ssa_trace_save_file, _ui->b_ssa_trace_load_file, _ui->b_ssa_trace_save_memory,
                    _ui->b_ssa_remove_traces, _ui->vl_ssa_loaded_traces});
        // The marker series combo that gets the holder's entry when a Min or Max mode is picked.
        _markers_series = _ui->comb_ssa_add_mark_series;
    }
}

PCSSATraces::~PCSSATraces()
{
    // unloadResources nulls this pointer after deleting it, so a page already unloaded does not
    // delete the dialog twice.
    delete _save_dialog_trace_holder;
}

void PCSSATraces::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    AVNATracesPage::initDependencies();
    // With no SSA preset both pointers stay null; the methods below check them before each use.
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::SSA);
    _ssa_ds = preset ? qobject_cast<ZData::SSA::SSSADataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_ssa_ds) != nullptr);
    _ssa_traces = preset ? qobject_cast<SSSATraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_ssa_traces) != nullptr);
}

void PCSSATraces::initPage()
{
    qDebug().noquote() << tag() << ">> initPage";
    AVNATracesPage::initPage();
    // Takes the selected view now, so saveRange has a view before any selection signal arrives.
    slotSelectedNewChartView();
    // The holder is off until the user picks a mode.
    resetTraceHolderControls();
}

// ---- the class's part of the shared page ------------------------------------------------------------

ZData::TrM::ATracesService* PCSSATraces::tracesService() const
{
    return _ssa_traces;
}

ZData::TrM::ATracesStore* PCSSATraces::currentTracesStore() const
{
    return _ssa_traces ? _ssa_traces->getTracesStore() : nullptr;
}

ZData::SSA::TrM::SSATracesStore* PCSSATraces::ssaStore() const
{
    // qobject_cast yields null when the base's store is not an SSATracesStore, so every caller
    // checks the result.
    return qobject_cast<ZData::SSA::TrM::SSATracesStore*>(tracesStore());
}

Abstract::AVNATracesPage::EntryPool* PCSSATraces::createEntryPool() const
{
    return new SSAEntryPool(ENTRIES_COUNT);
}

void PCSSATraces::bindEntry(Ui::Components::ATracesListEntry* entry, int idx)
{
    // Row idx shows the store's trace at idx; without an SSA store the entry is left as it is.
    if (ZData::SSA::TrM::SSATracesStore* store = ssaStore())
        static_cast<SSATracesListEntry*>(entry)->setTraceData(store->getTrace(idx));
}

bool PCSSATraces::listsTraceAt(int idx) const
{
    // The holder is an entry of the store's list, shown by no row.
    ZData::SSA::TrM::SSATracesStore* store = ssaStore();
    // A row is listed only for a trace that exists at idx and is not the holder.
    return store && store->getTrace(idx) && store->getTrace(idx) != store->getTraceHolder();
}

QStringList PCSSATraces::translatedFilters() const
{
    return Utility::ZString::splitNameFilters(qtTrId("nb_pgtrace_trace_ssa_file_filters"));
}

QStringList PCSSATraces::filterSuffixes() const
{
    // Parallel to translatedFilters: no suffix for "All files" at 0, s1p for the S11 filter at 1.
    return {QString(), QStringLiteral("s1p")};
}

void PCSSATraces::updateSaveFilters()
{
    // With two filters, size 2 > FILTER_S11 (1), so the save dialog offers only the S11 filter;
    // with one filter nothing is changed.
    const QStringList filters = translatedFilters();
    // Fewer than two filters: the dialog keeps what it offers.
    if (filters.size() > FILTER_S11)
        offerSaveFilters({filters.at(FILTER_S11)});
}

void PCSSATraces::updateLoadFilters()
{
    // The load dialog offers no filter: an SSA trace file is read whatever its suffix.
}

ESSARangeNo PCSSATraces::saveRange() const
{
    // With no selected SSA view the save goes to the first range.
    return _chart_view ? _chart_view->getTargetScanRange() : ESSARangeNo::FIRST;
}

bool PCSSATraces::saveCurrentTrace(const QString& path)
{
    // Without the service this returns false and nothing is written.
    return _ssa_traces && _ssa_traces->saveTraceFile(path, saveRange());
}

bool PCSSATraces::saveCurrentToMemory()
{
    return _ssa_traces && _ssa_traces->saveToMemory(saveRange());
}

// ---- rows ---------------------------------------------------------------------------------------------

void PCSSATraces::slotRemovingTrace(int removing_trace_data_index)
{
    // With no entry pool there is no row to release or shift.
    if (!entryPool())
        return;
    releaseEntryAt(removing_trace_data_index);
    Abstract::shiftRowsAbove(usedEntries(), removing_trace_data_index);
    // After the removal the store holds five entries at most.
    setFillButtonsEnabled(true);
}

void PCSSATraces::slotRemovedTraceHolder(int index)
{
    // The holder has no entry of its own, so nothing is released; only the rows above its index
    // are shifted.
    Abstract::shiftRowsAbove(usedEntries(), index);
}

void PCSSATraces::slotUiClearTraces()
{
    AVNATracesPage::slotUiClearTraces();
    // Back to Off; a holder already off runs no mode change.
    if (_ui && _ui->comb_ssa_trace_holder->count() > 0)
        _ui->comb_ssa_trace_holder->setCurrentIndex(MODE_OFF);
}

// ---- the selected view ----------------------------------------------------------------------------------

ZChart::SSA::ZSSAChartView* PCSSATraces::selectedChartView() const
{
    return _chart_view.data();
}

void PCSSATraces::slotSelectedNewChartView()
{
    // Null when nothing is selected or the selected view is not an SSA view; _chart_view also
    // turns null by itself when the view is destroyed.
    _chart_view = _parent ? qobject_cast<ZChart::SSA::ZSSAChartView*>(_parent->selectedChartView()) : nullptr;
}

// ---- the trace holder -----------------------------------------------------------------------------------

void PCSSATraces::removeHolderWithNotice()
{
    if (!_ssa_traces)
        return;
    ZData::SSA::TrM::SSATracesStore* store = ssaStore();
    ZData::SSA::TrM::SSATraceHolderData* holder = _ssa_traces->getTraceHolder();
    // The series lists hear of the holder while it is still in the store (its series: position + 1).
    if (store && holder) {
        // Linear search for the holder's position; if it is not in the store no notice is sent,
        // but the holder is still removed below.
        for (int position = 0; position < store->getTracesCount(); ++position) {
            if (store->getTrace(position) == holder) {
                store->notifyRemovingTraceHolder(position + 1);
                break;
            }
        }
    }
    _ssa_traces->removeTraceHolder();
}

void PCSSATraces::setHolderColorControlsVisible(bool visible)
{
    if (!_ui)
        return;
    _ui->btn_ssa_trace_holder_color->setVisible(visible);
    _ui->l_ssa_trace_holder_title_palette->setVisible(visible);
    _ui->b_ssa_trace_holder_refresh->setVisible(visible);
}

void PCSSATraces::slotUIHolderModeChanged(int new_index)
{
    if (!_ui || !_ssa_traces || new_index < 0)
        return;
    QComboBox* modes = _ui->comb_ssa_trace_holder;
    // The mode combo's signals are blocked for the whole switch, and the earlier blocking state is
    // restored at the end so a caller's own block stays in effect.
    const bool was_blocked = modes->blockSignals(true);
    // The mode is set before createTraceHolder, so a new holder starts under the new mode.
    _ssa_traces->setTraceHolderMode(quint8(new_index));
    if (new_index != MODE_OFF) {
        // A new mode starts a new holder.
        _ssa_traces->removeTraceHolder();
        _ui->b_ssa_remove_traces->setEnabled(true);
        _ui->b_ssa_trace_holder_save_file->show();
        Ui::Components::SSA::removeHolderEntries(_markers_series, 0);
        if (_markers_series)
            _markers_series->addItem(Ui::Components::SSA::SSAMarkToolbox::HOLDER_ENTRY);
        _ssa_traces->createTraceHolder();
    } else {
        // Off goes through removeHolderWithNotice so the series lists hear of the holder before it
        // leaves the store.
        removeHolderWithNotice();
        _ui->b_ssa_trace_holder_save_file->hide();
        Ui::Components::SSA::removeHolderEntries(_markers_series, 1);
    }
    // Color controls show for Min and Max only; Off and any other row hide them.
    setHolderColorControlsVisible(new_index == MODE_MIN || new_index == MODE_MAX);
    // With the holder on the store is full at five traces; switched off, it has room again.
    updateButtonsFromStore();
    modes->blockSignals(was_blocked);
}

void PCSSATraces::slotUiTraceHolderRefresh()
{
    if (_ssa_traces)
        _ssa_traces->refreshTraceHolder();
}

void PCSSATraces::slotUiSaveTraceHolderToFile()
{
    if (!_save_dialog_trace_holder)
        return;
    // open() is not modal: it returns at once and the result arrives through finished, handled by
    // slotProcessTraceHolderSaveFile.
    _save_dialog_trace_holder->open();
    // filterSelected fires only when the user changes the filter, so the default suffix for the
    // filter shown first is set here.
    slotTraceHolderSaveFileFilterSelected(_save_dialog_trace_holder->selectedNameFilter());
}

void PCSSATraces::slotTraceHolderSaveFileFilterSelected(const QString& new_filter)
{
    Z_ASSERT((_save_dialog_trace_holder) != nullptr);
    if (_save_dialog_trace_holder)
        _save_dialog_trace_holder->setDefaultSuffix(suffixForFilter(new_filter));
}

void PCSSATraces::slotProcessTraceHolderSaveFile(int dialog_result)
{
    if (dialog_result != QDialog::Accepted || !_save_dialog_trace_holder) {
        qDebug().noquote() << tag() << ">> save dialog wasn't accepted";
        return;
    }
    // value(0) gives an empty string when nothing was selected, and the save is then skipped.
    const QString path = _save_dialog_trace_holder->selectedFiles().value(0);
    if (path.isEmpty())
        return;
    if (_ssa_traces)
        _ssa_traces->saveTraceHolderFile(path); // the service reports its own failures
    followAcceptedFile(_save_dialog_trace_holder, path);
}

void PCSSATraces::applyHolderColorStyle(const QColor& color)
{
    // color.name() gives the #RRGGBB form the style sheet takes.
    if (_ui)
        _ui->btn_ssa_trace_holder_color->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; }").arg(color.name()));
}

void PCSSATraces::slotUiChooseTraceHolderColor()
{
    if (!_ui)
        return;
    const int mode = _ui->comb_ssa_trace_holder->currentIndex();
    // A color is chosen only while the holder is in Min or Max mode.
    if (mode != MODE_MIN && mode != MODE_MAX)
        return;
    // The dialog starts from the custom color when one is enabled, otherwise from the default
    // color.
    const QColor initial = _ssa_traces && _ssa_traces->isTraceHolderCustomColorEnabled()
        ? _ssa_traces->getTraceHolderCustomColor()
        : DEFAULT_HOLDER_COLOR;
    // exec() is modal and blocks until the dialog closes; the color button is its parent.
    QColorDialog dialog(initial, _ui->btn_ssa_trace_holder_color);
    // Without the alpha channel the chosen color is always opaque.
    dialog.setOption(QColorDialog::ShowAlphaChannel, false);
    // Qt's own dialog: the same on every desktop.
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid() || !_ssa_traces)
        return;
    // Color, its enabled flag and the custom palette are stored in the service before the button
    // shows the color.
    _ssa_traces->setTraceHolderCustomColor(chosen);
    _ssa_traces->setTraceHolderCustomColorEnabled(true);
    _ssa_traces->setTraceHolderPalette(SSSATraces::CUSTOM_PALETTE);
    applyHolderColorStyle(chosen);
}

void PCSSATraces::resetTraceHolderControls()
{
    if (!_ui)
        return;
    _ui->b_ssa_trace_holder_save_file->hide();
    setHolderColorControlsVisible(false);
    // The custom color survives a reset: the button keeps showing it while the controls are
    // hidden.
    if (_ssa_traces && _ssa_traces->isTraceHolderCustomColorEnabled())
        applyHolderColorStyle(_ssa_traces->getTraceHolderCustomColor());
}

// ---- load and unload ------------------------------------------------------------------------------------

void PCSSATraces::loadResources()
{
    AVNATracesPage::loadResources();
    // Created once; a load that finds the dialog already present keeps it, and a new one starts in
    // the page's save dialog directory.
    if (!_save_dialog_trace_holder) {
        _save_dialog_trace_holder = createDialog(true);
        if (QFileDialog* save = getSaveDialog())
            _save_dialog_trace_holder->setDirectory(save->directory());
    }
}

void PCSSATraces::unloadResources()
{
    delete _save_dialog_trace_holder;
    // Nulled so the next loadResources creates a fresh dialog and the destructor does not delete
    // it again.
    _save_dialog_trace_holder = nullptr;
    AVNATracesPage::unloadResources();
}

bool PCSSATraces::loadConnections()
{
    if (ZData::SSA::TrM::SSATracesStore* store = ssaStore()) {
        // The connection is kept because the store found at unload may be another object or
        // already gone.
        _holder_removed_connection = connect(store, &ZData::SSA::TrM::SSATracesStore::signalRemovedTraceHolder, this,
                                             &PCSSATraces::slotRemovedTraceHolder, Qt::UniqueConnection);
    }
    if (_ssa_ds)
        connect(_ssa_ds, &ZData::SSA::SSSADataScan::signalChangedUseCWMode, this, &PCSSATraces::slotChangedUseCWMode,
                Qt::UniqueConnection);
    if (_parent)
        connect(_parent, &MainWindow::signalSelectedNewChartView, this, &PCSSATraces::slotSelectedNewChartView,
                Qt::UniqueConnection);
    return AVNATracesPage::loadConnections();
}

bool PCSSATraces::unloadConnections()
{
    // The store may be gone already (deleted with the class's services), which ended the connection.
    disconnect(_holder_removed_connection);
    if (_ssa_ds)
        disconnect(_ssa_ds, &ZData::SSA::SSSADataScan::signalChangedUseCWMode, this,
                   &PCSSATraces::slotChangedUseCWMode);
    if (_parent)
        disconnect(_parent, &MainWindow::signalSelectedNewChartView, this, &PCSSATraces::slotSelectedNewChartView);
    return AVNATracesPage::unloadConnections();
}

bool PCSSATraces::loadUIConnections()
{
    // A non-empty list means the UI is already connected, so loading again does not connect twice.
    if (_ui && _ui_connections.isEmpty()) {
        _ui_connections << connect(_ui->comb_ssa_trace_holder, QOverload<int>::of(&QComboBox::currentIndexChanged),
                                   this, [this](int index) { slotUIHolderModeChanged(index); });
        _ui_connections << connect(_ui->b_ssa_trace_holder_refresh, &QPushButton::released, this,
                                   &PCSSATraces::slotUiTraceHolderRefresh);
        _ui_connections << connect(_ui->b_ssa_trace_holder_save_file, &QPushButton::released, this,
                                   &PCSSATraces::slotUiSaveTraceHolderToFile);
        _ui_connections << connect(_ui->btn_ssa_trace_holder_color, &QPushButton::released, this,
                                   [this] { slotUiChooseTraceHolderColor(); });
        // The dialog's signals are wired only if loadResources has created it before this call.
        if (_save_dialog_trace_holder) {
            _ui_connections << connect(_save_dialog_trace_holder, &QFileDialog::finished, this,
                                       &PCSSATraces::slotProcessTraceHolderSaveFile);
            _ui_connections << connect(_save_dialog_trace_holder, &QFileDialog::filterSelected, this,
                                       &PCSSATraces::slotTraceHolderSaveFileFilterSelected);
        }
    }
    return AVNATracesPage::loadUIConnections();
}

bool PCSSATraces::unloadUIConnections()
{
    for (const QMetaObject::Connection& connection : qAsConst(_ui_connections))
        disconnect(connection);
    // Cleared so the next loadUIConnections connects again.
    _ui_connections.clear();
    return AVNATracesPage::unloadUIConnections();
}

// ---- settings ---------------------------------------------------------------------------------------------

void PCSSATraces::saveSettings()
{
    AVNATracesPage::saveSettings();
    Z_ASSERT((_save_dialog_trace_holder) != nullptr);
}

void PCSSATraces::restoredSettings()
{
    Z_ASSERT((_save_dialog_trace_holder) != nullptr);
    // The holder's dialog starts where the page's save dialog does.
    if (_save_dialog_trace_holder && getSaveDialog())
        _save_dialog_trace_holder->setDirectory(getSaveDialog()->directory());
    // The holder's save button and color controls are hidden again after settings are restored,
    // while a custom color stays on the color button.
    resetTraceHolderControls();
}

} // namespace SSA
} // namespace Controller
