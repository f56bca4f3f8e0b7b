<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_appupdater_dl_app_installer_text">
        <source>Downloading app installer..</source>
        <translation>Downloading app installer..</translation>
    </message>
    <message id="nb_appupdater_exec_app_installer_title">
        <source>Executing app installer</source>
        <translation>Executing app installer</translation>
    </message>
    <message id="nb_appupdater_exec_app_installer_text">
        <source>The application will be closed automatically.
Please, wait.</source>
        <translation>The application will be closed automatically.
Please, wait.</translation>
    </message>
    <message id="nb_appupdater_new_update_title">
        <source>App upgrade: </source>
        <translation>App upgrade: </translation>
    </message>
    <message id="nb_appupdater_new_update_text">
        <source>Would you like to start an application upgrade now?</source>
        <translation>Would you like to start an application upgrade now?</translation>
    </message>
    <message id="nb_appupdater_failed_dl_app_installer">
        <source>failed to download app installer due to some server connection error.
Please, try again later or contact tech. support</source>
        <translation>failed to download app installer due to some server connection error.
Please, try again later or contact tech. support</translation>
    </message>
</context>
</TS>
