<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_pmain_scan">
        <source>Scan</source>
        <translation>Сканирование</translation>
    </message>
    <message id="nb_pmain_generator">
        <source>Generator</source>
        <translation>Генератор</translation>
    </message>
    <message id="nb_pmain_charts">
        <source>Plots</source>
        <translation>Графики</translation>
    </message>
    <message id="nb_pmain_traces">
        <source>Traces</source>
        <translation>Трассы</translation>
    </message>
    <message id="nb_pmain_markers">
        <source>Markers</source>
        <translation>Маркеры</translation>
    </message>
    <message id="nb_pmain_calibration">
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message id="nb_pdlt_settings">
        <source>Linnet_TEST Settings</source>
        <translation>Настройки Linnet_TEST</translation>
    </message>
    <message id="nb_pmain_device">
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message id="nb_pmain_settings">
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message id="nb_pmain_about">
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message id="nb_err_screenshot_failed">
        <source>failed to save a screenshot at path: </source>
        <translation>не удалось сохранить снимок экрана по пути: </translation>
    </message>
</context>
</TS>
