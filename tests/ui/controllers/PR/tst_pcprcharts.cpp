// The PR plots page on a real main window with the real UI configurator, the four real PR chart
// views and the real PR services: binding to the selected view, the channel and type boxes, the
// arrangement box, the trace entries, the per-chart-type panels and repeated class switches.

#include "charts/PR/config/prconfigdtf.h"
#include "charts/PR/config/prconfiggridstep.h"
#include "charts/PR/config/prconfigloss.h"
#include "charts/PR/config/prconfigphase.h"
#include "charts/PR/config/prconfigswrcircular.h"
#include "charts/PR/config/prconfigswrline.h"
#include "charts/PR/prtraceseriesstore.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "tests/support/testmain.h"
#include "ui/components/PR/prcharttraceslistentry.h"
#include "ui/components/clampedlineedit.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/PR/pccharts/prchartsbasepage.h"
#include "ui/controllers/PR/pcprcharts.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>

using Controller::PR::PCPRCharts;
using ZChart::PR::EPRChartType;
using ZChart::PR::ZPRChartView;
using ZData::EDeviceClasses;
using ZData::TScanPoint;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRDataScan;
using ZData::PR::SPRTraces;
using ZData::PR::TrM::PRTraceData;
using ZData::PR::TrM::PRTracesStore;
using Ui::Components::PR::PRChartTracesListEntry;


namespace {

// Builds a three-point trace from 100 to 300 MHz with two channels. s11 and s21 choose which
// channels get points, so trace(true, false) carries no S21 data. Each S11 point is (0.5, -0.25)
// and each S21 point is (0.1, 0.2). Callers hand the result straight to store()->addTrace.
PRTraceData* trace(bool s11, bool s21)
{
    auto* t = new PRTraceData(3, ZCommon::TFrequency::fromHz(1e8), ZCommon::TFrequency::fromHz(3e8));
    t->setChannelsCount(2);
    // The frequencies are exactly the constructor's start, the midpoint and the stop (1e8, 2e8,
    // 3e8 Hz), matching its point count of 3.
    for (quint64 f : {quint64(100000000), quint64(200000000), quint64(300000000)}) {
        if (s11)
            t->getChannelData(EPRScanChannels::S11).append(TScanPoint(f, {0.5f, -0.25f}));
        if (s21)
            t->getChannelData(EPRScanChannels::S21).append(TScanPoint(f, {0.1f, 0.2f}));
    }
    t->setMemoryName();
    return t;
}

// Collects the display texts in row order, so comparing the result with a QStringList checks both
// the members and their order.
QStringList itemTexts(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Reads a row's enabled flag through the box's model. If the model is not a QStandardItemModel it
// returns false, so enabled checks would fail rather than pass.
bool itemEnabled(QComboBox* box, int row)
{
    auto* model = qobject_cast<QStandardItemModel*>(box->model());
    return model && model->item(row)->isEnabled();
}

} // namespace

// One MainWindow is shared by all test functions. It is created in initTestCase and deleted in
// cleanupTestCase, and init returns the views, scan and store to a fixed state before each test.
class TestPCPRCharts : public QObject
{
    Q_OBJECT

    MainWindow* _window = nullptr;

    Ui::MainWindow* ui() const { return _window->ui(); }
    // Tests use indexes 0 to 3. qobject_cast yields null if the view at that index is not a
    // ZPRChartView.
    ZPRChartView* view(int i) const { return qobject_cast<ZPRChartView*>(_window->chartViews().at(i)); }
    PRTracesStore* store() const { return SPRTraces::instance().getTracesStore(); }
    // Looks the controller up on every call instead of caching it, so it reflects the repo's
    // current list for VNA_PR. Returns null if no PCPRCharts is registered, which initTestCase
    // rules out.
    PCPRCharts* page() const
    {
        for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::VNA_PR))
            if (auto* p = qobject_cast<PCPRCharts*>(c))
                return p;
        return nullptr;
    }
    // Tests load DEFAULT to unload the PR page and VNA_PR to load it again. chartPage returns null
    // while DEFAULT is active.
    static void switchClass(EDeviceClasses c) { ZCore::AppConfigurator::instance().loadPreset(c); }

    // Selecting through the window, as a click on the view does.
    void select(int i)
    {
        // If view i is already selected, another view is selected first, so the window sees a real
        // change of selection and binds the page again. The modulo wraps view 3 to view 0; for
        // example, select(0) while 0 is selected goes through view 1.
        if (_window->selectedChartView() == view(i))
            view((i + 1) % 4)->select();
        view(i)->select();
        QCOMPARE(_window->selectedChartView(), view(i));
    }
    // The channel is set before the type because the allowed types depend on the channel; for
    // example, S21 offers no Smith. The QCOMPARE fails the test if the view did not take the type.
    void setView(int i, EPRScanChannels channel, EPRChartType type)
    {
        view(i)->setScanChannel(channel);
        view(i)->setChartType(type);
        QCOMPARE(view(i)->getChartType(), type);
    }
    // Takes megahertz and converts them to hertz with 201 points. setSpan(100, 300) gives 1e8 to
    // 3e8 Hz, the span that init restores.
    static void setSpan(double start_mhz, double stop_mhz)
    {
        auto* range = SPRDataScan::instance().getScanRange();
        range->setStart(ZCommon::TFrequency::fromHz(start_mhz * 1e6), false);
        range->setStop(ZCommon::TFrequency::fromHz(stop_mhz * 1e6), false);
        range->setPoints(201, true);
    }
    // The one visible panel of the page.
    Ui::PR::PgCharts_Page::PRChartsBasePage* shownPanel() const
    {
        Ui::PR::PgCharts_Page::PRChartsBasePage* shown = nullptr;
        for (quint16 t = 0; t < quint16(EPRChartType::END); ++t) {
            auto* p = page()->chartPage(EPRChartType(t));
            if (p && !p->isHidden()) {
                if (shown)
                    return nullptr;
                shown = p;
            }
        }
        return shown;
    }
    void chooseRow(QComboBox* box, int row)
    {
        // The user's choice: the box's signals run as for a pick from its list.
        box->setCurrentIndex(row);
    }

private Q_SLOTS:
    // QtTest runs initTestCase once, then init before each test function, then the test functions
    // in the order they are declared here; a function ending in _data supplies the rows for the
    // function of the same name.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void typeListFollowsTheChannel_data();
    void typeListFollowsTheChannel();
    void typeTextsFollowTheLanguage();
    void dtfNeedsASpan();
    void selectionWritesNothing();
    void channelChangeWhilePaused();
    void channelChangePendingAcrossAClassSwitch();
    void arrangementBox();
    void traceEntries();
    void panelsShowTheirTypeWithoutWriting_data();
    void panelsShowTheirTypeWithoutWriting();
    void gridPanels();
    void lossPanel();
    void swrPanels();
    void dtfPanel();
    void classSwitchesLeaveOneConnection();
};

// Localization, services, settings and the chart configurators are initialised before the
// MainWindow exists. Controllers are populated from the window before the UI configurator's init.
// Loading DEFAULT and then VNA_PR makes the PR load a real change of class.
void TestPCPRCharts::initTestCase()
{
    qRegisterMetaType<EPRChartType>();
    QVERIFY(ZCore::MLocalization::instance().init());
    // English is loaded so the English texts in the data rows and comparisons match.
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    ServicesRepo::init();
    QVERIFY(ZCore::AppConfigurator::instance().init());
    QVERIFY(ZCore::MSettings::instance().init());
    QVERIFY(UI::UIConfig::PFCharts::instance().init());
    QVERIFY(UI::UIConfig::ChartsRepo::instance().init());
    _window = new MainWindow();
    UI::UIConfig::PgControllersRepo::instance().populateLists(_window);
    QVERIFY(UI::UIConfigurator::instance().init());
    switchClass(EDeviceClasses::DEFAULT);
    switchClass(EDeviceClasses::VNA_PR);
    QVERIFY(page());
    QVERIFY(store());
    // The window is shown because isVisible is false for any widget of a hidden window. The
    // visibility check in init depends on it.
    _window->resize(1400, 900);
    _window->show();
}

// Controllers are released while the window still exists. The window is deleted last.
void TestPCPRCharts::cleanupTestCase()
{
    UI::UIConfigurator::instance().releaseControllers();
    switchClass(EDeviceClasses::DEFAULT);
    delete _window;
}

// A test may leave DEFAULT active; channelChangePendingAcrossAClassSwitch ends that way. The PR
// class is therefore reloaded only when needed. The views are then fixed: view 0 is S11 Smith,
// view 1 is S21 Phase, view 2 is S11 Log. mag. and view 3 is S11 SWR. Every test relies on these
// indexes.
void TestPCPRCharts::init()
{
    if (UI::UIConfigurator::instance().getActiveDeviceClass() != EDeviceClasses::VNA_PR)
        switchClass(EDeviceClasses::VNA_PR);
    store()->clearTraces();
    // The scan starts paused. channelChangeWhilePaused expects a channel change to apply at once
    // in that state, while a running scan defers it.
    SPRDataScan::instance().setIsPaused(true, false);
    setSpan(100, 300);
    _window->changeArrangementConfig(11);
    setView(0, EPRScanChannels::S11, EPRChartType::SMITH);
    setView(1, EPRScanChannels::S21, EPRChartType::PHASE);
    setView(2, EPRScanChannels::S11, EPRChartType::LOG_MAG);
    setView(3, EPRScanChannels::S11, EPRChartType::SWR);
    select(0);
    // The user opens the Plots page from the main menu: the shown panel loads its values.
    page()->mainMenuButton()->click();
    QVERIFY(ui()->p_pr_charts->isVisible());
}

// The S21 row expects five types and the S11 row eleven, each in box order. The expected current
// text is the type that init gives that view.
void TestPCPRCharts::typeListFollowsTheChannel_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QString>("current");
    QTest::newRow("S21") << 1 << QStringList{"Phase", "Unwrap. phase", "Lin. mag.", "Log. mag.", "Group delay"}
                         << "Phase";
    QTest::newRow("S11") << 2
                         << QStringList{"Smith", "Polar", "Phase", "Lin. mag.", "Log. mag.", "SWR", "DTF", "Loss",
                                        "Imp", "Re Imp", "Im Imp"}
                         << "Log. mag.";
}

// Selecting the view must rebuild the type list for its channel, select the view's own type and
// show its channel in the channel box.
void TestPCPRCharts::typeListFollowsTheChannel()
{
    QFETCH(int, view);
    QFETCH(QStringList, types);
    QFETCH(QString, current);
    select(view);
    QCOMPARE(itemTexts(ui()->comb_pr_plots_type), types);
    QCOMPARE(ui()->comb_pr_plots_type->currentText(), current);
    QCOMPARE(ui()->comb_pr_plots_scan_channel->currentText(), view == 1 ? QString("S21") : QString("S11"));
}

// With the S21 view bound, switching to Russian must retranslate all five texts, change the size
// hint and resize the box to that hint. English is restored before any QVERIFY, because a failing
// check returns at once and would leave Russian loaded for later tests.
void TestPCPRCharts::typeTextsFollowTheLanguage()
{
    select(1);
    QComboBox* box = ui()->comb_pr_plots_type;
    const QSize en_hint = box->sizeHint();
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
    const QStringList ru = itemTexts(box);
    // The box is resized to its new texts.
    const QSize ru_hint = box->sizeHint();
    const QSize ru_size = box->size();
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    QVERIFY(ru.first() != QStringLiteral("Phase"));
    QCOMPARE(ru.size(), 5);
    QVERIFY(ru_hint != en_hint);
    QCOMPARE(ru_size, ru_hint);
    QCOMPARE(itemTexts(box).first(), QStringLiteral("Phase"));
    QCOMPARE(box->size(), en_hint);
}

void TestPCPRCharts::dtfNeedsASpan()
{
    select(2);
    QComboBox* box = ui()->comb_pr_plots_type;
    // The DTF row is found by its data value instead of its text, so the lookup does not depend on
    // the language.
    const int dtf_row = box->findData(uint(EPRChartType::DTF));
    QVERIFY(dtf_row >= 0);
    QVERIFY(itemEnabled(box, dtf_row));
    // A zero span must disable the DTF row, and restoring 100 to 300 MHz must enable it again.
    SPRDataScan::instance().getScanRange()->setSpan(ZCommon::TFrequency::fromHz(0), true);
    QVERIFY(SPRDataScan::instance().getScanRange()->isZeroSpan());
    QVERIFY(!itemEnabled(box, dtf_row));
    setSpan(100, 300);
    QVERIFY(itemEnabled(box, dtf_row));

    // A view showing DTF leaves it for Smith when the span goes; the type box follows.
    box->setCurrentIndex(dtf_row);
    QCOMPARE(view(2)->getChartType(), EPRChartType::DTF);
    SPRDataScan::instance().getScanRange()->setSpan(ZCommon::TFrequency::fromHz(0), true);
    QCOMPARE(view(2)->getChartType(), EPRChartType::SMITH);
    QCOMPARE(box->currentText(), QStringLiteral("Smith"));
    QCOMPARE(shownPanel(), page()->chartPage(EPRChartType::SMITH));
    QVERIFY(!itemEnabled(box, dtf_row));
    setSpan(100, 300);
    QVERIFY(itemEnabled(box, dtf_row));
}

// Twelve spies watch the type, channel and config signals of all four views. Any write from the
// page into a view while selections load the panels would show up as a nonzero count.
void TestPCPRCharts::selectionWritesNothing()
{
    // X is set true and Y false so the two checkboxes can be told apart when they load view 2's
    // values.
    view(2)->setXAxisUseAltTicks(true);
    view(2)->setYAxisUseAltTicks(false);
    QList<QSignalSpy*> spies;
    for (int i = 0; i < 4; ++i) {
        spies << new QSignalSpy(view(i), &ZPRChartView::signalChangedChartType);
        spies << new QSignalSpy(view(i), &ZPRChartView::signalChangedScanChannel);
        spies << new QSignalSpy(view(i)->getChartConfig(), &ZChart::PR::ZPRChartConfig::signalConfigChanged);
    }
    select(2);
    QVERIFY(ui()->cb_pr_x_axis_use_alt_ticks->isChecked());
    QVERIFY(!ui()->cb_pr_y_axis_use_alt_ticks->isChecked());
    QVERIFY(!ui()->cb_pr_x_axis_use_alt_ticks->isHidden());
    // Smith, on view 0, must hide both alt-tick checkboxes. Phase, on view 2's type list, showed
    // them.
    select(0); // Smith
    QVERIFY(ui()->cb_pr_x_axis_use_alt_ticks->isHidden());
    QVERIFY(ui()->cb_pr_y_axis_use_alt_ticks->isHidden());
    select(3);
    select(1);
    for (QSignalSpy* spy : spies)
        QCOMPARE(spy->count(), 0);
    qDeleteAll(spies);
    QVERIFY(view(2)->getXAxisUseAltTicks());
    QVERIFY(!view(2)->getYAxisUseAltTicks());

    // The user's tick writes through to the bound view only.
    QTest::mouseClick(ui()->cb_pr_y_axis_use_alt_ticks, Qt::LeftButton, {},
                      QPoint(4, ui()->cb_pr_y_axis_use_alt_ticks->height() / 2));
    QVERIFY(view(1)->getYAxisUseAltTicks());
    QVERIFY(!view(2)->getYAxisUseAltTicks());
    // init does not reset alt-tick flags, so view 1 is set back here to keep later tests from
    // seeing the tick.
    view(1)->setYAxisUseAltTicks(false);
}

// With the scan paused, the channel change applies immediately. Down moves the box from S11, row
// 0, to S21, row 1. Smith is not in the S21 list, so the view is expected to move to Phase, which
// heads that list in typeListFollowsTheChannel_data, and to start the scan running.
void TestPCPRCharts::channelChangeWhilePaused()
{
    select(0); // S11, Smith
    QVERIFY(SPRDataScan::instance().isPaused());
    QComboBox* channels = ui()->comb_pr_plots_scan_channel;
    channels->setFocus();
    QTest::keyClick(channels, Qt::Key_Down);
    QCOMPARE(view(0)->getScanChannel(), EPRScanChannels::S21);
    QCOMPARE(view(0)->getChartType(), EPRChartType::PHASE);
    QCOMPARE(ui()->comb_pr_plots_type->currentText(), QStringLiteral("Phase"));
    QVERIFY(!SPRDataScan::instance().isPaused());
    QVERIFY(channels->isEnabled());
    QVERIFY(ui()->comb_pr_plots_type->isEnabled());
    QCOMPARE(shownPanel(), page()->chartPage(EPRChartType::PHASE));
    QVERIFY(!ui()->cb_pr_x_axis_use_alt_ticks->isHidden());
    // The scan is paused again so it is not left running until the next init.
    SPRDataScan::instance().setIsPaused(true, false);
}

void TestPCPRCharts::channelChangePendingAcrossAClassSwitch()
{
    select(2); // S11, LOG_MAG
    ZPRChartView* bound = view(2);
    // A sweep that is running keeps the change pending until the loop comes to rest.
    SPRDataScan::instance().setIsPaused(false, false);
    // Row 1 is S21, as the check after the simulated iteration shows. Both boxes are disabled
    // while the change waits.
    ui()->comb_pr_plots_scan_channel->setCurrentIndex(1);
    QVERIFY(!ui()->comb_pr_plots_scan_channel->isEnabled());
    QVERIFY(!ui()->comb_pr_plots_type->isEnabled());
    QCOMPARE(bound->getScanChannel(), EPRScanChannels::S11);
    // The page is unloaded while the change waits; the sweep comes to rest afterwards.
    switchClass(EDeviceClasses::DEFAULT);
    // The end of an iteration is emitted by hand, after the class switch, so the pending change is
    // applied while the page is unloaded.
    Q_EMIT SPRDataScan::instance().signalFinishedIteration();
    QCOMPARE(bound->getScanChannel(), EPRScanChannels::S21);
    // The page is unloaded: no panel, pool or store is touched (the sanitizer would object).
    QVERIFY(!page()->chartPage(EPRChartType::LOG_MAG));
    QVERIFY(ui()->comb_pr_plots_scan_channel->isEnabled());
    QVERIFY(ui()->comb_pr_plots_type->isEnabled());
    // The handler ran once: a later rest changes nothing.
    bound->setScanChannel(EPRScanChannels::S11);
    Q_EMIT SPRDataScan::instance().signalFinishedIteration();
    QCOMPARE(bound->getScanChannel(), EPRScanChannels::S11);
}

// The arrangement box must hold 12 icon-only rows at 36x36. Picking row 3 emits the window's
// signal once with 3 and leaves three widgets in the chart cluster.
void TestPCPRCharts::arrangementBox()
{
    QComboBox* box = ui()->comb_pr_plots_arrangement;
    QCOMPARE(box->count(), 12);
    QCOMPARE(box->iconSize(), QSize(36, 36));
    for (int i = 0; i < box->count(); ++i) {
        QVERIFY(!box->itemIcon(i).isNull());
        QVERIFY(box->itemText(i).isEmpty());
    }
    QSignalSpy arranged(_window, &MainWindow::signalChangedArrangementConfig);
    chooseRow(box, 3);
    QCOMPARE(arranged.count(), 1);
    QCOMPARE(arranged.at(0).at(0).toUInt(), 3u);
    QCOMPARE(ui()->chart_cluster->count(), 3);

    // The window changing the arrangement moves the box without a second layout pass.
    _window->changeArrangementConfig(5);
    QCOMPARE(arranged.count(), 2);
    QCOMPARE(box->currentIndex(), 5);

    // A negative row (the box emptied) reaches nothing.
    page()->slotUIChartArrangeChanged(-1);
    QCOMPARE(arranged.count(), 2);
}

// On the S21 view, three traces are added and the middle one has no S21 data, giving two entries.
// After removeTrace(0) the S11-only trace is at index 0 and the third trace at index 1, so the one
// remaining entry must report index 1 and view 1's series store 1.
void TestPCPRCharts::traceEntries()
{
    select(1); // S21
    QVERIFY(store()->addTrace(trace(true, true)));
    QVERIFY(store()->addTrace(trace(true, false))); // S11 only: no entry on S21
    QVERIFY(store()->addTrace(trace(true, true)));
    QCOMPARE(page()->usedTraceEntries().size(), 2);
    QCOMPARE(ui()->gl_pr_chart_traces->count(), 2);

    store()->removeTrace(0);
    const QList<PRChartTracesListEntry*> left = page()->usedTraceEntries();
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first()->getIndex(), 1); // the third trace is now second
    QCOMPARE(left.first()->getSeriesStore(), view(1)->getTraceSeriesStore(1));
    // The entry's action button must hide S21 in its own store only. Store 0, the S11-only trace,
    // keeps S11 visible.
    QTest::mouseClick(left.first()->getActionButton(), Qt::LeftButton);
    QVERIFY(!view(1)->getTraceSeriesStore(1)->isSeriesVisible(EPRScanChannels::S21));
    QVERIFY(view(1)->getTraceSeriesStore(0)->isSeriesVisible(EPRScanChannels::S11));

    // The show-all and hide-all buttons act on every trace store of the bound view.
    QTest::mouseClick(ui()->b_pr_show_traces, Qt::LeftButton);
    QVERIFY(view(1)->getTraceSeriesStore(1)->isSeriesVisible(EPRScanChannels::S21));
    QTest::mouseClick(ui()->b_pr_hide_traces, Qt::LeftButton);
    for (int i = 0; i < view(1)->getTraceSeriesStoresCount(); ++i)
        QVERIFY(!view(1)->getTraceSeriesStore(i)->isSeriesVisible(EPRScanChannels::S21));
    view(1)->setAllTracesVisible(true);

    // Six traces with S21 data fill the pool.
    store()->clearTraces();
    QCOMPARE(page()->usedTraceEntries().size(), 0);
    // The page keeps a pool of entries. Six traces with S21 data need six entries and six layout
    // items. After switching to S11 view 2 none apply, because these traces carry no S11 data.
    for (int i = 0; i < 6; ++i)
        QVERIFY(store()->addTrace(trace(false, true)));
    QCOMPARE(page()->usedTraceEntries().size(), 6);
    QCOMPARE(ui()->gl_pr_chart_traces->count(), 6);
    select(2); // S11: none of them
    QCOMPARE(page()->usedTraceEntries().size(), 0);
    store()->clearTraces();
}

// S21 types are tried on view 1 and S11 types on view 2. Rows with plain true are types whose
// panel shows only a "No settings available." label.
void TestPCPRCharts::panelsShowTheirTypeWithoutWriting_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<EPRScanChannels>("channel");
    QTest::addColumn<EPRChartType>("type");
    QTest::addColumn<bool>("plain");
    QTest::newRow("unwrap") << 1 << EPRScanChannels::S21 << EPRChartType::UNWRAP_PHASE << true;
    QTest::newRow("group delay") << 1 << EPRScanChannels::S21 << EPRChartType::GROUP_DELAY << true;
    QTest::newRow("imp abs") << 2 << EPRScanChannels::S11 << EPRChartType::IMP_ABS << true;
    QTest::newRow("imp re") << 2 << EPRScanChannels::S11 << EPRChartType::IMP_RE << true;
    QTest::newRow("imp im") << 2 << EPRScanChannels::S11 << EPRChartType::IMP_IM << true;
    QTest::newRow("log mag") << 2 << EPRScanChannels::S11 << EPRChartType::LOG_MAG << false;
    QTest::newRow("lin mag") << 2 << EPRScanChannels::S11 << EPRChartType::LIN_MAG << false;
    QTest::newRow("phase") << 1 << EPRScanChannels::S21 << EPRChartType::PHASE << false;
    QTest::newRow("swr") << 2 << EPRScanChannels::S11 << EPRChartType::SWR << false;
    QTest::newRow("smith") << 2 << EPRScanChannels::S11 << EPRChartType::SMITH << false;
    QTest::newRow("polar") << 2 << EPRScanChannels::S11 << EPRChartType::POLAR << false;
    QTest::newRow("loss") << 2 << EPRScanChannels::S11 << EPRChartType::LOSS << false;
    QTest::newRow("dtf") << 2 << EPRScanChannels::S11 << EPRChartType::DTF << false;
}

// Picking a type through the box must keep the channel, show only that type's panel and emit no
// config change. Loading a panel writes nothing back. For plain types the label must also follow a
// language switch, still without a config write.
void TestPCPRCharts::panelsShowTheirTypeWithoutWriting()
{
    QFETCH(int, view);
    QFETCH(EPRScanChannels, channel);
    QFETCH(EPRChartType, type);
    QFETCH(bool, plain);
    select(view);
    QSignalSpy config(this->view(view)->getChartConfig(), &ZChart::PR::ZPRChartConfig::signalConfigChanged);
    // The user picks the type from the box.
    const int row = ui()->comb_pr_plots_type->findData(uint(type));
    QVERIFY(row >= 0);
    chooseRow(ui()->comb_pr_plots_type, row);
    QCOMPARE(this->view(view)->getScanChannel(), channel);
    QCOMPARE(this->view(view)->getChartType(), type);
    QCOMPARE(shownPanel(), page()->chartPage(type));
    QCOMPARE(config.count(), 0);
    // findChild returns the first QLabel found. For plain panels that is the info label checked
    // below.
    auto* info = shownPanel()->findChild<QLabel*>();
    QVERIFY(info);
    if (plain) {
        QCOMPARE(info->text(), QStringLiteral("No settings available."));
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
        QCOMPARE(info->text(), QStringLiteral("Нет настроек для этого графика."));
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    }
    QCOMPARE(config.count(), 0);
}

// The log-mag panel must have two spin boxes and a "dB" unit label. One Up key on the first box
// raises the grid step by 0.25, capped at 50; for example, 10 becomes 10.25. It must emit exactly
// one config change carrying LOG_MAG.
void TestPCPRCharts::gridPanels()
{
    auto* config = view(2)->getChartConfig();
    QSignalSpy changed(config, &ZChart::PR::ZPRChartConfig::signalConfigChanged);

    // LOG_MAG: dB units, arrow Up steps the grid by 0.25.
    select(2);
    QCOMPARE(shownPanel(), page()->chartPage(EPRChartType::LOG_MAG));
    QList<QDoubleSpinBox*> boxes = shownPanel()->findChildren<QDoubleSpinBox*>();
    QCOMPARE(boxes.size(), 2);
    QVERIFY(shownPanel()->findChildren<QLabel*>().last()->text() == QStringLiteral("dB"));
    const double step = config->getConfigLogMag()->getGridStep();
    boxes.at(0)->setFocus();
    QTest::keyClick(boxes.at(0), Qt::Key_Up);
    QCOMPARE(config->getConfigLogMag()->getGridStep(), qMin(50.0, step + 0.25));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<EPRChartType>(), EPRChartType::LOG_MAG);
    QCOMPARE(boxes.at(1)->minimum(), -100.0);
    QCOMPARE(boxes.at(1)->maximum(), 20.0);

    // LIN_MAG: no units; 0.05 stored as 50 and read back as 0.05; range 0.01..1.00.
    view(2)->setChartType(EPRChartType::LIN_MAG);
    QCOMPARE(shownPanel(), page()->chartPage(EPRChartType::LIN_MAG));
    boxes = shownPanel()->findChildren<QDoubleSpinBox*>();
    for (QLabel* label : shownPanel()->findChildren<QLabel*>())
        QVERIFY(label->isHidden() || !label->text().contains(QStringLiteral("dB")));
    QCOMPARE(boxes.at(0)->minimum(), 0.01);
    QCOMPARE(boxes.at(0)->maximum(), 1.0);
    boxes.at(0)->setValue(0.05);
    QCOMPARE(config->getConfigLinMag()->getGridStep(), 0.05);
    // Hiding and showing the panel makes it reload from the config. Reading 0.05 back checks that
    // the stored value converts back to the shown one.
    page()->chartPage(EPRChartType::LIN_MAG)->hide();
    page()->chartPage(EPRChartType::LIN_MAG)->show();
    QCOMPARE(boxes.at(0)->value(), 0.05);

    // PHASE on an S21 view: whole degrees, 1..90 step, -180..180 reference.
    select(1);
    QCOMPARE(shownPanel(), page()->chartPage(EPRChartType::PHASE));
    boxes = shownPanel()->findChildren<QDoubleSpinBox*>();
    // With 0 decimals the spin box rounds to whole degrees, so -45.4 is stored as -45.
    QCOMPARE(boxes.at(0)->decimals(), 0);
    QCOMPARE(boxes.at(0)->minimum(), 1.0);
    QCOMPARE(boxes.at(0)->maximum(), 90.0);
    QCOMPARE(boxes.at(1)->minimum(), -180.0);
    QCOMPARE(boxes.at(1)->maximum(), 180.0);
    boxes.at(1)->setValue(-45.4);
    QCOMPARE(view(1)->getChartConfig()->getConfigPhase()->getRefLevel(), -45.0);
}

// The config holds length 0.5 and dB/m before the panel is shown, yet the box must show 1.00.
// Choosing dB must disable the length box and leave 1.0 in the config. The spy starts after
// setChartType, so only the two type choices count.
void TestPCPRCharts::lossPanel()
{
    auto* config = view(2)->getChartConfig();
    config->getConfigLoss()->setCableLength(0.5);
    config->getConfigLoss()->setLossType(ZChart::PR::EPRLossType::DB_PER_METER);
    select(2);
    view(2)->setChartType(EPRChartType::LOSS);
    QSignalSpy changed(config, &ZChart::PR::ZPRChartConfig::signalConfigChanged);
    auto* panel = shownPanel();
    QCOMPARE(panel, page()->chartPage(EPRChartType::LOSS));
    auto* type = panel->findChild<QComboBox*>();
    auto* length = panel->findChild<QDoubleSpinBox*>();
    QCOMPARE(length->text(), QStringLiteral("1.00"));
    QVERIFY(length->isEnabled());
    QCOMPARE(itemTexts(type), (QStringList{"dB", "dB/m"}));
    type->setCurrentIndex(0); // dB
    QVERIFY(!length->isEnabled());
    QCOMPARE(config->getConfigLoss()->getLossType(), ZChart::PR::EPRLossType::DB);
    QCOMPARE(config->getConfigLoss()->getCableLength(), 1.0);
    type->setCurrentIndex(1);
    QVERIFY(length->isEnabled());
    QCOMPARE(changed.count(), 2);
}

// The SWR line panel's first spin box is the limit, up to 100. Ticking, setting 42 and unticking
// each write, for at least three changes. Unticking disables the box but keeps 42 in the config.
void TestPCPRCharts::swrPanels()
{
    select(3); // SWR
    auto* line = shownPanel();
    QCOMPARE(line, page()->chartPage(EPRChartType::SWR));
    auto* config = view(3)->getChartConfig();
    QSignalSpy changed(config, &ZChart::PR::ZPRChartConfig::signalConfigChanged);
    QDoubleSpinBox* limit = line->findChildren<QDoubleSpinBox*>().first();
    QCOMPARE(limit->maximum(), 100.0);
    auto* enabled = line->findChild<QCheckBox*>();
    enabled->setChecked(true);
    limit->setValue(42.0);
    QCOMPARE(config->getConfigSWRLine()->getLimitLineVal(), 42.0);
    enabled->setChecked(false);
    QVERIFY(!limit->isEnabled());
    QVERIFY(!config->getConfigSWRLine()->isLimitLineEnabled());
    QCOMPARE(config->getConfigSWRLine()->getLimitLineVal(), 42.0);
    QVERIFY(changed.count() >= 3);

    // Smith: limit up to 9; a larger configured limit shows as 9; zoom redraws without notifying.
    config->getConfigSmith()->setLimitLineVal(20.0);
    view(3)->setChartType(EPRChartType::SMITH);
    auto* circular = shownPanel();
    QCOMPARE(circular, page()->chartPage(EPRChartType::SMITH));
    QList<QDoubleSpinBox*> boxes = circular->findChildren<QDoubleSpinBox*>();
    QCOMPARE(boxes.at(0)->maximum(), 9.0);
    QCOMPARE(boxes.at(0)->value(), 9.0);
    // The spy is cleared so only the zoom change is counted. Zoom must reach the view and the
    // Smith config without a config signal.
    changed.clear();
    boxes.at(1)->setValue(2.5);
    QCOMPARE(view(3)->getZoomFactor(), 2.5);
    QCOMPARE(config->getConfigSmith()->getZoomFactor(), 2.5);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(config->getConfigSmith()->getLimitLineVal(), 20.0); // zoom writes no limit
}

// With five clamped line edits, start and stop are the first two and the velocity factor is the
// fifth. The expected stop of 19.79 equals 100e-9 s × 299792458 m/s × 0.66 = 19.786, rounded to
// two places.
void TestPCPRCharts::dtfPanel()
{
    select(2);
    auto* config = view(2)->getChartConfig();
    auto* dtf = config->getConfigDTF();
    dtf->setVelocityFactor(0.66);
    dtf->setDomain(ZChart::PR::EPRDTFDomain::DISTANCE);
    dtf->setStartNs(0.0);
    dtf->setStopNs(100.0);
    view(2)->setChartType(EPRChartType::DTF);
    auto* panel = shownPanel();
    QCOMPARE(panel, page()->chartPage(EPRChartType::DTF));
    const QList<Ui::Components::ClampedLineEdit*> edits = panel->findChildren<Ui::Components::ClampedLineEdit*>();
    QCOMPARE(edits.size(), 5);
    auto* start = edits.at(0);
    auto* stop = edits.at(1);
    auto* vf = edits.at(4);
    QCOMPARE(dtf->getStopNs(), 100.0);
    QCOMPARE(start->text(), QStringLiteral("0.00"));
    QCOMPARE(stop->text(), QStringLiteral("19.79"));

    QSignalSpy changed(config, &ZChart::PR::ZPRChartConfig::signalConfigChanged);
    struct Case
    {
        QString typed;
        double expected;
    };
    // Each entry is confirmed with Return. 1.5 is clamped to 1.0 and 0.05 to 0.1, and "0,8" is
    // read with a comma as 0.8. The text is then rewritten to two decimals, so 1.0 shows as
    // "1.00".
    for (const Case& c : {Case{"1.5", 1.0}, Case{"0.05", 0.1}, Case{"0,8", 0.8}}) {
        vf->setFocus();
        vf->selectAll();
        vf->setText(c.typed);
        QTest::keyClick(vf, Qt::Key_Return);
        QCOMPARE(dtf->getVelocityFactor(), c.expected);
        QCOMPARE(vf->text(), QString::number(c.expected, 'f', 2));
    }
    // An emptied field confirmed by leaving it: ignored, the last value shown again.
    const int before = changed.count();
    vf->setFocus();
    vf->selectAll();
    QTest::keyClick(vf, Qt::Key_Backspace);
    QVERIFY(vf->text().isEmpty());
    stop->setFocus();
    // QTRY_COMPARE lets the event loop run, because the focus-out that restores the text arrives
    // as an event.
    QTRY_COMPARE(vf->text(), QStringLiteral("0.80"));
    QCOMPARE(dtf->getVelocityFactor(), 0.8);
    QCOMPARE(changed.count(), before);
    // A window text that is no number changes nothing.
    const double stop_ns = dtf->getStopNs();
    stop->setText(QStringLiteral("abc"));
    // Any warning text is accepted for the rejected stop value. The stop time must stay as it was
    // and the field must no longer read "abc".
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
    QTest::keyClick(stop, Qt::Key_Return);
    QCOMPARE(dtf->getStopNs(), stop_ns);
    QVERIFY(stop->text() != QStringLiteral("abc"));
}

// Two DEFAULT and VNA_PR round trips must drop the Smith panel while unloaded and rebuild it
// afterwards. After that, one hide-all click must give exactly one visibility signal, and
// reselecting view 1 must yield one trace entry rather than one per reload or selection.
void TestPCPRCharts::classSwitchesLeaveOneConnection()
{
    auto* panel_before = page()->chartPage(EPRChartType::SMITH);
    for (int i = 0; i < 2; ++i) {
        switchClass(EDeviceClasses::DEFAULT);
        QVERIFY(!page()->chartPage(EPRChartType::SMITH));
        switchClass(EDeviceClasses::VNA_PR);
    }
    QVERIFY(page()->chartPage(EPRChartType::SMITH));
    Q_UNUSED(panel_before);
    select(1);
    store()->addTrace(trace(false, true));
    QCOMPARE(page()->usedTraceEntries().size(), 1);
    QSignalSpy visibility(view(1)->getTraceSeriesStore(0), &ZChart::PR::PRTraceSeriesStore::signalChangedSeriesVisibility);
    QTest::mouseClick(ui()->b_pr_hide_traces, Qt::LeftButton);
    QCOMPARE(visibility.count(), 1);
    // One binding per selection: one entry, not two.
    select(2);
    select(1);
    QCOMPARE(page()->usedTraceEntries().size(), 1);
    // Visibility is restored and the store cleared, so the next test starts with no traces and no
    // hidden series.
    view(1)->setAllTracesVisible(true);
    store()->clearTraces();
}

TOLVEX_TEST_MAIN(TestPCPRCharts)
#include "tst_pcprcharts.moc"
