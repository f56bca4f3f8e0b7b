<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="nb_window_title_ver">
        <source>%1 ver. %2</source>
        <translation>%1 ver. %2</translation>
    </message>
    <message id="nb_menu_do_screenshot_tt">
        <source>Do a screenshot</source>
        <translation>Do a screenshot</translation>
    </message>
    <message id="nb_menu_scan_pause_tt">
        <source>Toggle scan/pause</source>
        <translation>Toggle scan/pause</translation>
    </message>
    <message id="nb_menu_device_connect_tt">
        <source>Open device connection settings</source>
        <translation>Open device connection settings</translation>
    </message>
    <message id="nb_menu_show_tt">
        <source>Toggle show/hide menu</source>
        <translation>Toggle show/hide menu</translation>
    </message>
    <message id="nb_pscan_start">
        <source>Start:</source>
        <translation>Start:</translation>
    </message>
    <message id="nb_pscan_stop">
        <source>Stop:</source>
        <translation>Stop:</translation>
    </message>
    <message id="nb_pscan_center">
        <source>Center:</source>
        <translation>Center:</translation>
    </message>
    <message id="nb_pscan_span">
        <source>Span:</source>
        <translation>Span:</translation>
    </message>
    <message id="nb_pscan_points">
        <source>Points:</source>
        <translation>Points:</translation>
    </message>
    <message id="nb_pcsan_bw">
        <source>BW:</source>
        <translation>BW:</translation>
    </message>
    <message id="nb_units_mhz">
        <source>MHz</source>
        <translation>MHz</translation>
    </message>
    <message id="nb_units_picoseconds">
        <source>ps</source>
        <translation>ps</translation>
    </message>
    <message id="nb_pcsan_el_delay_title">
        <source>Electrical delay</source>
        <translation>Electrical delay</translation>
    </message>
    <message id="nb_pcsan_el_delay_value">
        <source>Value: </source>
        <translation>Value: </translation>
    </message>
    <message id="nb_pcsan_el_delay_enabled">
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message id="nb_pcsan_cw_mode">
        <source>Continuous wave generation</source>
        <translation>Continuous wave generation</translation>
    </message>
    <message id="nb_pcsan_cw_mode_value">
        <source>Value: </source>
        <translation>Value: </translation>
    </message>
    <message id="nb_pcsan_cw_mode_enabled">
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message id="nb_pcsan_time_avg">
        <source>Time average</source>
        <translation>Time average</translation>
    </message>
    <message id="nb_pcsan_time_avg_value">
        <source>Window: </source>
        <translation>Window: </translation>
    </message>
    <message id="nb_pcsan_time_avg_enabled">
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message id="nb_pcsan_ref_resist">
        <source>Reference resistance</source>
        <translation>Reference resistance</translation>
    </message>
    <message id="nb_pcsan_ref_resist_value">
        <source>Value: </source>
        <translation>Value: </translation>
    </message>
    <message id="nb_pcsan_ref_resist_enabled">
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message id="nb_pcsan_scan_mode">
        <source>Scan
mode:</source>
        <translation>Scan
mode:</translation>
    </message>
    <message id="nb_pcsan_scan_mode_speed">
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message id="nb_pcsan_scan_mode_precision">
        <source>Precision</source>
        <translation>Precision</translation>
    </message>
    <message id="nb_pcsan_rfi">
        <source>RF
input:</source>
        <translation>RF
input:</translation>
    </message>
    <message id="nb_pgen_mode_title">
        <source>Mode: </source>
        <translation>Mode: </translation>
    </message>
    <message id="nb_pgen_mode_disabled">
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message id="nb_pgen_mode_point">
        <source>Point</source>
        <translation>Point</translation>
    </message>
    <message id="nb_pgen_mode_s21">
        <source>S21</source>
        <translation>S21</translation>
    </message>
    <message id="nb_pgen_rfo_title">
        <source>Output power: </source>
        <translation>Output power: </translation>
    </message>
    <message id="nb_pgen_target_freq_title">
        <source>Frequency: </source>
        <translation>Frequency: </translation>
    </message>
    <message id="nb_pgen_do_through">
        <source>Through</source>
        <translation>Through</translation>
    </message>
    <message id="nb_pplots_config">
        <source>Configuration:</source>
        <translation>Configuration:</translation>
    </message>
    <message id="nb_pplots_scan_channel_title">
        <source>Scan channel:</source>
        <translation>Scan channel:</translation>
    </message>
    <message id="nb_pplots_type">
        <source>Type:</source>
        <translation>Type:</translation>
    </message>
    <message id="nb_pplots_x_axis_alt_ticks">
        <source>Add X ticks</source>
        <translation>Add X ticks</translation>
    </message>
    <message id="nb_pplots_y_axis_alt_ticks">
        <source>Add Y ticks</source>
        <translation>Add Y ticks</translation>
    </message>
    <message id="nb_pplots_traces_title">
        <source>Traces</source>
        <translation>Traces</translation>
    </message>
    <message id="nb_pplots_show_traces">
        <source> Show all</source>
        <translation> Show all</translation>
    </message>
    <message id="nb_pplots_hide_traces">
        <source> Hide all</source>
        <translation> Hide all</translation>
    </message>
    <message id="nb_ssa_power_axis_min">
        <source>Power min (dBm):</source>
        <translation>Power min (dBm):</translation>
    </message>
    <message id="nb_ssa_power_axis_max">
        <source>Power max (dBm):</source>
        <translation>Power max (dBm):</translation>
    </message>
    <message id="nb_waterfall_plot">
        <source>Wfall:</source>
        <translation>Wfall:</translation>
    </message>
    <message id="nb_pplot_wfall_disabled">
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message id="nb_pplot_wfall_enabled">
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message id="nb_waterfall_palette">
        <source>Palette:</source>
        <translation>Palette:</translation>
    </message>
    <message id="nb_ppalette_wfall_standard">
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message id="nb_ppalette_wfall_high_contrast">
        <source>High contrast</source>
        <translation>High contrast</translation>
    </message>
    <message id="nb_ppalette_wfall_green">
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message id="nb_waterfall_scale">
        <source>Scale:</source>
        <translation>Scale:</translation>
    </message>
    <message id="nb_pscale_wfall_20_db">
        <source>20 dB</source>
        <translation>20 dB</translation>
    </message>
    <message id="nb_pscale_wfall_30_db">
        <source>30 dB</source>
        <translation>30 dB</translation>
    </message>
    <message id="nb_pscale_wfall_40_db">
        <source>40 dB</source>
        <translation>40 dB</translation>
    </message>
    <message id="nb_pscale_wfall_50_db">
        <source>50 dB</source>
        <translation>50 dB</translation>
    </message>
    <message id="nb_waterfall_rendering_mode">
        <source>Speed:</source>
        <translation>Speed:</translation>
    </message>
    <message id="nb_prendering_mode_wfall_normal">
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message id="nb_prendering_mode_wfall_fast">
        <source>High</source>
        <translation>High</translation>
    </message>
    <message id="nb_prendering_mode_wfall_very_fast">
        <source>Very high</source>
        <translation>Very high</translation>
    </message>
    <message id="nb_ptraces_btn_save_file">
        <source> Save to file</source>
        <translation> Save to file</translation>
    </message>
    <message id="nb_ptraces_btn_load_file">
        <source> Load from file</source>
        <translation> Load from file</translation>
    </message>
    <message id="nb_ptraces_btn_save_memory">
        <source> Save to memory</source>
        <translation> Save to memory</translation>
    </message>
    <message id="nb_ptraces_btn_rm_traces">
        <source> Remove traces</source>
        <translation> Remove traces</translation>
    </message>
    <message id="nb_ptrace_trace_holder_title">
        <source>Trace</source>
        <translation>Trace</translation>
    </message>
    <message id="nb_ptraces_btn_save_file_trace_holder">
        <source>Save to file</source>
        <translation>Save to file</translation>
    </message>
    <message id="nb_ptraces_btn_refresh_holder">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="nb_ptrace_trace_holder_palette">
        <source>Palette:</source>
        <translation>Palette:</translation>
    </message>
    <message id="nb_pctrace_trace_holder_off">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="nb_pctrace_trace_holder_min">
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message id="nb_pctrace_trace_holder_max">
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message id="nb_pctrace_trace_holder_aver5">
        <source>Average 5</source>
        <translation>Average 5</translation>
    </message>
    <message id="nb_pctrace_trace_holder_aver10">
        <source>Average 10</source>
        <translation>Average 10</translation>
    </message>
    <message id="nb_pctrace_trace_holder_aver20">
        <source>Average 20</source>
        <translation>Average 20</translation>
    </message>
    <message id="nb_pmark_add_mark_series_title">
        <source>Series:</source>
        <translation>Series:</translation>
    </message>
    <message id="nb_pmark_comb_add_mark_series_main">
        <source>main</source>
        <translation>main</translation>
    </message>
    <message id="nb_pmark_show_marks">
        <source>Show markers </source>
        <translation>Show markers </translation>
    </message>
    <message id="nb_pmark_btn_rm_marks">
        <source>Remove markers</source>
        <translation>Remove markers</translation>
    </message>
    <message id="nb_pcalib_btn_create_standards">
        <source> Create calibration
 kit file</source>
        <translation> Create calibration
 kit file</translation>
    </message>
    <message id="nb_pcalib_btn_open_standards_dir">
        <source> Open calibration
 kit directory</source>
        <translation> Open calibration
 kit directory</translation>
    </message>
    <message id="nb_pcalib_label_select_standards_file">
        <source>Select file: </source>
        <translation>Select file: </translation>
    </message>
    <message id="nb_pcalib_comb_standards_disabled">
        <source>disabled</source>
        <translation>disabled</translation>
    </message>
    <message id="nb_pcalib_open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="nb_pcalib_short">
        <source>Short</source>
        <translation>Short</translation>
    </message>
    <message id="nb_pcalib_load">
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message id="nb_pcalib_through">
        <source>Through</source>
        <translation>Through</translation>
    </message>
    <message id="nb_pcalib_btn_remove_all">
        <source>Remove all</source>
        <translation>Remove all</translation>
    </message>
    <message id="nb_pcalib_calib_loaded_from">
        <source>Loaded from: </source>
        <translation>Loaded from: </translation>
    </message>
    <message id="nb_pcalib_kit_file">
        <source>Kit file: </source>
        <translation>Kit file: </translation>
    </message>
    <message id="nb_pcalib_calib_device_title">
        <source>Device's calibs</source>
        <translation>Device's calibs</translation>
    </message>
    <message id="nb_pcalib_calib_slot">
        <source>Preset #</source>
        <translation>Preset #</translation>
    </message>
    <message id="nb_pcalib_btn_download">
        <source>Get calibration
data</source>
        <translation>Get calibration
data</translation>
    </message>
    <message id="nb_pcalib_btn_upload">
        <source>Send calibration
data</source>
        <translation>Send calibration
data</translation>
    </message>
    <message id="nb_pcalib_btn_save">
        <source> Save calib
 to file</source>
        <translation> Save calib
 to file</translation>
    </message>
    <message id="nb_pcalib_btn_load">
        <source> Load calib
 from file</source>
        <translation> Load calib
 from file</translation>
    </message>
    <message id="nb_pdlt_settings_btn_end_upper">
        <source> Start drawing
upper curve</source>
        <translation> Start drawing
upper curve</translation>
    </message>
    <message id="nb_pdlt_settings_btn_start_upper">
        <source> End drawing
upper curve</source>
        <translation> End drawing
upper curve</translation>
    </message>
    <message id="nb_pdlt_settings_btn_start_lower">
        <source> Start drawing
lower curve</source>
        <translation> Start drawing
lower curve</translation>
    </message>
    <message id="nb_pdlt_settings_btn_end_lower">
        <source> End drawing
lower curve</source>
        <translation> End drawing
lower curve</translation>
    </message>
    <message id="nb_pupdate_id">
        <source>ID: </source>
        <translation>ID: </translation>
    </message>
    <message id="nb_pupdate_current_version">
        <source>Current
version:</source>
        <translation>Current
version:</translation>
    </message>
    <message id="nb_pupdate_actual_version">
        <source>Actual
version:</source>
        <translation>Actual
version:</translation>
    </message>
    <message id="nb_pupdate_btn_check">
        <source> Check for updates</source>
        <translation> Check for updates</translation>
    </message>
    <message id="nb_pupdate_btn_update">
        <source> Update firmware</source>
        <translation> Update firmware</translation>
    </message>
    <message id="nb_psettings_language">
        <source>Language:</source>
        <translation>Language:</translation>
    </message>
    <message id="nb_psettings_theme">
        <source>Theme:</source>
        <translation>Theme:</translation>
    </message>
    <message id="nb_psettings_theme_light">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="nb_psettings_theme_dark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="nb_psettings_theme_title">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="nb_psettings_btn_open_appdata">
        <source> Open application
 data directory</source>
        <translation> Open application
 data directory</translation>
    </message>
    <message id="nb_psettings_btn_open_log">
        <source> Open
 log window</source>
        <translation> Open
 log window</translation>
    </message>
    <message id="nb_psettings_preset_title">
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message id="nb_psettings_btn_save">
        <source> Save to file</source>
        <translation> Save to file</translation>
    </message>
    <message id="nb_psettings_btn_load">
        <source> Load from file</source>
        <translation> Load from file</translation>
    </message>
    <message id="nb_pabout_appversion_title">
        <source>App version: </source>
        <translation>App version: </translation>
    </message>
    <message id="nb_pabout_about_qt">
        <source>About Qt</source>
        <translation>About Qt</translation>
    </message>
    <message id="nb_pabout_support_title">
        <source>Tech. support: </source>
        <translation>Tech. support: </translation>
    </message>
    <message id="nb_pabout_send_bugreport">
        <source> Send bug report</source>
        <translation> Send bug report</translation>
    </message>
</context>
</TS>
