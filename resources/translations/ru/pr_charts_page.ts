<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_pgcharts_no_settings">
        <source>No settings available.</source>
        <translation>Нет настроек для этого графика.</translation>
    </message>
    <message id="nb_pgcharts_pggrid_step_title">
        <source>Grid step</source>
        <translation>Шаг сетки</translation>
    </message>
    <message id="nb_pgcharts_pggrid_step_value">
        <source>Value: </source>
        <translation>Значение: </translation>
    </message>
    <message id="nb_pgcharts_pggrid_ref_level">
        <source>Ref level: </source>
        <translation>Опорный уровень: </translation>
    </message>
    <message id="nb_pgcharts_loss_type">
        <source>Type: </source>
        <translation>Тип: </translation>
    </message>
    <message id="nb_pgcharts_loss_length">
        <source>Value: </source>
        <translation>Значение: </translation>
    </message>
    <message id="nb_pgcharts_swr_title">
        <source>SWR limit line</source>
        <translation>Огран. линия КСВ</translation>
    </message>
    <message id="nb_pgcharts_swr_value">
        <source>Value: </source>
        <translation>Значение: </translation>
    </message>
    <message id="nb_pgcharts_swr_enabled">
        <source>Enabled</source>
        <translation>Включена</translation>
    </message>
    <message id="nb_pgcharts_swr_zoom_factor_title">
        <source>Zoom factor</source>
        <translation>Масштаб</translation>
    </message>
    <message id="nb_pgcharts_swr_zoom_factor_value">
        <source>Value: </source>
        <translation>Значение: </translation>
    </message>
    <message id="nb_pgcharts_dtf_title">
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message id="nb_pgcharts_dtf_start">
        <source>Start: </source>
        <translation>Старт: </translation>
    </message>
    <message id="nb_pgcharts_dtf_stop">
        <source>Stop: </source>
        <translation>Стоп: </translation>
    </message>
    <message id="nb_pgcharts_dtf_center">
        <source>Center: </source>
        <translation>Центр: </translation>
    </message>
    <message id="nb_pgcharts_dtf_span">
        <source>Span: </source>
        <translation>Спан: </translation>
    </message>
    <message id="nb_pgcharts_dtf_domain">
        <source>Domain: </source>
        <translation>Измерение: </translation>
    </message>
    <message id="nb_pgcharts_dtf_vf">
        <source>VF: </source>
        <translation>Фактор
скорости: </translation>
    </message>
</context>
</TS>
