<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="nb_window_title_ver">
        <source>%1 ver. %2</source>
        <translation>%1 вер. %2</translation>
    </message>
    <message id="nb_menu_do_screenshot_tt">
        <source>Do a screenshot</source>
        <translation>Сделать снимок экрана</translation>
    </message>
    <message id="nb_menu_scan_pause_tt">
        <source>Toggle scan/pause</source>
        <translation>Сканирование/пауза</translation>
    </message>
    <message id="nb_menu_device_connect_tt">
        <source>Open device connection settings</source>
        <translation>Открыть настройки подключения устройства</translation>
    </message>
    <message id="nb_menu_show_tt">
        <source>Toggle show/hide menu</source>
        <translation>Показать/скрыть меню</translation>
    </message>
    <message id="nb_pscan_start">
        <source>Start:</source>
        <translation>Старт:</translation>
    </message>
    <message id="nb_pscan_stop">
        <source>Stop:</source>
        <translation>Стоп:</translation>
    </message>
    <message id="nb_pscan_center">
        <source>Center:</source>
        <translation>Центр:</translation>
    </message>
    <message id="nb_pscan_span">
        <source>Span:</source>
        <translation>Спан:</translation>
    </message>
    <message id="nb_pscan_points">
        <source>Points:</source>
        <translation>Точки:</translation>
    </message>
    <message id="nb_pcsan_bw">
        <source>BW:</source>
        <translation>Полоса:</translation>
    </message>
    <message id="nb_units_mhz">
        <source>MHz</source>
        <translation>МГц</translation>
    </message>
    <message id="nb_units_picoseconds">
        <source>ps</source>
        <translation>пс</translation>
    </message>
    <message id="nb_pcsan_el_delay_title">
        <source>Electrical delay</source>
        <translation>Электрическая задержка</translation>
    </message>
    <message id="nb_pcsan_el_delay_value">
        <source>Value: </source>
        <translation>Значение: </translation>
    </message>
    <message id="nb_pcsan_el_delay_enabled">
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message id="nb_pcsan_cw_mode">
        <source>Continuous wave generation</source>
        <translation>Генерация непрерывной волны</translation>
    </message>
    <message id="nb_pcsan_cw_mode_value">
        <source>Value: </source>
        <translation>Значение: </translation>
    </message>
    <message id="nb_pcsan_cw_mode_enabled">
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message id="nb_pcsan_time_avg">
        <source>Time average</source>
        <translation>Усреднение по времени</translation>
    </message>
    <message id="nb_pcsan_time_avg_value">
        <source>Window: </source>
        <translation>Окно: </translation>
    </message>
    <message id="nb_pcsan_time_avg_enabled">
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message id="nb_pcsan_ref_resist">
        <source>Reference resistance</source>
        <translation>Опорное сопротивление</translation>
    </message>
    <message id="nb_pcsan_ref_resist_value">
        <source>Value: </source>
        <translation>Значение: </translation>
    </message>
    <message id="nb_pcsan_ref_resist_enabled">
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message id="nb_pcsan_scan_mode">
        <source>Scan
mode:</source>
        <translation>Режим
скан.:</translation>
    </message>
    <message id="nb_pcsan_scan_mode_speed">
        <source>Speed</source>
        <translation>Скорость</translation>
    </message>
    <message id="nb_pcsan_scan_mode_precision">
        <source>Precision</source>
        <translation>Точность</translation>
    </message>
    <message id="nb_pcsan_rfi">
        <source>RF
input:</source>
        <translation>ВЧ
вход:</translation>
    </message>
    <message id="nb_pgen_mode_title">
        <source>Mode: </source>
        <translation>Режим: </translation>
    </message>
    <message id="nb_pgen_mode_disabled">
        <source>Disabled</source>
        <translation>Выключен</translation>
    </message>
    <message id="nb_pgen_mode_point">
        <source>Point</source>
        <translation>Точка</translation>
    </message>
    <message id="nb_pgen_mode_s21">
        <source>S21</source>
        <translation>S21</translation>
    </message>
    <message id="nb_pgen_rfo_title">
        <source>Output power: </source>
        <translation>Выходная мощность: </translation>
    </message>
    <message id="nb_pgen_target_freq_title">
        <source>Frequency: </source>
        <translation>Частота: </translation>
    </message>
    <message id="nb_pgen_do_through">
        <source>Through</source>
        <translation>Проход</translation>
    </message>
    <message id="nb_pplots_config">
        <source>Configuration:</source>
        <translation>Конфигурация:</translation>
    </message>
    <message id="nb_pplots_scan_channel_title">
        <source>Scan channel:</source>
        <translation>Канал сканирования:</translation>
    </message>
    <message id="nb_pplots_type">
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message id="nb_pplots_x_axis_alt_ticks">
        <source>Add X ticks</source>
        <translation>Добавить линий X</translation>
    </message>
    <message id="nb_pplots_y_axis_alt_ticks">
        <source>Add Y ticks</source>
        <translation>Добавить линий Y</translation>
    </message>
    <message id="nb_pplots_traces_title">
        <source>Traces</source>
        <translation>Трассы</translation>
    </message>
    <message id="nb_pplots_show_traces">
        <source> Show all</source>
        <translation> Показать все</translation>
    </message>
    <message id="nb_pplots_hide_traces">
        <source> Hide all</source>
        <translation> Скрыть все</translation>
    </message>
    <message id="nb_ssa_power_axis_min">
        <source>Power min (dBm):</source>
        <translation>Мощность мин. (дБм):</translation>
    </message>
    <message id="nb_ssa_power_axis_max">
        <source>Power max (dBm):</source>
        <translation>Мощность макс. (дБм):</translation>
    </message>
    <message id="nb_waterfall_plot">
        <source>Wfall:</source>
        <translation>Водопад:</translation>
    </message>
    <message id="nb_pplot_wfall_disabled">
        <source>Disabled</source>
        <translation>Выключен</translation>
    </message>
    <message id="nb_pplot_wfall_enabled">
        <source>Enabled</source>
        <translation>Включен</translation>
    </message>
    <message id="nb_waterfall_palette">
        <source>Palette:</source>
        <translation>Палитра:</translation>
    </message>
    <message id="nb_ppalette_wfall_standard">
        <source>Standard</source>
        <translation>Стандартная</translation>
    </message>
    <message id="nb_ppalette_wfall_high_contrast">
        <source>High contrast</source>
        <translation>Высокий контраст</translation>
    </message>
    <message id="nb_ppalette_wfall_green">
        <source>Green</source>
        <translation>Зелёная</translation>
    </message>
    <message id="nb_waterfall_scale">
        <source>Scale:</source>
        <translation>Шкала:</translation>
    </message>
    <message id="nb_pscale_wfall_20_db">
        <source>20 dB</source>
        <translation>20 дБ</translation>
    </message>
    <message id="nb_pscale_wfall_30_db">
        <source>30 dB</source>
        <translation>30 дБ</translation>
    </message>
    <message id="nb_pscale_wfall_40_db">
        <source>40 dB</source>
        <translation>40 дБ</translation>
    </message>
    <message id="nb_pscale_wfall_50_db">
        <source>50 dB</source>
        <translation>50 дБ</translation>
    </message>
    <message id="nb_waterfall_rendering_mode">
        <source>Speed:</source>
        <translation>Скорость:</translation>
    </message>
    <message id="nb_prendering_mode_wfall_normal">
        <source>Normal</source>
        <translation>Обычная</translation>
    </message>
    <message id="nb_prendering_mode_wfall_fast">
        <source>High</source>
        <translation>Высокая</translation>
    </message>
    <message id="nb_prendering_mode_wfall_very_fast">
        <source>Very high</source>
        <translation>Очень высокая</translation>
    </message>
    <message id="nb_ptraces_btn_save_file">
        <source> Save to file</source>
        <translation> Сохранить в файл</translation>
    </message>
    <message id="nb_ptraces_btn_load_file">
        <source> Load from file</source>
        <translation> Загрузить из файла</translation>
    </message>
    <message id="nb_ptraces_btn_save_memory">
        <source> Save to memory</source>
        <translation> Сохранить в память</translation>
    </message>
    <message id="nb_ptraces_btn_rm_traces">
        <source> Remove traces</source>
        <translation> Удалить трассы</translation>
    </message>
    <message id="nb_ptrace_trace_holder_title">
        <source>Trace</source>
        <translation>Трасса</translation>
    </message>
    <message id="nb_ptraces_btn_save_file_trace_holder">
        <source>Save to file</source>
        <translation>Сохранить в файл</translation>
    </message>
    <message id="nb_ptraces_btn_refresh_holder">
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message id="nb_ptrace_trace_holder_palette">
        <source>Palette:</source>
        <translation>Палитра:</translation>
    </message>
    <message id="nb_pctrace_trace_holder_off">
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message id="nb_pctrace_trace_holder_min">
        <source>Minimum</source>
        <translation>Минимум</translation>
    </message>
    <message id="nb_pctrace_trace_holder_max">
        <source>Maximum</source>
        <translation>Максимум</translation>
    </message>
    <message id="nb_pctrace_trace_holder_aver5">
        <source>Average 5</source>
        <translation>Среднее 5</translation>
    </message>
    <message id="nb_pctrace_trace_holder_aver10">
        <source>Average 10</source>
        <translation>Среднее 10</translation>
    </message>
    <message id="nb_pctrace_trace_holder_aver20">
        <source>Average 20</source>
        <translation>Среднее 20</translation>
    </message>
    <message id="nb_pmark_add_mark_series_title">
        <source>Series:</source>
        <translation>Серия:</translation>
    </message>
    <message id="nb_pmark_comb_add_mark_series_main">
        <source>main</source>
        <translation>основная</translation>
    </message>
    <message id="nb_pmark_show_marks">
        <source>Show markers </source>
        <translation>Показать маркеры </translation>
    </message>
    <message id="nb_pmark_btn_rm_marks">
        <source>Remove markers</source>
        <translation>Удалить маркеры</translation>
    </message>
    <message id="nb_pcalib_btn_create_standards">
        <source> Create calibration
 kit file</source>
        <translation> Создать файл
 набора мер</translation>
    </message>
    <message id="nb_pcalib_btn_open_standards_dir">
        <source> Open calibration
 kit directory</source>
        <translation> Открыть папку
 наборов мер</translation>
    </message>
    <message id="nb_pcalib_label_select_standards_file">
        <source>Select file: </source>
        <translation>Выбор файла: </translation>
    </message>
    <message id="nb_pcalib_comb_standards_disabled">
        <source>disabled</source>
        <translation>выключено</translation>
    </message>
    <message id="nb_pcalib_open">
        <source>Open</source>
        <translation>Холостой ход</translation>
    </message>
    <message id="nb_pcalib_short">
        <source>Short</source>
        <translation>Короткое замыкание</translation>
    </message>
    <message id="nb_pcalib_load">
        <source>Load</source>
        <translation>Нагрузка</translation>
    </message>
    <message id="nb_pcalib_through">
        <source>Through</source>
        <translation>Проход</translation>
    </message>
    <message id="nb_pcalib_btn_remove_all">
        <source>Remove all</source>
        <translation>Удалить все</translation>
    </message>
    <message id="nb_pcalib_calib_loaded_from">
        <source>Loaded from: </source>
        <translation>Загружено из: </translation>
    </message>
    <message id="nb_pcalib_kit_file">
        <source>Kit file: </source>
        <translation>Файл набора: </translation>
    </message>
    <message id="nb_pcalib_calib_device_title">
        <source>Device's calibs</source>
        <translation>Калибровки устройства</translation>
    </message>
    <message id="nb_pcalib_calib_slot">
        <source>Preset #</source>
        <translation>Пресет №</translation>
    </message>
    <message id="nb_pcalib_btn_download">
        <source>Get calibration
data</source>
        <translation>Получить данные
калибровки</translation>
    </message>
    <message id="nb_pcalib_btn_upload">
        <source>Send calibration
data</source>
        <translation>Отправить данные
калибровки</translation>
    </message>
    <message id="nb_pcalib_btn_save">
        <source> Save calib
 to file</source>
        <translation> Сохранить
 в файл</translation>
    </message>
    <message id="nb_pcalib_btn_load">
        <source> Load calib
 from file</source>
        <translation> Загрузить
 из файла</translation>
    </message>
    <message id="nb_pdlt_settings_btn_end_upper">
        <source> Start drawing
upper curve</source>
        <translation> Начать рисование
верхней кривой</translation>
    </message>
    <message id="nb_pdlt_settings_btn_start_upper">
        <source> End drawing
upper curve</source>
        <translation> Закончить рисование
верхней кривой</translation>
    </message>
    <message id="nb_pdlt_settings_btn_start_lower">
        <source> Start drawing
lower curve</source>
        <translation> Начать рисование
нижней кривой</translation>
    </message>
    <message id="nb_pdlt_settings_btn_end_lower">
        <source> End drawing
lower curve</source>
        <translation> Закончить рисование
нижней кривой</translation>
    </message>
    <message id="nb_pupdate_id">
        <source>ID: </source>
        <translation>ID: </translation>
    </message>
    <message id="nb_pupdate_current_version">
        <source>Current
version:</source>
        <translation>Текущая
версия:</translation>
    </message>
    <message id="nb_pupdate_actual_version">
        <source>Actual
version:</source>
        <translation>Актуальная
версия:</translation>
    </message>
    <message id="nb_pupdate_btn_check">
        <source> Check for updates</source>
        <translation> Проверить наличие
 обновлений</translation>
    </message>
    <message id="nb_pupdate_btn_update">
        <source> Update firmware</source>
        <translation> Обновить прошивку</translation>
    </message>
    <message id="nb_psettings_language">
        <source>Language:</source>
        <translation>Язык:</translation>
    </message>
    <message id="nb_psettings_theme">
        <source>Theme:</source>
        <translation>Тема:</translation>
    </message>
    <message id="nb_psettings_theme_light">
        <source>Light</source>
        <translation>Светлая</translation>
    </message>
    <message id="nb_psettings_theme_dark">
        <source>Dark</source>
        <translation>Тёмная</translation>
    </message>
    <message id="nb_psettings_theme_title">
        <source>Light</source>
        <translation>Светлая</translation>
    </message>
    <message id="nb_psettings_btn_open_appdata">
        <source> Open application
 data directory</source>
        <translation> Открыть папку
 данных программы</translation>
    </message>
    <message id="nb_psettings_btn_open_log">
        <source> Open
 log window</source>
        <translation> Открыть
 окно журнала</translation>
    </message>
    <message id="nb_psettings_preset_title">
        <source>Preset</source>
        <translation>Пресет</translation>
    </message>
    <message id="nb_psettings_btn_save">
        <source> Save to file</source>
        <translation> Сохранить в файл</translation>
    </message>
    <message id="nb_psettings_btn_load">
        <source> Load from file</source>
        <translation> Загрузить из файла</translation>
    </message>
    <message id="nb_pabout_appversion_title">
        <source>App version: </source>
        <translation>Версия программы: </translation>
    </message>
    <message id="nb_pabout_about_qt">
        <source>About Qt</source>
        <translation>О Qt</translation>
    </message>
    <message id="nb_pabout_support_title">
        <source>Tech. support: </source>
        <translation>Техподдержка: </translation>
    </message>
    <message id="nb_pabout_send_bugreport">
        <source> Send bug report</source>
        <translation> Отправить отчёт об ошибке</translation>
    </message>
</context>
</TS>
