// The SSA scan page on a real main window with the real UI configurator, four real spectrum views
// and the real SSA services, while a simulated type-104 instrument on a pseudo-terminal answers the
// sweep of all four ranges: the frequency fields of the selected view's range, the option lists,
// bandwidth / scan mode / RF input changes with the sweep paused and running (checked on the 0xDA00
// requests the instrument receives), an unplug while a change waits, and repeated class switches.

#include "charts/SSA/zssachartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/mlocalization.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"
#include "tests/support/hangbound.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/ssapagewindow.h"
#include "tests/support/ssasweepsession.h"
#include "tests/support/testmain.h"
#include "tests/support/vrpagewindow.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/zdoublevalidator.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/controllers/SSA/pcssascan.h"
#include "ui/controllers/abstract/scanrangefields.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <cmath>
#include <memory>

using Controller::SSA::PCSSAScan;
using TolvexTest::SimulatedInstrument;
using Ui::Components::ClampedLineEdit;
using ZData::EDeviceClasses;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::SSSADataScan;
using ZData::SSA::DS::SSARangeSliced;
using Field = Controller::Abstract::ScanRangeFields::EField;
namespace Window = TolvexTest::SSAPageWindow;

namespace {

constexpr quint16 SCAN = 0xDA00;
const QString BASE = QStringLiteral("SR=24000000,12000000000;PC=1020;");
const QString OPTIONS = BASE + QStringLiteral("BW=1,3,10,30,100,300,1000;RFI=0,-10,-20;RFO=-20,-14,0,5");

using TolvexTest::VRPageWindow::itemTexts;

} // namespace

class TestPCSSAScan : public QObject
{
    Q_OBJECT

    MainWindow* _window = nullptr;
    std::unique_ptr<SimulatedInstrument> _instrument;
    QString _started_options;

    Ui::MainWindow* ui() const { return _window->ui(); }
    static SSSADataScan& scan() { return SSSADataScan::instance(); }
    static SSARangeSliced* range(ESSARangeNo no) { return scan().getScanRange(no); }
    static PCSSAScan* page() { return Window::page<PCSSAScan>(); }
    QList<ClampedLineEdit*> fields() const
    {
        return {ui()->le_ssa_scan_start, ui()->le_ssa_scan_stop, ui()->le_ssa_scan_center, ui()->le_ssa_scan_span};
    }

    // The instrument with these options, started anew only when another one runs; the sweep is
    // paused with nothing in flight, FIRST at 24..1000 MHz and SECOND at 100..200 MHz, and the UR
    // view (SECOND) is selected.
    bool start(const QString& options = OPTIONS)
    {
        const bool running = _instrument && _started_options == options
            && ZCore::AppConfigurator::instance().getActiveDeviceClass() == EDeviceClasses::SSA
            && ZData::DM::SerialPort::instance().isOpen();
        if (!running) {
            TolvexTest::SSASweepSession::resetForTest(3000);
            if (!Window::startInstrument(_window, _instrument, options))
                return qWarning("start: the SSA start-up did not end"), false;
            _started_options = options;
        }
        _instrument->clearFaults();
        if (!TolvexTest::SSASweepSession::pauseAndDrain())
            return false;
        for (QComboBox* box : {ui()->comb_ssa_scan_band, ui()->comb_ssa_scan_rfi, ui()->comb_ssa_scan_mode})
            if (!box->isEnabled())
                return qWarning("start: a combo is still disabled"), false;
        range(ESSARangeNo::FIRST)->setStart(ZCommon::TFrequency::fromHz(24e6), true);
        range(ESSARangeNo::FIRST)->setStop(ZCommon::TFrequency::fromHz(1000e6), true);
        range(ESSARangeNo::SECOND)->setStart(ZCommon::TFrequency::fromHz(100e6), true);
        range(ESSARangeNo::SECOND)->setStop(ZCommon::TFrequency::fromHz(200e6), true);
        for (ESSARangeNo no : {ESSARangeNo::FIRST, ESSARangeNo::SECOND}) {
            range(no)->setBWIndex(0);
            range(no)->setScanMode(0);
            range(no)->setRFIIndex(0);
        }
        Window::select(_window, 0);
        return Window::select(_window, 1) && page()->selectedChartView() == _window->chartViews().at(1);
    }
    void runSweep()
    {
        const int before = _instrument->ssaScanRequests().size();
        scan().setIsPaused(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(_instrument->ssaScanRequests().size() > before, TolvexTest::HANG_MS);
    }
    // Requests from index from on for the range's whole window (each range is one slice).
    QList<SimulatedInstrument::SSAScanRequest> requestsOf(ESSARangeNo no, int from) const
    {
        QList<SimulatedInstrument::SSAScanRequest> out;
        const auto& requests = _instrument->ssaScanRequests();
        const qint64 start_hz = std::llround(range(no)->getStart().toHz());
        const qint64 stop_hz = std::llround(range(no)->getStop().toHz());
        for (int i = from; i < requests.size(); ++i)
            if (requests.at(i).start_hz == start_hz && requests.at(i).stop_hz == stop_hz)
                out << requests.at(i);
        return out;
    }
    // Sweeps until both FIRST and SECOND were asked for again after request index from.
    void sweepBothFrom(int from)
    {
        scan().setIsPaused(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(requestsOf(ESSARangeNo::FIRST, from).size() >= 1
                                     && requestsOf(ESSARangeNo::SECOND, from).size() >= 1,
                                 TolvexTest::HANG_MS);
        QVERIFY(TolvexTest::SSASweepSession::pauseAndDrain());
    }
    static void type(ClampedLineEdit* field, const QString& text) { Window::type(field, text); }
    void checkShown(const QList<double>& mhz)
    {
        for (int i = 0; i < 4; ++i)
            QCOMPARE(fields().at(i)->text(), QString::number(mhz.at(i), 'f', 3));
        SSARangeSliced* second = range(ESSARangeNo::SECOND);
        QCOMPARE(second->getStart().toMHz(), mhz.at(0));
        QCOMPARE(second->getStop().toMHz(), mhz.at(1));
        QCOMPARE(second->getCenter().toMHz(), mhz.at(2));
        QCOMPARE(second->getSpan().toMHz(), mhz.at(3));
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void bindsTheSelectedViewsRange();
    void frequencyFields_data();
    void frequencyFields();
    void focusedFieldKeepsItsText();
    void optionLists_data();
    void optionLists();
    void bandwidthListFollowsTheLanguage();
    void deferredChanges();
    void unplugDropsAWaitingChange();
    void classSwitchesLeaveOneConnection();
};

void TestPCSSAScan::initTestCase()
{
    _window = TolvexTest::VRPageWindow::create();
    QVERIFY(_window);
    QVERIFY(page());
}

void TestPCSSAScan::cleanupTestCase()
{
    TolvexTest::VRPageWindow::destroy(_window);
    _instrument.reset();
}

void TestPCSSAScan::cleanup()
{
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    _window->setFocus();
}

// The page follows the selection: UR shows SECOND, UL shows FIRST; the validators take the range's
// limits with 3 decimals.
void TestPCSSAScan::bindsTheSelectedViewsRange()
{
    QVERIFY(start());
    QCOMPARE(page()->boundScanRange(), range(ESSARangeNo::SECOND));
    checkShown({100, 200, 150, 100});
    const struct
    {
        Field field;
        double top;
    } limits[] = {{Field::START, 12000}, {Field::STOP, 12000}, {Field::CENTER, 12000}, {Field::SPAN, 11976}};
    for (const auto& l : limits) {
        Ui::Components::ZDoubleValidator* v = page()->rangeFields()->validator(l.field);
        QVERIFY(v);
        QCOMPARE(v->bottom(), l.field == Field::SPAN ? 0.0 : 24.0);
        QCOMPARE(v->top(), l.top);
        QCOMPARE(v->decimals(), 3);
    }
    Window::select(_window, 0);
    QCOMPARE(page()->boundScanRange(), range(ESSARangeNo::FIRST));
    QCOMPARE(ui()->le_ssa_scan_stop->text(), QStringLiteral("1000.000"));
}

void TestPCSSAScan::frequencyFields_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<double>>("expected"); // start, stop, center, span of SECOND in MHz

    const int ret = Qt::Key_Return;
    QTest::newRow("start inside") << 0 << "150" << ret << QList<double>{150, 200, 175, 50};
    QTest::newRow("start past the stop keeps the span") << 0 << "250" << ret << QList<double>{250, 350, 300, 100};
    QTest::newRow("start near the top cuts the span") << 0 << "11990" << ret << QList<double>{11990, 12000, 11995, 10};
    QTest::newRow("stop below the start") << 1 << "50" << ret << QList<double>{24, 50, 37, 26};
    QTest::newRow("stop below the minimum") << 1 << "20" << ret << QList<double>{24, 24, 24, 0};
    QTest::newRow("stop with a comma") << 1 << "1500,5" << ret << QList<double>{100, 1500.5, 800.25, 1400.5};
    QTest::newRow("center at the top") << 2 << "12000" << ret << QList<double>{12000, 12000, 12000, 0};
    QTest::newRow("center near the bottom") << 2 << "30" << ret << QList<double>{24, 36, 30, 12};
    QTest::newRow("span zero") << 3 << "0" << ret << QList<double>{150, 150, 150, 0};
    QTest::newRow("span above the maximum") << 3 << "20000" << ret << QList<double>{24, 12000, 6012, 11976};
    QTest::newRow("start emptied, focus out") << 0 << "" << int(Qt::Key_Tab) << QList<double>{100, 200, 150, 100};
    QTest::newRow("up moves the center 5 MHz") << 2 << "" << int(Qt::Key_Up) << QList<double>{105, 205, 155, 100};
}

// Typed into the real fields of the UR view: SECOND changes, FIRST never does, and the sweep that
// follows asks SECOND's new start.
void TestPCSSAScan::frequencyFields()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QList<double>, expected);
    QVERIFY(start());
    ClampedLineEdit* edit = fields().at(field);
    if (key == Qt::Key_Up)
        edit->setFocus();
    else
        type(edit, text);
    QTest::keyClick(edit, Qt::Key(key));
    if (key == Qt::Key_Tab)
        QTRY_VERIFY(!edit->hasFocus());
    else
        ui()->comb_ssa_scan_mode->setFocus();
    checkShown(expected);
    QCOMPARE(range(ESSARangeNo::FIRST)->getStart().toMHz(), 24.0);
    QCOMPARE(range(ESSARangeNo::FIRST)->getStop().toMHz(), 1000.0);
    QVERIFY(scan().isPaused());
    const int before = _instrument->ssaScanRequests().size();
    sweepBothFrom(before);
    QCOMPARE(requestsOf(ESSARangeNo::SECOND, before).first().start_hz, qint64(std::llround(expected.at(0) * 1e6)));
}

// A refresh of the page (another field's entry) leaves the text the user is typing alone.
void TestPCSSAScan::focusedFieldKeepsItsText()
{
    QVERIFY(start());
    type(ui()->le_ssa_scan_stop, QStringLiteral("777"));
    page()->slotParseScanRangeOptions(QStringLiteral("120"), PCSSAScan::EParseScanRangeOptions::START);
    QCOMPARE(range(ESSARangeNo::SECOND)->getStart().toMHz(), 120.0);
    QCOMPARE(ui()->le_ssa_scan_start->text(), QStringLiteral("120.000"));
    QCOMPARE(ui()->le_ssa_scan_stop->text(), QStringLiteral("777"));
    QCOMPARE(ui()->le_ssa_scan_span->text(), QStringLiteral("80.000"));
    // A text that is no number changes nothing.
    page()->slotParseScanRangeOptions(QStringLiteral("abc"), PCSSAScan::EParseScanRangeOptions::SPAN);
    QCOMPARE(range(ESSARangeNo::SECOND)->getSpan().toMHz(), 80.0);
}

void TestPCSSAScan::optionLists_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QStringList>("bandwidths");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("inputs_shown");

    const QStringList bws{"1 kHz", "3 kHz", "10 kHz", "30 kHz", "100 kHz", "300 kHz", "1 MHz"};
    QTest::newRow("levels") << OPTIONS << bws << QStringList{"0 dB", "-10 dB", "-20 dB"} << true;
    QTest::newRow("ports over levels") << OPTIONS + ";RFP=0,1" << bws << QStringList{"1", "2"} << true;
    QTest::newRow("one level, one port") << BASE + "BW=1,3;RFI=0" << QStringList{"1 kHz", "3 kHz"} << QStringList{}
                                         << false;
    QTest::newRow("ports without levels") << BASE + "BW=1;RFP=0,1" << QStringList{"1 kHz"} << QStringList{} << true;
}

// The bandwidth and RF-input combos from the instrument's options (item data: the index).
void TestPCSSAScan::optionLists()
{
    QFETCH(QString, options);
    QFETCH(QStringList, bandwidths);
    QFETCH(QStringList, inputs);
    QFETCH(bool, inputs_shown);
    // Shown again first, so that "hidden" is this instrument's doing.
    ui()->comb_ssa_scan_rfi->setVisible(true);
    ui()->label_ssa_scan_rfi->setVisible(true);
    QVERIFY(start(options));
    QCOMPARE(itemTexts(ui()->comb_ssa_scan_band), bandwidths);
    QCOMPARE(itemTexts(ui()->comb_ssa_scan_rfi), inputs);
    for (int i = 0; i < bandwidths.size(); ++i)
        QCOMPARE(ui()->comb_ssa_scan_band->itemData(i).toInt(), i);
    for (int i = 0; i < inputs.size(); ++i)
        QCOMPARE(ui()->comb_ssa_scan_rfi->itemData(i).toInt(), i);
    QCOMPARE(!ui()->comb_ssa_scan_rfi->isHidden(), inputs_shown);
    QCOMPARE(!ui()->label_ssa_scan_rfi->isHidden(), inputs_shown);
}

void TestPCSSAScan::bandwidthListFollowsTheLanguage()
{
    QVERIFY(start(OPTIONS + ";RFP=0,1"));
    range(ESSARangeNo::SECOND)->setBWIndex(4);
    QCOMPARE(ui()->comb_ssa_scan_band->currentIndex(), 4);
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
    QCOMPARE(itemTexts(ui()->comb_ssa_scan_band),
             (QStringList{"1 кГц", "3 кГц", "10 кГц", "30 кГц", "100 кГц", "300 кГц", "1 МГц"}));
    QCOMPARE(ui()->comb_ssa_scan_band->currentIndex(), 4);
    QCOMPARE(itemTexts(ui()->comb_ssa_scan_rfi), (QStringList{"1", "2"}));
}

// Paused: applied before the pick returns and the sweep resumes. Running: the combo waits for the
// iteration's end. A pick for UR applies to SECOND also when UL is selected meanwhile. The
// requests then carry each range's own bandwidth (byte 18), scan mode (19) and RF input (20).
void TestPCSSAScan::deferredChanges()
{
    QVERIFY(start());
    QComboBox* band = ui()->comb_ssa_scan_band;
    band->setCurrentIndex(2);
    QCOMPARE(range(ESSARangeNo::SECOND)->getBWIndex(), quint8(2));
    QVERIFY(!scan().isPaused());
    QVERIFY(band->isEnabled());
    QVERIFY(TolvexTest::SSASweepSession::pauseAndDrain());
    int before = _instrument->ssaScanRequests().size();
    sweepBothFrom(before);
    for (const auto& r : requestsOf(ESSARangeNo::SECOND, before))
        QCOMPARE(r.bw_index, qint8(2));
    for (const auto& r : requestsOf(ESSARangeNo::FIRST, before))
        QCOMPARE(r.bw_index, qint8(0));

    // Running, with every reply late: the combo waits.
    _instrument->addFault(SCAN, TolvexTest::InstrumentFault::late(80), -1);
    runSweep();
    QTRY_VERIFY(scan().isRequestAwaited());
    band->setCurrentIndex(5);
    QVERIFY(!band->isEnabled());
    QCOMPARE(range(ESSARangeNo::SECOND)->getBWIndex(), quint8(2));
    QTRY_VERIFY_WITH_TIMEOUT(band->isEnabled(), TolvexTest::HANG_MS);
    QCOMPARE(range(ESSARangeNo::SECOND)->getBWIndex(), quint8(5));
    QCOMPARE(band->currentIndex(), 5);
    QVERIFY(!scan().isPaused());

    // Picked for UR, UL selected before the iteration ends: SECOND takes it, the combo shows FIRST.
    QTRY_VERIFY(scan().isRequestAwaited());
    band->setCurrentIndex(1);
    Window::select(_window, 0);
    QTRY_VERIFY_WITH_TIMEOUT(band->isEnabled(), TolvexTest::HANG_MS);
    QCOMPARE(range(ESSARangeNo::SECOND)->getBWIndex(), quint8(1));
    QCOMPARE(range(ESSARangeNo::FIRST)->getBWIndex(), quint8(0));
    QCOMPARE(band->currentIndex(), 0);
    _instrument->clearFaults();
    QVERIFY(TolvexTest::SSASweepSession::pauseAndDrain());

    // Scan mode and RF input of UR.
    Window::select(_window, 1);
    ui()->comb_ssa_scan_mode->setCurrentIndex(1);
    ui()->comb_ssa_scan_rfi->setCurrentIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(ui()->comb_ssa_scan_mode->isEnabled() && ui()->comb_ssa_scan_rfi->isEnabled(),
                             TolvexTest::HANG_MS);
    QVERIFY(TolvexTest::SSASweepSession::pauseAndDrain());
    before = _instrument->ssaScanRequests().size();
    sweepBothFrom(before);
    const auto second = requestsOf(ESSARangeNo::SECOND, before);
    QVERIFY(!second.isEmpty());
    for (const auto& r : second) {
        QCOMPARE(r.bw_index, qint8(1));
        QCOMPARE(r.scan_mode, qint8(1));
        QCOMPARE(r.rfi_index, qint8(1));
    }
    for (const auto& r : requestsOf(ESSARangeNo::FIRST, before)) {
        QCOMPARE(r.scan_mode, qint8(0));
        QCOMPARE(r.rfi_index, qint8(0));
    }
}

// A bandwidth change waits when the instrument is unplugged: after the next attach the combo is
// enabled and shows the range's bandwidth, and the change is never applied by itself.
void TestPCSSAScan::unplugDropsAWaitingChange()
{
    QVERIFY(start());
    QComboBox* band = ui()->comb_ssa_scan_band;
    _instrument->addFault(SCAN, TolvexTest::InstrumentFault::silence(), -1);
    runSweep();
    QTRY_VERIFY(scan().isRequestAwaited());
    band->setCurrentIndex(3);
    QVERIFY(!band->isEnabled());
    QVERIFY(Window::unplug(*_instrument));
    QVERIFY(band->isEnabled());

    // Attached again (the class stays): the sweep pauses and resumes, no change comes by itself.
    _started_options.clear();
    TolvexTest::SSASweepSession::resetForTest(3000);
    QVERIFY(Window::startInstrument(_window, _instrument, OPTIONS));
    _started_options = OPTIONS;
    QVERIFY(band->isEnabled());
    QVERIFY(Window::select(_window, 1));
    QCOMPARE(band->currentIndex(), 0);
    const int before = _instrument->ssaScanRequests().size();
    sweepBothFrom(before);
    QCOMPARE(range(ESSARangeNo::SECOND)->getBWIndex(), quint8(0));
    QVERIFY(band->isEnabled());
    for (const auto& r : requestsOf(ESSARangeNo::SECOND, before))
        QCOMPARE(r.bw_index, qint8(0));
}

// Away from the class and back twice: one pick runs one deferred change, one Return one setter call.
void TestPCSSAScan::classSwitchesLeaveOneConnection()
{
    QVERIFY(start());
    for (int i = 0; i < 2; ++i) {
        QVERIFY(Window::loadAndAwaitSelection([] {
            ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
            ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::SSA);
            return true;
        }));
    }
    _started_options.clear();
    scan().setIsPaused(true, true);
    Window::select(_window, 0);
    QVERIFY(Window::select(_window, 1));
    SSARangeSliced* second = range(ESSARangeNo::SECOND);
    QCOMPARE(page()->boundScanRange(), second);

    QSignalSpy bw_changes(second, &SSARangeSliced::signalChangedBWIndex);
    QSignalSpy rewinds(&scan(), &SSSADataScan::signalFinishedIteration);
    ui()->comb_ssa_scan_band->setCurrentIndex(3);
    QCOMPARE(bw_changes.count(), 1);
    QCOMPARE(rewinds.count(), 1);
    QCOMPARE(second->getBWIndex(), quint8(3));

    scan().setIsPaused(true, true);
    QSignalSpy updates(second, &SSARangeSliced::signalUpdated);
    type(ui()->le_ssa_scan_start, QStringLiteral("300"));
    QTest::keyClick(ui()->le_ssa_scan_start, Qt::Key_Return);
    QCOMPARE(updates.count(), 1);
    QCOMPARE(second->getStart().toMHz(), 300.0);
}

TOLVEX_TEST_MAIN(TestPCSSAScan)
#include "tst_pcssascan.moc"
