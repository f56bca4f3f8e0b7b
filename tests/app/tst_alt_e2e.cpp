// The ALT class end to end, in the whole start-up inside this process: a simulated altimeter
// (type 140) on a pseudo-terminal is attached; the four views show their corners' chart types and
// no sweep is asked for; the user clicks the upper-left view and switches it to Oscill. on the plots
// page, switches the language to Russian, unplugs the instrument and plugs it in again (found again
// by the connection keeper). After the second start-up the upper-left view is still Oscill.;
// quitting ends with code 0 and leaves chart_type 1 under Charts / UL in the profile.

#include "app/appinitializer.h"
#include "charts/ALT/zaltchartview.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dmi/mdeviceid.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/listedports.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/ALT/pcaltcharts.h"
#include "ui/controllers/ALT/pccharts/altchartsswitchpage.h"
#include "ui/controllers/shared/pcshsettings.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QChart>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QValueAxis>
#include <QtTest>

#include <memory>

#include <yaml-cpp/yaml.h>

using ZChart::ALT::EALTChartType;
using ZChart::ALT::ZALTChartView;
using ZData::EDeviceClasses;

namespace {

constexpr quint16 ALT_DEVICE_TYPE = 140;

Controller::ALT::PCALTCharts* plotsPage()
{
    for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::ALT))
        if (auto* p = qobject_cast<Controller::ALT::PCALTCharts*>(c))
            return p;
    return nullptr;
}

template <typename Page>
Page* sharedPage()
{
    for (auto* c : UI::UIConfig::PgControllersRepo::instance().sharedControllers())
        if (auto* p = qobject_cast<Page*>(c))
            return p;
    return nullptr;
}

} // namespace

class TestALTE2E : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeALTClass();

private:
    void script();
    void attach();
    void switchUpperLeft();
    void russian();
    void unplugAndPlugIn();

    ZALTChartView* view(int i) const { return qobject_cast<ZALTChartView*>(_window->chartViews().value(i)); }
    void backToMenu();
    // Every frame the instruments received so far carries none of the sweep commands.
    void noSweepRequested(const TolvexTest::SimulatedInstrument& device);

    std::unique_ptr<TolvexTest::SimulatedInstrument> _device;
    std::unique_ptr<TolvexTest::SimulatedInstrument> _plugged_again;
    std::shared_ptr<TolvexTest::ListedPorts> _ports;
    MainWindow* _window = nullptr;
    Ui::MainWindow* _ui = nullptr;
};

void TestALTE2E::backToMenu()
{
    UI::UIConfig::PgControllersRepo::Controllers pages =
        UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::ALT);
    pages += UI::UIConfig::PgControllersRepo::instance().sharedControllers();
    for (auto* page : pages)
        if (page->backButton() && page->backButton()->isVisible())
            QTest::mouseClick(page->backButton(), Qt::LeftButton);
}

void TestALTE2E::noSweepRequested(const TolvexTest::SimulatedInstrument& device)
{
    QCOMPARE(device.countOf(0xDA00), 0);
    QCOMPARE(device.countOf(0xDA0D), 0);
}

void TestALTE2E::attach()
{
    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    ZData::DM::SerialPort::instance().portName() = _device->slavePath();
    ZData::DM::SerialPort::instance().open(QString());
    QTRY_COMPARE_WITH_TIMEOUT(startup.count(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(UI::UIConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::ALT, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(view(0) && view(0)->isVisible(), 5000);
    const QStringList titles{"Spectr.", "Alt.", "Pressure", "Calibration"};
    for (int i = 0; i < 4; ++i) {
        QVERIFY(view(i));
        QTRY_COMPARE(view(i)->chart()->title(), titles.at(i));
    }
    noSweepRequested(*_device);
}

// A real click on the upper-left view, then a real release of the plots page's switch button.
void TestALTE2E::switchUpperLeft()
{
    ZALTChartView* ul = view(0);
    QTest::mouseClick(ul->viewport(), Qt::LeftButton, {}, ul->viewport()->rect().center());
    QCOMPARE(_window->selectedChartView(), ul);
    backToMenu();
    Controller::ALT::PCALTCharts* page = plotsPage();
    QVERIFY(page && page->mainMenuButton()->isVisible());
    QTest::mouseClick(page->mainMenuButton(), Qt::LeftButton);
    QVERIFY(_ui->p_alt_charts->isVisible());
    auto* spectrum = qobject_cast<Ui::ALT::PgCharts_Page::ALTChartsSwitchPage*>(page->chartPage(EALTChartType::SPECTRUM));
    QVERIFY(spectrum && spectrum->isVisible());
    QCOMPARE(spectrum->button()->text(), QStringLiteral("Switch to Oscill."));
    QTest::mouseClick(spectrum->button(), Qt::LeftButton);
    QCOMPARE(ul->chart()->title(), QStringLiteral("Oscill."));
    QCOMPARE(ul->getXAxis()->titleText(), QStringLiteral("Time (s)"));
}

void TestALTE2E::russian()
{
    auto* settings = sharedPage<Controller::Shared::PCShSettings>();
    QVERIFY(settings);
    backToMenu();
    QTest::mouseClick(settings->mainMenuButton(), Qt::LeftButton);
    QComboBox* languages = _ui->comb_sh_settings_lang;
    const int ru = languages->findText(QStringLiteral("Русский"));
    QVERIFY(ru >= 0);
    languages->setCurrentIndex(ru);
    ZALTChartView* ul = view(0);
    QCOMPARE(ul->chart()->title(), QStringLiteral("Осцилл."));
    QCOMPARE(ul->getXAxis()->titleText(), QStringLiteral("Время (с)"));
    QCOMPARE(ul->getYAxis()->titleText(), QStringLiteral("Напряжение (мВ)"));
}

// The line hangs up as an unplugged instrument's does; the same instrument (same id) appears on
// another port and the connection keeper opens it.
void TestALTE2E::unplugAndPlugIn()
{
    auto& link = ZData::DM::SerialPort::instance();
    QSignalSpy lost(&link, &ZData::DM::SerialPort::signalLost);
    _device->hangUp();
    // The port notices the hang-up as a zero-byte read, which it may report as a read error.
    if (!QTest::qWaitFor([&] { return lost.count() > 0; }, 1000))
        link.slotErrorOccurred(QSerialPort::ReadError);
    QTRY_COMPARE(lost.count(), 1);
    QVERIFY(!link.isOpen());

    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    _plugged_again = std::make_unique<TolvexTest::SimulatedInstrument>();
    QVERIFY(_plugged_again->isValid());
    _plugged_again->setFulltype(ALT_DEVICE_TYPE);
    _ports->addInstrument(_plugged_again->slavePath());
    QTRY_VERIFY_WITH_TIMEOUT(startup.count() >= 1, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(UI::UIConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::ALT, 10000);
    QVERIFY(link.isOpen());
    QTRY_VERIFY_WITH_TIMEOUT(view(0) && view(0)->isVisible(), 5000);
    QCOMPARE(view(0)->getChartType(), EALTChartType::OSCILL);
    QCOMPARE(view(0)->chart()->title(), QStringLiteral("Осцилл."));
    QCOMPARE(view(3)->getChartType(), EALTChartType::CALIB);
    noSweepRequested(*_plugged_again);
}

void TestALTE2E::script()
{
    auto& initializer = ZApp::AppInitializer::instance();
    QTRY_VERIFY(initializer.getMainWindow());
    _window = initializer.getMainWindow();
    _ui = _window->ui();

    attach();
    if (QTest::currentTestFailed())
        return;
    switchUpperLeft();
    if (QTest::currentTestFailed())
        return;
    russian();
    if (QTest::currentTestFailed())
        return;
    unplugAndPlugIn();
}

void TestALTE2E::wholeALTClass()
{
    TolvexTest::RecordingBoxPresenter boxes;
    _device = std::make_unique<TolvexTest::SimulatedInstrument>();
    QVERIFY(_device->isValid());
    _device->setFulltype(ALT_DEVICE_TYPE);
    // The identification manager lists the ports the test gives it (a pseudo-terminal has no USB ids).
    _ports = std::make_shared<TolvexTest::ListedPorts>();
    ZData::MDeviceID::instance().setPortSource(_ports);

    TolvexTest::InProcessStartup startup;
    startup.setScript([this] { script(); });
    const int result = startup.run(120000);
    QCOMPARE(result, 0);
    QCOMPARE(boxes.count(), 0);

    // Quitting wrote the profile: the upper-left view's type.
    const QString current = TolvexTest::appDataDir() + "/profiles/ALT/current.yaml";
    QVERIFY(QFile::exists(current));
    QCOMPARE(YAML::LoadFile(current.toStdString())["Charts"]["UL"]["chart_type"].as<int>(), 1);
    ZData::MDeviceID::instance().setPortSource(nullptr);
}

TOLVEX_TEST_MAIN(TestALTE2E)
#include "tst_alt_e2e.moc"
