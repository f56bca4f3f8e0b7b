// The whole start-up in process with the page framework: the chart cluster of DEFAULT, a stored
// arrangement out of range, then a simulated PR instrument (type 100) on a pseudo-terminal opened
// through the serial link: the PR preset's views take the cluster, the class's default arrangement
// is applied and view 0 is selected half a second later; quitting with the instrument attached
// ends with code 0 and writes the cluster's keys.

#include "app/appinitializer.h"
#include "charts/achartview.h"
#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QFile>
#include <QGridLayout>
#include <QThread>

#include <yaml-cpp/yaml.h>

using ZChart::Abstract::AChartView;
using ZData::EDeviceClasses;

class TestAppInitializerCharts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chartClusterFollowsTheInstrument();
};

namespace {

bool placedAt(MainWindow* window, AChartView* view, int row, int column, int row_span, int column_span)
{
    QGridLayout* cluster = window->ui()->chart_cluster;
    const int index = cluster->indexOf(view);
    if (index < 0)
        return false;
    int r = 0, c = 0, rs = 0, cs = 0;
    cluster->getItemPosition(index, &r, &c, &rs, &cs);
    return r == row && c == column && rs == row_span && cs == column_span;
}

} // namespace

void TestAppInitializerCharts::chartClusterFollowsTheInstrument()
{
    TolvexTest::RecordingBoxPresenter boxes;
    TolvexTest::SimulatedInstrument device; // type 100, id 1-2-3, firmware 1.2.3
    auto& initializer = ZApp::AppInitializer::instance();
    auto& settings = ZCore::MSettings::instance();
    auto& ui_configurator = UI::UIConfigurator::instance();

    int restores_in_loop = 0;
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, [&] {
        if (QThread::currentThread()->loopLevel() > 0)
            ++restores_in_loop;
    });

    struct
    {
        bool default_one_chart = false;
        quint32 default_arrangement = 0xFFFFFFFF;
        bool default_view0_selected = false;
        bool pr_views = false;
        bool pr_layout = false;
        int pr_selections = -1;
        bool pr_view0_selected = false;
    } seen;

    int step = 0;
    int selections = 0;
    QMetaObject::Connection selection_counter;
    TolvexTest::InProcessStartup startup;
    startup.setInLoop([&]() -> bool {
        MainWindow* window = initializer.getMainWindow();
        if (!window)
            return true;
        const QVector<AChartView*> views = window->chartViews();
        switch (step) {
        case 0: {
            // DEFAULT after its restore: one chart, view 0.
            if (restores_in_loop == 0)
                return false;
            // A hand-edited profile: an arrangement and a view that do not exist.
            ZCore::ZSettings* document = settings.currentSettings();
            if (!document)
                return true;
            document->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
            document->setValue(QStringLiteral("chart_arrangement"), 42);
            document->setValue(QStringLiteral("selected_chartview"), 7);
            document->endGroup();
            settings.requestImmediateRestore();
            step = 1;
            return false;
        }
        case 1:
            if (window->selectedChartView() != views.at(0))
                return false;
            seen.default_arrangement = window->arrangeConfigIndex();
            seen.default_one_chart = views.size() == 4 && placedAt(window, views.at(0), 0, 0, 1, 1)
                                     && window->ui()->chart_cluster->count() == 1;
            seen.default_view0_selected = true;
            // Attach the instrument.
            selection_counter = connect(window, &MainWindow::signalSelectedNewChartView, this, [&] { ++selections; });
            ZData::DM::SerialPort::instance().portName() = device.slavePath();
            ZData::DM::SerialPort::instance().open(QString());
            step = 2;
            return false;
        case 2: {
            if (ui_configurator.getActiveDeviceClass() != EDeviceClasses::VNA_PR)
                return false;
            seen.pr_views = views == ui_configurator.preset(EDeviceClasses::VNA_PR)->chart_views;
            if (window->arrangeConfigIndex() != 1 || !window->selectedChartView())
                return false;
            seen.pr_layout = placedAt(window, views.at(0), 0, 0, 1, 2) && placedAt(window, views.at(1), 1, 0, 1, 2)
                             && views.at(2)->isHidden() && views.at(3)->isHidden()
                             && window->ui()->chart_cluster->count() == 2;
            seen.pr_selections = selections;
            seen.pr_view0_selected = window->selectedChartView() == views.at(0);
            // The user picks the lower chart before quitting.
            views.at(1)->select();
            step = 3;
            return true;
        }
        }
        return true;
    });

    const int result = startup.run();
    disconnect(selection_counter);

    // The open profile would otherwise be written (and logged) at process exit.
    settings.unloadSettings();
    QCOMPARE(result, 0);
    QVERIFY(seen.default_one_chart);
    QCOMPARE(seen.default_arrangement, 0u);
    QVERIFY(seen.default_view0_selected);
    QVERIFY(seen.pr_views);
    QVERIFY(seen.pr_layout);
    QCOMPARE(seen.pr_selections, 1);
    QVERIFY(seen.pr_view0_selected);
    QCOMPARE(boxes.count(), 0);

    // Closing wrote the applied arrangement and the selected view's corner.
    const QString current = TolvexTest::appDataDir() + "/profiles/VNA_PR/current.yaml";
    QVERIFY(QFile::exists(current));
    const YAML::Node profile = YAML::LoadFile(current.toStdString());
    QCOMPARE(profile["Charts"]["chart_arrangement"].as<int>(), 1);
    QCOMPARE(profile["Charts"]["selected_chartview"].as<int>(), 1);
    QCOMPARE(profile["Window"]["Main"]["menu_page"].as<int>(), 0);
}

TOLVEX_TEST_MAIN(TestAppInitializerCharts)
#include "tst_appinitializer_charts.moc"
