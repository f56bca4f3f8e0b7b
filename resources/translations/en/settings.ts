<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_err_settings_parsing_failed">
        <source>got an exception '%1' reading given profile: %2. This generally means something is wrong with this file.
Please, remove it and try again.</source>
        <translation>got an exception '%1' reading given profile: %2. This generally means something is wrong with this file.
Please, remove it and try again.</translation>
    </message>
    <message id="nb_err_settings_parsing_raw_failed">
        <source>got an exception '%1' reading raw YAML data.
Please, report it to tech. support.</source>
        <translation>got an exception '%1' reading raw YAML data.
Please, report it to tech. support.</translation>
    </message>
    <message id="nb_err_settings_failed_flush">
        <source>failed to write settings to given file: %1.
Please, check its directory and try again.</source>
        <translation>failed to write settings to given file: %1.
Please, check its directory and try again.</translation>
    </message>
    <message id="nb_err_settings_cant_create_dirs">
        <source>failed to create dirs used to save profiles at: %1.
Please, check this directory and try again.</source>
        <translation>failed to create dirs used to save profiles at: %1.
Please, check this directory and try again.</translation>
    </message>
    <message id="nb_err_load_settings_file_module_mismatch">
        <source>you were trying to load settings of another app module. You must load settings of the same app module.
Current app module: %1
Loaded app module: %2</source>
        <translation>you were trying to load settings of another app module. You must load settings of the same app module.
Current app module: %1
Loaded app module: %2</translation>
    </message>
    <message id="nb_err_settings_custom_files_not_allowed">
        <source>you cannot set profile to use some custom file for its internal use: %1.
Please, contact support.</source>
        <translation>you cannot set profile to use some custom file for its internal use: %1.
Please, contact support.</translation>
    </message>
    <message id="nb_err_settings_cant_rewrite_current">
        <source>you were trying to rewrite 'current' preset, which is forbidden.
Please, try again and choose different name of the file.</source>
        <translation>you were trying to rewrite 'current' preset, which is forbidden.
Please, try again and choose different name of the file.</translation>
    </message>
    <message id="nb_err_settings_cant_rewrite_default">
        <source>you were trying to rewrite 'default' preset, which is forbidden.
Please, try again and choose different name of the file.</source>
        <translation>you were trying to rewrite 'default' preset, which is forbidden.
Please, try again and choose different name of the file.</translation>
    </message>
    <message id="nb_err_settings_cant_load_manually">
        <source>given file cannot be loaded manually: </source>
        <translation>given file cannot be loaded manually: </translation>
    </message>
    <message id="nb_err_load_settings_upgrade_module_mismatch">
        <source>you were trying to upgrade settings of another app module. You must load settings of the same app module</source>
        <translation>you were trying to upgrade settings of another app module. You must load settings of the same app module</translation>
    </message>
</context>
</TS>
