<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_pmain_scan">
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message id="nb_pmain_generator">
        <source>Generator</source>
        <translation>Generator</translation>
    </message>
    <message id="nb_pmain_charts">
        <source>Plots</source>
        <translation>Plots</translation>
    </message>
    <message id="nb_pmain_traces">
        <source>Traces</source>
        <translation>Traces</translation>
    </message>
    <message id="nb_pmain_markers">
        <source>Markers</source>
        <translation>Markers</translation>
    </message>
    <message id="nb_pmain_calibration">
        <source>Calibration</source>
        <translation>Calibration</translation>
    </message>
    <message id="nb_pdlt_settings">
        <source>Linnet_TEST Settings</source>
        <translation>Linnet_TEST Settings</translation>
    </message>
    <message id="nb_pmain_device">
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message id="nb_pmain_settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="nb_pmain_about">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="nb_err_screenshot_failed">
        <source>failed to save a screenshot at path: </source>
        <translation>failed to save a screenshot at path: </translation>
    </message>
</context>
</TS>
