<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_pgcharts_no_settings">
        <source>No settings available.</source>
        <translation>No settings available.</translation>
    </message>
    <message id="nb_pgcharts_pggrid_step_title">
        <source>Grid step</source>
        <translation>Grid step</translation>
    </message>
    <message id="nb_pgcharts_pggrid_step_value">
        <source>Value: </source>
        <translation>Value: </translation>
    </message>
    <message id="nb_pgcharts_pggrid_ref_level">
        <source>Ref level: </source>
        <translation>Ref level: </translation>
    </message>
    <message id="nb_pgcharts_loss_type">
        <source>Type: </source>
        <translation>Type: </translation>
    </message>
    <message id="nb_pgcharts_loss_length">
        <source>Value: </source>
        <translation>Value: </translation>
    </message>
    <message id="nb_pgcharts_swr_title">
        <source>SWR limit line</source>
        <translation>SWR limit line</translation>
    </message>
    <message id="nb_pgcharts_swr_value">
        <source>Value: </source>
        <translation>Value: </translation>
    </message>
    <message id="nb_pgcharts_swr_enabled">
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message id="nb_pgcharts_swr_zoom_factor_title">
        <source>Zoom factor</source>
        <translation>Zoom factor</translation>
    </message>
    <message id="nb_pgcharts_swr_zoom_factor_value">
        <source>Value: </source>
        <translation>Value: </translation>
    </message>
    <message id="nb_pgcharts_dtf_title">
        <source>Scale</source>
        <translation>Scale</translation>
    </message>
    <message id="nb_pgcharts_dtf_start">
        <source>Start: </source>
        <translation>Start: </translation>
    </message>
    <message id="nb_pgcharts_dtf_stop">
        <source>Stop: </source>
        <translation>Stop: </translation>
    </message>
    <message id="nb_pgcharts_dtf_center">
        <source>Center: </source>
        <translation>Center: </translation>
    </message>
    <message id="nb_pgcharts_dtf_span">
        <source>Span: </source>
        <translation>Span: </translation>
    </message>
    <message id="nb_pgcharts_dtf_domain">
        <source>Domain: </source>
        <translation>Domain: </translation>
    </message>
    <message id="nb_pgcharts_dtf_vf">
        <source>VF: </source>
        <translation>VF: </translation>
    </message>
</context>
</TS>
