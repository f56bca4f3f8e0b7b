<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_chart_type_smith">
        <source>Smith</source>
        <translation>Smith</translation>
    </message>
    <message id="nb_chart_type_polar">
        <source>Polar</source>
        <translation>Polar</translation>
    </message>
    <message id="nb_chart_type_phase">
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message id="nb_chart_type_lin_mag">
        <source>Lin. mag.</source>
        <translation>Lin. mag.</translation>
    </message>
    <message id="nb_chart_type_log_mag">
        <source>Log. mag.</source>
        <translation>Log. mag.</translation>
    </message>
    <message id="nb_chart_type_swr">
        <source>SWR</source>
        <translation>SWR</translation>
    </message>
    <message id="nb_chart_type_dtf">
        <source>DTF</source>
        <translation>DTF</translation>
    </message>
    <message id="nb_chart_type_loss">
        <source>Loss</source>
        <translation>Loss</translation>
    </message>
    <message id="nb_chart_type_unwrap_phase">
        <source>Unwrap. phase</source>
        <translation>Unwrap. phase</translation>
    </message>
    <message id="nb_chart_type_group_delay">
        <source>Group delay</source>
        <translation>Group delay</translation>
    </message>
    <message id="nb_chart_type_imp_abs">
        <source>Imp</source>
        <translation>Imp</translation>
    </message>
    <message id="nb_chart_type_imp_re">
        <source>Re Imp</source>
        <translation>Re Imp</translation>
    </message>
    <message id="nb_chart_type_imp_im">
        <source>Im Imp</source>
        <translation>Im Imp</translation>
    </message>
    <message id="nb_mark_type_trace">
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message id="nb_mark_type_re_im">
        <source>Re, Im</source>
        <translation>Re, Im</translation>
    </message>
    <message id="nb_mark_type_mag">
        <source>Mag, Phase[°]</source>
        <translation>Mag, Phase[°]</translation>
    </message>
    <message id="nb_mark_type_lmag">
        <source>Log. Mag[dB], Phase[°]</source>
        <translation>Log. Mag[dB], Phase[°]</translation>
    </message>
    <message id="nb_mark_type_swr">
        <source>SWR</source>
        <translation>SWR</translation>
    </message>
    <message id="nb_mark_type_imped">
        <source>Imp. R[Ohm], X[Ohm]
L[nH] / C[pF]</source>
        <translation>Imp. R[Ohm], X[Ohm]
L[nH] / C[pF]</translation>
    </message>
    <message id="nb_mark_type_admit">
        <source>Adm. G[mS], B[mS]
L[nH] / C[pF]</source>
        <translation>Adm. G[mS], B[mS]
L[nH] / C[pF]</translation>
    </message>
    <message id="nb_mark_type_loss">
        <source>Loss (trace)</source>
        <translation>Loss (trace)</translation>
    </message>
    <message id="nb_mark_type_dtf_point">
        <source>DTF Point</source>
        <translation>DTF Point</translation>
    </message>
    <message id="nb_mark_type_dtf_peak">
        <source>DTF Peak</source>
        <translation>DTF Peak</translation>
    </message>
    <message id="nb_mark_type_min_value">
        <source>Min.</source>
        <translation>Min.</translation>
    </message>
    <message id="nb_mark_type_max_value">
        <source>Max.</source>
        <translation>Max.</translation>
    </message>
    <message id="nb_dtf_time">
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message id="nb_dtf_distance">
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message id="nb_err_chart_type_bad">
        <source>chart type must be set</source>
        <translation>chart type must be set</translation>
    </message>
</context>
</TS>
