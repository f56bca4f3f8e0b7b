<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_units_pico">
        <source>p</source>
        <translation>п</translation>
    </message>
    <message id="nb_units_nano">
        <source>n</source>
        <translation>н</translation>
    </message>
    <message id="nb_units_micro">
        <source>μ</source>
        <translation>мк</translation>
    </message>
    <message id="nb_units_milli">
        <source>m</source>
        <translation>м</translation>
    </message>
    <message id="nb_units_kilo">
        <source>k</source>
        <translation>к</translation>
    </message>
    <message id="nb_units_mega">
        <source>M</source>
        <translation>М</translation>
    </message>
    <message id="nb_units_giga">
        <source>G</source>
        <translation>Г</translation>
    </message>
    <message id="nb_units_tera">
        <source>T</source>
        <translation>Т</translation>
    </message>
    <message id="nb_units_peta">
        <source>P</source>
        <translation>П</translation>
    </message>
    <message id="nb_units_exa">
        <source>E</source>
        <translation>Э</translation>
    </message>
</context>
</TS>
