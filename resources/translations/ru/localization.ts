<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_tr_language">
        <source>English</source>
        <translation>Русский</translation>
    </message>
    <message id="nb_err_tr_files_lost">
        <source>translation files cannot be found. Generally it means application is 'broken'.
Please, try to reinstall it and try again.</source>
        <translation>файлы переводов не найдены. Как правило, это означает, что приложение «повреждено».
Пожалуйста, переустановите его и попробуйте снова.</translation>
    </message>
    <message id="nb_err_missing_translation_file">
        <source>missing translation file for language: </source>
        <translation>отсутствует файл перевода для языка: </translation>
    </message>
    <message id="nb_err_cant_write_default_settings">
        <source>default settings cannot be written</source>
        <translation>не удаётся записать настройки по умолчанию</translation>
    </message>
    <message id="nb_err_cant_write_settings">
        <source>settings cannot be written</source>
        <translation>не удаётся записать настройки</translation>
    </message>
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
    <message id="nb_units_celcius">
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message id="nb_units_decibel">
        <source>dB</source>
        <translation>дБ</translation>
    </message>
    <message id="nb_units_decibel_milli_watt">
        <source>dBm</source>
        <translation>дБм</translation>
    </message>
    <message id="nb_units_degree">
        <source>°</source>
        <translation>°</translation>
    </message>
    <message id="nb_units_farad">
        <source>F</source>
        <translation>Ф</translation>
    </message>
    <message id="nb_units_henry">
        <source>H</source>
        <translation>Гн</translation>
    </message>
    <message id="nb_units_hertz">
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message id="nb_units_meter">
        <source>m</source>
        <translation>м</translation>
    </message>
    <message id="nb_units_ohm">
        <source>Ohm</source>
        <translation>Ом</translation>
    </message>
    <message id="nb_units_pascal">
        <source>Pa</source>
        <translation>Па</translation>
    </message>
    <message id="nb_units_second">
        <source>s</source>
        <translation>с</translation>
    </message>
    <message id="nb_units_siemens">
        <source>S</source>
        <translation>См</translation>
    </message>
    <message id="nb_units_volt">
        <source>V</source>
        <translation>В</translation>
    </message>
    <message id="nb_axis_title_angle">
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message id="nb_axis_title_distance">
        <source>Distance</source>
        <translation>Расстояние</translation>
    </message>
    <message id="nb_axis_title_frequency">
        <source>Frequency</source>
        <translation>Частота</translation>
    </message>
    <message id="nb_axis_title_height">
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message id="nb_axis_title_level">
        <source>Level</source>
        <translation>Уровень</translation>
    </message>
    <message id="nb_axis_title_log_magnitude">
        <source>Power</source>
        <translation>Мощность</translation>
    </message>
    <message id="nb_axis_title_magnitude">
        <source>Magnitude</source>
        <translation>Магнитуда</translation>
    </message>
    <message id="nb_axis_title_pressure">
        <source>Pressure</source>
        <translation>Давление</translation>
    </message>
    <message id="nb_axis_title_resistance_short">
        <source>R</source>
        <translation>R</translation>
    </message>
    <message id="nb_axis_title_s21">
        <source>S21</source>
        <translation>S21</translation>
    </message>
    <message id="nb_axis_title_swr">
        <source>SWR</source>
        <translation>КСВ</translation>
    </message>
    <message id="nb_axis_title_temperature">
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message id="nb_axis_title_time">
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message id="nb_axis_title_voltage">
        <source>Voltage</source>
        <translation>Напряжение</translation>
    </message>
    <message id="nb_mark_adm_b">
        <source>B:</source>
        <translation>B:</translation>
    </message>
    <message id="nb_mark_adm_g">
        <source>G:</source>
        <translation>G:</translation>
    </message>
    <message id="nb_mark_cap_c">
        <source>C:</source>
        <translation>C:</translation>
    </message>
    <message id="nb_complex_imag">
        <source>Im:</source>
        <translation>Мним.:</translation>
    </message>
    <message id="nb_complex_real">
        <source>Re:</source>
        <translation>Реал:</translation>
    </message>
    <message id="nb_mark_group_delay">
        <source>GD:</source>
        <translation>ГВЗ:</translation>
    </message>
    <message id="nb_mark_imp_r">
        <source>R:</source>
        <translation>R:</translation>
    </message>
    <message id="nb_mark_imp_x">
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message id="nb_mark_ind_l">
        <source>L:</source>
        <translation>L:</translation>
    </message>
    <message id="nb_mark_mag">
        <source>Mg:</source>
        <translation>Маг.:</translation>
    </message>
    <message id="nb_mark_lmag">
        <source>LMg:</source>
        <translation>Лог. маг.:</translation>
    </message>
    <message id="nb_mark_loss">
        <source>Loss:</source>
        <translation>Потери:</translation>
    </message>
    <message id="nb_mark_ph">
        <source>Ph:</source>
        <translation>Фаза:</translation>
    </message>
    <message id="nb_mark_resistance_short">
        <source>R:</source>
        <translation>R:</translation>
    </message>
    <message id="nb_mark_swr">
        <source>SWR:</source>
        <translation>КСВ:</translation>
    </message>
    <message id="nb_mark_inf">
        <source>Inf.</source>
        <translation>Inf.</translation>
    </message>
    <message id="nb_mark_no_data">
        <source>No data.</source>
        <translation>Нет данных.</translation>
    </message>
</context>
</TS>
