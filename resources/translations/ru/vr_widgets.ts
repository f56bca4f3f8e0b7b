<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_pgtrace_trace_vr_file_filters">
        <source>All files (*);;S11 text file (*.s1p)</source>
        <translation>Все файлы (*);;Текстовый файл S11 (*.s1p)</translation>
    </message>
</context>
</TS>
