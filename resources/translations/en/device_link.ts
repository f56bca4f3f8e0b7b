<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_device_startup_missing_id">
        <source>failed to get ID of current device. It'll be disconnected.</source>
        <translation>failed to get ID of current device. It'll be disconnected.</translation>
    </message>
    <message id="nb_device_startup_missing_type_or_state">
        <source>failed to get type or state of current device. It'll be disconnected.</source>
        <translation>failed to get type or state of current device. It'll be disconnected.</translation>
    </message>
    <message id="nb_device_startup_missing_firmware_version">
        <source>failed to get firmware version of current device. It'll be disconnected.</source>
        <translation>failed to get firmware version of current device. It'll be disconnected.</translation>
    </message>
    <message id="nb_device_firmware_version_update_required">
        <source>firmware version of connected device is lower than the minimum required one for its module to run properly.
Please, update firmware version of this device.</source>
        <translation>firmware version of connected device is lower than the minimum required one for its module to run properly.
Please, update firmware version of this device.</translation>
    </message>
    <message id="nb_err_autoreconnect_cannot_init">
        <source>can't init auto-reconnect: last used device ID is undefined.
Please, connect it manually later.</source>
        <translation>can't init auto-reconnect: last used device ID is undefined.
Please, connect it manually later.</translation>
    </message>
    <message id="nb_err_autoreconnect_failed">
        <source>couldn't auto-reconnect to device.
Please, connect it manually later.</source>
        <translation>couldn't auto-reconnect to device.
Please, connect it manually later.</translation>
    </message>
</context>
</TS>
