<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_pgtrace_trace_ssa_file_filters">
        <source>All files (*);;S11 text file (*.s1p);;S21-only text file (*.s21p);;S21 text file (*.s2p)</source>
        <translation>Все файлы (*);;Текстовый файл S11 (*.s1p);;Текстовый файл только S21 (*.s21p);;Текстовый файл S21 (*.s2p)</translation>
    </message>
    <message id="nb_err_trace_cant_read_file">
        <source>cannot load trace data from file: %1.
The file holds no valid trace.</source>
        <translation>не удаётся загрузить трассу из файла: %1.
Файл не содержит корректной трассы.</translation>
    </message>
</context>
</TS>
