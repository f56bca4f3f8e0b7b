<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="bugreport_window_title">
        <source>Send bug report</source>
        <translation>Отправить отчёт об ошибке</translation>
    </message>
    <message id="bugreport_sender_info_title">
        <source>Sender information (required)</source>
        <translation>Информация об отправителе (обязательно)</translation>
    </message>
    <message id="bugreport_sender_info_ph">
        <source>enter your email or telegram</source>
        <translation>введите ваш e-mail или telegram</translation>
    </message>
    <message id="bugreport_summary_title">
        <source>Summary (optional)</source>
        <translation>Описание (необязательно)</translation>
    </message>
    <message id="bugreport_btn_send">
        <source> Send</source>
        <translation> Отправить</translation>
    </message>
    <message id="bugreport_btn_cancel">
        <source> Cancel</source>
        <translation> Отмена</translation>
    </message>
    <message id="nb_bugreport_failed_compress">
        <source>failed to archive: %1

Error text: %2</source>
        <translation>не удалось упаковать: %1

Текст ошибки: %2</translation>
    </message>
    <message id="nb_bugreport_no_server">
        <source>no server is configured to receive bug reports</source>
        <translation>не задан сервер для приёма отчётов об ошибках</translation>
    </message>
    <message id="nb_bugreport_failed_send">
        <source>failed to send the bug report: %1</source>
        <translation>не удалось отправить отчёт об ошибке: %1</translation>
    </message>
    <message id="nb_bugreport_bad_status">
        <source>the server answered with status %1</source>
        <translation>сервер ответил с кодом %1</translation>
    </message>
    <message id="nb_bugreport_server_error">
        <source>the server reported an error: %1</source>
        <translation>сервер сообщил об ошибке: %1</translation>
    </message>
    <message id="nb_bugreport_timeout">
        <source>no progress for %1 s</source>
        <translation>нет продвижения в течение %1 с</translation>
    </message>
    <message id="logwin_window_title">
        <source>Log window</source>
        <translation>Окно журнала</translation>
    </message>
    <message id="logwin_save_log_history_file">
        <source> Save log to file</source>
        <translation> Сохранить журнал в файл</translation>
    </message>
    <message id="logwin_enable_record">
        <source>Enable record</source>
        <translation>Включить запись</translation>
    </message>
    <message id="logwin_clear_log_history">
        <source> Clear log</source>
        <translation> Очистить журнал</translation>
    </message>
    <message id="nb_log_save_dialog_title">
        <source>Save log file</source>
        <translation>Сохранить файл журнала</translation>
    </message>
    <message id="nb_log_file_filters">
        <source>All files (*);;Log file (*.log)</source>
        <translation>Все файлы (*);;Файл журнала (*.log)</translation>
    </message>
    <message id="nb_err_log_cant_create_file">
        <source>failed to create log file at: </source>
        <translation>не удалось создать файл журнала: </translation>
    </message>
</context>
</TS>
