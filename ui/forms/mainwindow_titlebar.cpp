// The main window's title bar: the device name, screenshots, the scan-pause toggle of the active
// class's data scan, the connect button that follows the link, and the menu toggle.

#include "core/common/enumprinter.h"
#include "core/common/logger.h"
#include "core/common/modules/image.h"
#include "core/common/modules/path.h"
#include "core/common/modules/ui.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/asconnector.h"
#include "core/managers/dm/mconnection.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/stm/msettings.h"
#include "core/services/abstract/asdatascan.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QEvent>
#include <QDebug>
#include <QFile>
#include <QPushButton>
#include <QSaveFile>
#include <QSerialPort>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>

namespace {
constexpr int SCREENSHOT_FEEDBACK_MS = 1500;
} // namespace

void MainWindow::finishTitleBarSetup()
{
    // The starting colour is kept so that the green screenshot feedback can be undone afterwards.
    _screenshot_btn_color = _ui->b_do_screenshot->palette().color(QPalette::Button);
    // The pause toggle starts disabled and grey; slotScanPause enables it once a scan reports that
    // it is not paused.
    _ui->b_toggle_scan_pause->setEnabled(false);
    Utility::UI::setButtonColor(_ui->b_toggle_scan_pause, Qt::gray);
}

void MainWindow::initTitleBarConnections()
{
    connect(_ui->b_do_screenshot, &QPushButton::released, this, &MainWindow::slotDoScreenshot);
    connect(_ui->b_toggle_menu, &QPushButton::released, this, &MainWindow::slotToggleNavBar);

    // The serial port and the TCP link drive the same three button states, and so do the
    // connection manager's reconnect signals.
    auto& serial = ZData::DM::SerialPort::instance();
    auto& tcp = ZData::DM::TcpLink::instance();
    connect(&serial, &ZData::DM::SerialPort::signalOpening, this, &MainWindow::showLinkConnecting);
    connect(&serial, &ZData::DM::SerialPort::signalOpened, this, &MainWindow::showLinkConnected);
    connect(&tcp, &ZData::DM::TcpLink::signalOpening, this, &MainWindow::showLinkConnecting);
    connect(&tcp, &ZData::DM::TcpLink::signalOpened, this, &MainWindow::showLinkConnected);
    connect(&tcp, &ZData::DM::TcpLink::signalClosed, this, &MainWindow::showLinkDisconnected);
    connect(&serial, &ZData::DM::SerialPort::signalClosed, this, &MainWindow::showLinkDisconnected);
    // Device startup both turns the connect button green and, through slotPostDeviceStartup, sets
    // the device name and the screenshot folder.
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, this,
            [this] { Utility::UI::setButtonColor(_ui->b_connect_device, Qt::green); });
    connect(&ZData::MConnection::instance(), &ZData::MConnection::signalReconnecting, this,
            &MainWindow::showLinkConnecting);
    connect(&ZData::MConnection::instance(), &ZData::MConnection::signalFailedToReconnect, this,
            &MainWindow::showLinkDisconnected);
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, this,
            &MainWindow::slotPostDeviceStartup);

    connect(_ui->b_toggle_scan_pause, &QPushButton::released, this, &MainWindow::handleUserPauseScanToggle);
    // The connector binds the two ASDataScan pause signals to the slots below.
    const ZCore::Connector::ASConnector<ZData::Abstract::ASDataScan> data_scans;
    data_scans.connect(&ZData::Abstract::ASDataScan::signalScanPause, this, &MainWindow::slotScanPause);
    data_scans.connect(&ZData::Abstract::ASDataScan::signalUserScanPause, this, &MainWindow::slotUserScanPause);
}

void MainWindow::showLinkConnecting()
{
    _ui->b_connect_device->setIcon(Utility::Image::loadIcon(QStringLiteral(":/ui/refresh")));
    Utility::UI::setButtonColor(_ui->b_connect_device, Qt::yellow);
}

void MainWindow::showLinkConnected()
{
    _ui->b_connect_device->setIcon(Utility::Image::loadIcon(QStringLiteral(":/ui/connected")));
    Utility::UI::setButtonColor(_ui->b_connect_device, Qt::green);
}

// Besides showing the lost link, this disables and greys the pause toggle, undoing what
// slotScanPause enabled.
void MainWindow::showLinkDisconnected()
{
    _ui->b_connect_device->setIcon(Utility::Image::loadIcon(QStringLiteral(":/ui/disconnected")));
    Utility::UI::setButtonColor(_ui->b_connect_device, Qt::red);
    _ui->b_toggle_scan_pause->setEnabled(false);
    Utility::UI::setButtonColor(_ui->b_toggle_scan_pause, Qt::gray);
}

// Takes the icon and colour from the links' actual open state rather than from the last signal;
// either link being open counts as connected.
void MainWindow::refreshConnectButton()
{
    Z_ASSERT((_ui) != nullptr);
    Z_ASSERT((_ui->b_connect_device) != nullptr);
    if (!_ui || !_ui->b_connect_device)
        return;
    const bool open = ZData::DM::TcpLink::instance().isOpen() || ZData::DM::SerialPort::instance().port()->isOpen();
    _ui->b_connect_device->setIcon(
        Utility::Image::loadIcon(open ? QStringLiteral(":/ui/connected") : QStringLiteral(":/ui/disconnected")));
    Utility::UI::setButtonColor(_ui->b_connect_device, open ? Qt::green : Qt::red);
}

void MainWindow::slotPostDeviceStartup()
{
    // The numeric device type is cast to EDeviceTypes for its display name.
    const auto type = ZData::EDeviceTypes(ZData::MDevice::instance().deviceInfo().type());
    _ui->l_device_name->setText(EnumPrinter::toDisplayString(type));
    // The folder path must be computed before initDeviceDirs creates that folder.
    updateScreenshotModuleDir();
    initDeviceDirs();
}

void MainWindow::updateScreenshotModuleDir()
{
    const auto type = ZData::EDeviceTypes(ZData::MDevice::instance().deviceInfo().type());
    // The path is the app data location, then the screenshots folder name, then the device type
    // name, so each device type keeps its own folder.
    _screenshot_module_dir = QStringLiteral("%1/%2/%3")
                                 .arg(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                      _screenshots_dir_name, EnumPrinter::toString(type));
}

void MainWindow::initDeviceDirs()
{
    qDebug().noquote() << tag() << ">> initDeviceDirs..";
    Utility::Path::createDir(_screenshot_module_dir, QStringLiteral("SCREENSHOT_MODULE_DIR"));
}

// Grabs the window and puts it on the clipboard before saving, so the clipboard copy is made even
// when saving fails.
void MainWindow::slotDoScreenshot()
{
    const QPixmap screenshot = grab();
    qInfo().noquote() << tag() << ">> copying screenshot to clipboard..";
    QApplication::clipboard()->setPixmap(screenshot);

    // A name taken in the same second gets "-2", "-3", …: no screenshot is replaced.
    const QString stamp = Utility::UI::dateTimeStamp();
    QString path = QStringLiteral("%1/%2.%3").arg(_screenshot_module_dir, stamp, _screenshot_format);
    for (int n = 2; QFile::exists(path); ++n)
        path = QStringLiteral("%1/%2-%3.%4").arg(_screenshot_module_dir, stamp).arg(n).arg(_screenshot_format);
    qInfo().noquote() << tag() << ">> saving screenshot to: " + path;

    // Written completely or not at all.
    QSaveFile file(path);
    // The && chain stops at the first failing step, and commit replaces the target file only after
    // everything was written.
    const bool saved = file.open(QIODevice::WriteOnly)
                       && screenshot.save(&file, _screenshot_format.toLatin1().constData()) && file.commit();
    if (!saved) {
        // Discards the partial write; the warning shows the path that was attempted.
        file.cancelWriting();
        ZCore::Logger::showWarning(tag() + " >> " + qtTrId("nb_err_screenshot_failed") + path,
                                   qtTrId("nb_err_warning_title"), this);
        return;
    }
    Utility::UI::setButtonColor(_ui->b_do_screenshot, Qt::green);
    // The button stays green for 1500 ms, then gets its starting colour back; the timer is tied to
    // this window.
    QTimer::singleShot(SCREENSHOT_FEEDBACK_MS, this,
                       [this] { Utility::UI::setButtonColor(_ui->b_do_screenshot, _screenshot_btn_color); });
}

// Sets a user pause that is the inverse of the current paused state. With no active preset or no
// data scan, nothing happens.
void MainWindow::handleUserPauseScanToggle()
{
    auto& configurator = ZCore::AppConfigurator::instance();
    // Before any class is active there is no scan to pause.
    if (configurator.getActiveDeviceClass() == ZData::NO_DEVICE_CLASS)
        return;
    ZCore::AppConfigPreset* preset = configurator.getActivePreset();
    ZData::Abstract::ASDataScan* data_scan = preset ? preset->getDataScan() : nullptr;
    if (!data_scan)
        return;
    data_scan->setUserPause(!data_scan->isPaused());
}

// A paused scan disables and greys the toggle, and the icon is updated from the same flag.
void MainWindow::slotScanPause(bool is_paused)
{
    _ui->b_toggle_scan_pause->setEnabled(!is_paused);
    Utility::UI::setButtonColor(_ui->b_toggle_scan_pause, is_paused ? Qt::gray : Qt::green);
    slotUserScanPause(is_paused);
}

void MainWindow::slotUserScanPause(bool is_user_paused)
{
    // A user pause shows the resume icon; otherwise the pause icon is shown.
    _ui->b_toggle_scan_pause->setIcon(QIcon(Utility::Image::loadPixmap(
        is_user_paused ? QStringLiteral(":/ui/resume_scan") : QStringLiteral(":/ui/pause_scan"))));
}

// This flag is also the value that saveSettings stores.
void MainWindow::slotToggleNavBar()
{
    _nav_bar_visible = !_nav_bar_visible;
    _ui->nav_bar_menu->setVisible(_nav_bar_visible);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    qInfo().noquote() << tag() << ">> closing application..";
    // Settings are unloaded before the other windows are closed and before the event reaches
    // QMainWindow.
    ZCore::MSettings::instance().unloadSettings();
    QApplication::closeAllWindows();
    QMainWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    switch (event->type()) {
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        // The refresh is queued on the event loop, so it runs after this palette or style change
        // has been processed.
        QTimer::singleShot(0, this, [this] { refreshConnectButton(); });
        break;
    default:
        break;
    }
}
