<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_calib_no_data">
        <source>No calibration</source>
        <translation>Нет калибровки</translation>
    </message>
    <message id="nb_calib_factory">
        <source>Factory</source>
        <translation>Заводская</translation>
    </message>
    <message id="nb_pscan_process_indicator_idle">
        <source>Idle</source>
        <translation>Ожидание</translation>
    </message>
    <message id="nb_pscan_process_indicator_scan">
        <source>Scanning</source>
        <translation>Сканирование</translation>
    </message>
    <message id="nb_pscan_process_indicator_calib">
        <source>Calibrating</source>
        <translation>Калибровка</translation>
    </message>
    <message id="nb_pscan_process_indicator_request_calib">
        <source>Requesting calib</source>
        <translation>Запрос калибровки</translation>
    </message>
    <message id="nb_pscan_process_indicator_send_calib">
        <source>Sending calib</source>
        <translation>Отправка калибровки</translation>
    </message>
    <message id="nb_pscan_process_indicator_generator">
        <source>Generator</source>
        <translation>Генератор</translation>
    </message>
    <message id="nb_pscan_params_indicator_start">
        <source>Start: </source>
        <translation>Старт: </translation>
    </message>
    <message id="nb_pscan_params_indicator_stop">
        <source>Stop: </source>
        <translation>Стоп: </translation>
    </message>
    <message id="nb_pscan_params_indicator_points">
        <source>Points: </source>
        <translation>Точки: </translation>
    </message>
    <message id="nb_pscan_params_indicator_bw">
        <source>BW: </source>
        <translation>Полоса: </translation>
    </message>
    <message id="nb_pscan_params_indicator_ed">
        <source>ED</source>
        <translation>ЭЗ</translation>
    </message>
</context>
</TS>
