<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_err_calib_cant_create_file">
        <source>failed to create calib file at: %1.
Please, check its path and try again.</source>
        <translation>не удалось создать файл калибровки: %1.
Пожалуйста, проверьте путь и попробуйте снова.</translation>
    </message>
    <message id="nb_err_calib_save_unsupported_file_format">
        <source>cannot save calib data using unsupported file format: </source>
        <translation>невозможно сохранить калибровку в неподдерживаемом формате файла: </translation>
    </message>
    <message id="nb_err_calib_cant_open_file">
        <source>cannot open given file to load calibration data: %1.
Please, check its path and try again.</source>
        <translation>не удалось открыть файл для загрузки калибровки: %1.
Пожалуйста, проверьте путь и попробуйте снова.</translation>
    </message>
    <message id="nb_err_calib_open_unsupported_file_format">
        <source>cannot load calib data using unsupported file format: </source>
        <translation>невозможно загрузить калибровку из неподдерживаемого формата файла: </translation>
    </message>
    <message id="nb_err_calib_wrong_format">
        <source>wrong file format. This calib file cannot be loaded:
Target format: %1
File format: %2</source>
        <translation>неверный формат файла. Этот файл калибровки не может быть загружен:
Ожидаемый формат: %1
Формат файла: %2</translation>
    </message>
    <message id="nb_err_calib_wrong_module">
        <source>wrong file module. This calib file cannot be loaded:
Target module: %1
File module: %2</source>
        <translation>неверный модуль файла. Этот файл калибровки не может быть загружен:
Ожидаемый модуль: %1
Модуль файла: %2</translation>
    </message>
    <message id="nb_err_calib_wrong_device">
        <source>given calibration file cannot be loaded because it was saved for another device (device ID mismatch):
Device ID: %1
File device ID: %2</source>
        <translation>файл калибровки не может быть загружен, так как он сохранён для другого устройства (ID устройства не совпадает):
ID устройства: %1
ID устройства в файле: %2</translation>
    </message>
    <message id="nb_err_calib_file_damaged">
        <source>calibration file is damaged or incomplete: %1</source>
        <translation>файл калибровки повреждён или неполон: %1</translation>
    </message>
    <message id="nb_err_calib_cant_create_dirs">
        <source>failed to create dir used to store calibration files at: </source>
        <translation>не удалось создать папку для хранения файлов калибровки: </translation>
    </message>
    <message id="nb_err_calib_cant_create_table_file">
        <source>failed to load calib table file at: </source>
        <translation>не удалось загрузить таблицу калибровок: </translation>
    </message>
    <message id="nb_err_calib_cant_create_device_dir">
        <source>failed to create dir used to store calibration files for this device at: </source>
        <translation>не удалось создать папку для хранения файлов калибровки этого устройства: </translation>
    </message>
    <message id="nb_err_calib_cant_create_standards_dirs">
        <source>failed to create dir used to store standards files at: </source>
        <translation>не удалось создать папку для хранения файлов калибровочных мер: </translation>
    </message>
    <message id="nb_calib_loaded_slot">
        <source>slot #</source>
        <translation>слот №</translation>
    </message>
    <message id="nb_calib_loaded_none">
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message id="nb_err_device_empty_calib_slot">
        <source>tried to request nonexistent calibration from slot: %1. Falling back to factory calibration..</source>
        <translation>запрошена несуществующая калибровка из слота: %1. Используется заводская калибровка..</translation>
    </message>
</context>
</TS>
