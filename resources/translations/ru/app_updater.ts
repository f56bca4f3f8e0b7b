<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_appupdater_dl_app_installer_text">
        <source>Downloading app installer..</source>
        <translation>Загрузка установщика приложения..</translation>
    </message>
    <message id="nb_appupdater_exec_app_installer_title">
        <source>Executing app installer</source>
        <translation>Запуск установщика приложения</translation>
    </message>
    <message id="nb_appupdater_exec_app_installer_text">
        <source>The application will be closed automatically.
Please, wait.</source>
        <translation>Приложение будет закрыто автоматически.
Пожалуйста, подождите.</translation>
    </message>
    <message id="nb_appupdater_new_update_title">
        <source>App upgrade: </source>
        <translation>Обновление приложения: </translation>
    </message>
    <message id="nb_appupdater_new_update_text">
        <source>Would you like to start an application upgrade now?</source>
        <translation>Хотите начать обновление приложения сейчас?</translation>
    </message>
    <message id="nb_appupdater_failed_dl_app_installer">
        <source>failed to download app installer due to some server connection error.
Please, try again later or contact tech. support</source>
        <translation>не удалось загрузить установщик приложения из-за ошибки соединения с сервером.
Пожалуйста, повторите попытку позже или обратитесь в техподдержку</translation>
    </message>
</context>
</TS>
