<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_log_information_title">
        <source>Notification</source>
        <translation>Notification</translation>
    </message>
    <message id="nb_err_warning_title">
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message id="nb_log_question_title">
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message id="nb_err_critical_title">
        <source>Critical error</source>
        <translation>Critical error</translation>
    </message>
    <message id="nb_err_fatal_title">
        <source>Fatal error</source>
        <translation>Fatal error</translation>
    </message>
</context>
</TS>
