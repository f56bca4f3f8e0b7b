// The SSA generator page on a real main window with the real UI configurator, four real spectrum
// views and the real SSA services, while a simulated type-104 instrument on a pseudo-terminal answers
// the sweep and the generator settings: the output-level list and its language, Point mode with the
// target frequency (checked on the 0xDA01 payloads the instrument receives) and the 6200 MHz rule,
// S21 with the through calibration paused and running, an instrument without output levels, and
// repeated class switches.

#include "core/configurator/appconfigurator.h"
#include "core/managers/mlocalization.h"
#include "core/services/ssa/ds/ssascangenerator.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadatascan.h"
#include "tests/support/colourlog.h"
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
#include "ui/controllers/SSA/pcssagenerator.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>

#include <memory>

using Controller::SSA::PCSSAGenerator;
using TolvexTest::SimulatedInstrument;
using ZData::EDeviceClasses;
using ZData::SSA::ESSAGeneratorMode;
using ZData::SSA::SSSACalibration;
using ZData::SSA::SSSADataScan;
using ZData::SSA::DS::SSAScanGenerator;
namespace Window = TolvexTest::SSAPageWindow;

namespace {

constexpr quint16 SCAN = 0xDA00;
constexpr quint16 SET_GENERATOR = 0xDA01;
const QString BASE = QStringLiteral("SR=24000000,12000000000;PC=1020;BW=1,3,10;RFI=0,-10");
const QString OPTIONS = BASE + QStringLiteral(";RFO=-20,-14,0,5");

using TolvexTest::VRPageWindow::itemTexts;

} // namespace

class TestPCSSAGenerator : public QObject
{
    Q_OBJECT

    MainWindow* _window = nullptr;
    std::unique_ptr<SimulatedInstrument> _instrument;
    QList<QByteArray> _generator_payloads;

    Ui::MainWindow* ui() const { return _window->ui(); }
    static SSSADataScan& scan() { return SSSADataScan::instance(); }
    static SSSACalibration& calib() { return SSSACalibration::instance(); }
    static SSAScanGenerator* generator() { return scan().getScanGenerator(); }
    static PCSSAGenerator* page() { return Window::page<PCSSAGenerator>(); }
    static QColor buttonColor(const QPushButton* button)
    {
        return button->palette().color(QPalette::Current, QPalette::Button);
    }
    static bool itemEnabled(const QComboBox* box, int row)
    {
        auto* model = qobject_cast<const QStandardItemModel*>(box->model());
        return model && model->item(row) && model->item(row)->isEnabled();
    }

    // A new instrument with these options, the sweep paused and nothing in flight; the raw 0xDA01
    // payloads it receives are recorded.
    bool start(const QString& options = OPTIONS)
    {
        TolvexTest::SSASweepSession::resetForTest(3000);
        _generator_payloads.clear();
        _instrument.reset(new SimulatedInstrument());
        connect(_instrument.get(), &SimulatedInstrument::signalFrameReceived, this,
                [this](const TolvexTest::ReceivedFrame& frame) {
                    if (frame.command == SET_GENERATOR)
                        _generator_payloads << frame.payload;
                });
        _instrument->enableSSAScan();
        _instrument->setOptions(options);
        if (!Window::loadAndAwaitSelection([this] { return TolvexTest::SSASweepSession::openAndAwaitStartup(*_instrument); }))
            return qWarning("start: the SSA start-up did not end"), false;
        return TolvexTest::SSASweepSession::pauseAndDrain();
    }
    void pickMode(ESSAGeneratorMode mode) { ui()->comb_ssa_gen_mode->setCurrentIndex(int(mode)); }
    void enterTarget(const QString& text) { Window::type(ui()->le_ssa_gen_target_freq, text, Qt::Key_Return); }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void outputLevelsFollowTheLanguage();
    void pointModeAndTargetFrequency();
    void s21AndThroughCalibration();
    void instrumentWithoutOutputLevels();
    void classSwitchesLeaveOneConnection();
};

void TestPCSSAGenerator::initTestCase()
{
    _window = TolvexTest::VRPageWindow::create();
    QVERIFY(_window);
    QVERIFY(page());
}

void TestPCSSAGenerator::cleanupTestCase()
{
    TolvexTest::VRPageWindow::destroy(_window);
    _instrument.reset();
}

void TestPCSSAGenerator::cleanup()
{
    TolvexTest::SerialSession::reset(0);
    _instrument.reset();
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    _window->setFocus();
}

void TestPCSSAGenerator::outputLevelsFollowTheLanguage()
{
    QVERIFY(start());
    QComboBox* rfo = ui()->comb_ssa_gen_rfo;
    QCOMPARE(itemTexts(rfo), (QStringList{"-20 dBm", "-14 dBm", "0 dBm", "+5 dBm"}));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(rfo->itemData(i).toInt(), i);
    QCOMPARE(rfo->currentIndex(), int(generator()->getRFOIndex()));
    generator()->setRFOIndex(3);
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
    QCOMPARE(itemTexts(rfo), (QStringList{"-20 дБм", "-14 дБм", "0 дБм", "+5 дБм"}));
    QCOMPARE(rfo->currentIndex(), 3);
}

// Point: the controls open at once; the output level and target reach the instrument (0xDA01:
// target Hz as int64 LE, level index, mode); at 6200 MHz and above only -14 dBm is allowed.
void TestPCSSAGenerator::pointModeAndTargetFrequency()
{
    QVERIFY(start());
    QComboBox* rfo = ui()->comb_ssa_gen_rfo;
    Ui::Components::ClampedLineEdit* target = ui()->le_ssa_gen_target_freq;
    QVERIFY(!rfo->isEnabled());
    QVERIFY(!target->isEnabled());
    QVERIFY(page()->targetFreqValidator());
    QCOMPARE(page()->targetFreqValidator()->bottom(), generator()->getFreqMin().toMHz());
    QCOMPARE(page()->targetFreqValidator()->top(), generator()->getFreqMax().toMHz());
    QVERIFY(generator()->getFreqMax().toMHz() >= 7000.5);

    pickMode(ESSAGeneratorMode::POINT);
    QVERIFY(ui()->comb_ssa_gen_mode->isEnabled());
    QCOMPARE(generator()->getMode(), quint8(ESSAGeneratorMode::POINT));
    QVERIFY(rfo->isEnabled());
    QVERIFY(target->isEnabled());
    QCOMPARE(ui()->sw_ssa_gen_options->currentIndex(), 0);

    rfo->setCurrentIndex(1);
    enterTarget(QStringLiteral("7000"));
    QTRY_VERIFY(!_generator_payloads.isEmpty()
                && _generator_payloads.last() == QByteArray::fromHex("00 86 3B A1 01 00 00 00 01 01"));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(itemEnabled(rfo, i), i == 1);

    enterTarget(QStringLiteral("7000,5"));
    QCOMPARE(target->text(), QStringLiteral("7000.500"));
    QTRY_VERIFY(!_generator_payloads.isEmpty()
                && _generator_payloads.last() == QByteArray::fromHex("20 27 43 A1 01 00 00 00 01 01"));

    // No number: nothing is sent, the field shows the target again. Then Up: +5 MHz, one 0xDA01.
    const int sent = _generator_payloads.size();
    target->setText(QStringLiteral("abc"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be casted to double type: abc"));
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(target->text(), QStringLiteral("7000.500"));
    QCOMPARE(generator()->getTargetFreq().toMHz(), 7000.5);
    QTest::keyClick(target, Qt::Key_Up);
    QCOMPARE(generator()->getTargetFreq().toMHz(), 7005.5);
    QTRY_COMPARE(_generator_payloads.size(), sent + 1);
    QCOMPARE(_generator_payloads.last(), QByteArray::fromHex("60 72 8F A1 01 00 00 00 01 01"));

    // A disabled current item stays selected; below 6200 MHz every item is enabled.
    rfo->setCurrentIndex(0);
    enterTarget(QStringLiteral("6300"));
    QVERIFY(!itemEnabled(rfo, 0));
    QCOMPARE(rfo->currentIndex(), 0);
    enterTarget(QStringLiteral("1000"));
    for (int i = 0; i < 4; ++i)
        QVERIFY(itemEnabled(rfo, i));
}

// Into S21 the mode waits for the sweep's iteration; through on a paused sweep turns yellow before
// the release returns, green when recorded; remove gives the idle colour back; through on a running
// sweep waits for the iteration.
void TestPCSSAGenerator::s21AndThroughCalibration()
{
    QVERIFY(start());
    QPushButton* through = ui()->b_ssa_gen_do_through;
    QPushButton* remove = ui()->b_ssa_gen_remove_through;
    const QColor idle = page()->idleButtonColor();
    QVERIFY(idle.isValid());

    _instrument->addFault(SCAN, TolvexTest::InstrumentFault::late(80), -1);
    scan().setIsPaused(false, true);
    QTRY_VERIFY(scan().isRequestAwaited());
    pickMode(ESSAGeneratorMode::S21);
    QVERIFY(!ui()->comb_ssa_gen_mode->isEnabled());
    QVERIFY(generator()->getMode() != quint8(ESSAGeneratorMode::S21));
    QTRY_VERIFY_WITH_TIMEOUT(ui()->comb_ssa_gen_mode->isEnabled(), TolvexTest::HANG_MS);
    QCOMPARE(generator()->getMode(), quint8(ESSAGeneratorMode::S21));
    QCOMPARE(ui()->sw_ssa_gen_options->currentWidget(), ui()->p_ssa_gen_calib);
    _instrument->clearFaults();

    // Paused.
    QVERIFY(TolvexTest::SSASweepSession::pauseAndDrain());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(">> pressed do through calib"));
    QTest::mouseClick(through, Qt::LeftButton);
    QVERIFY(!through->isEnabled());
    QVERIFY(!remove->isEnabled());
    QCOMPARE(buttonColor(through), QColor(255, 255, 0));
    QTRY_VERIFY_WITH_TIMEOUT(calib().isCalibrated(), TolvexTest::HANG_MS);
    QVERIFY(through->isEnabled());
    QVERIFY(remove->isEnabled());
    QCOMPARE(buttonColor(through), QColor(0, 255, 0));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(">> pressed remove through calib"));
    QVERIFY(TolvexTest::SSASweepSession::pauseAndDrain());
    QTest::mouseClick(remove, Qt::LeftButton);
    QVERIFY(!calib().isCalibrated());
    QCOMPARE(buttonColor(through), idle);
    QVERIFY(through->isEnabled());
    QVERIFY(!remove->isEnabled());

    // Running.
    _instrument->addFault(SCAN, TolvexTest::InstrumentFault::late(80), -1);
    scan().setIsPaused(false, true);
    QTRY_VERIFY(scan().isRequestAwaited());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(">> pressed do through calib"));
    TolvexTest::ColourLog colours(through);
    QTest::mouseClick(through, Qt::LeftButton);
    QVERIFY(!through->isEnabled());
    QVERIFY(!remove->isEnabled());
    QCOMPARE(buttonColor(through), idle);
    QTRY_VERIFY_WITH_TIMEOUT(colours.contains(QColor(255, 255, 0)), TolvexTest::HANG_MS);
    _instrument->clearFaults();
    QTRY_VERIFY_WITH_TIMEOUT(calib().isCalibrated() && through->isEnabled(), TolvexTest::HANG_MS);
}

// No RFO: the menu button hides (the open page returns to the main menu), the generator is off and
// the level list empty; a later instrument with levels brings the button back.
void TestPCSSAGenerator::instrumentWithoutOutputLevels()
{
    QVERIFY(start());
    pickMode(ESSAGeneratorMode::POINT);
    QVERIFY(!page()->mainMenuButton()->isHidden());
    page()->slotOpenTargetPage();
    QCOMPARE(_window->currentMenuPage(), page()->getPageIdx());

    QVERIFY(start(BASE));
    QVERIFY(!!page()->mainMenuButton()->isHidden());
    QCOMPARE(_window->currentMenuPage(), 0);
    QTRY_COMPARE(generator()->getMode(), quint8(ESSAGeneratorMode::DISABLED));
    QCOMPARE(ui()->comb_ssa_gen_rfo->count(), 0);
    QVERIFY(ui()->comb_ssa_gen_mode->isEnabled());

    QVERIFY(start());
    QVERIFY(!page()->mainMenuButton()->isHidden());
    QCOMPARE(ui()->comb_ssa_gen_rfo->count(), 4);
}

// Away from the class and back twice: one Return sets the target once; before the instrument's
// limits arrive after a load the validator range is 0..0.
void TestPCSSAGenerator::classSwitchesLeaveOneConnection()
{
    QVERIFY(start());
    for (int i = 0; i < 2; ++i) {
        QVERIFY(Window::loadAndAwaitSelection([] {
            ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
            ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::SSA);
            return true;
        }));
    }
    QVERIFY(page()->targetFreqValidator());
    QCOMPARE(page()->targetFreqValidator()->bottom(), 0.0);
    QCOMPARE(page()->targetFreqValidator()->top(), 0.0);
    QVERIFY(ui()->comb_ssa_gen_mode->isEnabled());

    scan().setIsPaused(true, true);
    pickMode(ESSAGeneratorMode::POINT);
    QCOMPARE(generator()->getMode(), quint8(ESSAGeneratorMode::POINT));
    QSignalSpy targets(generator(), &SSAScanGenerator::signalTargetFreqChanged);
    Q_EMIT ui()->le_ssa_gen_target_freq->returnPressed();
    QCOMPARE(targets.count(), 1);
}

TOLVEX_TEST_MAIN(TestPCSSAGenerator)
#include "tst_pcssagenerator.moc"
