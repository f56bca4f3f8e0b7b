<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_window_na">
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message id="nb_pgdevice_updating">
        <source>Updating..</source>
        <translation>Идет обновление..</translation>
    </message>
    <message id="nb_pgdevice_new_update_title">
        <source>New firmware version is available</source>
        <translation>Доступна новая версия прошивки</translation>
    </message>
    <message id="nb_pgdevice_new_update_text">
        <source>Would you like to update your device's firmware now?</source>
        <translation>Вы хотите обновить прошивку устройства сейчас?</translation>
    </message>
    <message id="nb_pgdevice_erasing_firmware_title">
        <source>Notification: erasing current firmware</source>
        <translation>Уведомление: прошивка стирается</translation>
    </message>
    <message id="nb_pgdevice_erasing_firmware_message">
        <source>Device is erasing current firmware. Please, wait until this process finishes.</source>
        <translation>Устройство удаляет текущую прошивку. Пожалуйста, подождите пока этот процесс завершится.</translation>
    </message>
    <message id="nb_pgdevice_reboot_app_title">
        <source>Finished updating firmware</source>
        <translation>Обновление прошивки завершено</translation>
    </message>
    <message id="nb_pgdevice_reboot_app_text">
        <source>The device will reboot into 'application' mode.
Please, wait.</source>
        <translation>Устройство будет перезагружено в режим 'приложения'.
Пожалуйста, подождите.</translation>
    </message>
    <message id="nb_pgdevice_reboot_update_title">
        <source>Notification: firmware update</source>
        <translation>Уведомление: обновление прошивки</translation>
    </message>
    <message id="nb_pgdevice_reboot_update_text">
        <source>The device will reboot into 'update' mode in order to proceed.
Please, click 'Ok' and wait.</source>
        <translation>Устройство будет перезагружено в режим 'обновления'.
Пожалуйста, нажмите 'Ok' и подождите.</translation>
    </message>
    <message id="nb_pgdevice_no_update_title">
        <source>Firmware is up-to-date</source>
        <translation>Обновление прошивки не требуется</translation>
    </message>
    <message id="nb_pgdevice_no_update_text">
        <source>You have the latest firmware version installed.</source>
        <translation>На Вашем устройстве установлена последняя версия прошивки.</translation>
    </message>
    <message id="nb_pgdevice_firmware_binary_missing">
        <source>firmware binary for current device is missing on the server. 
Please, contact support.</source>
        <translation>файл прошивки для подключенного устройства отсутствует на сервере.
Пожалуйста, обратитесь в техническую поддержку.</translation>
    </message>
    <message id="nb_pgdevice_update_failed_title">
        <source>Firmware update failed</source>
        <translation>Не удалось обновить прошивку</translation>
    </message>
    <message id="nb_pgdevice_update_failed_text">
        <source>Update process was interrupted.
Please, check your connection and try again.</source>
        <translation>Процесс обновления прошивки был прерван.
Пожалуйста, проверьте соединение и попробуйте снова.</translation>
    </message>
    <message id="nb_pgsettings_save_dialog_title">
        <source>Save preset</source>
        <translation>Сохранить пресет</translation>
    </message>
    <message id="nb_pgsettings_load_dialog_title">
        <source>Load preset</source>
        <translation>Загрузить пресет</translation>
    </message>
    <message id="nb_pgsettings_preset_file_filters">
        <source>All files (*);;Preset file (*.yaml)</source>
        <translation>Все файлы (*);;Файл пресета (*.yaml)</translation>
    </message>
    <message id="nb_pgsettings_cant_save_preset">
        <source>preset cannot be saved to: %1.
Please, check target location</source>
        <translation>пресет не может быть сохранен в: %1.
Пожалуйста, проверьте место сохранения</translation>
    </message>
    <message id="nb_err_cant_request_os_open_appdata_folder">
        <source>Can't request OS to open application data directory.
Please, try to browse following path manually: </source>
        <translation>Не удалось попросить ОС открыть каталог данных приложения.
Пожалуйста, откройте следующий путь вручную: </translation>
    </message>
</context>
</TS>
