/*
 * Adapts the shared VNA charts page to the VR class. It supplies the VR data scan and traces
 * services, the chart types the VR configuration offers, one settings panel per chart type, and
 * trace rows bound to the selected VR chart view. The base calls back through these overrides, and
 * every view access goes through boundChartView, so each one returns null or does nothing while no
 * VR view is bound. Trace rows come from a fixed-size pool of VR trace entries.
 */
#include "ui/controllers/VR/pcvrcharts.h"

#include "charts/VR/vrchartenumprinter.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "ui/components/VR/vrcharttraceslistentry.h"
#include "ui/controllers/VR/pccharts/vrchartsbasepage.h"
#include "ui/controllers/VR/pccharts/vrchartsdtfpage.h"
#include "ui/controllers/VR/pccharts/vrchartsgridpages.h"
#include "ui/controllers/VR/pccharts/vrchartsswrpages.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDebug>

using ZChart::VR::EVRChartType;
using ZChart::VR::ZVRChartConfig;
using ZChart::VR::ZVRChartView;
using Entry = Ui::Components::VR::VRChartTracesListEntry;
namespace Pages = Ui::VR::PgCharts_Page;

namespace Controller {
namespace VR {

namespace {

using VRRowPool = Abstract::TEntryPool<Ui::Components::ATracesListEntry, Entry>;

} // namespace

PCVRCharts::PCVRCharts(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : AVNAChartsPage(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCVRCharts");
    // Without the generated form no widgets are handed to the base.
    if (_ui) {
        setWidgets({_ui->comb_vr_plots_arrangement, _ui->comb_vr_plots_type, _ui->cb_vr_x_axis_use_alt_ticks,
                    _ui->cb_vr_y_axis_use_alt_ticks, _ui->gl_vr_plot_options, _ui->b_vr_show_traces,
                    _ui->b_vr_hide_traces, _ui->gl_vr_chart_traces});
    }
}

PCVRCharts::~PCVRCharts() = default;

void PCVRCharts::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_VR);
    // Both services come from the VNA_VR preset; each is null when the preset is missing or holds
    // another type, and the assertions report it.
    _vr_ds = preset ? qobject_cast<ZData::VR::SVRDataScan*>(preset->getDataScan()) : nullptr;
    _vr_traces = preset ? qobject_cast<ZData::VR::SVRTraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_vr_ds) != nullptr);
    Z_ASSERT((_vr_traces) != nullptr);
}

void PCVRCharts::initPage()
{
    qDebug().noquote() << tag() << ">> initPage";
    AVNAChartsPage::initPage();
}

Pages::VRChartsBasePage* PCVRCharts::chartPage(EVRChartType type) const
{
    // The cast holds for every panel built in createChartPages, since each panel class there
    // derives from VRChartsBasePage.
    return static_cast<Pages::VRChartsBasePage*>(chartPanel(uint(type)));
}

QList<Entry*> PCVRCharts::usedTraceEntries() const
{
    // The cast relies on the pool being the VRRowPool made by createEntryPool. Before a pool
    // exists the list is empty.
    auto* pool = static_cast<VRRowPool*>(entryPool());
    return pool ? pool->typed().usedList() : QList<Entry*>();
}

ZVRChartView* PCVRCharts::boundChartView() const
{
    return static_cast<ZVRChartView*>(boundView());
}

ZChart::Abstract::AVNAChartView* PCVRCharts::castChartView(ZChart::Abstract::AChartView* view) const
{
    // Null for any view that is not a VR chart view.
    return qobject_cast<ZVRChartView*>(view);
}

QVector<uint> PCVRCharts::offeredChartTypes() const
{
    // The order is the one ZVRChartConfig::getChartTypes returns.
    QVector<uint> types;
    for (EVRChartType type : ZVRChartConfig::getChartTypes())
        types.append(uint(type));
    return types;
}

QString PCVRCharts::chartTypeText(uint type) const
{
    return EnumPrinter::toString(EVRChartType(type));
}

uint PCVRCharts::viewChartType() const
{
    ZVRChartView* view = boundChartView();
    return view ? uint(view->getChartType()) : 0xFFFF;
}

void PCVRCharts::setViewChartType(uint type)
{
    // The type is narrowed to 16 bits before it becomes a chart type; nothing happens without a
    // bound view.
    if (ZVRChartView* view = boundChartView())
        view->setChartType(EVRChartType(quint16(type)));
}

// Built in the order DTF, LOG_MAG, LIN_MAG, LIN_PHASE, LOSS, SWR, SMITH, POLAR, IMP_ABS, IMP_RE,
// IMP_IM; the grid and SWR panels get their chart type right after create().
QList<QPair<uint, Ui::PgCharts_Page::AChartsBasePage*>> PCVRCharts::createChartPages()
{
    QList<QPair<uint, Ui::PgCharts_Page::AChartsBasePage*>> pages;
    const auto add = [&pages](EVRChartType type, Ui::PgCharts_Page::AChartsBasePage* page) {
        pages.append(qMakePair(uint(type), page));
    };
    // Each key string becomes the panel's key, and through it the panel's tag.
    add(EVRChartType::DTF, createPanel<Pages::VRChartsDTFPage>(QStringLiteral("DTF")));
    for (EVRChartType type : {EVRChartType::LOG_MAG, EVRChartType::LIN_MAG}) {
        const QString key = type == EVRChartType::LOG_MAG ? QStringLiteral("LOG_MAG") : QStringLiteral("LIN_MAG");
        auto* grid = createPanel<Pages::VRChartsGridPage>(key);
        // One grid panel class serves both LOG_MAG and LIN_MAG, so each instance gets its chart
        // type right after creation, before it is listed.
        grid->setChartType(type);
        add(type, grid);
    }
    add(EVRChartType::LIN_PHASE, createPanel<Pages::VRChartsPhasePage>(QStringLiteral("LIN_PHASE")));
    add(EVRChartType::LOSS, createPanel<Pages::VRChartsLossPage>(QStringLiteral("LOSS")));
    // The SWR line panel likewise learns its chart type right after creation.
    auto* swr = createPanel<Pages::VRChartsSWRLinePage>(QStringLiteral("SWR"));
    swr->setChartType(EVRChartType::SWR);
    add(EVRChartType::SWR, swr);
    for (EVRChartType type : {EVRChartType::SMITH, EVRChartType::POLAR}) {
        const QString key = type == EVRChartType::SMITH ? QStringLiteral("SMITH") : QStringLiteral("POLAR");
        // Smith and polar share the circular panel class; each instance is told its own type.
        auto* circular = createPanel<Pages::VRChartsSWRCircularPage>(key);
        circular->setChartType(type);
        add(type, circular);
    }
    const QList<QPair<EVRChartType, QString>> plain = {{EVRChartType::IMP_ABS, QStringLiteral("IMP_ABS")},
                                                       {EVRChartType::IMP_RE, QStringLiteral("IMP_RE")},
                                                       {EVRChartType::IMP_IM, QStringLiteral("IMP_IM")}};
    for (const auto& p : plain)
        add(p.first, createPanel<Pages::VRChartsBasePage>(p.second));
    return pages;
}

ZData::VNA::AVNADataScan* PCVRCharts::dataScan() const
{
    return _vr_ds;
}

ZData::DS::ARangeSliced* PCVRCharts::currentScanRange() const
{
    // Null until initDependencies has found the data scan.
    return _vr_ds ? _vr_ds->getScanRange() : nullptr;
}

ZData::TrM::ATracesService* PCVRCharts::tracesService() const
{
    return _vr_traces;
}

ZData::TrM::ATracesStore* PCVRCharts::currentTracesStore() const
{
    return _vr_traces ? _vr_traces->getTracesStore() : nullptr;
}

Abstract::AVNAChartsPage::EntryPool* PCVRCharts::createEntryPool() const
{
    // The pool holds TRACE_ROWS_COUNT VR trace entries.
    return new VRRowPool(TRACE_ROWS_COUNT);
}

bool PCVRCharts::traceHasRow(int idx) const
{
    // A trace gets a row only if the VR store holds it and it is not empty; a missing store or
    // trace means no row.
    auto* store = qobject_cast<ZData::VR::TrM::VRTracesStore*>(tracesStore());
    ZData::VR::TrM::VRTraceData* trace = store ? store->getTrace(idx) : nullptr;
    return trace && !trace->isEmpty();
}

void PCVRCharts::bindTraceRow(Ui::Components::ATracesListEntry* row, int idx)
{
    auto* store = qobject_cast<ZData::VR::TrM::VRTracesStore*>(tracesStore());
    ZVRChartView* view = boundChartView();
    // The cast relies on the pool handing out VR trace entries only.
    auto* entry = static_cast<Entry*>(row);
    // The index, trace data and series store all follow the same idx, so the row shows store trace
    // idx and works on the view's series idx. The data or series is null when there is no store or
    // no bound view.
    entry->setIndex(idx);
    entry->setChartView(view);
    entry->setTraceData(store ? store->getTrace(idx) : nullptr);
    entry->setSeriesStore(view ? view->getTraceSeriesStore(idx) : nullptr);
}

void PCVRCharts::showAllTraces(bool visible)
{
    // Does nothing while no VR view is bound.
    if (ZVRChartView* view = boundChartView())
        view->setAllTracesVisible(visible);
}

} // namespace VR
} // namespace Controller
