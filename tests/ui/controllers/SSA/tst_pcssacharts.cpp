// The SSA plots page on the real main window with the real UI configurator, the four SSA chart views
// and the real SSA services; a simulated type-104 instrument swept ranges FIRST and SECOND at
// 100..200 MHz. The arrangement box and the generator's mode, the power-axis limits of every view,
// the waterfall controls, the trace rows of the selected view, and class switches.

#include "charts/SSA/ssatraceseriesstore.h"
#include "charts/SSA/zssachartconfig.h"
#include "charts/SSA/zssachartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/ssa/ds/ssascangenerator.h"
#include "tests/support/testmain.h"
#include "tests/ui/components/SSA/ssaswept.h"
#include "ui/components/SSA/ssacharttraceslistentry.h"
#include "ui/controllers/SSA/pcssacharts.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <memory>

using Controller::SSA::PCSSACharts;
using TolvexTest::SSASwept;
using Ui::Components::SSA::SSAChartTracesListEntry;
using ZChart::SSA::SSATraceSeriesStore;
using ZChart::SSA::ZSSAChartConfig;
using ZChart::SSA::ZSSAChartView;
using ZData::EDeviceClasses;
namespace Window = TolvexTest::SSAPageWindow;

class TestPCSSACharts : public QObject
{
    Q_OBJECT

    SSASwept _bench;

    MainWindow* window() const { return _bench.window(); }
    Ui::MainWindow* ui() const { return window()->ui(); }
    ZSSAChartView* view(int i) const { return _bench.view(i); }
    static PCSSACharts* page() { return Window::page<PCSSACharts>(); }
    // The rows in gl_ssa_chart_traces, in layout order.
    QList<SSAChartTracesListEntry*> rows() const
    {
        QList<SSAChartTracesListEntry*> out;
        for (int i = 0; i < ui()->gl_ssa_chart_traces->count(); ++i)
            if (auto* row = qobject_cast<SSAChartTracesListEntry*>(ui()->gl_ssa_chart_traces->itemAt(i)->widget()))
                out << row;
        return out;
    }
    QList<int> rowIndexes() const
    {
        QList<int> out;
        for (SSAChartTracesListEntry* row : rows())
            out << row->getIndex();
        return out;
    }
    void select(int i)
    {
        if (window()->selectedChartView() == view(i))
            view((i + 1) % 4)->select();
        view(i)->select();
        QCOMPARE(page()->selectedChartView(), view(i));
    }
    QList<QWidget*> waterfallControls() const
    {
        return {ui()->comb_ssa_paletteWFall, ui()->comb_ssa_wfall_scale, ui()->comb_ssa_wfall_mode_speed,
                ui()->label_ssa_wfall_mode_palette, ui()->label_ssa_wfall_scale, ui()->label_ssa_wfall_mode_speed};
    }
    static bool setGeneratorMode(quint8 mode)
    {
        ZData::SSA::DS::SSAScanGenerator* generator = SSASwept::scan().getScanGenerator();
        if (!generator)
            return false;
        if (generator->getMode() != mode) {
            QSignalSpy changed(generator, &ZData::SSA::DS::SSAScanGenerator::signalModeChanged);
            generator->setMode(mode);
            if (changed.isEmpty() && !changed.wait(TolvexTest::HANG_MS))
                return false;
        }
        return generator->getMode() == mode && TolvexTest::SSASweepSession::pauseAndDrain();
    }
    // Every view at -135..0 dBm, the boxes too.
    void resetPowerAxis()
    {
        for (int i = 0; i < 4; ++i) {
            view(i)->getChartConfig()->setPowerAxisMin(-135);
            view(i)->getChartConfig()->setPowerAxisMax(0);
        }
        select(0);
        select(1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_bench.create());
        QVERIFY(page());
        // Filled at start-up; nothing shown until the window reports an arrangement of the class.
        QCOMPARE(ui()->comb_ssa_plots_arrangement_->count(), 11);
        QCOMPARE(ui()->comb_ssa_plots_arrangement_->currentIndex(), -1);
        QVERIFY(_bench.attach());
    }
    void cleanupTestCase() { _bench.stop(); }
    void init()
    {
        QVERIFY(TolvexTest::SSASweepSession::pauseAndDrain());
        SSASwept::store()->clearTraces();
        SSASwept::traces().removeTraceHolder();
        // S21 puts the window on its single view; the tests start from the 2 x 2 grid.
        if (window()->arrangeConfigIndex() != Window::ARRANGE_2X2)
            window()->changeArrangementConfig(Window::ARRANGE_2X2);
        select(1);
        page()->mainMenuButton()->click();
    }

    void arrangements();
    void generatorModeDisablesArrangements_data();
    void generatorModeDisablesArrangements();
    void powerAxis_data();
    void powerAxis();
    void selectionShowsTheViewsLimits();
    void waterfall();
    void traceRows();
    void traceRowsAroundTheHolder();
    void classSwitchesLeaveOneConnection();
    void arrangementSweepsTheShownRanges_data();
    void arrangementSweepsTheShownRanges();
};

// Eleven icon items with data 0..10, following the window; a pick lays the views out once, a
// restore moves the box without a second layout, a negative row is ignored.
void TestPCSSACharts::arrangements()
{
    QComboBox* box = ui()->comb_ssa_plots_arrangement_;
    QCOMPARE(box->count(), 11);
    for (int i = 0; i < 11; ++i) {
        QCOMPARE(box->itemData(i).toInt(), i);
        QVERIFY(!box->itemIcon(i).isNull());
        QVERIFY(box->itemText(i).isEmpty());
    }
    QCOMPARE(box->currentIndex(), int(Window::ARRANGE_2X2));
    QSignalSpy laid_out(window(), &MainWindow::signalChangedArrangementConfig);
    box->setCurrentIndex(0);
    QCOMPARE(laid_out.count(), 1);
    QCOMPARE(window()->arrangeConfigIndex(), 0u);
    QTRY_VERIFY(!view(3)->isVisible());
    box->setCurrentIndex(10);
    QCOMPARE(laid_out.count(), 2);
    QTRY_VERIFY(view(0)->isVisible() && view(1)->isVisible() && view(2)->isVisible() && view(3)->isVisible());
    page()->slotUIChartArrangeChanged(-1);
    QCOMPARE(laid_out.count(), 2);
    window()->changeArrangementConfig(3);
    QCOMPARE(box->currentIndex(), 3);
    QCOMPARE(laid_out.count(), 3);
    window()->changeArrangementConfig(Window::ARRANGE_2X2);
    QCOMPARE(box->currentIndex(), int(Window::ARRANGE_2X2));
}

void TestPCSSACharts::generatorModeDisablesArrangements_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("S21") << int(ZData::SSA::ESSAGeneratorMode::S21) << false;
    QTest::newRow("Point") << int(ZData::SSA::ESSAGeneratorMode::POINT) << true;
    QTest::newRow("Disabled") << int(ZData::SSA::ESSAGeneratorMode::DISABLED) << true;
}

void TestPCSSACharts::generatorModeDisablesArrangements()
{
    QFETCH(int, mode);
    QFETCH(bool, enabled);
    QVERIFY(setGeneratorMode(quint8(mode)));
    QCOMPARE(ui()->comb_ssa_plots_arrangement_->isEnabled(), enabled);
}

// The edited limit stays beyond the other one; each view's configuration takes the value and is
// notified once; the other limit is not touched.
void TestPCSSACharts::powerAxis_data()
{
    QTest::addColumn<bool>("edit_min");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::newRow("min 5 above max 0") << true << 5 << -1 << 0;
    QTest::newRow("min 0 at max 0") << true << 0 << -1 << 0;
    QTest::newRow("max -140 below min -135") << false << -140 << -135 << -134;
    QTest::newRow("min -150") << true << -150 << -150 << 0;
    QTest::newRow("max 20") << false << 20 << -135 << 20;
}

void TestPCSSACharts::powerAxis()
{
    QFETCH(bool, edit_min);
    QFETCH(int, typed);
    QFETCH(int, min);
    QFETCH(int, max);
    resetPowerAxis();
    QCOMPARE(ui()->sb_ssa_power_min->value(), -135);
    QCOMPARE(ui()->sb_ssa_power_max->value(), 0);
    std::vector<std::unique_ptr<QSignalSpy>> notified;
    for (int i = 0; i < 4; ++i)
        notified.push_back(std::make_unique<QSignalSpy>(view(i)->getChartConfig(), &ZSSAChartConfig::signalConfigChanged));
    (edit_min ? ui()->sb_ssa_power_min : ui()->sb_ssa_power_max)->setValue(typed);
    QCOMPARE(ui()->sb_ssa_power_min->value(), min);
    QCOMPARE(ui()->sb_ssa_power_max->value(), max);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(view(i)->getChartConfig()->getPowerAxisMin(), double(min));
        QCOMPARE(view(i)->getChartConfig()->getPowerAxisMax(), double(max));
        QCOMPARE(notified.at(i)->count(), 1);
    }
}

void TestPCSSACharts::selectionShowsTheViewsLimits()
{
    resetPowerAxis();
    view(2)->getChartConfig()->setPowerAxisMin(-100);
    view(2)->getChartConfig()->setPowerAxisMax(-10);
    std::vector<std::unique_ptr<QSignalSpy>> notified;
    for (int i = 0; i < 4; ++i)
        notified.push_back(std::make_unique<QSignalSpy>(view(i)->getChartConfig(), &ZSSAChartConfig::signalConfigChanged));
    select(2);
    QCOMPARE(ui()->sb_ssa_power_min->value(), -100);
    QCOMPARE(ui()->sb_ssa_power_max->value(), -10);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(notified.at(i)->count(), 0);
        QCOMPARE(view(i)->getChartConfig()->getPowerAxisMin(), i == 2 ? -100.0 : -135.0);
    }
}

// "Enabled" shows palette, scale and speed and switches every view's waterfall on; the scale reaches
// every view; after a reload with "Enabled" shown the controls are shown; "Disabled" hides them.
void TestPCSSACharts::waterfall()
{
    QCOMPARE(page()->chartViews().size(), 4);
    QComboBox* on_off = ui()->comb_ssa_wfall;
    for (QWidget* w : waterfallControls())
        QVERIFY(w->isHidden());
    on_off->setCurrentIndex(1);
    for (QWidget* w : waterfallControls())
        QVERIFY(w->isVisible());
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(view(i)->getWaterfallEnabled(), 1);
        QCOMPARE(view(i)->getChartViews().size(), 4);
    }
    ui()->comb_ssa_wfall_scale->setCurrentIndex(2);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(view(i)->getWaterfallScale(), 40);
    if (qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
        window()->grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath("ssa_plots_wfall.png"));

    // The instrument attached again: the class loads anew.
    QVERIFY(_bench.attach());
    page()->mainMenuButton()->click();
    QCOMPARE(on_off->currentIndex(), 1);
    for (QWidget* w : waterfallControls())
        QVERIFY(w->isVisible());
    on_off->setCurrentIndex(0);
    for (QWidget* w : waterfallControls())
        QVERIFY(w->isHidden());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(view(i)->getWaterfallEnabled(), 0);
    ui()->comb_ssa_wfall_scale->setCurrentIndex(0);
}

// Three traces: three rows in store order, each in its series' colour with the eye of its
// visibility; a row toggles only its series; "Hide all" hides every series and the icons follow;
// removing trace 1 leaves rows 0 and 1 acting on their own traces.
void TestPCSSACharts::traceRows()
{
    for (const char* name : {"t0", "t1", "t2"})
        QVERIFY(_bench.fileTrace(QString::fromLatin1(name)));
    QList<SSAChartTracesListEntry*> listed = rows();
    QCOMPARE(listed.size(), 3);
    QCOMPARE(rowIndexes(), (QList<int>{0, 1, 2}));
    for (int i = 0; i < 3; ++i) {
        SSATraceSeriesStore* series = view(1)->getTraceSeriesStore(i);
        QCOMPARE(listed.at(i)->getSeriesStore(), series);
        QCOMPARE(listed.at(i)->getNameLabel()->text(), QStringLiteral("t%1").arg(i));
        QCOMPARE(listed.at(i)->getActionButton()->palette().color(QPalette::Button), series->getSeriesColor());
        QCOMPARE(listed.at(i)->getActionIconName(), QStringLiteral(":/ui/shown"));
        QVERIFY(listed.at(i)->getSaveButton()->isHidden());
    }
    if (qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
        window()->grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath("ssa_plots_rows.png"));

    QTest::mouseClick(listed.at(1)->getActionButton(), Qt::LeftButton);
    QVERIFY(!view(1)->getTraceSeriesStore(1)->isSeriesVisible());
    QVERIFY(view(1)->getTraceSeriesStore(0)->isSeriesVisible());
    QVERIFY(view(1)->getTraceSeriesStore(2)->isSeriesVisible());
    QVERIFY(view(0)->getTraceSeriesStore(1)->isSeriesVisible());
    QCOMPARE(listed.at(1)->getActionIconName(), QStringLiteral(":/ui/hidden"));

    QTest::mouseClick(ui()->b_ssa_hide_traces, Qt::LeftButton);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!view(1)->getTraceSeriesStore(i)->isSeriesVisible());
        QCOMPARE(listed.at(i)->getActionIconName(), QStringLiteral(":/ui/hidden"));
        QVERIFY(view(0)->getTraceSeriesStore(i)->isSeriesVisible());
    }
    QTest::mouseClick(ui()->b_ssa_show_traces, Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(listed.at(i)->getActionIconName(), QStringLiteral(":/ui/shown"));

    SSASwept::store()->removeTrace(1);
    listed = rows();
    QCOMPARE(rowIndexes(), (QList<int>{0, 1}));
    QCOMPARE(listed.at(0)->getNameLabel()->text(), QStringLiteral("t0"));
    QCOMPARE(listed.at(1)->getNameLabel()->text(), QStringLiteral("t2"));
    QTest::mouseClick(listed.at(1)->getActionButton(), Qt::LeftButton);
    QVERIFY(!view(1)->getTraceSeriesStore(1)->isSeriesVisible());
    QVERIFY(view(1)->getTraceSeriesStore(0)->isSeriesVisible());

    SSASwept::store()->clearTraces();
    QCOMPARE(rows().size(), 0);
    QCOMPARE(page()->entriesPool()->usedList().size(), 0);
}

// The holder has no row; a trace loaded after it is row 3 with its own series, renumbered 2 when
// the holder goes. Another view's selection rebuilds the same rows on that view.
void TestPCSSACharts::traceRowsAroundTheHolder()
{
    QVERIFY(_bench.fileTrace(QStringLiteral("t0")));
    QVERIFY(_bench.fileTrace(QStringLiteral("t1")));
    SSASwept::traces().createTraceHolder();
    QVERIFY(_bench.fileTrace(QStringLiteral("t3")));
    QCOMPARE(SSASwept::store()->getTracesCount(), 4);
    QCOMPARE(rowIndexes(), (QList<int>{0, 1, 3}));
    QCOMPARE(rows().at(2)->getSeriesStore(), view(1)->getTraceSeriesStore(3));
    QCOMPARE(rows().at(2)->getNameLabel()->text(), QStringLiteral("t3"));

    select(0);
    QCOMPARE(rowIndexes(), (QList<int>{0, 1, 3}));
    QCOMPARE(rows().at(2)->getSeriesStore(), view(0)->getTraceSeriesStore(3));

    SSASwept::traces().removeTraceHolder();
    QCOMPARE(rowIndexes(), (QList<int>{0, 1, 2}));
    QCOMPARE(rows().at(2)->getNameLabel()->text(), QStringLiteral("t3"));
    QCOMPARE(rows().at(2)->getSeriesStore(), view(0)->getTraceSeriesStore(2));
    QTest::mouseClick(rows().at(2)->getActionButton(), Qt::LeftButton);
    QVERIFY(!view(0)->getTraceSeriesStore(2)->isSeriesVisible());
    QVERIFY(view(0)->getTraceSeriesStore(1)->isSeriesVisible());
}

// Away from the class and back twice: one power change notifies each view once, one loaded trace
// makes one row, and the pool holds six rows.
void TestPCSSACharts::classSwitchesLeaveOneConnection()
{
    for (int i = 0; i < 2; ++i) {
        QVERIFY(Window::loadAndAwaitSelection([] {
            ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
            ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::SSA);
            return true;
        }));
    }
    QVERIFY(TolvexTest::SSASweepSession::pauseAndDrain());
    SSASwept::store()->clearTraces();
    resetPowerAxis();
    QCOMPARE(page()->entriesPool()->freeList().size() + page()->entriesPool()->usedList().size(), 6);
    std::vector<std::unique_ptr<QSignalSpy>> notified;
    for (int i = 0; i < 4; ++i)
        notified.push_back(std::make_unique<QSignalSpy>(view(i)->getChartConfig(), &ZSSAChartConfig::signalConfigChanged));
    ui()->sb_ssa_power_min->setValue(-120);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(notified.at(i)->count(), 1);
    QVERIFY(SSASwept::memoryTrace());
    QCOMPARE(rows().size(), 1);
    QCOMPARE(page()->entriesPool()->usedList().size(), 1);
    QVERIFY(setGeneratorMode(quint8(ZData::SSA::ESSAGeneratorMode::S21)));
    QVERIFY(!ui()->comb_ssa_plots_arrangement_->isEnabled());
    QVERIFY(setGeneratorMode(quint8(ZData::SSA::ESSAGeneratorMode::DISABLED)));
    QVERIFY(ui()->comb_ssa_plots_arrangement_->isEnabled());
}

void TestPCSSACharts::arrangementSweepsTheShownRanges_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("shown"); // the corners, and so the ranges, of the views shown
    QTest::newRow("one chart") << 0 << QList<int>{0};
    QTest::newRow("two, one above the other") << 1 << QList<int>{0, 1};
    QTest::newRow("two side by side") << 2 << QList<int>{0, 1};
    QTest::newRow("three, one above the other") << 3 << QList<int>{0, 1, 2};
    QTest::newRow("three side by side") << 4 << QList<int>{0, 1, 2};
    QTest::newRow("two on the left, one tall on the right") << 5 << QList<int>{0, 1, 2};
    QTest::newRow("two over one wide") << 6 << QList<int>{0, 1, 2};
    QTest::newRow("one tall on the left, two on the right") << 7 << QList<int>{0, 1, 3};
    QTest::newRow("four, one above the other") << 8 << QList<int>{0, 1, 2, 3};
    QTest::newRow("four side by side") << 9 << QList<int>{0, 1, 2, 3};
    QTest::newRow("four, two by two") << 10 << QList<int>{0, 1, 2, 3};
}

// An arrangement picked in the box with the keyboard: the instrument is asked for the ranges of the
// views shown, in ascending order round after round, and for no other; within two rounds every
// shown view draws its range's live spectrum.
void TestPCSSACharts::arrangementSweepsTheShownRanges()
{
    QFETCH(int, position);
    QFETCH(QList<int>, shown);
    using ZData::SSA::ESSARangeNo;
    // Each range in a window of its own, so that a request names its range; every window new (10 MHz
    // inside the old one at each end), so that what the views draw comes from this sweep. Put back
    // afterwards.
    const double windows[4][2] = {{110e6, 190e6}, {1210e6, 3990e6}, {4110e6, 7190e6}, {7510e6, 8990e6}};
    struct Windows
    {
        ~Windows()
        {
            for (auto no : {ESSARangeNo::SECOND, ESSARangeNo::FIRST, ESSARangeNo::THIRD, ESSARangeNo::FOURTH}) {
                ZData::SSA::DS::SSARangeSliced* range = SSASwept::scan().getScanRange(no);
                const bool low = no == ESSARangeNo::FIRST || no == ESSARangeNo::SECOND;
                range->setStart(ZCommon::TFrequency::fromHz(low ? 100e6 : no == ESSARangeNo::THIRD ? 4100e6 : 7500e6), true);
                range->setStop(ZCommon::TFrequency::fromHz(low ? 200e6 : no == ESSARangeNo::THIRD ? 7200e6 : 9000e6), true);
            }
        }
    } put_back;
    for (int r = 0; r < 4; ++r) {
        ZData::SSA::DS::SSARangeSliced* range = SSASwept::scan().getScanRange(ESSARangeNo(r));
        QVERIFY(range);
        range->setStop(ZCommon::TFrequency::fromHz(windows[r][1]), true);
        range->setStart(ZCommon::TFrequency::fromHz(windows[r][0]), true);
    }

    QComboBox* box = ui()->comb_ssa_plots_arrangement_;
    QVERIFY(box->isEnabled());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < position; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), position);
    QCOMPARE(window()->arrangeConfigIndex(), quint32(position));
    for (int corner = 0; corner < 4; ++corner) {
        QCOMPARE(view(corner)->isActive(), shown.contains(corner));
        QTRY_COMPARE(view(corner)->isVisible(), shown.contains(corner));
    }
    QCOMPARE(SSASwept::scan().getActiveViewsCount(), quint16(shown.size()));

    TolvexTest::SimulatedInstrument* instrument = _bench.instrument();
    instrument->clearSSARequests();
    SSASwept::scan().setIsPaused(false, true);
    QTRY_VERIFY(instrument->ssaScanRequests().size() >= 2 * shown.size());
    QVERIFY(TolvexTest::SSASweepSession::pauseAndDrain());
    QList<int> asked;
    for (const auto& request : instrument->ssaScanRequests()) {
        int range = -1;
        for (int r = 0; r < 4; ++r)
            if (request.start_hz >= qint64(windows[r][0]) && request.stop_hz <= qint64(windows[r][1]))
                range = r;
        asked << range;
    }
    // One round after another from the range the rotation stood at.
    const int first = shown.indexOf(asked.value(0));
    QVERIFY2(first >= 0, qPrintable(QStringLiteral("first request for range %1").arg(asked.value(0))));
    QList<int> expected;
    for (int i = 0; i < asked.size(); ++i)
        expected << shown.at((first + i) % shown.size());
    QCOMPARE(asked, expected);
    for (int corner : shown) {
        const auto* spectrum = view(corner)->getSpectrumSeries();
        QVERIFY2(spectrum->count() > 0, qPrintable(QStringLiteral("corner %1 draws nothing").arg(corner)));
        QVERIFY(spectrum->at(0).x() >= windows[corner][0] / 1e6 - 0.5);
        QVERIFY(spectrum->at(spectrum->count() - 1).x() <= windows[corner][1] / 1e6 + 0.5);
    }
}

TOLVEX_TEST_MAIN(TestPCSSACharts)
#include "tst_pcssacharts.moc"
