<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_pgtrace_load_dialog_title">
        <source>Load trace file</source>
        <translation>Загрузить файл трассы</translation>
    </message>
</context>
</TS>
