<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_pgtrace_load_dialog_title">
        <source>Load trace file</source>
        <translation>Load trace file</translation>
    </message>
</context>
</TS>
