// The three VR status-bar indicators on the real main window with the real VR services, driven by a
// simulated VR instrument: sweeps, a calibration measurement and slot transfers through the real
// calibration transfer.

#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mconnection.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/services/VR/cal/vrcalibdata.h"
#include "core/services/VR/cal/vrcalibtransfer.h"
#include "tests/support/testmain.h"
#include "tests/ui/components/VR/vrsweptwindow.h"
#include "ui/components/VR/vrcalibindicator.h"
#include "ui/components/VR/vrprocessindicator.h"
#include "ui/components/VR/vrscanparamsindicator.h"
#include "ui/forms/ui_mainwindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>

#include <functional>
#include <limits>

using ZCommon::TFrequency;
using ZData::VR::CAL::EVRCalibrationType;
using ZData::VR::CAL::VRCalibTransfer;
using Ui::Components::VR::VRCalibIndicator;
using Ui::Components::VR::VRProcessIndicator;
using Ui::Components::VR::VRScanParamsIndicator;
using TolvexTest::VRSweptWindow;
using Action = std::function<bool()>;

// Registers the std::function<bool()> alias with Qt's meta-type system, so that
// QTest::addColumn<Action> and QFETCH can carry a callable step as a column of test data in
// paramsLine_data.
Q_DECLARE_METATYPE(Action)

namespace {

// Sentinel for "do not check the bar". In the finishes action it also marks "not yet read", and
// the wait ends only once the slot has stored a real bar value over it.
constexpr int ANY_BAR = std::numeric_limits<int>::min();
// Colours are matched as substrings of label style sheets, with contains or startsWith, so the
// indicators must spell them in exactly this rgb(...) form.
const QString WHITE = QStringLiteral("rgb(255, 255, 255)");
const QString RED = QStringLiteral("rgb(255, 0, 0)");

// (text, colour name) of every run of one colour in the field.
QStringList runs(const QTextEdit* field)
{
    // Each entry reads as "text:#rrggbb" because QColor::name() yields that form, e.g.
    // "SOL:#89bae8".
    QStringList out;
    // A fragment is a maximal run of one character format, so every entry is one span of uniform
    // colour, taken block by block in document order.
    for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            out << it.fragment().text() + ":" + it.fragment().charFormat().foreground().color().name();
    return out;
}

// Waits for one emission of signal from sender after start runs, and returns false if none arrives
// within HANG_MS.
bool waitFor(QObject* sender, const char* signal, const std::function<void()>& start)
{
    // The spy is created before start runs, so a signal emitted synchronously inside start is
    // still caught.
    QSignalSpy spy(sender, signal);
    start();
    return QTest::qWaitFor([&] { return !spy.isEmpty(); }, TolvexTest::HANG_MS);
}

// The sweep paused without the user's pause signal (a finished calibration lets it run on) and
// nothing in flight.
bool drained()
{
    return TolvexTest::VRSweepSession::pauseAndDrain();
}

} // namespace

// Every case runs on the one shared bench, so state one case leaves in the calibration, scan or
// language services is seen by the next.
class TestVRIndicators : public QObject
{
    Q_OBJECT

    VRSweptWindow _bench;

    static ZData::VR::SVRCalibration& calib() { return VRSweptWindow::calib(); }
    static ZData::VR::SVRDataScan& ds() { return VRSweptWindow::scan(); }
    // Dereferences without a check; initTestCase has already verified that the transfer exists
    // before any case calls this.
    static VRCalibTransfer& transfer() { return *calib().getCalibTransfer(); }
    static void language(const char* code) { ZCore::MLocalization::instance().loadLanguageByCode(QLatin1String(code)); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_bench.start());
        // An instrument must be linked before any sweep, calibration or slot transfer below can
        // run.
        QVERIFY(_bench.connectInstrument());
        QVERIFY(calib().getCalibTransfer());
    }

    void cleanupTestCase() { _bench.stop(); }

    // One run through the states, each step driven through the services and checked on text, bar
    // and colour (ANY_BAR: the sweep moves the bar on).
    void processStates()
    {
        // A fresh indicator for this run; its width is fixed at 415 whatever the state text.
        VRProcessIndicator indicator(&calib(), &ds(), _bench.window);
        QCOMPARE(indicator.width(), 415);
        QLabel* label = indicator.stateLabel();
        QProgressBar* bar = indicator.progressBar();
        // QProgressBar::reset() sets the value to minimum() - 1, so this is what the bar reads
        // whenever the indicator resets it.
        const int reset = bar->minimum() - 1;

        // The service's finish lets the sweep run on: the bar is read as the calibration change
        // finishes (a measurement, or the end of a read or a write), then the sweep is paused.
        const Action finishes = [bar, reset] {
            int at_finish = ANY_BAR;
            // A local context object, so the connection is dropped when the lambda returns and
            // does not fire again in later steps.
            QObject context;
            connect(&calib(), &ZData::VR::SVRCalibration::signalFinishedCalibration, &context,
                    [&] { at_finish = bar->value(); });
            // All three must hold: a finish arrived in time, the sweep it lets run on was paused
            // and drained, and the bar had been reset at the moment of the finish.
            return QTest::qWaitFor([&] { return at_finish != ANY_BAR; }, TolvexTest::HANG_MS) && drained()
                   && at_finish == reset;
        };

        struct Step
        {
            const char* name;
            Action action;
            const char* text;
            int bar;
            QString colour;
        };
        // The steps run in order, and each one starts from the state the previous one left. For
        // example, "progress 250" expects 100 while "progress 40" later expects 40, so reports
        // above 100 show as 100.
        const QVector<Step> steps{
            {"new", [] { return true; }, "Idle", reset, WHITE},
            {"resume and sweep to the end",
             [] { return waitFor(&ds(), SIGNAL(signalProcessedLastSlice()), [] { ds().setUserPause(false); }); },
             "Scanning", ANY_BAR, WHITE},
            {"pause", [] { ds().setUserPause(true); return drained(); }, "Idle", ANY_BAR, WHITE},
            {"progress 250", [] { Q_EMIT ds().signalReportScanProgress(250); return true; }, "Idle", 100, WHITE},
            {"progress 0", [] { Q_EMIT ds().signalReportScanProgress(0); return true; }, "Idle", 0, WHITE},
            {"resume", [] { ds().setUserPause(false); return true; }, "Scanning", ANY_BAR, WHITE},
            {"calibration started while scanning",
             [] {
                 // Rewinds, then waits for an iteration to end so the calibration really starts
                 // mid-sweep. The comma operator discards setupCalibration's result and yields
                 // true.
                 return waitFor(&ds(), SIGNAL(signalFinishedIteration()), [] { ds().requestRewind(); })
                        && (calib().setupCalibration(EVRCalibrationType::OPEN), true);
             },
             "Calibrating", reset, WHITE},
            {"calibration finished", finishes, "Scanning", ANY_BAR, WHITE},
            {"slot read started",
             [] {
                 // Slot 1 is read here and slot 2 is written below, each checked with its own
                 // state text.
                 transfer().setTargetCalibIdx(1);
                 // A start signal emitted during the read must not turn the text into
                 // "Calibrating"; the next step checks this.
                 transfer().initRequestCalibData();
                 return true;
             },
             "Requesting calib", reset, WHITE},
            {"calibration started during the read", [] { Q_EMIT calib().signalStartedCalibration(); return true; },
             "Requesting calib", reset, WHITE},
            {"read finished", finishes, "Scanning", ANY_BAR, WHITE},
            {"slot write started",
             [] {
                 transfer().setTargetCalibIdx(2);
                 transfer().initSendCalibData();
                 return true;
             },
             "Sending calib", reset, WHITE},
            {"calibration started during the write", [] { Q_EMIT calib().signalStartedCalibration(); return true; },
             "Sending calib", reset, WHITE},
            {"write finished", finishes, "Scanning", ANY_BAR, WHITE},
            {"progress 40", [] { Q_EMIT ds().signalReportScanProgress(40); return true; }, "Scanning", 40, WHITE},
            {"CW on", [] { ds().setUseCWMode(true); return drained(); }, "Generator", 40, RED},
            {"CW off", [] { ds().setUseCWMode(false); return true; }, "Scanning", ANY_BAR, WHITE},
            {"Russian", [] { language("ru"); return true; }, "Сканирование", ANY_BAR, WHITE},
            {"English", [] { language("en"); return true; }, "Scanning", ANY_BAR, WHITE},
            {"reconnect attempt", [] { Q_EMIT ZData::MConnection::instance().signalReconnecting(); return true; }, "Idle",
             ANY_BAR, WHITE},
            {"resume again", [] { ds().setUserPause(false); return true; }, "Scanning", ANY_BAR, WHITE},
            {"port closed",
             [] {
                 // Closes the real port and waits for its closed signal. This ends the link, which
                 // is why the case reconnects after the loop.
                 return waitFor(&ZData::DM::SerialPort::instance(), SIGNAL(signalClosed()),
                                [] { ZData::DM::SerialPort::instance().close(); });
             },
             "Idle", ANY_BAR, WHITE},
        };
        for (const Step& step : steps) {
            QVERIFY2(step.action(), step.name);
            // On failure the message carries the step's name and the text actually shown.
            QVERIFY2(label->text() == QString::fromUtf8(step.text), qPrintable(QStringLiteral("%1: %2").arg(step.name, label->text())));
            // ANY_BAR skips only the bar; text and colour are checked on every step.
            if (step.bar != ANY_BAR)
                QVERIFY2(bar->value() == step.bar, qPrintable(QStringLiteral("%1: bar %2").arg(step.name).arg(bar->value())));
            QVERIFY2(label->styleSheet().contains(step.colour), step.name);
        }
        // The link is gone: the next test starts with a new instrument.
        QVERIFY(_bench.connectInstrument());
    }

    // ---- scan parameters: each case on a new indicator over the default profile ----

    void init()
    {
        // Runs before every case, processStates included: English, a 1–3 GHz scan of 1000 points,
        // bandwidth index 0, and electrical delay off at 0.
        language("en");
        auto* range = ds().getScanRange();
        QVERIFY(range);
        range->setStart(TFrequency::fromHz(1e9), false);
        range->setStop(TFrequency::fromHz(3e9), false);
        range->setPoints(1000, true);
        calib().setBandwidthIdx(0);
        ds().setElDelayEnabled(false);
        ds().setElDelayValue(0);
    }

    void paramsLine_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("line");
        auto range = [] { return ds().getScanRange(); };
        QTest::newRow("default profile") << Action([] { return true; })
                                         << "Start: 1 GHz Stop: 3 GHz Points: 1000 BW: 1 kHz";
        QTest::newRow("bandwidth index 1") << Action([] { calib().setBandwidthIdx(1); return true; })
                                           << "Start: 1 GHz Stop: 3 GHz Points: 1000 BW: 10 kHz";
        QTest::newRow("start 4100 MHz") << Action([range] {
            // Stop is raised to 5 GHz before start moves to 4.1 GHz, so the range never has its
            // start above the 3 GHz stop between the two calls.
            range()->setStop(TFrequency::fromHz(5e9), false);
            range()->setStart(TFrequency::fromHz(4.1e9), true);
            return true;
        }) << "Start: 4.1 GHz Stop: 5 GHz Points: 1000 BW: 1 kHz";
        QTest::newRow("start 5.1 MHz") << Action([range] { range()->setStart(TFrequency::fromHz(5.1e6), true); return true; })
                                       << "Start: 5.1 MHz Stop: 3 GHz Points: 1000 BW: 1 kHz";
        // Enabling the delay with a value of 0 adds no "| ED" mark; the mark needs a nonzero value
        // as well.
        QTest::newRow("delay on with 0 ps") << Action([] { ds().setElDelayEnabled(true); return true; })
                                            << "Start: 1 GHz Stop: 3 GHz Points: 1000 BW: 1 kHz";
        QTest::newRow("delay 12 ps") << Action([] {
            ds().setElDelayEnabled(true);
            ds().setElDelayValue(12);
            return true;
        }) << "Start: 1 GHz Stop: 3 GHz Points: 1000 BW: 1 kHz | ED";
        // The flag follows only the delay's own bit: the calibration bit passes over it.
        QTest::newRow("calibration post-process") << Action([] {
            ds().setElDelayValue(12);
            ds().setElDelayEnabled(true);
            // The blocker stops the disable from notifying anyone, so the indicator still holds
            // the enabled state and keeps "| ED".
            const QSignalBlocker blocker(&ds());
            ds().setElDelayEnabled(false);
            return true;
        }) << "Start: 1 GHz Stop: 3 GHz Points: 1000 BW: 1 kHz | ED";
        // Another option leaves the bandwidth; the bandwidth list's own arrival reads it.
        QTest::newRow("option other than BW") << Action([] {
            {
                // Index 2 is set silently, so the indicator hears nothing of the change itself.
                const QSignalBlocker blocker(&calib());
                calib().setBandwidthIdx(2);
            }
            // The arrival of an option other than the bandwidth does not reread it, so the line
            // keeps 1 kHz.
            Q_EMIT ZData::MDevice::instance().signalGotDeviceParam(ZData::EDeviceOptions::SCAN_RANGE);
            return true;
        }) << "Start: 1 GHz Stop: 3 GHz Points: 1000 BW: 1 kHz";
        QTest::newRow("bandwidth list arrives") << Action([] {
            {
                const QSignalBlocker blocker(&calib());
                calib().setBandwidthIdx(2);
            }
            // The bandwidth list's arrival makes the indicator reread the index. With index 0
            // showing 1 kHz, 1 showing 10 kHz and 2 showing 100 kHz, the line becomes 100 kHz.
            Q_EMIT ZData::MDevice::instance().signalGotDeviceParam(ZData::EDeviceOptions::BANDWIDTH);
            return true;
        }) << "Start: 1 GHz Stop: 3 GHz Points: 1000 BW: 100 kHz";
        QTest::newRow("index beyond the list") << Action([] {
            // Must be registered before the call that logs. The out-of-range index leaves the
            // previous bandwidth, 1 kHz, on the line.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bandwidth index 9 beyond the list of 3"));
            calib().setBandwidthIdx(9);
            return true;
        }) << "Start: 1 GHz Stop: 3 GHz Points: 1000 BW: 1 kHz";
        QTest::newRow("Russian, bandwidth index 1") << Action([] {
            calib().setBandwidthIdx(1);
            language("ru");
            return true;
        }) << "Старт: 1 ГГц Стоп: 3 ГГц Точки: 1000 Полоса: 10 кГц";
    }
    void paramsLine()
    {
        QFETCH(Action, action);
        QFETCH(QString, line);
        // Built fresh for each row, after init has already loaded English, so the captions are
        // still empty until the next language load.
        VRScanParamsIndicator indicator(&calib(), &ds(), &VRSweptWindow::params(), _bench.window);
        // Nothing but the separator until the first language load; the flag follows the scan at once.
        QCOMPARE(indicator.label(VRScanParamsIndicator::START_CAPTION)->text(), QString());
        QVERIFY(indicator.label(VRScanParamsIndicator::ED_MARK)->isHidden());
        // This load fills the captions; the action then runs on a fully labelled indicator.
        language("en");
        QVERIFY(action());
        QCOMPARE(indicator.lineText(), line);
        // The colours hold for every row, whether or not the ED mark is shown.
        QVERIFY(indicator.label(VRScanParamsIndicator::ED_MARK)->styleSheet().startsWith("color: " + RED));
        QVERIFY(indicator.label(VRScanParamsIndicator::START_VALUE)->styleSheet().startsWith("color: " + WHITE));
    }

    // ---- calibration field ----

    void calibText_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("match");
        // One row per mask and match pair; the expected string is the field's runs as collected by
        // runs().
        QTest::addColumn<QString>("expected"); // "text:colour" runs joined by "|"
        QTest::newRow("factory, outside") << 0 << 3 << "Factory:#ffffff";
        QTest::newRow("load, inside") << int(EVRCalibrationType::LOAD) << 2 << "L:#89bae8";
        QTest::newRow("full, same range") << int(EVRCalibrationType::FULL) << 1 << "SOL:#ffffff";
        QTest::newRow("full, outside") << int(EVRCalibrationType::FULL) << 3 << "SOL:#ff0000";
        QTest::newRow("open and load, not compared") << 5 << 0 << "OL:#ffffff";
        QTest::newRow("full, match 7") << int(EVRCalibrationType::FULL) << 7 << "SOL:#ffff00";
    }
    void calibText()
    {
        QFETCH(int, mask);
        QFETCH(int, match);
        QFETCH(QString, expected);
        // A fresh indicator built over the shared calibration data.
        VRCalibIndicator indicator(&calib(), &ds(), _bench.window);
        ZData::VR::CAL::VRCalibData* data = calib().getCalibData();
        // The old mask and match are saved and put back before QCOMPARE, because a failing
        // QCOMPARE returns at once and would otherwise leave the shared data changed for later
        // cases.
        const quint8 old_mask = data->getCalibrationType();
        const quint8 old_match = data->getRange().getRangeMatch();
        data->setCalibrationType(quint8(mask));
        data->getRange().setRangeMatch(quint8(match));
        // Emitting the service's own signal makes the indicator redraw from the edited data
        // without any real measurement.
        Q_EMIT calib().signalUpdatedRangeMatches();
        // Read before the restore, so the result reflects this row's mask and match.
        const QStringList got = runs(indicator.textField());
        data->setCalibrationType(old_mask);
        data->getRange().setRangeMatch(old_match);
        QCOMPARE(got.join("|"), expected);
    }

    // The field follows the service's own calibration changes and the language, keeps its width and
    // never scrolls.
    void calibFollowsTheService()
    {
        // One full sweep first, so the field starts from live scan data.
        QVERIFY(VRSweptWindow::sweepOnce());
        VRCalibIndicator indicator(&calib(), &ds(), _bench.window);
        QTextEdit* field = indicator.textField();
        QFontMetrics metrics(field->font());
        // The width is fixed to the advance of 18 'w' characters in the field's font, and the
        // check at the end compares against the same figure.
        QCOMPARE(indicator.width(), metrics.horizontalAdvance(QString(18, QLatin1Char('w'))));
        // The field's inactive base brush equals the status bar's active window brush, so the
        // field takes on the bar's background.
        QCOMPARE(field->palette().brush(QPalette::Inactive, QPalette::Base),
                 _bench.window->ui()->sb_main->palette().brush(QPalette::Active, QPalette::Window));

        // Slot 1 holds 1..6200 MHz, 1000 points; the scan 1000..3000 MHz lies inside it.
        transfer().setTargetCalibIdx(1);
        // Reading slot 1 ends with the service's finished-calibration signal, which the spy
        // catches.
        QVERIFY(waitFor(&calib(), SIGNAL(signalFinishedCalibration()), [] { transfer().initRequestCalibData(); }));
        // That finish lets the sweep run on, so it is paused and drained before the field is read.
        QVERIFY(drained());
        QCOMPARE(runs(field), QStringList{QStringLiteral("SOL:#89bae8")});

        // A reset goes back to the factory calibration, shown white.
        calib().resetCalibration();
        QCOMPARE(runs(field), QStringList{QStringLiteral("Factory:#ffffff")});
        language("ru");
        QCOMPARE(field->toPlainText(), QStringLiteral("Заводская"));
        language("en");

        // Sixty characters, well past 18 'w' widths, change neither the width nor either scroll
        // bar's visibility.
        field->setPlainText(QString(60, QLatin1Char('S')));
        QCOMPARE(indicator.width(), metrics.horizontalAdvance(QString(18, QLatin1Char('w'))));
        QVERIFY(!field->horizontalScrollBar()->isVisible());
        QVERIFY(!field->verticalScrollBar()->isVisible());
    }

    // All three in the status bar, grabbed for a look (TOLVEX_GRAB_DIR).
    void inTheStatusBar()
    {
        QStatusBar* bar = _bench.window->ui()->sb_main;
        // The three indicators are created on the heap here because they are inserted into the
        // window's status bar below.
        auto* process = new VRProcessIndicator(&calib(), &ds(), _bench.window);
        auto* params = new VRScanParamsIndicator(&calib(), &ds(), &VRSweptWindow::params(), _bench.window);
        auto* calib_ind = new VRCalibIndicator(&calib(), &ds(), _bench.window);
        // The permanent widget sits at the right end; the two ordinary widgets at indices 0 and 1
        // sit at the left. The geometry checks below expect the order calibration, parameters,
        // process.
        bar->insertPermanentWidget(0, process);
        bar->insertWidget(0, calib_ind);
        bar->insertWidget(1, params);
        ds().setElDelayValue(12);
        // Turns on the ED mark so the grab shows the full line.
        ds().setElDelayEnabled(true);
        language("en");
        QTRY_VERIFY(calib_ind->isVisible() && params->isVisible() && process->isVisible());
        // Retried until the layout has given the parameters line at least its size hint.
        QTRY_VERIFY(params->width() >= params->sizeHint().width());
        QVERIFY(calib_ind->geometry().right() <= params->geometry().left());
        QVERIFY(params->geometry().right() <= process->geometry().left());
        const QString out = qEnvironmentVariable("TOLVEX_GRAB_DIR");
        // Saves an image only when TOLVEX_GRAB_DIR is set, and never fails the case.
        if (!out.isEmpty())
            bar->grab().save(out + QStringLiteral("/vr_statusbar.png"));
        // Deleted here so the shared window's status bar no longer holds them in later cases.
        delete process;
        delete params;
        delete calib_ind;
    }
};

TOLVEX_TEST_MAIN(TestVRIndicators)
#include "tst_vrindicators.moc"
