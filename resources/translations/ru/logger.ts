<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_log_information_title">
        <source>Notification</source>
        <translation>Уведомление</translation>
    </message>
    <message id="nb_err_warning_title">
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message id="nb_log_question_title">
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message id="nb_err_critical_title">
        <source>Critical error</source>
        <translation>Критическая ошибка</translation>
    </message>
    <message id="nb_err_fatal_title">
        <source>Fatal error</source>
        <translation>Неустранимая ошибка</translation>
    </message>
</context>
</TS>
