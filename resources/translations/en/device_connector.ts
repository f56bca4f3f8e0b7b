<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="devcon_window_title">
        <source>Select device..</source>
        <translation>Select device..</translation>
    </message>
    <message id="devcon_available_devices">
        <source>Available devices:</source>
        <translation>Available devices:</translation>
    </message>
    <message id="devcon_tab_serial">
        <source>Serial</source>
        <translation>Serial</translation>
    </message>
    <message id="devcon_tab_tcp">
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message id="devcon_group_tcp_connection">
        <source>TCP Connection</source>
        <translation>TCP Connection</translation>
    </message>
    <message id="devcon_label_status">
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message id="devcon_label_port">
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message id="devcon_label_ip">
        <source>IP Address:</source>
        <translation>IP Address:</translation>
    </message>
    <message id="devcon_btn_refresh">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="devcon_btn_connect">
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message id="devcon_btn_disconnect">
        <source>Disconnect from the current device</source>
        <translation>Disconnect from the current device</translation>
    </message>
    <message id="devcon_placeholder_ip">
        <source>192.168.1.100</source>
        <translation>192.168.1.100</translation>
    </message>
    <message id="devcon_state_title">
        <source>State:</source>
        <translation>State:</translation>
    </message>
    <message id="devcon_module_title">
        <source>Module:</source>
        <translation>Module:</translation>
    </message>
    <message id="devcon_cur_ver_title">
        <source>Current
version:</source>
        <translation>Current
version:</translation>
    </message>
    <message id="devcon_status_not_connected">
        <source>Not connected</source>
        <translation>Not connected</translation>
    </message>
    <message id="devcon_status_connecting">
        <source>Connecting...</source>
        <translation>Connecting...</translation>
    </message>
    <message id="devcon_status_connected_to">
        <source>Connected to %1</source>
        <translation>Connected to %1</translation>
    </message>
    <message id="devcon_status_connected">
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message id="devcon_status_lost">
        <source>Lost connection</source>
        <translation>Lost connection</translation>
    </message>
    <message id="devcon_err_ip_empty">
        <source>IP address is empty</source>
        <translation>IP address is empty</translation>
    </message>
    <message id="devcon_err_port_invalid">
        <source>Invalid port number</source>
        <translation>Invalid port number</translation>
    </message>
    <message id="devcon_err_ip_invalid">
        <source>Invalid IP address or host name</source>
        <translation>Invalid IP address or host name</translation>
    </message>
</context>
</TS>
