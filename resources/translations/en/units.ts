<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_units_pico">
        <source>p</source>
        <translation>p</translation>
    </message>
    <message id="nb_units_nano">
        <source>n</source>
        <translation>n</translation>
    </message>
    <message id="nb_units_micro">
        <source>μ</source>
        <translation>μ</translation>
    </message>
    <message id="nb_units_milli">
        <source>m</source>
        <translation>m</translation>
    </message>
    <message id="nb_units_kilo">
        <source>k</source>
        <translation>k</translation>
    </message>
    <message id="nb_units_mega">
        <source>M</source>
        <translation>M</translation>
    </message>
    <message id="nb_units_giga">
        <source>G</source>
        <translation>G</translation>
    </message>
    <message id="nb_units_tera">
        <source>T</source>
        <translation>T</translation>
    </message>
    <message id="nb_units_peta">
        <source>P</source>
        <translation>P</translation>
    </message>
    <message id="nb_units_exa">
        <source>E</source>
        <translation>E</translation>
    </message>
</context>
</TS>
