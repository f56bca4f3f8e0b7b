/*
 * Drives the PR plots page on top of the shared charts page. It supplies the PR data scan and
 * traces service, builds one panel per PR chart type, and pools trace rows bound to the selected
 * chart view. The type box and the trace list both follow the bound view's scan channel. A channel
 * picked in the scan-channel box is applied only once the sweep rests, and both boxes stay
 * disabled until then. initDependencies must run before the service accessors return anything but
 * null, and initPage adds the channel items to their box.
 */
#include "ui/controllers/PR/pcprcharts.h"

#include "charts/PR/prchartenumprinter.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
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
#include "ui/controllers/PR/pccharts/prchartsbasepage.h"
#include "ui/controllers/PR/pccharts/prchartsdtfpage.h"
#include "ui/controllers/PR/pccharts/prchartsgridpage.h"
#include "ui/controllers/PR/pccharts/prchartslosspage.h"
#include "ui/controllers/PR/pccharts/prchartsphasepage.h"
#include "ui/controllers/PR/pccharts/prchartsswrpage.h"
#include "ui/controllers/abstract/sweeprest.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QComboBox>
#include <QDebug>

using ZChart::PR::EPRChartType;
using ZChart::PR::ZPRChartConfig;
using ZChart::PR::ZPRChartView;
using ZData::PR::EPRScanChannels;
using Entry = Ui::Components::PR::PRChartTracesListEntry;
namespace Pages = Ui::PR::PgCharts_Page;

namespace Controller {
namespace PR {

namespace {

using PRRowPool = Abstract::TEntryPool<Ui::Components::ATracesListEntry, Entry>;

} // namespace

PCPRCharts::PCPRCharts(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : AVNAChartsPage(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCPRCharts");
    if (_ui) {
        // The widget list is handed to the base only when the generated form exists; without _ui
        // the page registers no widgets.
        setWidgets({_ui->comb_pr_plots_arrangement, _ui->comb_pr_plots_type, _ui->cb_pr_x_axis_use_alt_ticks,
                    _ui->cb_pr_y_axis_use_alt_ticks, _ui->gl_pr_plot_options, _ui->b_pr_show_traces,
                    _ui->b_pr_hide_traces, _ui->gl_pr_chart_traces});
    }
}

PCPRCharts::~PCPRCharts() = default;

void PCPRCharts::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    // A missing VNA_PR preset leaves both services null, and the asserts below then fire; each
    // accessor still checks for null.
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    _pr_ds = preset ? qobject_cast<ZData::PR::SPRDataScan*>(preset->getDataScan()) : nullptr;
    _pr_traces = preset ? qobject_cast<ZData::PR::SPRTraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_pr_ds) != nullptr);
    Z_ASSERT((_pr_traces) != nullptr);
}

void PCPRCharts::initPage()
{
    qDebug().noquote() << tag() << ">> initPage";
    AVNAChartsPage::initPage();
    fillScanChannels();
}

Pages::PRChartsBasePage* PCPRCharts::chartPage(EPRChartType type) const
{
    // The panel index is the chart type's numeric value, matching the keys that createChartPages
    // returns.
    return static_cast<Pages::PRChartsBasePage*>(chartPanel(uint(type)));
}

QList<Entry*> PCPRCharts::usedTraceEntries() const
{
    // The static_cast holds because createEntryPool always builds a PRRowPool. A null pool, before
    // the base creates one, gives an empty list.
    auto* pool = static_cast<PRRowPool*>(entryPool());
    return pool ? pool->typed().usedList() : QList<Entry*>();
}

ZPRChartView* PCPRCharts::boundChartView() const
{
    return static_cast<ZPRChartView*>(boundView());
}

// ---- the class's part ----------------------------------------------------------------------------

ZChart::Abstract::AVNAChartView* PCPRCharts::castChartView(ZChart::Abstract::AChartView* view) const
{
    // qobject_cast returns null for a view that is not a ZPRChartView, so the base can reject
    // views of other device classes.
    return qobject_cast<ZPRChartView*>(view);
}

QVector<uint> PCPRCharts::offeredChartTypes() const
{
    QVector<uint> types;
    // With no bound view the list is empty. Otherwise it holds exactly the types ZPRChartConfig
    // allows for the view's current scan channel.
    if (ZPRChartView* view = boundChartView()) {
        for (EPRChartType type : ZPRChartConfig::getChartTypes(view->getScanChannel()))
            types.append(uint(type));
    }
    return types;
}

QString PCPRCharts::chartTypeText(uint type) const
{
    return EnumPrinter::toString(EPRChartType(type));
}

uint PCPRCharts::viewChartType() const
{
    ZPRChartView* view = boundChartView();
    // 0xFFFF is returned when no view is bound, so it never equals a type taken from
    // offeredChartTypes.
    return view ? uint(view->getChartType()) : 0xFFFF;
}

void PCPRCharts::setViewChartType(uint type)
{
    // The type passes through quint16 before the enum cast; without a bound view the call does
    // nothing.
    if (ZPRChartView* view = boundChartView())
        view->setChartType(EPRChartType(quint16(type)));
}

QList<QPair<uint, Ui::PgCharts_Page::AChartsBasePage*>> PCPRCharts::createChartPages()
{
    auto* dtf = createPanel<Pages::PRChartsDTFPage>(QStringLiteral("DTF"));
    auto* log_mag = createPanel<Pages::PRChartsGridPage>(QStringLiteral("LOG_MAG"));
    // The same grid panel class serves LOG_MAG and LIN_MAG, so each instance is told its type
    // explicitly; SWR, SMITH and POLAR are handled the same way.
    log_mag->setChartType(EPRChartType::LOG_MAG);
    auto* lin_mag = createPanel<Pages::PRChartsGridPage>(QStringLiteral("LIN_MAG"));
    lin_mag->setChartType(EPRChartType::LIN_MAG);
    auto* phase = createPanel<Pages::PRChartsPhasePage>(QStringLiteral("LIN_PHASE"));
    auto* loss = createPanel<Pages::PRChartsLossPage>(QStringLiteral("LOSS"));
    auto* swr = createPanel<Pages::PRChartsSWRLinePage>(QStringLiteral("SWR"));
    swr->setChartType(EPRChartType::SWR);
    auto* smith = createPanel<Pages::PRChartsSWRCircularPage>(QStringLiteral("SMITH"));
    smith->setChartType(EPRChartType::SMITH);
    auto* polar = createPanel<Pages::PRChartsSWRCircularPage>(QStringLiteral("POLAR"));
    polar->setChartType(EPRChartType::POLAR);

    // The hash maps each chart type to its panel. PHASE maps to the panel created under the name
    // LIN_PHASE.
    QHash<uint, Ui::PgCharts_Page::AChartsBasePage*> by_type;
    by_type.insert(uint(EPRChartType::DTF), dtf);
    by_type.insert(uint(EPRChartType::LOG_MAG), log_mag);
    by_type.insert(uint(EPRChartType::LIN_MAG), lin_mag);
    by_type.insert(uint(EPRChartType::PHASE), phase);
    by_type.insert(uint(EPRChartType::LOSS), loss);
    by_type.insert(uint(EPRChartType::SWR), swr);
    by_type.insert(uint(EPRChartType::SMITH), smith);
    by_type.insert(uint(EPRChartType::POLAR), polar);
    // These five types have no specialised panel and get a plain PRChartsBasePage each.
    const QList<QPair<EPRChartType, QString>> plain = {{EPRChartType::UNWRAP_PHASE, QStringLiteral("UNWRAP_PHASE")},
                                                       {EPRChartType::GROUP_DELAY, QStringLiteral("GROUP_DELAY")},
                                                       {EPRChartType::IMP_ABS, QStringLiteral("IMP_ABS")},
                                                       {EPRChartType::IMP_RE, QStringLiteral("IMP_RE")},
                                                       {EPRChartType::IMP_IM, QStringLiteral("IMP_IM")}};
    for (const auto& p : plain)
        by_type.insert(uint(p.first), createPanel<Pages::PRChartsBasePage>(p.second));
    // Stacked in type order.
    QList<QPair<uint, Ui::PgCharts_Page::AChartsBasePage*>> pages;
    // Walks every enum value below END in ascending order and keeps only the types that have a
    // panel, so the returned order is the enum order whatever the insertion order above. For
    // example, a value with no panel is simply skipped and leaves no gap.
    for (quint16 t = 0; t < quint16(EPRChartType::END); ++t) {
        if (by_type.contains(t))
            pages.append(qMakePair(uint(t), by_type.value(t)));
    }
    return pages;
}

ZData::VNA::AVNADataScan* PCPRCharts::dataScan() const
{
    return _pr_ds;
}

ZData::DS::ARangeSliced* PCPRCharts::currentScanRange() const
{
    // Returns null until initDependencies has found the data scan.
    return _pr_ds ? _pr_ds->getScanRange() : nullptr;
}

ZData::TrM::ATracesService* PCPRCharts::tracesService() const
{
    return _pr_traces;
}

ZData::TrM::ATracesStore* PCPRCharts::currentTracesStore() const
{
    return _pr_traces ? _pr_traces->getTracesStore() : nullptr;
}

Abstract::AVNAChartsPage::EntryPool* PCPRCharts::createEntryPool() const
{
    // The pool holds TRACE_ROWS_COUNT rows of the PR entry type; the casts in usedTraceEntries and
    // bindTraceRow rely on this.
    return new PRRowPool(TRACE_ROWS_COUNT);
}

bool PCPRCharts::traceHasRow(int idx) const
{
    auto* store = qobject_cast<ZData::PR::TrM::PRTracesStore*>(tracesStore());
    ZPRChartView* view = boundChartView();
    ZData::PR::TrM::PRTraceData* trace = store ? store->getTrace(idx) : nullptr;
    // A row is shown only when a view is bound, the store yields a trace for idx, and that trace
    // has data in the view's scan channel.
    return view && trace && !trace->isChannelEmpty(view->getScanChannel());
}

void PCPRCharts::bindTraceRow(Ui::Components::ATracesListEntry* row, int idx)
{
    auto* store = qobject_cast<ZData::PR::TrM::PRTracesStore*>(tracesStore());
    ZPRChartView* view = boundChartView();
    // Rows come from the PRRowPool, so the cast to Entry holds. The index and view are set even
    // when the store or view is null; trace data and series store then become null.
    auto* entry = static_cast<Entry*>(row);
    entry->setIndex(idx);
    entry->setChartView(view);
    entry->setTraceData(store ? store->getTrace(idx) : nullptr);
    entry->setSeriesStore(view ? view->getTraceSeriesStore(idx) : nullptr);
}

void PCPRCharts::showAllTraces(bool visible)
{
    if (ZPRChartView* view = boundChartView())
        view->setAllTracesVisible(visible);
}

// ---- scan channel --------------------------------------------------------------------------------

bool PCPRCharts::loadUIConnections()
{
    if (_ui)
        connect(_ui->comb_pr_plots_scan_channel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PCPRCharts::slotUIChartScanChannelChanged);
    return AVNAChartsPage::loadUIConnections();
}

bool PCPRCharts::unloadUIConnections()
{
    if (_ui)
        disconnect(_ui->comb_pr_plots_scan_channel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &PCPRCharts::slotUIChartScanChannelChanged);
    return AVNAChartsPage::unloadUIConnections();
}

void PCPRCharts::fillScanChannels()
{
    if (!_ui)
        return;
    QComboBox* box = _ui->comb_pr_plots_scan_channel;
    // The blocker keeps the additions and the reset below from emitting currentIndexChanged, so
    // filling never starts a channel change.
    const QSignalBlocker blocker(box);
    // The item order matters: applyScanChannel turns index 0 into channel value 1 and index 1 into
    // value 2.
    box->addItem(EnumPrinter::toString(EPRScanChannels::S11), 1);
    box->addItem(EnumPrinter::toString(EPRScanChannels::S21), 2);
    // Leaves no item selected until a view is bound; slotUIChartScanChannelChanged ignores the
    // resulting negative index.
    box->setCurrentIndex(-1);
}

void PCPRCharts::viewBound()
{
    ZPRChartView* view = boundChartView();
    if (!view || !_ui)
        return;
    QComboBox* channels = _ui->comb_pr_plots_scan_channel;
    // The box is synced to the newly bound view's channel with signals blocked, so binding does
    // not wait for the sweep or re-apply the channel.
    const QSignalBlocker blocker(channels);
    channels->setCurrentText(EnumPrinter::toString(view->getScanChannel()));
}

void PCPRCharts::slotUIChartScanChannelChanged(int target_idx)
{
    Z_ASSERT((boundView()) != nullptr);
    // The early return covers a missing view, form or data scan, and the -1 index that a cleared
    // selection reports.
    if (!boundView() || !_ui || !_pr_ds || target_idx < 0)
        return;
    // Both boxes stay disabled until applyScanChannel runs, so no second channel or type change
    // can start while the first is pending.
    _ui->comb_pr_plots_scan_channel->setEnabled(false);
    _ui->comb_pr_plots_type->setEnabled(false);
    // The change is deferred until the sweep rests. The lambda captures the index, not the current
    // box state.
    Abstract::runWhenSweepRests(_pr_ds, this, [this, target_idx] { applyScanChannel(target_idx); });
}

// The deferred half of a scan-channel change. Run while the page is unloaded (or nothing is bound)
// it sets what needs no page resource: the channel, a type the channel offers, the boxes and the
// sweep.
void PCPRCharts::applyScanChannel(int target_idx)
{
    if (_ui) {
        // The boxes are re-enabled first, even if the view was unbound while waiting, so they
        // never stay locked.
        _ui->comb_pr_plots_scan_channel->setEnabled(true);
        _ui->comb_pr_plots_type->setEnabled(true);
    }
    // The box index maps to channel value index + 1, for example index 1 gives value 2, which is
    // S21 from fillScanChannels.
    const auto channel = EPRScanChannels(target_idx + 1);
    if (ZPRChartView* view = boundChartView()) {
        view->setScanChannel(channel);
        // With the page's resources loaded, the type box is rebuilt for the new channel, set to
        // its first type, and the trace rows and alt-tick visibility are refreshed.
        if (resourcesLoaded() && _ui) {
            fillChartTypes();
            retranslateChartTypes();
            _ui->comb_pr_plots_type->setCurrentIndex(0);
            reloadTraceEntries();
            updateAltTicksVisibility();
        } else {
            const QVector<EPRChartType> offered = ZPRChartConfig::getChartTypes(channel);
            // Without loaded resources, only the chart type is corrected: a type the new channel
            // does not offer is replaced by the first offered type. An empty offer leaves the type
            // as it was.
            if (!offered.isEmpty() && !offered.contains(view->getChartType()))
                view->setChartType(offered.first());
        }
    }
    // Resumes the sweep once the change is applied, whether or not a view was still bound.
    if (_pr_ds)
        _pr_ds->setIsPaused(false, true);
}

} // namespace PR
} // namespace Controller
