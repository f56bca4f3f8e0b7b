<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_pgcalib_save_dialog_title">
        <source>Save calibration file for this device</source>
        <translation>Сохранить файл калибровки для этого устройства</translation>
    </message>
    <message id="nb_pgcalib_calib_save_file_filters">
        <source>All files (*);;Calibration data (*.cbinx)</source>
        <translation>Все файлы (*);;Данные калибровки (*.cbinx)</translation>
    </message>
    <message id="nb_pgcalib_load_dialog_title">
        <source>Load calibration file for this device</source>
        <translation>Загрузить файл калибровки для этого устройства</translation>
    </message>
    <message id="nb_pgcalib_calib_load_file_filters">
        <source>All files (*);;Calibration data (*.cbinx *.cbin)</source>
        <translation>Все файлы (*);;Данные калибровки (*.cbinx *.cbin)</translation>
    </message>
    <message id="nb_pgcalib_create_standards_dialog_title">
        <source>Create new calib kit file</source>
        <translation>Создать новый файл калибровочного набора</translation>
    </message>
    <message id="nb_pgcalib_calib_standards_file_filters">
        <source>Calib kit (*.yaml)</source>
        <translation>Калибровочный набор (*.yaml)</translation>
    </message>
    <message id="nb_pgcalib_no_calib_presets">
        <source>presets are disabled</source>
        <translation>пресеты отключены</translation>
    </message>
    <message id="nb_calib_kit_no_file">
        <source>no file</source>
        <translation>нет файла</translation>
    </message>
    <message id="nb_err_cant_request_os_open_calib_standards_file">
        <source>Can't request OS to open calib standards file.
Please, try to browse following path manually: </source>
        <translation>Не удалось попросить ОС открыть файл калибровочного набора.
Пожалуйста, откройте следующий путь вручную: </translation>
    </message>
    <message id="nb_err_cant_request_os_open_calib_standards_folder">
        <source>Can't request OS to open calib standards directory.
Please, try to browse following path manually: </source>
        <translation>Не удалось попросить ОС открыть папку калибровочных наборов.
Пожалуйста, откройте следующий путь вручную: </translation>
    </message>
</context>
</TS>
