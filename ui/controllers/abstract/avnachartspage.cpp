/*
 * Drives a vector class's charts page. At load it creates the class's chart-type panels, stacks
 * them in one cell of the plot-options grid, takes the traces store and scan range, and prepares a
 * pool of trace-list rows. When the main window selects a chart view, the page binds to it: it
 * connects the view's signals and keeps those connections in a list so a later rebind can cut
 * exactly them. It then refills and selects the type combo, shows the matching panel and acquires
 * one pooled row per trace that has something to draw. UI changes are written to the view, and the
 * view's change signals update the widgets with signals blocked so nothing is written back. The
 * DTF type is disabled while the scan range has zero span.
 */
#include "ui/controllers/abstract/avnachartspage.h"

#include "charts/common/avnachartview.h"
#include "core/common/modules/ui.h"
#include "core/common/zassert.h"
#include "core/services/VNA/avnadatascan.h"
#include "core/services/abstract/arangesliced.h"
#include "core/services/abstract/atracedata.h"
#include "core/services/abstract/atracesservice.h"
#include "core/services/abstract/atracesstore.h"
#include "ui/components/atraceslistentry.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/configurator/uipreset.h"
#include "ui/controllers/abstract/achartsbasepage.h"
#include "ui/controllers/abstract/arrangementcombo.h"
#include "ui/controllers/abstract/positionedrows.h"
#include "ui/forms/mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QIcon>
#include <QPushButton>

using Ui::Components::ATracesListEntry;
using Ui::PgCharts_Page::AChartsBasePage;
using ZChart::Abstract::AVNAChartView;

namespace Controller {
namespace Abstract {

namespace {

// Blocks the widget's signals around set and then restores the previous state, so a call nested
// inside another blocked section keeps the widget blocked.
template <typename W, typename F>
void withBlocked(W* widget, F&& set)
{
    const bool was_blocked = widget->blockSignals(true);
    set();
    widget->blockSignals(was_blocked);
}

} // namespace

AVNAChartsPage::AVNAChartsPage(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
}

AVNAChartsPage::~AVNAChartsPage()
{
    // View connections are cut first, so no view signal reaches the page while it is being
    // destroyed.
    for (const QMetaObject::Connection& connection : qAsConst(_view_connections))
        QObject::disconnect(connection);
    // After unloadResources the map is already empty, so no page is deleted twice.
    qDeleteAll(_chart_pages);
    _chart_pages.clear();
    _traces_pool.reset();
}

QList<ATracesListEntry*> AVNAChartsPage::usedTraceRows() const
{
    // Returns an empty list while the pool does not exist, as before load or after unload.
    return _traces_pool ? _traces_pool->usedItems() : QList<ATracesListEntry*>();
}

// ---- life cycle ----------------------------------------------------------------------------------

void AVNAChartsPage::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources";
    APgController::loadResources();
    // The map is keyed by chart type, and showChartPage looks panels up by that key.
    const QList<QPair<uint, AChartsBasePage*>> pages = createChartPages();
    for (const auto& p : pages)
        _chart_pages.insert(p.first, p.second);
    if (_w.plot_options) {
        // Every panel is placed in the same cell (0,0); showChartPage keeps only one of them
        // visible.
        for (const auto& p : pages)
            _w.plot_options->addWidget(p.second, 0, 0, 1, 1);
    }
    _traces_store = currentTracesStore();
    // Only asserted; a null store makes the trace-row functions return early.
    Z_ASSERT((_traces_store) != nullptr);
    _scan_range = currentScanRange();
    _traces_pool.reset(createEntryPool());
    if (_traces_pool) {
        // Every free row is created up front, before any trace is bound to it.
        for (ATracesListEntry* row : _traces_pool->freeItems())
            row->create();
    }
    _resources_loaded = true;
}

void AVNAChartsPage::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources";
    // The flag is cleared before anything is torn down.
    _resources_loaded = false;
    for (AChartsBasePage* page : qAsConst(_chart_pages)) {
        if (_w.plot_options)
            _w.plot_options->removeWidget(page);
        delete page;
    }
    _chart_pages.clear();
    // This must run before the pool is reset, because clearTraceEntries returns the rows to the
    // pool.
    clearTraceEntries();
    _traces_store = nullptr;
    _scan_range = nullptr;
    _traces_pool.reset();
    APgController::unloadResources();
}

bool AVNAChartsPage::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections";
    if (_parent) {
        connect(_parent, &MainWindow::signalSelectedNewChartView, this, &AVNAChartsPage::slotSelectedNewChartView);
        connect(_parent, &MainWindow::signalChangedArrangementConfig, this,
                &AVNAChartsPage::slotChangedArrangementConfig);
    }
    // UniqueConnection keeps a repeated load from connecting the same range twice.
    if (_scan_range)
        connect(_scan_range.data(), &ZData::DS::ARangeSliced::signalUpdated, this, &AVNAChartsPage::slotRangeUpdated,
                Qt::UniqueConnection);
    if (ZData::VNA::AVNADataScan* ds = dataScan()) {
        connect(ds, &ZData::VNA::AVNADataScan::signalChangedUseCWMode, this, &AVNAChartsPage::slotChangedUseCWMode);
        // The menu entry follows the CW mode in force when the class is entered.
        slotChangedUseCWMode(ds->isUseCWMode());
    }
    if (ZData::TrM::ATracesService* service = tracesService())
        connect(service, &ZData::TrM::ATracesService::signalSavedMemoryFile, this,
                &AVNAChartsPage::slotTracesSavedMemoryFile);
    return APgController::loadConnections();
}

bool AVNAChartsPage::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections";
    if (_parent) {
        disconnect(_parent, &MainWindow::signalSelectedNewChartView, this, &AVNAChartsPage::slotSelectedNewChartView);
        disconnect(_parent, &MainWindow::signalChangedArrangementConfig, this,
                   &AVNAChartsPage::slotChangedArrangementConfig);
    }
    if (_scan_range)
        disconnect(_scan_range.data(), &ZData::DS::ARangeSliced::signalUpdated, this,
                   &AVNAChartsPage::slotRangeUpdated);
    if (ZData::VNA::AVNADataScan* ds = dataScan())
        disconnect(ds, &ZData::VNA::AVNADataScan::signalChangedUseCWMode, this, &AVNAChartsPage::slotChangedUseCWMode);
    if (ZData::TrM::ATracesService* service = tracesService())
        disconnect(service, &ZData::TrM::ATracesService::signalSavedMemoryFile, this,
                   &AVNAChartsPage::slotTracesSavedMemoryFile);
    // View connections are also cut here, since they are made on view selection rather than in
    // loadConnections.
    unloadChartViewConnections();
    return APgController::unloadConnections();
}

bool AVNAChartsPage::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections";
    if (_w.arrangement)
        connect(_w.arrangement, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &AVNAChartsPage::slotUIChartArrangeChanged);
    if (_w.type)
        connect(_w.type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &AVNAChartsPage::slotUIChartTypeChanged);
    if (_w.x_alt_ticks)
        connect(_w.x_alt_ticks, &QCheckBox::stateChanged, this, &AVNAChartsPage::slotUIXAxisUseAltTicksChanged);
    if (_w.y_alt_ticks)
        connect(_w.y_alt_ticks, &QCheckBox::stateChanged, this, &AVNAChartsPage::slotUIYAxisUseAltTicksChanged);
    if (_w.show_traces)
        connect(_w.show_traces, &QPushButton::released, this, &AVNAChartsPage::slotUiShowTraces);
    if (_w.hide_traces)
        connect(_w.hide_traces, &QPushButton::released, this, &AVNAChartsPage::slotUiHideTraces);
    return APgController::loadUIConnections();
}

bool AVNAChartsPage::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections";
    if (_w.arrangement)
        disconnect(_w.arrangement, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &AVNAChartsPage::slotUIChartArrangeChanged);
    if (_w.type)
        disconnect(_w.type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &AVNAChartsPage::slotUIChartTypeChanged);
    if (_w.x_alt_ticks)
        disconnect(_w.x_alt_ticks, &QCheckBox::stateChanged, this, &AVNAChartsPage::slotUIXAxisUseAltTicksChanged);
    if (_w.y_alt_ticks)
        disconnect(_w.y_alt_ticks, &QCheckBox::stateChanged, this, &AVNAChartsPage::slotUIYAxisUseAltTicksChanged);
    if (_w.show_traces)
        disconnect(_w.show_traces, &QPushButton::released, this, &AVNAChartsPage::slotUiShowTraces);
    if (_w.hide_traces)
        disconnect(_w.hide_traces, &QPushButton::released, this, &AVNAChartsPage::slotUiHideTraces);
    return APgController::unloadUIConnections();
}

void AVNAChartsPage::slotRetranslate()
{
    APgController::slotRetranslate();
    retranslateChartTypes();
}

void AVNAChartsPage::slotUICInitialized()
{
    APgController::slotUICInitialized();
    fillArrangements();
}

// ---- arrangements --------------------------------------------------------------------------------

void AVNAChartsPage::slotUIChartArrangeChanged(int target_idx)
{
    // A negative index, as emitted by an emptied combo, is ignored.
    if (target_idx < 0 || !_parent)
        return;
    _parent->changeArrangementConfig(quint32(target_idx));
}

void AVNAChartsPage::slotChangedArrangementConfig(quint32 new_config_idx)
{
    QComboBox* box = _w.arrangement;
    if (!box)
        return;
    // Blocked so that reflecting the main window's config does not reach slotUIChartArrangeChanged
    // and request the same change again.
    withBlocked(box, [&] { box->setCurrentIndex(int(new_config_idx)); });
}

void AVNAChartsPage::fillArrangements()
{
    fillArrangementCombo(_w.arrangement, deviceClass());
}

// ---- binding -------------------------------------------------------------------------------------

void AVNAChartsPage::slotSelectedNewChartView()
{
    qDebug().noquote() << tag() << ">> slotSelectedNewChartView";
    // The old view's connections are cut before anything else. If no view is given, the page is
    // left unbound with no view connections at all.
    unloadChartViewConnections();
    AVNAChartView* chart_view = _parent ? castChartView(_parent->selectedChartView()) : nullptr;
    Z_ASSERT((chart_view) != nullptr);
    _view = chart_view;
    if (!chart_view)
        return;
    // The order matters: items are added with empty text and translated afterwards, and a type can
    // only be selected and its panel shown once the combo has been filled.
    loadChartViewConnections();
    viewBound();
    fillChartTypes();
    retranslateChartTypes();
    selectChartType();
    showChartPage(viewChartType());
    reloadTraceEntries();
    if (_w.x_alt_ticks) {
        QCheckBox* x = _w.x_alt_ticks;
        // Blocked so that syncing the box to the view does not write the value straight back to
        // the view.
        withBlocked(x, [&] { x->setChecked(chart_view->getXAxisUseAltTicks()); });
    }
    if (_w.y_alt_ticks) {
        QCheckBox* y = _w.y_alt_ticks;
        withBlocked(y, [&] { y->setChecked(chart_view->getYAxisUseAltTicks()); });
    }
    updateAltTicksVisibility();
}

void AVNAChartsPage::loadChartViewConnections()
{
    AVNAChartView* view = _view.data();
    if (!view)
        return;
    // Kept so that unloadChartViewConnections can cut exactly these four connections.
    _view_connections << connect(view, &AVNAChartView::signalChangedChartType, this,
                                 &AVNAChartsPage::slotChangedChartType)
                      << connect(view, &AVNAChartView::signalLoadedTrace, this, &AVNAChartsPage::slotLoadedTrace)
                      << connect(view, &AVNAChartView::signalRemovingTrace, this, &AVNAChartsPage::slotRemovingTrace)
                      << connect(view, &AVNAChartView::signalClearingTraces, this,
                                 &AVNAChartsPage::slotClearingTraces);
}

void AVNAChartsPage::unloadChartViewConnections()
{
    for (const QMetaObject::Connection& connection : qAsConst(_view_connections))
        QObject::disconnect(connection);
    _view_connections.clear();
}

// ---- chart type ----------------------------------------------------------------------------------

void AVNAChartsPage::fillChartTypes()
{
    QComboBox* box = _w.type;
    if (!_view || !box)
        return;
    // Each type is stored as item data with empty text; the index is left at -1 until
    // selectChartType picks the view's type. The DTF check also runs inside the blocked region.
    withBlocked(box, [&] {
        box->clear();
        for (uint type : offeredChartTypes())
            box->addItem(QString(), type);
        box->setCurrentIndex(-1);
        updateDTFAvailability();
    });
}

void AVNAChartsPage::retranslateChartTypes()
{
    QComboBox* box = _w.type;
    if (!box)
        return;
    // Texts are looked up from each item's data, so the order of the rows does not matter.
    for (int row = 0; row < box->count(); ++row)
        box->setItemText(row, chartTypeText(box->itemData(row).toUInt()));
    box->adjustSize();
}

void AVNAChartsPage::selectChartType()
{
    QComboBox* box = _w.type;
    if (!_view || !box)
        return;
    // If the view's type is not among the offered types, the selection stays as it is (-1 right
    // after a fill).
    const int row = box->findData(viewChartType(), Qt::UserRole, Qt::MatchExactly);
    if (row >= 0)
        withBlocked(box, [&] { box->setCurrentIndex(row); });
}

void AVNAChartsPage::updateDTFAvailability()
{
    QComboBox* box = _w.type;
    // Falls back to the current range while the load has not yet taken one.
    ZData::DS::ARangeSliced* range = _scan_range ? _scan_range.data() : currentScanRange();
    if (!box || !range)
        return;
    const int row = box->findData(dtfChartType(), Qt::UserRole, Qt::MatchExactly);
    // Example: a scan range with zero span disables the DTF entry, and any nonzero span enables it
    // again.
    if (row >= 0)
        Utility::UI::setComboBoxItemEnabled(box, row, !range->isZeroSpan());
}

void AVNAChartsPage::slotRangeUpdated()
{
    updateDTFAvailability();
}

void AVNAChartsPage::slotUIChartTypeChanged(int)
{
    Z_ASSERT((_view) != nullptr);
    if (!_view || !_w.type)
        return;
    const QVariant data = _w.type->currentData(Qt::UserRole);
    // The data is invalid while no item is selected (index -1), so nothing is written to the view.
    if (!data.isValid())
        return;
    setViewChartType(data.toUInt());
}

void AVNAChartsPage::slotChangedChartType()
{
    if (!_view)
        return;
    selectChartType();
    // The panel and the tick-box visibility follow the view's type even when the combo offers no
    // row for it.
    showChartPage(viewChartType());
    updateAltTicksVisibility();
}

// ---- ticks ---------------------------------------------------------------------------------------

void AVNAChartsPage::slotUIXAxisUseAltTicksChanged(int new_state)
{
    Z_ASSERT((_view) != nullptr);
    // Only Qt::Checked turns the alternative ticks on; a partial state counts as off.
    if (_view)
        _view->setXAxisUseAltTicks(new_state == Qt::Checked);
}

void AVNAChartsPage::slotUIYAxisUseAltTicksChanged(int new_state)
{
    Z_ASSERT((_view) != nullptr);
    if (_view)
        _view->setYAxisUseAltTicks(new_state == Qt::Checked);
}

void AVNAChartsPage::updateAltTicksVisibility()
{
    if (!_view)
        return;
    // Circular charts hide both tick boxes, while every other chart type shows them.
    const bool visible = !_view->isCircularChart();
    if (_w.x_alt_ticks)
        _w.x_alt_ticks->setVisible(visible);
    if (_w.y_alt_ticks)
        _w.y_alt_ticks->setVisible(visible);
}

// ---- panels --------------------------------------------------------------------------------------

void AVNAChartsPage::showChartPage(uint type)
{
    // Every panel is hidden first; a type with no panel then leaves all of them hidden, which the
    // assert reports in debug builds.
    for (AChartsBasePage* page : qAsConst(_chart_pages))
        page->hide();
    AChartsBasePage* target_page = _chart_pages.value(type, nullptr);
    Z_ASSERT((target_page) != nullptr);
    if (target_page)
        target_page->show();
}

// ---- trace rows ----------------------------------------------------------------------------------

void AVNAChartsPage::addTraceEntry(int trace_idx)
{
    // Rows need a bound view, the store, the pool and the row layout; any index outside the
    // store's range is also skipped.
    if (!_view || !_traces_store || !_traces_pool || !_w.chart_traces)
        return;
    if (trace_idx < 0 || trace_idx >= _traces_store->getTracesCount())
        return;
    // Traces with nothing to draw on this view get no row, so the row order need not match trace
    // indices.
    if (!traceHasRow(trace_idx))
        return;
    // When the pool is exhausted, the trace is silently left without a row.
    ATracesListEntry* row = _traces_pool->acquire();
    if (!row)
        return;
    _w.chart_traces->addWidget(row);
    bindTraceRow(row, trace_idx);
    row->show();
}

void AVNAChartsPage::clearTraceEntries()
{
    if (_w.chart_traces) {
        // takeAt hands over only the layout items; deleting them leaves the row widgets alive for
        // the pool to reclaim.
        while (QLayoutItem* item = _w.chart_traces->takeAt(0))
            delete item;
    }
    if (_traces_pool)
        _traces_pool->releaseAll();
}

void AVNAChartsPage::reloadTraceEntries()
{
    clearTraceEntries();
    if (!_traces_store)
        return;
    for (int i = 0; i < _traces_store->getTracesCount(); ++i)
        addTraceEntry(i);
}

void AVNAChartsPage::slotLoadedTrace(int new_trace_data_index)
{
    addTraceEntry(new_trace_data_index);
}

// Rows follow the store, which moves every later trace down by one; a trace without a row of its own
// (nothing to draw on this view) keeps the rows after it on their own traces.
void AVNAChartsPage::slotRemovingTrace(int removing_trace_data_index)
{
    if (!_traces_pool || !_w.chart_traces)
        return;
    // Example: rows exist for traces 1, 2 and 4. Removing trace 2 releases its row, and the row
    // for trace 4 then follows its trace to index 3.
    if (ATracesListEntry* row = takeRowAt(_traces_pool->usedItems(), _w.chart_traces, removing_trace_data_index))
        _traces_pool->release(row);
    shiftRowsAbove(_traces_pool->usedItems(), removing_trace_data_index);
}

void AVNAChartsPage::slotClearingTraces()
{
    clearTraceEntries();
}

void AVNAChartsPage::slotTracesSavedMemoryFile()
{
    // After a memory file is saved, the rows are rebuilt from the store rather than patched one by
    // one.
    reloadTraceEntries();
}

void AVNAChartsPage::slotUiShowTraces()
{
    Z_ASSERT((_view) != nullptr);
    if (_view)
        showAllTraces(true);
}

void AVNAChartsPage::slotUiHideTraces()
{
    Z_ASSERT((_view) != nullptr);
    if (_view)
        showAllTraces(false);
}

void AVNAChartsPage::slotChangedUseCWMode(bool cw_mode_enabled)
{
    // The main menu button is disabled while CW mode is on and enabled again when it is off.
    if (_main_menu_button)
        _main_menu_button->setEnabled(!cw_mode_enabled);
}

ZChart::Abstract::AVNAChartView* AVNAChartsPage::boundView() const
{
    // Null while no view is bound, or once the bound view has been destroyed.
    return _view.data();
}

ZData::TrM::ATracesStore* AVNAChartsPage::tracesStore() const
{
    // Null when not loaded, or once the store has been destroyed.
    return _traces_store.data();
}

} // namespace Abstract
} // namespace Controller
