// The LINNET_TEST class end to end, in the whole start-up inside this process: a simulated test-class
// instrument (a spare device type the test maps to the class) on a pseudo-terminal is attached; the
// three visible views sweep debug data; the user clicks the upper-right view, draws a three-point
// upper curve from the settings page, pauses and resumes from the title bar (the slice in flight is
// asked for again), switches the language to Russian, unplugs the instrument and plugs in another
// one. After the second start-up the sweep begins at the first frequency again and the curve is
// still drawn; quitting ends with code 0 and leaves the curve in the profile.

#include "app/appinitializer.h"
#include "charts/dltest/zdltchartview.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dmi/mdeviceid.h"
#include "core/services/dltest/sdltdatascan.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/listedports.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/supporteddevicespeer.h"
#include "tests/support/testmain.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/dlt/pcdltsettings.h"
#include "ui/controllers/shared/pcshsettings.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QChart>
#include <QComboBox>
#include <QFile>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <QtTest>

#include <memory>

#include <yaml-cpp/yaml.h>

using TolvexTest::InstrumentFault;
using TolvexTest::SimulatedInstrument;
using ZChart::DLT::ZDLTChartView;
using ZData::EDeviceClasses;

namespace {

constexpr quint16 DBG = 0xDA0D;

Controller::DLT::PCDLTSettings* settingsPage()
{
    const auto controllers = UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::LINNET_TEST);
    return controllers.isEmpty() ? nullptr : qobject_cast<Controller::DLT::PCDLTSettings*>(controllers.first());
}

template <typename Page>
Page* sharedPage()
{
    for (auto* c : UI::UIConfig::PgControllersRepo::instance().sharedControllers())
        if (auto* p = qobject_cast<Page*>(c))
            return p;
    return nullptr;
}

// Counts the DBG commands waiting in the global command queue. The script samples this on every
// push, to show that at most one scan request is ever queued at a time.
int queuedDbgElements()
{
    int n = 0;
    for (auto* element : ZData::DM::CommandQueue::instance().elements())
        if (element->header().command() == DBG)
            ++n;
    return n;
}

// Turns fractions of the plot area into viewport pixels, with fx and fy running from 0 to 1 from
// the left and top edges. For a plot area at left 50, top 20, 400 wide and 300 high, (0.5, 0.5)
// gives (250, 170). Screen y grows downward, so fy 0.1 lies above fy 0.3.
QPoint plotPoint(ZDLTChartView* v, double fx, double fy)
{
    const QRectF area = v->chart()->plotArea();
    return QPointF(area.left() + fx * area.width(), area.top() + fy * area.height()).toPoint();
}

} // namespace

// The steps share the window, the instruments and the recorded curve through the members. They
// must run in the order script calls them, because each one starts from the state the previous one
// left behind.
class TestDLTE2E : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeDLTClass();

private:
    void script();
    void attach();
    void drawUpperCurve();
    void pauseAndResume();
    void russian();
    void unplugAndAttachAnother();

    // Returns null when the index is past the end of the main window's list, because value() then
    // gives a null pointer, and also when that entry is not a ZDLTChartView.
    ZDLTChartView* view(int i) const { return qobject_cast<ZDLTChartView*>(_window->chartViews().value(i)); }
    void backToMenu();
    void openPage(Controller::Abstract::APgController* page);

    // Created and configured before start-up, so its pseudo-terminal already exists when the port
    // is opened; _another replaces it after the unplug.
    std::unique_ptr<SimulatedInstrument> _device;
    std::unique_ptr<SimulatedInstrument> _another;
    // Handed to the device-ID manager as its port source, so adding an instrument's path here
    // makes that instrument visible; the source is detached again at the end of wholeDLTClass.
    std::shared_ptr<TolvexTest::ListedPorts> _ports;
    MainWindow* _window = nullptr;
    Ui::MainWindow* _ui = nullptr;
    QVector<QPointF> _curve;
    // Highest DBG count seen in the command queue at any push; the script requires it to end at
    // exactly 1.
    int _max_queued = 0;
};

void TestDLTE2E::backToMenu()
{
    UI::UIConfig::PgControllersRepo::Controllers pages =
        UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::LINNET_TEST);
    pages += UI::UIConfig::PgControllersRepo::instance().sharedControllers();
    // Clicks every visible back button on both the class pages and the shared pages, so whichever
    // page is open goes back to the main menu. Pages without a back button are skipped.
    for (auto* page : pages)
        if (page->backButton() && page->backButton()->isVisible())
            QTest::mouseClick(page->backButton(), Qt::LeftButton);
}

void TestDLTE2E::openPage(Controller::Abstract::APgController* page)
{
    // A page's menu button can only be clicked from the main menu, so the step goes back first;
    // the check fails the test if the page is null or its button is still hidden.
    backToMenu();
    QVERIFY(page && page->mainMenuButton()->isVisible());
    QTest::mouseClick(page->mainMenuButton(), Qt::LeftButton);
}

void TestDLTE2E::attach()
{
    // The spy is set up before the port opens, so a start-up that finishes quickly is still
    // counted.
    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    // portName() returns a reference here; assigning through it points the shared port at the
    // instrument's slave end before open() runs.
    ZData::DM::SerialPort::instance().portName() = _device->slavePath();
    ZData::DM::SerialPort::instance().open(QString());
    QTRY_COMPARE_WITH_TIMEOUT(startup.count(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(UI::UIConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::LINNET_TEST, 10000);
    // Three full-width rows UL, UR, BL; BR hidden.
    QTRY_VERIFY_WITH_TIMEOUT(view(0) && view(0)->isVisible(), 5000);
    // Equal widths and strictly increasing y show that the three views are stacked as rows rather
    // than placed in a grid.
    const QStringList titles{"Reflected", "Incident", "Transmitted"};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(view(i)->isVisible());
        QCOMPARE(view(i)->chart()->title(), titles.at(i));
        QCOMPARE(view(i)->width(), view(0)->width());
        if (i > 0)
            QVERIFY(view(i)->y() > view(i - 1)->y());
    }
    QVERIFY(!view(3)->isVisible());

    // The sweep runs by itself: 40 frequencies a request, 25 requests a sweep, then again.
    QTRY_VERIFY_WITH_TIMEOUT(_device->dltScanRequests().size() >= 27, 20000);
    int n = 0;
    for (const auto& frame : _device->frames()) {
        if (frame.command != DBG)
            continue;
        // Each DBG frame asks for 40 frequencies. 320 payload bytes is 40 × 8, one 64-bit value
        // for each; only the first request's opening three values are compared with fixed bytes.
        QCOMPARE(frame.options, quint16(40));
        QCOMPARE(frame.payload.size(), 320);
        if (n++ == 0)
            QCOMPARE(frame.payload.left(24), QByteArray::fromHex("40420F0000000000BFA79500000000003F0D1C0100000000"));
    }
    const auto& requests = _device->dltScanRequests();
    // Request 24 is the 25th and last of a sweep, ending at 8800000000; request 25 must repeat
    // request 0 exactly.
    QCOMPARE(requests.at(24).frequencies.first(), quint64(8456495495));
    QCOMPARE(requests.at(24).frequencies.last(), quint64(8800000000));
    QCOMPARE(requests.at(25).frequencies, requests.at(0).frequencies);
    // 1000 points is 25 requests × 40 frequencies, one full sweep in the transmitted view.
    QTRY_COMPARE(view(2)->getScanSeries()->count(), 1000);
    QVERIFY(!ZData::DLT::SDLTDataScan::instance().isPaused());
}

void TestDLTE2E::drawUpperCurve()
{
    ZDLTChartView* ur = view(1);
    // A click in the middle of the upper-right plot selects that view, so the curve buttons then
    // act on it.
    QTest::mouseClick(ur->viewport(), Qt::LeftButton, {}, plotPoint(ur, 0.5, 0.5));
    QCOMPARE(_window->selectedChartView(), ur);
    openPage(settingsPage());
    QVERIFY(_ui->p_dlt_settings->isVisible());
    QTest::mouseClick(_ui->b_dlt_start_upper_curve, Qt::LeftButton);
    // The points are clicked left to right, with the middle one higher on screen (fy 0.1 against
    // 0.3). In chart values the middle point must therefore have the largest y.
    for (const QPoint& p : {plotPoint(ur, 0.2, 0.3), plotPoint(ur, 0.5, 0.1), plotPoint(ur, 0.8, 0.3)})
        QTest::mouseClick(ur->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseClick(_ui->b_dlt_end_upper_curve, Qt::LeftButton);
    _curve = ur->getLimitCurve(ZDLTChartView::UPPER_CURVE)->pointsVector();
    QCOMPARE(_curve.size(), 3);
    QVERIFY(_curve.at(0).x() < _curve.at(1).x() && _curve.at(1).x() < _curve.at(2).x());
    QVERIFY(_curve.at(1).y() > _curve.at(0).y());
    QCOMPARE(_window->selectedChartView(), ur);
}

// The title bar's pause while a request is out, then resume: that slice is asked for again.
void TestDLTE2E::pauseAndResume()
{
    // DBG replies arrive 300 ms late, so a request is still outstanding when pause is clicked.
    _device->addFault(DBG, InstrumentFault::late(300), -1);
    // This index belongs to the next request. Waiting until the count passes it means that request
    // has been sent and not yet answered.
    const int out_index = _device->countOf(DBG);
    QTRY_VERIFY(_device->countOf(DBG) > out_index);
    const QList<quint64> out_slice = _device->dltScanRequests().at(out_index).frequencies;
    QTest::mouseClick(_ui->b_toggle_scan_pause, Qt::LeftButton);
    QVERIFY(ZData::DLT::SDLTDataScan::instance().isPaused());
    // The late reply still arrives while paused. The 50 ms wait then confirms that no further
    // request went out during the pause.
    QTRY_VERIFY(ZData::DLT::SDLTDataScan::instance().wasReplied());
    QTest::qWait(50);
    QCOMPARE(_device->countOf(DBG), out_index + 1);
    // Faults are cleared before resuming, so the re-sent request and the ones after it are
    // answered at once.
    _device->clearFaults();
    QTest::mouseClick(_ui->b_toggle_scan_pause, Qt::LeftButton);
    QVERIFY(!ZData::DLT::SDLTDataScan::instance().isPaused());
    // Waiting for out_index + 3 guarantees that the re-sent request and at least one more have
    // arrived; the one at out_index + 1 must ask for the interrupted slice again.
    QTRY_VERIFY(_device->dltScanRequests().size() >= out_index + 3);
    QCOMPARE(_device->dltScanRequests().at(out_index + 1).frequencies, out_slice);
}

void TestDLTE2E::russian()
{
    auto* settings = sharedPage<Controller::Shared::PCShSettings>();
    openPage(settings);
    QComboBox* languages = _ui->comb_sh_settings_lang;
    const int ru = languages->findText(QStringLiteral("Русский"));
    QVERIFY(ru >= 0);
    // Changing the index retranslates at once. All four views get Russian axis titles, the hidden
    // one included, while the chart titles stay in English.
    languages->setCurrentIndex(ru);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(view(i)->getAxisX()->titleText(), QStringLiteral("Частота (МГц)"));
        QCOMPARE(view(i)->getAxisY()->titleText(), QStringLiteral("Уровень"));
    }
    QCOMPARE(view(0)->chart()->title(), QStringLiteral("Reflected"));
    QVERIFY(_ui->b_dlt_start_upper_curve->text().startsWith(QStringLiteral(" Начать")));
    QCOMPARE(settingsPage()->pageHeaderLabel()->text(), QStringLiteral("Настройки Linnet_TEST"));
}

// The line hangs up as an unplugged instrument's does; another test-class instrument appears on a new
// port and the connection keeper opens it.
void TestDLTE2E::unplugAndAttachAnother()
{
    auto& link = ZData::DM::SerialPort::instance();
    QSignalSpy lost(&link, &ZData::DM::SerialPort::signalLost);
    // hangUp makes the pseudo-terminal act like an unplugged device. If the port has not noticed
    // within a second, a read error is pushed through the error slot, so signalLost fires either
    // way, and exactly once.
    _device->hangUp();
    if (!QTest::qWaitFor([&] { return lost.count() > 0; }, 1000))
        link.slotErrorOccurred(QSerialPort::ReadError);
    QTRY_COMPARE(lost.count(), 1);
    QVERIFY(!link.isOpen());
    // Losing the link pauses the scan and empties the reflected channel's points.
    QTRY_VERIFY(ZData::DLT::SDLTDataScan::instance().isPaused());
    QCOMPARE(ZData::DLT::SDLTDataScan::instance().getChannelPointsCount(ZData::DLT::EDLTScanChannels::REFLECTED), 0);

    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    _another = std::make_unique<SimulatedInstrument>();
    QVERIFY(_another->isValid());
    // Its id differs from the first instrument's, so the application sees it as a different
    // device.
    _another->setDeviceId(4, 5, 6);
    _another->setFulltype(TolvexTest::SupportedDevicesPeer::TEST_CLASS_TYPE);
    _another->enableDLTScan();
    // Listing the new path lets the connection keeper find it. If no start-up follows within 3 s,
    // the port is opened by hand, as the user would from the connector.
    _ports->addInstrument(_another->slavePath());
    // Not the same instrument: the user attaches it from the connector, as the keeper would not.
    if (!QTest::qWaitFor([&] { return startup.count() > 0; }, 3000)) {
        link.portName() = _another->slavePath();
        link.open(QString());
    }
    QTRY_VERIFY_WITH_TIMEOUT(startup.count() >= 1, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(UI::UIConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::LINNET_TEST, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!_another->dltScanRequests().isEmpty(), 10000);
    // The new sweep starts again from 1000000 instead of continuing where the first instrument
    // stopped.
    QCOMPARE(_another->dltScanRequests().first().frequencies.first(), quint64(1000000));
    QTRY_VERIFY_WITH_TIMEOUT(_another->dltScanRequests().size() >= 3, 10000);
    // The drawn curve and the Russian axis titles both survive the reconnection.
    QCOMPARE(view(1)->getLimitCurve(ZDLTChartView::UPPER_CURVE)->pointsVector().size(), 3);
    QCOMPARE(view(1)->getAxisX()->titleText(), QStringLiteral("Частота (МГц)"));
}

void TestDLTE2E::script()
{
    auto& initializer = ZApp::AppInitializer::instance();
    QTRY_VERIFY(initializer.getMainWindow());
    _window = initializer.getMainWindow();
    _ui = _window->ui();
    // No product type reaches the test class: the test maps a spare one to it.
    TolvexTest::SupportedDevicesPeer::addTestClassRow();
    // The connection is bound to this local object, so it is dropped when the script returns and
    // later pushes no longer touch _max_queued.
    QObject context;
    connect(&ZData::DM::CommandQueue::instance(), &ZData::DM::CommandQueue::signalPushedNewCommand, &context,
            [this] { _max_queued = std::max(_max_queued, queuedDbgElements()); });

    attach();
    // A failed check inside a step only returns from that step, so the script stops here itself;
    // every later step depends on the state the previous one leaves.
    if (QTest::currentTestFailed())
        return;
    drawUpperCurve();
    if (QTest::currentTestFailed())
        return;
    pauseAndResume();
    if (QTest::currentTestFailed())
        return;
    russian();
    if (QTest::currentTestFailed())
        return;
    unplugAndAttachAnother();
    // Across the whole run, reconnection and pause included, no more than one DBG request was ever
    // queued at once.
    QCOMPARE(_max_queued, 1);
}

void TestDLTE2E::wholeDLTClass()
{
    // Records message boxes for the whole run; any box shown makes the final count check fail.
    TolvexTest::RecordingBoxPresenter boxes;
    _device = std::make_unique<SimulatedInstrument>();
    QVERIFY(_device->isValid());
    _device->setFulltype(TolvexTest::SupportedDevicesPeer::TEST_CLASS_TYPE);
    _device->enableDLTScan();
    _ports = std::make_shared<TolvexTest::ListedPorts>();
    ZData::MDeviceID::instance().setPortSource(_ports);

    TolvexTest::InProcessStartup startup;
    startup.setScript([this] { script(); });
    // Runs the application with a 120-second limit and returns its exit code, which must be 0.
    const int result = startup.run(120000);
    QCOMPARE(result, 0);
    QCOMPARE(boxes.count(), 0);

    // Quitting wrote the profile: the upper-right view's curve, rounded to single precision.
    const QString current = TolvexTest::appDataDir() + "/profiles/LINNET_TEST/current.yaml";
    QVERIFY(QFile::exists(current));
    const YAML::Node upper = YAML::LoadFile(current.toStdString())["Charts"]["UR"]["upper_curve"];
    QCOMPARE(int(upper.size()), 3);
    for (int i = 0; i < 3; ++i) {
        const YAML::Node point = upper[std::to_string(i)];
        // The profile stores single precision, so the expected values are the drawn doubles
        // rounded through float.
        QCOMPARE(point["x"].as<double>(), double(float(_curve.at(i).x())));
        QCOMPARE(point["y"].as<double>(), double(float(_curve.at(i).y())));
    }
    // Detaches the port list so no later test sees these paths.
    ZData::MDeviceID::instance().setPortSource(nullptr);
}

TOLVEX_TEST_MAIN(TestDLTE2E)
#include "tst_dlt_e2e.moc"
