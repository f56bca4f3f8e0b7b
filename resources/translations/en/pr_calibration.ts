<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_err_calib_cant_create_file">
        <source>failed to create calib file at: %1.
Please, check its path and try again.</source>
        <translation>failed to create calib file at: %1.
Please, check its path and try again.</translation>
    </message>
    <message id="nb_err_calib_save_unsupported_file_format">
        <source>cannot save calib data using unsupported file format: </source>
        <translation>cannot save calib data using unsupported file format: </translation>
    </message>
    <message id="nb_err_calib_cant_open_file">
        <source>cannot open given file to load calibration data: %1.
Please, check its path and try again.</source>
        <translation>cannot open given file to load calibration data: %1.
Please, check its path and try again.</translation>
    </message>
    <message id="nb_err_calib_open_unsupported_file_format">
        <source>cannot load calib data using unsupported file format: </source>
        <translation>cannot load calib data using unsupported file format: </translation>
    </message>
    <message id="nb_err_calib_wrong_format">
        <source>wrong file format. This calib file cannot be loaded:
Target format: %1
File format: %2</source>
        <translation>wrong file format. This calib file cannot be loaded:
Target format: %1
File format: %2</translation>
    </message>
    <message id="nb_err_calib_wrong_module">
        <source>wrong file module. This calib file cannot be loaded:
Target module: %1
File module: %2</source>
        <translation>wrong file module. This calib file cannot be loaded:
Target module: %1
File module: %2</translation>
    </message>
    <message id="nb_err_calib_wrong_device">
        <source>given calibration file cannot be loaded because it was saved for another device (device ID mismatch):
Device ID: %1
File device ID: %2</source>
        <translation>given calibration file cannot be loaded because it was saved for another device (device ID mismatch):
Device ID: %1
File device ID: %2</translation>
    </message>
    <message id="nb_err_calib_file_damaged">
        <source>calibration file is damaged or incomplete: %1</source>
        <translation>calibration file is damaged or incomplete: %1</translation>
    </message>
    <message id="nb_err_calib_cant_create_dirs">
        <source>failed to create dir used to store calibration files at: </source>
        <translation>failed to create dir used to store calibration files at: </translation>
    </message>
    <message id="nb_err_calib_cant_create_table_file">
        <source>failed to load calib table file at: </source>
        <translation>failed to load calib table file at: </translation>
    </message>
    <message id="nb_err_calib_cant_create_device_dir">
        <source>failed to create dir used to store calibration files for this device at: </source>
        <translation>failed to create dir used to store calibration files for this device at: </translation>
    </message>
    <message id="nb_err_calib_cant_create_standards_dirs">
        <source>failed to create dir used to store standards files at: </source>
        <translation>failed to create dir used to store standards files at: </translation>
    </message>
    <message id="nb_calib_loaded_slot">
        <source>slot #</source>
        <translation>slot #</translation>
    </message>
    <message id="nb_calib_loaded_none">
        <source>none</source>
        <translation>none</translation>
    </message>
    <message id="nb_err_device_empty_calib_slot">
        <source>tried to request nonexistent calibration from slot: %1. Falling back to factory calibration..</source>
        <translation>tried to request nonexistent calibration from slot: %1. Falling back to factory calibration..</translation>
    </message>
</context>
</TS>
