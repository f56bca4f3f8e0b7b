// The page-framework surface the start-up relies on: repositories whose init succeeds and keep
// per-class tables, and a UI configurator that follows the application configurator's class.

#include "core/configurator/appconfigurator.h"
#include "tests/support/testmain.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"

#include <QPixmap>
#include <QSignalSpy>
#include <QWidget>

using ZData::EDeviceClasses;

class TestUIConfigurator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void repositoriesKeepTablesByClass();
    void followsTheActiveDeviceClass();
};

void TestUIConfigurator::repositoriesKeepTablesByClass()
{
    auto& charts = UI::UIConfig::PFCharts::instance();
    QVERIFY(charts.init());
    QVERIFY(charts.getChartViews(EDeviceClasses::VNA_PR).isEmpty());
    QWidget views[UI::UIConfig::PFCharts::CHART_VIEWS_PER_CLASS + 1];
    for (int i = 0; i < UI::UIConfig::PFCharts::CHART_VIEWS_PER_CLASS; ++i)
        QVERIFY(charts.addChartView(EDeviceClasses::ALT, &views[i]));
    QVERIFY(!charts.addChartView(EDeviceClasses::ALT, &views[4]));
    QCOMPARE(charts.getChartViews(EDeviceClasses::ALT).size(), UI::UIConfig::PFCharts::CHART_VIEWS_PER_CLASS);

    auto& arrangements = UI::UIConfig::ChartsRepo::instance();
    QVERIFY(arrangements.init());
    QVERIFY(arrangements.addArrangement(EDeviceClasses::SSA, "2x2", new QPixmap(8, 8)));
    QVERIFY(!arrangements.addArrangement(EDeviceClasses::SSA, "2x2", new QPixmap(4, 4)));
    QCOMPARE(arrangements.getArrangements(EDeviceClasses::SSA), QStringList{"2x2"});
    QCOMPARE(arrangements.getPreview(EDeviceClasses::SSA, "2x2")->width(), 8);
    QVERIFY(!arrangements.getPreview(EDeviceClasses::VNA_VR, "2x2"));

    auto& controllers = UI::UIConfig::PgControllersRepo::instance();
    QTest::ignoreMessage(QtWarningMsg, "PgControllersRepo >> no main window: page controllers are not built");
    controllers.populateLists(nullptr);
    QVERIFY(!controllers.isPopulated());
}

void TestUIConfigurator::followsTheActiveDeviceClass()
{
    auto& ui = UI::UIConfigurator::instance();
    QCOMPARE(ui.getActiveDeviceClass(), ZData::NO_DEVICE_CLASS);
    QVERIFY(!ui.getActivePreset());

    QSignalSpy initialized(&ui, &UI::UIConfigurator::signalInitialized);
    QVERIFY(ui.init());
    QCOMPARE(initialized.count(), 1);
    QCOMPARE(ui.getPreset(EDeviceClasses::ALT)->chart_views.size(), UI::UIConfig::PFCharts::CHART_VIEWS_PER_CLASS);
    QCOMPARE(ui.getPreset(EDeviceClasses::SSA)->arrangements, QStringList{"2x2"});

    auto& configurator = ZCore::AppConfigurator::instance();
    Q_EMIT configurator.signalChangedPreset(EDeviceClasses::VNA_PR);
    QCOMPARE(ui.getActiveDeviceClass(), EDeviceClasses::VNA_PR);
    QCOMPARE(ui.getActivePreset()->device_class, EDeviceClasses::VNA_PR);

    // A class without a preset shows DEFAULT's; a second init neither reconnects nor re-announces.
    Q_EMIT configurator.signalChangedPreset(EDeviceClasses(42));
    QCOMPARE(ui.getActiveDeviceClass(), EDeviceClasses::DEFAULT);
    QVERIFY(ui.init());
    QCOMPARE(initialized.count(), 1);
}

TOLVEX_TEST_MAIN(TestUIConfigurator)
#include "tst_uiconfigurator.moc"
