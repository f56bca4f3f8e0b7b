<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_pgtrace_trace_ssa_file_filters">
        <source>All files (*);;S11 text file (*.s1p);;S21-only text file (*.s21p);;S21 text file (*.s2p)</source>
        <translation>All files (*);;S11 text file (*.s1p);;S21-only text file (*.s21p);;S21 text file (*.s2p)</translation>
    </message>
    <message id="nb_err_trace_cant_read_file">
        <source>cannot load trace data from file: %1.
The file holds no valid trace.</source>
        <translation>cannot load trace data from file: %1.
The file holds no valid trace.</translation>
    </message>
</context>
</TS>
