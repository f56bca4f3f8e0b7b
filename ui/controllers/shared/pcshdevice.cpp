/*
 * Runs the device page's firmware check and update flow on top of the serial port, TCP link,
 * device manager and server singletons. The flow shows the instrument's id and version, turns the
 * server's answer into an offer box and button colours, and queues either a reboot into update
 * mode or an immediate start through CommandQueue. loadResources must create the four dialogs
 * before loadUIConnections connects them, because that method asserts on the offer box;
 * unloadResources deletes them again. Once an update runs, _is_updating is true until a progress
 * at the dialog's maximum finishes it or failUpdate ends it, and every failure path checks that
 * flag first.
 */
#include "ui/controllers/shared/pcshdevice.h"

#include "core/common/enums.h"
#include "core/common/logger.h"
#include "core/common/modules/ui.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mconnection.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/dmi/mdeviceid.h"
#include "core/managers/mserver.h"
#include "core/services/abstract/asdatascan.h"
#include "ui/controllers/shared/firmwareoffer.h"
#include "ui/controllers/shared/shtheme.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMetaEnum>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace Controller {
namespace Shared {

namespace {

// Wait after a finished update before MConnection is asked to reconnect the same device over
// serial.
constexpr int SERIAL_RECONNECT_DELAY_MS = 1500;
// How long the "reboot the application" notice stays up after a finished update.
constexpr int FINISHED_NOTICE_MS = 2000;
// Reboot over TCP: the link closes 100 ms after the command is sent and reopens 3000 ms after
// closing, about 3.1 s in all.
constexpr int TCP_REBOOT_CLOSE_MS = 100;
constexpr int TCP_REBOOT_REOPEN_MS = 3000;
// After an update over TCP: the link closes after 500 ms and reopens 5000 ms later, so 5.5 s pass
// before reconnecting.
constexpr int TCP_UPDATE_CLOSE_MS = 500;
constexpr int TCP_UPDATE_REOPEN_MS = 5000;

Qt::WindowFlags withoutCloseButton(Qt::WindowFlags flags)
{
    // CustomizeWindowHint makes the window manager honour the single button hints, so clearing
    // WindowCloseButtonHint removes the close button. The user cannot dismiss such a window; the
    // code must hide it.
    return (flags | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint;
}

// Builds a hidden, buttonless, plain-text information box without a close button. It only
// disappears when code hides it. The caller deletes it (see unloadResources).
QMessageBox* makeNotice(QWidget* parent)
{
    auto* box = new QMessageBox(parent);
    box->setStandardButtons(QMessageBox::NoButton);
    box->setTextFormat(Qt::PlainText);
    box->setIcon(QMessageBox::Information);
    box->setWindowFlags(withoutCloseButton(box->windowFlags()));
    box->hide();
    return box;
}

} // namespace

// Static and shared by every PCShDevice; false until the start-up code calls
// setForceFirmwareUpdate().
bool PCShDevice::s_force_firmware_update = false;

PCShDevice::PCShDevice(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCShDevice");
}

void PCShDevice::setForceFirmwareUpdate(bool force)
{
    s_force_firmware_update = force;
}

bool PCShDevice::isForceFirmwareUpdate()
{
    return s_force_firmware_update;
}

void PCShDevice::initPage()
{
    qDebug().noquote() << tag() << ">> initPage..";
    APgController::initPage();
    if (!_ui)
        return;
    // All three colours start as the update button's palette colour. slotThemeChanged relies on
    // this to tell which buttons still show the default.
    _default_button_color = _ui->b_sh_do_update->palette().color(QPalette::Button);
    _check_button_color = _default_button_color;
    _update_button_color = _default_button_color;
}

// Every handle is stored in _connections so unloadUIConnections cuts exactly these. Calling this
// twice without unloading in between connects each slot twice.
bool PCShDevice::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections..";
    auto& port = ZData::DM::SerialPort::instance();
    auto& device = ZData::MDevice::instance();
    auto& server = ZData::MServer::instance();
    // The serial port's close and loss, and the device manager's start-up, version, erase,
    // progress and failure signals, are what move this page through the update flow.
    _connections << connect(&port, &ZData::DM::SerialPort::signalClosed, this, &PCShDevice::slotResetDeviceInfo)
                 << connect(&port, &ZData::DM::SerialPort::signalLost, this, &PCShDevice::slotLostDevice)
                 << connect(&device, &ZData::MDevice::signalStartupFinished, this,
                            &PCShDevice::slotDeviceStartupFinished)
                 << connect(&device, &ZData::MDevice::signalFirmwareBinaryMissing, this,
                            &PCShDevice::slotFirmwareBinaryMissing)
                 << connect(&device, &ZData::MDevice::signalGotActualVersion, this, &PCShDevice::slotGotActualVersion)
                 << connect(&device, &ZData::MDevice::signalUpdateStarted, this, &PCShDevice::slotUpdateStarted)
                 << connect(&device, &ZData::MDevice::signalUpdateProgress, this, &PCShDevice::slotUpdateProgress)
                 << connect(&device, &ZData::MDevice::signalStartedErasingFirmware, this,
                            &PCShDevice::slotStartedErasingFirmware)
                 << connect(&device, &ZData::MDevice::signalFinishedErasingFirmware, this,
                            &PCShDevice::slotFinishedErasingFirmware)
                 << connect(&device, &ZData::MDevice::signalUpdateFailed, this, &PCShDevice::slotUpdateFailed)
                 << connect(&server, &ZData::MServer::signalDisabledUpdate, this, &PCShDevice::slotDisabledUpdate)
                 << connect(&server, &ZData::MServer::signalSentRequest, this, &PCShDevice::slotServerSentRequest);
    if (_ui) {
        _connections << connect(_ui->b_sh_device_id, &QPushButton::released, this, &PCShDevice::slotDeviceIdPressed)
                     << connect(_ui->b_sh_check_update, &QPushButton::released, this,
                                &PCShDevice::slotCheckUpdatePressed)
                     << connect(_ui->b_sh_do_update, &QPushButton::released, this, &PCShDevice::slotTryInitUpdate);
    }
    // Precondition: loadResources has already created the offer box.
    Z_ASSERT((_upgrade_offer_msg) != nullptr);
    if (_upgrade_offer_msg)
        _connections << connect(_upgrade_offer_msg, &QMessageBox::finished, this,
                                &PCShDevice::slotUpgradeOfferFinished);
    return APgController::loadUIConnections();
}

bool PCShDevice::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections..";
    // Only this page's stored connections are cut here; the base class handles its own in
    // APgController::unloadUIConnections.
    for (const QMetaObject::Connection& connection : qAsConst(_connections))
        disconnect(connection);
    _connections.clear();
    return APgController::unloadUIConnections();
}

void PCShDevice::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    APgController::loadResources();
    // The dialog has no cancel button, so an update cannot be aborted from it. cancel() resets it
    // and keeps QProgressDialog from showing itself once its minimum duration passes.
    _progress_dialog = new QProgressDialog(_parent, Qt::WindowFlags());
    _progress_dialog->setCancelButton(nullptr);
    _progress_dialog->cancel();
    _progress_dialog->setWindowFlags(withoutCloseButton(_progress_dialog->windowFlags()));

    // A Yes/No question whose answer reaches slotUpgradeOfferFinished through its finished signal.
    // Yes is the default button.
    _upgrade_offer_msg = new QMessageBox(_parent);
    _upgrade_offer_msg->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    _upgrade_offer_msg->setDefaultButton(QMessageBox::Yes);
    _upgrade_offer_msg->setTextFormat(Qt::PlainText);
    _upgrade_offer_msg->setIcon(QMessageBox::Question);
    _upgrade_offer_msg->hide();

    _erasing_firmware_msg = makeNotice(_parent);
    _finished_update_msg = makeNotice(_parent);
    // A theme applied while the page was unloaded reaches the new boxes too.
    applyMessageBoxTheme(_upgrade_offer_msg);
    applyMessageBoxTheme(_erasing_firmware_msg);
    applyMessageBoxTheme(_finished_update_msg);
}

void PCShDevice::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    // These are deleted explicitly even though they are parented to the main window, so they do
    // not outlive an unloaded page. Resetting each pointer to null makes the null checks in the
    // slots skip them.
    delete _progress_dialog;
    _progress_dialog = nullptr;
    delete _upgrade_offer_msg;
    _upgrade_offer_msg = nullptr;
    delete _erasing_firmware_msg;
    _erasing_firmware_msg = nullptr;
    delete _finished_update_msg;
    _finished_update_msg = nullptr;
    APgController::unloadResources();
}

void PCShDevice::slotRetranslate()
{
    APgController::slotRetranslate();
    // Texts are set again on each language change; the null checks keep the slots usable when
    // resources are not loaded.
    Z_ASSERT((_progress_dialog) != nullptr);
    Z_ASSERT((_upgrade_offer_msg) != nullptr);
    Z_ASSERT((_erasing_firmware_msg) != nullptr);
    Z_ASSERT((_finished_update_msg) != nullptr);
    if (_progress_dialog) {
        _progress_dialog->setWindowTitle(qtTrId("nb_window_title"));
        _progress_dialog->setLabelText(qtTrId("nb_pgdevice_updating"));
    }
    if (_upgrade_offer_msg) {
        _upgrade_offer_msg->setWindowTitle(qtTrId("nb_pgdevice_new_update_title"));
        _upgrade_offer_msg->setText(qtTrId("nb_pgdevice_new_update_text"));
    }
    if (_erasing_firmware_msg) {
        _erasing_firmware_msg->setWindowTitle(qtTrId("nb_pgdevice_erasing_firmware_title"));
        _erasing_firmware_msg->setText(qtTrId("nb_pgdevice_erasing_firmware_message"));
    }
    if (_finished_update_msg) {
        _finished_update_msg->setWindowTitle(qtTrId("nb_pgdevice_reboot_app_title"));
        _finished_update_msg->setText(qtTrId("nb_pgdevice_reboot_app_text"));
    }
}

// ---- theme ----

void PCShDevice::slotThemeChanged(int theme_index)
{
    Q_UNUSED(theme_index)
    Z_ASSERT((_ui) != nullptr);
    if (!_ui)
        return;
    Z_ASSERT((_ui->b_sh_check_update) != nullptr);
    Z_ASSERT((_ui->b_sh_do_update) != nullptr);
    // Only colours still equal to the old default follow the new theme; state colours stay.
    // Example: check green and update default before the change gives check still green and update
    // the new default after it.
    const QColor old_default = _default_button_color;
    _default_button_color = QApplication::palette().color(QPalette::Button);
    if (_check_button_color == old_default)
        _check_button_color = _default_button_color;
    if (_update_button_color == old_default)
        _update_button_color = _default_button_color;
    // Palettes are reset to the application's before the stored colours are applied again on top.
    _ui->b_sh_check_update->setPalette(QApplication::palette());
    _ui->b_sh_do_update->setPalette(QApplication::palette());
    setCheckButtonColor(_check_button_color);
    setUpdateButtonColor(_update_button_color);
    applyMessageBoxTheme(_upgrade_offer_msg);
    applyMessageBoxTheme(_erasing_firmware_msg);
    applyMessageBoxTheme(_finished_update_msg);
    if (_progress_dialog)
        _progress_dialog->setPalette(QApplication::palette());
}

void PCShDevice::applyMessageBoxTheme(QWidget* box)
{
    // Static wrapper so each box passes through the same Theme call.
    Theme::applyMessageBoxTheme(box);
}

// ---- device display ----

void PCShDevice::slotDeviceStartupFinished()
{
    // Called after each start-up. The labels show the new instrument, and any offer still open for
    // the previous one is withdrawn.
    const ZData::TDeviceInfo& info = ZData::MDevice::instance().deviceInfo();
    // A new start-up: what the server said about an earlier instrument no longer holds.
    _is_binary_missing = false;
    hidePendingOffer();
    if (!_ui)
        return;
    // slotDeviceIdPressed strips newlines from this text before copying it.
    _ui->b_sh_device_id->setText(FirmwareOffer::deviceIdButtonText(info.id()));
    _ui->l_sh_device_version->setText(info.firmware().toString());
}

// Runs when the serial port closes: labels become N/A, both buttons are disabled and the
// missing-image flag is forgotten. slotLostDevice then runs, so a running update fails; otherwise
// the update button ends red, not in the default colour set just before.
void PCShDevice::slotResetDeviceInfo()
{
    if (_ui) {
        const QString na = qtTrId("nb_window_na");
        _ui->b_sh_device_id->setText(na);
        _ui->l_sh_device_version->setText(na);
        _ui->l_sh_actual_version->setText(na);
    }
    setUpdateButtonsEnabled(false, false);
    setCheckButtonColor(_default_button_color);
    setUpdateButtonColor(_default_button_color);
    _is_binary_missing = false;
    slotLostDevice();
}

void PCShDevice::slotDeviceIdPressed()
{
    if (!_ui)
        return;
    QString text = _ui->b_sh_device_id->text();
    // The button text may span lines; the copied id is one line.
    text.remove(QLatin1Char('\n'));
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

// ---- check ----

void PCShDevice::slotCheckUpdatePressed()
{
    qInfo().noquote() << tag() << "<< 'check for updates' button was pressed";
    // Marks the check as asked for by the user. Only then does slotGotActualVersion show the "no
    // update" or missing-image messages; automatic checks after start-up stay silent.
    _is_check_requested = true;
    // Both buttons stay disabled until the server's answer re-enables them.
    setUpdateButtonsEnabled(false, false);
    slotCheckUpdate();
}

void PCShDevice::slotCheckUpdate()
{
    ZData::DM::CommandQueue::instance().pushServerCommand(
        static_cast<quint16>(ZData::EDeviceCommands::S_GET_ACTUAL_VERSION), false);
}

void PCShDevice::slotServerSentRequest()
{
    // Any server request locks both buttons; slotGotActualVersion or slotDisabledUpdate enable
    // them again.
    setUpdateButtonsEnabled(false, false);
}

void PCShDevice::slotFirmwareBinaryMissing()
{
    // Read by the next FirmwareOffer::evaluate. It is cleared on each start-up and on each reset
    // of the device info.
    _is_binary_missing = true;
    if (_is_updating)
        failUpdate(QStringLiteral(">> the server has no firmware image for the running update"));
}

void PCShDevice::slotDisabledUpdate()
{
    if (_is_updating) {
        failUpdate(QStringLiteral(">> the server disabled the running update"));
        return;
    }
    // Outside an update, the answer marks the check button red and leaves only the check button
    // enabled.
    setCheckButtonColor(Qt::red);
    setUpdateButtonsEnabled(true, false);
}

void PCShDevice::slotGotActualVersion(QString actual_version_string)
{
    // The flag is read and cleared first, so every return path below clears it.
    const bool was_requested = _is_check_requested;
    _is_check_requested = false;
    const FirmwareOffer::TDecision decision =
        FirmwareOffer::evaluate(actual_version_string, ZData::MDevice::instance().deviceInfo().firmware(),
                                s_force_firmware_update, _is_binary_missing);
    // An unreadable answer shows N/A and allows a new check. Button colours are not touched on
    // this path.
    if (decision.result == FirmwareOffer::EResult::UNPARSABLE) {
        hidePendingOffer();
        if (_ui)
            _ui->l_sh_actual_version->setText(QStringLiteral("N/A"));
        setUpdateButtonsEnabled(true, false);
        return;
    }
    setCheckButtonColor(_default_button_color);
    setUpdateButtonColor(_default_button_color);
    // The missing-image case below disables the update button again, whatever isOffered()
    // returned.
    setUpdateButtonsEnabled(true, decision.isOffered());
    if (_ui)
        _ui->l_sh_actual_version->setText(decision.actual.toString());

    switch (decision.result) {
    case FirmwareOffer::EResult::OFFERED:
        // show() keeps the box modeless; the answer arrives later through
        // slotUpgradeOfferFinished.
        setCheckButtonColor(Qt::green);
        setUpdateButtonColor(_default_button_color);
        Z_ASSERT((_upgrade_offer_msg) != nullptr);
        if (_upgrade_offer_msg)
            _upgrade_offer_msg->show();
        break;
    case FirmwareOffer::EResult::OFFERED_BINARY_MISSING:
        hidePendingOffer();
        setUpdateButtonsEnabled(true, false);
        setCheckButtonColor(Qt::yellow);
        setUpdateButtonColor(Qt::red);
        if (was_requested)
            ZCore::Logger::showWarning(tag() + " >> " + qtTrId("nb_pgdevice_firmware_binary_missing"), nullptr);
        break;
    // Every other result withdraws an open offer and shows the "no update" box only to a user who
    // pressed the check button.
    default:
        hidePendingOffer();
        if (was_requested)
            ZCore::Logger::showInformation(tag() + " >> " + qtTrId("nb_pgdevice_no_update_text"),
                                           qtTrId("nb_pgdevice_no_update_title"), _parent);
        break;
    }
}

void PCShDevice::hidePendingOffer()
{
    if (_upgrade_offer_msg)
        _upgrade_offer_msg->hide();
}

// ---- offer and start ----

void PCShDevice::slotUpgradeOfferFinished(int dialog_result)
{
    // Yes takes the same path as the update button, but only while that button is still enabled. A
    // later check, loss or reset disables it.
    if (dialog_result == QMessageBox::Yes) {
        // No flash without a current check: the offer must still stand for this instrument.
        if (!_ui || !_ui->b_sh_do_update->isEnabled()) {
            qInfo().noquote() << tag() << ">> upgrade offer accepted, but the update is no longer offered";
            return;
        }
        slotTryInitUpdate();
        return;
    }
    const QMetaObject& meta = QMessageBox::staticMetaObject;
    // valueToKey returns null when no enumerator key matches, hence the empty fallback. Example:
    // QMessageBox::No logs "No".
    const char* name = meta.enumerator(meta.indexOfEnumerator("StandardButtons")).valueToKey(dialog_result);
    qDebug().noquote() << tag() << ">> upgrade offer wasn't accepted: " + QString::fromLatin1(name ? name : "");
}

void PCShDevice::slotTryInitUpdate()
{
    qInfo().noquote() << tag() << "<< 'update firmware' button was pressed";
    // Clears an erase notice or progress dialog left by an earlier attempt before the new one
    // starts.
    Z_ASSERT((_erasing_firmware_msg) != nullptr);
    Z_ASSERT((_progress_dialog) != nullptr);
    if (_erasing_firmware_msg)
        _erasing_firmware_msg->hide();
    if (_progress_dialog)
        _progress_dialog->cancel();
    setUpdateButtonsEnabled(false, false);
    tryUpdate();
}

void PCShDevice::tryUpdate()
{
    setCheckButtonColor(_default_button_color);
    auto& device = ZData::MDevice::instance();
    // An instrument already in its bootloader gets the start command directly, with no reboot,
    // notice or scan pause.
    if (device.deviceInfo().state() == ZData::EDeviceStates::BOOTLOADER) {
        ZData::DM::CommandQueue::instance().pushCommand(ZData::MDevice::START_UPDATE, false);
        return;
    }
    // The id is captured before the blocking notice and compared after it, as the existing check
    // below does.
    const QString device_id = device.deviceInfo().id();
    ZCore::Logger::execInformation(tag() + " >> " + qtTrId("nb_pgdevice_reboot_update_text"),
                                   qtTrId("nb_pgdevice_reboot_update_title"), nullptr);
    // The notice waited for the user: only the instrument it was shown for may be rebooted.
    if (!device.isAnyLinkOpen() || device.deviceInfo().id() != device_id) {
        qWarning().noquote() << tag() << ">> the device was lost before the reboot into update mode; nothing sent";
        return;
    }
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getActivePreset();
    ZData::Abstract::ASDataScan* data_scan = preset ? preset->getDataScan() : nullptr;
    // The scan is paused only if it is running, so a pause the user set stays as it is.
    if (data_scan && !data_scan->isPaused()) {
        qInfo().noquote() << tag() << ">> Pausing scan before device reboot...";
        data_scan->setUserPause(true);
    }
    // deviceInfo() is read as a copy, changed and written back, because the marker cannot be set
    // on the returned value in place.
    ZData::TDeviceInfo info = device.deviceInfo();
    info.setUpdateMarker(true);
    device.setDeviceInfo(info);

    // The lambda captures the tag by value and no page pointer, so it can run from the queue at
    // any later time.
    const QString page_tag = tag();
    // Called by CommandQueue with the queued header. Over TCP the reboot is sent without waiting
    // for a reply, and the link is then closed and reopened on the same endpoint. Otherwise the
    // command goes through the normal send path, and an open serial port is flushed.
    auto reboot_sender = [page_tag](const ZData::TCommandHeader& header) {
        qInfo().noquote() << page_tag << ">> Sending reboot command to device...";
        auto& link = ZData::DM::TcpLink::instance();
        if (link.isOpen()) {
            qInfo().noquote() << page_tag << ">> TCP: Sending reboot command without waiting for reply...";
            ZData::MDevice::instance().sendRequestNoReply(header.command(), QByteArray(), header.options());
            // The endpoint is read before closing, so the reopen targets the link that was open.
            const QString endpoint = link.config().name;
            QTimer::singleShot(TCP_REBOOT_CLOSE_MS, [page_tag, endpoint] {
                qInfo().noquote() << page_tag << ">> Closing TCP connection to allow device reboot...";
                ZData::DM::TcpLink::instance().close();
                QTimer::singleShot(TCP_REBOOT_REOPEN_MS, [page_tag, endpoint] {
                    qInfo().noquote() << page_tag << ">> Reconnecting to device in bootloader mode via TCP...";
                    ZData::DM::TcpLink::instance().open(endpoint);
                });
            });
            return;
        }
        ZData::MDevice::instance().sendCommand(header);
        QSerialPort* port = ZData::DM::SerialPort::instance().port();
        if (port && port->isOpen()) {
            qInfo().noquote() << page_tag << ">> Flushing SerialPort...";
            port->flush();
        }
    };
    ZData::DM::CommandQueue::instance().push(static_cast<quint16>(ZData::EDeviceCommands::A_REBOOT_TO_UPDATE_MODE),
                                             reboot_sender, 0, false);
}

// ---- erase and upload ----

void PCShDevice::slotUpdateStarted()
{
    Z_ASSERT((_erasing_firmware_msg) != nullptr);
    if (_erasing_firmware_msg)
        _erasing_firmware_msg->hide();
    setUpdateButtonColor(Qt::yellow);
    // Progress starts again from 0 for this attempt; failUpdate logs the last value reached.
    _update_progress = 0;
    // From here on the update runs: its end is either 100 % or a failure.
    _is_updating = true;
}

void PCShDevice::slotStartedErasingFirmware()
{
    Z_ASSERT((_erasing_firmware_msg) != nullptr);
    if (_erasing_firmware_msg) {
        // The theme is applied again just before showing, in case it changed while the box was
        // hidden.
        applyMessageBoxTheme(_erasing_firmware_msg);
        _erasing_firmware_msg->show();
    }
    // Erasing already counts as a running update, so a loss during the erase fails it.
    _is_updating = true;
}

void PCShDevice::slotFinishedErasingFirmware()
{
    Z_ASSERT((_erasing_firmware_msg) != nullptr);
    if (_erasing_firmware_msg)
        _erasing_firmware_msg->hide();
}

void PCShDevice::slotUpdateProgress(int progress)
{
    Z_ASSERT((_progress_dialog) != nullptr);
    Z_ASSERT((_finished_update_msg) != nullptr);
    // The dialog is shown on the first progress report only, as window-modal and without a cancel
    // button.
    if (_progress_dialog && _progress_dialog->isHidden()) {
        _progress_dialog->setWindowModality(Qt::WindowModal);
        _progress_dialog->setCancelButton(nullptr);
        _progress_dialog->show();
    }
    _is_updating = true;
    _update_progress = progress;
    // QProgressDialog's default maximum is 100, and 100 is also used when there is no dialog.
    // Example: 57 returns at once; 100 finishes the update.
    const int maximum = _progress_dialog ? _progress_dialog->maximum() : 100;
    if (_progress_dialog)
        _progress_dialog->setValue(progress);
    if (progress < maximum)
        return;

    setUpdateButtonColor(Qt::green);
    _is_updating = false;
    _update_progress = 0;
    // Automatic reconnection is enabled again once the update has finished.
    ZData::MConnection::instance().setAutoReconnectEnabled(true);
    const bool tcp_open = ZData::DM::TcpLink::instance().isOpen();
    const QString device_id = ZData::MDevice::instance().deviceInfo().id();
    // A serial reconnect is scheduled only without an open TCP link and with a known id. Passing
    // this as context drops the timer if the page is destroyed first.
    if (!tcp_open && !device_id.isEmpty()) {
        qInfo().noquote() << tag() << ">> scheduling serial reconnect after firmware update for device: " + device_id;
        QTimer::singleShot(SERIAL_RECONNECT_DELAY_MS, this,
                           [device_id] { ZData::MConnection::instance().initReconnect(device_id, true); });
    }
    Utility::UI::showTemporarily(_finished_update_msg, FINISHED_NOTICE_MS);
    if (tcp_open) {
        qInfo().noquote() << tag() << ">> Update finished, scheduling TCP reconnection...";
        scheduleTcpReconnect();
    }
}

void PCShDevice::scheduleTcpReconnect()
{
    // The endpoint is taken now; the nested timers close the link after 500 ms and reopen it 5000
    // ms later.
    const QString endpoint = ZData::DM::TcpLink::instance().config().name;
    QTimer::singleShot(TCP_UPDATE_CLOSE_MS, [endpoint] {
        ZData::DM::TcpLink::instance().close();
        QTimer::singleShot(TCP_UPDATE_REOPEN_MS, [endpoint] {
            qInfo().noquote() << "[PCShDevice] >> Reconnecting to device after update...";
            ZData::DM::TcpLink::instance().open(endpoint);
        });
    });
}

// ---- failure and loss ----

void PCShDevice::slotUpdateFailed()
{
    // Ignores reports arriving when no update runs, so a finished or already failed update never
    // gets a second warning.
    if (!_is_updating) {
        qInfo().noquote() << tag() << ">> update failure reported with no update running";
        return;
    }
    failUpdate(QStringLiteral(">> the device manager reports the update as failed"));
}

void PCShDevice::failUpdate(const QString& reason)
{
    // Example log: "... failed at 42%".
    qWarning().noquote() << tag() << reason + QStringLiteral(" at %1%").arg(_update_progress);
    // Cleared first, so later failure or loss signals for the same attempt hit the _is_updating
    // guards.
    _is_updating = false;
    _update_progress = 0;
    Z_ASSERT((_erasing_firmware_msg) != nullptr);
    Z_ASSERT((_progress_dialog) != nullptr);
    if (_erasing_firmware_msg)
        _erasing_firmware_msg->hide();
    setUpdateButtonColor(Qt::red);
    qInfo().noquote() << tag() << ">> resuming device ID scanning after failed update...";
    // Device-ID scanning is started again after the failure.
    ZData::MDeviceID::instance().startScanning();
    if (_progress_dialog)
        _progress_dialog->cancel();
    ZCore::Logger::showWarning(tag() + " >> " + qtTrId("nb_pgdevice_update_failed_text"),
                               qtTrId("nb_pgdevice_update_failed_title"), _parent);
}

void PCShDevice::slotLostDevice()
{
    // Runs on serial loss and from slotResetDeviceInfo. It withdraws the offer, locks both buttons
    // and removes the erase notice before deciding whether a running update has failed.
    Z_ASSERT((_upgrade_offer_msg) != nullptr);
    hidePendingOffer();
    setUpdateButtonsEnabled(false, false);
    setCheckButtonColor(_default_button_color);
    if (_erasing_firmware_msg)
        _erasing_firmware_msg->hide();
    if (_is_updating) {
        // Only an acknowledged 100 % is a finished update; anything short of it failed.
        failUpdate(QStringLiteral(">> Device lost during update"));
        return;
    }
    // Without a running update, a loss marks the update button red and drops any progress dialog.
    setUpdateButtonColor(Qt::red);
    if (_progress_dialog)
        _progress_dialog->cancel();
}

// ---- helpers ----

void PCShDevice::setCheckButtonColor(const QColor& colour)
{
    // The colour is stored even without a UI, so slotThemeChanged can apply it again later.
    _check_button_color = colour;
    if (_ui)
        Utility::UI::setButtonColor(_ui->b_sh_check_update, colour);
}

void PCShDevice::setUpdateButtonColor(const QColor& colour)
{
    _update_button_color = colour;
    if (_ui)
        Utility::UI::setButtonColor(_ui->b_sh_do_update, colour);
}

// Does nothing when the page has no UI; callers need no check of their own.
void PCShDevice::setUpdateButtonsEnabled(bool check, bool update)
{
    if (!_ui)
        return;
    _ui->b_sh_check_update->setEnabled(check);
    _ui->b_sh_do_update->setEnabled(update);
}

} // namespace Shared
} // namespace Controller
