// The three PR status-bar indicators on the real main window with the real PR services: the
// calibration letters and their colours, the process state machine and the scan-parameters line.

#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/dm/mconnection.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/mlocalization.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/prcalibtransfer.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprdeviceparams.h"
#include "tests/support/testmain.h"
#include "ui/components/PR/prcalibindicator.h"
#include "ui/components/PR/prprocessindicator.h"
#include "ui/components/PR/prscanparamsindicator.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>

using ZCommon::TFrequency;
using ZData::PR::SPRCalibration;
using ZData::PR::SPRDataScan;
using ZData::PR::SPRDeviceParams;
using ZData::PR::CAL::EPRCalibrationType;
using Ui::Components::PR::PRCalibIndicator;
using Ui::Components::PR::PRProcessIndicator;
using Ui::Components::PR::PRScanParamsIndicator;
using State = PRProcessIndicator::EProcessState;

namespace {

// (text, colour name) of every run of one colour in the indicator's line.
QList<QPair<QString, QString>> runs(const QTextEdit* field)
{
    // Walks every block and every fragment in it. A fragment is a maximal run of one character
    // format, so each pair is one coloured run, and QColor::name() gives "#rrggbb" lower-case, the
    // form the expected strings use.
    QList<QPair<QString, QString>> out;
    for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            out.append({fragment.text(), fragment.charFormat().foreground().color().name()});
        }
    return out;
}

// Feeds the list through the device-params parser under the "BW" key as if the instrument had
// reported it, then emits the bandwidth signal. The scan-parameters indicator refreshes on that
// signal, as paramsLine relies on. Each QStringRef points into a string of khz, which lives until
// the call returns.
void setBandwidthsKHz(const QStringList& khz)
{
    QVector<QStringRef> values;
    for (const QString& v : khz)
        values.append(QStringRef(&v));
    // Static so the QStringRef taken from it still points at live storage.
    static const QString key = QStringLiteral("BW");
    SPRDeviceParams::instance().parse(QStringRef(&key), values);
    Q_EMIT ZData::MDevice::instance().signalGotDeviceParam(ZData::EDeviceOptions::BANDWIDTH);
}

} // namespace

// Registers the enum with the meta-type system so State values can be carried in a QVariant.
Q_DECLARE_METATYPE(State)

class TestPRIndicators : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> _window;

    // Both accessors return process-wide singletons, so state one test leaves in them is seen by
    // the next; calibLetters restores FACTORY for that reason.
    SPRCalibration& calib() { return SPRCalibration::instance(); }
    SPRDataScan& ds() { return SPRDataScan::instance(); }

private Q_SLOTS:
    // The language is loaded first and the VNA_PR preset next; the two QVERIFYs then check that
    // calibration data and a scan range exist. The window is built last, with S11 already active.
    void initTestCase()
    {
        QVERIFY(ZCore::MLocalization::instance().init());
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_PR);
        QVERIFY(calib().getCalibData());
        QVERIFY(ds().getScanRange());
        ds().setActiveChannel(ZData::PR::EPRScanChannels::S11);
        _window = std::make_unique<MainWindow>();
    }
    void cleanupTestCase()
    {
        UI::UIConfigurator::instance().releaseControllers();
        _window.reset();
    }

    // ---- calibration indicator ----

    void calibLetters_data()
    {
        QTest::addColumn<quint16>("device_type");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("basic_match");
        QTest::addColumn<int>("through_match");
        QTest::addColumn<QString>("expected"); // "text:colour" runs joined by "|"
        // A zero mask is the factory case: type 23 expects "No calibration" where type 100 expects
        // "Factory".
        QTest::newRow("factory on LINNET") << quint16(23) << 0 << 0 << 0 << "No calibration:#ffffff";
        QTest::newRow("factory elsewhere") << quint16(100) << 0 << 0 << 0 << "Factory:#ffffff";
        // Worked example: mask 15 sets all four bits. Going by the rows, 1 gives O, 2 S, 4 L and 8
        // T, with S, O, L written together and T after a "+". The basic match 3 colours "SOL" red
        // and the through match 2 colours "T" #89bae8.
        QTest::newRow("full, basic outside, through inside")
            << quint16(100) << 15 << 3 << 2 << "SOL:#ff0000|+:#ffffff|T:#89bae8";
        // Mask 8 is T alone; through match 1 is white, and the basic match 3 has no letters to
        // colour.
        QTest::newRow("through only") << quint16(100) << 8 << 3 << 1 << "T:#ffffff";
        // Mask 5 is 1+4, so "OL"; basic match 4 is yellow.
        QTest::newRow("open and load, match 4 is yellow") << quint16(100) << 5 << 4 << 0 << "OL:#ffff00";
        // Mask 2 is S alone with basic match 1 (white); the through match 3 is not shown because
        // the T bit is clear.
        QTest::newRow("short, same range") << quint16(100) << 2 << 1 << 3 << "S:#ffffff";
    }
    void calibLetters()
    {
        QFETCH(quint16, device_type);
        QFETCH(int, mask);
        QFETCH(int, basic_match);
        QFETCH(int, through_match);
        QFETCH(QString, expected);
        ZData::MDevice::instance().deviceInfo().setType(device_type);
        // Built per row after the device type is set, so each row starts from a fresh indicator
        // with the window as parent.
        PRCalibIndicator indicator(&calib(), &ds(), _window.get());
        auto* data = calib().getCalibData();
        data->setCalibrationType(EPRCalibrationType(mask));
        data->getRangeByType(EPRCalibrationType::BASIC).range_match = quint8(basic_match);
        data->getRangeByType(EPRCalibrationType::THROUGH).range_match = quint8(through_match);
        // The data was changed directly on the calibration object; this signal makes the indicator
        // redraw from it.
        Q_EMIT calib().signalUpdatedRangeMatches();
        QStringList got;
        for (const auto& run : runs(indicator.textField()))
            got << run.first + ":" + run.second;
        QCOMPARE(got.join("|"), expected);
        // Restores FACTORY on the shared calibration data so later tests start from the factory
        // case.
        data->setCalibrationType(EPRCalibrationType::FACTORY);
    }

    void calibFollowsLanguageAndStatusBar()
    {
        ZData::MDevice::instance().deviceInfo().setType(100);
        calib().getCalibData()->setCalibrationType(EPRCalibrationType::FACTORY);
        PRCalibIndicator indicator(&calib(), &ds(), _window.get());
        QCOMPARE(indicator.textField()->toPlainText(), QStringLiteral("Factory"));
        // The line takes the status bar's background.
        QCOMPARE(indicator.textField()->palette().brush(QPalette::Inactive, QPalette::Base),
                 _window->ui()->sb_main->palette().brush(QPalette::Active, QPalette::Window));
        // A language load rewrites the text in place. The test switches back to English because
        // later comparisons expect English texts.
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
        QCOMPARE(indicator.textField()->toPlainText(), QStringLiteral("Заводская"));
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        QCOMPARE(indicator.textField()->toPlainText(), QStringLiteral("Factory"));
    }

    void calibWithoutServicesStaysBlank()
    {
        // QTest fails a test if a message it was told to ignore never arrives, so the count of
        // three must match the Z_ASSERT warnings the null services produce.
        for (int i = 0; i < 3; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Z_ASSERT"));
        PRCalibIndicator indicator(nullptr, nullptr, nullptr);
        QVERIFY(indicator.textField()->toPlainText().isEmpty());
        // A direct language-loaded call with no services still leaves the line empty.
        indicator.slotLangLoaded();
        QVERIFY(indicator.textField()->toPlainText().isEmpty());
    }

    // ---- process indicator ----

    void processTransitions()
    {
        PRProcessIndicator indicator(&calib(), &ds(), _window.get());
        QLabel* label = indicator.stateLabel();
        QProgressBar* bar = indicator.progressBar();
        QCOMPARE(indicator.state(), State::IDLE);
        QCOMPARE(label->text(), QStringLiteral("Idle"));
        // The width comparison pins the indicator at 415 pixels.
        QCOMPARE(indicator.width(), 415);

        // 250 is beyond the bar's range and reads back as 100; 40 is stored as given.
        Q_EMIT ds().signalReportScanProgress(250);
        QCOMPARE(bar->value(), 100);
        Q_EMIT ds().signalReportScanProgress(40);
        QCOMPARE(bar->value(), 40);

        // Calibration start from IDLE: Calibrating, bar reset.
        Q_EMIT calib().signalStartedCalibration();
        QCOMPARE(label->text(), QStringLiteral("Calibrating"));
        // QProgressBar::reset() sets the value to minimum() - 1, so this checks that a calibration
        // start from IDLE resets the bar.
        QCOMPARE(bar->value(), bar->minimum() - 1);

        // Pause keeps the bar; the finish says Scanning even after a pause.
        Q_EMIT ds().signalReportScanProgress(30);
        // Pausing shows "Idle" but keeps the bar at 30.
        Q_EMIT ds().signalUserScanPause(true);
        QCOMPARE(label->text(), QStringLiteral("Idle"));
        QCOMPARE(bar->value(), 30);
        // The calibration finish sets "Scanning" even though the scan was paused.
        Q_EMIT calib().signalFinishedCalibration();
        QCOMPARE(label->text(), QStringLiteral("Scanning"));

        // A read-back in progress is not overridden by a calibration start.
        Q_EMIT ds().signalReportScanProgress(60);
        // A calibration read-back start shows "Requesting calib".
        Q_EMIT calib().getCalibTransfer()->signalInitRequestCalibData();
        QCOMPARE(label->text(), QStringLiteral("Requesting calib"));
        Q_EMIT ds().signalReportScanProgress(70);
        // A calibration start during the read-back leaves the state at REQUEST_CALIB and the bar
        // at 70, with no reset.
        Q_EMIT calib().signalStartedCalibration();
        QCOMPARE(indicator.state(), State::REQUEST_CALIB);
        QCOMPARE(bar->value(), 70);

        Q_EMIT ds().signalUserScanPause(false);
        QCOMPARE(label->text(), QStringLiteral("Scanning"));
        // Closing the serial port shows "Idle" and keeps the bar value.
        Q_EMIT ZData::DM::SerialPort::instance().signalClosed();
        QCOMPARE(label->text(), QStringLiteral("Idle"));
        QCOMPARE(bar->value(), 70);
        Q_EMIT ds().signalUserScanPause(false);
        // Unpausing first and then reconnecting must still end in IDLE.
        Q_EMIT ZData::MConnection::instance().signalReconnecting();
        QCOMPARE(indicator.state(), State::IDLE);

        // Generator in red; a pause shows Idle, still red, until the generator goes off.
        Q_EMIT ds().signalChangedUseCWMode(true);
        QCOMPARE(label->text(), QStringLiteral("Generator"));
        QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(255, 0, 0)"));
        Q_EMIT ds().signalUserScanPause(true);
        QCOMPARE(label->text(), QStringLiteral("Idle"));
        QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(255, 0, 0)"));
        Q_EMIT ds().signalChangedUseCWMode(false);
        QCOMPARE(label->text(), QStringLiteral("Scanning"));
        QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(255, 255, 255)"));

        // The language load translates the label but leaves the state at SCAN.
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
        QCOMPARE(label->text(), QStringLiteral("Сканирование"));
        QCOMPARE(indicator.state(), State::SCAN);
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    }

    // ---- scan parameters indicator ----

    void valueText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.5 GHz") << 1.5e9 << "1.5 GHz";
        // 2.3e9 has no exact binary form, yet the expected text is "2.3" and not "2.29". The
        // truncation that gives "433.92" for 433.925e6 therefore leaves 2.3e9 at two decimals.
        QTest::newRow("2.3 GHz is no 2.29") << 2.3e9 << "2.3 GHz";
        QTest::newRow("8.2 MHz") << 8.2e6 << "8.2 MHz";
        QTest::newRow("433.925 MHz floors") << 433.925e6 << "433.92 MHz";
        // 10000 Hz drops to kHz with trailing zeros removed; 999 stays in Hz and zero prints as "0
        // Hz".
        QTest::newRow("10 kHz") << 10000.0 << "10 kHz";
        QTest::newRow("999 Hz") << 999.0 << "999 Hz";
        QTest::newRow("zero") << 0.0 << "0 Hz";
    }
    void valueText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // valueText is static, so no indicator or service is needed.
        QCOMPARE(PRScanParamsIndicator::valueText(value), text);
    }

    void paramsLine()
    {
        auto* range = ds().getScanRange();
        // The limits are set first so both the 6.2 GHz stop and the 1 MHz start fall inside 1
        // MHz..8.8 GHz.
        range->setLimits(TFrequency::fromHz(1e6), TFrequency::fromHz(8.8e9));
        // These setters pass false. At 265 the start setter passes true, and the indicator follows
        // that change.
        range->setStop(TFrequency::fromHz(6.2e9), false);
        range->setStart(TFrequency::fromHz(1e6), false);
        range->setPoints(201, false);
        ds().setElDelayEnabled(false);
        setBandwidthsKHz({"1", "10", "100"});
        // Index 1 of the 1/10/100 kHz list, so the line reads "BW: 10 kHz".
        calib().setBandwidthIdx(1);

        PRScanParamsIndicator indicator(&calib(), &ds(), &SPRDeviceParams::instance(), _window.get());
        // Before the first language load only the separator holds a text, and ED follows the scan.
        QCOMPARE(indicator.label(PRScanParamsIndicator::START_CAPTION)->text(), QString());
        QVERIFY(indicator.label(PRScanParamsIndicator::ED_MARK)->isHidden());
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        // 1e6 Hz prints as "1 MHz" and 6.2e9 Hz as "6.2 GHz"; ED is off, so the line ends at the
        // bandwidth.
        QCOMPARE(indicator.lineText(), QStringLiteral("Start: 1 MHz Stop: 6.2 GHz Points: 201 BW: 10 kHz"));

        range->setStart(TFrequency::fromHz(8.2e6), true);
        QCOMPARE(indicator.label(PRScanParamsIndicator::START_VALUE)->text(), QStringLiteral("8.2 MHz"));

        calib().setBandwidthIdx(2);
        QCOMPARE(indicator.label(PRScanParamsIndicator::BW_VALUE)->text(), QStringLiteral("100 kHz"));
        // An index beyond the list leaves the text with a warning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bandwidth index 7 beyond"));
        // Index 7 is beyond the three-entry list; the label keeps "100 kHz" and a warning is
        // logged.
        calib().setBandwidthIdx(7);
        QCOMPARE(indicator.label(PRScanParamsIndicator::BW_VALUE)->text(), QStringLiteral("100 kHz"));
        calib().setBandwidthIdx(1);
        QCOMPARE(indicator.label(PRScanParamsIndicator::BW_VALUE)->text(), QStringLiteral("10 kHz"));
        // An empty list keeps the text.
        SPRDeviceParams::instance().clearData();
        Q_EMIT ZData::MDevice::instance().signalGotDeviceParam(ZData::EDeviceOptions::BANDWIDTH);
        QCOMPARE(indicator.label(PRScanParamsIndicator::BW_VALUE)->text(), QStringLiteral("10 kHz"));

        // Electrical delay: on with 0 ps hidden, 35 ps shown after " | ".
        ds().setElDelayValue(0);
        ds().setElDelayEnabled(true);
        QVERIFY(indicator.label(PRScanParamsIndicator::ED_MARK)->isHidden());
        ds().setElDelayValue(35);
        QVERIFY(!indicator.label(PRScanParamsIndicator::ED_MARK)->isHidden());
        QVERIFY(indicator.lineText().endsWith(QStringLiteral(" | ED")));
        QCOMPARE(indicator.label(PRScanParamsIndicator::ED_MARK)->styleSheet(), QStringLiteral("color: rgb(255, 0, 0); "));
        // Another post-process flag changes nothing, even when the delay is gone by then.
        ds().blockSignals(true);
        ds().setElDelayEnabled(false);
        ds().blockSignals(false);
        ds().setRefResistEnabled(true);
        QVERIFY(!indicator.label(PRScanParamsIndicator::ED_MARK)->isHidden());
        ds().setRefResistEnabled(false);

        // The language load re-reads the scan, finds the delay disabled and hides the mark.
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
        QVERIFY(indicator.lineText().startsWith(QStringLiteral("Старт: ")));
        QVERIFY(indicator.label(PRScanParamsIndicator::ED_MARK)->isHidden()); // follows the scan again
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    }

    void paramsWithoutServicesStayBlank()
    {
        // Five warnings are expected when all four services are null; the count must match or
        // QTest fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Z_ASSERT"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Z_ASSERT"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Z_ASSERT"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Z_ASSERT"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Z_ASSERT"));
        PRScanParamsIndicator indicator(nullptr, nullptr, nullptr, nullptr);
        QCOMPARE(indicator.label(PRScanParamsIndicator::START_VALUE)->text(), QString());
    }

    // All three in the status bar, grabbed for a look.
    void inTheStatusBar()
    {
        QStatusBar* bar = _window->ui()->sb_main;
        auto* process = new PRProcessIndicator(&calib(), &ds(), _window.get());
        auto* params = new PRScanParamsIndicator(&calib(), &ds(), &SPRDeviceParams::instance(), _window.get());
        auto* calib_ind = new PRCalibIndicator(&calib(), &ds(), _window.get());
        // The process indicator goes to the permanent area. The other two are each inserted at
        // index 0, so the calibration indicator ends up left of the parameters.
        bar->insertPermanentWidget(0, process);
        bar->insertWidget(0, params);
        bar->insertWidget(0, calib_ind);
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        // QTRY_ waits because showing and laying out happen through queued events.
        QTRY_VERIFY(calib_ind->isVisible());
        QTRY_VERIFY(params->width() >= params->sizeHint().width());
        QVERIFY(calib_ind->geometry().right() <= params->geometry().left());
        // The screenshot is saved only when the grab-directory variable is set.
        const QString out = qEnvironmentVariable("TOLVEX_GRAB_DIR");
        if (!out.isEmpty())
            bar->grab().save(out + QStringLiteral("/pr_statusbar.png"));
        // Deleting a child widget takes it out of the status bar's layout, leaving the bar as it
        // was for later tests.
        delete process;
        delete params;
        delete calib_ind;
    }
};

TOLVEX_TEST_MAIN(TestPRIndicators)
#include "tst_prindicators.moc"
