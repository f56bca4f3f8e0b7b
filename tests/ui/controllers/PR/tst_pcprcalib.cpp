// The PR calibration page on the real main window with the real page framework and PR services,
// driven through its widgets while a simulated PR instrument sweeps on a pseudo-terminal: measuring
// and removing standards, reverting, the preset list and read-out (0xFCA0 on the wire), the
// channel and LINNET layouts, CW mode, the status-bar indicator, the file dialogs, the kit list,
// the kit label and new kit files.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/services/PR/cal/prcalibadjust.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/prcalibtransfer.h"
#include "core/services/PR/cal/tprcalibkit.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "tests/support/assertexpect.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedcalibpresets.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"
#include "ui/components/PR/prcalibindicator.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/PR/pcprcalib.h"
#include "ui/controllers/shared/pcshsettings.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QStatusBar>
#include <QTranslator>
#include <QUrl>

#include <limits>
#include <memory>

using Controller::PR::PCPRCalib;
using ZData::EDeviceClasses;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRCalibration;
using ZData::PR::SPRDataScan;
using Presets = TolvexTest::SimulatedCalibPresets;
namespace Session = TolvexTest::SerialSession;

namespace {

// Command code of the sweep frames; tests count the frames the instrument received with it, and a
// growth of more than two after a snapshot shows the sweep is still running.
constexpr quint16 SCAN = 0xDA00;
// The read-out command; readOutPreset collects the frames carrying it to check how many were sent
// and with which options.
constexpr quint16 RANGE = 0xFCA0;
// Reference colours: GREEN marks a measured standard and YELLOW a measurement or read-out in
// progress, while RED and BLACK are compared with the kit label's style sheet as rgb triples.
const QColor GREEN(Qt::green);
const QColor YELLOW(Qt::yellow);
const QColor RED(Qt::red);
const QColor BLACK(Qt::black);

// Reads the Button role of the widget's own palette, the role the page recolours, so a test sees
// what the page set rather than what the style paints.
QColor buttonColor(const QWidget* widget)
{
    return widget->palette().color(QPalette::Button);
}

// The application palette's Button colour, which an unmeasured, idle button is expected to show;
// themeRecoloursTheButtons changes it to check that the page follows.
QColor defaultColor()
{
    return QApplication::palette().color(QPalette::Button);
}

// Collects every item text in index order so a whole list compares in one QCOMPARE; an empty box
// gives an empty list.
QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// A catalogue whose calibration file filters hold a single entry each.
class SingleFilterCatalogue : public QTranslator
{
public:
    // A translator with no loaded file would report itself empty; this one claims content so that
    // it is consulted.
    bool isEmpty() const override { return false; }
    // Answers only the two filter keys, each with a filter of one entry; every other source gets a
    // null QString, which lets the other catalogues or the source text answer.
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        Q_UNUSED(context)
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (qstrcmp(source, "nb_pgcalib_calib_save_file_filters") == 0)
            return QStringLiteral("Cal (*.cbinx)");
        if (qstrcmp(source, "nb_pgcalib_calib_load_file_filters") == 0)
            return QStringLiteral("Cal (*.cbinx *.cbin)");
        return QString();
    }
};

// Records what the page asks the desktop to open.
class DesktopRecorder : public QObject
{
    Q_OBJECT

public:
    // Every URL passed to open, in call order; createKitFile compares it with the new kit file and
    // the kit directory.
    QList<QUrl> urls;

public Q_SLOTS:
    // The slot named when the object is registered with QDesktopServices::setUrlHandler; it only
    // records, so nothing is really opened on the desktop.
    void open(const QUrl& url) { urls << url; }
};

} // namespace

// Each test starts its own simulated instrument through startDevice, and init and cleanup reset
// the session and load the DEFAULT preset, so the PR page is loaded fresh for every test while the
// singletons and the window live for the whole run.
class TestPCPRCalib : public QObject
{
    Q_OBJECT

    MainWindow* _window = nullptr;
    // Replaced on each startDevice and freed in cleanup after the session is reset, so no session
    // still talks to it when it goes.
    std::unique_ptr<TolvexTest::SimulatedInstrument> _device;
    // Built on *_device in startDevice, so cleanup frees it before the instrument it refers to.
    std::unique_ptr<Presets> _presets;
    // No test may block on a box: every box is recorded and answered.
    std::unique_ptr<TolvexTest::RecordingBoxPresenter> _boxes;

    Ui::MainWindow* ui() const { return _window->ui(); }
    // Singletons shared by the page and every test; what a test leaves in them is cleared only by
    // the session reset and preset load in init.
    static SPRCalibration& calib() { return SPRCalibration::instance(); }
    static SPRDataScan& ds() { return SPRDataScan::instance(); }
    // Removed recursively in init, so each test begins with no saved calibration files and no kit
    // files.
    static QString calibsDir() { return TolvexTest::appDataDir() + QStringLiteral("/calibs/VNA_PR"); }
    static QString standardsDir() { return calibsDir() + QStringLiteral("/standards"); }
    // Looked up again on every call rather than kept, since loading a preset can change the
    // registered controllers; null when none of them is a PCPRCalib.
    PCPRCalib* page() const
    {
        for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::VNA_PR))
            if (auto* p = qobject_cast<PCPRCalib*>(c))
                return p;
        return nullptr;
    }
    // Order open, short, load, through; channelDecidesTheStandards takes the first three as the
    // reflection standards.
    QList<QPushButton*> doButtons() const
    {
        return {ui()->b_pr_calib_do_open, ui()->b_pr_calib_do_short, ui()->b_pr_calib_do_load,
                ui()->b_pr_calib_do_through};
    }
    // Same order as doButtons, so index i removes what doButtons().at(i) measures.
    QList<QPushButton*> removeButtons() const
    {
        return {ui()->b_pr_calib_remove_open, ui()->b_pr_calib_remove_short, ui()->b_pr_calib_remove_load,
                ui()->b_pr_calib_remove_through};
    }
    QList<QWidget*> fileAndKitControls() const
    {
        return {ui()->b_pr_calib_save_file, ui()->b_pr_calib_open_file, ui()->b_pr_calib_create_standards,
                ui()->b_pr_calib_open_standards_dir, ui()->comb_pr_calib_standards};
    }
    // The eight buttons, Remove all and the file and kit controls all have this state.
    bool everyCalibControlEnabled(bool enabled) const
    {
        // Five file and kit controls, eight measure and remove buttons and Remove all: fourteen
        // widgets. The first mismatch gives false, so a page left partly disabled fails both a
        // true and a false check.
        QList<QWidget*> all = fileAndKitControls();
        for (QPushButton* b : doButtons() + removeButtons())
            all << b;
        all << ui()->b_pr_calib_remove_all;
        for (QWidget* w : all)
            if (w->isEnabled() != enabled)
                return false;
        return true;
    }
    // Ids of the measure buttons that are green.
    QList<int> greenButtons() const
    {
        // Ids come from the page's own button group, so they are the page's numbering (open 1,
        // short 2, load 4 in these tests); sorting makes the result independent of the group's
        // order.
        QList<int> ids;
        for (QAbstractButton* b : page()->getDoGroup()->buttons())
            if (buttonColor(b) == GREEN)
                ids << page()->getDoGroup()->id(b);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // A real mouse event, so a disabled button ignores it as it would a user's press.
    void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // A PR instrument that sweeps: factory preset 0 read back at start-up, then the sweep runs.
    bool startDevice(const QString& options = QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=3"),
                     quint16 fulltype = 100)
    {
        // Type and options are set before Session::open so the session starts against them; a
        // later call drops the earlier instrument.
        _device.reset(new TolvexTest::SimulatedInstrument());
        _device->setFulltype(fulltype);
        _device->setOptions(options);
        _device->enablePRScan();
        // Preset 0 spans the same bounds as the default SR option, 1000000 to 8800000000.
        _presets.reset(new Presets(*_device));
        _presets->setPreset(0, Presets::ideal(1000000, 8800000000, 1000));
        // A failed open returns at once instead of waiting out the sweep timeout.
        if (!Session::open(*_device))
            return false;
        (void)QTest::qWaitFor([this] { return _device->countOf(SCAN) >= 2; }, TolvexTest::HANG_MS);
        // The wait's own result is not used; the frame count is checked again together with the
        // page, its indicator and a Success state, so a timeout or any missing part fails the
        // caller's QVERIFY.
        return _device->countOf(SCAN) >= 2 && page() && page()->getCalibIndicator()
               && calib().getCalibState() == SPRCalibration::ECalibrationState::Success;
    }

    // The page's dialogs are Qt's own, so a test can fill them in.
    void nonNative(QFileDialog* dialog) { dialog->setOption(QFileDialog::DontUseNativeDialog, true); }
    // Waits for the dialog the preceding click opened, then fills in directory and name in code,
    // which works because the tests make the dialogs non-native first.
    void finishWith(QFileDialog* dialog, const QString& directory, const QString& name)
    {
        QTRY_VERIFY(dialog->isVisible());
        dialog->setDirectory(directory);
        dialog->selectFile(name);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, as its Save/Open button does
        // Hidden after accept shows the dialog took the chosen file.
        QVERIFY(!dialog->isVisible());
    }
    // The spy exists before the click so an end emitted inside the click still counts; exactly one
    // end of a type is awaited.
    void measure(QPushButton* button)
    {
        QSignalSpy finished(&calib(), &SPRCalibration::signalFinishedCalibType);
        click(button);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void measureWhileSweeping();
    void removeOneStandard();
    void removeAllTwiceBeforeRest();
    void pendingRevertAfterUnload();
    void instrumentLostDuringMeasurement();
    void unknownFinishedTypeReturnsToIdle();
    void presetsList_data();
    void presetsList();
    void presetsCountAbove16Bits();
    void readOutPreset();
    void readOutEmptyPreset();
    void readOutNonFinitePresetKeepsTheCalibration();
    void channelDecidesTheStandards_data();
    void channelDecidesTheStandards();
    void linnetHidesThePresetSection();
    void cwModeDisablesTheMenuButton();
    void indicatorAndUnload();
    void saveAndLoadDialogs();
    void loadingANonFiniteFileKeepsThePage();
    void kitListAndLabel();
    void createKitFile();
    void themeRecoloursTheButtons();
    void singleEntryFilters();
    void russianTexts();
};

void TestPCPRCalib::initTestCase()
{
    // English is loaded first because the tests compare against the English texts.
    QVERIFY(ZCore::MLocalization::instance().init());
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    // The presenter is in place before the managers and the window are created.
    _boxes.reset(new TolvexTest::RecordingBoxPresenter());
    Session::initManagers();
    QVERIFY(ZCore::MSettings::instance().init());
    QVERIFY(UI::UIConfig::PFCharts::instance().init());
    QVERIFY(UI::UIConfig::ChartsRepo::instance().init());
    _window = new MainWindow();
    // Controllers are populated with the window, so the window must exist first; UIConfigurator is
    // initialised only afterwards.
    UI::UIConfig::PgControllersRepo::instance().populateLists(_window);
    QVERIFY(UI::UIConfigurator::instance().init());
    QVERIFY(page());
    // No profile is restored in these sessions: a short sweep of S11, as after a default restore.
    connect(&ZCore::AppConfigurator::instance(), &ZCore::AppConfigurator::signalPostChangedPreset, this, [] {
        if (ZCore::AppConfigurator::instance().getActiveDeviceClass() != EDeviceClasses::VNA_PR)
            return;
        ds().setActiveChannel(EPRScanChannels::S11);
        ds().getScanRange()->setStart(ZCommon::TFrequency::fromHz(1e9), false);
        ds().getScanRange()->setStop(ZCommon::TFrequency::fromHz(3e9), false);
        ds().getScanRange()->setPoints(101, true);
    });
    // A fixed window size keeps the page's layout the same on each run, which the width check in
    // russianTexts relies on.
    _window->resize(1200, 900);
    _window->show();
}

void TestPCPRCalib::cleanupTestCase()
{
    // The session is closed and the PR page unloaded before the controllers are released and the
    // window deleted; the presenter goes last.
    Session::reset(0);
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    UI::UIConfigurator::instance().releaseControllers();
    delete _window;
    _boxes.reset();
}

void TestPCPRCalib::init()
{
    // Closes any session left by the previous test; loading DEFAULT then unloads a PR page still
    // loaded.
    Session::reset(3000);
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    QDir(calibsDir()).removeRecursively();
    // Box counts start at zero for each test.
    _boxes->clear();
}

void TestPCPRCalib::cleanup()
{
    // createKitFile registers stack objects as the file handler; removing it here keeps the
    // handler from outliving them.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    Session::reset(0);
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    // Presets first, since they are built on the instrument.
    _presets.reset();
    _device.reset();
}

// A measurement disables what could disturb it until its sweep is over; then exactly the measured
// standards are green.
void TestPCPRCalib::measureWhileSweeping()
{
    // Before any measurement every control is enabled and nothing is green.
    QVERIFY(startDevice());
    QVERIFY(!ds().isPaused());
    QVERIFY(everyCalibControlEnabled(true));
    QVERIFY(ui()->b_pr_calib_download->isEnabled());
    QCOMPARE(greenButtons(), QList<int>());

    // Sampled inside the started signal, because by the time the spy sees the end the button has
    // already turned green.
    QColor colour_when_started;
    QMetaObject::Connection watch = connect(&calib(), &SPRCalibration::signalStartedCalibration, this,
                                            [&] { colour_when_started = buttonColor(ui()->b_pr_calib_do_open); });
    QSignalSpy finished(&calib(), &SPRCalibration::signalFinishedCalibType);
    click(ui()->b_pr_calib_do_open);
    // Checked right after the click, while the measurement waits for its sweep.
    QVERIFY(everyCalibControlEnabled(false));
    QVERIFY(!ui()->b_pr_calib_download->isEnabled());
    // The slot box stays enabled during a measurement, unlike Get.
    QVERIFY(ui()->comb_pr_calib_slot->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
    // Disconnected before the lambda's captured references to locals go out of scope.
    disconnect(watch);
    QCOMPARE(colour_when_started, YELLOW);
    // The signal's first argument is the finished type, here 1, the open button's id.
    QCOMPARE(finished.at(0).at(0).toInt(), 1);
    QCOMPARE(buttonColor(ui()->b_pr_calib_do_open), GREEN);
    QVERIFY(everyCalibControlEnabled(true));
    QVERIFY(ui()->b_pr_calib_download->isEnabled());
    QCOMPARE(greenButtons(), QList<int>{1});

    measure(ui()->b_pr_calib_do_short);
    QCOMPARE(greenButtons(), (QList<int>{1, 2}));
    QCOMPARE(buttonColor(ui()->b_pr_calib_do_load), defaultColor());
    // Measuring standards leaves the loaded-source label at "none".
    QCOMPARE(ui()->l_pr_calib_loaded_source_name->text(), QStringLiteral("none"));
    // The sweep goes on afterwards.
    const int scans = _device->countOf(SCAN);
    QTRY_VERIFY_WITH_TIMEOUT(_device->countOf(SCAN) > scans + 2, TolvexTest::HANG_MS);
}

void TestPCPRCalib::removeOneStandard()
{
    QVERIFY(startDevice());
    measure(ui()->b_pr_calib_do_open);
    measure(ui()->b_pr_calib_do_load);
    QCOMPARE(greenButtons(), (QList<int>{1, 4}));

    QSignalSpy done(&calib(), &SPRCalibration::signalFinishedCalibration);
    // Removing one standard disables the eight buttons until the revert ends, while Remove all and
    // Save stay enabled.
    click(ui()->b_pr_calib_remove_open);
    for (QPushButton* b : doButtons() + removeButtons())
        QVERIFY(!b->isEnabled());
    QVERIFY(ui()->b_pr_calib_remove_all->isEnabled());
    QVERIFY(ui()->b_pr_calib_save_file->isEnabled());
    // signalFinishedCalibration marks the end of the revert.
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, TolvexTest::HANG_MS);
    QVERIFY(everyCalibControlEnabled(true));
    // Only load, id 4, is still green.
    QCOMPARE(greenButtons(), QList<int>{4});
}

// Each press reverts once, in press order; nothing is disabled meanwhile.
void TestPCPRCalib::removeAllTwiceBeforeRest()
{
    QVERIFY(startDevice());
    measure(ui()->b_pr_calib_do_open);
    QVERIFY(!ds().isPaused());
    QSignalSpy done(&calib(), &SPRCalibration::signalFinishedCalibration);
    // Two presses without waiting in between; each must give its own revert.
    click(ui()->b_pr_calib_remove_all);
    click(ui()->b_pr_calib_remove_all);
    // No revert ends inside the clicks, and the controls stay enabled while both are pending.
    QCOMPARE(done.count(), 0);
    QVERIFY(everyCalibControlEnabled(true));
    // Two separate ends, one per press.
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, TolvexTest::HANG_MS);
    QVERIFY(everyCalibControlEnabled(true));
    QCOMPARE(greenButtons(), QList<int>());
    // After Remove all the factory calibration stays and the measured open is gone.
    QVERIFY(calib().getCalibData()->hasCalibrationType(ZData::PR::CAL::EPRCalibrationType::FACTORY));
    QVERIFY(!calib().getCalibData()->hasCalibrationType(ZData::PR::CAL::EPRCalibrationType::OPEN));
}

// A revert asked for just before the page was unloaded still happens.
void TestPCPRCalib::pendingRevertAfterUnload()
{
    QVERIFY(startDevice());
    measure(ui()->b_pr_calib_do_open);
    QVERIFY(!ds().isPaused());
    QSignalSpy done(&calib(), &SPRCalibration::signalFinishedCalibration);
    click(ui()->b_pr_calib_remove_all);
    // Unloading the page must not drop the revert already asked for.
    QVERIFY(page()->unload());
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, TolvexTest::HANG_MS);
    QVERIFY(!calib().getCalibData()->hasCalibrationType(ZData::PR::CAL::EPRCalibrationType::OPEN));
    // Loaded again, the page reads the reverted state: no green buttons, all controls enabled.
    QVERIFY(page()->load());
    QCOMPARE(greenButtons(), QList<int>());
    QVERIFY(everyCalibControlEnabled(true));
}

// The instrument goes away while a measurement waits: the next instrument finds the page idle.
void TestPCPRCalib::instrumentLostDuringMeasurement()
{
    QVERIFY(startDevice());
    click(ui()->b_pr_calib_do_open);
    QVERIFY(everyCalibControlEnabled(false));
    // The session ends while the open measurement still waits; loading DEFAULT then unloads the
    // page.
    Session::reset(3000);
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    // A new instrument and session; the page must come up idle, with open neither yellow nor
    // green.
    QVERIFY(startDevice());
    QVERIFY(everyCalibControlEnabled(true));
    QVERIFY(ui()->b_pr_calib_download->isEnabled());
    QCOMPARE(buttonColor(ui()->b_pr_calib_do_open), defaultColor());

    // The next rest of the new sweep measures what is asked now, and only that.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("dropped a calibration action")));
    QSignalSpy started(&calib(), &SPRCalibration::signalStartedCalibration);
    QSignalSpy finished(&calib(), &SPRCalibration::signalFinishedCalibType);
    // Paused, so the short measurement starts within the click.
    ds().setUserPause(true);
    click(ui()->b_pr_calib_do_short);
    QCOMPARE(started.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
    // Type 2, short; the dropped open measurement does not come back.
    QCOMPARE(finished.at(0).at(0).toInt(), 2);
    QCOMPARE(greenButtons(), QList<int>{2});
}

// An end reported for a type that has no button: the controls return to idle, nothing turns green.
void TestPCPRCalib::unknownFinishedTypeReturnsToIdle()
{
    QVERIFY(startDevice());
    ds().setUserPause(true);
    QSignalSpy started(&calib(), &SPRCalibration::signalStartedCalibration);
    click(ui()->b_pr_calib_do_short);
    // Paused: the measurement has started before the press is handled.
    QCOMPARE(started.count(), 1);
    QCOMPARE(buttonColor(ui()->b_pr_calib_do_short), YELLOW);
    QVERIFY(everyCalibControlEnabled(false));
    // Registers the assertion text the page raises when no button matches the reported type.
    TolvexTest::expectAssert(QStringLiteral("(button) != nullptr"));
    // Called directly with 3, a type the comment above says has no button.
    page()->slotFinishedCalibType(3);
    QVERIFY(everyCalibControlEnabled(true));
    QVERIFY(ui()->b_pr_calib_download->isEnabled());
    QCOMPARE(greenButtons(), QList<int>());
}

void TestPCPRCalib::presetsList_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<bool>("enabled");
    // PR=3 lists 1 to 3 with unsigned data and enables the controls; PR=0 gives one placeholder
    // with data -1 and disables them; a non-numeric count gives an empty, disabled box.
    QTest::newRow("three") << "3" << QStringList{"1", "2", "3"} << QVariantList{1u, 2u, 3u} << true;
    QTest::newRow("none") << "0" << QStringList{"presets are disabled"} << QVariantList{-1} << false;
    QTest::newRow("garbled") << "x" << QStringList{} << QVariantList{} << false;
}

// The preset controls follow the slot list, also after a measured standard.
void TestPCPRCalib::presetsList()
{
    QFETCH(QString, count);
    QFETCH(QStringList, texts);
    QFETCH(QVariantList, values);
    QFETCH(bool, enabled);
    // The row's count becomes the PR option, the other options as in startDevice.
    QVERIFY(startDevice(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=") + count));
    QComboBox* slots_box = ui()->comb_pr_calib_slot;
    QCOMPARE(itemTexts(slots_box), texts);
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(slots_box->itemData(i), values.at(i));
    // The first item is current, or none (-1) when the box is empty.
    QCOMPARE(slots_box->currentIndex(), texts.isEmpty() ? -1 : 0);
    // The slot box and Get are enabled or disabled together.
    for (QWidget* w : {static_cast<QWidget*>(slots_box), static_cast<QWidget*>(ui()->b_pr_calib_download)})
        QCOMPARE(w->isEnabled(), enabled);
    // Upload is hidden in every row.
    QVERIFY(ui()->b_pr_calib_upload->isHidden());

    // After a measurement both controls return to the row's state, not simply to enabled.
    measure(ui()->b_pr_calib_do_open);
    QCOMPARE(slots_box->isEnabled(), enabled);
    QCOMPARE(ui()->b_pr_calib_download->isEnabled(), enabled);
}

// The preset number reaches the instrument in 16 bits: a larger count lists 65535 presets.
void TestPCPRCalib::presetsCountAbove16Bits()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("presets count 70000 is above 65535")));
    QVERIFY(startDevice(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=70000")));
    QComboBox* slots_box = ui()->comb_pr_calib_slot;
    // 70000 is clamped to 65535 entries: index 65534 shows "65535" with unsigned data 65535, the
    // largest 16-bit value.
    QCOMPARE(slots_box->count(), 65535);
    QCOMPARE(slots_box->itemText(65534), QStringLiteral("65535"));
    QCOMPARE(slots_box->itemData(65534), QVariant(65535u));
    QVERIFY(ui()->b_pr_calib_download->isEnabled());
}

// Get reads the chosen preset: 0xFCA0 with options 2, Get yellow until the read-out ends.
void TestPCPRCalib::readOutPreset()
{
    QVERIFY(startDevice());
    Presets::Preset user = Presets::ideal(1000000, 8800000000, 1000);
    user.marker[1] = 0; // no THROUGH part
    _presets->setPreset(2, user);
    // The list starts at 1, so index 1 is preset 2.
    ui()->comb_pr_calib_slot->setCurrentIndex(1);
    QCOMPARE(ui()->comb_pr_calib_slot->currentText(), QStringLiteral("2"));

    QColor colour_at_range;
    // Records the Get colour at the first RANGE frame only; colour_at_range is invalid until then.
    connect(_device.get(), &TolvexTest::SimulatedInstrument::signalFrameReceived, this,
            [&](const TolvexTest::ReceivedFrame& f) {
                if (f.command == RANGE && !colour_at_range.isValid())
                    colour_at_range = buttonColor(ui()->b_pr_calib_download);
            });
    QSignalSpy finished(calib().getCalibTransfer(), &ZData::PR::CAL::PRCalibTransfer::signalFinishedRequestCalibData);
    // Only frames sent from the Get press on are inspected.
    _device->clearFrames();
    click(ui()->b_pr_calib_download);
    // During the read-out Get, the slot box, Remove all and Open file are disabled.
    QVERIFY(!ui()->b_pr_calib_download->isEnabled());
    QVERIFY(!ui()->comb_pr_calib_slot->isEnabled());
    QVERIFY(!ui()->b_pr_calib_remove_all->isEnabled());
    QVERIFY(!ui()->b_pr_calib_open_file->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
    QCOMPARE(colour_at_range, YELLOW);
    QList<quint16> range_options;
    for (const TolvexTest::ReceivedFrame& f : _device->frames())
        if (f.command == RANGE)
            range_options << f.options;
    // Exactly one RANGE frame was sent.
    QCOMPARE(range_options, QList<quint16>{2});
    QCOMPARE(buttonColor(ui()->b_pr_calib_download), defaultColor());
    QVERIFY(everyCalibControlEnabled(true));
    QVERIFY(ui()->b_pr_calib_download->isEnabled());
    QVERIFY(ui()->comb_pr_calib_slot->isEnabled());
    // The source label names the slot read back.
    QCOMPARE(ui()->l_pr_calib_loaded_source_name->text(), QStringLiteral("slot #2"));
    // Open, short and load turn green from the preset's contents; through stays default because
    // that part was cleared.
    QCOMPARE(greenButtons(), (QList<int>{1, 2, 4}));
}

void TestPCPRCalib::readOutEmptyPreset()
{
    // The box reporting the missing preset is read from this presenter.
    TolvexTest::RecordingBoxPresenter boxes;
    QVERIFY(startDevice());
    // Only preset 0 was set in startDevice, so slot 2 holds nothing.
    ui()->comb_pr_calib_slot->setCurrentIndex(1);
    QSignalSpy finished(calib().getCalibTransfer(), &ZData::PR::CAL::PRCalibTransfer::signalFinishedRequestCalibData);
    click(ui()->b_pr_calib_download);
    // The read-out still reports its end, after which the page returns to idle.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
    QCOMPARE(boxes.count(), 1);
    QVERIFY2(boxes.last().text.startsWith(QStringLiteral("tried to request nonexistent calibration from slot: 2")),
             qPrintable(boxes.last().text));
    QVERIFY(everyCalibControlEnabled(true));
    QVERIFY(ui()->b_pr_calib_download->isEnabled());
    QCOMPARE(buttonColor(ui()->b_pr_calib_download), defaultColor());
}

// A preset whose data replies keep carrying a value that is not a number: each part is asked for
// again twice, then the read-back fails and the calibration in use before it stays in use, its
// source and measured standards untouched, and the sweep goes on with it.
void TestPCPRCalib::readOutNonFinitePresetKeepsTheCalibration()
{
    QVERIFY(startDevice());
    measure(ui()->b_pr_calib_do_open);
    QCOMPARE(greenButtons(), QList<int>{1});
    const QString source = ui()->l_pr_calib_loaded_source_name->text();
    // A copy of the data in use, compared point by point after the failed read-back.
    const ZData::PR::CAL::PRCalibData before = *calib().getCalibData();
    _presets->setPreset(2, Presets::ideal(1000000, 8800000000, 1000));
    _presets->overwriteDataReplyValues(0, std::numeric_limits<float>::quiet_NaN(), -1);
    ui()->comb_pr_calib_slot->setCurrentIndex(1);
    QCOMPARE(ui()->comb_pr_calib_slot->currentText(), QStringLiteral("2"));

    // Eight retry warnings: two for each of four parts.
    for (int i = 0; i < 8; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^PRCalibTransfer >> reply to 0xFCA1 .* not a number; asking again$")));
    // Then the one read-back failure from the transfer and one from SPRCalibration.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^PRCalibTransfer >> reply to 0xFCA1 .* read-back failed$")));
    QTest::ignoreMessage(QtWarningMsg,
                         "SPRCalibration >> preset read-back failed; keeping the calibration in use before it");
    QSignalSpy failed(calib().getCalibTransfer(), &ZData::PR::CAL::PRCalibTransfer::signalFailedRequestCalibData);
    QSignalSpy done(&calib(), &SPRCalibration::signalFinishedCalibration);
    click(ui()->b_pr_calib_download);
    // The failure is reported, then one calibration end, after which the sweep goes on.
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, TolvexTest::HANG_MS);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, TolvexTest::HANG_MS);
    const int scans = _device->countOf(SCAN);
    QTRY_VERIFY_WITH_TIMEOUT(_device->countOf(SCAN) > scans + 2, TolvexTest::HANG_MS);

    const ZData::PR::CAL::PRCalibData* in_use = calib().getCalibData();
    QCOMPARE(calib().getCalibState(), SPRCalibration::ECalibrationState::Success);
    QCOMPARE(in_use->getCalibrationType(), before.getCalibrationType());
    QCOMPARE(in_use->getLoadedPreset(), before.getLoadedPreset());
    QCOMPARE(in_use->getLoadedFileName(), before.getLoadedFileName());
    // Every point of every standard up to the capacity must equal the copy.
    for (quint8 standard = 0; standard < ZData::PR::CAL::PRCalibData::STANDARDS_COUNT; ++standard)
        for (int i = 0; i < ZData::PR::CAL::PRCalibData::STANDARD_POINTS_CAPACITY; ++i)
            if (in_use->getStandard(standard)[i] != before.getStandard(standard)[i])
                QFAIL(qPrintable(QStringLiteral("standard %1 changed at %2").arg(standard).arg(i)));
    QCOMPARE(greenButtons(), QList<int>{1});
    QCOMPARE(ui()->l_pr_calib_loaded_source_name->text(), source);
    QVERIFY(everyCalibControlEnabled(true));
    QCOMPARE(buttonColor(ui()->b_pr_calib_download), defaultColor());
}

void TestPCPRCalib::channelDecidesTheStandards_data()
{
    QTest::addColumn<quint16>("channel");
    QTest::addColumn<bool>("reflection");
    QTest::addColumn<bool>("through");
    // Channel 0 shows every standard, 1 only the reflection ones, 2 only through.
    QTest::newRow("S11, S21") << quint16(0) << true << true;
    QTest::newRow("S11") << quint16(1) << true << false;
    QTest::newRow("S21") << quint16(2) << false << true;
}

void TestPCPRCalib::channelDecidesTheStandards()
{
    QFETCH(quint16, channel);
    QFETCH(bool, reflection);
    QFETCH(bool, through);
    QVERIFY(startDevice());
    // Paused so the sweep does not interfere with the channel changes.
    ds().setUserPause(true);
    // From a state that differs from the expected one.
    ds().setActiveChannel(channel == 1 ? EPRScanChannels::S21 : EPRScanChannels::S11);
    ds().setActiveChannel(EPRScanChannels(channel));
    // The first three are open, short and load, the reflection standards.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(doButtons().at(i)->isHidden(), !reflection);
        QCOMPARE(removeButtons().at(i)->isHidden(), !reflection);
    }
    QCOMPARE(ui()->b_pr_calib_do_through->isHidden(), !through);
    QCOMPARE(ui()->b_pr_calib_remove_through->isHidden(), !through);

    // Another value changes nothing.
    emit ds().signalChangedActiveScanChannel(EPRScanChannels(3));
    QCOMPARE(ui()->b_pr_calib_do_open->isHidden(), !reflection);
    QCOMPARE(ui()->b_pr_calib_do_through->isHidden(), !through);
}

// A LINNET has no presets section; another type's start-up brings it back with one spacer.
void TestPCPRCalib::linnetHidesThePresetSection()
{
    QHBoxLayout* row = ui()->hl_pr_calib_slot;
    // Counts the spacer items in the slot row.
    auto spacers = [row] {
        int n = 0;
        for (int i = 0; i < row->count(); ++i)
            n += row->itemAt(i)->spacerItem() ? 1 : 0;
        return n;
    };
    const QList<QWidget*> section{ui()->l_pr_calib_device_calib_title, ui()->l_pr_calib_slot_title,
                                  ui()->comb_pr_calib_slot, ui()->b_pr_calib_download};

    // Full type 23, the LINNET start-up this test is about.
    QVERIFY(startDevice(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=3"), 23));
    for (QWidget* w : section)
        QVERIFY(w->isHidden());
    // With the section hidden the row holds no spacer.
    QCOMPARE(spacers(), 0);
    // A second start-up report of the same device: still no spacer, nothing lost.
    page()->slotDeviceStartupFinished();
    QCOMPARE(spacers(), 0);

    Session::reset(3000);
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    QVERIFY(startDevice());
    for (QWidget* w : section)
        QVERIFY(!w->isHidden());
    QCOMPARE(spacers(), 1);
    // Back, the spacer sits at index 1 and is the form's own item.
    QCOMPARE(row->itemAt(1)->spacerItem(), ui()->pr_calib_slot_spacer);
    // A second report keeps the count at one.
    page()->slotDeviceStartupFinished();
    QCOMPARE(spacers(), 1);
}

// The page's menu button follows CW mode, also across a class switch during CW mode.
void TestPCPRCalib::cwModeDisablesTheMenuButton()
{
    QVERIFY(startDevice());
    QPushButton* menu_button = page()->mainMenuButton();
    QVERIFY(menu_button->isEnabled());
    // The CW value is set before CW mode is switched on.
    ds().setCWModeValue(ZCommon::TFrequency::fromHz(150e6));
    ds().setUseCWMode(true);
    QVERIFY(!menu_button->isEnabled());
    ds().setUseCWMode(false);
    QVERIFY(menu_button->isEnabled());

    // CW mode is on when the class changes and off only while DEFAULT is loaded; on the way back
    // the button must follow the current state.
    ds().setUseCWMode(true);
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    ds().setUseCWMode(false);
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
    QVERIFY(menu_button->isEnabled());
}

// The indicator sits left in the status bar while the page is loaded; unloading twice is harmless.
void TestPCPRCalib::indicatorAndUnload()
{
    QVERIFY(startDevice());
    Ui::Components::PR::PRCalibIndicator* indicator = page()->getCalibIndicator();
    QVERIFY(indicator);
    QCOMPARE(indicator->parentWidget(), ui()->sb_main);
    // The smallest x among the other visible direct children of the status bar.
    int leftmost_x = INT_MAX;
    for (QWidget* w : ui()->sb_main->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible() && w != indicator)
            leftmost_x = qMin(leftmost_x, w->x());
    QVERIFY(indicator->isVisible());
    QVERIFY(indicator->x() <= leftmost_x);
    // QPointer turns null when its object is deleted, which is how the unload is checked.
    QPointer<QWidget> watched(indicator);
    QPointer<QFileDialog> dialog(page()->getSaveDialog());
    // The save dialog is parented to the main window.
    QCOMPARE(dialog->parent(), _window);

    // Switching class unloads the page, deleting the indicator and the save dialog.
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    QVERIFY(!watched);
    QVERIFY(!dialog);
    QVERIFY(!page()->getCalibIndicator());
    QCOMPARE(ui()->sb_main->findChildren<Ui::Components::PR::PRCalibIndicator*>().size(), 0);
    // After the unload the kit box is left with a single item.
    QCOMPARE(ui()->comb_pr_calib_standards->count(), 1);
    // Unloading twice more changes nothing.
    page()->unload();
    page()->unload();
    QVERIFY(!page()->getLoadDialog());

    // Loading again adds exactly one indicator.
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
    QCOMPARE(ui()->sb_main->findChildren<Ui::Components::PR::PRCalibIndicator*>().size(), 1);
}

// Save offers only the calibration filter and gives a bare name .cbinx; load offers both filters
// with the calibration filter selected and takes the file over.
void TestPCPRCalib::saveAndLoadDialogs()
{
    QVERIFY(startDevice());
    measure(ui()->b_pr_calib_do_open);
    // The directory the page uses for this simulated device; it must exist before the save dialog
    // opens there.
    const QString device_dir = calibsDir() + QStringLiteral("/1-2-3");
    QVERIFY(QDir(device_dir).exists());

    QFileDialog* save = page()->getSaveDialog();
    // Non-native so finishWith can fill in the dialog.
    nonNative(save);
    QCOMPARE(save->windowTitle(), QStringLiteral("Save calibration file for this device"));
    QCOMPARE(save->nameFilters(), QStringList{QStringLiteral("Calibration data (*.cbinx)")});
    QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(save->windowModality(), Qt::ApplicationModal);
    // Save opens the dialog in the device directory.
    click(ui()->b_pr_calib_save_file);
    QCOMPARE(QFileInfo(save->directory().absolutePath()).canonicalFilePath(),
             QFileInfo(device_dir).canonicalFilePath());
    // A bare name; the saved file gets the .cbinx extension.
    finishWith(save, device_dir, QStringLiteral("bench_cal"));
    const QString saved = device_dir + QStringLiteral("/bench_cal.cbinx");
    QCOMPARE(_boxes->count(), 0);
    QVERIFY(QFile::exists(saved));

    // A cancelled dialog does nothing.
    click(ui()->b_pr_calib_save_file);
    QTRY_VERIFY(save->isVisible());
    save->reject();

    // Remove all first, so the green open after loading comes from the file.
    click(ui()->b_pr_calib_remove_all);
    QTRY_COMPARE_WITH_TIMEOUT(greenButtons(), QList<int>(), TolvexTest::HANG_MS);

    QFileDialog* load = page()->getLoadDialog();
    nonNative(load);
    QCOMPARE(load->nameFilters(),
             (QStringList{QStringLiteral("All files (*)"), QStringLiteral("Calibration data (*.cbinx *.cbin)")}));
    // Of the two filters, the calibration filter is selected.
    QCOMPARE(load->selectedNameFilter(), QStringLiteral("Calibration data (*.cbinx *.cbin)"));
    QCOMPARE(load->fileMode(), QFileDialog::ExistingFile);
    QSignalSpy done(&calib(), &SPRCalibration::signalFinishedCalibration);
    click(ui()->b_pr_calib_open_file);
    finishWith(load, device_dir, QStringLiteral("bench_cal.cbinx"));
    // The load ends with one calibration end; open is green again.
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, TolvexTest::HANG_MS);
    QCOMPARE(greenButtons(), QList<int>{1});
    QVERIFY(ui()->l_pr_calib_loaded_source_name->text().contains(QStringLiteral("bench_cal")));

    // Without the device directory the dialog opens at its own place.
    QVERIFY(QDir(device_dir).removeRecursively());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("calib device dir wasn't found: ")));
    click(ui()->b_pr_calib_save_file);
    QTRY_VERIFY(save->isVisible());
    save->reject();
}

// A file saved by the application whose OPEN holds a NaN, opened through the load dialog: the
// damaged-file box, and the page shows the calibration in use as before.
void TestPCPRCalib::loadingANonFiniteFileKeepsThePage()
{
    QVERIFY(startDevice());
    measure(ui()->b_pr_calib_do_open);
    const QString device_dir = calibsDir() + QStringLiteral("/1-2-3");
    const QString path = device_dir + QStringLiteral("/open_nan.cbinx");
    // Saved directly through SPRCalibration, without the dialog.
    calib().saveCalibrationFile(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The size is checked first so the patch below lands in the layout this test expects.
    QCOMPARE(bytes.size(), 38614);
    bytes.replace(96, 4, QByteArray::fromHex("0000C07F")); // OPEN[0].re: a quiet NaN
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();
    const QString source = ui()->l_pr_calib_loaded_source_name->text();
    const ZData::PR::CAL::PRCalibData* in_use = calib().getCalibData();
    // The revision shows later that the data in use was not touched.
    const quint64 revision = in_use->revision();
    QCOMPARE(greenButtons(), QList<int>{1});

    QFileDialog* load = page()->getLoadDialog();
    nonNative(load);
    QSignalSpy done(&calib(), &SPRCalibration::signalFinishedCalibration);
    const int boxes = _boxes->count();
    click(ui()->b_pr_calib_open_file);
    finishWith(load, device_dir, QStringLiteral("open_nan.cbinx"));
    // Exactly one new box, naming the damaged file.
    QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), boxes + 1, TolvexTest::HANG_MS);
    const QString text = _boxes->last().text;
    QVERIFY2(text.startsWith(QStringLiteral("calibration file is damaged or incomplete: "))
                 && text.endsWith(QStringLiteral("/1-2-3/open_nan.cbinx")),
             qPrintable(text));
    // The sweep goes on after the refused file.
    const int scans = _device->countOf(SCAN);
    QTRY_VERIFY_WITH_TIMEOUT(_device->countOf(SCAN) > scans + 2, TolvexTest::HANG_MS);
    // No calibration end, the same data object at the same revision: nothing was replaced or
    // changed.
    QCOMPARE(done.count(), 0);
    QCOMPARE(calib().getCalibData(), in_use);
    QCOMPARE(in_use->revision(), revision);
    QCOMPARE(greenButtons(), QList<int>{1});
    QCOMPARE(ui()->l_pr_calib_loaded_source_name->text(), source);
    QVERIFY(everyCalibControlEnabled(true));
}

// The kit list holds the readable files of the kit directory by base name; the label compares the
// calibration's kit with the selection.
void TestPCPRCalib::kitListAndLabel()
{
    // A subdirectory whose kit file must not be listed.
    QVERIFY(QDir().mkpath(standardsDir() + QStringLiteral("/sub")));
    ZData::PR::CAL::TPRCalibKit kit;
    kit.load_resistance = 50.0;
    QVERIFY(kit.save(standardsDir() + QStringLiteral("/a.yaml")));
    // Listed by base name: "kitA.rev.yaml" shows as "kitA".
    QVERIFY(kit.save(standardsDir() + QStringLiteral("/kitA.rev.yaml")));
    QVERIFY(kit.save(standardsDir() + QStringLiteral("/sub/c.yaml")));
    // Not a kit, yet listed as "b".
    QFile b_file(standardsDir() + QStringLiteral("/b.txt"));
    QVERIFY(b_file.open(QIODevice::WriteOnly));
    b_file.write("not a kit\n");
    b_file.close();

    QVERIFY(startDevice());
    // On load the label already tells the calibration's kit.
    QCOMPARE(ui()->l_pr_calib_kit_file_name->text(), QStringLiteral("no file"));
    QComboBox* box = ui()->comb_pr_calib_standards;
    // The first item, "disabled", carries empty data.
    QCOMPARE(box->itemText(0), QStringLiteral("disabled"));
    QCOMPARE(box->itemData(0).toString(), QString());
    QStringList listed = itemTexts(box).mid(1);
    std::sort(listed.begin(), listed.end());
    QCOMPARE(listed, (QStringList{"a", "b", "kitA"}));
    QCOMPARE(box->currentIndex(), 0);
    const int kit_a = box->findText(QStringLiteral("kitA"));
    // An item's data is the file's full path.
    QCOMPARE(box->itemData(kit_a).toString(), standardsDir() + QStringLiteral("/kitA.rev.yaml"));

    // A calibration made with kitA: saved while kitA is in use.
    box->setCurrentIndex(kit_a);
    QVERIFY(calib().getCalibAdjust()->getCalibKit());
    click(ui()->b_pr_calib_save_file);
    nonNative(page()->getSaveDialog());
    // Saving while kitA is chosen stores the kit name kitA in the calibration.
    finishWith(page()->getSaveDialog(), calibsDir(), QStringLiteral("with_kit"));
    QCOMPARE(calib().getCalibData()->getCalibKitName(), QStringLiteral("kitA"));

    QLabel* label = ui()->l_pr_calib_kit_file_name;
    struct Step
    {
        QString pick;
        int selected;
        QColor colour;
    };
    // Picking "b" leaves index 0 and red; kitA gives black; "a" and "disabled" red. The label
    // keeps showing the calibration's kit, kitA, throughout.
    const QList<Step> steps{{"b", 0, RED}, {"kitA", kit_a, BLACK}, {"a", box->findText("a"), RED},
                            {"disabled", 0, RED}, {"kitA", kit_a, BLACK}};
    for (const Step& step : steps) {
        box->setCurrentIndex(box->findText(step.pick));
        QCOMPARE(box->currentIndex(), step.selected);
        QCOMPARE(label->text(), QStringLiteral("kitA"));
        QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(%1, %2, %3)")
                                          .arg(step.colour.red())
                                          .arg(step.colour.green())
                                          .arg(step.colour.blue()));
    }

    // A calibration without a kit (saved while none is in use): "no file", black only with "disabled".
    box->setCurrentIndex(0);
    // Saved with no kit chosen: the calibration's kit name becomes empty.
    click(ui()->b_pr_calib_save_file);
    finishWith(page()->getSaveDialog(), calibsDir(), QStringLiteral("without_kit"));
    QVERIFY(calib().getCalibData()->getCalibKitName().isEmpty());
    // Switching away and back refreshes the label from the new calibration.
    box->setCurrentIndex(kit_a);
    box->setCurrentIndex(0);
    // "no file" is black only with "disabled" selected, red (255, 0, 0) with kitA.
    QCOMPARE(label->text(), QStringLiteral("no file"));
    QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(0, 0, 0)"));
    box->setCurrentIndex(kit_a);
    QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(255, 0, 0)"));
}

// A new kit file: an ideal kit, opened by the desktop, listed once whatever its letter case.
void TestPCPRCalib::createKitFile()
{
    TolvexTest::RecordingBoxPresenter boxes;
    DesktopRecorder desktop;
    // File URLs go to the recorder instead of the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    QVERIFY(startDevice());
    QComboBox* box = ui()->comb_pr_calib_standards;
    // With an empty kit directory only "disabled" is listed.
    QCOMPARE(box->count(), 1);
    QFileDialog* create = page()->getCreateStandardsDialog();
    nonNative(create);
    QCOMPARE(create->windowTitle(), QStringLiteral("Create new calib kit file"));
    QCOMPARE(create->nameFilters(), QStringList{QStringLiteral("Calib kit (*.yaml)")});

    click(ui()->b_pr_calib_create_standards);
    // The dialog opens in the kit directory.
    QCOMPARE(QFileInfo(create->directory().absolutePath()).canonicalFilePath(),
             QFileInfo(standardsDir()).canonicalFilePath());
    // "new" gives new.yaml.
    finishWith(create, standardsDir(), QStringLiteral("new"));
    const QString path = standardsDir() + QStringLiteral("/new.yaml");
    ZData::PR::CAL::TPRCalibKit written;
    QVERIFY(written.load(path));
    // The new kit is ideal: load resistance 50, inductance 0.
    QCOMPARE(written.load_resistance, 50.0);
    QCOMPARE(written.load_inductance, 0.0);
    // The desktop is asked once, with the new file.
    QCOMPARE(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    QCOMPARE(itemTexts(box), (QStringList{"disabled", "new"}));
    // The selection stays at "disabled".
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(boxes.count(), 0);

    // Another letter case of the same name is not listed again.
    click(ui()->b_pr_calib_create_standards);
    // A second creation with the name in upper case still goes to the desktop, but the list keeps
    // one entry.
    finishWith(create, standardsDir(), QStringLiteral("NEW.yaml"));
    QCOMPARE(desktop.urls.size(), 2);
    QCOMPARE(itemTexts(box), (QStringList{"disabled", "new"}));

    // A desktop that cannot open it: the warning box with the path; the file is listed anyway.
    DesktopRecorder refusing;
    // "missingSlot" does not exist, so the handler call fails with a warning and the page shows
    // its box.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &refusing, "missingSlot");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No such method")));
    click(ui()->b_pr_calib_create_standards);
    finishWith(create, standardsDir(), QStringLiteral("other"));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("Can't request OS to open calib standards file.\nPlease, try to "
                                               "browse following path manually: ")
                                    + standardsDir() + QStringLiteral("/other.yaml"));
    // The file is listed even though the desktop could not open it.
    QCOMPARE(itemTexts(box), (QStringList{"disabled", "new", "other"}));

    // The kit directory goes to the desktop too.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    // The directory button sends the kit directory itself.
    click(ui()->b_pr_calib_open_standards_dir);
    QCOMPARE(desktop.urls.last(), QUrl::fromLocalFile(standardsDir()));
}

// A theme change re-reads the default colour; measured standards stay green.
void TestPCPRCalib::themeRecoloursTheButtons()
{
    QVERIFY(startDevice());
    measure(ui()->b_pr_calib_do_open);
    const QPalette before = QApplication::palette();
    QPalette other = before;
    // A colour the default palette does not use, so the change is visible.
    other.setColor(QPalette::Button, QColor(12, 34, 56));
    QApplication::setPalette(other);
    Controller::Shared::PCShSettings* settings = nullptr;
    // The first PCShSettings among the shared controllers.
    for (auto* c : UI::UIConfig::PgControllersRepo::instance().sharedControllers())
        if (!settings)
            settings = qobject_cast<Controller::Shared::PCShSettings*>(c);
    QVERIFY(settings);
    // The theme signal is emitted directly; the page re-reads the palette's Button colour.
    emit settings->signalThemeChanged(1);
    QCOMPARE(buttonColor(ui()->b_pr_calib_do_short), QColor(12, 34, 56));
    // The measured open stays green.
    QCOMPARE(buttonColor(ui()->b_pr_calib_do_open), GREEN);
    QCOMPARE(page()->getDefaultButtonColor(), QColor(12, 34, 56));
    // The palette is restored and the signal sent again, so later tests see the original colour.
    QApplication::setPalette(before);
    emit settings->signalThemeChanged(0);
    QCOMPARE(buttonColor(ui()->b_pr_calib_do_short), before.color(QPalette::Button));
}

// A catalogue with one filter entry: both dialogs offer the whole text.
void TestPCPRCalib::singleEntryFilters()
{
    QVERIFY(startDevice());
    SingleFilterCatalogue catalogue;
    // Installed, then retranslated by hand so the page rebuilds its filters from the catalogue.
    QVERIFY(QCoreApplication::installTranslator(&catalogue));
    page()->slotRetranslate();
    QCOMPARE(page()->getSaveDialog()->nameFilters(), QStringList{QStringLiteral("Cal (*.cbinx)")});
    QCOMPARE(page()->getLoadDialog()->nameFilters(), QStringList{QStringLiteral("Cal (*.cbinx *.cbin)")});
    // With one entry the load dialog's selected filter is that whole text.
    QCOMPARE(page()->getLoadDialog()->selectedNameFilter(), QStringLiteral("Cal (*.cbinx *.cbin)"));
    // Removed and retranslated, the English filters come back.
    QCoreApplication::removeTranslator(&catalogue);
    page()->slotRetranslate();
    QCOMPARE(page()->getSaveDialog()->nameFilters(), QStringList{QStringLiteral("Calibration data (*.cbinx)")});
}

void TestPCPRCalib::russianTexts()
{
    // PR=0, so the slot box shows its placeholder item.
    QVERIFY(startDevice(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=0")));
    // The language switch retranslates the page already loaded.
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
    QCOMPARE(ui()->comb_pr_calib_slot->itemText(0), QStringLiteral("пресеты отключены"));
    QCOMPARE(page()->getSaveDialog()->windowTitle(), QStringLiteral("Сохранить файл калибровки для этого устройства"));
    QCOMPARE(page()->getSaveDialog()->nameFilters(), QStringList{QStringLiteral("Данные калибровки (*.cbinx)")});
    QCOMPARE(page()->getLoadDialog()->selectedNameFilter(), QStringLiteral("Данные калибровки (*.cbinx *.cbin)"));
    QCOMPARE(ui()->l_pr_calib_kit_file_name->text(), QStringLiteral("нет файла"));
    // At the page's fixed width every shown text-and-icon button gets the width its text needs: a
    // longer text would be cut and run over its icon.
    ui()->nav_bar_menu->setCurrentWidget(ui()->p_pr_calibration);
    QTRY_VERIFY(ui()->b_pr_calib_save_file->isVisible());
    // With TOLVEX_SAVE_GRABS=<folder> set, keeps a picture of the page for a look by eye.
    if (qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
        ui()->p_pr_calibration->grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath("pr_calib_ru.png"));
    QVERIFY(ui()->b_pr_calib_create_standards->isVisible());
    QVERIFY(ui()->b_pr_calib_open_file->isVisible());
    for (QPushButton* b : {ui()->b_pr_calib_create_standards, ui()->b_pr_calib_open_standards_dir,
                           ui()->b_pr_calib_download, ui()->b_pr_calib_upload, ui()->b_pr_calib_save_file,
                           ui()->b_pr_calib_open_file}) {
        // Only visible buttons are checked; upload is hidden.
        if (b->isVisible())
            QVERIFY2(b->width() >= b->sizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(b->objectName()).arg(b->width()).arg(b->sizeHint().width())));
    }
    // Back to the first page and English, so later tests compare with the English texts.
    ui()->nav_bar_menu->setCurrentIndex(0);
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    QCOMPARE(ui()->comb_pr_calib_slot->itemText(0), QStringLiteral("presets are disabled"));
}

// Builds main for TestPCPRCalib.
TOLVEX_TEST_MAIN(TestPCPRCalib)
#include "tst_pcprcalib.moc"
