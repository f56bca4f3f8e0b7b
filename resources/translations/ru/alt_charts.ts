<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_chart_type_alt">
        <source>Alt.</source>
        <translation>Выс.</translation>
    </message>
    <message id="nb_chart_type_alt_spectrum">
        <source>Spectr.</source>
        <translation>Спектр</translation>
    </message>
    <message id="nb_chart_type_alt_oscill">
        <source>Oscill.</source>
        <translation>Осцилл.</translation>
    </message>
    <message id="nb_chart_type_alt_pressure">
        <source>Pressure</source>
        <translation>Давление</translation>
    </message>
    <message id="nb_chart_type_alt_temperature">
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message id="nb_chart_type_alt_calib">
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message id="nb_chart_type_switch_alt_spectrum">
        <source>Spectr.</source>
        <translation>Спектр</translation>
    </message>
    <message id="nb_chart_type_switch_alt_oscill">
        <source>Oscill.</source>
        <translation>Осцилл.</translation>
    </message>
    <message id="nb_chart_type_switch_alt_pressure">
        <source>Pressure</source>
        <translation>Давление</translation>
    </message>
    <message id="nb_chart_type_switch_alt_temperature">
        <source>Temperature</source>
        <translation>Температуру</translation>
    </message>
    <message id="nb_pgcharts_switch_action">
        <source>Switch to </source>
        <translation>Переключить на </translation>
    </message>
</context>
</TS>
