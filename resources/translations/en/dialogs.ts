<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="bugreport_window_title">
        <source>Send bug report</source>
        <translation>Send bug report</translation>
    </message>
    <message id="bugreport_sender_info_title">
        <source>Sender information (required)</source>
        <translation>Sender information (required)</translation>
    </message>
    <message id="bugreport_sender_info_ph">
        <source>enter your email or telegram</source>
        <translation>enter your email or telegram</translation>
    </message>
    <message id="bugreport_summary_title">
        <source>Summary (optional)</source>
        <translation>Summary (optional)</translation>
    </message>
    <message id="bugreport_btn_send">
        <source> Send</source>
        <translation> Send</translation>
    </message>
    <message id="bugreport_btn_cancel">
        <source> Cancel</source>
        <translation> Cancel</translation>
    </message>
    <message id="nb_bugreport_failed_compress">
        <source>failed to archive: %1

Error text: %2</source>
        <translation>failed to archive: %1

Error text: %2</translation>
    </message>
    <message id="nb_bugreport_no_server">
        <source>no server is configured to receive bug reports</source>
        <translation>no server is configured to receive bug reports</translation>
    </message>
    <message id="nb_bugreport_failed_send">
        <source>failed to send the bug report: %1</source>
        <translation>failed to send the bug report: %1</translation>
    </message>
    <message id="nb_bugreport_bad_status">
        <source>the server answered with status %1</source>
        <translation>the server answered with status %1</translation>
    </message>
    <message id="nb_bugreport_server_error">
        <source>the server reported an error: %1</source>
        <translation>the server reported an error: %1</translation>
    </message>
    <message id="nb_bugreport_timeout">
        <source>no progress for %1 s</source>
        <translation>no progress for %1 s</translation>
    </message>
    <message id="logwin_window_title">
        <source>Log window</source>
        <translation>Log window</translation>
    </message>
    <message id="logwin_save_log_history_file">
        <source> Save log to file</source>
        <translation> Save log to file</translation>
    </message>
    <message id="logwin_enable_record">
        <source>Enable record</source>
        <translation>Enable record</translation>
    </message>
    <message id="logwin_clear_log_history">
        <source> Clear log</source>
        <translation> Clear log</translation>
    </message>
    <message id="nb_log_save_dialog_title">
        <source>Save log file</source>
        <translation>Save log file</translation>
    </message>
    <message id="nb_log_file_filters">
        <source>All files (*);;Log file (*.log)</source>
        <translation>All files (*);;Log file (*.log)</translation>
    </message>
    <message id="nb_err_log_cant_create_file">
        <source>failed to create log file at: </source>
        <translation>failed to create log file at: </translation>
    </message>
</context>
</TS>
