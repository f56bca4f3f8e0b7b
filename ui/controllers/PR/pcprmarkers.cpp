#include "ui/controllers/PR/pcprmarkers.h"

#include "charts/PR/prchartenumprinter.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarksstore.h"
#include "core/common/logger.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "ui/components/PR/prmarktoolbox.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/zdoublevalidator.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>

using Ui::Components::PR::PRMarkToolbox;
using ZChart::PR::ZPRChartView;
using ZChart::PR::ZPRMark;
using ZChart::PR::ZPRMarksStore;

namespace Controller {
namespace PR {

PCPRMarkers::PCPRMarkers(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCPRMarkers");
}

PCPRMarkers::~PCPRMarkers()
{
    for (const QMetaObject::Connection& connection : qAsConst(_view_connections))
        QObject::disconnect(connection);
    _view_connections.clear();
    delete _toolboxes_pool;
    _toolboxes_pool = nullptr;
}

ZPRChartView* PCPRMarkers::getChartView() const
{
    return _chart_view.data();
}

ZPRMarksStore* PCPRMarkers::getMarksStore() const
{
    return _marks_store.data();
}

void PCPRMarkers::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    APgController::initDependencies();
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    _pr_ds = preset ? qobject_cast<ZData::PR::SPRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_pr_ds) != nullptr);
    _pr_tr = preset ? qobject_cast<ZData::PR::SPRTraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_pr_tr) != nullptr);
}

// Leaving the field never creates a mark: only Return and the button do.
void PCPRMarkers::initPage()
{
    APgController::initPage();
    if (!_ui)
        return;
    _ui->le_pr_add_mark_freq->init();
    _ui->le_pr_add_mark_freq->setEmitOnFocusOut(false);
}

void PCPRMarkers::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources";
    APgController::loadResources();
    if (_ui && !_freq_validator) {
        _freq_validator = new Ui::Components::ZDoubleValidator(0.0, 0.0, 2, _ui->le_pr_add_mark_freq);
        _ui->le_pr_add_mark_freq->setValidator(_freq_validator);
    }
    if (!_toolboxes_pool)
        _toolboxes_pool = new ToolboxesPool(TOOLBOXES_COUNT);
    // Nothing is bound yet: the add and remove controls wait for a view.
    if (_ui) {
        _ui->le_pr_add_mark_freq->setEnabled(false);
        _ui->b_pr_add_mark_freq->setEnabled(false);
        _ui->b_pr_remove_marks->setEnabled(false);
    }
    if (_pr_ds)
        slotChangedUseCWMode(_pr_ds->isUseCWMode());
}

void PCPRMarkers::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources";
    _chart_view = nullptr;
    _marks_store = nullptr;
    removeMarkToolboxes();
    if (_ui)
        _ui->le_pr_add_mark_freq->setValidator(nullptr);
    delete _freq_validator;
    _freq_validator = nullptr;
    delete _toolboxes_pool;
    _toolboxes_pool = nullptr;
    clearSeriesList();
    APgController::unloadResources();
}

bool PCPRMarkers::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections";
    if (_parent)
        connect(_parent, &MainWindow::signalSelectedNewChartView, this, &PCPRMarkers::slotSelectedNewChartView);
    if (_pr_ds) {
        if (ZData::PR::DS::PRRangeSliced* range = _pr_ds->getScanRange())
            connect(range, &ZData::PR::DS::PRRangeSliced::signalUpdated, this, &PCPRMarkers::slotRangeUpdated);
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedUseCWMode, this, &PCPRMarkers::slotChangedUseCWMode);
    }
    if (ZData::PR::TrM::PRTracesStore* store = _pr_tr ? _pr_tr->getTracesStore() : nullptr) {
        using Store = ZData::PR::TrM::PRTracesStore;
        connect(store, &Store::signalLoadedTrace, this, &PCPRMarkers::slotLoadedTrace);
        connect(store, &Store::signalClearedTraces, this, &PCPRMarkers::slotClearedTraces);
    }
    return APgController::loadConnections();
}

// The scan range's and the traces store's connections end with those objects, which the services
// delete on unload.
bool PCPRMarkers::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections";
    if (_parent)
        disconnect(_parent, &MainWindow::signalSelectedNewChartView, this, &PCPRMarkers::slotSelectedNewChartView);
    if (_pr_ds)
        disconnect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedUseCWMode, this,
                   &PCPRMarkers::slotChangedUseCWMode);
    disconnectChartViewSlots();
    return APgController::unloadConnections();
}

bool PCPRMarkers::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections";
    if (_ui) {
        connect(_ui->b_pr_add_mark_freq, &QPushButton::released, this, &PCPRMarkers::slotUICreateMark);
        connect(_ui->le_pr_add_mark_freq, &QLineEdit::returnPressed, this, &PCPRMarkers::slotUICreateMark);
        connect(_ui->comb_pr_add_mark_series, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCPRMarkers::slotUiChangedAddMarkSeries);
        connect(_ui->cb_pr_show_marks, &QCheckBox::stateChanged, this, &PCPRMarkers::slotChangedShowMarks);
        connect(_ui->b_pr_remove_marks, &QPushButton::released, this, &PCPRMarkers::slotClearMarks);
    }
    return APgController::loadUIConnections();
}

bool PCPRMarkers::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections";
    if (_ui) {
        disconnect(_ui->b_pr_add_mark_freq, &QPushButton::released, this, &PCPRMarkers::slotUICreateMark);
        disconnect(_ui->le_pr_add_mark_freq, &QLineEdit::returnPressed, this, &PCPRMarkers::slotUICreateMark);
        disconnect(_ui->comb_pr_add_mark_series, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCPRMarkers::slotUiChangedAddMarkSeries);
        disconnect(_ui->cb_pr_show_marks, &QCheckBox::stateChanged, this, &PCPRMarkers::slotChangedShowMarks);
        disconnect(_ui->b_pr_remove_marks, &QPushButton::released, this, &PCPRMarkers::slotClearMarks);
    }
    return APgController::unloadUIConnections();
}

void PCPRMarkers::updateUI()
{
    APgController::updateUI();
    updateTargetLabels();
    updateControlsState();
    updateSeriesIndex();
}

void PCPRMarkers::slotRetranslate()
{
    APgController::slotRetranslate();
    updateTargetLabels();
}

// The callers' assertions have logged what is missing.
bool PCPRMarkers::hasBinding() const
{
    return _chart_view && _marks_store;
}

// ---- binding to the selected view ------------------------------------------------------------------------

void PCPRMarkers::slotSelectedNewChartView()
{
    disconnectChartViewSlots();
    _chart_view = _parent ? qobject_cast<ZPRChartView*>(_parent->selectedChartView()) : nullptr;
    Z_ASSERT((_chart_view) != nullptr);
    _marks_store = _chart_view ? _chart_view->getMarksStore() : nullptr;
    Z_ASSERT((_marks_store) != nullptr);
    connectChartViewSlots();
    removeMarkToolboxes();
    addMarkToolboxes();
    updateRange();
    updateUI();
}

void PCPRMarkers::connectChartViewSlots()
{
    if (!_chart_view) {
        qWarning().noquote() << tag() << ">> tried to connect slots to empty chartview";
        return;
    }
    _view_connections << connect(_chart_view, &ZPRChartView::signalChangedChartType, this,
                                 &PCPRMarkers::slotChangedChartType)
                      << connect(_chart_view, &ZPRChartView::signalAxesRangeChanged, this,
                                 &PCPRMarkers::slotRangeUpdated)
                      << connect(_chart_view, &ZPRChartView::signalConfigChangesApplied, this,
                                 &PCPRMarkers::slotChartConfigChangesApplied)
                      << connect(_chart_view, &ZPRChartView::signalRemovingTrace, this,
                                 &PCPRMarkers::slotRemovingChartTrace);
    if (!_marks_store) {
        qWarning().noquote() << tag() << ">> tried to connect slots from empty marks store";
        return;
    }
    _view_connections << connect(_marks_store, &ZPRMarksStore::signalCleared, this, &PCPRMarkers::slotClearedMarks)
                      << connect(_marks_store, &ZPRMarksStore::signalCreated, this, &PCPRMarkers::slotCreatedMark)
                      << connect(_marks_store, &ZPRMarksStore::signalRemoving, this,
                                 &PCPRMarkers::slotRemovingMark);
}

void PCPRMarkers::disconnectChartViewSlots()
{
    if (!_chart_view)
        qWarning().noquote() << tag() << ">> tried to disconnect slots from empty chartview";
    else if (!_marks_store)
        qWarning().noquote() << tag() << ">> tried to disconnect slots from empty marks store";
    // The handles also cover a view or store that has gone meanwhile.
    for (const QMetaObject::Connection& connection : qAsConst(_view_connections))
        QObject::disconnect(connection);
    _view_connections.clear();
}

// ---- toolboxes -------------------------------------------------------------------------------------------

void PCPRMarkers::removeMarkToolboxes()
{
    if (_ui) {
        while (QLayoutItem* item = _ui->gl_pr_marks_list->takeAt(0))
            delete item;
    }
    if (_toolboxes_pool)
        _toolboxes_pool->releaseAll();
}

void PCPRMarkers::addMarkToolboxes()
{
    if (!_marks_store)
        return;
    for (ZPRMark* mark : _marks_store->getMarks())
        addMarkToolbox(mark);
}

void PCPRMarkers::addMarkToolbox(ZPRMark* mark)
{
    if (!_toolboxes_pool || !_ui || !mark)
        return;
    PRMarkToolbox* toolbox = _toolboxes_pool->acquire();
    if (!toolbox)
        return;
    _ui->gl_pr_marks_list->addWidget(toolbox);
    toolbox->setChartView(_chart_view.data());
    toolbox->setMark(mark);
    toolbox->show();
}

void PCPRMarkers::slotCreatedMark(int new_mark_index)
{
    updateControlsState();
    if (!_marks_store || new_mark_index < 0 || new_mark_index >= _marks_store->getMarks().size())
        return;
    addMarkToolbox(_marks_store->getMark(new_mark_index));
}

// The store announces the removal while it still holds the mark; the controls already show the store
// without it.
void PCPRMarkers::slotRemovingMark(int removing_mark_index)
{
    updateControlsState(true);
    if (!_toolboxes_pool || !_ui)
        return;
    PRMarkToolbox* found = nullptr;
    for (PRMarkToolbox* toolbox : _toolboxes_pool->usedList()) {
        if (toolbox->getMark() && quint16(toolbox->getMark()->getIndex()) == quint16(removing_mark_index)) {
            found = toolbox;
            break;
        }
    }
    if (!found)
        return;
    const int at = _ui->gl_pr_marks_list->indexOf(found);
    if (at >= 0)
        delete _ui->gl_pr_marks_list->takeAt(at);
    _toolboxes_pool->release(found);
}

void PCPRMarkers::slotClearedMarks()
{
    removeMarkToolboxes();
    updateUI();
}

void PCPRMarkers::slotClearMarks()
{
    Z_ASSERT((_marks_store) != nullptr);
    if (!hasBinding())
        return;
    _marks_store->clearMarks();
    removeMarkToolboxes();
    updateUI();
}

void PCPRMarkers::slotChangedShowMarks(int new_state)
{
    Z_ASSERT((_marks_store) != nullptr);
    if (!hasBinding())
        return;
    _marks_store->setMarksVisible(new_state == Qt::Checked);
}

// ---- creating a mark -------------------------------------------------------------------------------------

void PCPRMarkers::slotUICreateMark()
{
    Z_ASSERT((_marks_store) != nullptr);
    if (!hasBinding() || !_ui)
        return;
    bool ok = false;
    const double value = QLocale::c().toDouble(_ui->le_pr_add_mark_freq->text(), &ok);
    if (ok) {
        _marks_store->createMark(true, value);
        return;
    }
    // The box logs the whole line and shows the part after ">>".
    //% "entered mark's target value in wrong format"
    ZCore::Logger::execWarning(tag() + QStringLiteral(" >> ") + qtTrId("nb_err_enter_bad_freq"), nullptr);
}

// ---- range and labels ------------------------------------------------------------------------------------

void PCPRMarkers::updateRange()
{
    if (!_chart_view || !_freq_validator || !_ui)
        return;
    double min = 0.0;
    double max = 0.0;
    _chart_view->getXRange(&min, &max);
    _freq_validator->setBounds(min, max);
    _ui->le_pr_add_mark_freq->setText(QString::number(min, 'f', 2));
}

void PCPRMarkers::updateTargetLabels()
{
    if (!_chart_view || !_ui)
        return;
    _ui->l_pr_add_mark_title->setText(EnumPrinter::toString(_chart_view->getTargetLabels()) + QStringLiteral(":"));
    _ui->l_pr_add_mark_units->setText(EnumPrinter::toString(_chart_view->getTargetUnits()));
}

void PCPRMarkers::slotChangedChartType()
{
    updateRange();
    updateTargetLabels();
}

void PCPRMarkers::slotChartConfigChangesApplied()
{
    updateRange();
    updateTargetLabels();
}

void PCPRMarkers::slotRangeUpdated()
{
    updateRange();
}

void PCPRMarkers::updateControlsState(bool removing_one)
{
    Z_ASSERT((_chart_view) != nullptr);
    Z_ASSERT((_marks_store) != nullptr);
    if (!_ui || !_chart_view || !_marks_store)
        return;
    int count = _marks_store->getMarks().size();
    if (removing_one && count > 0)
        --count;
    _ui->cb_pr_show_marks->setChecked(_marks_store->areMarksVisible());
    _ui->b_pr_remove_marks->setEnabled(count > 0);
    const bool full = count >= int(TOOLBOXES_COUNT);
    _ui->le_pr_add_mark_freq->setEnabled(!full);
    _ui->b_pr_add_mark_freq->setEnabled(!full);
}

// ---- series list ----------------------------------------------------------------------------------------

void PCPRMarkers::updateSeriesIndex()
{
    Z_ASSERT((_chart_view) != nullptr);
    if (!_chart_view || !_ui)
        return;
    const QSignalBlocker blocker(_ui->comb_pr_add_mark_series);
    _ui->comb_pr_add_mark_series->setCurrentIndex(int(_chart_view->getTargetSeriesIdx()));
}

void PCPRMarkers::slotLoadedTrace(int new_trace_data_index)
{
    ZData::PR::TrM::PRTracesStore* traces_store = _pr_tr ? _pr_tr->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    if (!traces_store || !_ui)
        return;
    if (new_trace_data_index < 0 || new_trace_data_index >= traces_store->getTracesCount()) {
        qWarning().noquote() << tag() << ">> no stored trace at index" << new_trace_data_index;
        return;
    }
    _ui->comb_pr_add_mark_series->addItem(traces_store->getTrace(new_trace_data_index)->getName());
}

void PCPRMarkers::slotRemovingChartTrace(int removing_trace_data_index)
{
    if (!_ui)
        return;
    QComboBox* box = _ui->comb_pr_add_mark_series;
    const QSignalBlocker blocker(box);
    const int row = removing_trace_data_index + 1;
    if (row >= 1 && row < box->count())
        box->removeItem(row);
    Z_ASSERT((_chart_view) != nullptr);
    if (_chart_view)
        box->setCurrentIndex(int(_chart_view->getTargetSeriesIdx()));
}

void PCPRMarkers::slotClearedTraces()
{
    clearSeriesList();
}

void PCPRMarkers::clearSeriesList()
{
    if (!_ui)
        return;
    QComboBox* box = _ui->comb_pr_add_mark_series;
    if (box->count() < 2)
        return;
    const QSignalBlocker blocker(box);
    while (box->count() > 1)
        box->removeItem(1);
    box->setCurrentIndex(0);
}

void PCPRMarkers::slotUiChangedAddMarkSeries(int new_index)
{
    Z_ASSERT((_chart_view) != nullptr);
    if (!_chart_view || new_index < 0)
        return;
    _chart_view->setTargetSeriesIdx(quint16(new_index));
}

void PCPRMarkers::slotChangedUseCWMode(bool cw_mode_enabled)
{
    if (_main_menu_button)
        _main_menu_button->setEnabled(!cw_mode_enabled);
}

} // namespace PR
} // namespace Controller
