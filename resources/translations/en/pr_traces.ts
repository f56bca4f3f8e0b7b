<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_err_trace_cant_create_dirs">
        <source>failed to create dir used to store trace files at: </source>
        <translation>failed to create dir used to store trace files at: </translation>
    </message>
    <message id="nb_err_trace_cant_create_file">
        <source>failed to create trace file at: %1.
Please, check its path and try again.</source>
        <translation>failed to create trace file at: %1.
Please, check its path and try again.</translation>
    </message>
    <message id="nb_err_trace_save_unsupported_file_format">
        <source>cannot save trace data using unsupported file format: </source>
        <translation>cannot save trace data using unsupported file format: </translation>
    </message>
    <message id="nb_err_trace_cant_open_file">
        <source>cannot open given file to load trace data: %1.
Please, check its path and try again.</source>
        <translation>cannot open given file to load trace data: %1.
Please, check its path and try again.</translation>
    </message>
    <message id="nb_err_trace_open_unsupported_file_format">
        <source>cannot load trace using unsupported file format: </source>
        <translation>cannot load trace using unsupported file format: </translation>
    </message>
    <message id="nb_pgtrace_trace_pr_file_filters">
        <source>All files (*);;S11 text file (*.s1p);;S21-only text file (*.s21p);;S21 text file (*.s2p)</source>
        <translation>All files (*);;S11 text file (*.s1p);;S21-only text file (*.s21p);;S21 text file (*.s2p)</translation>
    </message>
    <message id="nb_pgtrace_save_dialog_title">
        <source>Save trace file</source>
        <translation>Save trace file</translation>
    </message>
</context>
</TS>
