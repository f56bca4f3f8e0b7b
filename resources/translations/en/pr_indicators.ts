<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_calib_no_data">
        <source>No calibration</source>
        <translation>No calibration</translation>
    </message>
    <message id="nb_calib_factory">
        <source>Factory</source>
        <translation>Factory</translation>
    </message>
    <message id="nb_pscan_process_indicator_idle">
        <source>Idle</source>
        <translation>Idle</translation>
    </message>
    <message id="nb_pscan_process_indicator_scan">
        <source>Scanning</source>
        <translation>Scanning</translation>
    </message>
    <message id="nb_pscan_process_indicator_calib">
        <source>Calibrating</source>
        <translation>Calibrating</translation>
    </message>
    <message id="nb_pscan_process_indicator_request_calib">
        <source>Requesting calib</source>
        <translation>Requesting calib</translation>
    </message>
    <message id="nb_pscan_process_indicator_send_calib">
        <source>Sending calib</source>
        <translation>Sending calib</translation>
    </message>
    <message id="nb_pscan_process_indicator_generator">
        <source>Generator</source>
        <translation>Generator</translation>
    </message>
    <message id="nb_pscan_params_indicator_start">
        <source>Start: </source>
        <translation>Start: </translation>
    </message>
    <message id="nb_pscan_params_indicator_stop">
        <source>Stop: </source>
        <translation>Stop: </translation>
    </message>
    <message id="nb_pscan_params_indicator_points">
        <source>Points: </source>
        <translation>Points: </translation>
    </message>
    <message id="nb_pscan_params_indicator_bw">
        <source>BW: </source>
        <translation>BW: </translation>
    </message>
    <message id="nb_pscan_params_indicator_ed">
        <source>ED</source>
        <translation>ED</translation>
    </message>
</context>
</TS>
