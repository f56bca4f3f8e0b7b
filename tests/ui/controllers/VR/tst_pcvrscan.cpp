// The VR scan page on a real main window with the real UI configurator and VR services, while a
// simulated type-8 instrument on a pseudo-terminal answers the sweep, its CW requests and its
// calibration slots through the real device manager, command queue and serial link: the frequency
// fields, point and bandwidth changes with the sweep running and paused (checked on the requests the
// instrument receives), the post-processing groups, CW mode with its 0xD1C4 frames and repeated
// class switches.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrdeviceparams.h"
#include "tests/support/hangbound.h"
#include "tests/support/messagecapture.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/simulatedvrcalibslots.h"
#include "tests/support/testmain.h"
#include "tests/support/vrpagewindow.h"
#include "tests/support/vrsweepsession.h"
#include "ui/components/VR/vrcalibindicator.h"
#include "ui/components/VR/vrprocessindicator.h"
#include "ui/components/VR/vrscanparamsindicator.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/zdoublevalidator.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/VR/pcvrcalib.h"
#include "ui/controllers/VR/pcvrscan.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>

#include <cmath>
#include <memory>

using Controller::VR::PCVRScan;
using TolvexTest::SimulatedInstrument;
using Ui::Components::ClampedLineEdit;
using ZData::EDeviceClasses;
using ZData::VR::SVRDataScan;
using Slots = TolvexTest::SimulatedVRCalibSlots;
namespace Session = TolvexTest::SerialSession;

namespace {

// SCAN counts the sweep requests and CW the CW frames the simulated instrument receives.
constexpr quint16 SCAN = 0xDA00;
constexpr quint16 CW = 0xD1C4;
// Range limits and bandwidths for most tests; instrumentWithoutRangeOrBandwidths starts with PR=4
// alone.
const QString OPTIONS = QStringLiteral("SR=1000000,6200000000;BW=1,10,100;PR=4");

using TolvexTest::VRPageWindow::itemTexts;

} // namespace

// Window and presenter live for the whole case; each test starts its own instrument through start,
// and cleanup takes it down with the VR preset.
class TestPCVRScan : public QObject
{
    Q_OBJECT

    MainWindow* _window = nullptr;
    std::unique_ptr<TolvexTest::RecordingBoxPresenter> _boxes;
    std::unique_ptr<SimulatedInstrument> _instrument;
    std::unique_ptr<Slots> _slots;

    Ui::MainWindow* ui() const { return _window->ui(); }
    static SVRDataScan& scan() { return SVRDataScan::instance(); }
    // The scan service's sliced range, which the four frequency fields read and write.
    static ZData::VR::DS::VRRangeSliced* range() { return scan().getScanRange(); }
    // First controller of type T registered for the VR class, null if there is none; used for the
    // scan page and the calibration page.
    template <typename T>
    static T* controller()
    {
        for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::VNA_VR))
            if (auto* p = qobject_cast<T*>(c))
                return p;
        return nullptr;
    }
    static PCVRScan* page() { return controller<PCVRScan>(); }
    // Loading a preset is how tests switch class: DEFAULT unloads the VR pages, VNA_VR loads them.
    static void switchClass(EDeviceClasses c) { ZCore::AppConfigurator::instance().loadPreset(c); }

    // A VR instrument with the given options (slot 0 holds its factory calibration); true once its
    // start-up has ended with the page loaded, the sweep paused and nothing in flight.
    bool start(const QString& options)
    {
        // Each failing step logs which one stopped before returning false.
        if (!TolvexTest::VRPageWindow::startInstrument(_instrument, _slots, options))
            return qWarning("start: the VR start-up did not end"), false;
        // cwModeValidator exists only while the page is loaded, so its absence means the page did
        // not load.
        if (!page() || !page()->cwModeValidator())
            return qWarning("start: no scan page"), false;
        // True only if draining ended with nothing in flight and the service reports itself
        // paused.
        return TolvexTest::VRSweepSession::pauseAndDrain() && scan().isPaused();
    }
    // Runs the sweep until the instrument has answered at least one more scan request.
    void runSweep()
    {
        // Counted before resuming, so requests answered earlier do not satisfy the wait.
        const int before = _instrument->vrScanRequests().size();
        scan().setIsPaused(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(_instrument->vrScanRequests().size() > before, TolvexTest::HANG_MS);
    }
    // Replaces the whole text of a field as the user does: select all, type.
    static void type(ClampedLineEdit* field, const QString& text)
    {
        // Focus first, so key events and a later focus-out reach the field as they would from a
        // user.
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        // Empty text leaves the field blank, as the "emptied, focus out" row needs.
        if (!text.isEmpty())
            QTest::keyClicks(field, text);
    }
    // Fields are compared as text with three decimals, the range values exactly, both in the order
    // start, stop, centre, span.
    void checkRange(const QList<double>& mhz)
    {
        const QList<ClampedLineEdit*> fields{ui()->le_vr_scan_start, ui()->le_vr_scan_stop, ui()->le_vr_scan_center,
                                             ui()->le_vr_scan_span};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(fields.at(i)->text(), QString::number(mhz.at(i), 'f', 3));
        QCOMPARE(range()->getStart().toMHz(), mhz.at(0));
        QCOMPARE(range()->getStop().toMHz(), mhz.at(1));
        QCOMPARE(range()->getCenter().toMHz(), mhz.at(2));
        QCOMPARE(range()->getSpan().toMHz(), mhz.at(3));
    }
    // The request counts of the first whole pass from 1000 MHz with a step of 2000 MHz / (points - 1)
    // among the requests from index `from` on; empty until the pass has wrapped.
    QList<int> passAfter(int from, int points) const
    {
        const auto& requests = _instrument->vrScanRequests();
        // Point spacing of a pass; for 300 points 2e9 / 299 ≈ 6.689 MHz.
        const double step = 2e9 / double(points - 1);
        QList<int> sizes;
        bool started = false;
        for (int i = from; i < requests.size(); ++i) {
            const QList<quint64>& f = requests.at(i).frequencies;
            const bool first_slice = !f.isEmpty() && f.first() == 1000000000ull;
            // A second request starting at 1000 MHz ends the pass being collected.
            if (started && first_slice)
                return sizes;
            // A pass counts only if its second frequency is 1000 MHz plus this step within 1 Hz,
            // so passes still on the old point count are passed over: with 1000 points the second
            // frequency is 1002.002 MHz, not 1006.689.
            if (!started && first_slice && f.size() > 1 && std::fabs(double(f.at(1)) - (1e9 + step)) <= 1.0)
                started = true;
            if (started)
                sizes << f.size();
        }
        // No pass both started and ended in the requests seen so far.
        return {};
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void loadShowsTheServices();
    void frequencyFields_data();
    void frequencyFields();
    void pointsWhileRunningAndPaused();
    void bandwidthReachesTheInstrumentAndFollowsTheLanguage();
    void instrumentWithoutRangeOrBandwidths();
    void postProcessingGroups();
    void cwMode();
    void classSwitchesLeaveOneConnection();
};

void TestPCVRScan::initTestCase()
{
    _boxes.reset(new TolvexTest::RecordingBoxPresenter());
    _window = TolvexTest::VRPageWindow::create();
    QVERIFY(_window);
    QVERIFY(page());
}

void TestPCVRScan::cleanupTestCase()
{
    // Instruments and presets are already taken down per test in cleanup.
    TolvexTest::VRPageWindow::destroy(_window);
    _boxes.reset();
}

void TestPCVRScan::init()
{
    // Each test starts from a freshly reset sweep session.
    TolvexTest::VRSweepSession::resetForTest(3000);
}

void TestPCVRScan::cleanup()
{
    // The session and the VR preset go before the instrument and slots; English is restored
    // because the bandwidth test switches to Russian.
    Session::reset(0);
    switchClass(EDeviceClasses::DEFAULT);
    _slots.reset();
    _instrument.reset();
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
}

// Default profile: 1000..3000 MHz, 1000 points; the instrument's 1..6200 MHz limit the fields; a
// refresh leaves the text of a focused field; nothing of the page outlives the class.
void TestPCVRScan::loadShowsTheServices()
{
    QVERIFY(start(OPTIONS));
    // Default profile as 1000, 3000, 2000 and 2000 MHz.
    checkRange({1000, 3000, 2000, 2000});
    QCOMPARE(ui()->comb_vr_scan_points->count(), 10);
    QCOMPARE(ui()->comb_vr_scan_points->itemData(9).toInt(), 1000);
    QCOMPARE(ui()->comb_vr_scan_points->currentText(), QStringLiteral("1000"));
    // The base-class validator is read explicitly; its limits come from the instrument's range.
    const auto* stop_validator = qobject_cast<const QDoubleValidator*>(ui()->le_vr_scan_stop->QLineEdit::validator());
    QVERIFY(stop_validator);
    QCOMPARE(stop_validator->bottom(), 1.0);
    QCOMPARE(stop_validator->top(), 6200.0);
    QCOMPARE(page()->cwModeValidator()->top(), 6200.0);
    // The CW field is disabled while CW mode is off.
    QVERIFY(!ui()->le_vr_scan_cw_mode_value->isEnabled());
    QVERIFY(!page()->mainMenuButton()->isHidden());
    // With TOLVEX_SAVE_GRABS=<folder> set, keeps a picture of the page for a look by eye.
    if (qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS")) {
        ui()->nav_bar_menu->setCurrentWidget(ui()->p_vr_scan);
        _window->grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath("vr_scan.png"));
        ui()->nav_bar_menu->setCurrentIndex(0);
    }

    // A service-side change of start while the stop field holds typed, unconfirmed text refreshes
    // the other fields but not that one; span becomes 3000 - 1500 = 1500.
    type(ui()->le_vr_scan_stop, QStringLiteral("27"));
    range()->setStart(ZCommon::TFrequency::fromHz(1500e6), true);
    QCOMPARE(ui()->le_vr_scan_stop->text(), QStringLiteral("27"));
    QCOMPARE(ui()->le_vr_scan_start->text(), QStringLiteral("1500.000"));
    QCOMPARE(ui()->le_vr_scan_span->text(), QStringLiteral("1500.000"));
    // Confirming the field puts the range's stop back.
    type(ui()->le_vr_scan_stop, QStringLiteral("3000"));
    QTest::keyClick(ui()->le_vr_scan_stop, Qt::Key_Return);
    // Focus moves to the points combobox so later refreshes may rewrite the stop field.
    ui()->comb_vr_scan_points->setFocus();
    QCOMPARE(range()->getStop().toMHz(), 3000.0);

    switchClass(EDeviceClasses::DEFAULT);
    // Unloading drops the page's validators and hides its menu button.
    QVERIFY(!page()->cwModeValidator());
    QVERIFY(!ui()->le_vr_scan_start->QLineEdit::validator());
    QVERIFY(!ui()->le_vr_scan_ref_resist_value->QLineEdit::validator());
    QVERIFY(page()->mainMenuButton()->isHidden());
}

void TestPCVRScan::frequencyFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    // Return confirms a typed value, Tab leaves the field, Up steps the centre.
    QTest::addColumn<QList<double>>("expected"); // start, stop, centre, span in MHz

    QTest::newRow("start keeps the stop") << "le_vr_scan_start" << "2000" << int(Qt::Key_Return)
                                          << QList<double>{2000, 3000, 2500, 1000};
    // 9000 is clamped to 6200: centre (1000 + 6200) / 2 = 3600, span 6200 - 1000 = 5200.
    QTest::newRow("stop clamped to the maximum") << "le_vr_scan_stop" << "9000" << int(Qt::Key_Return)
                                                 << QList<double>{1000, 6200, 3600, 5200};
    // Up adds 5 MHz to the centre and moves start and stop with it, keeping the span.
    QTest::newRow("up moves the centre 5 MHz") << "le_vr_scan_center" << "" << int(Qt::Key_Up)
                                               << QList<double>{1005, 3005, 2005, 2000};
    // The comma is read as decimal separator: start 1500.5, centre (1500.5 + 3000) / 2 = 2250.25,
    // span 1499.5.
    QTest::newRow("comma separator, focus out") << "le_vr_scan_start" << "1500,5" << int(Qt::Key_Tab)
                                                << QList<double>{1500.5, 3000, 2250.25, 1499.5};
    // An emptied span left by focus-out keeps the range as it was.
    QTest::newRow("emptied, focus out") << "le_vr_scan_span" << "" << int(Qt::Key_Tab)
                                        << QList<double>{1000, 3000, 2000, 2000};
}

void TestPCVRScan::frequencyFields()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QList<double>, expected);
    QVERIFY(start(OPTIONS));
    auto* edit = _window->findChild<ClampedLineEdit*>(field);
    QVERIFY(edit);
    // The Up row types nothing and only focuses the field.
    if (key == Qt::Key_Up)
        edit->setFocus();
    else
        type(edit, text);
    QTest::keyClick(edit, Qt::Key(key));
    // After Tab the test waits until focus has really moved on; otherwise it moves focus to the
    // combobox itself.
    if (key == Qt::Key_Tab)
        QTRY_VERIFY(!edit->hasFocus());
    else
        ui()->comb_vr_scan_points->setFocus();
    checkRange(expected);
    // The sweep that follows starts at the field's start.
    const int before = _instrument->vrScanRequests().size();
    runSweep();
    // The next sweep's first frequency is the start in Hz, e.g. 1500.5 MHz gives 1500500000.
    QCOMPARE(_instrument->vrScanRequests().at(before).frequencies.first(),
             quint64(std::llround(expected.at(0) * 1e6)));
}

// Running: the combobox waits for the reply in flight; each pass then has 300 points in requests of
// at most 124 from 1000 MHz. Paused: the choice is applied before the selection returns and the
// sweep runs again.
void TestPCVRScan::pointsWhileRunningAndPaused()
{
    QVERIFY(start(OPTIONS));
    // Delays SCAN replies so that a request is still in flight when the point count changes.
    _instrument->addFault(SCAN, TolvexTest::InstrumentFault::late(60), -1);
    runSweep();
    QComboBox* points = ui()->comb_vr_scan_points;
    // Waits for a request that is sent but not yet answered.
    QTRY_VERIFY(scan().wasSent() && !scan().wasReplied());
    const int before = _instrument->vrScanRequests().size();
    points->setCurrentIndex(points->findText(QStringLiteral("300")));
    // While that request is in flight the combobox is disabled and the range keeps 1000 points.
    QVERIFY(!points->isEnabled());
    QCOMPARE(range()->getPoints(), 1000);
    QTRY_VERIFY(points->isEnabled());
    QCOMPARE(range()->getPoints(), 300);
    QVERIFY(!scan().isPaused());
    // Faults are cleared so whole passes of 300 points arrive within HANG_MS.
    _instrument->clearFaults();
    QTRY_VERIFY_WITH_TIMEOUT(!passAfter(before, 300).isEmpty(), TolvexTest::HANG_MS);
    // 300 points in slices of at most 124: 124 + 124 + 52 = 300.
    QCOMPARE(passAfter(before, 300), (QList<int>{124, 124, 52}));

    QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());
    // Paused, the choice is applied at once, the combobox stays enabled and the sweep runs again.
    points->setCurrentIndex(points->findText(QStringLiteral("500")));
    QCOMPARE(range()->getPoints(), 500);
    QVERIFY(!scan().isPaused());
    QVERIFY(points->isEnabled());
}

void TestPCVRScan::bandwidthReachesTheInstrumentAndFollowsTheLanguage()
{
    QVERIFY(start(OPTIONS));
    QComboBox* band = ui()->comb_vr_scan_band;
    QCOMPARE(itemTexts(band), (QStringList{QStringLiteral("1 kHz"), QStringLiteral("10 kHz"), QStringLiteral("100 kHz")}));
    // The selected item follows the calibration service's bandwidth index.
    QCOMPARE(band->currentIndex(), int(ZData::VR::SVRCalibration::instance().getBandwidthIdx()));

    runSweep();
    // Changed with the sweep running; the box is enabled again once the change is applied.
    band->setCurrentIndex(2);
    QTRY_VERIFY(band->isEnabled());
    QCOMPARE(int(ZData::VR::SVRCalibration::instance().getBandwidthIdx()), 2);
    const int before = _instrument->vrScanRequests().size();
    // Two more requests ensure at least one was sent after the change; pausing stops further ones
    // before the check.
    QTRY_VERIFY_WITH_TIMEOUT(_instrument->vrScanRequests().size() > before + 1, TolvexTest::HANG_MS);
    QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());
    const auto& requests = _instrument->vrScanRequests();
    for (int i = before; i < requests.size(); ++i)
        QCOMPARE(int(requests.at(i).bandwidth_idx), 2);

    // Russian rewrites the item texts but keeps the selected index; cleanup switches back.
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
    QCOMPARE(itemTexts(band), (QStringList{QStringLiteral("1 кГц"), QStringLiteral("10 кГц"), QStringLiteral("100 кГц")}));
    QCOMPARE(band->currentIndex(), 2);
}

// No frequency range and no bandwidths: the bandwidth box stays empty, and with CW on a confirmed
// CW frequency reaches no instrument (there is no range to clamp it into).
void TestPCVRScan::instrumentWithoutRangeOrBandwidths()
{
    // Only PR=4: the instrument reports no range and no bandwidths.
    QVERIFY(start(QStringLiteral("PR=4")));
    QComboBox* band = ui()->comb_vr_scan_band;
    QVERIFY(ZData::VR::SVRDeviceParams::instance().getBandwidths().isEmpty());
    // The bandwidth signal makes the page rebuild its box from the empty list.
    emit ZData::MDevice::instance().signalGotDeviceParam(ZData::EDeviceOptions::BANDWIDTH);
    QCOMPARE(band->count(), 0);
    QCOMPARE(band->currentIndex(), -1);
    // With no range, the CW validator's top is 0.
    QCOMPARE(page()->cwModeValidator()->top(), 0.0);

    ui()->cb_vr_scan_cw_mode_enabled->click();
    QVERIFY(scan().isUseCWMode());
    // The queue is drained so that frames caused by turning CW on are counted before the change.
    QTRY_VERIFY(ZData::DM::CommandQueue::instance().isEmpty());
    const int cw_frames = _instrument->countOf(CW);
    const double cw_before = scan().getCWModeValue().toHz();
    ClampedLineEdit* cw = ui()->le_vr_scan_cw_mode_value;
    // setText skips the validator, which with top 0 would refuse typed digits, so Return confirms
    // a value outside any range.
    cw->setText(QStringLiteral("200"));
    QTest::keyClick(cw, Qt::Key_Return);
    // The value is unchanged and the field shows the old value in MHz with three decimals.
    QCOMPARE(scan().getCWModeValue().toHz(), cw_before);
    QCOMPARE(cw->text(), QString::number(cw_before / 1e6, 'f', 3));
    // 50 ms lets any CW frame reach the instrument before the counts are compared.
    QTest::qWait(50);
    QCOMPARE(_instrument->countOf(CW), cw_frames);
    ui()->cb_vr_scan_cw_mode_enabled->click();
    QVERIFY(!scan().isUseCWMode());
}

void TestPCVRScan::postProcessingGroups()
{
    QVERIFY(start(OPTIONS));
    ClampedLineEdit* resist = ui()->le_vr_scan_ref_resist_value;
    ui()->cb_vr_scan_ref_resist_enabled->click();
    QVERIFY(scan().isRefResistEnabled());
    QVERIFY(resist->isEnabled());
    // Clamped into 25..100 before it is cut to 16 bits: 65600 is 100, not 64.
    for (const QString& text : {QStringLiteral("150"), QStringLiteral("65600")}) {
        // Resetting to 50 each time makes every confirmation a change.
        scan().setRefResistValue(50);
        resist->setFocus();
        // setText skips the validator so out-of-range text reaches the clamp on Return.
        resist->setText(text);
        QTest::keyClick(resist, Qt::Key_Return);
        QCOMPARE(resist->text(), QStringLiteral("100"));
        QCOMPARE(scan().getRefResistValue(), quint16(100));
    }

    ClampedLineEdit* delay = ui()->le_vr_scan_el_delay_value;
    ui()->cb_vr_scan_el_delay_enabled->click();
    QVERIFY(scan().isElDelayEnabled());
    QVERIFY(delay->isEnabled());
    delay->setFocus();
    delay->setText(QStringLiteral("12345"));
    QTest::keyClick(delay, Qt::Key_Return);
    // Delay clamped to 9999.
    QCOMPARE(delay->text(), QStringLiteral("9999"));
    QCOMPARE(scan().getElDelayValue(), 9999);
    ui()->cb_vr_scan_el_delay_enabled->click();
    QVERIFY(!scan().isElDelayEnabled());
    QVERIFY(!delay->isEnabled());

    // Service-side changes come back into the groups.
    scan().setRefResistEnabled(false);
    QVERIFY(!ui()->cb_vr_scan_ref_resist_enabled->isChecked());
    QVERIFY(!resist->isEnabled());
    // The value is set before enabling, so the field shows 77 once it is enabled.
    scan().setElDelayValue(77);
    scan().setElDelayEnabled(true);
    QCOMPARE(delay->text(), QStringLiteral("77"));
    QVERIFY(delay->isEnabled());
}

void TestPCVRScan::cwMode()
{
    QVERIFY(start(OPTIONS));
    // Reference resistance and time averaging are on before CW, so the checks see them stay
    // usable.
    ui()->cb_vr_scan_ref_resist_enabled->click();
    ui()->cb_vr_scan_time_avg_enabled->click();
    QPushButton* calib_menu = controller<Controller::VR::PCVRCalib>()->mainMenuButton();
    QVERIFY(calib_menu->isEnabled());
    // A running sweep gives CW mode a sweep to stop.
    runSweep();

    ui()->cb_vr_scan_cw_mode_enabled->click();
    QVERIFY(scan().isUseCWMode());
    ClampedLineEdit* cw = ui()->le_vr_scan_cw_mode_value;
    QVERIFY(cw->isEnabled());
    type(cw, QStringLiteral("200"));
    QTest::keyClick(cw, Qt::Key_Return);
    QCOMPARE(scan().getCWModeValue().toHz(), 200e6);
    // Payload the last CW frame must carry once 200 MHz is confirmed.
    const QByteArray expected = QByteArray::fromHex("00c2eb0b00000000");
    QTRY_VERIFY_WITH_TIMEOUT(!_instrument->frames().isEmpty() && _instrument->frames().last().command == CW
                                 && _instrument->frames().last().payload == expected,
                             TolvexTest::HANG_MS);
    // Queue drained before the SCAN requests are counted.
    QTRY_VERIFY(ZData::DM::CommandQueue::instance().isEmpty());
    const int scans = _instrument->countOf(SCAN);
    // With CW on, range, points, bandwidth and electrical delay controls are disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{ui()->le_vr_scan_start, ui()->le_vr_scan_stop,
                                                      ui()->le_vr_scan_center, ui()->le_vr_scan_span,
                                                      ui()->comb_vr_scan_points, ui()->comb_vr_scan_band,
                                                      ui()->cb_vr_scan_el_delay_enabled, ui()->le_vr_scan_el_delay_value})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // Time averaging and reference resistance stay usable in CW mode.
    for (QWidget* w : std::initializer_list<QWidget*>{ui()->cb_vr_scan_time_avg_enabled, ui()->sb_vr_scan_time_avg_value,
                                                      ui()->cb_vr_scan_ref_resist_enabled,
                                                      ui()->le_vr_scan_ref_resist_value})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(page()->mainMenuButton()->isEnabled());
    // The calibration page's menu button is disabled while CW is on.
    QVERIFY(!calib_menu->isEnabled());
    // 100 ms with no new SCAN request shows the sweep is stopped.
    QTest::qWait(100);
    QCOMPARE(_instrument->countOf(SCAN), scans);

    ui()->cb_vr_scan_cw_mode_enabled->click();
    QVERIFY(!scan().isUseCWMode());
    for (QWidget* w : std::initializer_list<QWidget*>{ui()->le_vr_scan_start, ui()->comb_vr_scan_points,
                                                      ui()->comb_vr_scan_band, ui()->cb_vr_scan_el_delay_enabled})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(!ui()->le_vr_scan_el_delay_value->isEnabled()); // the delay itself is off
    QVERIFY(!cw->isEnabled());
    QVERIFY(calib_menu->isEnabled());
    // Leaving CW resumes the sweep.
    QTRY_VERIFY_WITH_TIMEOUT(_instrument->countOf(SCAN) > scans, TolvexTest::HANG_MS);
}

// Status bar, left to right: the calibration indicator, the scan parameters, then the process
// indicator first of the permanent widgets. Loading and unloading repeatedly leaves one indicator
// of each kind and one connection of each kind; unloading twice is harmless; leaving the class
// removes the three indicators.
void TestPCVRScan::classSwitchesLeaveOneConnection()
{
    using namespace Ui::Components::VR;
    QVERIFY(start(OPTIONS));
    QStatusBar* bar = ui()->sb_main;
    // Checks exactly one indicator of each kind, all visible, and their left-to-right order.
    const auto checkIndicators = [this, bar] {
        QCOMPARE(bar->findChildren<VRCalibIndicator*>().size(), 1);
        QCOMPARE(bar->findChildren<VRScanParamsIndicator*>().size(), 1);
        QCOMPARE(bar->findChildren<VRProcessIndicator*>().size(), 1);
        auto* calib = bar->findChild<VRCalibIndicator*>();
        auto* params = page()->scanParamsIndicator();
        auto* process = page()->processIndicator();
        QVERIFY(params && process);
        QTRY_VERIFY(calib->isVisible() && params->isVisible() && process->isVisible());
        QList<QWidget*> widgets;
        // Only visible direct children of the bar take part in the order.
        for (QWidget* w : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                widgets << w;
        std::sort(widgets.begin(), widgets.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        QCOMPARE(widgets.indexOf(calib), 0);
        QCOMPARE(widgets.indexOf(params), 1);
        QVERIFY(widgets.indexOf(process) > 1);
        // Whatever stands between the scan parameters and the process indicator is not a permanent
        // widget: the process indicator opens the permanent area.
        QVERIFY(process->x() >= params->x() + params->width());
    };
    checkIndicators();
    // Widget count of the loaded bar, compared after the class switches and after unload and load.
    const int bar_widgets = bar->findChildren<QWidget*>().size();
    // Two full cycles; each leaving of the class must remove all three indicators.
    for (int i = 0; i < 2; ++i) {
        switchClass(EDeviceClasses::DEFAULT);
        QVERIFY(bar->findChildren<VRCalibIndicator*>().isEmpty());
        QVERIFY(bar->findChildren<VRScanParamsIndicator*>().isEmpty());
        QVERIFY(bar->findChildren<VRProcessIndicator*>().isEmpty());
        switchClass(EDeviceClasses::VNA_VR);
    }
    checkIndicators();
    // Same count as after the first load: no indicator left over or duplicated.
    QCOMPARE(bar->findChildren<QWidget*>().size(), bar_widgets);
    QVERIFY(page()->unload());
    // A second unload on an already unloaded page still returns true.
    QVERIFY(page()->unload());
    QVERIFY(!page()->cwModeValidator());
    QVERIFY(page()->load());
    QCOMPARE(ui()->sb_main->findChildren<QWidget*>().size(), bar_widgets);
    {
        TolvexTest::MessageCapture capture;
        // A page connected twice to the device signal would log the ignored option twice.
        emit ZData::MDevice::instance().signalGotDeviceParam(ZData::EDeviceOptions::MAX_SLICE_POINTS);
        const QStringList lines = capture.texts(QtDebugMsg).filter(QStringLiteral("PCVRScan >> ignored option: "));
        QCOMPARE(lines, QStringList{QStringLiteral("PCVRScan >> ignored option: EDeviceOptions::MAX_SLICE_POINTS")});
    }
    QSignalSpy updated(range(), &ZData::VR::DS::VRRangeSliced::signalUpdated);
    type(ui()->le_vr_scan_start, QStringLiteral("1200"));
    QTest::keyClick(ui()->le_vr_scan_start, Qt::Key_Return);
    // One confirmed edit gives one update; a duplicated connection would give more.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(range()->getStart().toMHz(), 1200.0);
}

TOLVEX_TEST_MAIN(TestPCVRScan)
#include "tst_pcvrscan.moc"
