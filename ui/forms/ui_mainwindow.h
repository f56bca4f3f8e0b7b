/*
 * Declares Ui::MainWindow, a flat set of public raw pointers into the main window's widget tree,
 * plus the private steps that build that tree. setupUi() is split into one private setup function
 * per part of the tree. The translated texts of those parts are registered through addText() and
 * addItems(), whose parameters match the fields of the TrText records held in _texts.
 * retranslateUi() and textIds() work with those registered texts. Every pointer starts as nullptr,
 * so setupUi() must run before retranslateUi(), before any page controller and before any other
 * use of a member.
 */
#pragma once

// Ui::MainWindow — the widget tree of the main window: frame, title bar, chart area, status bar and
// the 21 menu pages of nav_bar_menu. Every object that setupUi() creates has a public member named
// like its object name; spacer items (which have no object name) are members too. The tree is owned
// by the window's parent chain: deleting the form deletes no widget.
//
// The form holds no behaviour: no connections, no settings, no chart views. The main window and the
// page controllers reach every widget through these members; the controllers fill the empty layouts
// and comboboxes, install the validators of the line edits and switch widgets on and off.
//
// Page order of nav_bar_menu (binding, the main window stores the index as the open page):
//   0 p_menu_main, 1 p_vr_scan, 2 p_pr_scan, 3 p_ssa_scan, 4 p_ssa_generator, 5 p_vr_charts,
//   6 p_pr_charts, 7 p_ssa_charts, 8 p_ssa_traces, 9 p_alt_charts, 10 p_vr_traces, 11 p_pr_traces,
//   12 p_vr_markers, 13 p_pr_markers, 14 p_ssa_markers, 15 p_vr_calibration, 16 p_pr_calibration,
//   17 p_dlt_settings, 18 p_sh_device, 19 p_sh_settings, 20 p_sh_about.
// Every page's layout is a QGridLayout whose item 0 is the page's scroll area; a page controller
// takes that item out and puts its header above it.
//
// retranslateUi() sets only the translated texts (qtTrId ids): titles, captions, tooltips, the SSA
// power suffixes and combobox item texts, in place, so selections and items added by controllers
// stay. Fixed texts ("DEVICE_NAME", "N/A", "x.x.x", "Frequency:", "MHz", "Holder", "..."), enabled
// states and icons are never touched again. The theme combobox is left on its light item (the main
// window restores the user's theme around the call).

#include "ui/components/clampedlineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

namespace Ui {

// The class declares no constructor, destructor or copy operations, so the implicit ones apply: a
// copy holds the same raw pointers and a copy of _texts, and refers to the very same widgets.
class MainWindow
{
public:
    // Number of pages of nav_bar_menu.
    static constexpr int MENU_PAGES_COUNT = 21;
    // The page nav_bar_menu shows when setupUi() ends.
    static constexpr int SETUP_MENU_PAGE = 13;

    // Inside this function the parameter named MainWindow hides the class name, so the class has
    // to be written as Ui::MainWindow there. With SETUP_MENU_PAGE at 13, the page on show
    // afterwards is p_pr_markers in the page order above.
    void setupUi(QMainWindow* MainWindow);
    // Every target is nullptr until setupUi() has run, so this must only be called afterwards. It
    // rewrites texts in place, so the current values of spin boxes, line edits and check boxes are
    // left alone.
    void retranslateUi(QMainWindow* MainWindow);

    // Text ids of the form, in the order retranslateUi() applies them (tests check the catalogues).
    QStringList textIds() const;

    // ---- frame ----
    QWidget* centralWidget = nullptr;
    // All members are plain non-owning pointers. Nothing resets them when their objects are
    // destroyed, so once the window's tree is deleted every member dangles.
    QGridLayout* gridLayout_11 = nullptr;
    QWidget* widget = nullptr;
    QGridLayout* gridLayout_14 = nullptr;
    // The form creates no chart views, so any chart view that appears in this layout is added by
    // code outside Ui::MainWindow.
    QGridLayout* chart_cluster = nullptr;
    // The main window stores this widget's current index as the open page. Inserting, removing or
    // reordering a setup*Page call therefore shifts every stored index, and MENU_PAGES_COUNT and
    // SETUP_MENU_PAGE with it.
    QStackedWidget* nav_bar_menu = nullptr;
    QWidget* title_bar = nullptr;
    QHBoxLayout* menu_bar = nullptr;
    QLabel* l_device_name = nullptr;
    // A QSpacerItem is not a QObject: it has no object name, cannot be a TrText target, and is
    // owned and deleted by the layout that holds it, like every spacer member here.
    QSpacerItem* title_bar_spacer = nullptr;
    QPushButton* b_do_screenshot = nullptr;
    QPushButton* b_toggle_scan_pause = nullptr;
    QPushButton* b_connect_device = nullptr;
    QPushButton* b_toggle_menu = nullptr;
    QStatusBar* sb_main = nullptr;

    // ---- page 0 p_menu_main ----
    QWidget* p_menu_main = nullptr;
    // Page 0 keeps generic names for its layout, its scroll area (scrollArea) and its content
    // layout (verticalLayout_9). scrollArea is the item 0 that its controller takes out.
    QGridLayout* gridLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* sa_p_menu_main = nullptr;
    QVBoxLayout* verticalLayout_9 = nullptr;
    // Page 0 declares no widget besides its scroll area and content. Since every object setupUi()
    // creates has a member, the main menu's entries come from code outside the form.
    QSpacerItem* main_menu_spacer = nullptr;

    // ---- page 1 p_vr_scan ----
    QWidget* p_vr_scan = nullptr;
    QGridLayout* gl_p_vr_scan = nullptr;
    // Scroll areas are named scroll_p_ plus the page name on every page except page 0
    // (scrollArea), page 14 (scrollArea_9) and page 17 (scrollArea_15). Code that derives the name
    // from the page name must special-case those three.
    QScrollArea* scroll_p_vr_scan = nullptr;
    // The scroll area's content widget. When a controller moves item 0 under its header, this
    // widget and its whole subtree move along with it.
    QWidget* sa_p_vr_scan = nullptr;
    QVBoxLayout* vl_sa_p_vr_scan = nullptr;
    QGridLayout* gl_vr_scan_freq = nullptr;
    QLabel* label_vr_scan_start = nullptr;
    // A Ui::Components::ZFreqLineEdit from clampedlineedit.h. The start, stop, center and span
    // fields of pages 1, 2 and 3 all use this type.
    Ui::Components::ZFreqLineEdit* le_vr_scan_start = nullptr;
    QLabel* label_vr_scan_start_units = nullptr;
    QLabel* label_vr_scan_stop = nullptr;
    Ui::Components::ZFreqLineEdit* le_vr_scan_stop = nullptr;
    QLabel* label_vr_scan_stop_units = nullptr;
    QLabel* label_vr_scan_center = nullptr;
    Ui::Components::ZFreqLineEdit* le_vr_scan_center = nullptr;
    QLabel* label_vr_scan_center_units = nullptr;
    QLabel* label_vr_scan_span = nullptr;
    Ui::Components::ZFreqLineEdit* le_vr_scan_span = nullptr;
    QLabel* label_vr_scan_span_units = nullptr;
    QLabel* label_vr_scan_points = nullptr;
    QComboBox* comb_vr_scan_points = nullptr;
    QLabel* label_vr_scan_bw = nullptr;
    QComboBox* comb_vr_scan_band = nullptr;
    QFrame* line_vr_scan = nullptr;
    // The four option blocks of this page (el_delay, cw_mode, time_avg, ref_resist) share one
    // shape: a title label, then a row with a caption, a value editor, a units label, a horizontal
    // spacer and an enable check box. time_avg is the only one without a units label.
    QVBoxLayout* vl_vr_scan_el_delay = nullptr;
    QLabel* label_vr_scan_el_delay_title = nullptr;
    QHBoxLayout* hl_vr_scan_el_delay = nullptr;
    QLabel* label_vr_scan_el_delay_value = nullptr;
    // The el_delay and ref_resist values are ClampedLineEdit, while the cw_mode value is a
    // ZFreqLineEdit. Code that casts or reads these fields must use the matching type.
    Ui::Components::ClampedLineEdit* le_vr_scan_el_delay_value = nullptr;
    QLabel* label_vr_scan_el_delay_units = nullptr;
    QSpacerItem* hs_vr_scan_el_delay = nullptr;
    QCheckBox* cb_vr_scan_el_delay_enabled = nullptr;
    QVBoxLayout* vl_vr_scan_cw_mode = nullptr;
    QLabel* label_vr_scan_cw_mode_title = nullptr;
    QHBoxLayout* hl_vr_scan_cw_mode = nullptr;
    QLabel* label_vr_scan_cw_mode_value = nullptr;
    Ui::Components::ZFreqLineEdit* le_vr_scan_cw_mode_value = nullptr;
    QLabel* label_vr_scan_cw_mode_units = nullptr;
    QSpacerItem* hs_vr_scan_cw_mode = nullptr;
    QCheckBox* cb_vr_scan_cw_mode_enabled = nullptr;
    QVBoxLayout* vl_vr_scan_time_avg = nullptr;
    QLabel* label_vr_scan_time_avg_title = nullptr;
    QHBoxLayout* hl_vr_scan_time_avg = nullptr;
    QLabel* label_vr_scan_time_avg_value = nullptr;
    // The only value editor among the four blocks that is a QSpinBox rather than a line edit.
    QSpinBox* sb_vr_scan_time_avg_value = nullptr;
    QSpacerItem* hs_vr_scan_time_avg = nullptr;
    QCheckBox* cb_vr_scan_time_avg_enabled = nullptr;
    QVBoxLayout* vl_vr_scan_ref_resist = nullptr;
    QLabel* label_vr_scan_ref_resist_title = nullptr;
    QHBoxLayout* hl_vr_scan_ref_resist = nullptr;
    QLabel* label_vr_scan_ref_resist_value = nullptr;
    Ui::Components::ClampedLineEdit* le_vr_scan_ref_resist_value = nullptr;
    QLabel* label_vr_scan_ref_resist_units = nullptr;
    QSpacerItem* hs_vr_scan_ref_resist = nullptr;
    QCheckBox* cb_vr_scan_ref_resist_enabled = nullptr;
    // Pages 1 to 20 each end with a spacer member named vs_ plus the page name. Page 0 ends with
    // main_menu_spacer instead.
    QSpacerItem* vs_p_vr_scan = nullptr;

    // ---- page 2 p_pr_scan ----
    QWidget* p_pr_scan = nullptr;
    // Page 2 declares the same members as page 1, in the same order, with pr in place of vr. The
    // two pages can therefore be driven by code that swaps only the prefix.
    QGridLayout* gl_p_pr_scan = nullptr;
    QScrollArea* scroll_p_pr_scan = nullptr;
    QWidget* sa_p_pr_scan = nullptr;
    QVBoxLayout* vl_sa_p_pr_scan = nullptr;
    QGridLayout* gl_pr_scan_freq = nullptr;
    QLabel* label_pr_scan_start = nullptr;
    Ui::Components::ZFreqLineEdit* le_pr_scan_start = nullptr;
    QLabel* label_pr_scan_start_units = nullptr;
    QLabel* label_pr_scan_stop = nullptr;
    Ui::Components::ZFreqLineEdit* le_pr_scan_stop = nullptr;
    QLabel* label_pr_scan_stop_units = nullptr;
    QLabel* label_pr_scan_center = nullptr;
    Ui::Components::ZFreqLineEdit* le_pr_scan_center = nullptr;
    QLabel* label_pr_scan_center_units = nullptr;
    QLabel* label_pr_scan_span = nullptr;
    Ui::Components::ZFreqLineEdit* le_pr_scan_span = nullptr;
    QLabel* label_pr_scan_span_units = nullptr;
    QLabel* label_pr_scan_points = nullptr;
    QComboBox* comb_pr_scan_points = nullptr;
    QLabel* label_pr_scan_bw = nullptr;
    QComboBox* comb_pr_scan_band = nullptr;
    QFrame* line_pr_scan = nullptr;
    QVBoxLayout* vl_pr_scan_el_delay = nullptr;
    QLabel* label_pr_scan_el_delay_title = nullptr;
    QHBoxLayout* hl_pr_scan_el_delay = nullptr;
    QLabel* label_pr_scan_el_delay_value = nullptr;
    Ui::Components::ClampedLineEdit* le_pr_scan_el_delay_value = nullptr;
    QLabel* label_pr_scan_el_delay_units = nullptr;
    QSpacerItem* hs_pr_scan_el_delay = nullptr;
    QCheckBox* cb_pr_scan_el_delay_enabled = nullptr;
    QVBoxLayout* vl_pr_scan_cw_mode = nullptr;
    QLabel* label_pr_scan_cw_mode_title = nullptr;
    QHBoxLayout* hl_pr_scan_cw_mode = nullptr;
    QLabel* label_pr_scan_cw_mode_value = nullptr;
    Ui::Components::ZFreqLineEdit* le_pr_scan_cw_mode_value = nullptr;
    QLabel* label_pr_scan_cw_mode_units = nullptr;
    QSpacerItem* hs_pr_scan_cw_mode = nullptr;
    QCheckBox* cb_pr_scan_cw_mode_enabled = nullptr;
    QVBoxLayout* vl_pr_scan_time_avg = nullptr;
    QLabel* label_pr_scan_time_avg_title = nullptr;
    QHBoxLayout* hl_pr_scan_time_avg = nullptr;
    QLabel* label_pr_scan_time_avg_value = nullptr;
    QSpinBox* sb_pr_scan_time_avg_value = nullptr;
    QSpacerItem* hs_pr_scan_time_avg = nullptr;
    QCheckBox* cb_pr_scan_time_avg_enabled = nullptr;
    QVBoxLayout* vl_pr_scan_ref_resist = nullptr;
    QLabel* label_pr_scan_ref_resist_title = nullptr;
    QHBoxLayout* hl_pr_scan_ref_resist = nullptr;
    QLabel* label_pr_scan_ref_resist_value = nullptr;
    Ui::Components::ClampedLineEdit* le_pr_scan_ref_resist_value = nullptr;
    QLabel* label_pr_scan_ref_resist_units = nullptr;
    QSpacerItem* hs_pr_scan_ref_resist = nullptr;
    QCheckBox* cb_pr_scan_ref_resist_enabled = nullptr;
    QSpacerItem* vs_p_pr_scan = nullptr;

    // ---- page 3 p_ssa_scan ----
    QWidget* p_ssa_scan = nullptr;
    // The SSA scan page has neither a points combobox nor a divider line nor any option blocks.
    // After its frequency rows come only the band, mode and rfi comboboxes. Its labels keep
    // numbered names, used here as they stand.
    QGridLayout* gl_p_ssa_scan = nullptr;
    QScrollArea* scroll_p_ssa_scan = nullptr;
    QWidget* sa_p_ssa_scan = nullptr;
    QVBoxLayout* vl_sa_p_ssa_scan = nullptr;
    QGridLayout* gl_ssa_scan_freq = nullptr;
    QLabel* label_45 = nullptr;
    Ui::Components::ZFreqLineEdit* le_ssa_scan_start = nullptr;
    QLabel* label_47 = nullptr;
    QLabel* label_60 = nullptr;
    Ui::Components::ZFreqLineEdit* le_ssa_scan_stop = nullptr;
    QLabel* label_32 = nullptr;
    QLabel* label_44 = nullptr;
    Ui::Components::ZFreqLineEdit* le_ssa_scan_center = nullptr;
    QLabel* label_48 = nullptr;
    QLabel* label_59 = nullptr;
    Ui::Components::ZFreqLineEdit* le_ssa_scan_span = nullptr;
    QLabel* label_50 = nullptr;
    QLabel* label_46 = nullptr;
    QComboBox* comb_ssa_scan_band = nullptr;
    QLabel* label_68 = nullptr;
    QComboBox* comb_ssa_scan_mode = nullptr;
    QLabel* label_ssa_scan_rfi = nullptr;
    QComboBox* comb_ssa_scan_rfi = nullptr;
    QSpacerItem* vs_p_ssa_scan = nullptr;

    // ---- page 4 p_ssa_generator ----
    QWidget* p_ssa_generator = nullptr;
    QGridLayout* gl_p_ssa_generator = nullptr;
    QScrollArea* scroll_p_ssa_generator = nullptr;
    QWidget* sa_p_ssa_generator = nullptr;
    QVBoxLayout* vl_sa_p_ssa_generator = nullptr;
    QGridLayout* gl_ssa_gen = nullptr;
    QLabel* label_78 = nullptr;
    QComboBox* comb_ssa_gen_mode = nullptr;
    QSpacerItem* hs_ssa_gen_mode = nullptr;
    QLabel* label_77 = nullptr;
    QComboBox* comb_ssa_gen_rfo = nullptr;
    QSpacerItem* hs_ssa_gen_rfo = nullptr;
    QFrame* line_5 = nullptr;
    // A second QStackedWidget, nested in page 4, with its own two pages p_ssa_gen_freq and
    // p_ssa_gen_calib. These are not nav_bar_menu pages, are not counted in MENU_PAGES_COUNT and
    // do not take part in the stored page index.
    QStackedWidget* sw_ssa_gen_options = nullptr;
    QWidget* p_ssa_gen_freq = nullptr;
    QVBoxLayout* vl_ssa_gen_freq = nullptr;
    QHBoxLayout* hl_ssa_gen_freq = nullptr;
    QLabel* l_ssa_gen_freq_title = nullptr;
    Ui::Components::ZFreqLineEdit* le_ssa_gen_target_freq = nullptr;
    QLabel* l_ssa_gen_freq_units = nullptr;
    QSpacerItem* hs_ssa_gen_freq = nullptr;
    QSpacerItem* vs_ssa_gen_freq = nullptr;
    QWidget* p_ssa_gen_calib = nullptr;
    QVBoxLayout* vl_ssa_gen_calib = nullptr;
    QHBoxLayout* hl_ssa_gen_calib = nullptr;
    // Through buttons exist only here and on page 16. The VR calibration page (15) has open, short
    // and load rows but no through row.
    QPushButton* b_ssa_gen_do_through = nullptr;
    QPushButton* b_ssa_gen_remove_through = nullptr;
    QSpacerItem* vs_ssa_gen_calib = nullptr;
    QSpacerItem* vs_p_ssa_generator = nullptr;

    // ---- page 5 p_vr_charts ----
    QWidget* p_vr_charts = nullptr;
    QGridLayout* gl_p_vr_charts = nullptr;
    QScrollArea* scroll_p_vr_charts = nullptr;
    QWidget* sa_p_vr_charts = nullptr;
    QVBoxLayout* vl_sa_p_vr_charts = nullptr;
    QHBoxLayout* hl_vr_plots_arrangement = nullptr;
    QLabel* label_511 = nullptr;
    QSpacerItem* hs_vr_plots_arrangement = nullptr;
    QComboBox* comb_vr_plots_arrangement = nullptr;
    QHBoxLayout* hl_vr_plots_type = nullptr;
    QLabel* label_491 = nullptr;
    QSpacerItem* hs_vr_plots_type = nullptr;
    QComboBox* comb_vr_plots_type = nullptr;
    QCheckBox* cb_vr_x_axis_use_alt_ticks = nullptr;
    QCheckBox* cb_vr_y_axis_use_alt_ticks = nullptr;
    QFrame* line_vr_plots_1 = nullptr;
    QGridLayout* gl_vr_plot_options = nullptr;
    QFrame* line_vr_plots_2 = nullptr;
    QVBoxLayout* vl_vr_plots_traces = nullptr;
    QLabel* label_312 = nullptr;
    QHBoxLayout* hl_vr_plots_traces = nullptr;
    QPushButton* b_vr_show_traces = nullptr;
    QPushButton* b_vr_hide_traces = nullptr;
    QGridLayout* gl_vr_chart_traces = nullptr;
    QSpacerItem* vs_p_vr_charts = nullptr;

    // ---- page 6 p_pr_charts ----
    QWidget* p_pr_charts = nullptr;
    QGridLayout* gl_p_pr_charts = nullptr;
    QScrollArea* scroll_p_pr_charts = nullptr;
    QWidget* sa_p_pr_charts = nullptr;
    QVBoxLayout* vl_sa_p_pr_charts = nullptr;
    QHBoxLayout* hl_pr_plots_arrangement = nullptr;
    QLabel* label_pr_plots_config = nullptr;
    QSpacerItem* hs_pr_plots_arrangement = nullptr;
    QComboBox* comb_pr_plots_arrangement = nullptr;
    // This scan-channel row exists only on the PR charts page. Page 5 has no counterpart, so code
    // shared between the two chart pages cannot assume it.
    QHBoxLayout* hl_pr_plots_scan_channel = nullptr;
    QLabel* label_pr_plots_scan_channel = nullptr;
    QSpacerItem* hs_pr_plots_scan_channel = nullptr;
    QComboBox* comb_pr_plots_scan_channel = nullptr;
    QHBoxLayout* hl_pr_plots_type = nullptr;
    QLabel* label_pr_plots_type = nullptr;
    QSpacerItem* hs_pr_plots_type = nullptr;
    QComboBox* comb_pr_plots_type = nullptr;
    QCheckBox* cb_pr_x_axis_use_alt_ticks = nullptr;
    QCheckBox* cb_pr_y_axis_use_alt_ticks = nullptr;
    QFrame* line_pr_plots_1 = nullptr;
    QGridLayout* gl_pr_plot_options = nullptr;
    QFrame* line_pr_plots_2 = nullptr;
    QVBoxLayout* vl_pr_plots_traces = nullptr;
    QLabel* label_pr_plots_traces_title = nullptr;
    QHBoxLayout* hl_pr_plots_traces = nullptr;
    QPushButton* b_pr_show_traces = nullptr;
    QPushButton* b_pr_hide_traces = nullptr;
    QGridLayout* gl_pr_chart_traces = nullptr;
    QSpacerItem* vs_p_pr_charts = nullptr;

    // ---- page 7 p_ssa_charts ----
    QWidget* p_ssa_charts = nullptr;
    QGridLayout* gl_p_ssa_charts = nullptr;
    QScrollArea* scroll_p_ssa_charts = nullptr;
    QWidget* sa_p_ssa_charts = nullptr;
    QVBoxLayout* vl_sa_p_ssa_charts = nullptr;
    QHBoxLayout* hl_ssa_plots_arrangement = nullptr;
    QLabel* label_ssa_plots_config = nullptr;
    QSpacerItem* hs_ssa_plots_arrangement = nullptr;
    // The trailing underscore is part of the member name, unlike comb_vr_plots_arrangement and
    // comb_pr_plots_arrangement. It must be written exactly this way.
    QComboBox* comb_ssa_plots_arrangement_ = nullptr;
    QFrame* line_ssa_plots_1 = nullptr;
    QGridLayout* gl_ssa_plot_options = nullptr;
    QHBoxLayout* horizontalLayout_ssa_power_min = nullptr;
    QLabel* label_ssa_power_min = nullptr;
    // sb_ssa_power_min and sb_ssa_power_max are the only SSA power spin boxes in the form. The SSA
    // power suffixes are therefore TextKind::Suffix texts, which retranslateUi() rewrites without
    // changing the value.
    QSpinBox* sb_ssa_power_min = nullptr;
    QHBoxLayout* horizontalLayout_ssa_power_max = nullptr;
    QLabel* label_ssa_power_max = nullptr;
    QSpinBox* sb_ssa_power_max = nullptr;
    QFrame* line_ssa_plots_2 = nullptr;
    QHBoxLayout* hl_ssa_wfall = nullptr;
    QLabel* l_ssa_wfall_title = nullptr;
    QComboBox* comb_ssa_wfall = nullptr;
    QFrame* line_ssa_plots_3 = nullptr;
    QHBoxLayout* hl_ssa_wfall_palette = nullptr;
    QLabel* label_ssa_wfall_mode_palette = nullptr;
    QComboBox* comb_ssa_paletteWFall = nullptr;
    QHBoxLayout* hl_ssa_wfall_scale = nullptr;
    QLabel* label_ssa_wfall_scale = nullptr;
    QComboBox* comb_ssa_wfall_scale = nullptr;
    QHBoxLayout* hl_ssa_wfall_speed = nullptr;
    QLabel* label_ssa_wfall_mode_speed = nullptr;
    QComboBox* comb_ssa_wfall_mode_speed = nullptr;
    QVBoxLayout* vl_ssa_plots_traces = nullptr;
    QFrame* line_ssa_plots_4 = nullptr;
    QLabel* label_ssa_plots_traces_title = nullptr;
    QHBoxLayout* hl_ssa_plots_traces = nullptr;
    QPushButton* b_ssa_show_traces = nullptr;
    QPushButton* b_ssa_hide_traces = nullptr;
    QGridLayout* gl_ssa_chart_traces = nullptr;
    QSpacerItem* vs_p_ssa_charts = nullptr;

    // ---- page 8 p_ssa_traces ----
    QWidget* p_ssa_traces = nullptr;
    QGridLayout* gl_p_ssa_traces = nullptr;
    QScrollArea* scroll_p_ssa_traces = nullptr;
    QWidget* sa_p_ssa_traces = nullptr;
    // The content layout here is a QGridLayout. Every other page uses a QVBoxLayout, except page
    // 19 (gl_sa_p_sh_settings), so code that appends to a page's content by assuming a vertical
    // box layout must handle pages 8 and 19 separately.
    QGridLayout* gl_sa_p_ssa_traces = nullptr;
    QVBoxLayout* vl_ssa_traces_buttons = nullptr;
    QHBoxLayout* hl_ssa_traces_files = nullptr;
    QPushButton* b_ssa_trace_save_file = nullptr;
    QPushButton* b_ssa_trace_load_file = nullptr;
    QHBoxLayout* hl_ssa_traces_memory = nullptr;
    QPushButton* b_ssa_trace_save_memory = nullptr;
    QPushButton* b_ssa_remove_traces = nullptr;
    // The trace-holder rows appear only on the SSA traces page. Pages 10 and 11 have the file and
    // memory rows but no holder.
    QHBoxLayout* hl_ssa_trace_holder = nullptr;
    QLabel* l_ssa_trace_holder_title = nullptr;
    QComboBox* comb_ssa_trace_holder = nullptr;
    QPushButton* b_ssa_trace_holder_save_file = nullptr;
    QSpacerItem* hs_ssa_trace_holder = nullptr;
    QPushButton* b_ssa_trace_holder_refresh = nullptr;
    QHBoxLayout* hl_ssa_trace_holder_palette = nullptr;
    QLabel* l_ssa_trace_holder_title_palette = nullptr;
    // The only button member with the btn_ prefix; the others start with b_.
    QPushButton* btn_ssa_trace_holder_color = nullptr;
    QFrame* line_ssa_traces = nullptr;
    QVBoxLayout* vl_ssa_loaded_traces = nullptr;
    QSpacerItem* vs_p_ssa_traces = nullptr;

    // ---- page 9 p_alt_charts ----
    QWidget* p_alt_charts = nullptr;
    // Page 9 declares nothing beyond its scroll area, content layout, gl_alt_plot_options and the
    // trailing spacer. Because every created object has a member, whatever gl_alt_plot_options
    // shows is built outside the form.
    QGridLayout* gl_p_alt_charts = nullptr;
    QScrollArea* scroll_p_alt_charts = nullptr;
    QWidget* sa_p_alt_charts = nullptr;
    QVBoxLayout* vl_sa_p_alt_charts = nullptr;
    QGridLayout* gl_alt_plot_options = nullptr;
    QSpacerItem* vs_p_alt_charts = nullptr;

    // ---- page 10 p_vr_traces ----
    QWidget* p_vr_traces = nullptr;
    QGridLayout* gl_p_vr_traces = nullptr;
    QScrollArea* scroll_p_vr_traces = nullptr;
    QWidget* sa_p_vr_traces = nullptr;
    QVBoxLayout* vl_sa_p_vr_traces = nullptr;
    QVBoxLayout* vl_vr_traces_buttons = nullptr;
    QHBoxLayout* hl_vr_traces_files = nullptr;
    QPushButton* b_vr_trace_save_file = nullptr;
    QPushButton* b_vr_trace_load_file = nullptr;
    QHBoxLayout* hl_vr_traces_memory = nullptr;
    QPushButton* b_vr_trace_save_memory = nullptr;
    QPushButton* b_vr_remove_traces = nullptr;
    QFrame* line_vr_traces = nullptr;
    QVBoxLayout* vl_vr_loaded_traces = nullptr;
    QSpacerItem* vs_p_vr_traces = nullptr;

    // ---- page 11 p_pr_traces ----
    QWidget* p_pr_traces = nullptr;
    // Page 11 declares the same members as page 10, in the same order, with pr in place of vr.
    QGridLayout* gl_p_pr_traces = nullptr;
    QScrollArea* scroll_p_pr_traces = nullptr;
    QWidget* sa_p_pr_traces = nullptr;
    QVBoxLayout* vl_sa_p_pr_traces = nullptr;
    QVBoxLayout* vl_pr_traces_buttons = nullptr;
    QHBoxLayout* hl_pr_traces_files = nullptr;
    QPushButton* b_pr_trace_save_file = nullptr;
    QPushButton* b_pr_trace_load_file = nullptr;
    QHBoxLayout* hl_pr_traces_memory = nullptr;
    QPushButton* b_pr_trace_save_memory = nullptr;
    QPushButton* b_pr_remove_traces = nullptr;
    QFrame* line_pr_traces = nullptr;
    QVBoxLayout* vl_pr_loaded_traces = nullptr;
    QSpacerItem* vs_p_pr_traces = nullptr;

    // ---- page 12 p_vr_markers ----
    QWidget* p_vr_markers = nullptr;
    QGridLayout* gl_p_vr_markers = nullptr;
    QScrollArea* scroll_p_vr_markers = nullptr;
    QWidget* sa_p_vr_markers = nullptr;
    QVBoxLayout* vl_sa_p_vr_markers = nullptr;
    QVBoxLayout* vl_vr_markers_add = nullptr;
    QHBoxLayout* hl_vr_add_mark = nullptr;
    QLabel* l_vr_add_mark_title = nullptr;
    // Marker frequencies on pages 12, 13 and 14 use ClampedLineEdit, unlike the scan frequency
    // fields, which are ZFreqLineEdit.
    Ui::Components::ClampedLineEdit* le_vr_add_mark_freq = nullptr;
    QLabel* l_vr_add_mark_units = nullptr;
    QPushButton* b_vr_add_mark_freq = nullptr;
    QHBoxLayout* hl_vr_add_mark_series = nullptr;
    QLabel* label_vr_add_mark_series = nullptr;
    QSpacerItem* hs_vr_add_mark_series = nullptr;
    QComboBox* comb_vr_add_mark_series = nullptr;
    QHBoxLayout* hl_vr_show_marks = nullptr;
    QCheckBox* cb_vr_show_marks = nullptr;
    QSpacerItem* hs_vr_show_marks = nullptr;
    QPushButton* b_vr_remove_marks = nullptr;
    QFrame* line_vr_markers = nullptr;
    QGridLayout* gl_vr_marks_list = nullptr;
    QSpacerItem* vs_p_vr_markers = nullptr;

    // ---- page 13 p_pr_markers ----
    QWidget* p_pr_markers = nullptr;
    // This page is SETUP_MENU_PAGE, so it is the one on show when setupUi() returns. Its series
    // caption is the numbered label_14, used as it stands.
    QGridLayout* gl_p_pr_markers = nullptr;
    QScrollArea* scroll_p_pr_markers = nullptr;
    QWidget* sa_p_pr_markers = nullptr;
    QVBoxLayout* vl_sa_p_pr_markers = nullptr;
    QVBoxLayout* vl_pr_markers_add = nullptr;
    QHBoxLayout* hl_pr_add_mark = nullptr;
    QLabel* l_pr_add_mark_title = nullptr;
    Ui::Components::ClampedLineEdit* le_pr_add_mark_freq = nullptr;
    QLabel* l_pr_add_mark_units = nullptr;
    QPushButton* b_pr_add_mark_freq = nullptr;
    QHBoxLayout* hl_pr_add_mark_series = nullptr;
    QLabel* label_14 = nullptr;
    QSpacerItem* hs_pr_add_mark_series = nullptr;
    QComboBox* comb_pr_add_mark_series = nullptr;
    QHBoxLayout* hl_pr_show_marks = nullptr;
    QCheckBox* cb_pr_show_marks = nullptr;
    QSpacerItem* hs_pr_show_marks = nullptr;
    QPushButton* b_pr_remove_marks = nullptr;
    QFrame* line_pr_markers = nullptr;
    QGridLayout* gl_pr_marks_list = nullptr;
    QSpacerItem* vs_p_pr_markers = nullptr;

    // ---- page 14 p_ssa_markers ----
    QWidget* p_ssa_markers = nullptr;
    // Unlike pages 12 and 13, this page has no vl_ssa_markers_add layout among its members. Code
    // that looks up the add block of a markers page by that name pattern finds nothing here.
    QGridLayout* gl_p_ssa_markers = nullptr;
    QScrollArea* scrollArea_9 = nullptr;
    QWidget* sa_p_ssa_markers = nullptr;
    QVBoxLayout* vl_sa_p_ssa_markers = nullptr;
    QHBoxLayout* hl_ssa_add_mark = nullptr;
    QLabel* l_ssa_add_mark_title = nullptr;
    Ui::Components::ClampedLineEdit* le_ssa_add_mark_freq = nullptr;
    QLabel* l_ssa_add_mark_units = nullptr;
    QPushButton* b_ssa_add_mark_freq = nullptr;
    QHBoxLayout* hl_ssa_add_mark_series = nullptr;
    QLabel* l_ssa_add_mark_series = nullptr;
    QSpacerItem* hs_ssa_add_mark_series = nullptr;
    QComboBox* comb_ssa_add_mark_series = nullptr;
    QHBoxLayout* hl_ssa_show_marks = nullptr;
    QCheckBox* cb_ssa_show_marks = nullptr;
    QSpacerItem* hs_ssa_show_marks = nullptr;
    QPushButton* b_ssa_remove_marks = nullptr;
    QFrame* line_4 = nullptr;
    QGridLayout* gl_ssa_marks_list = nullptr;
    QSpacerItem* vs_p_ssa_markers = nullptr;

    // ---- page 15 p_vr_calibration ----
    QWidget* p_vr_calibration = nullptr;
    QGridLayout* gl_p_vr_calibration = nullptr;
    QScrollArea* scroll_p_vr_calibration = nullptr;
    QWidget* sa_p_vr_calibration = nullptr;
    QVBoxLayout* vl_sa_p_vr_calibration = nullptr;
    QVBoxLayout* vl_vr_calib_kit = nullptr;
    QHBoxLayout* hl_vr_calib_kit_buttons = nullptr;
    QPushButton* b_vr_calib_create_standards = nullptr;
    QPushButton* b_vr_calib_open_standards_dir = nullptr;
    QHBoxLayout* hl_vr_calib_kit_select = nullptr;
    QLabel* label_11 = nullptr;
    QComboBox* comb_vr_calib_standards = nullptr;
    QFrame* line_vr_calib_1 = nullptr;
    QVBoxLayout* vl_vr_calib_standards = nullptr;
    QHBoxLayout* hl_vr_calib_open = nullptr;
    QPushButton* b_vr_calib_do_open = nullptr;
    QPushButton* b_vr_calib_remove_open = nullptr;
    QHBoxLayout* hl_vr_calib_short = nullptr;
    QPushButton* b_vr_calib_do_short = nullptr;
    QPushButton* b_vr_calib_remove_short = nullptr;
    QHBoxLayout* hl_vr_calib_load = nullptr;
    QPushButton* b_vr_calib_do_load = nullptr;
    QPushButton* b_vr_calib_remove_load = nullptr;
    QPushButton* b_vr_calib_remove_all = nullptr;
    QHBoxLayout* hl_vr_calib_loaded_from = nullptr;
    QLabel* label_3 = nullptr;
    // One of the value labels whose text is written by other code. If its text is one of the fixed
    // ones, retranslateUi() does not overwrite a value set later.
    QLabel* l_vr_calib_loaded_source_name = nullptr;
    QSpacerItem* hs_vr_calib_loaded_from = nullptr;
    QHBoxLayout* hl_vr_calib_kit_file = nullptr;
    QLabel* label_13 = nullptr;
    QLabel* l_vr_calib_kit_file_name = nullptr;
    QSpacerItem* hs_vr_calib_kit_file = nullptr;
    QFrame* line_vr_calib_2 = nullptr;
    QVBoxLayout* vl_vr_calib_device = nullptr;
    QLabel* l_vr_calib_device_calib_title = nullptr;
    QHBoxLayout* hl_vr_calib_slot = nullptr;
    QLabel* l_vr_calib_slot_title = nullptr;
    QSpacerItem* vr_calib_slot_spacer = nullptr;
    // Listed among the comboboxes that the existing comment says controllers fill. The form itself
    // declares no item count for it.
    QComboBox* comb_vr_calib_slot = nullptr;
    QHBoxLayout* hl_vr_calib_device_transfer = nullptr;
    QPushButton* b_vr_calib_download = nullptr;
    QPushButton* b_vr_calib_upload = nullptr;
    QHBoxLayout* hl_vr_calib_device_files = nullptr;
    QPushButton* b_vr_calib_save_file = nullptr;
    QPushButton* b_vr_calib_open_file = nullptr;
    QSpacerItem* vs_p_vr_calibration = nullptr;

    // ---- page 16 p_pr_calibration ----
    QWidget* p_pr_calibration = nullptr;
    // Member for member, page 16 equals page 15 with pr in place of vr. The differences are the
    // extra through row (hl_pr_calib_through and its two buttons) and descriptive label names
    // where page 15 has label_11, label_3 and label_13.
    QGridLayout* gl_p_pr_calibration = nullptr;
    QScrollArea* scroll_p_pr_calibration = nullptr;
    QWidget* sa_p_pr_calibration = nullptr;
    QVBoxLayout* vl_sa_p_pr_calibration = nullptr;
    QVBoxLayout* vl_pr_calib_kit = nullptr;
    QHBoxLayout* hl_pr_calib_kit_buttons = nullptr;
    QPushButton* b_pr_calib_create_standards = nullptr;
    QPushButton* b_pr_calib_open_standards_dir = nullptr;
    QHBoxLayout* hl_pr_calib_kit_select = nullptr;
    QLabel* label_pr_calib_select_standards = nullptr;
    QComboBox* comb_pr_calib_standards = nullptr;
    QFrame* line_pr_calib_1 = nullptr;
    QVBoxLayout* vl_pr_calib_standards = nullptr;
    QHBoxLayout* hl_pr_calib_open = nullptr;
    QPushButton* b_pr_calib_do_open = nullptr;
    QPushButton* b_pr_calib_remove_open = nullptr;
    QHBoxLayout* hl_pr_calib_short = nullptr;
    QPushButton* b_pr_calib_do_short = nullptr;
    QPushButton* b_pr_calib_remove_short = nullptr;
    QHBoxLayout* hl_pr_calib_load = nullptr;
    QPushButton* b_pr_calib_do_load = nullptr;
    QPushButton* b_pr_calib_remove_load = nullptr;
    QHBoxLayout* hl_pr_calib_through = nullptr;
    QPushButton* b_pr_calib_do_through = nullptr;
    QPushButton* b_pr_calib_remove_through = nullptr;
    QPushButton* b_pr_calib_remove_all = nullptr;
    QHBoxLayout* hl_pr_calib_loaded_from = nullptr;
    QLabel* label_pr_calib_loaded_from = nullptr;
    QLabel* l_pr_calib_loaded_source_name = nullptr;
    QSpacerItem* hs_pr_calib_loaded_from = nullptr;
    QHBoxLayout* hl_pr_calib_kit_file = nullptr;
    QLabel* label_pr_calib_kit_file = nullptr;
    QLabel* l_pr_calib_kit_file_name = nullptr;
    QSpacerItem* hs_pr_calib_kit_file = nullptr;
    QFrame* line_pr_calib_2 = nullptr;
    QVBoxLayout* vl_pr_calib_device = nullptr;
    QLabel* l_pr_calib_device_calib_title = nullptr;
    QHBoxLayout* hl_pr_calib_slot = nullptr;
    QLabel* l_pr_calib_slot_title = nullptr;
    QSpacerItem* pr_calib_slot_spacer = nullptr;
    QComboBox* comb_pr_calib_slot = nullptr;
    QHBoxLayout* hl_pr_calib_device_transfer = nullptr;
    QPushButton* b_pr_calib_download = nullptr;
    QPushButton* b_pr_calib_upload = nullptr;
    QHBoxLayout* hl_pr_calib_device_files = nullptr;
    QPushButton* b_pr_calib_save_file = nullptr;
    QPushButton* b_pr_calib_open_file = nullptr;
    QSpacerItem* vs_p_pr_calibration = nullptr;

    // ---- page 17 p_dlt_settings ----
    QWidget* p_dlt_settings = nullptr;
    // Page 17 keeps generic names for its layout (gridLayout_20), its scroll area (scrollArea_15)
    // and its content (scrollAreaWidgetContents_13, verticalLayout_26). scrollArea_15 is item 0 of
    // gridLayout_20.
    QGridLayout* gridLayout_20 = nullptr;
    QScrollArea* scrollArea_15 = nullptr;
    QWidget* scrollAreaWidgetContents_13 = nullptr;
    QVBoxLayout* verticalLayout_26 = nullptr;
    QHBoxLayout* horizontalLayout_34 = nullptr;
    // Page 17 holds just two rows, each with one start and one end button. It has no labels of its
    // own, so every text shown on it comes from these buttons.
    QPushButton* b_dlt_start_upper_curve = nullptr;
    QPushButton* b_dlt_end_upper_curve = nullptr;
    QHBoxLayout* horizontalLayout_35 = nullptr;
    QPushButton* b_dlt_start_lower_curve = nullptr;
    QPushButton* b_dlt_end_lower_curve = nullptr;
    QSpacerItem* vs_p_dlt_settings = nullptr;

    // ---- page 18 p_sh_device ----
    QWidget* p_sh_device = nullptr;
    QGridLayout* gl_p_sh_device = nullptr;
    QScrollArea* scroll_p_sh_device = nullptr;
    QWidget* sa_p_sh_device = nullptr;
    QVBoxLayout* vl_sa_p_sh_device = nullptr;
    // The only QFormLayout in the form. Its captions keep the generic names label, label_2 and
    // label_10.
    QFormLayout* formLayout = nullptr;
    QLabel* label = nullptr;
    QPushButton* b_sh_device_id = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* l_sh_device_version = nullptr;
    QLabel* label_10 = nullptr;
    QLabel* l_sh_actual_version = nullptr;
    QFrame* line_sh_device = nullptr;
    QVBoxLayout* vl_sh_device_update = nullptr;
    QPushButton* b_sh_check_update = nullptr;
    QPushButton* b_sh_do_update = nullptr;
    QSpacerItem* vs_p_sh_device = nullptr;

    // ---- page 19 p_sh_settings ----
    QWidget* p_sh_settings = nullptr;
    QGridLayout* gl_p_sh_settings = nullptr;
    QScrollArea* scroll_p_sh_settings = nullptr;
    QWidget* sa_p_sh_settings = nullptr;
    QGridLayout* gl_sa_p_sh_settings = nullptr;
    QHBoxLayout* hl_sh_settings_lang = nullptr;
    QLabel* label_4 = nullptr;
    QComboBox* comb_sh_settings_lang = nullptr;
    QHBoxLayout* hl_sh_settings_theme = nullptr;
    QLabel* label_16 = nullptr;
    // Because retranslateUi() leaves this combobox on its light item, any caller other than the
    // main window must read the user's selection before the call and set it again afterwards.
    QComboBox* comb_sh_settings_theme = nullptr;
    QHBoxLayout* hl_sh_settings_dirs = nullptr;
    QPushButton* b_sh_open_appdata = nullptr;
    QPushButton* b_sh_profile_open_log = nullptr;
    QFrame* line_sh_settings = nullptr;
    QVBoxLayout* vl_sh_settings_profile = nullptr;
    QLabel* label_26 = nullptr;
    QHBoxLayout* hl_sh_settings_profile = nullptr;
    QPushButton* b_sh_profile_save_file = nullptr;
    QPushButton* b_sh_profile_load_file = nullptr;
    QSpacerItem* vs_p_sh_settings = nullptr;

    // ---- page 20 p_sh_about ----
    QWidget* p_sh_about = nullptr;
    // The last page, index 20, which equals MENU_PAGES_COUNT - 1. A page added after it also means
    // raising MENU_PAGES_COUNT.
    QGridLayout* gl_p_sh_about = nullptr;
    QScrollArea* scroll_p_sh_about = nullptr;
    QWidget* sa_p_sh_about = nullptr;
    QVBoxLayout* vl_sa_p_sh_about = nullptr;
    QHBoxLayout* hl_sh_about_appver = nullptr;
    QLabel* l_sh_about_appver_title = nullptr;
    QLabel* l_sh_about_appver_value = nullptr;
    QSpacerItem* hs_sh_about_appver = nullptr;
    QFrame* line_sh_about_1 = nullptr;
    QVBoxLayout* vl_sh_about_qt = nullptr;
    QPushButton* b_sh_about_qt = nullptr;
    QLabel* label_27 = nullptr;
    QFrame* line_sh_about_2 = nullptr;
    QHBoxLayout* hl_sh_about_support = nullptr;
    QLabel* label_28 = nullptr;
    QLabel* label_29 = nullptr;
    QSpacerItem* hs_sh_about_support = nullptr;
    QPushButton* b_send_bugreport = nullptr;
    QSpacerItem* vs_p_sh_about = nullptr;

private:
    // One translated text of the form: what it goes to, and its id.
    enum class TextKind { Text, ToolTip, Item, Suffix };
    // A plain aggregate with no ownership. One record ties a translation id to the object it goes
    // to and to how it is applied.
    struct TrText
    {
        // Non-owning. It stays valid only while the widget tree lives, and a spacer can never
        // appear here, because spacers are not QObjects.
        QObject* target;
        // Only the pointer is stored, so the string it points to must outlive the form, for
        // example a string literal.
        const char* id;
        // Chooses how the translated text is applied to target: as its text, as its tool tip, as
        // one combobox item, or as a spin box suffix.
        TextKind kind;
        int index; // item index for TextKind::Item
    };

    // One function per part of the tree, called in this order; each page is built completely and
    // then added to nav_bar_menu, so the call order is the page order.
    void setupFrame(QMainWindow* MainWindow);
    // The page functions take no window argument. They build into members that already exist,
    // above all nav_bar_menu, which is why setupFrame() has to come first.
    void setupMenuMainPage();
    void setupVrScanPage();
    void setupPrScanPage();
    void setupSsaScanPage();
    void setupSsaGeneratorPage();
    void setupVrChartsPage();
    void setupPrChartsPage();
    void setupSsaChartsPage();
    void setupSsaTracesPage();
    void setupAltChartsPage();
    void setupVrTracesPage();
    void setupPrTracesPage();
    void setupVrMarkersPage();
    void setupPrMarkersPage();
    void setupSsaMarkersPage();
    void setupVrCalibrationPage();
    void setupPrCalibrationPage();
    void setupDltSettingsPage();
    void setupShDevicePage();
    void setupShSettingsPage();
    void setupShAboutPage();
    // Comes after all twenty-one page functions in the call order, so nav_bar_menu already holds
    // every page when the title bar is built.
    void setupTitleBar(QMainWindow* MainWindow);
    // Runs after the page and title-bar functions, so every widget member it may refer to already
    // exists. Moving it earlier would leave later members still nullptr.
    void setupTabOrder();
    // The last step of setupUi(), so any selection it makes sees the finished tree and is not
    // overwritten by a later page function.
    void setupInitialSelections();

    // With the defaults, addText(w, id) registers a plain text. The index is meaningful only
    // together with TextKind::Item.
    void addText(QObject* target, const char* id, TextKind kind = TextKind::Text, int index = 0);
    // The vector may be a temporary. As with addText(), the strings behind its pointers must stay
    // alive for as long as TrText keeps them as ids.
    void addItems(QComboBox* combo_box, const std::vector<const char*>& ids);

    // Holds raw target pointers into the tree, so it is usable only while those widgets live.
    // Being a plain member, it is copied together with the form and keeps the same targets.
    std::vector<TrText> _texts;
};

} // namespace Ui
