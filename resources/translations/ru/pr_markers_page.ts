<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_err_enter_bad_freq">
        <source>entered mark's target value in wrong format</source>
        <translation>введённое значение маркера имеет неверный формат</translation>
    </message>
</context>
</TS>
