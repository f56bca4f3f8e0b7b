<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_marktoolbox_btn_remove_title">
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message id="nb_marktoolbox_is_mark_ref">
        <source>Reference</source>
        <translation>Опорный</translation>
    </message>
    <message id="nb_marktoolbox_is_mark_delta">
        <source>Delta</source>
        <translation>Дельта</translation>
    </message>
    <message id="nb_marktoolbox_is_mark_chained">
        <source>Coupled</source>
        <translation>Связанный</translation>
    </message>
    <message id="nb_marktoolbox_colors_title">
        <source>Colors</source>
        <translation>Цвета</translation>
    </message>
    <message id="nb_marktoolbox_color_label_default">
        <source>Default</source>
        <translation>Обычный</translation>
    </message>
    <message id="nb_marktoolbox_color_label_selected">
        <source>Selected</source>
        <translation>Выбранный</translation>
    </message>
    <message id="nb_marktoolbox_colors_reset">
        <source>Reset color</source>
        <translation>Сбросить цвет</translation>
    </message>
    <message id="nb_marktoolbox_pick_color_default">
        <source>Pick default color</source>
        <translation>Выберите обычный цвет</translation>
    </message>
    <message id="nb_marktoolbox_pick_color_selected">
        <source>Pick selected color</source>
        <translation>Выберите цвет выбранного маркера</translation>
    </message>
</context>
</TS>
