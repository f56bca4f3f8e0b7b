/*
 * Runs the SSA plots page: it reads the SSA preset's data scan and traces at set-up, takes the
 * traces store and builds a pool of ENTRIES_COUNT trace rows at each resource load, and listens to
 * the main window for view selection and arrangement changes and to the scan generator for mode
 * changes. A selection first cuts the old view's connections, then binds the new view, shows its
 * power-axis limits and rebuilds one row per stored trace; the same signal then regroups the list
 * of SSA views. The waterfall and power-axis slots write to every view in that list, while the
 * rows and the show/hide buttons act only on the selected view. UI widgets are touched only when
 * _ui is set, and the boxes this page fills itself are filled under QSignalBlocker so no slot
 * calls itself back.
 */
#include "ui/controllers/SSA/pcssacharts.h"

#include "charts/SSA/ssatraceseriesstore.h"
#include "charts/SSA/zssachartconfig.h"
#include "charts/SSA/zssachartview.h"
#include "core/common/objectpool.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/ssa/ds/ssascangenerator.h"
#include "core/services/ssa/ssatypes.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatraceholderdata.h"
#include "core/services/ssa/trm/ssatracedata.h"
#include "core/services/ssa/trm/ssatracesstore.h"
#include "ui/components/SSA/ssacharttraceslistentry.h"
#include "ui/controllers/abstract/arrangementcombo.h"
#include "ui/controllers/abstract/positionedrows.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QThread>

using Ui::Components::SSA::SSAChartTracesListEntry;
using ZChart::SSA::ZSSAChartView;

namespace Controller {
namespace SSA {

PCSSACharts::PCSSACharts(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCSSACharts");
}

PCSSACharts::~PCSSACharts()
{
    for (const QMetaObject::Connection& connection : qAsConst(_view_connections))
        QObject::disconnect(connection);
    _view_connections.clear();
    QObject::disconnect(_generator_connection);
    _entries_pool.reset();
}

// Both services come from the SSA preset; qobject_cast yields null for a missing preset or a wrong
// type, and the asserts report that case while the pointers stay null.
void PCSSACharts::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies..";
    APgController::initDependencies();
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::SSA);
    _ssa_ds = preset ? qobject_cast<ZData::SSA::SSSADataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_ssa_ds) != nullptr);
    _ssa_traces = preset ? qobject_cast<ZData::SSA::SSSATraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_ssa_traces) != nullptr);
}

void PCSSACharts::initPage()
{
    qDebug().noquote() << tag() << ">> initPage..";
    APgController::initPage();
}

void PCSSACharts::slotUICInitialized()
{
    // The arrangement box is filled only once the generated UI exists, so this runs after the base
    // class has set _ui.
    APgController::slotUICInitialized();
    if (_ui)
        Abstract::fillArrangementCombo(_ui->comb_ssa_plots_arrangement_, ZData::EDeviceClasses::SSA);
}

// ---- life cycle ------------------------------------------------------------------------------------------

void PCSSACharts::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    APgController::loadResources();
    // The store is fetched again at every load because the services, and with them the store, can
    // be made anew between loads.
    _traces_store = _ssa_traces ? _ssa_traces->getTracesStore() : nullptr;
    Z_ASSERT((_traces_store) != nullptr);
    // Resetting the pointer deletes any pool left from an earlier load before the new one with six
    // rows replaces it.
    _entries_pool.reset(new EntriesPool(ENTRIES_COUNT));
    for (SSAChartTracesListEntry* entry : _entries_pool->freeList())
        entry->create();
    // Applied at load so the palette, scale and speed controls match the on/off box before the
    // user touches it.
    updateWaterfallControls();
}

void PCSSACharts::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    // Rows are taken out of the layout and released while the pool still exists; resetting the
    // pool first would leave the layout holding rows of a deleted pool.
    removeTraceEntries();
    _traces_store = nullptr;
    _selected_chartview = nullptr;
    _entries_pool.reset();
    APgController::unloadResources();
}

bool PCSSACharts::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    if (_parent) {
        // Both slots share one signal and Qt calls them in connection order, so the selected view
        // is bound and its rows rebuilt before the SSA view list is regrouped.
        connect(_parent, &MainWindow::signalSelectedNewChartView, this, &PCSSACharts::slotSelectedNewChartView);
        connect(_parent, &MainWindow::signalSelectedNewChartView, this, &PCSSACharts::slotGroupChartView);
        connect(_parent, &MainWindow::signalChangedArrangementConfig, this, &PCSSACharts::slotChangedArrangementConfig);
    }
    ZData::SSA::DS::SSAScanGenerator* scan_generator = _ssa_ds ? _ssa_ds->getScanGenerator() : nullptr;
    Z_ASSERT((scan_generator) != nullptr);
    // Cuts any connection from an earlier load first, so a second load without an unload does not
    // call slotChangedMode twice per mode change.
    QObject::disconnect(_generator_connection);
    if (scan_generator) {
        _generator_connection = connect(scan_generator, &ZData::SSA::DS::SSAScanGenerator::signalModeChanged, this,
                                        &PCSSACharts::slotChangedMode);
        // Called once at load so the arrangement box reflects the current mode without waiting for
        // the next mode change.
        slotChangedMode();
    }
    return APgController::loadConnections();
}

bool PCSSACharts::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    if (_parent) {
        disconnect(_parent, &MainWindow::signalSelectedNewChartView, this, &PCSSACharts::slotSelectedNewChartView);
        disconnect(_parent, &MainWindow::signalSelectedNewChartView, this, &PCSSACharts::slotGroupChartView);
        disconnect(_parent, &MainWindow::signalChangedArrangementConfig, this,
                   &PCSSACharts::slotChangedArrangementConfig);
    }
    // The generator goes with the class's services; a connection left to a generator that still
    // exists is cut here.
    QObject::disconnect(_generator_connection);
    // The selected view's connections go too, so no trace signal reaches the page between unload
    // and the next selection.
    unloadChartViewConnections();
    return APgController::unloadConnections();
}

bool PCSSACharts::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections..";
    if (_ui) {
        connect(_ui->comb_ssa_plots_arrangement_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCSSACharts::slotUIChartArrangeChanged);
        connect(_ui->b_ssa_show_traces, &QPushButton::released, this, &PCSSACharts::slotUiShowTraces);
        connect(_ui->b_ssa_hide_traces, &QPushButton::released, this, &PCSSACharts::slotUiHideTraces);
        connect(_ui->sb_ssa_power_min, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &PCSSACharts::slotUIPowerAxisMinChanged);
        connect(_ui->sb_ssa_power_max, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &PCSSACharts::slotUIPowerAxisMaxChanged);
        connect(_ui->comb_ssa_paletteWFall, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCSSACharts::slotUIpaletteWfall);
        connect(_ui->comb_ssa_wfall_scale, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCSSACharts::slotUIScaleWFall);
        connect(_ui->comb_ssa_wfall, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCSSACharts::slotUIWfall);
        connect(_ui->comb_ssa_wfall_mode_speed, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCSSACharts::slotUIModeSpeed);
    }
    return APgController::loadUIConnections();
}

bool PCSSACharts::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections..";
    if (_ui) {
        disconnect(_ui->comb_ssa_plots_arrangement_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCSSACharts::slotUIChartArrangeChanged);
        disconnect(_ui->b_ssa_show_traces, &QPushButton::released, this, &PCSSACharts::slotUiShowTraces);
        disconnect(_ui->b_ssa_hide_traces, &QPushButton::released, this, &PCSSACharts::slotUiHideTraces);
        disconnect(_ui->sb_ssa_power_min, QOverload<int>::of(&QSpinBox::valueChanged), this,
                   &PCSSACharts::slotUIPowerAxisMinChanged);
        disconnect(_ui->sb_ssa_power_max, QOverload<int>::of(&QSpinBox::valueChanged), this,
                   &PCSSACharts::slotUIPowerAxisMaxChanged);
        disconnect(_ui->comb_ssa_paletteWFall, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCSSACharts::slotUIpaletteWfall);
        disconnect(_ui->comb_ssa_wfall_scale, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCSSACharts::slotUIScaleWFall);
        disconnect(_ui->comb_ssa_wfall, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCSSACharts::slotUIWfall);
        disconnect(_ui->comb_ssa_wfall_mode_speed, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCSSACharts::slotUIModeSpeed);
    }
    return APgController::unloadUIConnections();
}

// ---- arrangement and generator ------------------------------------------------------------------------------

void PCSSACharts::slotChangedMode()
{
    Z_ASSERT((_ssa_ds) != nullptr);
    ZData::SSA::DS::SSAScanGenerator* scan_generator = _ssa_ds ? _ssa_ds->getScanGenerator() : nullptr;
    Z_ASSERT((scan_generator) != nullptr);
    if (!scan_generator || !_ui)
        return;
    // The arrangement box is disabled exactly while the generator's mode equals S21, and enabled
    // in every other mode.
    _ui->comb_ssa_plots_arrangement_->setEnabled(scan_generator->getMode() != quint8(ZData::SSA::ESSAGeneratorMode::S21));
}

void PCSSACharts::slotUIChartArrangeChanged(int target_idx)
{
    // A negative index comes from a box being cleared and is no arrangement; the chosen one
    // reaches the page again through signalChangedArrangementConfig.
    if (target_idx < 0 || !_parent)
        return;
    _parent->changeArrangementConfig(quint32(target_idx));
}

void PCSSACharts::slotChangedChartType() {}

void PCSSACharts::slotChangedArrangementConfig(quint32 new_config_idx)
{
    if (_ui) {
        // Blocking keeps setCurrentIndex from firing slotUIChartArrangeChanged, which would send
        // the same arrangement back to the main window.
        const QSignalBlocker blocker(_ui->comb_ssa_plots_arrangement_);
        _ui->comb_ssa_plots_arrangement_->setCurrentIndex(int(new_config_idx));
    }
    for (ZSSAChartView* view : qAsConst(_ssa_chart_views))
        view->updateScanData();
}

void PCSSACharts::slotChangedWFallArrangementConfig(quint32 new_config_idx)
{
    if (!_ui)
        return;
    // Blocked so showing the reported value does not run slotUIWfall and toggle the waterfall of
    // every view again.
    const QSignalBlocker blocker(_ui->comb_ssa_wfall);
    _ui->comb_ssa_wfall->setCurrentIndex(int(new_config_idx));
}

// ---- waterfall -----------------------------------------------------------------------------------------------

void PCSSACharts::updateWaterfallControls()
{
    if (!_ui)
        return;
    // Index 1 is the "Enabled" entry; any other index, -1 included, hides the six palette, scale
    // and speed widgets.
    const bool shown = _ui->comb_ssa_wfall->currentIndex() == 1;
    for (QWidget* widget : {static_cast<QWidget*>(_ui->comb_ssa_paletteWFall), static_cast<QWidget*>(_ui->comb_ssa_wfall_scale),
                            static_cast<QWidget*>(_ui->comb_ssa_wfall_mode_speed),
                            static_cast<QWidget*>(_ui->label_ssa_wfall_mode_palette),
                            static_cast<QWidget*>(_ui->label_ssa_wfall_scale),
                            static_cast<QWidget*>(_ui->label_ssa_wfall_mode_speed)})
        widget->setVisible(shown);
}

void PCSSACharts::slotUIWfall(int target_idx)
{
    updateWaterfallControls();
    // Each view is handed the current view list before its waterfall is switched, and target_idx
    // goes through unchanged.
    for (ZSSAChartView* view : qAsConst(_ssa_chart_views)) {
        view->setChartViews(_ssa_chart_views);
        view->setWaterfallEnabled(target_idx);
    }
}

void PCSSACharts::slotUIpaletteWfall(int target_idx)
{
    // A negative index from a cleared box is ignored; a valid one is narrowed to quint8 and set on
    // every SSA view.
    if (target_idx < 0)
        return;
    for (ZSSAChartView* view : qAsConst(_ssa_chart_views))
        view->setWaterfallPalette(quint8(target_idx));
}

void PCSSACharts::slotUIModeSpeed(int target_idx)
{
    if (target_idx < 0)
        return;
    for (ZSSAChartView* view : qAsConst(_ssa_chart_views))
        view->setWaterfallSpeed(quint8(target_idx));
}

void PCSSACharts::slotUIScaleWFall(int target_idx)
{
    if (target_idx < 0)
        return;
    for (ZSSAChartView* view : qAsConst(_ssa_chart_views))
        view->setWaterfallScale(quint8(target_idx));
}

// ---- power axis -----------------------------------------------------------------------------------------------

QList<ZSSAChartView*> PCSSACharts::viewsSelectedFirst() const
{
    // Builds the write order for the power-axis slots: for selected view B and views [A, B, C] the
    // result is [B, A, C], and with no selection it is [A, B, C].
    QList<ZSSAChartView*> views;
    if (_selected_chartview)
        views << _selected_chartview.data();
    for (ZSSAChartView* view : _ssa_chart_views)
        if (!views.contains(view))
            views << view;
    return views;
}

void PCSSACharts::slotUIPowerAxisMinChanged(int value)
{
    if (!_ui)
        return;
    const int max = _ui->sb_ssa_power_max->value();
    // Keeps min strictly below max: with max 10, typing 12 gives 9, shown in the min box under a
    // blocker so this slot is not re-entered.
    if (value >= max) {
        value = max - 1;
        const QSignalBlocker blocker(_ui->sb_ssa_power_min);
        _ui->sb_ssa_power_min->setValue(value);
    }
    for (ZSSAChartView* view : viewsSelectedFirst()) {
        if (ZChart::SSA::ZSSAChartConfig* config = view->getChartConfig()) {
            config->setPowerAxisMin(value);
            // Each view's configuration is notified once, with its own chart type, right after its
            // limit is written.
            config->notifyConfigChanged(config->getChartType());
        }
    }
}

void PCSSACharts::slotUIPowerAxisMaxChanged(int value)
{
    if (!_ui)
        return;
    const int min = _ui->sb_ssa_power_min->value();
    // Mirrors the min slot: with min -50, typing -60 into max gives -49.
    if (min >= value) {
        value = min + 1;
        const QSignalBlocker blocker(_ui->sb_ssa_power_max);
        _ui->sb_ssa_power_max->setValue(value);
    }
    for (ZSSAChartView* view : viewsSelectedFirst()) {
        if (ZChart::SSA::ZSSAChartConfig* config = view->getChartConfig()) {
            config->setPowerAxisMax(value);
            config->notifyConfigChanged(config->getChartType());
        }
    }
}

void PCSSACharts::updatePowerAxisSpinBoxes()
{
    if (!_ui || !_selected_chartview || !_selected_chartview->getChartConfig())
        return;
    ZChart::SSA::ZSSAChartConfig* config = _selected_chartview->getChartConfig();
    // Both boxes are blocked, so showing the selected view's limits does not run the power-axis
    // slots and write them into every other view.
    const QSignalBlocker block_min(_ui->sb_ssa_power_min);
    const QSignalBlocker block_max(_ui->sb_ssa_power_max);
    _ui->sb_ssa_power_min->setValue(int(config->getPowerAxisMin()));
    _ui->sb_ssa_power_max->setValue(int(config->getPowerAxisMax()));
}

// ---- selection -------------------------------------------------------------------------------------------------

void PCSSACharts::slotSelectedNewChartView()
{
    // Cutting the old view's signals first means a trace loaded or removed on it can no longer add
    // or shift rows of the new view.
    unloadChartViewConnections();
    // A selection that is no SSA view makes qobject_cast return null, so the pointer is cleared
    // and the rows stay empty.
    auto* chart_view = _parent ? qobject_cast<ZSSAChartView*>(_parent->selectedChartView()) : nullptr;
    Z_ASSERT((chart_view) != nullptr);
    _selected_chartview = chart_view;
    loadChartViewConnections();
    updatePowerAxisSpinBoxes();
    removeTraceEntries();
    if (!_selected_chartview || !_traces_store)
        return;
    // Every store position is offered, and addTraceEntry skips the holder, empty channels and
    // positions beyond the six pooled rows.
    for (int i = 0; i < _traces_store->getTracesCount(); ++i)
        addTraceEntry(i);
}

void PCSSACharts::slotGroupChartView()
{
    if (!_parent)
        return;
    // Rebuilt from scratch at each selection, so views the main window no longer has drop out and
    // a view listed twice appears once.
    _ssa_chart_views.clear();
    for (ZChart::Abstract::AChartView* view : _parent->chartViews()) {
        auto* ssa_view = qobject_cast<ZSSAChartView*>(view);
        if (ssa_view && !_ssa_chart_views.contains(ssa_view))
            _ssa_chart_views << ssa_view;
    }
}

void PCSSACharts::loadChartViewConnections()
{
    if (!_selected_chartview)
        return;
    ZSSAChartView* view = _selected_chartview.data();
    // The connections are kept so unloadChartViewConnections can cut exactly these, leaving the
    // view's other receivers untouched.
    _view_connections << connect(view, &ZSSAChartView::signalChangedChartType, this, &PCSSACharts::slotChangedChartType)
                      << connect(view, &ZSSAChartView::signalLoadedTrace, this, &PCSSACharts::slotLoadedTrace)
                      << connect(view, &ZSSAChartView::signalRemovingTrace, this, &PCSSACharts::slotRemovingTrace)
                      << connect(view, &ZSSAChartView::signalClearingTraces, this, &PCSSACharts::slotClearingTraces);
}

// Re-posted to the page's thread when called from another one; a nested call returns at once.
void PCSSACharts::unloadChartViewConnections()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { unloadChartViewConnections(); }, Qt::QueuedConnection);
        return;
    }
    if (_unbinding)
        return;
    // The flag is set around the loop so a call reached during the disconnects returns at once.
    _unbinding = true;
    for (const QMetaObject::Connection& connection : qAsConst(_view_connections))
        QObject::disconnect(connection);
    _view_connections.clear();
    _unbinding = false;
}

// ---- trace rows -------------------------------------------------------------------------------------------------

void PCSSACharts::removeTraceEntries()
{
    if (_ui) {
        // takeAt(0) is repeated until it returns null, emptying the layout; deleting a QLayoutItem
        // frees only the item, not the row widget, which goes back to the pool.
        while (QLayoutItem* item = _ui->gl_ssa_chart_traces->takeAt(0))
            delete item;
    }
    if (_entries_pool)
        _entries_pool->releaseAll();
}

// Traces with points only; the holder has no row.
void PCSSACharts::addTraceEntry(int idx)
{
    if (!_traces_store || !_entries_pool || !_selected_chartview || !_ui)
        return;
    ZData::SSA::TrM::SSATraceData* trace = _traces_store->getTrace(idx);
    // A null trace, the holder and a trace whose channel is empty get no row.
    if (!trace || qobject_cast<ZData::SSA::TrM::SSATraceHolderData*>(trace) || trace->isChannelEmpty())
        return;
    // With six rows pooled, a seventh trace gets no row and only a warning is logged.
    if (_entries_pool->freeList().isEmpty()) {
        qWarning().noquote() << tag() << ">> no free trace row for trace" << idx;
        return;
    }
    SSAChartTracesListEntry* entry = _entries_pool->acquire();
    // New rows go under the last row of the grid, in column 0.
    _ui->gl_ssa_chart_traces->addWidget(entry, _ui->gl_ssa_chart_traces->rowCount(), 0);
    entry->setIndex(idx);
    entry->setChartView(_selected_chartview.data());
    entry->setTraceData(trace);
    // The series store is looked up by the same store position the row keeps as its index, so the
    // row toggles that trace's series on the selected view.
    entry->setSeriesStore(_selected_chartview->getTraceSeriesStore(idx));
    entry->show();
}

void PCSSACharts::slotLoadedTrace(int new_trace_data_index)
{
    addTraceEntry(new_trace_data_index);
}

// Every store position above the removed one moves down by one: a row's index stays its trace's
// position, also when the holder (which has no row) goes.
void PCSSACharts::slotRemovingTrace(int removing_trace_data_index)
{
    if (!_entries_pool)
        return;
    QLayout* rows_layout = _ui ? _ui->gl_ssa_chart_traces : nullptr;
    // Example: rows at positions 1, 2 and 3 and position 2 removed, the row of 2 goes back to the
    // pool and the row of 3 becomes 2; removing the holder finds no row and only shifts.
    if (SSAChartTracesListEntry* row = Abstract::takeRowAt(_entries_pool->usedList(), rows_layout, removing_trace_data_index))
        _entries_pool->release(row);
    Abstract::shiftRowsAbove(_entries_pool->usedList(), removing_trace_data_index);
}

void PCSSACharts::slotClearingTraces()
{
    removeTraceEntries();
}

void PCSSACharts::slotUiShowTraces()
{
    // Pressing the button with no SSA view selected trips the assert and otherwise does nothing.
    Z_ASSERT((_selected_chartview) != nullptr);
    if (_selected_chartview)
        _selected_chartview->setAllTracesVisible(true);
}

void PCSSACharts::slotUiHideTraces()
{
    Z_ASSERT((_selected_chartview) != nullptr);
    if (_selected_chartview)
        _selected_chartview->setAllTracesVisible(false);
}

} // namespace SSA
} // namespace Controller
