// The VR plots page on a real main window with the real UI configurator, the four real VR chart views
// and the real VR services: the type and arrangement boxes, binding to the selected view, the trace
// rows, the per-chart-type panels (one table per family, checked through the view's configuration and
// its signalConfigChanged), the DTF panel's window and velocity factor, and repeated class switches.

#include "charts/VR/config/vrconfigdtf.h"
#include "charts/VR/config/vrconfigloss.h"
#include "charts/VR/vrtraceseriesstore.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "charts/common/config/chartconfiggridstep.h"
#include "charts/common/config/chartconfigphase.h"
#include "charts/common/config/chartconfigswrcircular.h"
#include "charts/common/config/chartconfigswrline.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "tests/support/testmain.h"
#include "ui/components/VR/vrcharttraceslistentry.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/zdoublevalidator.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/VR/pccharts/vrchartsbasepage.h"
#include "ui/controllers/VR/pccharts/vrchartsdtfpage.h"
#include "ui/controllers/VR/pccharts/vrchartsgridpages.h"
#include "ui/controllers/VR/pccharts/vrchartsswrpages.h"
#include "ui/controllers/VR/pcvrcharts.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>

using Controller::VR::PCVRCharts;
using Ui::Components::ClampedLineEdit;
using Ui::Components::VR::VRChartTracesListEntry;
using ZChart::VR::EVRChartType;
using ZChart::VR::ZVRChartConfig;
using ZChart::VR::ZVRChartView;
using ZData::EDeviceClasses;
using ZData::TScanPoint;
using ZData::VR::SVRDataScan;
using ZData::VR::SVRTraces;
using ZData::VR::TrM::VRTraceData;
using ZData::VR::TrM::VRTracesStore;
namespace Pages = Ui::VR::PgCharts_Page;

namespace {

// Builds a new trace from 3 and a 1 GHz to 3 GHz pair; with with_points set it appends one point
// at each of 1, 2 and 3 GHz, all with the same value pair. In every use here the pointer goes
// straight to addTrace.
VRTraceData* trace(bool with_points)
{
    auto* t = new VRTraceData(3, ZCommon::TFrequency::fromHz(1e9), ZCommon::TFrequency::fromHz(3e9));
    if (with_points) {
        for (quint64 f : {quint64(1000000000), quint64(2000000000), quint64(3000000000)})
            t->getChannelData().append(TScanPoint(f, {0.5f, -0.25f}));
    }
    t->setMemoryName();
    return t;
}

// Collects every item's text in row order, so a whole box can be checked with one QStringList
// compare.
QStringList itemTexts(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Reads the enabled flag of one row through the box's QStandardItemModel; any other model type
// gives false.
bool itemEnabled(QComboBox* box, int row)
{
    auto* model = qobject_cast<QStandardItemModel*>(box->model());
    return model && model->item(row)->isEnabled();
}

// Replaces the text of a field as the user does and confirms it with Return.
void typeAndConfirm(ClampedLineEdit* field, const QString& text)
{
    // Focus goes to the field first so the key clicks and the final Return reach it; Select All
    // plus one Backspace empties it whatever it held, so an empty text leaves the field blank when
    // Return confirms it.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    if (!text.isEmpty())
        QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

// One main window lives for the whole run: built in initTestCase, deleted in cleanupTestCase. The
// helpers look up views, the traces store and the page on every call, so the parts rebuilt by a
// class switch are the ones used.
class TestPCVRCharts : public QObject
{
    Q_OBJECT

    MainWindow* _window = nullptr;

    Ui::MainWindow* ui() const { return _window->ui(); }
    // Views are taken by position in the window's list; qobject_cast gives null if the entry there
    // is not a ZVRChartView. Only 0 to 3 are used.
    ZVRChartView* view(int i) const { return qobject_cast<ZVRChartView*>(_window->chartViews().at(i)); }
    VRTracesStore* store() const { return SVRTraces::instance().getTracesStore(); }
    // Walks the controllers registered for VNA_VR and returns the first that is a PCVRCharts, or
    // null when none is.
    PCVRCharts* page() const
    {
        for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::VNA_VR))
            if (auto* p = qobject_cast<PCVRCharts*>(c))
                return p;
        return nullptr;
    }
    // Loads the preset for the class; the tests switch only between DEFAULT and VNA_VR.
    static void switchClass(EDeviceClasses c) { ZCore::AppConfigurator::instance().loadPreset(c); }

    // Selecting through the window, as a click on the view does.
    void select(int i)
    {
        // When view i is already selected, another view is selected first so that the final select
        // is a real change. Example: select(0) with view 0 selected picks view 1, then view 0; (3
        // + 1) % 4 wraps view 3's neighbour to view 0.
        if (_window->selectedChartView() == view(i))
            view((i + 1) % 4)->select();
        view(i)->select();
        // A failing QCOMPARE here returns only from this helper, not from the calling test.
        QCOMPARE(_window->selectedChartView(), view(i));
    }
    // Takes start and stop in MHz and converts to Hz, so init's setRange(1000, 3000, 1000) gives
    // 1e9 to 3e9 Hz with 1000 points. Only the last of the three calls passes true.
    static void setRange(double start_mhz, double stop_mhz, int points)
    {
        auto* range = SVRDataScan::instance().getScanRange();
        range->setStart(ZCommon::TFrequency::fromHz(start_mhz * 1e6), false);
        range->setStop(ZCommon::TFrequency::fromHz(stop_mhz * 1e6), false);
        range->setPoints(points, true);
    }
    // The one visible panel of the page.
    Pages::VRChartsBasePage* shownPanel() const
    {
        // Checks every chart type below END by its own hidden flag. Null comes back both when no
        // panel is shown and when two are, so comparing the result with one page also proves that
        // page is the only one shown.
        Pages::VRChartsBasePage* shown = nullptr;
        for (quint16 t = 0; t < quint16(EVRChartType::END); ++t) {
            auto* p = page()->chartPage(EVRChartType(t));
            if (p && !p->isHidden()) {
                if (shown)
                    return nullptr;
                shown = p;
            }
        }
        return shown;
    }
    // The user picks the type from the box.
    void pickType(EVRChartType type)
    {
        // Finds the row whose item data equals the type's value; a missing type fails the helper.
        // Setting the index fires the box's change handling as a user choice would.
        const int row = ui()->comb_vr_plots_type->findData(uint(type));
        QVERIFY(row >= 0);
        ui()->comb_vr_plots_type->setCurrentIndex(row);
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void typeBoxAndBinding();
    void arrangementDtfAndCWMode();
    void traceRows();
    void plainPanels_data();
    void plainPanels();
    void gridPanels_data();
    void gridPanels();
    void lossPanel();
    void swrPanels_data();
    void swrPanels();
    void dtfPanel();
    void classSwitchesBuildNewParts();
};

void TestPCVRCharts::initTestCase()
{
    // Registered so QSignalSpy can record EVRChartType arguments and the data columns and
    // value<EVRChartType>() below can hold it.
    qRegisterMetaType<EVRChartType>();
    QVERIFY(ZCore::MLocalization::instance().init());
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    ServicesRepo::init();
    QVERIFY(ZCore::AppConfigurator::instance().init());
    QVERIFY(ZCore::MSettings::instance().init());
    QVERIFY(UI::UIConfig::PFCharts::instance().init());
    QVERIFY(UI::UIConfig::ChartsRepo::instance().init());
    // The window exists before populateLists receives it, and UIConfigurator::init runs only after
    // the controllers are listed.
    _window = new MainWindow();
    UI::UIConfig::PgControllersRepo::instance().populateLists(_window);
    QVERIFY(UI::UIConfigurator::instance().init());
    // DEFAULT is loaded before VNA_VR, so the VR preset arrives as a change from another class;
    // page() and store() are only checked after that.
    switchClass(EDeviceClasses::DEFAULT);
    switchClass(EDeviceClasses::VNA_VR);
    QVERIFY(page());
    QVERIFY(store());
    _window->resize(1400, 900);
    // Shown so the isVisible checks in init can hold.
    _window->show();
    // Focus moves (leaving a field) need the active window.
    _window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(_window));
}

void TestPCVRCharts::cleanupTestCase()
{
    // Controllers are released before the switch back to DEFAULT and before the window they were
    // given is deleted.
    UI::UIConfigurator::instance().releaseControllers();
    switchClass(EDeviceClasses::DEFAULT);
    delete _window;
}

void TestPCVRCharts::init()
{
    // The VR preset is reloaded only when another class is active, so a test that left DEFAULT
    // loaded does not break the next one.
    if (UI::UIConfigurator::instance().getActiveDeviceClass() != EDeviceClasses::VNA_VR)
        switchClass(EDeviceClasses::VNA_VR);
    // Every test starts from the same state: no traces, scan paused, the 1–3 GHz range,
    // arrangement 11 (the last of the box's 12 rows) and view 0 selected.
    store()->clearTraces();
    SVRDataScan::instance().setIsPaused(true, false);
    setRange(1000, 3000, 1000);
    _window->changeArrangementConfig(11);
    // Tests rely on these types: view 0 Smith, view 1 phase, view 2 log magnitude, view 3 SWR.
    view(0)->setChartType(EVRChartType::SMITH);
    view(1)->setChartType(EVRChartType::LIN_PHASE);
    view(2)->setChartType(EVRChartType::LOG_MAG);
    view(3)->setChartType(EVRChartType::SWR);
    select(0);
    // The user opens the Plots page from the main menu: the shown panel loads its values.
    page()->mainMenuButton()->click();
    QVERIFY(ui()->p_vr_charts->isVisible());
}

void TestPCVRCharts::typeBoxAndBinding()
{
    // Eleven types in enum order; the loop then proves row i carries EVRChartType(i) as its data.
    QComboBox* types = ui()->comb_vr_plots_type;
    QCOMPARE(itemTexts(types), (QStringList{"Smith", "Polar", "Phase", "Lin. mag.", "Log. mag.", "SWR", "DTF", "Loss",
                                            "Imp", "Re Imp", "Im Imp"}));
    for (int i = 0; i < types->count(); ++i)
        QCOMPARE(types->itemData(i).toUInt(), uint(i));
    // Smith: no tick boxes.
    QVERIFY(ui()->cb_vr_x_axis_use_alt_ticks->isHidden());
    QVERIFY(ui()->cb_vr_y_axis_use_alt_ticks->isHidden());

    // Picking a type in the box changes view 0's type and the shown panel, yet must emit no
    // signalConfigChanged.
    QSignalSpy changed(view(0)->getChartConfig(), &ZVRChartConfig::signalConfigChanged);
    pickType(EVRChartType::SWR);
    QCOMPARE(view(0)->getChartType(), EVRChartType::SWR);
    QCOMPARE(shownPanel(), page()->chartPage(EVRChartType::SWR));
    QVERIFY(qobject_cast<Pages::VRChartsSWRLinePage*>(shownPanel()));
    QVERIFY(!ui()->cb_vr_x_axis_use_alt_ticks->isHidden());
    QCOMPARE(changed.count(), 0);

    // Another view: its type, its ticks, nothing written to any view.
    view(2)->setXAxisUseAltTicks(true);
    view(2)->setYAxisUseAltTicks(false);
    QList<QSignalSpy*> spies;
    for (int i = 0; i < 4; ++i)
        spies << new QSignalSpy(view(i)->getChartConfig(), &ZVRChartConfig::signalConfigChanged);
    // Selecting a view must not re-set its type.
    QSignalSpy type_changed(view(2), &ZVRChartView::signalChangedChartType);
    select(2);
    QCOMPARE(types->count(), 11);
    QCOMPARE(types->currentData().toUInt(), uint(EVRChartType::LOG_MAG));
    QCOMPARE(shownPanel(), page()->chartPage(EVRChartType::LOG_MAG));
    QVERIFY(ui()->cb_vr_x_axis_use_alt_ticks->isChecked());
    QVERIFY(!ui()->cb_vr_y_axis_use_alt_ticks->isChecked());
    QCOMPARE(type_changed.count(), 0);
    for (QSignalSpy* spy : spies)
        QCOMPARE(spy->count(), 0);
    // The spies were made with new, so they are freed here.
    qDeleteAll(spies);
    view(2)->setXAxisUseAltTicks(false);
    // The user's tick reaches the bound view.
    ui()->cb_vr_y_axis_use_alt_ticks->setFocus();
    QTest::keyClick(ui()->cb_vr_y_axis_use_alt_ticks, Qt::Key_Space);
    QVERIFY(view(2)->getYAxisUseAltTicks());
    view(2)->setYAxisUseAltTicks(false);
}

void TestPCVRCharts::arrangementDtfAndCWMode()
{
    QComboBox* arrangements = ui()->comb_vr_plots_arrangement;
    // Twelve arrangements; a user index change emits one layout signal and the window keeps index
    // 3.
    QCOMPARE(arrangements->count(), 12);
    QSignalSpy laid_out(_window, &MainWindow::signalChangedArrangementConfig);
    arrangements->setCurrentIndex(3);
    QCOMPARE(laid_out.count(), 1);
    QCOMPARE(_window->arrangeConfigIndex(), 3u);
    // A negative index, as a box reports with no selection, must emit nothing.
    page()->slotUIChartArrangeChanged(-1); // ignored
    QCOMPARE(laid_out.count(), 1);
    // A change made on the window side moves the box back to 11 and counts as the second layout
    // signal.
    _window->changeArrangementConfig(11);
    QCOMPARE(arrangements->currentIndex(), 11);
    QCOMPARE(laid_out.count(), 2);

    // Zero span: DTF disabled, the page's selection untouched; the view itself leaves DTF for its
    // first type and the page follows it.
    select(2);
    const int dtf_row = ui()->comb_vr_plots_type->findData(uint(EVRChartType::DTF));
    QVERIFY(itemEnabled(ui()->comb_vr_plots_type, dtf_row));
    auto* range = SVRDataScan::instance().getScanRange();
    // Zero span disables only the DTF row; the box still shows view 2's LOG_MAG.
    range->setSpan(ZCommon::TFrequency::fromHz(0), true);
    QVERIFY(range->isZeroSpan());
    QVERIFY(!itemEnabled(ui()->comb_vr_plots_type, dtf_row));
    QCOMPARE(ui()->comb_vr_plots_type->currentData().toUInt(), uint(EVRChartType::LOG_MAG));
    // With view 2 put on DTF directly, another zero-span update moves the view to SMITH, the type
    // at row 0, and the box and panel follow the view.
    view(2)->setChartType(EVRChartType::DTF);
    range->setSpan(ZCommon::TFrequency::fromHz(0), true);
    QCOMPARE(view(2)->getChartType(), EVRChartType::SMITH);
    QCOMPARE(ui()->comb_vr_plots_type->currentData().toUInt(), uint(EVRChartType::SMITH));
    QCOMPARE(shownPanel(), page()->chartPage(EVRChartType::SMITH));
    // A non-zero span again re-enables the DTF row.
    setRange(1000, 3000, 1000);
    QVERIFY(itemEnabled(ui()->comb_vr_plots_type, dtf_row));

    // CW mode disables the page's menu entry.
    QVERIFY(page()->mainMenuButton()->isEnabled());
    // The menu button's enabled state follows CW mode both ways.
    SVRDataScan::instance().setUseCWMode(true);
    QVERIFY(!page()->mainMenuButton()->isEnabled());
    SVRDataScan::instance().setUseCWMode(false);
    QVERIFY(page()->mainMenuButton()->isEnabled());
}

void TestPCVRCharts::traceRows()
{
    // Four traces go in, but the one without points gets no row: three rows and three layout
    // items.
    select(2);
    QVERIFY(store()->addTrace(trace(true)));
    QVERIFY(store()->addTrace(trace(false))); // no points: no row
    QVERIFY(store()->addTrace(trace(true)));
    QVERIFY(store()->addTrace(trace(true)));
    QCOMPARE(page()->usedTraceEntries().size(), 3);
    QCOMPARE(ui()->gl_vr_chart_traces->count(), 3);

    // Removing the first: the rows left act on their own traces' series.
    store()->removeTrace(0);
    const QList<VRChartTracesListEntry*> left = page()->usedTraceEntries();
    QCOMPARE(left.size(), 2);
    QCOMPARE(left.at(0)->getIndex(), 1);
    QCOMPARE(left.at(1)->getIndex(), 2);
    QCOMPARE(left.at(0)->getSeriesStore(), view(2)->getTraceSeriesStore(1));
    QCOMPARE(left.at(1)->getSeriesStore(), view(2)->getTraceSeriesStore(2));
    QTest::mouseClick(left.at(0)->getActionButton(), Qt::LeftButton);
    QVERIFY(!view(2)->getTraceSeriesStore(1)->isSeriesVisible());
    QVERIFY(view(2)->getTraceSeriesStore(2)->isSeriesVisible());

    // Hide-all and show-all set every row's action icon.
    QTest::mouseClick(ui()->b_vr_hide_traces, Qt::LeftButton);
    for (VRChartTracesListEntry* row : page()->usedTraceEntries())
        QCOMPARE(row->getActionIconName(), QStringLiteral(":/ui/hidden"));
    QTest::mouseClick(ui()->b_vr_show_traces, Qt::LeftButton);
    for (VRChartTracesListEntry* row : page()->usedTraceEntries())
        QCOMPARE(row->getActionIconName(), QStringLiteral(":/ui/shown"));

    // Six traces, six rows; clearing gives every row back.
    store()->clearTraces();
    QCOMPARE(page()->usedTraceEntries().size(), 0);
    QCOMPARE(ui()->gl_vr_chart_traces->count(), 0);
    for (int i = 0; i < 6; ++i)
        QVERIFY(store()->addTrace(trace(true)));
    QCOMPARE(page()->usedTraceEntries().size(), 6);
    QCOMPARE(ui()->gl_vr_chart_traces->count(), 6);
    // With TOLVEX_SAVE_GRABS=<folder> set, keeps a picture of the page for a look by eye.
    if (qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
        _window->grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath("vr_plots_traces.png"));
    // Traces are cleared so later tests start with none.
    store()->clearTraces();
}

void TestPCVRCharts::plainPanels_data()
{
    // The three impedance types, whose panels have no settings.
    QTest::addColumn<EVRChartType>("type");
    QTest::newRow("imp abs") << EVRChartType::IMP_ABS;
    QTest::newRow("imp re") << EVRChartType::IMP_RE;
    QTest::newRow("imp im") << EVRChartType::IMP_IM;
}

void TestPCVRCharts::plainPanels()
{
    QFETCH(EVRChartType, type);
    select(2);
    QSignalSpy config(view(2)->getChartConfig(), &ZVRChartConfig::signalConfigChanged);
    pickType(type);
    QCOMPARE(shownPanel(), page()->chartPage(type));
    // All three panels share the IMP_ tag prefix.
    QVERIFY(shownPanel()->tag().startsWith(QStringLiteral("VRCharts_Page::IMP_")));
    // The panel's label follows the language loaded at runtime, checked in Russian and back in
    // English; none of this may emit a configuration change.
    auto* info = shownPanel()->findChild<QLabel*>();
    QVERIFY(info);
    QCOMPARE(info->text(), QStringLiteral("No settings available."));
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
    QCOMPARE(info->text(), QStringLiteral("Нет настроек для этого графика."));
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    QCOMPARE(config.count(), 0);
}

// LOG_MAG: whole dB steps 1..50 with "dB" units; LIN_MAG: 0.01..1 stored in thousandths, no units.
// Each change writes both values with one notification; showing the panel writes nothing.
void TestPCVRCharts::gridPanels_data()
{
    // The columns give the step box's decimals, minimum and maximum, the unit text expected, the
    // step to set and the value the check expects after scaling.
    QTest::addColumn<EVRChartType>("type");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QString>("units");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("stored");
    // Worked rows: LOG_MAG 7 dB scales by 1, so 7; LIN_MAG 0.25 scales by 1000, so 250, and 0.01
    // gives 10, the low end.
    QTest::newRow("log mag") << EVRChartType::LOG_MAG << 0 << 1.0 << 50.0 << "dB" << 7.0 << 7.0;
    QTest::newRow("lin mag 0.25") << EVRChartType::LIN_MAG << 2 << 0.01 << 1.0 << "" << 0.25 << 250.0;
    QTest::newRow("lin mag 0.01") << EVRChartType::LIN_MAG << 2 << 0.01 << 1.0 << "" << 0.01 << 10.0;
    QTest::newRow("lin mag 0.29") << EVRChartType::LIN_MAG << 2 << 0.01 << 1.0 << "" << 0.29 << 290.0;
}

void TestPCVRCharts::gridPanels()
{
    QFETCH(EVRChartType, type);
    QFETCH(int, decimals);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QString, units);
    QFETCH(double, step);
    QFETCH(double, stored);
    select(2);
    ZVRChartConfig* config = view(2)->getChartConfig();
    QSignalSpy changed(config, &ZVRChartConfig::signalConfigChanged);
    pickType(type);
    auto* panel = qobject_cast<Pages::VRChartsGridPage*>(shownPanel());
    QVERIFY(panel);
    QCOMPARE(changed.count(), 0);
    // Box 0 is used as the step and box 1 as the reference level.
    const QList<QDoubleSpinBox*> boxes = panel->findChildren<QDoubleSpinBox*>();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0)->decimals(), decimals);
    QCOMPARE(boxes.at(0)->minimum(), min);
    QCOMPARE(boxes.at(0)->maximum(), max);
    QStringList shown_units;
    // Counts shown labels reading dB: two for LOG_MAG, none for LIN_MAG.
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (!label->isHidden() && label->text() == QStringLiteral("dB"))
            shown_units << label->text();
    }
    QCOMPARE(shown_units.size(), units.isEmpty() ? 0 : 2);

    boxes.at(0)->setValue(step);
    QCOMPARE(changed.count(), 1);
    ZChart::Config::ChartConfigGridStep* section = config->getConfigGridStep(type);
    // The stored step times scale is rounded to three decimals before the compare, so float error
    // in the section's value cannot fail it; 0.29 × 1000 must come out as 290.
    const double scale = type == EVRChartType::LIN_MAG ? 1000.0 : 1.0;
    QCOMPARE(qRound(section->getGridStep() * scale * 1000.0) / 1000.0, stored);
    // A reference-level change writes the step too, with one notification.
    section->setGridStep(float(scale)); // 1 (dB or thousandths ×1000)
    // The reference value switches between 0.5 and 0.55, so setValue always changes it and emits.
    boxes.at(1)->setValue(boxes.at(1)->value() == 0.5 ? 0.55 : 0.5);
    QCOMPARE(changed.count(), 2);
    // The notification carries the chart type as its first argument.
    QCOMPARE(changed.last().at(0).value<EVRChartType>(), type);
    QCOMPARE(qRound(section->getGridStep() * scale * 1000.0) / 1000.0, stored);
    // Hiding and showing reloads the panel from the configuration: the box keeps the step and
    // nothing more is emitted.
    panel->hide();
    panel->show();
    QCOMPARE(boxes.at(0)->value(), step);
    QCOMPARE(changed.count(), 2);

    // Phase: whole degrees, reference -180..180.
    pickType(EVRChartType::LIN_PHASE);
    const QList<QDoubleSpinBox*> phase = shownPanel()->findChildren<QDoubleSpinBox*>();
    QCOMPARE(phase.at(1)->decimals(), 0);
    QCOMPARE(phase.at(1)->minimum(), -180.0);
    QCOMPARE(phase.at(1)->maximum(), 180.0);
    // With zero decimals the box rounds -45.4 to -45, and that is the value stored as the phase
    // reference level.
    phase.at(1)->setValue(-45.4);
    QCOMPARE(config->getConfigPhase()->getRefLevel(), -45.0);
    view(2)->setChartType(EVRChartType::LOG_MAG);
}

void TestPCVRCharts::lossPanel()
{
    ZVRChartConfig* config = view(2)->getChartConfig();
    // The loss values are set before the type switch, so the panel loads 12.50 with the length
    // enabled for dB/m.
    config->getConfigLoss()->setCableLength(12.5);
    config->getConfigLoss()->setLossType(ZChart::VR::EVRLossType::DB_PER_METER);
    select(2);
    view(2)->setChartType(EVRChartType::LOSS);
    QSignalSpy changed(config, &ZVRChartConfig::signalConfigChanged);
    auto* panel = shownPanel();
    QCOMPARE(panel, page()->chartPage(EVRChartType::LOSS));
    auto* type = panel->findChild<QComboBox*>();
    auto* length = panel->findChild<QDoubleSpinBox*>();
    QCOMPARE(length->text(), QStringLiteral("12.50"));
    QVERIFY(length->isEnabled());
    QCOMPARE(itemTexts(type), (QStringList{"dB", "dB/m"}));
    // Picking dB disables the length and picking dB/m enables it again; each choice is written to
    // the configuration, giving two notifications.
    type->setCurrentIndex(0);
    QVERIFY(!length->isEnabled());
    QCOMPARE(config->getConfigLoss()->getLossType(), ZChart::VR::EVRLossType::DB);
    type->setCurrentIndex(1);
    QVERIFY(length->isEnabled());
    QCOMPARE(config->getConfigLoss()->getLossType(), ZChart::VR::EVRLossType::DB_PER_METER);
    QCOMPARE(changed.count(), 2);
}

void TestPCVRCharts::swrPanels_data()
{
    QTest::addColumn<EVRChartType>("type");
    QTest::addColumn<double>("limit_max");
    // The limit's maximum differs by type: 100 for SWR, 9 for Smith and polar.
    QTest::newRow("swr") << EVRChartType::SWR << 100.0;
    QTest::newRow("smith") << EVRChartType::SMITH << 9.0;
    QTest::newRow("polar") << EVRChartType::POLAR << 9.0;
}

void TestPCVRCharts::swrPanels()
{
    QFETCH(EVRChartType, type);
    QFETCH(double, limit_max);
    select(3);
    view(3)->setChartType(type);
    ZVRChartConfig* config = view(3)->getChartConfig();
    // The values are set after the type switch, so hide and show make the panel reload them before
    // the spy starts.
    config->getConfigSWR(type)->setLimitLineEnabled(true);
    config->getConfigSWR(type)->setLimitLineVal(3.0);
    auto* panel = shownPanel();
    QCOMPARE(panel, page()->chartPage(type));
    panel->hide();
    panel->show();
    QSignalSpy changed(config, &ZVRChartConfig::signalConfigChanged);
    const QList<QDoubleSpinBox*> boxes = panel->findChildren<QDoubleSpinBox*>();
    QDoubleSpinBox* limit = boxes.first();
    auto* enabled = panel->findChild<QCheckBox*>();
    QCOMPARE(limit->maximum(), limit_max);
    QCOMPARE(limit->decimals(), 3);
    QVERIFY(limit->isEnabled());
    // Unticking at a point 8 pixels from the right edge clears only the enabled flag: the limit
    // box is disabled and the value 3.0 stays.
    QTest::mouseClick(enabled, Qt::LeftButton, {}, QPoint(enabled->width() - 8, enabled->height() / 2));
    QVERIFY(!enabled->isChecked());
    QVERIFY(!limit->isEnabled());
    QVERIFY(!config->getConfigSWR(type)->isLimitLineEnabled());
    QCOMPARE(config->getConfigSWR(type)->getLimitLineVal(), 3.0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<EVRChartType>(), type);
    config->getConfigSWR(type)->setLimitLineEnabled(false);

    // Smith and polar panels have a second box for zoom; the SWR row skips it. Setting the zoom
    // changes the view and the configuration, and the notification count stays at one.
    if (type != EVRChartType::SWR) {
        // The zoom redraws the view without a configuration notification.
        boxes.at(1)->setValue(2.5);
        QCOMPARE(view(3)->getZoomFactor(), 2.5);
        QCOMPARE(config->getConfigSWRCircular(type)->getZoomFactor(), 2.5);
        QCOMPARE(changed.count(), 1);
        boxes.at(1)->setValue(1.0);
    }
    view(3)->setChartType(EVRChartType::SWR);
}

void TestPCVRCharts::dtfPanel()
{
    select(2);
    ZVRChartConfig* config = view(2)->getChartConfig();
    auto* dtf = config->getConfigDTF();
    // Time domain and full range are set before the type switch; hide and show then reload the
    // panel from them.
    dtf->setDomain(ZChart::VR::EVRDTFDomain::TIME);
    dtf->resetToFullRange();
    view(2)->setChartType(EVRChartType::DTF);
    auto* panel = qobject_cast<Pages::VRChartsDTFPage*>(shownPanel());
    QVERIFY(panel);
    QCOMPARE(panel->tag(), QStringLiteral("VRCharts_Page::DTF"));
    panel->hide();
    panel->show();
    const QList<ClampedLineEdit*> edits = panel->findChildren<ClampedLineEdit*>();
    QCOMPARE(edits.size(), 5);
    // The five edits are used as start, stop, center, span and velocity factor in that order.
    ClampedLineEdit *start = edits.at(0), *stop = edits.at(1), *center = edits.at(2), *span = edits.at(3),
                    *vf = edits.at(4);
    // Reads the double validator through the QLineEdit base and formats its bounds with two
    // decimals; a missing or non-double validator gives two empty strings, which fails the
    // compare.
    const auto limits = [](ClampedLineEdit* e) {
        auto* v = qobject_cast<const QDoubleValidator*>(e->QLineEdit::validator());
        return v ? qMakePair(QString::number(v->bottom(), 'f', 2), QString::number(v->top(), 'f', 2))
                 : qMakePair(QString(), QString());
    };
    QCOMPARE(stop->text(), QStringLiteral("249.75"));
    QCOMPARE(limits(start), qMakePair(QStringLiteral("0.00"), QStringLiteral("218.53")));
    QCOMPARE(limits(center), qMakePair(QStringLiteral("15.61"), QStringLiteral("234.14")));
    int ns_units = 0;
    for (QLabel* unit : panel->findChildren<QLabel*>())
        ns_units += unit->text() == QStringLiteral("ns") ? 1 : 0;
    // Time domain: four labels read ns.
    QCOMPARE(ns_units, 4);

    const auto window = [&] { return QStringList{start->text(), stop->text(), center->text(), span->text()}; };
    // Stop 100 with start 0 gives center 50 and span 100. Start 140 keeps the span 100: stop 240,
    // center 190. A span of 200 around 190 would reach 290, past the 249.75 full-range stop; the
    // expected window keeps the 200 span and ends at 249.75.
    typeAndConfirm(stop, QStringLiteral("100"));
    QCOMPARE(window(), (QStringList{"0.00", "100.00", "50.00", "100.00"}));
    typeAndConfirm(start, QStringLiteral("140"));
    QCOMPARE(window(), (QStringList{"140.00", "240.00", "190.00", "100.00"}));
    typeAndConfirm(span, QStringLiteral("200"));
    QCOMPARE(window(), (QStringList{"49.75", "249.75", "149.75", "200.00"}));
    QCOMPARE(dtf->getStopNs(), 249.75);

    // Distance, velocity factor 0.66, window [0, 100] ns.
    dtf->setVelocityFactor(0.66);
    dtf->setDomain(ZChart::VR::EVRDTFDomain::DISTANCE);
    dtf->setStartNs(0.0);
    dtf->setStopNs(100.0);
    panel->hide();
    panel->show();
    QCOMPARE(start->text(), QStringLiteral("0.00"));
    QCOMPARE(stop->text(), QStringLiteral("19.79"));
    int metre_units = 0;
    for (QLabel* unit : panel->findChildren<QLabel*>())
        metre_units += unit->text() == QStringLiteral("m") ? 1 : 0;
    QCOMPARE(metre_units, 4);
    // With TOLVEX_SAVE_GRABS=<folder> set, keeps a picture of the page for a look by eye.
    if (qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
        _window->grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath("vr_plots_dtf.png"));

    QSignalSpy changed(config, &ZVRChartConfig::signalConfigChanged);
    struct Case
    {
        QString typed;
        double expected;
    };
    // Each text is set and confirmed with Return: 1.5 is held at 1.0, 0.05 is raised to 0.1 and
    // 0.8 is kept, and the field shows the result with two decimals.
    for (const Case& c : {Case{"1.5", 1.0}, Case{"0.05", 0.1}, Case{"0.8", 0.8}}) {
        vf->setFocus();
        vf->selectAll();
        vf->setText(c.typed);
        QTest::keyClick(vf, Qt::Key_Return);
        QCOMPARE(dtf->getVelocityFactor(), c.expected);
        QCOMPARE(vf->text(), QString::number(c.expected, 'f', 2));
    }
    // An emptied field left with Tab: ignored, the last value shown again.
    const int before = changed.count();
    vf->setFocus();
    vf->selectAll();
    QTest::keyClick(vf, Qt::Key_Backspace);
    QVERIFY(vf->text().isEmpty());
    QTest::keyClick(vf, Qt::Key_Tab);
    QVERIFY(!vf->hasFocus());
    QTRY_COMPARE(vf->text(), QStringLiteral("0.80"));
    QCOMPARE(dtf->getVelocityFactor(), 0.8);
    QCOMPARE(changed.count(), before);

    // Russian units.
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
    QStringList units;
    for (QLabel* unit : panel->findChildren<QLabel*>())
        units << unit->text();
    QVERIFY(units.contains(QStringLiteral("м")));
    dtf->setDomain(ZChart::VR::EVRDTFDomain::TIME);
    panel->hide();
    panel->show();
    units.clear();
    for (QLabel* unit : panel->findChildren<QLabel*>())
        units << unit->text();
    QVERIFY(units.contains(QStringLiteral("нс")));
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    view(2)->setChartType(EVRChartType::LOG_MAG);
}

// Each load builds new panels and rows; one click acts once and one trace gives one row.
void TestPCVRCharts::classSwitchesBuildNewParts()
{
    // Two rounds of DEFAULT then VNA_VR: under DEFAULT the page has no Smith panel and no rows,
    // and after the last load the panels exist again.
    for (int i = 0; i < 2; ++i) {
        switchClass(EDeviceClasses::DEFAULT);
        QVERIFY(!page()->chartPage(EVRChartType::SMITH));
        QVERIFY(page()->usedTraceEntries().isEmpty());
        switchClass(EDeviceClasses::VNA_VR);
    }
    QVERIFY(page()->chartPage(EVRChartType::SMITH));
    select(2);
    // One trace gives one row, and hide-all must emit exactly one visibility change on its series
    // store after the repeated loads.
    QVERIFY(store()->addTrace(trace(true)));
    QCOMPARE(page()->usedTraceEntries().size(), 1);
    QSignalSpy visibility(view(2)->getTraceSeriesStore(0), &ZChart::VR::VRTraceSeriesStore::signalChangedSeriesVisibility);
    QTest::mouseClick(ui()->b_vr_hide_traces, Qt::LeftButton);
    QCOMPARE(visibility.count(), 1);
    // Selecting away and back must not add a second row for the same trace.
    select(1);
    select(2);
    QCOMPARE(page()->usedTraceEntries().size(), 1);
    // Visibility is restored and the trace cleared, so the next test starts with none.
    view(2)->setAllTracesVisible(true);
    store()->clearTraces();
}

TOLVEX_TEST_MAIN(TestPCVRCharts)
#include "tst_pcvrcharts.moc"
