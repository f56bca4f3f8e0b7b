// Plots and traces pages of the main-window form: p_vr_charts (5), p_pr_charts (6), p_ssa_charts (7),
// p_ssa_traces (8), p_alt_charts (9), p_vr_traces (10) and p_pr_traces (11).

#include "ui/forms/ui_mainwindow_build.h"

namespace Ui {

using namespace FormBuild;

namespace {

// The arrangement selector of every plots page: picture items of 36 by 36, at most 8 shown.
void makeArrangementComboBox(QComboBox* combo_box)
{
    setPolicy(combo_box, QSizePolicy::Fixed, QSizePolicy::Fixed);
    combo_box->setMaximumWidth(60);
    combo_box->setIconSize(QSize(36, 36));
    combo_box->setMaxVisibleItems(8);
    combo_box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo_box->setDuplicatesEnabled(false);
    combo_box->setFrame(true);
    combo_box->setAutoFillBackground(false);
}

} // namespace

// A caption row of a plots page: label, spacer (40 by 20), combobox; a QHBoxLayout with spacing 6.
#define FORM_CAPTION_ROW(row, label_member, spacer, combo, content)                                       \
    FORM_L(row, QHBoxLayout);                                                                            \
    row->setSpacing(6);                                                                                  \
    FORM_W(label_member, QLabel, content);                                                               \
    row->addWidget(label_member);                                                                        \
    spacer = hSpacer();                                                                                  \
    row->addItem(spacer);                                                                                \
    FORM_W(combo, QComboBox, content);                                                                   \
    row->addWidget(combo)

// The traces title and the show/hide buttons of a plots page.
#define FORM_PLOTS_TRACE_BUTTONS(C, section, title, row, content)                                        \
    FORM_W(title, QLabel, content);                                                                      \
    makeSectionTitle(title);                                                                             \
    addText(title, "nb_pplots_traces_title");                                                            \
    section->addWidget(title);                                                                           \
    FORM_L(row, QHBoxLayout);                                                                            \
    row->setSpacing(6);                                                                                  \
    FORM_W(b_##C##_show_traces, QPushButton, content);                                                   \
    setIcon(b_##C##_show_traces, ":/ui/shown", 28);                                                      \
    addText(b_##C##_show_traces, "nb_pplots_show_traces");                                               \
    row->addWidget(b_##C##_show_traces);                                                                 \
    FORM_W(b_##C##_hide_traces, QPushButton, content);                                                   \
    setIcon(b_##C##_hide_traces, ":/ui/hidden", 28);                                                     \
    addText(b_##C##_hide_traces, "nb_pplots_hide_traces");                                               \
    row->addWidget(b_##C##_hide_traces);                                                                 \
    section->addLayout(row)

// The VR or PR plots page up to the chart-type row (C: vr or pr); the captions are named by the caller.
#define FORM_VNA_PLOTS_PAGE_BEGIN(C, config_label)                                                       \
    FORM_PAGE(p_##C##_charts, gl_p_##C##_charts, scroll_p_##C##_charts, sa_p_##C##_charts, NO_FOCUS,     \
              HAS_FRAME);                                                                                \
    FORM_W(vl_sa_p_##C##_charts, QVBoxLayout, sa_p_##C##_charts);                                        \
    setPageContentMargins(vl_sa_p_##C##_charts);                                                         \
    FORM_CAPTION_ROW(hl_##C##_plots_arrangement, config_label, hs_##C##_plots_arrangement,               \
                     comb_##C##_plots_arrangement, sa_p_##C##_charts);                                   \
    addText(config_label, "nb_pplots_config");                                                           \
    makeArrangementComboBox(comb_##C##_plots_arrangement);                                               \
    vl_sa_p_##C##_charts->addLayout(hl_##C##_plots_arrangement)

// The rest of the VR or PR plots page from the chart-type row on.
#define FORM_VNA_PLOTS_PAGE_END(C, type_label, traces_title)                                             \
    FORM_CAPTION_ROW(hl_##C##_plots_type, type_label, hs_##C##_plots_type, comb_##C##_plots_type,        \
                     sa_p_##C##_charts);                                                                 \
    addText(type_label, "nb_pplots_type");                                                               \
    setPolicy(comb_##C##_plots_type, QSizePolicy::Preferred, QSizePolicy::Fixed);                        \
    comb_##C##_plots_type->setSizeAdjustPolicy(QComboBox::AdjustToContents);                             \
    vl_sa_p_##C##_charts->addLayout(hl_##C##_plots_type);                                                \
    FORM_W(cb_##C##_x_axis_use_alt_ticks, QCheckBox, sa_p_##C##_charts);                                 \
    addText(cb_##C##_x_axis_use_alt_ticks, "nb_pplots_x_axis_alt_ticks");                                \
    vl_sa_p_##C##_charts->addWidget(cb_##C##_x_axis_use_alt_ticks);                                      \
    FORM_W(cb_##C##_y_axis_use_alt_ticks, QCheckBox, sa_p_##C##_charts);                                 \
    addText(cb_##C##_y_axis_use_alt_ticks, "nb_pplots_y_axis_alt_ticks");                                \
    vl_sa_p_##C##_charts->addWidget(cb_##C##_y_axis_use_alt_ticks);                                      \
    FORM_W(line_##C##_plots_1, QFrame, sa_p_##C##_charts);                                               \
    makeHLine(line_##C##_plots_1);                                                                       \
    vl_sa_p_##C##_charts->addWidget(line_##C##_plots_1);                                                 \
    FORM_L(gl_##C##_plot_options, QGridLayout);                                                          \
    gl_##C##_plot_options->setSpacing(6);                                                                \
    vl_sa_p_##C##_charts->addLayout(gl_##C##_plot_options);                                              \
    FORM_W(line_##C##_plots_2, QFrame, sa_p_##C##_charts);                                               \
    makeHLine(line_##C##_plots_2);                                                                       \
    vl_sa_p_##C##_charts->addWidget(line_##C##_plots_2);                                                 \
    FORM_L(vl_##C##_plots_traces, QVBoxLayout);                                                          \
    vl_##C##_plots_traces->setSpacing(6);                                                                \
    FORM_PLOTS_TRACE_BUTTONS(C, vl_##C##_plots_traces, traces_title, hl_##C##_plots_traces,              \
                             sa_p_##C##_charts);                                                         \
    vl_sa_p_##C##_charts->addLayout(vl_##C##_plots_traces);                                              \
    FORM_L(gl_##C##_chart_traces, QGridLayout);                                                          \
    gl_##C##_chart_traces->setSpacing(6);                                                                \
    vl_sa_p_##C##_charts->addLayout(gl_##C##_chart_traces);                                              \
    vs_p_##C##_charts = addTrailingSpacer(vl_sa_p_##C##_charts, 40);                                     \
    nav_bar_menu->addWidget(p_##C##_charts)

// setupVrChartsPage builds p_vr_charts entirely from the two macros, and their order matters.
// FORM_VNA_PLOTS_PAGE_BEGIN creates p_vr_charts, sa_p_vr_charts and vl_sa_p_vr_charts, which
// FORM_VNA_PLOTS_PAGE_END then fills. END also appends the page to nav_bar_menu as its last step,
// so the page is handed over only after every row is in place.
void MainWindow::setupVrChartsPage()
{
    // The arrangement caption row becomes the first entry of vl_sa_p_vr_charts. Its caption is
    // label_511, and its combobox gets the 36 by 36 picture settings from makeArrangementComboBox.
    FORM_VNA_PLOTS_PAGE_BEGIN(vr, label_511);
    // label_491 becomes the chart-type caption and label_312 the traces title. END adds, in this
    // order: the type row, the two alt-tick checkboxes, a line, the empty options grid, a second
    // line, the traces title and show/hide row, the empty trace grid, and a trailing spacer of 40.
    FORM_VNA_PLOTS_PAGE_END(vr, label_491, label_312);
}

// setupPrChartsPage is the VR page plus one scan-channel caption row. That row is added to
// vl_sa_p_pr_charts between BEGIN and END, so it sits second on the page, between the arrangement
// row and the chart-type row.
void MainWindow::setupPrChartsPage()
{
    FORM_VNA_PLOTS_PAGE_BEGIN(pr, label_pr_plots_config);
    // FORM_CAPTION_ROW only creates and fills the row with label, spacer and combobox; the row is
    // not on the page until it is added further down.
    FORM_CAPTION_ROW(hl_pr_plots_scan_channel, label_pr_plots_scan_channel, hs_pr_plots_scan_channel,
                     comb_pr_plots_scan_channel, sa_p_pr_charts);
    addText(label_pr_plots_scan_channel, "nb_pplots_scan_channel_title");
    // No items are added here. With AdjustToContents the combobox width follows whatever items it
    // holds when it is shown, so an empty box stays at its minimum size.
    comb_pr_plots_scan_channel->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // This line must come after BEGIN and before END. Added any later, the scan-channel row would
    // land after the trace grid or after the trailing spacer.
    vl_sa_p_pr_charts->addLayout(hl_pr_plots_scan_channel);
    FORM_VNA_PLOTS_PAGE_END(pr, label_pr_plots_type, label_pr_plots_traces_title);
}

// setupSsaChartsPage is built by hand rather than from the VR/PR macros. The page takes focus. Its
// content layout has zero margins and spacing 6 instead of setPageContentMargins. Between the
// options grid and the traces section it carries two power spinbox rows and four waterfall
// combobox rows, each group built from a table.
void MainWindow::setupSsaChartsPage()
{
    FORM_PAGE_AT_ROW(p_ssa_charts, gl_p_ssa_charts, scroll_p_ssa_charts, sa_p_ssa_charts, TAKES_FOCUS, HAS_FRAME, 5);
    gl_p_ssa_charts->setSpacing(6);
    FORM_W(vl_sa_p_ssa_charts, QVBoxLayout, sa_p_ssa_charts);
    vl_sa_p_ssa_charts->setSpacing(6);
    // Zero margins here stand in for the setPageContentMargins call that every other charts page
    // makes.
    vl_sa_p_ssa_charts->setContentsMargins(0, 0, 0, 0);
    // Every widget below is parented to the scroll-area content widget sa_p_ssa_charts through
    // this alias.
    QWidget* const content = sa_p_ssa_charts;

    // comb_ssa_plots_arrangement_ is the member name as it stands, trailing underscore included.
    // It gets the same arrangement settings as the VR and PR pages.
    FORM_CAPTION_ROW(hl_ssa_plots_arrangement, label_ssa_plots_config, hs_ssa_plots_arrangement,
                     comb_ssa_plots_arrangement_, content);
    addText(label_ssa_plots_config, "nb_pplots_config");
    makeArrangementComboBox(comb_ssa_plots_arrangement_);
    vl_sa_p_ssa_charts->addLayout(hl_ssa_plots_arrangement);

    FORM_W(line_ssa_plots_1, QFrame, content);
    makeHLine(line_ssa_plots_1);
    vl_sa_p_ssa_charts->addWidget(line_ssa_plots_1);
    // gl_ssa_plot_options is added to the page empty at this point, between the first line and the
    // power rows.
    FORM_L(gl_ssa_plot_options, QGridLayout);
    gl_ssa_plot_options->setSpacing(6);
    vl_sa_p_ssa_charts->addLayout(gl_ssa_plot_options);

    // Each field is a reference to a MainWindow pointer member, so assigning through entry.row,
    // entry.label and entry.spin_box sets the real members. The array being const does not stop
    // this: const cannot rebind a reference, but the referred pointers stay writable.
    const struct
    {
        QHBoxLayout*& row;
        const char* row_name;
        QLabel*& label;
        const char* label_name;
        const char* label_id;
        QSpinBox*& spin_box;
        const char* spin_name;
        // value is the starting spin value, -135 for the minimum row and 0 for the maximum row;
        // both lie inside the -200 to 50 range set in the loop.
        int value;
    } power_rows[] = {
        {horizontalLayout_ssa_power_min, "horizontalLayout_ssa_power_min", label_ssa_power_min,
         "label_ssa_power_min", "nb_ssa_power_axis_min", sb_ssa_power_min, "sb_ssa_power_min", -135},
        {horizontalLayout_ssa_power_max, "horizontalLayout_ssa_power_max", label_ssa_power_max,
         "label_ssa_power_max", "nb_ssa_power_axis_max", sb_ssa_power_max, "sb_ssa_power_max", 0},
    };
    // Rows are appended in table order, so the minimum row sits above the maximum row. Both go
    // straight into vl_sa_p_ssa_charts, not into gl_ssa_plot_options.
    for (const auto& entry : power_rows) {
        // make and makeLayout receive the object names from the table, so each created object
        // carries the same name as the member it is stored in.
        entry.row = makeLayout<QHBoxLayout>(entry.row_name);
        entry.row->setSpacing(6);
        entry.label = make<QLabel>(entry.label_name, content);
        addText(entry.label, entry.label_id);
        entry.row->addWidget(entry.label);
        entry.spin_box = make<QSpinBox>(entry.spin_name, content);
        // The range must be widened before setValue. A QSpinBox starts with the range 0 to 99, so
        // setValue(-135) on a fresh box would be clamped to 0.
        entry.spin_box->setMinimum(-200);
        entry.spin_box->setMaximum(50);
        entry.spin_box->setValue(entry.value);
        // Both spinboxes register a suffix under the same empty text id.
        addText(entry.spin_box, "", TextKind::Suffix);
        entry.row->addWidget(entry.spin_box);
        vl_sa_p_ssa_charts->addLayout(entry.row);
    }

    FORM_W(line_ssa_plots_2, QFrame, content);
    // Sunken is passed explicitly here. line_ssa_plots_1 above uses makeHLine's default shadow.
    makeHLine(line_ssa_plots_2, QFrame::Sunken);
    vl_sa_p_ssa_charts->addWidget(line_ssa_plots_2);

    // This is the same reference-table pattern as the power rows. items holds text ids handed to
    // addItems, so their order becomes the combobox index order. For example, comb_ssa_wfall gets
    // index 0 for the disabled id and 1 for the enabled id, and comb_ssa_wfall_scale gets indices
    // 0 to 3 for the ids ending 20_db to 50_db.
    const struct
    {
        QHBoxLayout*& row;
        const char* row_name;
        QLabel*& label;
        const char* label_name;
        const char* label_id;
        QComboBox*& combo_box;
        const char* combo_name;
        std::vector<const char*> items;
    } waterfall_rows[] = {
        {hl_ssa_wfall, "hl_ssa_wfall", l_ssa_wfall_title, "l_ssa_wfall_title", "nb_waterfall_plot", comb_ssa_wfall,
         "comb_ssa_wfall", {"nb_pplot_wfall_disabled", "nb_pplot_wfall_enabled"}},
        {hl_ssa_wfall_palette, "hl_ssa_wfall_palette", label_ssa_wfall_mode_palette, "label_ssa_wfall_mode_palette",
         "nb_waterfall_palette", comb_ssa_paletteWFall, "comb_ssa_paletteWFall",
         {"nb_ppalette_wfall_standard", "nb_ppalette_wfall_high_contrast", "nb_ppalette_wfall_green"}},
        {hl_ssa_wfall_scale, "hl_ssa_wfall_scale", label_ssa_wfall_scale, "label_ssa_wfall_scale",
         "nb_waterfall_scale", comb_ssa_wfall_scale, "comb_ssa_wfall_scale",
         {"nb_pscale_wfall_20_db", "nb_pscale_wfall_30_db", "nb_pscale_wfall_40_db", "nb_pscale_wfall_50_db"}},
        {hl_ssa_wfall_speed, "hl_ssa_wfall_speed", label_ssa_wfall_mode_speed, "label_ssa_wfall_mode_speed",
         "nb_waterfall_rendering_mode", comb_ssa_wfall_mode_speed, "comb_ssa_wfall_mode_speed",
         {"nb_prendering_mode_wfall_normal", "nb_prendering_mode_wfall_fast", "nb_prendering_mode_wfall_very_fast"}},
    };
    // The four rows are appended in table order: waterfall on/off, palette, scale, speed.
    for (const auto& entry : waterfall_rows) {
        entry.row = makeLayout<QHBoxLayout>(entry.row_name);
        entry.row->setSpacing(6);
        entry.label = make<QLabel>(entry.label_name, content);
        addText(entry.label, entry.label_id);
        entry.row->addWidget(entry.label);
        entry.combo_box = make<QComboBox>(entry.combo_name, content);
        addItems(entry.combo_box, entry.items);
        entry.row->addWidget(entry.combo_box);
        vl_sa_p_ssa_charts->addLayout(entry.row);
        // Only the first table row matches, because each pass has just stored a freshly made
        // combobox and the four are distinct objects. That row alone gets a minimum width and an
        // extra sunken line, which separates it from the palette, scale and speed rows.
        if (entry.combo_box == comb_ssa_wfall) {
            comb_ssa_wfall->setMinimumWidth(150);
            FORM_W(line_ssa_plots_3, QFrame, content);
            makeHLine(line_ssa_plots_3, QFrame::Sunken);
            vl_sa_p_ssa_charts->addWidget(line_ssa_plots_3);
        }
    }
    // This must run after the loop, because comb_ssa_paletteWFall is only created by the second
    // table row. Calling it earlier would act on a pointer the loop has not yet set.
    setPolicy(comb_ssa_paletteWFall, QSizePolicy::Expanding, QSizePolicy::Fixed, 10);
    // Of the four waterfall comboboxes, only the palette one receives a fixed width range, of 200.
    setFixedWidthRange(comb_ssa_paletteWFall, 200);

    // The traces section opens with its own sunken line, then the title and the show/hide buttons
    // from FORM_PLOTS_TRACE_BUTTONS.
    FORM_L(vl_ssa_plots_traces, QVBoxLayout);
    vl_ssa_plots_traces->setSpacing(6);
    FORM_W(line_ssa_plots_4, QFrame, content);
    makeHLine(line_ssa_plots_4, QFrame::Sunken);
    vl_ssa_plots_traces->addWidget(line_ssa_plots_4);
    // Token pasting on ssa makes the macro create b_ssa_show_traces and b_ssa_hide_traces, and
    // place them in hl_ssa_plots_traces.
    FORM_PLOTS_TRACE_BUTTONS(ssa, vl_ssa_plots_traces, label_ssa_plots_traces_title, hl_ssa_plots_traces, content);
    // QLayout::setAlignment on a widget only takes effect if the widget is already in that layout,
    // so this line must follow the macro that adds b_ssa_show_traces. Only the show button is
    // top-aligned.
    hl_ssa_plots_traces->setAlignment(b_ssa_show_traces, Qt::AlignTop);
    vl_sa_p_ssa_charts->addLayout(vl_ssa_plots_traces);
    // gl_ssa_chart_traces goes in empty, after the traces section.
    FORM_L(gl_ssa_chart_traces, QGridLayout);
    gl_ssa_chart_traces->setSpacing(6);
    vl_sa_p_ssa_charts->addLayout(gl_ssa_chart_traces);
    // This call passes false as a third argument, whereas the VR and PR charts pages use the
    // two-argument form.
    vs_p_ssa_charts = addTrailingSpacer(vl_sa_p_ssa_charts, 40, false);

    // The page is appended to nav_bar_menu only after all its rows exist, as in the other setup
    // methods.
    nav_bar_menu->addWidget(p_ssa_charts);
}

// The two button rows of every traces page (C: vr, pr or ssa) in a QVBoxLayout with spacing 10.
#define FORM_TRACES_BUTTONS(C, content)                                                                  \
    FORM_L(vl_##C##_traces_buttons, QVBoxLayout);                                                        \
    vl_##C##_traces_buttons->setSpacing(10);                                                             \
    FORM_L(hl_##C##_traces_files, QHBoxLayout);                                                          \
    hl_##C##_traces_files->setSpacing(6);                                                                \
    FORM_W(b_##C##_trace_save_file, QPushButton, content);                                               \
    setIcon(b_##C##_trace_save_file, ":/ui/save", 28);                                                   \
    addText(b_##C##_trace_save_file, "nb_ptraces_btn_save_file");                                        \
    hl_##C##_traces_files->addWidget(b_##C##_trace_save_file);                                           \
    FORM_W(b_##C##_trace_load_file, QPushButton, content);                                               \
    setIcon(b_##C##_trace_load_file, ":/ui/open_file", 28);                                              \
    addText(b_##C##_trace_load_file, "nb_ptraces_btn_load_file");                                        \
    hl_##C##_traces_files->addWidget(b_##C##_trace_load_file);                                           \
    vl_##C##_traces_buttons->addLayout(hl_##C##_traces_files);                                           \
    FORM_L(hl_##C##_traces_memory, QHBoxLayout);                                                         \
    hl_##C##_traces_memory->setSpacing(6);                                                               \
    FORM_W(b_##C##_trace_save_memory, QPushButton, content);                                             \
    setIcon(b_##C##_trace_save_memory, ":/ui/temp_save", 28);                                            \
    addText(b_##C##_trace_save_memory, "nb_ptraces_btn_save_memory");                                    \
    hl_##C##_traces_memory->addWidget(b_##C##_trace_save_memory);                                        \
    FORM_W(b_##C##_remove_traces, QPushButton, content);                                                 \
    setIcon(b_##C##_remove_traces, ":/ui/remove_all", 28);                                               \
    addText(b_##C##_remove_traces, "nb_ptraces_btn_rm_traces");                                          \
    hl_##C##_traces_memory->addWidget(b_##C##_remove_traces);                                            \
    vl_##C##_traces_buttons->addLayout(hl_##C##_traces_memory)

// setupSsaTracesPage lays its content out in a grid with a single column. Rows 0 to 5 hold, in
// order: the file and memory button rows, the trace-holder row, the holder-palette row, a line,
// the loaded-traces layout, and an expanding spacer. Each item takes one cell.
void MainWindow::setupSsaTracesPage()
{
    FORM_PAGE(p_ssa_traces, gl_p_ssa_traces, scroll_p_ssa_traces, sa_p_ssa_traces, NO_FOCUS, HAS_FRAME);
    gl_p_ssa_traces->setSpacing(6);
    // The grid is the content layout, with zero margins, as on the SSA charts page. The VR and PR
    // traces pages use a QVBoxLayout with setPageContentMargins instead.
    FORM_W(gl_sa_p_ssa_traces, QGridLayout, sa_p_ssa_traces);
    gl_sa_p_ssa_traces->setSpacing(6);
    gl_sa_p_ssa_traces->setContentsMargins(0, 0, 0, 0);
    QWidget* const content = sa_p_ssa_traces;

    // FORM_TRACES_BUTTONS builds vl_ssa_traces_buttons with spacing 10. Its first row holds
    // save-file and load-file; its second holds save-to-memory and remove-all. All four buttons
    // have 28-pixel icons.
    FORM_TRACES_BUTTONS(ssa, content);
    // The button rows occupy grid row 0.
    gl_sa_p_ssa_traces->addLayout(vl_ssa_traces_buttons, 0, 0, 1, 1);

    FORM_L(hl_ssa_trace_holder, QHBoxLayout);
    hl_ssa_trace_holder->setSpacing(6);
    FORM_W(l_ssa_trace_holder_title, QLabel, content);
    addText(l_ssa_trace_holder_title, "nb_ptrace_trace_holder_title");
    hl_ssa_trace_holder->addWidget(l_ssa_trace_holder_title);
    FORM_W(comb_ssa_trace_holder, QComboBox, content);
    // Six entries go in, in index order: the ids ending off, min, max, aver5, aver10 and aver20.
    // Index 0 is the off entry.
    addItems(comb_ssa_trace_holder,
             {"nb_pctrace_trace_holder_off", "nb_pctrace_trace_holder_min", "nb_pctrace_trace_holder_max",
              "nb_pctrace_trace_holder_aver5", "nb_pctrace_trace_holder_aver10", "nb_pctrace_trace_holder_aver20"});
    hl_ssa_trace_holder->addWidget(comb_ssa_trace_holder);
    FORM_W(b_ssa_trace_holder_save_file, QPushButton, content);
    addText(b_ssa_trace_holder_save_file, "nb_ptraces_btn_save_file_trace_holder");
    hl_ssa_trace_holder->addWidget(b_ssa_trace_holder_save_file);
    // A 68 by 17 spacer sits between the save-file button and the refresh button, pushing refresh
    // toward the right end of the row.
    hs_ssa_trace_holder = hSpacer(68, 17);
    hl_ssa_trace_holder->addItem(hs_ssa_trace_holder);
    FORM_W(b_ssa_trace_holder_refresh, QPushButton, content);
    addText(b_ssa_trace_holder_refresh, "nb_ptraces_btn_refresh_holder");
    hl_ssa_trace_holder->addWidget(b_ssa_trace_holder_refresh);
    // The trace-holder row occupies grid row 1.
    gl_sa_p_ssa_traces->addLayout(hl_ssa_trace_holder, 1, 0, 1, 1);

    FORM_L(hl_ssa_trace_holder_palette, QHBoxLayout);
    hl_ssa_trace_holder_palette->setSpacing(6);
    FORM_W(l_ssa_trace_holder_title_palette, QLabel, content);
    setPolicy(l_ssa_trace_holder_title_palette, QSizePolicy::Preferred, QSizePolicy::Preferred, 1);
    addText(l_ssa_trace_holder_title_palette, "nb_ptrace_trace_holder_palette");
    hl_ssa_trace_holder_palette->addWidget(l_ssa_trace_holder_title_palette);
    FORM_W(btn_ssa_trace_holder_color, QPushButton, content);
    setPolicy(btn_ssa_trace_holder_color, QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The 32 by 32 cap keeps the colour button small; its only content is the literal "..." text.
    btn_ssa_trace_holder_color->setMaximumSize(QSize(32, 32));
    btn_ssa_trace_holder_color->setText(QStringLiteral("..."));
    hl_ssa_trace_holder_palette->addWidget(btn_ssa_trace_holder_color);
    // The palette row, with its label and colour button, occupies grid row 2.
    gl_sa_p_ssa_traces->addLayout(hl_ssa_trace_holder_palette, 2, 0, 1, 1);

    FORM_W(line_ssa_traces, QFrame, content);
    makeHLine(line_ssa_traces);
    // The line occupies grid row 3.
    gl_sa_p_ssa_traces->addWidget(line_ssa_traces, 3, 0, 1, 1);
    FORM_L(vl_ssa_loaded_traces, QVBoxLayout);
    vl_ssa_loaded_traces->setSpacing(6);
    // vl_ssa_loaded_traces is placed empty at grid row 4.
    gl_sa_p_ssa_traces->addLayout(vl_ssa_loaded_traces, 4, 0, 1, 1);
    // This spacer is built directly rather than through addTrailingSpacer, because it goes into a
    // grid cell. Its Expanding vertical policy takes the leftover height, so rows 0 to 4 stay at
    // the top of the page.
    vs_p_ssa_traces = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    gl_sa_p_ssa_traces->addItem(vs_p_ssa_traces, 5, 0, 1, 1);

    // The page is appended to nav_bar_menu once all six grid rows are placed.
    nav_bar_menu->addWidget(p_ssa_traces);
}

// setupAltChartsPage builds the smallest page in this file: a focus-taking page holding only an
// empty options grid and a trailing spacer of 40.
void MainWindow::setupAltChartsPage()
{
    FORM_PAGE(p_alt_charts, gl_p_alt_charts, scroll_p_alt_charts, sa_p_alt_charts, TAKES_FOCUS, HAS_FRAME);
    FORM_W(vl_sa_p_alt_charts, QVBoxLayout, sa_p_alt_charts);
    setPageContentMargins(vl_sa_p_alt_charts);
    FORM_L(gl_alt_plot_options, QGridLayout);
    gl_alt_plot_options->setSpacing(6);
    vl_sa_p_alt_charts->addLayout(gl_alt_plot_options);
    vs_p_alt_charts = addTrailingSpacer(vl_sa_p_alt_charts, 40);
    nav_bar_menu->addWidget(p_alt_charts);
}

// The VR or PR traces page (C: vr or pr).
#define FORM_VNA_TRACES_PAGE(C)                                                                          \
    FORM_PAGE(p_##C##_traces, gl_p_##C##_traces, scroll_p_##C##_traces, sa_p_##C##_traces, NO_FOCUS,     \
              HAS_FRAME);                                                                                \
    FORM_W(vl_sa_p_##C##_traces, QVBoxLayout, sa_p_##C##_traces);                                        \
    setPageContentMargins(vl_sa_p_##C##_traces);                                                         \
    FORM_TRACES_BUTTONS(C, sa_p_##C##_traces);                                                           \
    vl_sa_p_##C##_traces->addLayout(vl_##C##_traces_buttons);                                            \
    FORM_W(line_##C##_traces, QFrame, sa_p_##C##_traces);                                                \
    makeHLine(line_##C##_traces);                                                                        \
    vl_sa_p_##C##_traces->addWidget(line_##C##_traces);                                                  \
    FORM_L(vl_##C##_loaded_traces, QVBoxLayout);                                                         \
    vl_##C##_loaded_traces->setSpacing(6);                                                               \
    vl_sa_p_##C##_traces->addLayout(vl_##C##_loaded_traces);                                             \
    vs_p_##C##_traces = addTrailingSpacer(vl_sa_p_##C##_traces, 40);                                     \
    nav_bar_menu->addWidget(p_##C##_traces)

// setupVrTracesPage expands FORM_VNA_TRACES_PAGE for vr. The page gets, in order: the two traces
// button rows, a line, an empty loaded-traces layout, and a trailing spacer of 40.
void MainWindow::setupVrTracesPage()
{
    FORM_VNA_TRACES_PAGE(vr);
}

// setupPrTracesPage is the same macro with pr pasted in, so every member name differs from the VR
// page only in its infix.
void MainWindow::setupPrTracesPage()
{
    FORM_VNA_TRACES_PAGE(pr);
}

} // namespace Ui
