<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_marktoolbox_btn_remove_title">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="nb_marktoolbox_is_mark_ref">
        <source>Reference</source>
        <translation>Reference</translation>
    </message>
    <message id="nb_marktoolbox_is_mark_delta">
        <source>Delta</source>
        <translation>Delta</translation>
    </message>
    <message id="nb_marktoolbox_is_mark_chained">
        <source>Coupled</source>
        <translation>Coupled</translation>
    </message>
    <message id="nb_marktoolbox_colors_title">
        <source>Colors</source>
        <translation>Colors</translation>
    </message>
    <message id="nb_marktoolbox_color_label_default">
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message id="nb_marktoolbox_color_label_selected">
        <source>Selected</source>
        <translation>Selected</translation>
    </message>
    <message id="nb_marktoolbox_colors_reset">
        <source>Reset color</source>
        <translation>Reset color</translation>
    </message>
    <message id="nb_marktoolbox_pick_color_default">
        <source>Pick default color</source>
        <translation>Pick default color</translation>
    </message>
    <message id="nb_marktoolbox_pick_color_selected">
        <source>Pick selected color</source>
        <translation>Pick selected color</translation>
    </message>
</context>
</TS>
