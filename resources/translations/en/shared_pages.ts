<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_window_na">
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message id="nb_pgdevice_updating">
        <source>Updating..</source>
        <translation>Updating..</translation>
    </message>
    <message id="nb_pgdevice_new_update_title">
        <source>New firmware version is available</source>
        <translation>New firmware version is available</translation>
    </message>
    <message id="nb_pgdevice_new_update_text">
        <source>Would you like to update your device's firmware now?</source>
        <translation>Would you like to update your device's firmware now?</translation>
    </message>
    <message id="nb_pgdevice_erasing_firmware_title">
        <source>Notification: erasing current firmware</source>
        <translation>Notification: erasing current firmware</translation>
    </message>
    <message id="nb_pgdevice_erasing_firmware_message">
        <source>Device is erasing current firmware. Please, wait until this process finishes.</source>
        <translation>Device is erasing current firmware. Please, wait until this process finishes.</translation>
    </message>
    <message id="nb_pgdevice_reboot_app_title">
        <source>Finished updating firmware</source>
        <translation>Finished updating firmware</translation>
    </message>
    <message id="nb_pgdevice_reboot_app_text">
        <source>The device will reboot into 'application' mode.
Please, wait.</source>
        <translation>The device will reboot into 'application' mode.
Please, wait.</translation>
    </message>
    <message id="nb_pgdevice_reboot_update_title">
        <source>Notification: firmware update</source>
        <translation>Notification: firmware update</translation>
    </message>
    <message id="nb_pgdevice_reboot_update_text">
        <source>The device will reboot into 'update' mode in order to proceed.
Please, click 'Ok' and wait.</source>
        <translation>The device will reboot into 'update' mode in order to proceed.
Please, click 'Ok' and wait.</translation>
    </message>
    <message id="nb_pgdevice_no_update_title">
        <source>Firmware is up-to-date</source>
        <translation>Firmware is up-to-date</translation>
    </message>
    <message id="nb_pgdevice_no_update_text">
        <source>You have the latest firmware version installed.</source>
        <translation>You have the latest firmware version installed.</translation>
    </message>
    <message id="nb_pgdevice_firmware_binary_missing">
        <source>firmware binary for current device is missing on the server. 
Please, contact support.</source>
        <translation>firmware binary for current device is missing on the server. 
Please, contact support.</translation>
    </message>
    <message id="nb_pgdevice_update_failed_title">
        <source>Firmware update failed</source>
        <translation>Firmware update failed</translation>
    </message>
    <message id="nb_pgdevice_update_failed_text">
        <source>Update process was interrupted.
Please, check your connection and try again.</source>
        <translation>Update process was interrupted.
Please, check your connection and try again.</translation>
    </message>
    <message id="nb_pgsettings_save_dialog_title">
        <source>Save preset</source>
        <translation>Save preset</translation>
    </message>
    <message id="nb_pgsettings_load_dialog_title">
        <source>Load preset</source>
        <translation>Load preset</translation>
    </message>
    <message id="nb_pgsettings_preset_file_filters">
        <source>All files (*);;Preset file (*.yaml)</source>
        <translation>All files (*);;Preset file (*.yaml)</translation>
    </message>
    <message id="nb_pgsettings_cant_save_preset">
        <source>preset cannot be saved to: %1.
Please, check target location</source>
        <translation>preset cannot be saved to: %1.
Please, check target location</translation>
    </message>
    <message id="nb_err_cant_request_os_open_appdata_folder">
        <source>Can't request OS to open application data directory.
Please, try to browse following path manually: </source>
        <translation>Can't request OS to open application data directory.
Please, try to browse following path manually: </translation>
    </message>
</context>
</TS>
