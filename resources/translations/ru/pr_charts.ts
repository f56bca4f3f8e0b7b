<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_chart_type_smith">
        <source>Smith</source>
        <translation>Смит</translation>
    </message>
    <message id="nb_chart_type_polar">
        <source>Polar</source>
        <translation>Полярная</translation>
    </message>
    <message id="nb_chart_type_phase">
        <source>Phase</source>
        <translation>Фаза</translation>
    </message>
    <message id="nb_chart_type_lin_mag">
        <source>Lin. mag.</source>
        <translation>Лин. амп.</translation>
    </message>
    <message id="nb_chart_type_log_mag">
        <source>Log. mag.</source>
        <translation>Лог. амп.</translation>
    </message>
    <message id="nb_chart_type_swr">
        <source>SWR</source>
        <translation>КСВ</translation>
    </message>
    <message id="nb_chart_type_dtf">
        <source>DTF</source>
        <translation>DTF</translation>
    </message>
    <message id="nb_chart_type_loss">
        <source>Loss</source>
        <translation>Потери</translation>
    </message>
    <message id="nb_chart_type_unwrap_phase">
        <source>Unwrap. phase</source>
        <translation>Развёрн. фаза</translation>
    </message>
    <message id="nb_chart_type_group_delay">
        <source>Group delay</source>
        <translation>Групповая задержка</translation>
    </message>
    <message id="nb_chart_type_imp_abs">
        <source>Imp</source>
        <translation>Имп</translation>
    </message>
    <message id="nb_chart_type_imp_re">
        <source>Re Imp</source>
        <translation>Re Имп</translation>
    </message>
    <message id="nb_chart_type_imp_im">
        <source>Im Imp</source>
        <translation>Im Имп</translation>
    </message>
    <message id="nb_mark_type_trace">
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message id="nb_mark_type_re_im">
        <source>Re, Im</source>
        <translation>Re, Im</translation>
    </message>
    <message id="nb_mark_type_mag">
        <source>Mag, Phase[°]</source>
        <translation>Амп., Фаза[°]</translation>
    </message>
    <message id="nb_mark_type_lmag">
        <source>Log. Mag[dB], Phase[°]</source>
        <translation>Лог. амп.[дБ], Фаза[°]</translation>
    </message>
    <message id="nb_mark_type_swr">
        <source>SWR</source>
        <translation>КСВ</translation>
    </message>
    <message id="nb_mark_type_imped">
        <source>Imp. R[Ohm], X[Ohm]
L[nH] / C[pF]</source>
        <translation>Имп. R[Ом], X[Ом]
L[нГн] / C[пФ]</translation>
    </message>
    <message id="nb_mark_type_admit">
        <source>Adm. G[mS], B[mS]
L[nH] / C[pF]</source>
        <translation>Пров. G[мСм], B[мСм]
L[нГн] / C[пФ]</translation>
    </message>
    <message id="nb_mark_type_loss">
        <source>Loss (trace)</source>
        <translation>Потери (трасса)</translation>
    </message>
    <message id="nb_mark_type_dtf_point">
        <source>DTF Point</source>
        <translation>Точка DTF</translation>
    </message>
    <message id="nb_mark_type_dtf_peak">
        <source>DTF Peak</source>
        <translation>Пик DTF</translation>
    </message>
    <message id="nb_mark_type_min_value">
        <source>Min.</source>
        <translation>Мин.</translation>
    </message>
    <message id="nb_mark_type_max_value">
        <source>Max.</source>
        <translation>Макс.</translation>
    </message>
    <message id="nb_dtf_time">
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message id="nb_dtf_distance">
        <source>Distance</source>
        <translation>Расстояние</translation>
    </message>
    <message id="nb_err_chart_type_bad">
        <source>chart type must be set</source>
        <translation>должен быть задан тип графика</translation>
    </message>
</context>
</TS>
