#include "ui/controllers/PR/pcprcharts.h"

#include "charts/PR/prchartenumprinter.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "core/common/modules/ui.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/prtypes.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "ui/components/PR/prcharttraceslistentry.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/configurator/uipreset.h"
#include "ui/controllers/PR/pccharts/prchartsbasepage.h"
#include "ui/controllers/PR/pccharts/prchartsdtfpage.h"
#include "ui/controllers/PR/pccharts/prchartsgridpage.h"
#include "ui/controllers/PR/pccharts/prchartslosspage.h"
#include "ui/controllers/PR/pccharts/prchartsphasepage.h"
#include "ui/controllers/PR/pccharts/prchartsswrpage.h"
#include "ui/controllers/abstract/sweeprest.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QIcon>
#include <QPushButton>

#include <memory>

using ZChart::PR::EPRChartType;
using ZChart::PR::ZPRChartConfig;
using ZChart::PR::ZPRChartView;
using ZData::PR::EPRScanChannels;
using Entry = Ui::Components::PR::PRChartTracesListEntry;
namespace Pages = Ui::PR::PgCharts_Page;

namespace Controller {
namespace PR {

namespace {

template <typename W, typename F>
void withBlocked(W* widget, F&& set)
{
    const bool was_blocked = widget->blockSignals(true);
    set();
    widget->blockSignals(was_blocked);
}

} // namespace

PCPRCharts::PCPRCharts(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCPRCharts");
}

PCPRCharts::~PCPRCharts()
{
    qDeleteAll(_chart_pages);
    _chart_pages.clear();
    delete _traces_pool;
    _traces_pool = nullptr;
}

void PCPRCharts::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    _pr_ds = preset ? qobject_cast<ZData::PR::SPRDataScan*>(preset->getDataScan()) : nullptr;
    _pr_traces = preset ? qobject_cast<ZData::PR::SPRTraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_pr_ds) != nullptr);
    Z_ASSERT((_pr_traces) != nullptr);
}

void PCPRCharts::initPage()
{
    qDebug().noquote() << tag() << ">> initPage";
    APgController::initPage();
    fillScanChannels();
}

Pages::PRChartsBasePage* PCPRCharts::chartPage(EPRChartType type) const
{
    return _chart_pages.value(type, nullptr);
}

QList<Entry*> PCPRCharts::usedTraceEntries() const
{
    return _traces_pool ? _traces_pool->usedList() : QList<Entry*>();
}

// ---- life cycle ----------------------------------------------------------------------------------

void PCPRCharts::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources";
    APgController::loadResources();
    createChartPages();
    _traces_store = _pr_traces ? _pr_traces->getTracesStore() : nullptr;
    Z_ASSERT((_traces_store) != nullptr);
    _traces_pool = new EntryPool(6);
    for (Entry* entry : _traces_pool->freeList())
        entry->create();
    _resources_loaded = true;
}

void PCPRCharts::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources";
    _resources_loaded = false;
    for (Pages::PRChartsBasePage* page : qAsConst(_chart_pages)) {
        if (_ui)
            _ui->gl_pr_plot_options->removeWidget(page);
        delete page;
    }
    _chart_pages.clear();
    if (_ui && _traces_pool) {
        for (Entry* entry : _traces_pool->usedList())
            _ui->gl_pr_chart_traces->removeWidget(entry);
    }
    _traces_store = nullptr;
    delete _traces_pool;
    _traces_pool = nullptr;
    APgController::unloadResources();
}

bool PCPRCharts::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections";
    if (_parent) {
        connect(_parent, &MainWindow::signalSelectedNewChartView, this, &PCPRCharts::slotSelectedNewChartView);
        connect(_parent, &MainWindow::signalChangedArrangementConfig, this, &PCPRCharts::slotChangedArrangementConfig);
    }
    if (_pr_ds) {
        if (ZData::PR::DS::PRRangeSliced* range = _pr_ds->getScanRange())
            connect(range, &ZData::PR::DS::PRRangeSliced::signalUpdated, this, &PCPRCharts::slotRangeUpdated,
                    Qt::UniqueConnection);
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedUseCWMode, this, &PCPRCharts::slotChangedUseCWMode);
        // The menu entry follows the CW mode in force when the class is entered.
        slotChangedUseCWMode(_pr_ds->isUseCWMode());
    }
    if (_pr_traces)
        connect(_pr_traces, &ZData::PR::SPRTraces::signalSavedMemoryFile, this, &PCPRCharts::slotTracesSavedMemoryFile);
    return APgController::loadConnections();
}

bool PCPRCharts::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections";
    if (_parent) {
        disconnect(_parent, &MainWindow::signalSelectedNewChartView, this, &PCPRCharts::slotSelectedNewChartView);
        disconnect(_parent, &MainWindow::signalChangedArrangementConfig, this,
                   &PCPRCharts::slotChangedArrangementConfig);
    }
    if (_pr_ds)
        disconnect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedUseCWMode, this, &PCPRCharts::slotChangedUseCWMode);
    if (_pr_traces)
        disconnect(_pr_traces, &ZData::PR::SPRTraces::signalSavedMemoryFile, this,
                   &PCPRCharts::slotTracesSavedMemoryFile);
    unloadChartViewConnections();
    return APgController::unloadConnections();
}

bool PCPRCharts::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections";
    if (_ui) {
        connect(_ui->comb_pr_plots_arrangement, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCPRCharts::slotUIChartArrangeChanged);
        connect(_ui->comb_pr_plots_scan_channel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCPRCharts::slotUIChartScanChannelChanged);
        connect(_ui->comb_pr_plots_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCPRCharts::slotUIChartTypeChanged);
        connect(_ui->cb_pr_x_axis_use_alt_ticks, &QCheckBox::stateChanged, this,
                &PCPRCharts::slotUIXAxisUseAltTicksChanged);
        connect(_ui->cb_pr_y_axis_use_alt_ticks, &QCheckBox::stateChanged, this,
                &PCPRCharts::slotUIYAxisUseAltTicksChanged);
        connect(_ui->b_pr_show_traces, &QPushButton::released, this, &PCPRCharts::slotUiShowTraces);
        connect(_ui->b_pr_hide_traces, &QPushButton::released, this, &PCPRCharts::slotUiHideTraces);
    }
    return APgController::loadUIConnections();
}

bool PCPRCharts::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections";
    if (_ui) {
        disconnect(_ui->comb_pr_plots_arrangement, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCPRCharts::slotUIChartArrangeChanged);
        disconnect(_ui->comb_pr_plots_scan_channel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCPRCharts::slotUIChartScanChannelChanged);
        disconnect(_ui->comb_pr_plots_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCPRCharts::slotUIChartTypeChanged);
        disconnect(_ui->cb_pr_x_axis_use_alt_ticks, &QCheckBox::stateChanged, this,
                   &PCPRCharts::slotUIXAxisUseAltTicksChanged);
        disconnect(_ui->cb_pr_y_axis_use_alt_ticks, &QCheckBox::stateChanged, this,
                   &PCPRCharts::slotUIYAxisUseAltTicksChanged);
        disconnect(_ui->b_pr_show_traces, &QPushButton::released, this, &PCPRCharts::slotUiShowTraces);
        disconnect(_ui->b_pr_hide_traces, &QPushButton::released, this, &PCPRCharts::slotUiHideTraces);
    }
    return APgController::unloadUIConnections();
}

void PCPRCharts::slotRetranslate()
{
    APgController::slotRetranslate();
    retranslateChartTypes();
}

void PCPRCharts::slotUICInitialized()
{
    APgController::slotUICInitialized();
    fillArrangements();
}

// ---- arrangements --------------------------------------------------------------------------------

void PCPRCharts::slotUIChartArrangeChanged(int target_idx)
{
    if (target_idx < 0 || !_parent)
        return;
    _parent->changeArrangementConfig(quint32(target_idx));
}

void PCPRCharts::slotChangedArrangementConfig(quint32 new_config_idx)
{
    if (!_ui)
        return;
    QComboBox* box = _ui->comb_pr_plots_arrangement;
    withBlocked(box, [&] { box->setCurrentIndex(int(new_config_idx)); });
}

void PCPRCharts::fillScanChannels()
{
    if (!_ui)
        return;
    QComboBox* box = _ui->comb_pr_plots_scan_channel;
    withBlocked(box, [&] {
        box->addItem(EnumPrinter::toString(EPRScanChannels::S11), 1);
        box->addItem(EnumPrinter::toString(EPRScanChannels::S21), 2);
        box->setCurrentIndex(-1);
    });
}

void PCPRCharts::fillArrangements()
{
    if (!_ui)
        return;
    UI::UIConfig::UIPreset* preset = UI::UIConfigurator::instance().preset(ZData::EDeviceClasses::VNA_PR);
    if (!preset)
        return;
    QComboBox* box = _ui->comb_pr_plots_arrangement;
    withBlocked(box, [&] {
        box->clear();
        for (int i = 0; i < preset->chart_arranges.size(); ++i)
            box->addItem(QIcon(preset->chart_arranges.at(i).picture), QString(), i);
        box->setCurrentIndex(-1);
    });
}

// ---- binding -------------------------------------------------------------------------------------

void PCPRCharts::slotSelectedNewChartView()
{
    qDebug().noquote() << tag() << ">> slotSelectedNewChartView";
    unloadChartViewConnections();
    auto* chart_view = _parent ? qobject_cast<ZPRChartView*>(_parent->selectedChartView()) : nullptr;
    Z_ASSERT((chart_view) != nullptr);
    _selected_chartview = chart_view;
    if (!chart_view || !_ui)
        return;
    loadChartViewConnections();
    QComboBox* channels = _ui->comb_pr_plots_scan_channel;
    withBlocked(channels,
                [&] { channels->setCurrentText(EnumPrinter::toString(chart_view->getScanChannel())); });
    fillChartTypes();
    retranslateChartTypes();
    selectChartType();
    showChartPage(chart_view->getChartType());
    reloadTraceEntries();
    QCheckBox* x = _ui->cb_pr_x_axis_use_alt_ticks;
    QCheckBox* y = _ui->cb_pr_y_axis_use_alt_ticks;
    withBlocked(x, [&] { x->setChecked(chart_view->getXAxisUseAltTicks()); });
    withBlocked(y, [&] { y->setChecked(chart_view->getYAxisUseAltTicks()); });
    updateAltTicksVisibility();
}

void PCPRCharts::loadChartViewConnections()
{
    if (!_selected_chartview)
        return;
    ZPRChartView* view = _selected_chartview;
    connect(view, &ZPRChartView::signalChangedChartType, this, &PCPRCharts::slotChangedChartType, Qt::UniqueConnection);
    connect(view, &ZPRChartView::signalLoadedTrace, this, &PCPRCharts::slotLoadedTrace, Qt::UniqueConnection);
    connect(view, &ZPRChartView::signalRemovingTrace, this, &PCPRCharts::slotRemovingTrace, Qt::UniqueConnection);
    connect(view, &ZPRChartView::signalClearingTraces, this, &PCPRCharts::slotClearingTraces, Qt::UniqueConnection);
}

void PCPRCharts::unloadChartViewConnections()
{
    if (!_selected_chartview)
        return;
    ZPRChartView* view = _selected_chartview;
    disconnect(view, &ZPRChartView::signalChangedChartType, this, &PCPRCharts::slotChangedChartType);
    disconnect(view, &ZPRChartView::signalLoadedTrace, this, &PCPRCharts::slotLoadedTrace);
    disconnect(view, &ZPRChartView::signalRemovingTrace, this, &PCPRCharts::slotRemovingTrace);
    disconnect(view, &ZPRChartView::signalClearingTraces, this, &PCPRCharts::slotClearingTraces);
}

// ---- chart type ----------------------------------------------------------------------------------

void PCPRCharts::fillChartTypes()
{
    if (!_selected_chartview || !_ui)
        return;
    QComboBox* box = _ui->comb_pr_plots_type;
    withBlocked(box, [&] {
        box->clear();
        for (EPRChartType type : ZPRChartConfig::getChartTypes(_selected_chartview->getScanChannel()))
            box->addItem(QString(), uint(type));
        box->setCurrentIndex(-1);
        updateDTFAvailability();
    });
}

void PCPRCharts::retranslateChartTypes()
{
    if (!_ui)
        return;
    QComboBox* box = _ui->comb_pr_plots_type;
    for (int row = 0; row < box->count(); ++row)
        box->setItemText(row, EnumPrinter::toString(EPRChartType(box->itemData(row).toInt())));
    box->adjustSize();
}

void PCPRCharts::selectChartType()
{
    if (!_selected_chartview || !_ui)
        return;
    QComboBox* box = _ui->comb_pr_plots_type;
    const int row = box->findData(uint(_selected_chartview->getChartType()), Qt::UserRole, Qt::MatchExactly);
    if (row >= 0)
        withBlocked(box, [&] { box->setCurrentIndex(row); });
}

void PCPRCharts::updateDTFAvailability()
{
    if (!_ui || !_pr_ds)
        return;
    ZData::PR::DS::PRRangeSliced* range = _pr_ds->getScanRange();
    if (!range)
        return;
    QComboBox* box = _ui->comb_pr_plots_type;
    const int row = box->findData(uint(EPRChartType::DTF), Qt::UserRole, Qt::MatchExactly);
    if (row >= 0)
        Utility::UI::setComboBoxItemEnabled(box, row, !range->isZeroSpan());
}

void PCPRCharts::slotRangeUpdated()
{
    updateDTFAvailability();
}

void PCPRCharts::slotUIChartTypeChanged(int)
{
    Z_ASSERT((_selected_chartview) != nullptr);
    if (!_selected_chartview || !_ui)
        return;
    const QVariant data = _ui->comb_pr_plots_type->currentData(Qt::UserRole);
    if (!data.isValid())
        return;
    _selected_chartview->setChartType(EPRChartType(quint16(data.toUInt())));
}

void PCPRCharts::slotChangedChartType()
{
    if (!_selected_chartview)
        return;
    selectChartType();
    showChartPage(_selected_chartview->getChartType());
    updateAltTicksVisibility();
}

// ---- scan channel --------------------------------------------------------------------------------

void PCPRCharts::slotUIChartScanChannelChanged(int target_idx)
{
    Z_ASSERT((_selected_chartview) != nullptr);
    if (!_selected_chartview || !_ui || !_pr_ds || target_idx < 0)
        return;
    _ui->comb_pr_plots_scan_channel->setEnabled(false);
    _ui->comb_pr_plots_type->setEnabled(false);
    Abstract::runWhenSweepRests(_pr_ds, this, [this, target_idx] { applyScanChannel(target_idx); });
}

// The deferred half of a scan-channel change. Run while the page is unloaded (or nothing is bound)
// it sets what needs no page resource: the channel, a type the channel offers, the boxes and the
// sweep.
void PCPRCharts::applyScanChannel(int target_idx)
{
    if (_ui) {
        _ui->comb_pr_plots_scan_channel->setEnabled(true);
        _ui->comb_pr_plots_type->setEnabled(true);
    }
    const auto channel = EPRScanChannels(target_idx + 1);
    if (_selected_chartview) {
        _selected_chartview->setScanChannel(channel);
        if (_resources_loaded && _ui) {
            fillChartTypes();
            retranslateChartTypes();
            _ui->comb_pr_plots_type->setCurrentIndex(0);
            reloadTraceEntries();
            updateAltTicksVisibility();
        } else {
            const QVector<EPRChartType> offered = ZPRChartConfig::getChartTypes(channel);
            if (!offered.isEmpty() && !offered.contains(_selected_chartview->getChartType()))
                _selected_chartview->setChartType(offered.first());
        }
    }
    if (_pr_ds)
        _pr_ds->setIsPaused(false, true);
}

// ---- ticks ---------------------------------------------------------------------------------------

void PCPRCharts::slotUIXAxisUseAltTicksChanged(int new_state)
{
    Z_ASSERT((_selected_chartview) != nullptr);
    if (_selected_chartview)
        _selected_chartview->setXAxisUseAltTicks(new_state == Qt::Checked);
}

void PCPRCharts::slotUIYAxisUseAltTicksChanged(int new_state)
{
    Z_ASSERT((_selected_chartview) != nullptr);
    if (_selected_chartview)
        _selected_chartview->setYAxisUseAltTicks(new_state == Qt::Checked);
}

void PCPRCharts::updateAltTicksVisibility()
{
    if (!_selected_chartview || !_ui)
        return;
    const bool visible = !_selected_chartview->isCircularChart();
    _ui->cb_pr_x_axis_use_alt_ticks->setVisible(visible);
    _ui->cb_pr_y_axis_use_alt_ticks->setVisible(visible);
}

// ---- panels --------------------------------------------------------------------------------------

template <typename T>
T* PCPRCharts::createChartPage(const QString& key)
{
    T* page = new T(_parent, key);
    page->create();
    return page;
}

void PCPRCharts::createChartPages()
{
    auto* dtf = createChartPage<Pages::PRChartsDTFPage>(QStringLiteral("DTF"));
    auto* log_mag = createChartPage<Pages::PRChartsGridPage>(QStringLiteral("LOG_MAG"));
    log_mag->setChartType(EPRChartType::LOG_MAG);
    auto* lin_mag = createChartPage<Pages::PRChartsGridPage>(QStringLiteral("LIN_MAG"));
    lin_mag->setChartType(EPRChartType::LIN_MAG);
    auto* phase = createChartPage<Pages::PRChartsPhasePage>(QStringLiteral("LIN_PHASE"));
    auto* loss = createChartPage<Pages::PRChartsLossPage>(QStringLiteral("LOSS"));
    auto* swr = createChartPage<Pages::PRChartsSWRLinePage>(QStringLiteral("SWR"));
    swr->setChartType(EPRChartType::SWR);
    auto* smith = createChartPage<Pages::PRChartsSWRCircularPage>(QStringLiteral("SMITH"));
    smith->setChartType(EPRChartType::SMITH);
    auto* polar = createChartPage<Pages::PRChartsSWRCircularPage>(QStringLiteral("POLAR"));
    polar->setChartType(EPRChartType::POLAR);

    _chart_pages.insert(EPRChartType::DTF, dtf);
    _chart_pages.insert(EPRChartType::LOG_MAG, log_mag);
    _chart_pages.insert(EPRChartType::LIN_MAG, lin_mag);
    _chart_pages.insert(EPRChartType::PHASE, phase);
    _chart_pages.insert(EPRChartType::LOSS, loss);
    _chart_pages.insert(EPRChartType::SWR, swr);
    _chart_pages.insert(EPRChartType::SMITH, smith);
    _chart_pages.insert(EPRChartType::POLAR, polar);
    const QList<QPair<EPRChartType, QString>> plain = {{EPRChartType::UNWRAP_PHASE, QStringLiteral("UNWRAP_PHASE")},
                                                       {EPRChartType::GROUP_DELAY, QStringLiteral("GROUP_DELAY")},
                                                       {EPRChartType::IMP_ABS, QStringLiteral("IMP_ABS")},
                                                       {EPRChartType::IMP_RE, QStringLiteral("IMP_RE")},
                                                       {EPRChartType::IMP_IM, QStringLiteral("IMP_IM")}};
    for (const auto& p : plain)
        _chart_pages.insert(p.first, createChartPage<Pages::PRChartsBasePage>(p.second));
    if (_ui) {
        for (quint16 t = 0; t < quint16(EPRChartType::END); ++t)
            _ui->gl_pr_plot_options->addWidget(_chart_pages.value(EPRChartType(t)), 0, 0, 1, 1);
    }
}

void PCPRCharts::showChartPage(EPRChartType type)
{
    for (Pages::PRChartsBasePage* page : qAsConst(_chart_pages))
        page->hide();
    Pages::PRChartsBasePage* target_page = _chart_pages.value(type, nullptr);
    Z_ASSERT((target_page) != nullptr);
    if (target_page)
        target_page->show();
}

// ---- trace entries -------------------------------------------------------------------------------

void PCPRCharts::addTraceEntry(int trace_idx)
{
    if (!_selected_chartview || !_traces_store || !_traces_pool || !_ui)
        return;
    if (trace_idx < 0 || trace_idx >= _traces_store->getTracesCount())
        return;
    const EPRScanChannels channel = _selected_chartview->getScanChannel();
    ZData::PR::TrM::PRTraceData* trace = _traces_store->getTrace(trace_idx);
    if (!trace || trace->isChannelEmpty(channel))
        return;
    Entry* entry = _traces_pool->acquire();
    if (!entry)
        return;
    _ui->gl_pr_chart_traces->addWidget(entry);
    entry->setIndex(trace_idx);
    entry->setChartView(_selected_chartview);
    entry->setTraceData(trace);
    entry->setSeriesStore(_selected_chartview->getTraceSeriesStore(trace_idx));
    entry->show();
}

void PCPRCharts::clearTraceEntries()
{
    if (!_ui || !_traces_pool)
        return;
    QGridLayout* list = _ui->gl_pr_chart_traces;
    while (QLayoutItem* item = list->takeAt(0))
        delete item;
    _traces_pool->releaseAll();
}

void PCPRCharts::reloadTraceEntries()
{
    clearTraceEntries();
    if (!_traces_store)
        return;
    for (int i = 0; i < _traces_store->getTracesCount(); ++i)
        addTraceEntry(i);
}

void PCPRCharts::slotLoadedTrace(int new_trace_data_index)
{
    addTraceEntry(new_trace_data_index);
}

void PCPRCharts::slotRemovingTrace(int removing_trace_data_index)
{
    if (!_traces_pool || !_ui)
        return;
    const QList<Entry*> used = _traces_pool->usedList();
    for (Entry* entry : used) {
        if (entry->getIndex() >= 0 && entry->getIndex() == removing_trace_data_index) {
            _ui->gl_pr_chart_traces->removeWidget(entry);
            _traces_pool->release(entry);
            break;
        }
    }
    for (Entry* entry : _traces_pool->usedList()) {
        if (entry->getIndex() > removing_trace_data_index)
            entry->setIndex(entry->getIndex() - 1);
    }
}

void PCPRCharts::slotClearingTraces()
{
    clearTraceEntries();
}

void PCPRCharts::slotTracesSavedMemoryFile()
{
    reloadTraceEntries();
}

void PCPRCharts::slotUiShowTraces()
{
    Z_ASSERT((_selected_chartview) != nullptr);
    if (_selected_chartview)
        _selected_chartview->setAllTracesVisible(true);
}

void PCPRCharts::slotUiHideTraces()
{
    Z_ASSERT((_selected_chartview) != nullptr);
    if (_selected_chartview)
        _selected_chartview->setAllTracesVisible(false);
}

void PCPRCharts::slotChangedUseCWMode(bool cw_mode_enabled)
{
    if (_main_menu_button)
        _main_menu_button->setEnabled(!cw_mode_enabled);
}

} // namespace PR
} // namespace Controller
