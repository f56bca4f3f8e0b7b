<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_err_failed_manager_init">
        <source>failed to init: %1.
Please, contact support.</source>
        <translation>не удалось инициализировать: %1.
Пожалуйста, обратитесь в службу поддержки.</translation>
    </message>
</context>
</TS>
