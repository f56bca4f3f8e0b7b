#pragma once

// Controller::Shared::PCShDevice — the device page (p_sh_device), shown for every device class: the
// connected instrument's id (a button that copies it) and firmware version, the newest version the
// maker's server knows, and the firmware check and update flow with its four dialogs.
//
// Flow: after each start-up the device manager asks the server by itself; the check button asks
// again. A newer valid version (or any valid one with "force_firmware_update") is offered; accepting
// the offer (or pressing the update button while it is enabled) reboots an instrument in its
// application into its bootloader (blocking notice first, scan paused, update marker set, 0xA001) or
// starts the update at once in the bootloader (0x57A0). The device manager then erases and uploads;
// the page follows with its notices, a progress dialog and the button colours. Only a progress of
// 100 is a finished update: a loss of the instrument, MDevice::signalUpdateFailed, or a missing
// image / disabled update announced after the update started end it as failed (update button red,
// serial scan restarted, progress dialog cancelled, one "Firmware update failed" warning).
//
// The start-up hands the "force_firmware_update" launch flag over with setForceFirmwareUpdate()
// before the event loop (false by default). The repository connects
// PCShSettings::signalThemeChanged to slotThemeChanged once, for the whole run.

#include "ui/controllers/abstract/apgcontroller.h"

#include <QColor>
#include <QPointer>

class QMessageBox;
class QProgressDialog;

namespace Controller {
namespace Shared {

class PCShDevice : public Abstract::APgController
{
    Q_OBJECT

public:
    PCShDevice(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);

    static void setForceFirmwareUpdate(bool force);
    static bool isForceFirmwareUpdate();

    void initPage() override;

    // Read-only views for the window's owner and tests.
    QProgressDialog* progressDialog() const { return _progress_dialog; }
    QMessageBox* upgradeOfferBox() const { return _upgrade_offer_msg; }
    QMessageBox* erasingFirmwareBox() const { return _erasing_firmware_msg; }
    QMessageBox* finishedUpdateBox() const { return _finished_update_msg; }
    bool isUpdating() const { return _is_updating; }
    bool isBinaryMissing() const { return _is_binary_missing; }

protected:
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;

public Q_SLOTS:
    void slotThemeChanged(int theme_index);
    void slotRetranslate() override;
    void slotDeviceIdPressed();
    void slotResetDeviceInfo();
    void slotLostDevice();
    void slotDeviceStartupFinished();
    void slotFirmwareBinaryMissing();
    void slotGotActualVersion(QString actual_version_string);
    void slotUpgradeOfferFinished(int dialog_result);
    void slotUpdateStarted();
    void slotUpdateProgress(int progress);
    void slotStartedErasingFirmware();
    void slotFinishedErasingFirmware();
    void slotDisabledUpdate();
    void slotServerSentRequest();
    void slotCheckUpdate();
    void slotCheckUpdatePressed();
    void slotTryInitUpdate();
    void slotUpdateFailed();

private:
    void tryUpdate();
    void failUpdate(const QString& reason);
    void scheduleTcpReconnect();
    void hidePendingOffer();
    void setCheckButtonColor(const QColor& colour);
    void setUpdateButtonColor(const QColor& colour);
    void setUpdateButtonsEnabled(bool check, bool update);
    static void applyMessageBoxTheme(QWidget* box);

    QProgressDialog* _progress_dialog = nullptr;
    QMessageBox* _upgrade_offer_msg = nullptr;
    QMessageBox* _erasing_firmware_msg = nullptr;
    QMessageBox* _finished_update_msg = nullptr;
    QColor _default_button_color;
    QColor _check_button_color;
    QColor _update_button_color;
    bool _is_updating = false;
    bool _is_check_requested = false;
    bool _is_binary_missing = false;
    int _update_progress = 0;
    QList<QMetaObject::Connection> _connections;

    static bool s_force_firmware_update;
};

} // namespace Shared
} // namespace Controller
