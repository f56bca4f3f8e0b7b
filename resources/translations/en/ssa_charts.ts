<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_chart_type_ssa_spectrum">
        <source>Spectrum</source>
        <translation>Spectrum</translation>
    </message>
</context>
</TS>
