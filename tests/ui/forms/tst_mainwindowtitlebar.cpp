// The main window's title bar with the real window, the real serial link and device manager driven
// by a simulated instrument on a pseudo-terminal, the real data-scan services and a recording box
// presenter: device name and screenshot folder, connect button through the link's life, screenshots,
// the pause toggle, palette changes and the menu toggle; and the status bar's process word when an
// instrument reached over TCP stops answering and is attached again.

#include "core/common/modules/ui.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/mlocalization.h"
#include "core/services/abstract/asdatascan.h"
#include "tests/support/instrumenthttpbridge.h"
#include "tests/support/messagecapture.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/components/aprocessindicator.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <algorithm>

using ZData::EDeviceClasses;

namespace {

QImage iconImage(const QIcon& icon)
{
    // Renders the icon at a fixed 32 by 32 size, so two icons can be compared as images with
    // QCOMPARE.
    return icon.pixmap(32, 32).toImage();
}

QImage resourceImage(const QString& path)
{
    // Builds the expected image from a resource path through the same 32 by 32 rendering, so both
    // sides of every icon comparison are rendered alike.
    return iconImage(QIcon(path));
}

QColor buttonColor(QWidget* button)
{
    // The button colours the tests check are read from the Button role of the widget's own
    // palette.
    return button->palette().color(QPalette::Button);
}

// The process indicator in the status bar, once it is the only one and of the given class.
Ui::Components::AProcessIndicator* processIndicator(MainWindow* window, const char* class_name)
{
    // Searches the whole status bar, not just its direct children, and returns null while there
    // are no indicators, several, or one whose exact meta-object class name differs (the namespace
    // is part of it, as in "Ui::Components::PR::PRProcessIndicator"). Callers can therefore poll
    // with QTRY_VERIFY until the window has settled on exactly the expected indicator.
    const auto indicators = window->ui()->sb_main->findChildren<Ui::Components::AProcessIndicator*>();
    if (indicators.size() != 1 || qstrcmp(indicators.first()->metaObject()->className(), class_name) != 0)
        return nullptr;
    return indicators.first();
}

QString stampOf(const QDateTime& time)
{
    // The stamp has one-second resolution, so two screenshots taken in the same second get the
    // same base name; screenshotsInTheSameSecondKeepBoth relies on this.
    return time.toString(QStringLiteral("yyyy-MM-dd_hh.mm.ss"));
}

} // namespace

// Qt Test runs these slots in declaration order against one shared window, so later slots depend
// on earlier ones. connectButtonFollowsTheLink creates and opens _device, the screenshot and
// palette tests need that open link, and closingThePortShowsDisconnected deletes the device.
class TestMainWindowTitleBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void freshProfileShowsDefault();
    void connectButtonFollowsTheLink();
    void screenshotToFileAndClipboard();
    void screenshotsInTheSameSecondKeepBoth();
    void screenshotFolderThatIsAFile();
    void pauseButtonFollowsTheScan();
    void pauseButtonTogglesTheActiveScan();
    void paletteChangeRepaintsFromTheLink();
    void menuToggle();
    void closingThePortShowsDisconnected();
    void lostTcpInstrumentShowsIdle_data();
    void lostTcpInstrumentShowsIdle();

private:
    // Created in initTestCase and deleted in cleanupTestCase; every test reads its widgets through
    // ui().
    MainWindow* _window = nullptr;
    // Null until connectButtonFollowsTheLink and reset to null after it is deleted, so the delete
    // in cleanupTestCase does nothing when the device is already gone.
    TolvexTest::SimulatedInstrument* _device = nullptr;
    // Records each message box the window presents; screenshotFolderThatIsAFile reads its count,
    // text and title.
    TolvexTest::RecordingBoxPresenter* _boxes = nullptr;
};

void TestMainWindowTitleBar::initTestCase()
{
    _boxes = new TolvexTest::RecordingBoxPresenter();
    // English is loaded so that the literal texts compared later, such as "Default" and "Warning",
    // match.
    QVERIFY(ZCore::MLocalization::instance().init());
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    TolvexTest::SerialSession::initManagers();
    TolvexTest::SerialSession::reset(500);
    QVERIFY(UI::UIConfig::PFCharts::instance().init());
    QVERIFY(UI::UIConfig::ChartsRepo::instance().init());
    // The window is built after the chart configuration is initialised and before the controllers'
    // lists are populated with it. Emitting the DEFAULT preset last puts it in the state
    // freshProfileShowsDefault checks.
    _window = new MainWindow();
    UI::UIConfig::PgControllersRepo::instance().populateLists(_window);
    QVERIFY(UI::UIConfigurator::instance().init());
    Q_EMIT ZCore::AppConfigurator::instance().signalChangedPreset(EDeviceClasses::DEFAULT);
}

void TestMainWindowTitleBar::cleanupTestCase()
{
    // Both links are closed before the instrument and window are deleted. The controllers
    // populated with the window are released before the window itself is deleted.
    ZData::DM::SerialPort::instance().close();
    ZData::DM::TcpLink::instance().close();
    delete _device;
    UI::UIConfigurator::instance().releaseControllers();
    delete _window;
    delete _boxes;
}

void TestMainWindowTitleBar::freshProfileShowsDefault()
{
    Ui::MainWindow* form = _window->ui();
    QCOMPARE(form->l_device_name->text(), QStringLiteral("Default"));
    QCOMPARE(_window->screenshotModuleDir(), TolvexTest::appDataDir() + "/screenshots/DEFAULT");
    QVERIFY(QFileInfo(TolvexTest::appDataDir() + "/screenshots/DEFAULT").isDir());
    // With no scan reported yet, the pause button starts disabled and grey.
    QVERIFY(!form->b_toggle_scan_pause->isEnabled());
    QCOMPARE(buttonColor(form->b_toggle_scan_pause), QColor(Qt::gray));
}

void TestMainWindowTitleBar::connectButtonFollowsTheLink()
{
    QPushButton* connect_button = _window->ui()->b_connect_device;
    auto& serial = ZData::DM::SerialPort::instance();

    // What the button shows at the moment each link signal has been handled.
    QImage icon_opening, icon_opened;
    QColor colour_opening, colour_opened;
    connect(&serial, &ZData::DM::SerialPort::signalOpening, this, [&] {
        icon_opening = iconImage(connect_button->icon());
        colour_opening = buttonColor(connect_button);
    });
    connect(&serial, &ZData::DM::SerialPort::signalOpened, this, [&] {
        icon_opened = iconImage(connect_button->icon());
        colour_opened = buttonColor(connect_button);
    });
    // The spy is created before the port is opened so that the startup signal cannot be missed.
    QSignalSpy started(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);

    _device = new TolvexTest::SimulatedInstrument(); // type 100, id 1-2-3, firmware 1.2.3
    QVERIFY(TolvexTest::SerialSession::open(*_device));
    QTRY_VERIFY_WITH_TIMEOUT(started.count() >= 1, TolvexTest::HANG_MS);

    // A null image here means signalOpening never reached the lambda at all, which is a clearer
    // failure than an image mismatch.
    QVERIFY(!icon_opening.isNull());
    // Opening shows the refresh icon on yellow, opened shows the connected icon on green, and the
    // button is still green once startup has finished.
    QCOMPARE(icon_opening, resourceImage(":/ui/refresh"));
    QCOMPARE(colour_opening, QColor(Qt::yellow));
    QCOMPARE(icon_opened, resourceImage(":/ui/connected"));
    QCOMPARE(colour_opened, QColor(Qt::green));
    QCOMPARE(buttonColor(connect_button), QColor(Qt::green));

    // The device name and the screenshot folder PLOVER_1 now come from the connected instrument
    // instead of DEFAULT.
    QCOMPARE(_window->ui()->l_device_name->text(), QStringLiteral("Tolvex Plover 1"));
    // The title is compared in the default language, which is loaded just before the check.
    ZCore::MLocalization::instance().loadDefaultLanguage();
    QCOMPARE(_window->windowTitle(), QStringLiteral("Tolvex VL ver. 2.11.10"));
    QCOMPARE(_window->screenshotModuleDir(), TolvexTest::appDataDir() + "/screenshots/PLOVER_1");
    QVERIFY(QFileInfo(_window->screenshotModuleDir()).isDir());
    // Without this, a later open of the serial link would run the lambdas and write through
    // dangling references.
    disconnect(&serial, nullptr, this, nullptr);
}

void TestMainWindowTitleBar::screenshotToFileAndClipboard()
{
    QPushButton* shot = _window->ui()->b_do_screenshot;
    const QColor own_colour = buttonColor(shot);
    const QDir dir(_window->screenshotModuleDir());
    // Only files added by the click are examined, because earlier screenshots are subtracted from
    // this listing.
    const QStringList before = dir.entryList({"*.PNG"}, QDir::Files);

    // The two stamps bracket the click, so the accepted name covers a click that crosses a second
    // boundary.
    const QString first_stamp = stampOf(QDateTime::currentDateTime());
    QTest::mouseClick(shot, Qt::LeftButton);
    const QString last_stamp = stampOf(QDateTime::currentDateTime());

    QStringList added = dir.entryList({"*.PNG"}, QDir::Files);
    for (const QString& name : before)
        added.removeAll(name);
    QCOMPARE(added.size(), 1);
    const QString name = added.first();
    QVERIFY2(name == first_stamp + ".PNG" || name == last_stamp + ".PNG", qPrintable(name));

    QImageReader reader(dir.filePath(name));
    // The file content must be PNG even though the extension is upper case. Both the file and the
    // clipboard image have the size of a fresh grab of the window.
    QCOMPARE(reader.format(), QByteArray("png"));
    const QSize grabbed = _window->grab().size();
    QCOMPARE(reader.size(), grabbed);
    QCOMPARE(QApplication::clipboard()->image().size(), grabbed);

    // The button turns green at once and returns to its own colour only later, within HANG_MS.
    QCOMPARE(buttonColor(shot), QColor(Qt::green));
    QTRY_COMPARE_WITH_TIMEOUT(buttonColor(shot), own_colour, TolvexTest::HANG_MS);
}

void TestMainWindowTitleBar::screenshotsInTheSameSecondKeepBoth()
{
    // The names of this second and the next one are taken already.
    const QDir dir(_window->screenshotModuleDir());
    // Files are created for the current and the next second, so whichever second the click falls
    // in, its base name is already taken.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    for (int s = 0; s < 2; ++s) {
        const QString path = dir.filePath(stampOf(now.addSecs(s)) + ".PNG");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("earlier");
        file.close();
        taken << path;
    }
    QTest::mouseClick(_window->ui()->b_do_screenshot, Qt::LeftButton);

    int seconds = 0;
    for (const QString& path : taken) {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
        // chopped(4) strips ".PNG" and "-2.PNG" is appended, so "X.PNG" is checked as "X-2.PNG".
        // Exactly one of the two must exist, and neither earlier file's contents may change.
        const QString second = path.chopped(4) + "-2.PNG";
        if (QFile::exists(second)) {
            ++seconds;
            QCOMPARE(QImageReader(second).size(), _window->grab().size());
        }
    }
    QCOMPARE(seconds, 1);
}

void TestMainWindowTitleBar::screenshotFolderThatIsAFile()
{
    const QString folder = _window->screenshotModuleDir();
    // Removing the folder also removes the screenshots left by the earlier tests; a plain file
    // then takes its path.
    QVERIFY(QDir(folder).removeRecursively());
    QFile plain(folder);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();

    const int boxes_before = _boxes->count();
    QTest::mouseClick(_window->ui()->b_do_screenshot, Qt::LeftButton);
    // The failed save shows exactly one new warning box whose text names a .PNG path inside the
    // blocked folder. The file is left in place and no PNG lands in the parent directory.
    QCOMPARE(_boxes->count(), boxes_before + 1);
    const QString text = _boxes->last().text;
    QVERIFY2(text.startsWith("failed to save a screenshot at path: " + folder + "/"), qPrintable(text));
    QVERIFY(text.endsWith(".PNG"));
    QCOMPARE(_boxes->last().title, QStringLiteral("Warning"));
    QVERIFY(QFileInfo(folder).isFile());
    QCOMPARE(QDir(QFileInfo(folder).absolutePath()).entryList({"*.PNG"}, QDir::Files).size(), 0);

    // The file is removed and initDeviceDirs is called so that the later tests run with the folder
    // path free again.
    QVERIFY(QFile::remove(folder));
    _window->initDeviceDirs();
}

void TestMainWindowTitleBar::pauseButtonFollowsTheScan()
{
    QPushButton* pause = _window->ui()->b_toggle_scan_pause;
    ZData::Abstract::ASDataScan* pr_scan = ServicesRepo::getDataScan(int(EDeviceClasses::VNA_PR));

    // signalScanPause(false) enables the button with the pause icon on green. A user pause
    // switches the icon to resume but keeps the button enabled. signalScanPause(true) then
    // disables it and turns it grey, with the resume icon kept.
    Q_EMIT pr_scan->signalScanPause(false);
    QVERIFY(pause->isEnabled());
    QCOMPARE(buttonColor(pause), QColor(Qt::green));
    QCOMPARE(iconImage(pause->icon()), resourceImage(":/ui/pause_scan"));

    Q_EMIT pr_scan->signalUserScanPause(true);
    QVERIFY(pause->isEnabled());
    QCOMPARE(iconImage(pause->icon()), resourceImage(":/ui/resume_scan"));

    Q_EMIT pr_scan->signalScanPause(true);
    QVERIFY(!pause->isEnabled());
    QCOMPARE(buttonColor(pause), QColor(Qt::gray));
    QCOMPARE(iconImage(pause->icon()), resourceImage(":/ui/resume_scan"));

    // The null service shared by DEFAULT and ALT reaches the window twice, with the same result.
    ZData::Abstract::ASDataScan* null_scan = ServicesRepo::getDataScan(int(EDeviceClasses::DEFAULT));
    QCOMPARE(null_scan, ServicesRepo::getDataScan(int(EDeviceClasses::ALT)));
    Q_EMIT null_scan->signalScanPause(false);
    QVERIFY(pause->isEnabled());
    QCOMPARE(iconImage(pause->icon()), resourceImage(":/ui/pause_scan"));
}

void TestMainWindowTitleBar::pauseButtonTogglesTheActiveScan()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getActivePreset();
    QVERIFY(preset);
    ZData::Abstract::ASDataScan* data_scan = preset->getDataScan();
    QVERIFY(data_scan);
    QPushButton* pause = _window->ui()->b_toggle_scan_pause;
    // The previous test ends with the button enabled; this emit makes the slot independent of
    // that.
    Q_EMIT data_scan->signalScanPause(false);
    QVERIFY(pause->isEnabled());

    QSignalSpy user_pause(data_scan, &ZData::Abstract::ASDataScan::signalUserScanPause);
    const bool was_paused = data_scan->isPaused();
    // Each click emits exactly one user-pause signal carrying the inverted state and flips
    // isPaused. The second click restores the original state for the later tests.
    QTest::mouseClick(pause, Qt::LeftButton);
    QCOMPARE(user_pause.count(), 1);
    QCOMPARE(user_pause.first().first().toBool(), !was_paused);
    QCOMPARE(data_scan->isPaused(), !was_paused);
    QTest::mouseClick(pause, Qt::LeftButton);
    QCOMPARE(data_scan->isPaused(), was_paused);
}

void TestMainWindowTitleBar::paletteChangeRepaintsFromTheLink()
{
    QPushButton* connect_button = _window->ui()->b_connect_device;
    // The serial link must still be open from connectButtonFollowsTheLink, since the expected
    // repaint is the connected look.
    QVERIFY(ZData::DM::SerialPort::instance().port()->isOpen());
    // The wrong look is forced by hand, so only a repaint from the link state can bring back green
    // and the connected icon.
    Utility::UI::setButtonColor(connect_button, Qt::red);
    connect_button->setIcon(QIcon(":/ui/disconnected"));

    const QPalette original = QApplication::palette();
    QPalette changed = original;
    // Only ToolTipBase is changed, to an arbitrary colour, just so an application palette change
    // occurs. The original palette is restored afterwards.
    changed.setColor(QPalette::ToolTipBase, QColor(1, 2, 3));
    QApplication::setPalette(changed);
    QTRY_COMPARE(buttonColor(connect_button), QColor(Qt::green));
    QApplication::setPalette(original);
    QCOMPARE(iconImage(connect_button->icon()), resourceImage(":/ui/connected"));
}

void TestMainWindowTitleBar::menuToggle()
{
    QStackedWidget* stack = _window->ui()->nav_bar_menu;
    QVERIFY(!stack->isHidden());
    QTest::mouseClick(_window->ui()->b_toggle_menu, Qt::LeftButton);
    QVERIFY(stack->isHidden());
    // Once hidden by the toggle, the window also reports the nav bar as not visible. A second
    // click shows it again.
    QVERIFY(!_window->isNavBarVisible());
    QTest::mouseClick(_window->ui()->b_toggle_menu, Qt::LeftButton);
    QVERIFY(!stack->isHidden());
}

void TestMainWindowTitleBar::closingThePortShowsDisconnected()
{
    QPushButton* pause = _window->ui()->b_toggle_scan_pause;
    // The pause button is enabled first so that its disabling on disconnect can be observed.
    Q_EMIT ServicesRepo::getDataScan(int(EDeviceClasses::VNA_PR))->signalScanPause(false);
    QVERIFY(pause->isEnabled());

    // The instrument goes away: its end of the pseudo-terminal closes.
    delete _device;
    _device = nullptr;
    QPushButton* connect_button = _window->ui()->b_connect_device;
    QTRY_COMPARE_WITH_TIMEOUT(buttonColor(connect_button), QColor(Qt::red), TolvexTest::HANG_MS);
    QCOMPARE(iconImage(connect_button->icon()), resourceImage(":/ui/disconnected"));
    QVERIFY(!pause->isEnabled());
    QCOMPARE(buttonColor(pause), QColor(Qt::gray));
}

void TestMainWindowTitleBar::lostTcpInstrumentShowsIdle_data()
{
    // indicator_class must equal the exact meta-object class name that processIndicator compares
    // against. The two rows cover both scan types and an English and a Russian translation.
    QTest::addColumn<int>("device_class");
    QTest::addColumn<QString>("indicator_class");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("idle");
    QTest::addColumn<QString>("scanning");
    QTest::newRow("PR") << int(EDeviceClasses::VNA_PR) << "Ui::Components::PR::PRProcessIndicator" << "en"
                        << "Idle" << "Scanning";
    QTest::newRow("VR in Russian") << int(EDeviceClasses::VNA_VR) << "Ui::Components::VR::VRProcessIndicator"
                                   << "ru" << QString::fromUtf8("Ожидание") << QString::fromUtf8("Сканирование");
}

// The instrument behind the TCP link stops answering its sweep: the device manager resends, gives
// up and closes the link. The process word turns to Idle with the connect button and stays so; the
// next attach sweeps and shows Scanning again.
void TestMainWindowTitleBar::lostTcpInstrumentShowsIdle()
{
    QFETCH(int, device_class);
    QFETCH(QString, indicator_class);
    QFETCH(QString, language);
    QFETCH(QString, idle);
    QFETCH(QString, scanning);
    // The same command code is used for the instrument's fault and for the bridge's no-reply list.
    constexpr quint16 SCAN = 0xDA00;
    // The language is loaded before the link opens so that the indicator's words appear in that
    // language.
    ZCore::MLocalization::instance().loadLanguageByCode(language);
    auto& link = ZData::DM::TcpLink::instance();
    QVERIFY(link.init());

    // This is a local instrument behind its own HTTP bridge, separate from _device, which was
    // deleted by the earlier slot.
    TolvexTest::SimulatedInstrument instrument;
    if (device_class == int(EDeviceClasses::VNA_VR))
        instrument.enableVRScan();
    else
        instrument.enablePRScan();
    TolvexTest::InstrumentHttpBridge bridge(instrument.slavePath());
    QVERIFY(bridge.start());
    // Both spies are created before open and count cumulatively, which is why the reattach later
    // waits for a count of 2.
    QSignalSpy started(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    QSignalSpy closed(&link, &ZData::DM::TcpLink::signalClosed);
    link.open(bridge.address());
    QTRY_COMPARE(started.count(), 1);
    QTRY_VERIFY(processIndicator(_window, qPrintable(indicator_class)));
    // QPointer turns null if the label is deleted, so the later QVERIFY(word) checks that the same
    // label survives the close and the reattach.
    const QPointer<QLabel> word = processIndicator(_window, qPrintable(indicator_class))->stateLabel();
    QTRY_COMPARE(word->text(), scanning);

    // Stopped: every scan request gets an empty answer from the bridge and nothing from the line.
    TolvexTest::MessageCapture capture;
    instrument.addFault(SCAN, TolvexTest::InstrumentFault::silence(), -1);
    bridge.addNoReplyCommand(SCAN);
    QTRY_COMPARE(closed.count(), 1);
    const QStringList warnings = capture.texts(QtWarningMsg);
    QVERIFY(std::any_of(warnings.begin(), warnings.end(), [](const QString& line) {
        return line.endsWith(QStringLiteral(">> limit of resends is exceeded. Disconnecting.."));
    }));
    // After the link closes, the word turns to idle within 1000 ms and the connect button is red.
    // The 300 ms wait then checks that nothing turns it back.
    QTRY_COMPARE_WITH_TIMEOUT(word->text(), idle, 1000);
    QCOMPARE(buttonColor(_window->ui()->b_connect_device), QColor(Qt::red));
    QTest::qWait(300); // a short window in which nothing may turn it back
    QVERIFY(word);
    QCOMPARE(word->text(), idle);

    // Attached again: the sweep runs and says so.
    instrument.clearFaults();
    bridge.removeNoReplyCommand(SCAN);
    link.open(bridge.address());
    QTRY_COMPARE(started.count(), 2);
    QVERIFY(word);
    QTRY_COMPARE(word->text(), scanning);

    // The link is closed and English restored, so the next data row and later tests start from the
    // same state.
    link.close();
    QTRY_COMPARE(closed.count(), 2);
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
}

TOLVEX_TEST_MAIN(TestMainWindowTitleBar)
#include "tst_mainwindowtitlebar.moc"
