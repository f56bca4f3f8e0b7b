<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_err_failed_manager_init">
        <source>failed to init: %1.
Please, contact support.</source>
        <translation>failed to init: %1.
Please, contact support.</translation>
    </message>
</context>
</TS>
