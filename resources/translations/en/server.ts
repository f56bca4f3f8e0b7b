<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_err_server_reply">
        <source>server has encountered an error: %1.
Please, try again later.</source>
        <translation>server has encountered an error: %1.
Please, try again later.</translation>
    </message>
</context>
</TS>
