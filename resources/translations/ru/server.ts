<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_err_server_reply">
        <source>server has encountered an error: %1.
Please, try again later.</source>
        <translation>на сервере произошла ошибка: %1.
Пожалуйста, повторите попытку позже.</translation>
    </message>
</context>
</TS>
