<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_window_title">
        <source>Tolvex VL</source>
        <translation>Tolvex VL</translation>
    </message>
    <message id="nb_device_state_mainapp">
        <source>Main app</source>
        <translation>Main app</translation>
    </message>
    <message id="nb_device_state_bootloader">
        <source>Bootloader</source>
        <translation>Bootloader</translation>
    </message>
    <message id="nb_device_state_undef">
        <source>Undefined</source>
        <translation>Undefined</translation>
    </message>
    <message id="nb_err_server_lost_connection">
        <source>lost internet connection</source>
        <translation>lost internet connection</translation>
    </message>
    <message id="nb_err_server_request_timeout">
        <source>reply timeout</source>
        <translation>reply timeout</translation>
    </message>
</context>
</TS>
