<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="devcon_window_title">
        <source>Select device..</source>
        <translation>Выбор устройства..</translation>
    </message>
    <message id="devcon_available_devices">
        <source>Available devices:</source>
        <translation>Доступные устройства:</translation>
    </message>
    <message id="devcon_tab_serial">
        <source>Serial</source>
        <translation>Последовательный порт</translation>
    </message>
    <message id="devcon_tab_tcp">
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message id="devcon_group_tcp_connection">
        <source>TCP Connection</source>
        <translation>Подключение по TCP</translation>
    </message>
    <message id="devcon_label_status">
        <source>Status:</source>
        <translation>Состояние:</translation>
    </message>
    <message id="devcon_label_port">
        <source>Port:</source>
        <translation>Порт:</translation>
    </message>
    <message id="devcon_label_ip">
        <source>IP Address:</source>
        <translation>IP-адрес:</translation>
    </message>
    <message id="devcon_btn_refresh">
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message id="devcon_btn_connect">
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message id="devcon_btn_disconnect">
        <source>Disconnect from the current device</source>
        <translation>Отключиться от текущего устройства</translation>
    </message>
    <message id="devcon_placeholder_ip">
        <source>192.168.1.100</source>
        <translation>192.168.1.100</translation>
    </message>
    <message id="devcon_state_title">
        <source>State:</source>
        <translation>Состояние:</translation>
    </message>
    <message id="devcon_module_title">
        <source>Module:</source>
        <translation>Модуль:</translation>
    </message>
    <message id="devcon_cur_ver_title">
        <source>Current
version:</source>
        <translation>Текущая
версия:</translation>
    </message>
    <message id="devcon_status_not_connected">
        <source>Not connected</source>
        <translation>Не подключено</translation>
    </message>
    <message id="devcon_status_connecting">
        <source>Connecting...</source>
        <translation>Подключение...</translation>
    </message>
    <message id="devcon_status_connected_to">
        <source>Connected to %1</source>
        <translation>Подключено к %1</translation>
    </message>
    <message id="devcon_status_connected">
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message id="devcon_status_lost">
        <source>Lost connection</source>
        <translation>Соединение потеряно</translation>
    </message>
    <message id="devcon_err_ip_empty">
        <source>IP address is empty</source>
        <translation>IP-адрес не указан</translation>
    </message>
    <message id="devcon_err_port_invalid">
        <source>Invalid port number</source>
        <translation>Неверный номер порта</translation>
    </message>
    <message id="devcon_err_ip_invalid">
        <source>Invalid IP address or host name</source>
        <translation>Неверный IP-адрес или имя хоста</translation>
    </message>
</context>
</TS>
