// The device and settings pages on the real main window, created by the page-controller repository
// and loaded by the UI configurator with the DEFAULT class: device display and clipboard, the
// firmware check and update flow driven through the real device manager, command queue, server
// client and serial port signals, the theme announced to the device page, language switching and
// saving profile copies through Qt's own file dialog.

#include "tests/support/catalogue.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include "core/common/logger.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/commandqueueelem.h"
#include "core/managers/dm/mconnection.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dmi/mdeviceid.h"
#include "core/managers/mlocalization.h"
#include "core/managers/mserver.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/shared/pcshdevice.h"
#include "ui/controllers/shared/pcshsettings.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>

#include <yaml-cpp/yaml.h>

using Controller::Shared::PCShDevice;
using Controller::Shared::PCShSettings;

namespace {

// Records what the page asks the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // The URLs in the order they were opened; openAppDataOnce expects exactly one.
    QList<QUrl> urls;

public Q_SLOTS:
    // QDesktopServices calls this by the name given to setUrlHandler, so it must stay a slot.
    void open(const QUrl& url) { urls << url; }
};

// Accepts Qt's own save dialog with the file; an existing file's overwrite question is answered Yes.
void acceptSaveDialog(QFileDialog* dialog, const QString& path)
{
    // Selecting the path fills the dialog's file name before accept runs.
    dialog->selectFile(path);
    // The timer starts before accept because accept can raise the overwrite question modally and
    // block inside it. The timer's ticks run in that nested loop and click Yes. It is destroyed on
    // return, so it only covers questions asked during accept.
    QTimer answer_overwrite;
    answer_overwrite.setInterval(20);
    QObject::connect(&answer_overwrite, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
    });
    answer_overwrite.start();
    // Calling the slot by name on an object in the same thread runs it at once, so accept has
    // finished by the time this returns.
    QMetaObject::invokeMethod(dialog, "accept");
}

// Reads the Button role from the widget's own palette, which is where these tests expect the
// page's state colours.
QColor buttonColour(const QPushButton* button)
{
    return button->palette().color(QPalette::Button);
}

// The command numbers of the queued elements, in queue order, so a test can compare the exact list
// and not just a count.
QList<quint16> queuedCommands()
{
    QList<quint16> commands;
    for (const ZData::DM::CommandQueueElem* element : ZData::DM::CommandQueue::instance().elements())
        commands << element->header().command();
    return commands;
}

} // namespace

class TestSharedPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void deviceIdAndClipboard_data();
    void deviceIdAndClipboard();
    void closingThePortResets();
    void versionAnswers_data();
    void versionAnswers();
    void checkClickAsksServerOnce();
    void staleOfferStartsNothing();
    void bootloaderStartsAtOnce();
    void rebootNoticeThenLinkGone();
    void lossMidUpload_data();
    void lossMidUpload();
    void managerReportsFailure();
    void finishedUpdate();

    void firstRestoreAppliesTheme_data();
    void firstRestoreAppliesTheme();
    void darkTheme();
    void languageKeepsTheme();
    void saveProfileCopy();
    void saveOntoCurrentProfileRefused();
    void deletedSaveDirFallsBack();
    void loadProfileFile_data();
    void loadProfileFile();
    void openAppDataOnce();

private:
    void startDevice(const QString& id, const ZCommon::TVersion& version,
                     ZData::EDeviceStates state = ZData::EDeviceStates::MAINAPP);
    // Emits the device manager's version signal, as if the server's answer had just arrived.
    void answer(const QString& version) { emit ZData::MDevice::instance().signalGotActualVersion(version); }
    QMessageBox* visibleBox(const QString& title) const;

    // Built with the test object, so it is in place before initTestCase checks it. The titles and
    // texts compared below are English.
    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    // Recreated in init and dropped in cleanup, so count() starts at zero in every case.
    std::unique_ptr<TolvexTest::RecordingBoxPresenter> _boxes;
    MainWindow* _window = nullptr;
    Ui::MainWindow* _ui = nullptr;
    PCShDevice* _device = nullptr;
    PCShSettings* _settings = nullptr;
    // Created once for the whole run and cleared by the cases that count from a known point.
    QSignalSpy* _theme_spy = nullptr;
};

void TestSharedPages::initTestCase()
{
    QVERIFY(_catalogue.isLoaded());
    // Logger, services, configurator, settings and localization are started before the window and
    // its controllers are built.
    QVERIFY(ZCore::Logger::instance().init());
    ServicesRepo::init();
    QVERIFY(ZCore::AppConfigurator::instance().init());
    QVERIFY(ZCore::MSettings::instance().init());
    QVERIFY(ZCore::MLocalization::instance().init());
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    _window = new MainWindow();
    _ui = _window->ui();
    UI::UIConfig::PgControllersRepo::instance().populateLists(_window);
    for (auto* controller : UI::UIConfig::PgControllersRepo::instance().sharedControllers()) {
        // The first controller of each type wins; any later one of the same type is ignored.
        if (!_device)
            _device = qobject_cast<PCShDevice*>(controller);
        if (!_settings)
            _settings = qobject_cast<PCShSettings*>(controller);
    }
    QVERIFY(_device);
    QVERIFY(_settings);
    // Created before loadPreset. firstRestoreAppliesTheme treats that call as the first restore
    // and expects its announcement to be recorded.
    _theme_spy = new QSignalSpy(_settings, &PCShSettings::signalThemeChanged);
    QVERIFY(UI::UIConfigurator::instance().init());
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
    QVERIFY(_device->areConnectionsLoaded());
    QVERIFY(_settings->areConnectionsLoaded());
    // After loading the DEFAULT preset, both controllers must report their connections loaded, and
    // the offer box must already exist.
    QVERIFY(_device->upgradeOfferBox());
}

void TestSharedPages::init()
{
    _boxes = std::make_unique<TolvexTest::RecordingBoxPresenter>();
    ZData::DM::CommandQueue::instance().clear();
    // Forcing is a static flag. It is reset here so a row of versionAnswers that sets it cannot
    // leak into the next case.
    PCShDevice::setForceFirmwareUpdate(false);
}

void TestSharedPages::cleanup()
{
    // Leave no update running and no instrument behind for the next case.
    emit ZData::DM::SerialPort::instance().signalClosed();
    ZData::DM::CommandQueue::instance().clear();
    // A lost port during an update starts a device id scan (lossMidUpload checks isScanning), so
    // the scan is stopped here.
    ZData::MDeviceID::instance().stopScanning();
    // Reset last, so the recorder lives through the whole case, including the closing emit above.
    _boxes.reset();
}

void TestSharedPages::cleanupTestCase()
{
    // Teardown runs in reverse of setup: the spy on a controller, then the controllers, then the
    // window.
    delete _theme_spy;
    UI::UIConfigurator::instance().releaseControllers();
    delete _window;
}

void TestSharedPages::startDevice(const QString& id, const ZCommon::TVersion& version, ZData::EDeviceStates state)
{
    ZData::TDeviceInfo info;
    info.setId(id);
    info.setFirmware(version);
    info.setState(state);
    // The info is set before the start-up signal, so the page reads the new id, version and state
    // when it reacts to that signal.
    ZData::MDevice::instance().setDeviceInfo(info);
    emit ZData::MDevice::instance().signalStartupFinished();
}

// Searches the whole window tree, and counts only visible boxes with this exact title. Hidden
// boxes are skipped, which is how the tests see an offer withdrawn.
QMessageBox* TestSharedPages::visibleBox(const QString& title) const
{
    for (QMessageBox* box : _window->findChildren<QMessageBox*>())
        if (box->isVisible() && box->windowTitle() == title)
            return box;
    return nullptr;
}

// ---- device display ----

void TestSharedPages::deviceIdAndClipboard_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three parts") << "1-2-3" << "1-2-\n3";
    QTest::newRow("no dash") << "123" << "\n123";
}

void TestSharedPages::deviceIdAndClipboard()
{
    QFETCH(QString, id);
    QFETCH(QString, shown);
    startDevice(id, ZCommon::TVersion(1, 2, 3));
    QCOMPARE(_ui->b_sh_device_id->text(), shown);
    QCOMPARE(_ui->l_sh_device_version->text(), QStringLiteral("1.2.3"));
    // The clipboard is cleared first so a value left from an earlier case cannot pass the check.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(_ui->b_sh_device_id, Qt::LeftButton);
    // The clipboard gets the plain id, without the line break the button shows.
    QCOMPARE(QGuiApplication::clipboard()->text(), id);
}

void TestSharedPages::closingThePortResets()
{
    startDevice(QStringLiteral("1-2-3"), ZCommon::TVersion(1, 2, 3));
    answer(QStringLiteral("1.2.4"));
    QVERIFY(_ui->b_sh_do_update->isEnabled());
    // A closed port must undo what the newer answer set up, even though an offer had enabled the
    // update button.
    emit ZData::DM::SerialPort::instance().signalClosed();
    QCOMPARE(_ui->b_sh_device_id->text(), QStringLiteral("N/A"));
    QCOMPARE(_ui->l_sh_device_version->text(), QStringLiteral("N/A"));
    QCOMPARE(_ui->l_sh_actual_version->text(), QStringLiteral("N/A"));
    QVERIFY(!_ui->b_sh_check_update->isEnabled());
    QVERIFY(!_ui->b_sh_do_update->isEnabled());
    // After the reset the update button is red while disabled.
    QCOMPARE(buttonColour(_ui->b_sh_do_update), QColor(Qt::red));
    QVERIFY(!_device->upgradeOfferBox()->isVisible());
}

// ---- check and compare ----

void TestSharedPages::versionAnswers_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<bool>("clicked");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("check_colour"); // invalid: the theme's default
    QTest::addColumn<QColor>("update_colour");
    QTest::addColumn<bool>("update_enabled");
    QTest::addColumn<bool>("offer");
    QTest::addColumn<QString>("box"); // text the one box starts with; empty: no box
    // An invalid colour means the Button colour of the application palette at the time of the
    // check; it is resolved at 550.
    const QColor def;
    // A newer answer turns the check button green, leaves the update button in the default colour
    // and enables it, and shows the offer without a recorded box.
    QTest::newRow("newer") << "1.2.3" << false << false << false << "1.2.4" << "1.2.4" << QColor(Qt::green) << def
                           << true << true << "";
    // An equal answer reports the latest firmware only after a click on check. Without the click,
    // at 512, it stays silent.
    QTest::newRow("equal after a click") << "1.2.3" << false << false << true << "1.2.3" << "1.2.3" << def << def
                                         << false << false << "You have the latest firmware version installed.";
    QTest::newRow("equal, no click") << "1.2.3" << false << false << false << "1.2.3" << "1.2.3" << def << def
                                     << false << false << "";
    QTest::newRow("numeric fields") << "1.9.9" << false << false << false << "1.10.0" << "1.10.0"
                                    << QColor(Qt::green) << def << true << true << "";
    // An empty or malformed answer shows "N/A" and raises no box, even after a click.
    QTest::newRow("empty after a click") << "1.2.3" << false << false << true << "" << "N/A" << def << def << false
                                         << false << "";
    QTest::newRow("malformed") << "1.2.3" << false << false << true << "x.y" << "N/A" << def << def << false << false
                               << "";
    // Forcing offers an older version just as if it were newer.
    QTest::newRow("forced older") << "1.2.3" << true << false << false << "1.0.0" << "1.0.0" << QColor(Qt::green)
                                  << def << true << true << "";
    // With the image missing, check turns yellow and update turns red and stays disabled. No offer
    // appears, and one box reports the missing binary.
    QTest::newRow("image missing after a click")
        << "1.2.3" << false << true << true << "1.2.4" << "1.2.4" << QColor(Qt::yellow) << QColor(Qt::red) << false
        << false << "firmware binary for current device is missing on the server.";
}

void TestSharedPages::versionAnswers()
{
    QFETCH(QString, device);
    QFETCH(bool, force);
    QFETCH(bool, missing);
    QFETCH(bool, clicked);
    QFETCH(QString, answer);
    QFETCH(QString, label);
    QFETCH(QColor, check_colour);
    QFETCH(QColor, update_colour);
    QFETCH(bool, update_enabled);
    QFETCH(bool, offer);
    QFETCH(QString, box);
    PCShDevice::setForceFirmwareUpdate(force);
    // The row's version string is turned into a TVersion for the start-up info.
    startDevice(QStringLiteral("1-2-3"), ZCommon::TVersion(device));
    // A first answer without a click brings the check button back (a start-up leaves it off).
    this->answer(device);
    // The missing image is announced before the click and before the second answer, so it is
    // already known when that answer is judged.
    if (missing)
        emit ZData::MDevice::instance().signalFirmwareBinaryMissing();
    if (clicked)
        QTest::mouseClick(_ui->b_sh_check_update, Qt::LeftButton);
    // The previous case's loss left the update button red; a valid answer paints it afresh.
    this->answer(answer);
    // The default is read after the answer, from whatever palette is in force then.
    const QColor def = QApplication::palette().color(QPalette::Button);
    QCOMPARE(_ui->l_sh_actual_version->text(), label);
    QCOMPARE(buttonColour(_ui->b_sh_check_update), check_colour.isValid() ? check_colour : def);
    // After an unusable answer, the update button's colour is left out of the check.
    if (label != QLatin1String("N/A"))
        QCOMPARE(buttonColour(_ui->b_sh_do_update), update_colour.isValid() ? update_colour : def);
    // Every row expects the check button to be usable again after the second answer.
    QVERIFY(_ui->b_sh_check_update->isEnabled());
    QCOMPARE(_ui->b_sh_do_update->isEnabled(), update_enabled);
    QCOMPARE(visibleBox(QStringLiteral("New firmware version is available")) != nullptr, offer);
    if (box.isEmpty()) {
        QCOMPARE(_boxes->count(), 0);
    } else {
        QCOMPARE(_boxes->count(), 1);
        QVERIFY2(_boxes->last().text.startsWith(box), qPrintable(_boxes->last().text));
        // The check results are recorded as non-blocking boxes.
        QVERIFY(!_boxes->last().blocking);
    }
    if (box.startsWith(QLatin1String("You have")))
        QCOMPARE(_boxes->last().title, QStringLiteral("Firmware is up-to-date"));
}

void TestSharedPages::checkClickAsksServerOnce()
{
    startDevice(QStringLiteral("1-2-3"), ZCommon::TVersion(1, 2, 3));
    answer(QStringLiteral("1.2.4"));
    QTest::mouseClick(_ui->b_sh_check_update, Qt::LeftButton);
    // Both buttons stay off while the answer is awaited.
    QVERIFY(!_ui->b_sh_check_update->isEnabled());
    QVERIFY(!_ui->b_sh_do_update->isEnabled());
    // Comparing the whole list proves that a single click queues exactly one command.
    QCOMPARE(queuedCommands(), QList<quint16>{0xFFF1});
    // The disabled-update signal turns check red and makes only check usable again; update stays
    // off.
    emit ZData::MServer::instance().signalDisabledUpdate();
    QCOMPARE(buttonColour(_ui->b_sh_check_update), QColor(Qt::red));
    QVERIFY(_ui->b_sh_check_update->isEnabled());
    QVERIFY(!_ui->b_sh_do_update->isEnabled());
}

void TestSharedPages::staleOfferStartsNothing()
{
    startDevice(QStringLiteral("1-2-3"), ZCommon::TVersion(1, 2, 3), ZData::EDeviceStates::BOOTLOADER);
    answer(QStringLiteral("1.2.4"));
    QMessageBox* offer = visibleBox(QStringLiteral("New firmware version is available"));
    QVERIFY(offer);
    // A newer answer says the instrument is up to date: the pending offer goes, and a late Yes
    // flashes nothing.
    answer(QStringLiteral("1.2.3"));
    QVERIFY(!offer->isVisible());
    // Emitting finished with Yes directly stands for a reply that arrives after the box was
    // hidden. The queue must stay empty.
    emit offer->finished(QMessageBox::Yes);
    QVERIFY(queuedCommands().isEmpty());
    // A new start-up also withdraws the offer.
    answer(QStringLiteral("1.2.4"));
    QVERIFY(offer->isVisible());
    // A start-up with a different id hides the offer that the repeated newer answer brought back.
    startDevice(QStringLiteral("4-5-6"), ZCommon::TVersion(1, 2, 3), ZData::EDeviceStates::BOOTLOADER);
    QVERIFY(!offer->isVisible());
}

void TestSharedPages::bootloaderStartsAtOnce()
{
    startDevice(QStringLiteral("1-2-3"), ZCommon::TVersion(1, 2, 3), ZData::EDeviceStates::BOOTLOADER);
    answer(QStringLiteral("1.2.4"));
    QMessageBox* offer = visibleBox(QStringLiteral("New firmware version is available"));
    QVERIFY(offer);
    // In the bootloader state, Yes starts at once: no notice box, START_UPDATE is queued and the
    // update button goes off.
    QTest::mouseClick(offer->button(QMessageBox::Yes), Qt::LeftButton);
    QCOMPARE(_boxes->count(), 0);
    QCOMPARE(queuedCommands(), QList<quint16>{ZData::MDevice::START_UPDATE});
    QVERIFY(!_ui->b_sh_do_update->isEnabled());
}

void TestSharedPages::rebootNoticeThenLinkGone()
{
    startDevice(QStringLiteral("1-2-3"), ZCommon::TVersion(1, 2, 3));
    answer(QStringLiteral("1.2.4"));
    // No link is open here, as after a port closed while the notice was up: the notice is shown,
    // and then nothing is sent and no marker set.
    QTest::mouseClick(_ui->b_sh_do_update, Qt::LeftButton);
    QCOMPARE(_boxes->count(), 1);
    // Unlike the check results, this notice is recorded as blocking.
    QVERIFY(_boxes->last().blocking);
    QCOMPARE(_boxes->last().title, QStringLiteral("Notification: firmware update"));
    QVERIFY(queuedCommands().isEmpty());
    // With no link, the device info's update marker must stay unset.
    QVERIFY(!ZData::MDevice::instance().deviceInfo().updateMarker());
}

void TestSharedPages::lossMidUpload_data()
{
    QTest::addColumn<int>("progress");
    // -1 sends no progress at all, so the loss happens while the firmware is being erased.
    QTest::newRow("erasing, no progress") << -1;
    QTest::newRow("after chunk 1 of 3") << 33;
    QTest::newRow("97 %") << 97;
}

void TestSharedPages::lossMidUpload()
{
    QFETCH(int, progress);
    startDevice(QStringLiteral("1-2-3"), ZCommon::TVersion(1, 2, 3), ZData::EDeviceStates::BOOTLOADER);
    auto& device = ZData::MDevice::instance();
    emit device.signalUpdateStarted();
    // The update button turns yellow as soon as the update starts.
    QCOMPARE(buttonColour(_ui->b_sh_do_update), QColor(Qt::yellow));
    emit device.signalStartedErasingFirmware();
    QVERIFY(_device->erasingFirmwareBox()->isVisible());
    emit device.signalFinishedErasingFirmware();
    if (progress >= 0) {
        emit device.signalUpdateProgress(progress);
        QVERIFY(_device->progressDialog()->isVisible());
    }
    // The loss must close both progress windows, paint update red, start a device id scan and
    // record one failure box.
    emit ZData::DM::SerialPort::instance().signalLost();
    QCOMPARE(buttonColour(_ui->b_sh_do_update), QColor(Qt::red));
    QVERIFY(!_device->progressDialog()->isVisible());
    QVERIFY(!_device->erasingFirmwareBox()->isVisible());
    QVERIFY(ZData::MDeviceID::instance().isScanning());
    QCOMPARE(_boxes->count(), 1);
    QCOMPARE(_boxes->last().title, QStringLiteral("Firmware update failed"));
    QVERIFY(!_device->isUpdating());
    // The device manager's own failure report for the same update comes second: nothing more.
    ZData::MDeviceID::instance().stopScanning();
    // After the scan was stopped, a second failure report must neither add a box nor start
    // scanning again.
    emit device.signalUpdateFailed();
    QCOMPARE(_boxes->count(), 1);
    QVERIFY(!ZData::MDeviceID::instance().isScanning());
}

void TestSharedPages::managerReportsFailure()
{
    startDevice(QStringLiteral("1-2-3"), ZCommon::TVersion(1, 2, 3), ZData::EDeviceStates::BOOTLOADER);
    auto& device = ZData::MDevice::instance();
    emit device.signalUpdateStarted();
    emit device.signalStartedErasingFirmware();
    emit device.signalUpdateProgress(50);
    // The spy is attached before the failure so any reconnect request it causes would be counted.
    QSignalSpy reconnecting(&ZData::MConnection::instance(), &ZData::MConnection::signalReconnecting);
    emit device.signalUpdateFailed();
    QCOMPARE(buttonColour(_ui->b_sh_do_update), QColor(Qt::red));
    QVERIFY(!_device->progressDialog()->isVisible());
    QVERIFY(!_device->erasingFirmwareBox()->isVisible());
    QCOMPARE(_boxes->count(), 1);
    QCOMPARE(_boxes->last().title, QStringLiteral("Firmware update failed"));
    // A missing image announced while the update runs ends it the same way, once.
    emit device.signalUpdateStarted();
    emit device.signalFirmwareBinaryMissing();
    QCOMPARE(_boxes->count(), 2);
    // A lost port after the failure has already been handled adds no further box.
    emit ZData::DM::SerialPort::instance().signalLost();
    QCOMPARE(_boxes->count(), 2);
    // The 50 ms wait lets any queued or timed reconnect request run; none may arrive.
    QTest::qWait(50);
    QCOMPARE(reconnecting.count(), 0);
}

void TestSharedPages::finishedUpdate()
{
    startDevice(QStringLiteral("1-2-3"), ZCommon::TVersion(1, 2, 3), ZData::EDeviceStates::BOOTLOADER);
    auto& device = ZData::MDevice::instance();
    // The spy is attached before the update starts, so the single reconnect request after it
    // finishes is caught.
    QSignalSpy reconnecting(&ZData::MConnection::instance(), &ZData::MConnection::signalReconnecting);
    emit device.signalUpdateStarted();
    emit device.signalUpdateProgress(33);
    emit device.signalUpdateProgress(66);
    // The clock starts just before the final progress, so the elapsed time measures from the
    // moment the update finishes.
    QElapsedTimer clock;
    clock.start();
    emit device.signalUpdateProgress(100);
    // Reaching 100 ends the update: update turns green, the finished box shows and the progress
    // dialog closes.
    QCOMPARE(buttonColour(_ui->b_sh_do_update), QColor(Qt::green));
    QVERIFY(_device->finishedUpdateBox()->isVisible());
    QCOMPARE(_device->finishedUpdateBox()->windowTitle(), QStringLiteral("Finished updating firmware"));
    QVERIFY(!_device->progressDialog()->isVisible());
    QVERIFY(!_device->isUpdating());
    QTRY_COMPARE_WITH_TIMEOUT(reconnecting.count(), 1, TolvexTest::HANG_MS);
    // The reconnect request must come no sooner than 1450 ms after the last progress.
    QVERIFY2(clock.elapsed() >= 1450, qPrintable(QString::number(clock.elapsed())));
    // The finished box closes by itself, and no recorded box is raised along the way.
    QTRY_VERIFY_WITH_TIMEOUT(!_device->finishedUpdateBox()->isVisible(), TolvexTest::HANG_MS);
    QCOMPARE(_boxes->count(), 0);
    ZData::MConnection::instance().releaseTimers();
}

// ---- settings page ----

void TestSharedPages::firstRestoreAppliesTheme_data()
{
    QTest::addColumn<QString>("stored"); // empty: no key
    QTest::addColumn<int>("index");
    // This row writes nothing. It checks what initTestCase left behind, so it must stay first:
    // data rows run in order.
    QTest::newRow("missing") << "" << 0;
    // An out-of-range stored value falls back to light.
    QTest::newRow("seven") << "7" << 0;
    QTest::newRow("dark") << "1" << 1;
}

void TestSharedPages::firstRestoreAppliesTheme()
{
    // The loadPreset of initTestCase was the first restore: light, announced once.
    if (QTest::currentDataTag() == QLatin1String("missing")) {
        QCOMPARE(_theme_spy->count(), 1);
        QCOMPARE(_theme_spy->first().first().toInt(), 0);
        QCOMPARE(_ui->comb_sh_settings_theme->currentIndex(), 0);
        QCOMPARE(qApp->styleSheet(), QString());
        return;
    }
    QFETCH(QString, stored);
    QFETCH(int, index);
    ZCore::ZSettings* current = ZCore::MSettings::instance().currentSettings();
    QVERIFY(current);
    current->beginGroup(QStringLiteral("General"));
    // The index is stored as text, and restoreSettings must still read "1" as dark.
    current->setValue(QStringLiteral("theme_index"), stored);
    current->endGroup();
    _settings->restoreSettings();
    QCOMPARE(_ui->comb_sh_settings_theme->currentIndex(), index);
    QCOMPARE(PCShSettings::currentThemeIndex(), index);
    // Returned to light through the combo so later cases start in light.
    _ui->comb_sh_settings_theme->setCurrentIndex(0);
}

void TestSharedPages::darkTheme()
{
    QComboBox* theme = _ui->comb_sh_settings_theme;
    theme->setCurrentIndex(0);
    startDevice(QStringLiteral("1-2-3"), ZCommon::TVersion(1, 2, 3));
    // This answer leaves check green and update in the default colour, so both colour rules can be
    // seen after the theme change.
    answer(QStringLiteral("1.2.4")); // check green, update default
    // Cleared after the setup, so only the theme change itself is counted.
    _theme_spy->clear();
    theme->setCurrentIndex(1);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(53, 53, 53));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("#2b2b2b")));
    QCOMPARE(_theme_spy->count(), 1);
    QCOMPARE(_theme_spy->first().first().toInt(), 1);
    // A default-coloured update button follows the dark palette, while the green check button
    // keeps its state colour.
    QCOMPARE(buttonColour(_ui->b_sh_do_update), QColor(53, 53, 53));
    QCOMPARE(buttonColour(_ui->b_sh_check_update), QColor(Qt::green));
    // Calling the slot again with the index already in force announces nothing.
    _settings->slotSelectedTheme(1);
    QCOMPARE(_theme_spy->count(), 1);
    QMessageBox box;
    box.ensurePolished();
    QCOMPARE(box.font().pointSize(), 10);
    theme->setCurrentIndex(0);
    QCOMPARE(_theme_spy->count(), 2);
    // Back in light, the default-coloured update button follows the light palette again.
    QCOMPARE(buttonColour(_ui->b_sh_do_update), QApplication::palette().color(QPalette::Button));
}

void TestSharedPages::languageKeepsTheme()
{
    QComboBox* lang = _ui->comb_sh_settings_lang;
    QComboBox* theme = _ui->comb_sh_settings_theme;
    theme->setCurrentIndex(1);
    _theme_spy->clear();
    // The language combo lists each language under its own name, so Russian is found as "Русский".
    const int russian = lang->findText(QStringLiteral("Русский"));
    QVERIFY(russian >= 0);
    // Switching language retranslates the device page's menu button but must keep the dark theme,
    // the combo's text, and announce no theme change.
    lang->setCurrentIndex(russian);
    QCOMPARE(_device->mainMenuButton()->text(), QStringLiteral("Устройство"));
    QCOMPARE(lang->currentText(), QStringLiteral("Русский"));
    QCOMPARE(theme->currentIndex(), 1);
    QCOMPARE(_theme_spy->count(), 0);
    // English is restored for the cases that compare English texts.
    lang->setCurrentIndex(lang->findText(QStringLiteral("English")));
    QCOMPARE(_device->mainMenuButton()->text(), QStringLiteral("Device"));
    theme->setCurrentIndex(0);
}

void TestSharedPages::saveProfileCopy()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    _ui->comb_sh_settings_theme->setCurrentIndex(1);
    ZCore::ZSettings* current = ZCore::MSettings::instance().currentSettings();
    QVERIFY(current);
    current->beginGroup(QStringLiteral("Marks"));
    // A stored colour that must reach the copy, while the other Marks keys get their defaults.
    current->setValue(QStringLiteral("default_outline_color"), QStringLiteral("#010203"));
    current->endGroup();
    const QString path = dir.filePath(QStringLiteral("mine.yaml"));
    // The second round saves to the same path, so it passes through the overwrite question that
    // acceptSaveDialog answers.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(_ui->b_sh_profile_save_file, Qt::LeftButton);
        QFileDialog* dialog = _settings->saveDialog();
        QTRY_VERIFY(dialog->isVisible());
        acceptSaveDialog(dialog, path);
        QTRY_VERIFY(QFile::exists(path));
        // The dialog must close before the next round clicks save again.
        QTRY_VERIFY(!dialog->isVisible());
    }
    const YAML::Node root = YAML::LoadFile(path.toStdString());
    QCOMPARE(root["General"]["theme_index"].as<int>(), 1);
    // The saved copy carries the dark theme and use_splash_screen_dark 1, the stored mark colour
    // and "#FF0000" for the selected outline.
    QCOMPARE(root["General"]["use_splash_screen_dark"].as<int>(), 1);
    QCOMPARE(QString::fromStdString(root["Marks"]["default_outline_color"].as<std::string>()),
             QStringLiteral("#010203"));
    QCOMPARE(QString::fromStdString(root["Marks"]["selected_outline_color"].as<std::string>()),
             QStringLiteral("#FF0000"));
    // The save dialog stays in the directory it last saved to.
    QCOMPARE(QDir(_settings->saveDialog()->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    QCOMPARE(_boxes->count(), 0);
    _ui->comb_sh_settings_theme->setCurrentIndex(0);
}

void TestSharedPages::saveOntoCurrentProfileRefused()
{
    const QString path = ZCore::MSettings::instance().getCurrentProfilePath();
    QTest::mouseClick(_ui->b_sh_profile_save_file, Qt::LeftButton);
    QFileDialog* dialog = _settings->saveDialog();
    QTRY_VERIFY(dialog->isVisible());
    acceptSaveDialog(dialog, path);
    // Waits until two boxes are recorded; the last one names the refused path.
    QTRY_COMPARE(_boxes->count(), 2);
    QCOMPARE(_boxes->last().text, QStringLiteral("preset cannot be saved to: %1.\nPlease, check target location").arg(path));
}

void TestSharedPages::deletedSaveDirFallsBack()
{
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(gone));
    ZCore::ZSettings* current = ZCore::MSettings::instance().currentSettings();
    current->beginGroup(QStringLiteral("General"));
    // The save directory is stored and then removed before restoring, so restoreSettings finds a
    // path that no longer exists.
    current->setValue(QStringLiteral("profile_save_path"), gone);
    current->endGroup();
    QVERIFY(QDir(gone).removeRecursively());
    // The warning about the directory must appear. If it does not, ignoreMessage fails the case.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("dir for profile_save_path cannot be accessed")));
    _settings->restoreSettings();
    // The save dialog falls back to the module's profiles directory.
    QCOMPARE(QDir(_settings->saveDialog()->directory()).absolutePath(),
             QDir(ZCore::MSettings::instance().getModuleProfilesDir()).absolutePath());
}

void TestSharedPages::loadProfileFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("theme");      // the theme index after the load
    QTest::addColumn<QString>("box");    // start of the one warning box; empty: no box
    // A copy saved in dark and loaded while light brings back dark and announces it once.
    QTest::newRow("saved copy, dark") << "copy" << 1 << "";
    // The class's current profile and a profile of another module are both refused: the theme
    // stays light and nothing is announced.
    QTest::newRow("the class's current profile") << "current" << 0 << "given file cannot be loaded manually: ";
    QTest::newRow("another class's profile")
        << "other" << 0 << "you were trying to load settings of another app module.";
}

void TestSharedPages::loadProfileFile()
{
    QFETCH(QString, kind);
    QFETCH(int, theme);
    QFETCH(QString, box);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QComboBox* themes = _ui->comb_sh_settings_theme;
    themes->setCurrentIndex(0);
    QString path = dir.filePath(QStringLiteral("mine.yaml"));
    if (kind == QLatin1String("copy")) {
        // A copy saved in the dark theme; the user went back to light since.
        themes->setCurrentIndex(1);
        // The copy is written while the combo is on dark, so it holds theme index 1.
        QVERIFY(ZCore::MSettings::instance().saveUserSettingsTo(path));
        themes->setCurrentIndex(0);
    } else if (kind == QLatin1String("current")) {
        path = ZCore::MSettings::instance().getCurrentProfilePath();
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A profile written by hand that names another app module and asks for dark. The refusal
        // must leave the theme unapplied.
        file.write("General:\n  app_module: VNA_PR\n  theme_index: 1\n");
    }
    // Cleared after the setup toggles so only the load itself is counted.
    _theme_spy->clear();

    QTest::mouseClick(_ui->b_sh_profile_load_file, Qt::LeftButton);
    QFileDialog* dialog = _settings->loadDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    dialog->selectFile(path);
    // Loading raises no overwrite question, so accept is called directly.
    QMetaObject::invokeMethod(dialog, "accept");
    QTRY_VERIFY(!dialog->isVisible());

    QCOMPARE(themes->currentIndex(), theme);
    QCOMPARE(PCShSettings::currentThemeIndex(), theme);
    if (theme == 1) {
        QCOMPARE(_theme_spy->count(), 1);
        QCOMPARE(_theme_spy->first().first().toInt(), 1);
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(53, 53, 53));
    } else {
        QCOMPARE(_theme_spy->count(), 0);
    }
    if (box.isEmpty()) {
        QCOMPARE(_boxes->count(), 0);
        // The dialog stays where the file is.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    } else {
        QCOMPARE(_boxes->count(), 1);
        QVERIFY2(_boxes->last().text.startsWith(box), qPrintable(_boxes->last().text));
    }
    themes->setCurrentIndex(0);
}

void TestSharedPages::openAppDataOnce()
{
    UrlRecorder recorder;
    // The "file" scheme goes to the recorder, so opening the folder is recorded instead of
    // launching anything.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    // Presets are loaded three times, alternating VNA_PR and DEFAULT and ending on VNA_PR. A
    // single click must still open the folder only once.
    for (int i = 0; i < 3; ++i) {
        const auto next = i % 2 == 0 ? ZData::EDeviceClasses::VNA_PR : ZData::EDeviceClasses::DEFAULT;
        ZCore::AppConfigurator::instance().loadPreset(next);
    }
    QTest::mouseClick(_ui->b_sh_open_appdata, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(recorder.urls.size(), 1);
    // The opened URL must point to the application data directory.
    QCOMPARE(recorder.urls.first().toLocalFile(), TolvexTest::appDataDir());
    // DEFAULT is loaded again so later cases see the class they were set up with.
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
}

TOLVEX_TEST_MAIN(TestSharedPages)
#include "tst_sharedpages.moc"
