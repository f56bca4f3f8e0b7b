<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_pgcalib_save_dialog_title">
        <source>Save calibration file for this device</source>
        <translation>Save calibration file for this device</translation>
    </message>
    <message id="nb_pgcalib_calib_save_file_filters">
        <source>All files (*);;Calibration data (*.cbinx)</source>
        <translation>All files (*);;Calibration data (*.cbinx)</translation>
    </message>
    <message id="nb_pgcalib_load_dialog_title">
        <source>Load calibration file for this device</source>
        <translation>Load calibration file for this device</translation>
    </message>
    <message id="nb_pgcalib_calib_load_file_filters">
        <source>All files (*);;Calibration data (*.cbinx *.cbin)</source>
        <translation>All files (*);;Calibration data (*.cbinx *.cbin)</translation>
    </message>
    <message id="nb_pgcalib_create_standards_dialog_title">
        <source>Create new calib kit file</source>
        <translation>Create new calib kit file</translation>
    </message>
    <message id="nb_pgcalib_calib_standards_file_filters">
        <source>Calib kit (*.yaml)</source>
        <translation>Calib kit (*.yaml)</translation>
    </message>
    <message id="nb_pgcalib_no_calib_presets">
        <source>presets are disabled</source>
        <translation>presets are disabled</translation>
    </message>
    <message id="nb_calib_kit_no_file">
        <source>no file</source>
        <translation>no file</translation>
    </message>
    <message id="nb_err_cant_request_os_open_calib_standards_file">
        <source>Can't request OS to open calib standards file.
Please, try to browse following path manually: </source>
        <translation>Can't request OS to open calib standards file.
Please, try to browse following path manually: </translation>
    </message>
    <message id="nb_err_cant_request_os_open_calib_standards_folder">
        <source>Can't request OS to open calib standards directory.
Please, try to browse following path manually: </source>
        <translation>Can't request OS to open calib standards directory.
Please, try to browse following path manually: </translation>
    </message>
</context>
</TS>
