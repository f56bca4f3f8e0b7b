// The PR scan page on a real main window with the real UI configurator and PR services, while a
// simulated PR instrument on a pseudo-terminal answers the sweep through the real device manager,
// command queue and serial link: the frequency fields, point and bandwidth changes with the sweep
// running and paused (checked on the scan requests the instrument receives), the post-processing
// groups, CW mode with its 0xDA00 frames, the status-bar indicators and repeated class switches.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprdeviceparams.h"
#include "tests/support/messagecapture.h"
#include "tests/support/prcalibrationpeer.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"
#include "ui/components/PR/prcalibindicator.h"
#include "ui/components/PR/prprocessindicator.h"
#include "ui/components/PR/prscanparamsindicator.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/zdoublevalidator.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/PR/pcprscan.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QtEndian>

#include <cmath>
#include <memory>

using Controller::PR::PCPRScan;
using TolvexTest::SimulatedInstrument;
using Ui::Components::ClampedLineEdit;
using ZData::EDeviceClasses;
using ZData::PR::SPRCalibration;
using ZData::PR::SPRDataScan;
namespace Session = TolvexTest::SerialSession;

namespace {

const QString FULL_OPTIONS = QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=4");

QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

qint64 int64At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<qint64>(reinterpret_cast<const uchar*>(bytes.constData() + offset));
}

} // namespace

class TestPCPRScan : public QObject
{
    Q_OBJECT

    MainWindow* _window = nullptr;
    std::unique_ptr<TolvexTest::RecordingBoxPresenter> _boxes;
    std::unique_ptr<SimulatedInstrument> _instrument;

    Ui::MainWindow* ui() const { return _window->ui(); }
    static SPRDataScan& scan() { return SPRDataScan::instance(); }
    static ZData::PR::DS::PRRangeSliced* range() { return scan().getScanRange(); }
    template <typename T>
    static T* controller()
    {
        for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::VNA_PR))
            if (auto* p = qobject_cast<T*>(c))
                return p;
        return nullptr;
    }
    static PCPRScan* page() { return controller<PCPRScan>(); }
    static void switchClass(EDeviceClasses c) { ZCore::AppConfigurator::instance().loadPreset(c); }

    // Opens a new instrument with the given options and waits for the PR class, its pages and the
    // calibration start-up; the sweep is then paused with an empty queue on the default profile.
    // The waits end as soon as their condition holds; their limits only bound a run on a busy machine.
    bool start(const QString& options)
    {
        _instrument.reset(new SimulatedInstrument());
        _instrument->setOptions(options);
        _instrument->enablePRScan();
        QSignalSpy finished(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
        QSignalSpy calibrated(&SPRCalibration::instance(), &SPRCalibration::signalFinishedCalibration);
        if (!Session::open(*_instrument))
            return qWarning("start: the port did not open"), false;
        // The signal spies wait in an event loop that wakes on each reply (a polling wait would
        // sleep between the many exchanges of the start-up).
        if (finished.isEmpty() && !finished.wait(TolvexTest::HANG_MS))
            return qWarning("start: the start-up did not end"), false;
        if (!QTest::qWaitFor([] { return UI::UIConfigurator::instance().getActiveDeviceClass() == EDeviceClasses::VNA_PR; },
                             30000))
            return qWarning("start: the PR class did not become active"), false;
        if (!page() || !page()->scanParamsIndicator())
            return qWarning("start: no scan page"), false;
        // The calibration start-up ends also for an instrument that lists no range.
        if (calibrated.isEmpty() && !calibrated.wait(TolvexTest::HANG_MS))
            return qWarning("start: the calibration start-up did not end"), false;
        pauseAndDrain();
        return scan().isPaused() && ZData::DM::CommandQueue::instance().isEmpty();
    }
    static void pauseAndDrain()
    {
        scan().setIsPaused(true, true);
        QElapsedTimer drain;
        drain.start();
        auto& queue = ZData::DM::CommandQueue::instance();
        while (!queue.isEmpty() && drain.elapsed() < 30000) {
            QSignalSpy empty(&queue, &ZData::DM::CommandQueue::signalBecameEmpty);
            empty.wait(100);
        }
    }
    // Runs the sweep until the instrument has answered at least one more scan request.
    void runSweep()
    {
        const int before = _instrument->prScanRequests().size();
        scan().setIsPaused(false, true);
        QTRY_VERIFY(_instrument->prScanRequests().size() > before);
    }
    // Replaces the whole text of a field as the user does: select all, type.
    static void type(ClampedLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        if (!text.isEmpty())
            QTest::keyClicks(field, text);
    }
    void checkRange(double start, double stop, double center, double span)
    {
        QCOMPARE(ui()->le_pr_scan_start->text(), QString::number(start, 'f', 3));
        QCOMPARE(ui()->le_pr_scan_stop->text(), QString::number(stop, 'f', 3));
        QCOMPARE(ui()->le_pr_scan_center->text(), QString::number(center, 'f', 3));
        QCOMPARE(ui()->le_pr_scan_span->text(), QString::number(span, 'f', 3));
        QCOMPARE(range()->getStart().toMHz(), start);
        QCOMPARE(range()->getStop().toMHz(), stop);
        QCOMPARE(range()->getCenter().toMHz(), center);
        QCOMPARE(range()->getSpan().toMHz(), span);
    }
    // The frequencies of the first whole sweep of `points` points from 1000 MHz to 3000 MHz among
    // the requests from index `from` on: from its first slice (recognised by its first two
    // frequencies) up to the wrap back to 1000 MHz; empty until that wrap has been seen.
    QList<quint64> sweepAfter(int from, int points) const
    {
        QList<quint64> sweep;
        const auto& requests = _instrument->prScanRequests();
        const double step = 2e9 / double(points - 1);
        bool started = false;
        for (int i = from; i < requests.size(); ++i) {
            const auto& frequencies = requests.at(i).frequencies;
            if (frequencies.size() < 2)
                continue;
            const bool first_slice = frequencies.first() == 1000000000ull;
            if (started && first_slice)
                return sweep;
            if (!started && first_slice && std::fabs(double(frequencies.at(1)) - (1e9 + step)) <= 1.0)
                started = true;
            if (started)
                sweep << frequencies;
        }
        return QList<quint64>();
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void loadShowsTheServices();
    void frequencyFields_data();
    void frequencyFields();
    void focusedFieldKeepsItsText();
    void parseScanRangeOptions_data();
    void parseScanRangeOptions();
    void pendingChangeAcrossAClassSwitch();
    void pointsWhileRunning();
    void deferredChangeWhilePaused_data();
    void deferredChangeWhilePaused();
    void bandwidthReachesTheInstrumentAndFollowsTheLanguage();
    void instrumentWithoutRangeOrBandwidths();
    void postProcessingGroups();
    void cwMode();
    void statusBarIndicators();
    void classSwitchesLeaveOneConnection();
};

void TestPCPRScan::initTestCase()
{
    QVERIFY(ZCore::MLocalization::instance().init());
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    _boxes.reset(new TolvexTest::RecordingBoxPresenter());
    Session::initManagers();
    QVERIFY(ZCore::MSettings::instance().init());
    QVERIFY(ZData::DM::TcpLink::instance().init());
    QVERIFY(UI::UIConfig::PFCharts::instance().init());
    QVERIFY(UI::UIConfig::ChartsRepo::instance().init());
    _window = new MainWindow();
    UI::UIConfig::PgControllersRepo::instance().populateLists(_window);
    QVERIFY(UI::UIConfigurator::instance().init());
    switchClass(EDeviceClasses::DEFAULT);
    QVERIFY(page());
    _window->resize(1400, 900);
    _window->show();
    _window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(_window));
}

void TestPCPRScan::cleanupTestCase()
{
    Session::reset(0);
    switchClass(EDeviceClasses::DEFAULT);
    UI::UIConfigurator::instance().releaseControllers();
    delete _window;
    _boxes.reset();
}

void TestPCPRScan::init()
{
    Session::reset(2000);
    QFile::remove(ZCore::MSettings::instance().getProfilesRootDir() + QStringLiteral("/VNA_PR/current.yaml"));
    TolvexTest::PRCalibrationPeer::setCalibState(SPRCalibration::ECalibrationState::Idle);
}

void TestPCPRScan::cleanup()
{
    Session::reset(0);
    switchClass(EDeviceClasses::DEFAULT);
    _instrument.reset();
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
}

// Default profile: 1000..3000 MHz, 1000 points; the instrument's 1..8800 MHz limit the fields.
void TestPCPRScan::loadShowsTheServices()
{
    QVERIFY(start(FULL_OPTIONS));
    checkRange(1000.0, 3000.0, 2000.0, 2000.0);
    QCOMPARE(ui()->comb_pr_scan_points->count(), 10);
    QCOMPARE(ui()->comb_pr_scan_points->itemText(0), QStringLiteral("100"));
    QCOMPARE(ui()->comb_pr_scan_points->itemData(9).toInt(), 1000);
    QCOMPARE(ui()->comb_pr_scan_points->currentText(), QStringLiteral("1000"));
    const auto* stop_validator = qobject_cast<const QDoubleValidator*>(ui()->le_pr_scan_stop->QLineEdit::validator());
    QVERIFY(stop_validator);
    QCOMPARE(stop_validator->bottom(), 1.0);
    QCOMPARE(stop_validator->top(), 8800.0);
    QCOMPARE(page()->cwModeValidator()->top(), 8800.0);
    QVERIFY(ui()->comb_pr_scan_points->isEnabled());
    QVERIFY(ui()->le_pr_scan_start->isEnabled());
    QVERIFY(!ui()->le_pr_scan_cw_mode_value->isEnabled());
    QVERIFY(page()->mainMenuButton()->isEnabled());
    // A count that is not in the list leaves the selection alone.
    range()->setPoints(150, true);
    QCOMPARE(ui()->comb_pr_scan_points->currentText(), QStringLiteral("1000"));

    // Nothing of the page outlives the class.
    switchClass(EDeviceClasses::DEFAULT);
    QVERIFY(!page()->scanParamsIndicator());
    QVERIFY(!ui()->le_pr_scan_start->QLineEdit::validator());
    QVERIFY(!ui()->le_pr_scan_ref_resist_value->QLineEdit::validator());
}

void TestPCPRScan::frequencyFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<double>>("expected"); // start, stop, centre, span in MHz

    QTest::newRow("start keeps the stop") << "le_pr_scan_start" << "2000" << int(Qt::Key_Return)
                                          << QList<double>{2000, 3000, 2500, 1000};
    QTest::newRow("stop clamped to the maximum") << "le_pr_scan_stop" << "9000" << int(Qt::Key_Return)
                                                 << QList<double>{1000, 8800, 4900, 7800};
    QTest::newRow("up moves the centre 5 MHz") << "le_pr_scan_center" << "" << int(Qt::Key_Up)
                                               << QList<double>{1005, 3005, 2005, 2000};
    QTest::newRow("down on the span") << "le_pr_scan_span" << "" << int(Qt::Key_Down)
                                      << QList<double>{1002.5, 2997.5, 2000, 1995};
    QTest::newRow("span keeps the centre") << "le_pr_scan_span" << "500" << int(Qt::Key_Return)
                                           << QList<double>{1750, 2250, 2000, 500};
    QTest::newRow("comma separator, focus out") << "le_pr_scan_start" << "1500,5" << int(Qt::Key_Tab)
                                                << QList<double>{1500.5, 3000, 2250.25, 1499.5};
    QTest::newRow("apostrophe separator") << "le_pr_scan_stop" << "2500'25" << int(Qt::Key_Return)
                                          << QList<double>{1000, 2500.25, 1750.125, 1500.25};
    QTest::newRow("emptied, focus out") << "le_pr_scan_start" << "" << int(Qt::Key_Tab)
                                        << QList<double>{1000, 3000, 2000, 2000};
    QTest::newRow("emptied, return") << "le_pr_scan_center" << "" << int(Qt::Key_Return)
                                     << QList<double>{1000, 3000, 2000, 2000};
}

void TestPCPRScan::frequencyFields()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QList<double>, expected);
    QVERIFY(start(FULL_OPTIONS));
    auto* edit = _window->findChild<ClampedLineEdit*>(field);
    QVERIFY(edit);
    const bool emptied = text.isEmpty() && key != Qt::Key_Up && key != Qt::Key_Down;
    if (emptied || !text.isEmpty())
        type(edit, text);
    else
        edit->setFocus();
    QTest::keyClick(edit, Qt::Key(key));
    if (key == Qt::Key_Tab)
        QTRY_VERIFY(!edit->hasFocus());
    else
        ui()->comb_pr_scan_points->setFocus();
    checkRange(expected.at(0), expected.at(1), expected.at(2), expected.at(3));
    // The new range reaches the instrument with the next sweep.
    // A changed range reaches the instrument with the next request, from its first point.
    const bool changed = expected != QList<double>{1000, 3000, 2000, 2000};
    const int before = _instrument->prScanRequests().size();
    runSweep();
    if (changed)
        QCOMPARE(_instrument->prScanRequests().at(before).frequencies.first(),
                 quint64(std::llround(expected.at(0) * 1e6)));
}

// A refresh caused elsewhere leaves the text the user is typing.
void TestPCPRScan::focusedFieldKeepsItsText()
{
    QVERIFY(start(FULL_OPTIONS));
    type(ui()->le_pr_scan_stop, QStringLiteral("27"));
    range()->setStart(ZCommon::TFrequency::fromHz(1500e6), true);
    QCOMPARE(ui()->le_pr_scan_stop->text(), QStringLiteral("27"));
    QCOMPARE(ui()->le_pr_scan_start->text(), QStringLiteral("1500.000"));
    QCOMPARE(ui()->le_pr_scan_span->text(), QStringLiteral("1500.000"));
}

void TestPCPRScan::parseScanRangeOptions_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("expected"); // start, stop, span in MHz; points
    QTest::newRow("start") << 0 << "1500" << QList<double>{1500, 3000, 1500, 1000};
    QTest::newRow("stop") << 1 << "2500,5" << QList<double>{1000, 2500.5, 1500.5, 1000};
    QTest::newRow("center") << 2 << "2100" << QList<double>{1100, 3100, 2000, 1000};
    QTest::newRow("span") << 3 << "400" << QList<double>{1800, 2200, 400, 1000};
    QTest::newRow("points") << 4 << "300" << QList<double>{1000, 3000, 2000, 300};
    QTest::newRow("no number") << 0 << "abc" << QList<double>{1000, 3000, 2000, 1000};
    QTest::newRow("unknown option") << 5 << "1500" << QList<double>{1000, 3000, 2000, 1000};
    QTest::newRow("largest option") << 255 << "1500" << QList<double>{1000, 3000, 2000, 1000};
}

void TestPCPRScan::parseScanRangeOptions()
{
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(QList<double>, expected);
    QVERIFY(start(FULL_OPTIONS));
    // A stale text shows whether the page refreshed its fields.
    ui()->le_pr_scan_span->setText(QStringLiteral("7"));
    page()->slotParseScanRangeOptions(text, PCPRScan::EParseScanRangeOptions(option));
    QCOMPARE(range()->getStart().toMHz(), expected.at(0));
    QCOMPARE(range()->getStop().toMHz(), expected.at(1));
    QCOMPARE(range()->getSpan().toMHz(), expected.at(2));
    QCOMPARE(range()->getPoints(), int(expected.at(3)));
    QCOMPARE(ui()->le_pr_scan_span->text(),
             option > 4 ? QStringLiteral("7") : QString::number(expected.at(2), 'f', 3));
}

// A point change still pending when the class is left: the page comes back usable, and nothing of
// the change reaches a class whose services are unloaded.
void TestPCPRScan::pendingChangeAcrossAClassSwitch()
{
    QVERIFY(start(FULL_OPTIONS));
    _instrument->addFault(0xDA00, TolvexTest::InstrumentFault::late(150), -1);
    runSweep();
    QComboBox* points = ui()->comb_pr_scan_points;
    QTRY_VERIFY(scan().wasSent() && !scan().wasReplied());
    points->setCurrentIndex(points->findText(QStringLiteral("500")));
    QVERIFY(!points->isEnabled());
    switchClass(EDeviceClasses::DEFAULT);
    QTest::qWait(300);
    // The late reply came while no PR service was loaded, so nobody finishes its queue element (in
    // the application a class change follows a disconnect, which clears the queue). Cleared here as
    // that disconnect would, the drains below rest at once instead of running out their bound.
    ZData::DM::CommandQueue::instance().clear();
    switchClass(EDeviceClasses::VNA_PR);
    QVERIFY(page()->scanParamsIndicator());
    QVERIFY(points->isEnabled());
    _instrument->clearFaults();
    pauseAndDrain();
    points->setCurrentIndex(points->findText(QStringLiteral("700")));
    QCOMPARE(range()->getPoints(), 700);
    QVERIFY(points->isEnabled());
    QVERIFY(!scan().isPaused());
    pauseAndDrain();
}

// Running: the combobox waits for the reply in flight; the sweep then restarts from its first
// point with 500 points up to the stop.
void TestPCPRScan::pointsWhileRunning()
{
    QVERIFY(start(FULL_OPTIONS));
    // Every reply comes late, so the choice lands while a request is in flight.
    _instrument->addFault(0xDA00, TolvexTest::InstrumentFault::late(60), -1);
    runSweep();
    QComboBox* points = ui()->comb_pr_scan_points;
    QTRY_VERIFY(scan().wasSent() && !scan().wasReplied());
    const int before = _instrument->prScanRequests().size();
    points->setCurrentIndex(points->findText(QStringLiteral("500")));
    QVERIFY(!points->isEnabled());
    QCOMPARE(range()->getPoints(), 1000);
    QTRY_VERIFY(points->isEnabled());
    QCOMPARE(range()->getPoints(), 500);
    QVERIFY(!scan().isPaused());
    _instrument->clearFaults();

    QTRY_VERIFY_WITH_TIMEOUT(!sweepAfter(before, 500).isEmpty(), TolvexTest::HANG_MS);
    pauseAndDrain();
    const QList<quint64> sweep = sweepAfter(before, 500);
    QCOMPARE(sweep.size(), 500);
    QCOMPARE(QSet<quint64>(sweep.begin(), sweep.end()).size(), 500);
    for (int i = 0; i < sweep.size(); ++i) {
        const double expected = 1e9 + 2e9 * double(i) / 499.0;
        QVERIFY2(std::fabs(double(sweep.at(i)) - expected) <= 1.0, qPrintable(QString::number(i)));
    }
    QCOMPARE(points->currentText(), QStringLiteral("500"));
}

void TestPCPRScan::deferredChangeWhilePaused_data()
{
    QTest::addColumn<bool>("bandwidth");
    QTest::newRow("points") << false;
    QTest::newRow("bandwidth") << true;
}

// Paused: the change is applied before the selection returns, and the sweep resumes.
void TestPCPRScan::deferredChangeWhilePaused()
{
    QFETCH(bool, bandwidth);
    QVERIFY(start(FULL_OPTIONS));
    QComboBox* box = bandwidth ? ui()->comb_pr_scan_band : ui()->comb_pr_scan_points;
    QVERIFY(scan().isPaused());
    box->setCurrentIndex(bandwidth ? 1 : box->findText(QStringLiteral("200")));
    if (bandwidth)
        QCOMPARE(int(SPRCalibration::instance().getBandwidthIdx()), 1);
    else
        QCOMPARE(range()->getPoints(), 200);
    QVERIFY(!scan().isPaused());
    QVERIFY(box->isEnabled());
    QCOMPARE(box->currentIndex(), 1);
    // The sweep restarts from its first point with the new setting.
    const int before = _instrument->prScanRequests().size();
    QTRY_VERIFY(_instrument->prScanRequests().size() > before);
    const auto request = _instrument->prScanRequests().at(before);
    QCOMPARE(request.frequencies.value(0), quint64(1000000000ull));
    if (bandwidth)
        QCOMPARE(int(request.bandwidth_idx), 1);
    else
        QVERIFY(std::fabs(double(request.frequencies.value(1)) - (1e9 + 2e9 / 199.0)) <= 1.0);
}

void TestPCPRScan::bandwidthReachesTheInstrumentAndFollowsTheLanguage()
{
    QVERIFY(start(FULL_OPTIONS));
    QComboBox* band = ui()->comb_pr_scan_band;
    QCOMPARE(itemTexts(band), (QStringList{QStringLiteral("1 kHz"), QStringLiteral("10 kHz"), QStringLiteral("100 kHz")}));
    QCOMPARE(band->itemData(2).toInt(), 2);
    QCOMPARE(band->currentIndex(), int(SPRCalibration::instance().getBandwidthIdx()));

    runSweep();
    band->setCurrentIndex(2);
    QTRY_VERIFY(band->isEnabled());
    QCOMPARE(int(SPRCalibration::instance().getBandwidthIdx()), 2);
    const int before = _instrument->prScanRequests().size();
    QTRY_VERIFY(_instrument->prScanRequests().size() > before + 1);
    pauseAndDrain();
    const auto& requests = _instrument->prScanRequests();
    for (int i = before; i < requests.size(); ++i)
        QCOMPARE(int(requests.at(i).bandwidth_idx), 2);

    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
    QCOMPARE(itemTexts(band), (QStringList{QStringLiteral("1 кГц"), QStringLiteral("10 кГц"), QStringLiteral("100 кГц")}));
    QCOMPARE(band->currentIndex(), 2);
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    QCOMPARE(band->itemText(2), QStringLiteral("100 kHz"));
}

// No frequency range and an empty bandwidth list: the bandwidth box stays empty, and a CW frequency
// confirmed before the instrument told its range is ignored.
void TestPCPRScan::instrumentWithoutRangeOrBandwidths()
{
    QVERIFY(start(QStringLiteral("PR=4")));
    QComboBox* band = ui()->comb_pr_scan_band;
    // Whatever an earlier instrument listed, an empty list empties the box.
    QVERIFY(ZData::PR::SPRDeviceParams::instance().getBandwidths().isEmpty());
    emit ZData::MDevice::instance().signalGotDeviceParam(ZData::EDeviceOptions::BANDWIDTH);
    QCOMPARE(band->count(), 0);
    QCOMPARE(band->currentIndex(), -1);
    QCOMPARE(page()->cwModeValidator()->bottom(), 0.0);
    QCOMPARE(page()->cwModeValidator()->top(), 0.0);

    const ZCommon::TFrequency cw_before = scan().getCWModeValue();
    ClampedLineEdit* cw = ui()->le_pr_scan_cw_mode_value;
    cw->setText(QStringLiteral("0"));
    page()->slotUiChangedCWModeValue();
    QCOMPARE(scan().getCWModeValue().toHz(), cw_before.toHz());
    QCOMPARE(cw->text(), QString::number(cw_before.toMHz(), 'f', 3));
}

void TestPCPRScan::postProcessingGroups()
{
    QVERIFY(start(FULL_OPTIONS));
    // Reference resistance: a pasted 150 is clamped on Return.
    ClampedLineEdit* resist = ui()->le_pr_scan_ref_resist_value;
    QVERIFY(!resist->isEnabled());
    ui()->cb_pr_scan_ref_resist_enabled->click();
    QVERIFY(scan().isRefResistEnabled());
    QVERIFY(resist->isEnabled());
    resist->setFocus();
    resist->setText(QStringLiteral("150"));
    QTest::keyClick(resist, Qt::Key_Return);
    QCOMPARE(resist->text(), QStringLiteral("100"));
    QCOMPARE(scan().getRefResistValue(), quint16(100));
    // Typed keys past the range are refused by the validator.
    type(resist, QStringLiteral("1000"));
    QCOMPARE(resist->text(), QStringLiteral("100"));

    // Electrical delay.
    ClampedLineEdit* delay = ui()->le_pr_scan_el_delay_value;
    ui()->cb_pr_scan_el_delay_enabled->click();
    QVERIFY(scan().isElDelayEnabled());
    QVERIFY(delay->isEnabled());
    delay->setFocus();
    delay->setText(QStringLiteral("12345"));
    QTest::keyClick(delay, Qt::Key_Return);
    QCOMPARE(delay->text(), QStringLiteral("9999"));
    QCOMPARE(scan().getElDelayValue(), 9999);
    type(delay, QStringLiteral("-40"));
    QTest::keyClick(delay, Qt::Key_Return);
    QCOMPARE(scan().getElDelayValue(), -40);
    ui()->cb_pr_scan_el_delay_enabled->click();
    QVERIFY(!scan().isElDelayEnabled());
    QVERIFY(!delay->isEnabled());
    QCOMPARE(delay->text(), QStringLiteral("-40"));

    // Time average.
    QSpinBox* window = ui()->sb_pr_scan_time_avg_value;
    ui()->cb_pr_scan_time_avg_enabled->click();
    QVERIFY(scan().isTimeAvgEnabled());
    QVERIFY(window->isEnabled());
    window->setFocus();
    window->selectAll();
    QTest::keyClicks(window, QStringLiteral("20"));
    QCOMPARE(scan().getTimeAvgWindowSize(), quint16(20));

    // The service's own changes come back into the groups.
    scan().setRefResistEnabled(false);
    QVERIFY(!ui()->cb_pr_scan_ref_resist_enabled->isChecked());
    QVERIFY(!resist->isEnabled());
    scan().setElDelayValue(77);
    scan().setElDelayEnabled(true);
    QCOMPARE(delay->text(), QStringLiteral("77"));
    QVERIFY(ui()->cb_pr_scan_el_delay_enabled->isChecked());
}

void TestPCPRScan::cwMode()
{
    QVERIFY(start(FULL_OPTIONS));
    ui()->cb_pr_scan_ref_resist_enabled->click();
    const bool resist_enabled = ui()->le_pr_scan_ref_resist_value->isEnabled();
    QVERIFY(resist_enabled);
    QList<QPushButton*> other_buttons;
    for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::VNA_PR))
        if (c != page())
            other_buttons << c->mainMenuButton();
    QVERIFY(!other_buttons.isEmpty());

    runSweep();
    _instrument->clearFrames();
    QCheckBox* cw_box = ui()->cb_pr_scan_cw_mode_enabled;
    cw_box->click();
    QVERIFY(scan().isUseCWMode());
    QVERIFY(!cw_box->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{ui()->le_pr_scan_start, ui()->le_pr_scan_stop, ui()->le_pr_scan_center,
                                                      ui()->le_pr_scan_span, ui()->comb_pr_scan_points,
                                                      ui()->comb_pr_scan_band, ui()->cb_pr_scan_el_delay_enabled,
                                                      ui()->le_pr_scan_el_delay_value, ui()->cb_pr_scan_time_avg_enabled,
                                                      ui()->sb_pr_scan_time_avg_value})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(ui()->cb_pr_scan_ref_resist_enabled->isEnabled());
    QCOMPARE(ui()->le_pr_scan_ref_resist_value->isEnabled(), resist_enabled);
    QVERIFY(ui()->le_pr_scan_cw_mode_value->isEnabled());
    QVERIFY(page()->mainMenuButton()->isEnabled());
    for (QPushButton* b : qAsConst(other_buttons))
        QVERIFY(!b->isEnabled());
    QTRY_VERIFY(cw_box->isEnabled());
    // A group refresh during CW mode does not bring the delay field back.
    scan().setElDelayEnabled(true);
    QVERIFY(ui()->cb_pr_scan_el_delay_enabled->isChecked());
    QVERIFY(!ui()->le_pr_scan_el_delay_value->isEnabled());
    scan().setElDelayEnabled(false);

    // The frequency goes out at once, as a single-point request.
    type(ui()->le_pr_scan_cw_mode_value, QStringLiteral("150"));
    QTest::keyClick(ui()->le_pr_scan_cw_mode_value, Qt::Key_Return);
    QCOMPARE(scan().getCWModeValue().toHz(), 150e6);
    QTRY_VERIFY(!_instrument->frames().isEmpty() && _instrument->frames().last().command == 0xDA00
                && _instrument->frames().last().payload.size() == 10
                && int64At(_instrument->frames().last().payload, 2) == 150000000);
    const TolvexTest::ReceivedFrame cw_frame = _instrument->frames().last();
    QCOMPARE(quint8(cw_frame.payload.at(1)), quint8(1));
    // Nothing but CW requests once the first one went out (the sweep's request in flight at the
    // click may come before it).
    bool cw_seen = false;
    for (const auto& frame : _instrument->frames()) {
        if (frame.command != 0xDA00)
            continue;
        cw_seen = cw_seen || frame.payload.size() == 10;
        if (cw_seen)
            QCOMPARE(frame.payload.size(), 10);
    }

    // Beyond the instrument's range, confirmed by leaving the field: the reported maximum.
    type(ui()->le_pr_scan_cw_mode_value, QStringLiteral("9900"));
    QCOMPARE(ui()->le_pr_scan_cw_mode_value->text(), QStringLiteral("9900"));
    ui()->cb_pr_scan_ref_resist_enabled->setFocus();
    QCOMPARE(scan().getCWModeValue().toHz(), 8800e6);

    // Off again: the controls come back and so do the sweep's requests.
    cw_box->click();
    QVERIFY(!scan().isUseCWMode());
    QTRY_VERIFY(cw_box->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{ui()->le_pr_scan_start, ui()->comb_pr_scan_points,
                                                      ui()->comb_pr_scan_band, ui()->cb_pr_scan_el_delay_enabled,
                                                      ui()->cb_pr_scan_time_avg_enabled})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(!ui()->le_pr_scan_el_delay_value->isEnabled()); // the delay itself is off
    QVERIFY(!ui()->le_pr_scan_cw_mode_value->isEnabled());
    for (QPushButton* b : qAsConst(other_buttons))
        QVERIFY(b->isEnabled());
    _instrument->clearFrames();
    QTRY_VERIFY(!_instrument->frames().isEmpty() && _instrument->frames().last().command == 0xDA00
                && _instrument->frames().last().payload.size() > 10);
}

// Normal area: calibration indicator, then scan parameters; permanent area: the process indicator
// first. A class switch away removes them all.
void TestPCPRScan::statusBarIndicators()
{
    QVERIFY(start(FULL_OPTIONS));
    QStatusBar* bar = ui()->sb_main;
    auto* params = page()->scanParamsIndicator();
    auto* process = page()->processIndicator();
    QVERIFY(params && process);
    QCOMPARE(params->parentWidget(), bar);
    QCOMPARE(process->parentWidget(), bar);
    QTRY_VERIFY(params->isVisible() && process->isVisible());
    // Left to right, among the bar's visible widgets.
    QList<QWidget*> widgets;
    for (QWidget* w : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            widgets << w;
    std::sort(widgets.begin(), widgets.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    const int params_at = widgets.indexOf(params);
    const int process_at = widgets.indexOf(process);
    QVERIFY(params_at >= 0 && process_at > params_at);
    if (auto* calib = bar->findChild<Ui::Components::PR::PRCalibIndicator*>())
        QCOMPARE(widgets.indexOf(calib), params_at - 1);
    else
        QCOMPARE(params_at, 0);
    // The process indicator is the left-most permanent widget: whatever stands right of the scan
    // parameters up to it is not a permanent widget (the normal area ends before it).
    QVERIFY(process->x() >= params->x() + params->width());

    switchClass(EDeviceClasses::DEFAULT);
    QVERIFY(bar->findChildren<Ui::Components::PR::PRScanParamsIndicator*>().isEmpty());
    QVERIFY(bar->findChildren<Ui::Components::PR::PRProcessIndicator*>().isEmpty());
    QVERIFY(bar->findChildren<Ui::Components::PR::PRCalibIndicator*>().isEmpty());
}

// Loading and unloading repeatedly leaves one connection of each kind.
void TestPCPRScan::classSwitchesLeaveOneConnection()
{
    QVERIFY(start(FULL_OPTIONS));
    const int bar_widgets = ui()->sb_main->findChildren<QWidget*>().size();
    for (int i = 0; i < 3; ++i) {
        switchClass(EDeviceClasses::DEFAULT);
        switchClass(EDeviceClasses::VNA_PR);
    }
    QCOMPARE(ui()->sb_main->findChildren<QWidget*>().size(), bar_widgets);
    // Unloading twice is harmless; loading again restores the page.
    QVERIFY(page()->unload());
    QVERIFY(page()->unload());
    QVERIFY(!page()->scanParamsIndicator());
    QVERIFY(page()->load());
    QCOMPARE(ui()->sb_main->findChildren<QWidget*>().size(), bar_widgets);

    // The device manager's options: one answer.
    {
        TolvexTest::MessageCapture capture;
        emit ZData::MDevice::instance().signalGotDeviceParam(ZData::EDeviceOptions::MAX_SLICE_POINTS);
        const QStringList lines = capture.texts(QtDebugMsg).filter(QStringLiteral("PCPRScan >> ignored option: "));
        QCOMPARE(lines, QStringList{QStringLiteral("PCPRScan >> ignored option: EDeviceOptions::MAX_SLICE_POINTS")});
    }
    // A confirmed field: one range change.
    QSignalSpy updated(range(), &ZData::PR::DS::PRRangeSliced::signalUpdated);
    type(ui()->le_pr_scan_start, QStringLiteral("1200"));
    QTest::keyClick(ui()->le_pr_scan_start, Qt::Key_Return);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(range()->getStart().toMHz(), 1200.0);
    // A CW switch: one confirmation, the box enabled again and the controls back.
    ui()->cb_pr_scan_cw_mode_enabled->click();
    QTRY_VERIFY(ui()->cb_pr_scan_cw_mode_enabled->isEnabled());
    QVERIFY(!ui()->le_pr_scan_start->isEnabled());
    ui()->cb_pr_scan_cw_mode_enabled->click();
    QTRY_VERIFY(ui()->cb_pr_scan_cw_mode_enabled->isEnabled());
    QVERIFY(ui()->le_pr_scan_start->isEnabled());
}

TOLVEX_TEST_MAIN(TestPCPRScan)
#include "tst_pcprscan.moc"
