<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_window_title">
        <source>Tolvex VL</source>
        <translation>Tolvex VL</translation>
    </message>
    <message id="nb_device_state_mainapp">
        <source>Main app</source>
        <translation>Основная программа</translation>
    </message>
    <message id="nb_device_state_bootloader">
        <source>Bootloader</source>
        <translation>Загрузчик</translation>
    </message>
    <message id="nb_device_state_undef">
        <source>Undefined</source>
        <translation>Не определено</translation>
    </message>
    <message id="nb_err_server_lost_connection">
        <source>lost internet connection</source>
        <translation>потеряно подключение к интернету</translation>
    </message>
    <message id="nb_err_server_request_timeout">
        <source>reply timeout</source>
        <translation>истекло время ожидания ответа</translation>
    </message>
</context>
</TS>
