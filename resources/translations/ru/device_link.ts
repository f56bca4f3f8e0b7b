<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_device_startup_missing_id">
        <source>failed to get ID of current device. It'll be disconnected.</source>
        <translation>не удалось получить ID текущего устройства. Оно будет отключено.</translation>
    </message>
    <message id="nb_device_startup_missing_type_or_state">
        <source>failed to get type or state of current device. It'll be disconnected.</source>
        <translation>не удалось получить тип или состояние текущего устройства. Оно будет отключено.</translation>
    </message>
    <message id="nb_device_startup_missing_firmware_version">
        <source>failed to get firmware version of current device. It'll be disconnected.</source>
        <translation>не удалось получить версию прошивки текущего устройства. Оно будет отключено.</translation>
    </message>
    <message id="nb_device_firmware_version_update_required">
        <source>firmware version of connected device is lower than the minimum required one for its module to run properly.
Please, update firmware version of this device.</source>
        <translation>версия прошивки подключённого устройства ниже минимально необходимой для корректной работы его модуля.
Пожалуйста, обновите прошивку этого устройства.</translation>
    </message>
    <message id="nb_err_autoreconnect_cannot_init">
        <source>can't init auto-reconnect: last used device ID is undefined.
Please, connect it manually later.</source>
        <translation>не удаётся запустить автоматическое переподключение: ID последнего использованного устройства не определён.
Пожалуйста, подключите его вручную позже.</translation>
    </message>
    <message id="nb_err_autoreconnect_failed">
        <source>couldn't auto-reconnect to device.
Please, connect it manually later.</source>
        <translation>не удалось автоматически переподключиться к устройству.
Пожалуйста, подключите его вручную позже.</translation>
    </message>
</context>
</TS>
