<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_err_trace_cant_create_dirs">
        <source>failed to create dir used to store trace files at: </source>
        <translation>не удалось создать папку для файлов трасс: </translation>
    </message>
    <message id="nb_err_trace_cant_create_file">
        <source>failed to create trace file at: %1.
Please, check its path and try again.</source>
        <translation>не удалось создать файл трассы: %1.
Пожалуйста, проверьте путь и попробуйте снова.</translation>
    </message>
    <message id="nb_err_trace_save_unsupported_file_format">
        <source>cannot save trace data using unsupported file format: </source>
        <translation>невозможно сохранить трассу в неподдерживаемом формате файла: </translation>
    </message>
    <message id="nb_err_trace_cant_open_file">
        <source>cannot open given file to load trace data: %1.
Please, check its path and try again.</source>
        <translation>не удаётся открыть файл для загрузки трассы: %1.
Пожалуйста, проверьте путь и попробуйте снова.</translation>
    </message>
    <message id="nb_err_trace_open_unsupported_file_format">
        <source>cannot load trace using unsupported file format: </source>
        <translation>невозможно загрузить трассу из файла неподдерживаемого формата: </translation>
    </message>
    <message id="nb_pgtrace_trace_pr_file_filters">
        <source>All files (*);;S11 text file (*.s1p);;S21-only text file (*.s21p);;S21 text file (*.s2p)</source>
        <translation>Все файлы (*);;Текстовый файл S11 (*.s1p);;Текстовый файл только S21 (*.s21p);;Текстовый файл S21 (*.s2p)</translation>
    </message>
    <message id="nb_pgtrace_save_dialog_title">
        <source>Save trace file</source>
        <translation>Сохранить файл трассы</translation>
    </message>
</context>
</TS>
