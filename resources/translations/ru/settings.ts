<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_err_settings_parsing_failed">
        <source>got an exception '%1' reading given profile: %2. This generally means something is wrong with this file.
Please, remove it and try again.</source>
        <translation>возникло исключение '%1' при чтении профиля: %2. Как правило, это означает, что с файлом что-то не так.
Пожалуйста, удалите его и попробуйте снова.</translation>
    </message>
    <message id="nb_err_settings_parsing_raw_failed">
        <source>got an exception '%1' reading raw YAML data.
Please, report it to tech. support.</source>
        <translation>возникло исключение '%1' при чтении данных YAML.
Пожалуйста, сообщите об этом в техподдержку.</translation>
    </message>
    <message id="nb_err_settings_failed_flush">
        <source>failed to write settings to given file: %1.
Please, check its directory and try again.</source>
        <translation>не удалось записать настройки в файл: %1.
Пожалуйста, проверьте его каталог и попробуйте снова.</translation>
    </message>
    <message id="nb_err_settings_cant_create_dirs">
        <source>failed to create dirs used to save profiles at: %1.
Please, check this directory and try again.</source>
        <translation>не удалось создать каталоги для сохранения профилей: %1.
Пожалуйста, проверьте этот каталог и попробуйте снова.</translation>
    </message>
    <message id="nb_err_load_settings_file_module_mismatch">
        <source>you were trying to load settings of another app module. You must load settings of the same app module.
Current app module: %1
Loaded app module: %2</source>
        <translation>вы пытались загрузить настройки другого модуля приложения. Загружать можно только настройки того же модуля.
Текущий модуль: %1
Загружаемый модуль: %2</translation>
    </message>
    <message id="nb_err_settings_custom_files_not_allowed">
        <source>you cannot set profile to use some custom file for its internal use: %1.
Please, contact support.</source>
        <translation>профилю нельзя назначить сторонний файл для внутреннего использования: %1.
Пожалуйста, обратитесь в поддержку.</translation>
    </message>
    <message id="nb_err_settings_cant_rewrite_current">
        <source>you were trying to rewrite 'current' preset, which is forbidden.
Please, try again and choose different name of the file.</source>
        <translation>вы пытались перезаписать профиль 'current', что запрещено.
Пожалуйста, повторите попытку и выберите другое имя файла.</translation>
    </message>
    <message id="nb_err_settings_cant_rewrite_default">
        <source>you were trying to rewrite 'default' preset, which is forbidden.
Please, try again and choose different name of the file.</source>
        <translation>вы пытались перезаписать профиль 'default', что запрещено.
Пожалуйста, повторите попытку и выберите другое имя файла.</translation>
    </message>
    <message id="nb_err_settings_cant_load_manually">
        <source>given file cannot be loaded manually: </source>
        <translation>этот файл нельзя загрузить вручную: </translation>
    </message>
    <message id="nb_err_load_settings_upgrade_module_mismatch">
        <source>you were trying to upgrade settings of another app module. You must load settings of the same app module</source>
        <translation>вы пытались обновить настройки другого модуля приложения. Загружать можно только настройки того же модуля</translation>
    </message>
</context>
</TS>
