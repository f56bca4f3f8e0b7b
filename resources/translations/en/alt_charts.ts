<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_chart_type_alt">
        <source>Alt.</source>
        <translation>Alt.</translation>
    </message>
    <message id="nb_chart_type_alt_spectrum">
        <source>Spectr.</source>
        <translation>Spectr.</translation>
    </message>
    <message id="nb_chart_type_alt_oscill">
        <source>Oscill.</source>
        <translation>Oscill.</translation>
    </message>
    <message id="nb_chart_type_alt_pressure">
        <source>Pressure</source>
        <translation>Pressure</translation>
    </message>
    <message id="nb_chart_type_alt_temperature">
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message id="nb_chart_type_alt_calib">
        <source>Calibration</source>
        <translation>Calibration</translation>
    </message>
    <message id="nb_chart_type_switch_alt_spectrum">
        <source>Spectr.</source>
        <translation>Spectr.</translation>
    </message>
    <message id="nb_chart_type_switch_alt_oscill">
        <source>Oscill.</source>
        <translation>Oscill.</translation>
    </message>
    <message id="nb_chart_type_switch_alt_pressure">
        <source>Pressure</source>
        <translation>Pressure</translation>
    </message>
    <message id="nb_chart_type_switch_alt_temperature">
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message id="nb_pgcharts_switch_action">
        <source>Switch to </source>
        <translation>Switch to </translation>
    </message>
</context>
</TS>
