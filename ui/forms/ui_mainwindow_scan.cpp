// Scan and generator pages of the main-window form: p_vr_scan (1), p_pr_scan (2), p_ssa_scan (3)
// and p_ssa_generator (4). The VR and PR scan pages differ only in the class infix of their names.

#include "ui/forms/ui_mainwindow_build.h"

namespace Ui {

using namespace FormBuild;

namespace {

// A row label of the frequency grids: aligned left and centred vertically.
void alignRowLabel(QLabel* label)
{
    // In Qt, AlignLeading is the same flag as AlignLeft, so this combination reduces to left plus
    // vertical centre.
    label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

// One frequency row of a scan page's grid: label, field over columns 1 to 3, unit label in column 4.
#define FORM_FREQ_ROW(row, label_member, field, units, title_id, content)                               \
    FORM_W(label_member, QLabel, content);                                                               \
    alignRowLabel(label_member);                                                                         \
    addText(label_member, title_id);                                                                     \
    FORM_W(field, Components::ZFreqLineEdit, content);                                                  \
    makeFreqField(field);                                                                                \
    FORM_W(units, QLabel, content);                                                                      \
    addText(units, "nb_units_mhz")

// Start of an option section of the VR and PR scan pages: the section (spacing 6), its title (16 pt,
// centred, right to left) and the row with its value label (Fixed/Preferred).
#define FORM_SCAN_OPTION_BEGIN(C, S, title_id, value_id)                                                 \
    FORM_L(vl_##C##_scan_##S, QVBoxLayout);                                                              \
    vl_##C##_scan_##S->setSpacing(6);                                                                    \
    FORM_W(label_##C##_scan_##S##_title, QLabel, sa_p_##C##_scan);                                       \
    makeSectionTitle(label_##C##_scan_##S##_title);                                                      \
    label_##C##_scan_##S##_title->setLayoutDirection(Qt::RightToLeft);                                   \
    addText(label_##C##_scan_##S##_title, title_id);                                                     \
    vl_##C##_scan_##S->addWidget(label_##C##_scan_##S##_title);                                          \
    FORM_L(hl_##C##_scan_##S, QHBoxLayout);                                                              \
    hl_##C##_scan_##S->setSpacing(6);                                                                    \
    FORM_W(label_##C##_scan_##S##_value, QLabel, sa_p_##C##_scan);                                       \
    setPolicy(label_##C##_scan_##S##_value, QSizePolicy::Fixed, QSizePolicy::Preferred);                 \
    addText(label_##C##_scan_##S##_value, value_id);                                                     \
    hl_##C##_scan_##S->addWidget(label_##C##_scan_##S##_value)

// A line-edit value of an option row (disabled, Fixed/Fixed, 100 wide, stretch 4) and its unit label.
#define FORM_SCAN_OPTION_FIELD(C, S, Type, max_length, unit_id)                                          \
    FORM_W(le_##C##_scan_##S##_value, Type, sa_p_##C##_scan);                                            \
    le_##C##_scan_##S##_value->setEnabled(false);                                                        \
    setPolicy(le_##C##_scan_##S##_value, QSizePolicy::Fixed, QSizePolicy::Fixed);                        \
    setFixedWidthRange(le_##C##_scan_##S##_value, 100);                                                  \
    le_##C##_scan_##S##_value->setMaxLength(max_length);                                                 \
    hl_##C##_scan_##S->addWidget(le_##C##_scan_##S##_value, 4);                                          \
    FORM_W(label_##C##_scan_##S##_units, QLabel, sa_p_##C##_scan);                                       \
    addText(label_##C##_scan_##S##_units, unit_id);                                                      \
    hl_##C##_scan_##S->addWidget(label_##C##_scan_##S##_units)

// End of an option row: the spacer (stretch 2) and the enable checkbox (right to left, unchecked).
#define FORM_SCAN_OPTION_END(C, S, check_id)                                                             \
    hs_##C##_scan_##S = hSpacer();                                                                       \
    hl_##C##_scan_##S->addItem(hs_##C##_scan_##S);                                                       \
    hl_##C##_scan_##S->setStretch(hl_##C##_scan_##S->count() - 1, 2);                                    \
    FORM_W(cb_##C##_scan_##S##_enabled, QCheckBox, sa_p_##C##_scan);                                     \
    cb_##C##_scan_##S##_enabled->setLayoutDirection(Qt::RightToLeft);                                    \
    addText(cb_##C##_scan_##S##_enabled, check_id);                                                      \
    hl_##C##_scan_##S->addWidget(cb_##C##_scan_##S##_enabled);                                           \
    vl_##C##_scan_##S->addLayout(hl_##C##_scan_##S);                                                     \
    vl_sa_p_##C##_scan->addLayout(vl_##C##_scan_##S)

// The VR or PR scan page (C: vr or pr).
#define FORM_VNA_SCAN_PAGE(C)                                                                            \
    FORM_PAGE(p_##C##_scan, gl_p_##C##_scan, scroll_p_##C##_scan, sa_p_##C##_scan, NO_FOCUS, NO_FRAME);  \
    FORM_W(vl_sa_p_##C##_scan, QVBoxLayout, sa_p_##C##_scan);                                            \
    setPageContentMargins(vl_sa_p_##C##_scan);                                                           \
                                                                                                         \
    FORM_L(gl_##C##_scan_freq, QGridLayout);                                                             \
    gl_##C##_scan_freq->setHorizontalSpacing(6);                                                         \
    gl_##C##_scan_freq->setVerticalSpacing(10);                                                          \
    gl_##C##_scan_freq->setContentsMargins(0, 0, 0, 0);                                                  \
    FORM_FREQ_ROW(0, label_##C##_scan_start, le_##C##_scan_start, label_##C##_scan_start_units,          \
                  "nb_pscan_start", sa_p_##C##_scan);                                                    \
    setPolicy(le_##C##_scan_start, QSizePolicy::Expanding, QSizePolicy::Fixed);                          \
    FORM_FREQ_ROW(1, label_##C##_scan_stop, le_##C##_scan_stop, label_##C##_scan_stop_units,             \
                  "nb_pscan_stop", sa_p_##C##_scan);                                                     \
    FORM_FREQ_ROW(2, label_##C##_scan_center, le_##C##_scan_center, label_##C##_scan_center_units,       \
                  "nb_pscan_center", sa_p_##C##_scan);                                                   \
    FORM_FREQ_ROW(3, label_##C##_scan_span, le_##C##_scan_span, label_##C##_scan_span_units,             \
                  "nb_pscan_span", sa_p_##C##_scan);                                                     \
    {                                                                                                    \
        QLabel* const labels[] = {label_##C##_scan_start, label_##C##_scan_stop, label_##C##_scan_center, \
                                  label_##C##_scan_span};                                                \
        QWidget* const fields[] = {le_##C##_scan_start, le_##C##_scan_stop, le_##C##_scan_center,        \
                                   le_##C##_scan_span};                                                  \
        QLabel* const units[] = {label_##C##_scan_start_units, label_##C##_scan_stop_units,              \
                                 label_##C##_scan_center_units, label_##C##_scan_span_units};            \
        for (int row = 0; row < 4; ++row) {                                                              \
            gl_##C##_scan_freq->addWidget(labels[row], row, 0, 1, 1);                                    \
            gl_##C##_scan_freq->addWidget(fields[row], row, 1, 1, 3);                                    \
            gl_##C##_scan_freq->addWidget(units[row], row, 4, 1, 1);                                     \
        }                                                                                                \
    }                                                                                                    \
    FORM_W(label_##C##_scan_points, QLabel, sa_p_##C##_scan);                                            \
    alignRowLabel(label_##C##_scan_points);                                                              \
    addText(label_##C##_scan_points, "nb_pscan_points");                                                 \
    gl_##C##_scan_freq->addWidget(label_##C##_scan_points, 4, 0, 1, 1);                                  \
    FORM_W(comb_##C##_scan_points, QComboBox, sa_p_##C##_scan);                                          \
    gl_##C##_scan_freq->addWidget(comb_##C##_scan_points, 4, 1, 1, 2);                                   \
    FORM_W(label_##C##_scan_bw, QLabel, sa_p_##C##_scan);                                                \
    alignRowLabel(label_##C##_scan_bw);                                                                  \
    addText(label_##C##_scan_bw, "nb_pcsan_bw");                                                         \
    gl_##C##_scan_freq->addWidget(label_##C##_scan_bw, 5, 0, 1, 1);                                      \
    FORM_W(comb_##C##_scan_band, QComboBox, sa_p_##C##_scan);                                            \
    gl_##C##_scan_freq->addWidget(comb_##C##_scan_band, 5, 1, 1, 2);                                     \
    gl_##C##_scan_freq->setColumnStretch(1, 2);                                                          \
    gl_##C##_scan_freq->setColumnStretch(3, 2);                                                          \
    vl_sa_p_##C##_scan->addLayout(gl_##C##_scan_freq);                                                   \
                                                                                                         \
    FORM_W(line_##C##_scan, QFrame, sa_p_##C##_scan);                                                    \
    makeHLine(line_##C##_scan);                                                                          \
    vl_sa_p_##C##_scan->addWidget(line_##C##_scan);                                                      \
                                                                                                         \
    FORM_SCAN_OPTION_BEGIN(C, el_delay, "nb_pcsan_el_delay_title", "nb_pcsan_el_delay_value");           \
    FORM_SCAN_OPTION_FIELD(C, el_delay, Components::ClampedLineEdit, 6, "nb_units_picoseconds");         \
    FORM_SCAN_OPTION_END(C, el_delay, "nb_pcsan_el_delay_enabled");                                      \
                                                                                                         \
    FORM_SCAN_OPTION_BEGIN(C, cw_mode, "nb_pcsan_cw_mode", "nb_pcsan_cw_mode_value");                    \
    FORM_SCAN_OPTION_FIELD(C, cw_mode, Components::ZFreqLineEdit, 20, "nb_units_mhz");                   \
    FORM_SCAN_OPTION_END(C, cw_mode, "nb_pcsan_cw_mode_enabled");                                        \
                                                                                                         \
    FORM_SCAN_OPTION_BEGIN(C, time_avg, "nb_pcsan_time_avg", "nb_pcsan_time_avg_value");                 \
    FORM_W(sb_##C##_scan_time_avg_value, QSpinBox, sa_p_##C##_scan);                                     \
    sb_##C##_scan_time_avg_value->setEnabled(false);                                                     \
    sb_##C##_scan_time_avg_value->setMinimum(1);                                                         \
    sb_##C##_scan_time_avg_value->setMaximum(100);                                                       \
    sb_##C##_scan_time_avg_value->setValue(10);                                                          \
    hl_##C##_scan_time_avg->addWidget(sb_##C##_scan_time_avg_value);                                     \
    FORM_SCAN_OPTION_END(C, time_avg, "nb_pcsan_time_avg_enabled");                                      \
                                                                                                         \
    FORM_SCAN_OPTION_BEGIN(C, ref_resist, "nb_pcsan_ref_resist", "nb_pcsan_ref_resist_value");           \
    FORM_SCAN_OPTION_FIELD(C, ref_resist, Components::ClampedLineEdit, 20, "nb_units_ohm");              \
    FORM_SCAN_OPTION_END(C, ref_resist, "nb_pcsan_ref_resist_enabled");                                  \
                                                                                                         \
    vs_p_##C##_scan = addTrailingSpacer(vl_sa_p_##C##_scan, 113);                                        \
    nav_bar_menu->addWidget(p_##C##_scan)

// setupVrScanPage comes entirely from FORM_VNA_SCAN_PAGE. FORM_FREQ_ROW only creates and labels
// widgets; the loop in the macro then places them. Each field spans columns 1 to 3 and each unit
// label sits in column 4. The points and band comboboxes at rows 4 and 5 span columns 1 and 2, and
// columns 1 and 3 get stretch 2. Only the start field is set to Expanding.
void MainWindow::setupVrScanPage()
{
    // Below the grid come a line and four option sections: electrical delay, CW mode, time
    // averaging and reference resistance. In each, the value field starts disabled, and the enable
    // checkbox uses right-to-left direction so its box sits right of its text. The time-averaging
    // spinbox starts disabled with range 1 to 100 and value 10.
    FORM_VNA_SCAN_PAGE(vr);
}

// setupPrScanPage is the VR scan page with pr names, plus one policy change after the macro.
void MainWindow::setupPrScanPage()
{
    // The policy call after this line can only run once the macro has created
    // label_pr_scan_el_delay_value. It overwrites the Fixed/Preferred policy that
    // FORM_SCAN_OPTION_BEGIN gave that label.
    FORM_VNA_SCAN_PAGE(pr);
    // The one value label of the two pages that keeps the default policy.
    setPolicy(label_pr_scan_el_delay_value, QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// setupSsaScanPage reuses FORM_FREQ_ROW for the four frequency rows, with numbered label names,
// then adds three label and combobox rows from a table at grid rows 4 to 6. Unlike the VR and PR
// scan pages, it has no separating line, no option sections and no column stretch.
void MainWindow::setupSsaScanPage()
{
    FORM_PAGE(p_ssa_scan, gl_p_ssa_scan, scroll_p_ssa_scan, sa_p_ssa_scan, TAKES_FOCUS, HAS_FRAME);
    FORM_W(vl_sa_p_ssa_scan, QVBoxLayout, sa_p_ssa_scan);
    setPageContentMargins(vl_sa_p_ssa_scan);

    FORM_L(gl_ssa_scan_freq, QGridLayout);
    gl_ssa_scan_freq->setHorizontalSpacing(6);
    gl_ssa_scan_freq->setVerticalSpacing(10);
    gl_ssa_scan_freq->setContentsMargins(0, 0, 0, 0);
    // label_45, label_47 and the other numbered labels are used as the member names stand;
    // FORM_FREQ_ROW gives them their text ids.
    FORM_FREQ_ROW(0, label_45, le_ssa_scan_start, label_47, "nb_pscan_start", sa_p_ssa_scan);
    setPolicy(le_ssa_scan_start, QSizePolicy::Expanding, QSizePolicy::Fixed);
    FORM_FREQ_ROW(1, label_60, le_ssa_scan_stop, label_32, "nb_pscan_stop", sa_p_ssa_scan);
    FORM_FREQ_ROW(2, label_44, le_ssa_scan_center, label_48, "nb_pscan_center", sa_p_ssa_scan);
    FORM_FREQ_ROW(3, label_59, le_ssa_scan_span, label_50, "nb_pscan_span", sa_p_ssa_scan);
    // The three arrays pair up by index. For example, row 2 gets label_44 in column 0,
    // le_ssa_scan_center across columns 1 to 3, and label_48 in column 4.
    QLabel* const labels[] = {label_45, label_60, label_44, label_59};
    QWidget* const fields[] = {le_ssa_scan_start, le_ssa_scan_stop, le_ssa_scan_center, le_ssa_scan_span};
    QLabel* const units[] = {label_47, label_32, label_48, label_50};
    for (int row = 0; row < 4; ++row) {
        gl_ssa_scan_freq->addWidget(labels[row], row, 0, 1, 1);
        gl_ssa_scan_freq->addWidget(fields[row], row, 1, 1, 3);
        gl_ssa_scan_freq->addWidget(units[row], row, 4, 1, 1);
    }

    // This is the reference-table pattern again: assigning entry.label and entry.combo_box sets
    // the MainWindow members themselves.
    const struct
    {
        QLabel*& label;
        const char* label_name;
        const char* label_id;
        QComboBox*& combo_box;
        const char* combo_name;
    } combo_rows[] = {
        {label_46, "label_46", "nb_pcsan_bw", comb_ssa_scan_band, "comb_ssa_scan_band"},
        {label_68, "label_68", "nb_pcsan_scan_mode", comb_ssa_scan_mode, "comb_ssa_scan_mode"},
        {label_ssa_scan_rfi, "label_ssa_scan_rfi", "nb_pcsan_rfi", comb_ssa_scan_rfi, "comb_ssa_scan_rfi"},
    };
    // The row counter starts at 4, right after the four frequency rows. The band row lands at 4,
    // the mode row at 5 and the RFI row at 6.
    int row = 4;
    for (const auto& entry : combo_rows) {
        entry.label = make<QLabel>(entry.label_name, sa_p_ssa_scan);
        alignRowLabel(entry.label);
        addText(entry.label, entry.label_id);
        gl_ssa_scan_freq->addWidget(entry.label, row, 0, 1, 1);
        entry.combo_box = make<QComboBox>(entry.combo_name, sa_p_ssa_scan);
        entry.combo_box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // These comboboxes span a single column, where the VR and PR points and band comboboxes
        // span two.
        gl_ssa_scan_freq->addWidget(entry.combo_box, row, 1, 1, 1);
        ++row;
    }
    // Only the scan-mode combobox gets items here: index 0 is the speed id and index 1 the
    // precision id. The band and RFI comboboxes stay empty.
    addItems(comb_ssa_scan_mode, {"nb_pcsan_scan_mode_speed", "nb_pcsan_scan_mode_precision"});
    // This loop must follow the table loop, because label_46, label_68 and label_ssa_scan_rfi are
    // created there. All eleven labels get Fixed/Preferred, the unit labels included.
    for (QLabel* label : {label_45, label_47, label_60, label_32, label_44, label_48, label_59, label_50, label_46,
                          label_68, label_ssa_scan_rfi})
        setPolicy(label, QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The grid is added to the page only after all seven of its rows are filled.
    vl_sa_p_ssa_scan->addLayout(gl_ssa_scan_freq);

    // The trailing spacer here is 40, against 113 on the VR and PR scan pages.
    vs_p_ssa_scan = addTrailingSpacer(vl_sa_p_ssa_scan, 40);
    nav_bar_menu->addWidget(p_ssa_scan);
}

// setupSsaGeneratorPage builds a two-row grid for mode and RFO, a line, and a QStackedWidget with
// two pages. Stack index 0 is the target-frequency page and index 1 the through-calibration page,
// following the order of the addWidget calls.
void MainWindow::setupSsaGeneratorPage()
{
    FORM_PAGE(p_ssa_generator, gl_p_ssa_generator, scroll_p_ssa_generator, sa_p_ssa_generator, TAKES_FOCUS,
              NO_FRAME);
    FORM_W(vl_sa_p_ssa_generator, QVBoxLayout, sa_p_ssa_generator);
    setPageContentMargins(vl_sa_p_ssa_generator);

    FORM_L(gl_ssa_gen, QGridLayout);
    gl_ssa_gen->setHorizontalSpacing(6);
    gl_ssa_gen->setVerticalSpacing(10);
    // The labels, comboboxes and spacers are all created first, configured next, and only placed
    // in gl_ssa_gen further down.
    FORM_W(label_78, QLabel, sa_p_ssa_generator);
    FORM_W(comb_ssa_gen_mode, QComboBox, sa_p_ssa_generator);
    hs_ssa_gen_mode = hSpacer();
    FORM_W(label_77, QLabel, sa_p_ssa_generator);
    FORM_W(comb_ssa_gen_rfo, QComboBox, sa_p_ssa_generator);
    hs_ssa_gen_rfo = hSpacer();
    addText(label_78, "nb_pgen_mode_title");
    addText(label_77, "nb_pgen_rfo_title");
    for (QLabel* label : {label_78, label_77}) {
        setPolicy(label, QSizePolicy::Fixed, QSizePolicy::Preferred);
        alignRowLabel(label);
    }
    comb_ssa_gen_mode->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Three mode entries go in, in index order: the disabled, point and s21 ids. Index 0 is the
    // disabled id.
    addItems(comb_ssa_gen_mode, {"nb_pgen_mode_disabled", "nb_pgen_mode_point", "nb_pgen_mode_s21"});
    // The RFO combobox starts disabled and with no items.
    comb_ssa_gen_rfo->setEnabled(false);
    comb_ssa_gen_rfo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The grid has three columns per row: label in column 0, combobox in column 1, and a spacer in
    // column 2 that takes the spare width.
    gl_ssa_gen->addWidget(label_78, 0, 0, 1, 1);
    gl_ssa_gen->addWidget(comb_ssa_gen_mode, 0, 1, 1, 1);
    gl_ssa_gen->addItem(hs_ssa_gen_mode, 0, 2, 1, 1);
    gl_ssa_gen->addWidget(label_77, 1, 0, 1, 1);
    gl_ssa_gen->addWidget(comb_ssa_gen_rfo, 1, 1, 1, 1);
    gl_ssa_gen->addItem(hs_ssa_gen_rfo, 1, 2, 1, 1);
    vl_sa_p_ssa_generator->addLayout(gl_ssa_gen);

    FORM_W(line_5, QFrame, sa_p_ssa_generator);
    makeHLine(line_5);
    vl_sa_p_ssa_generator->addWidget(line_5);

    // The stack gets a Fixed horizontal policy and a fixed width range of 386, so both option
    // pages share that width.
    FORM_W(sw_ssa_gen_options, QStackedWidget, sa_p_ssa_generator);
    setPolicy(sw_ssa_gen_options, QSizePolicy::Fixed, QSizePolicy::Preferred);
    setFixedWidthRange(sw_ssa_gen_options, 386);
    // QStackedWidget derives from QFrame, which is why it accepts a line width.
    sw_ssa_gen_options->setLineWidth(2);

    // This widget becomes stack page 0, since it is the first one added to sw_ssa_gen_options.
    FORM_W(p_ssa_gen_freq, QWidget, sw_ssa_gen_options);
    FORM_W(vl_ssa_gen_freq, QVBoxLayout, p_ssa_gen_freq);
    // Spacing 15 and zero margins are shared by both stack pages.
    vl_ssa_gen_freq->setSpacing(15);
    vl_ssa_gen_freq->setContentsMargins(0, 0, 0, 0);
    FORM_L(hl_ssa_gen_freq, QHBoxLayout);
    hl_ssa_gen_freq->setSpacing(6);
    FORM_W(l_ssa_gen_freq_title, QLabel, p_ssa_gen_freq);
    setPolicy(l_ssa_gen_freq_title, QSizePolicy::Fixed, QSizePolicy::Preferred);
    addText(l_ssa_gen_freq_title, "nb_pgen_target_freq_title");
    hl_ssa_gen_freq->addWidget(l_ssa_gen_freq_title);
    FORM_W(le_ssa_gen_target_freq, Components::ZFreqLineEdit, p_ssa_gen_freq);
    // The target-frequency field starts disabled, 100 wide and limited to 20 characters, the same
    // as the CW-mode field on the VR and PR scan pages.
    le_ssa_gen_target_freq->setEnabled(false);
    setPolicy(le_ssa_gen_target_freq, QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedWidthRange(le_ssa_gen_target_freq, 100);
    le_ssa_gen_target_freq->setMaxLength(20);
    hl_ssa_gen_freq->addWidget(le_ssa_gen_target_freq, 4);
    FORM_W(l_ssa_gen_freq_units, QLabel, p_ssa_gen_freq);
    addText(l_ssa_gen_freq_units, "nb_units_mhz");
    hl_ssa_gen_freq->addWidget(l_ssa_gen_freq_units);
    hs_ssa_gen_freq = hSpacer();
    hl_ssa_gen_freq->addItem(hs_ssa_gen_freq);
    // Index 3 is the spacer: title at 0, field at 1, units at 2, spacer at 3. The index is fixed
    // here rather than taken from count() - 1, so adding a widget before the spacer would move the
    // stretch onto that widget.
    hl_ssa_gen_freq->setStretch(3, 2);
    vl_ssa_gen_freq->addLayout(hl_ssa_gen_freq);
    vs_ssa_gen_freq = addTrailingSpacer(vl_ssa_gen_freq, 40, false);
    // The frequency page becomes stack index 0.
    sw_ssa_gen_options->addWidget(p_ssa_gen_freq);

    // This widget becomes stack page 1, holding the through-calibration buttons.
    FORM_W(p_ssa_gen_calib, QWidget, sw_ssa_gen_options);
    FORM_W(vl_ssa_gen_calib, QVBoxLayout, p_ssa_gen_calib);
    vl_ssa_gen_calib->setSpacing(15);
    vl_ssa_gen_calib->setContentsMargins(0, 0, 0, 0);
    FORM_L(hl_ssa_gen_calib, QHBoxLayout);
    hl_ssa_gen_calib->setSpacing(6);
    FORM_W(b_ssa_gen_do_through, QPushButton, p_ssa_gen_calib);
    // A minimum height of 34 is set only on the do-through button.
    b_ssa_gen_do_through->setMinimumHeight(34);
    addText(b_ssa_gen_do_through, "nb_pgen_do_through");
    hl_ssa_gen_calib->addWidget(b_ssa_gen_do_through);
    FORM_W(b_ssa_gen_remove_through, QPushButton, p_ssa_gen_calib);
    // The remove button starts disabled, has a Fixed size, and carries only a 28-pixel icon, with
    // no text.
    b_ssa_gen_remove_through->setEnabled(false);
    setPolicy(b_ssa_gen_remove_through, QSizePolicy::Fixed, QSizePolicy::Fixed);
    setIcon(b_ssa_gen_remove_through, ":/ui/remove", 28);
    hl_ssa_gen_calib->addWidget(b_ssa_gen_remove_through);
    vl_ssa_gen_calib->addLayout(hl_ssa_gen_calib);
    vs_ssa_gen_calib = addTrailingSpacer(vl_ssa_gen_calib, 40, false);
    // The calibration page becomes stack index 1.
    sw_ssa_gen_options->addWidget(p_ssa_gen_calib);
    // The stack is added to the page only after both of its pages exist.
    vl_sa_p_ssa_generator->addWidget(sw_ssa_gen_options);

    vs_p_ssa_generator = addTrailingSpacer(vl_sa_p_ssa_generator, 40);
    // The page is appended to nav_bar_menu last, after the trailing spacer.
    nav_bar_menu->addWidget(p_ssa_generator);
}

} // namespace Ui
