// Markers and calibration pages of the main-window form: p_vr_markers (12), p_pr_markers (13),
// p_ssa_markers (14), p_vr_calibration (15) and p_pr_calibration (16).

#include "ui/forms/ui_mainwindow_build.h"

namespace Ui {

using namespace FormBuild;

// The three rows of a markers page (C: vr, pr or ssa), each appended to `parent_layout`:
// add row (title, frequency field, unit, add button), series row and show/remove row.
#define FORM_MARKER_ROWS(C, series_label, parent_layout, content)                                        \
    FORM_L(hl_##C##_add_mark, QHBoxLayout);                                                              \
    hl_##C##_add_mark->setSpacing(6);                                                                    \
    FORM_W(l_##C##_add_mark_title, QLabel, content);                                                     \
    hl_##C##_add_mark->addWidget(l_##C##_add_mark_title);                                                \
    FORM_W(le_##C##_add_mark_freq, Components::ClampedLineEdit, content);                               \
    le_##C##_add_mark_freq->setEnabled(false);                                                           \
    setPolicy(le_##C##_add_mark_freq, QSizePolicy::Expanding, QSizePolicy::Minimum);                     \
    setPointSize(le_##C##_add_mark_freq, 12);                                                            \
    le_##C##_add_mark_freq->setMaxLength(7);                                                             \
    le_##C##_add_mark_freq->setClearButtonEnabled(true);                                                 \
    hl_##C##_add_mark->addWidget(le_##C##_add_mark_freq);                                                \
    FORM_W(l_##C##_add_mark_units, QLabel, content);                                                     \
    l_##C##_add_mark_units->setText(QStringLiteral("MHz"));                                              \
    hl_##C##_add_mark->addWidget(l_##C##_add_mark_units);                                                \
    FORM_W(b_##C##_add_mark_freq, QPushButton, content);                                                 \
    b_##C##_add_mark_freq->setEnabled(false);                                                            \
    setIcon(b_##C##_add_mark_freq, ":/ui/add", 28);                                                      \
    hl_##C##_add_mark->addWidget(b_##C##_add_mark_freq);                                                 \
    parent_layout->addLayout(hl_##C##_add_mark);                                                         \
                                                                                                         \
    FORM_L(hl_##C##_add_mark_series, QHBoxLayout);                                                       \
    hl_##C##_add_mark_series->setSpacing(6);                                                             \
    FORM_W(series_label, QLabel, content);                                                               \
    addText(series_label, "nb_pmark_add_mark_series_title");                                             \
    hl_##C##_add_mark_series->addWidget(series_label);                                                   \
    hs_##C##_add_mark_series = hSpacer();                                                                \
    hl_##C##_add_mark_series->addItem(hs_##C##_add_mark_series);                                         \
    FORM_W(comb_##C##_add_mark_series, QComboBox, content);                                              \
    setPointSize(comb_##C##_add_mark_series, 12);                                                        \
    addItems(comb_##C##_add_mark_series, {"nb_pmark_comb_add_mark_series_main"});                        \
    hl_##C##_add_mark_series->addWidget(comb_##C##_add_mark_series);                                     \
    parent_layout->addLayout(hl_##C##_add_mark_series);                                                  \
                                                                                                         \
    FORM_L(hl_##C##_show_marks, QHBoxLayout);                                                            \
    hl_##C##_show_marks->setSpacing(6);                                                                  \
    hl_##C##_show_marks->setContentsMargins(0, -1, 0, -1);                                               \
    FORM_W(cb_##C##_show_marks, QCheckBox, content);                                                     \
    setPointSize(cb_##C##_show_marks, 12);                                                               \
    cb_##C##_show_marks->setIconSize(QSize(28, 28));                                                     \
    cb_##C##_show_marks->setChecked(true);                                                               \
    addText(cb_##C##_show_marks, "nb_pmark_show_marks");                                                 \
    hl_##C##_show_marks->addWidget(cb_##C##_show_marks);                                                 \
    hs_##C##_show_marks = hSpacer();                                                                     \
    hl_##C##_show_marks->addItem(hs_##C##_show_marks);                                                   \
    FORM_W(b_##C##_remove_marks, QPushButton, content);                                                  \
    b_##C##_remove_marks->setEnabled(false);                                                             \
    setPointSize(b_##C##_remove_marks, 12);                                                              \
    setIcon(b_##C##_remove_marks, ":/ui/remove_all", 28);                                                \
    b_##C##_remove_marks->setAutoRepeat(false);                                                          \
    addText(b_##C##_remove_marks, "nb_pmark_btn_rm_marks");                                              \
    hl_##C##_show_marks->addWidget(b_##C##_remove_marks);                                                \
    parent_layout->addLayout(hl_##C##_show_marks)

// The line and the marks grid below the rows, then the trailing spacer (stretch 1).
#define FORM_MARKER_LIST(C, line, page_layout, content)                                                  \
    FORM_W(line, QFrame, content);                                                                       \
    makeHLine(line);                                                                                     \
    page_layout->addWidget(line);                                                                        \
    FORM_L(gl_##C##_marks_list, QGridLayout);                                                            \
    gl_##C##_marks_list->setSpacing(6);                                                                  \
    page_layout->addLayout(gl_##C##_marks_list);                                                         \
    vs_p_##C##_markers = addTrailingSpacer(page_layout, 40)

// The VR or PR markers page (C: vr or pr); the series caption is named by the caller.
#define FORM_VNA_MARKERS_PAGE(C, series_label)                                                           \
    FORM_PAGE(p_##C##_markers, gl_p_##C##_markers, scroll_p_##C##_markers, sa_p_##C##_markers, NO_FOCUS, \
              NO_FRAME);                                                                                 \
    FORM_W(vl_sa_p_##C##_markers, QVBoxLayout, sa_p_##C##_markers);                                      \
    setPageContentMargins(vl_sa_p_##C##_markers);                                                        \
    FORM_L(vl_##C##_markers_add, QVBoxLayout);                                                           \
    vl_##C##_markers_add->setSpacing(10);                                                                \
    FORM_MARKER_ROWS(C, series_label, vl_##C##_markers_add, sa_p_##C##_markers);                         \
    l_##C##_add_mark_title->setText(QStringLiteral("Frequency:"));                                       \
    setPolicy(comb_##C##_add_mark_series, QSizePolicy::Expanding, QSizePolicy::Fixed);                   \
    comb_##C##_add_mark_series->setSizeAdjustPolicy(QComboBox::AdjustToContents);                        \
    vl_sa_p_##C##_markers->addLayout(vl_##C##_markers_add);                                              \
    FORM_MARKER_LIST(C, line_##C##_markers, vl_sa_p_##C##_markers, sa_p_##C##_markers);                  \
    nav_bar_menu->addWidget(p_##C##_markers)

// Builds the VR markers page and appends it to nav_bar_menu. All the work is in
// FORM_VNA_MARKERS_PAGE, which the PR page shares, so a change to that macro changes both pages.
// The page frame comes from buildPage with no focus and no frame, with the scroll area in grid row
// 0. The three marker rows sit in a nested vertical layout with spacing 10. The line, the marks
// grid and a trailing spacer follow, and the content layout has spacing 15 and margins 10, 10, 10,
// 5.
void MainWindow::setupVrMarkersPage()
{
    // The series caption is the only member the macro does not derive from the prefix, so it is
    // passed in as label_vr_add_mark_series. Every other name is pasted from "vr", for example
    // hl_vr_add_mark and gl_vr_marks_list, so the header must declare members with exactly those
    // names. FORM_W and FORM_L also give each object the member's own name as its object name.
    FORM_VNA_MARKERS_PAGE(vr, label_vr_add_mark_series);
}

// Builds the PR markers page with the same macro as the VR page, so its layout, spacing and
// initial states are identical. The frequency field, the add button and the remove-all button
// start disabled, and the show checkbox starts checked. Nothing in these functions enables them.
void MainWindow::setupPrMarkersPage()
{
    // The PR series caption keeps the member name label_14, which does not follow the prefix
    // pattern. That is why the caption is a macro argument rather than being pasted from C.
    FORM_VNA_MARKERS_PAGE(pr, label_14);
}

// Builds the SSA markers page from the same row and list macros as the VR and PR pages, but with
// its own frame and content layout. It differs from them in four ways: the page takes focus, the
// content layout is tight, the three rows go straight into the content layout, and the series
// combo has a minimum width instead of adjusting to its contents.
void MainWindow::setupSsaMarkersPage()
{
    // Unlike the VR and PR pages, this page is built with TAKES_FOCUS. Its scroll area member
    // keeps the name scrollArea_9 rather than the scroll_p_ prefix. The scroll area still sits in
    // row 0 of gl_p_ssa_markers.
    FORM_PAGE(p_ssa_markers, gl_p_ssa_markers, scrollArea_9, sa_p_ssa_markers, TAKES_FOCUS, NO_FRAME);
    // FORM_W passes sa_p_ssa_markers as the constructor argument, so the new QVBoxLayout is
    // installed as the content widget's own layout. Everything added to vl_sa_p_ssa_markers below
    // therefore lands inside the scroll area's content.
    FORM_W(vl_sa_p_ssa_markers, QVBoxLayout, sa_p_ssa_markers);
    // The spacing is 6 here, where setPageContentMargins would give the VR and PR pages spacing
    // 15.
    vl_sa_p_ssa_markers->setSpacing(6);
    // Zero margins replace the 10, 10, 10, 5 used by setPageContentMargins, so the SSA rows reach
    // the edges of the scroll area's content widget.
    vl_sa_p_ssa_markers->setContentsMargins(0, 0, 0, 0);
    // Here the rows go directly into the page's content layout. The VR and PR pages put them in a
    // nested layout with spacing 10, so on this page the rows are separated by the content
    // layout's spacing of 6. The macro also creates l_ssa_add_mark_title, which is only filled in
    // on the next line. It leaves the combo's size policy at its default, because only the VR and
    // PR page macro sets Expanding/Fixed.
    FORM_MARKER_ROWS(ssa, l_ssa_add_mark_series, vl_sa_p_ssa_markers, sa_p_ssa_markers);
    // The title comes from the empty id: empty until the page controller sets it.
    addText(l_ssa_add_mark_title, "");
    // MinimumExpanding vertically lets the series caption grow taller than its size hint but never
    // shrink below it. Preferred horizontally keeps its width near the hint, so the spacer after
    // it takes the free width.
    setPolicy(l_ssa_add_mark_series, QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    // With Qt::AutoText, Qt decides from the text itself whether to show the caption as plain or
    // rich text. That decision is made again each time the text set by addText changes.
    l_ssa_add_mark_series->setTextFormat(Qt::AutoText);
    // The SSA combo gets a 175-pixel minimum width instead of the VR and PR settings
    // (Expanding/Fixed with AdjustToContents). Its width therefore does not follow the length of
    // its longest item.
    comb_ssa_add_mark_series->setMinimumWidth(175);
    // The literal item is appended after whatever addItems placed in the combo from the row macro.
    // The main-series entry therefore stays first and "Holder" follows it.
    comb_ssa_add_mark_series->addItem(QStringLiteral("Holder"));
    // FORM_MARKER_LIST adds the line (member line_4), an empty marks grid with spacing 6, and
    // vs_p_ssa_markers. That spacer is 20 by 40 with stretch 1, so any extra height of the content
    // widget goes below the marks grid rather than between the rows.
    FORM_MARKER_LIST(ssa, line_4, vl_sa_p_ssa_markers, sa_p_ssa_markers);
    // The page is appended to nav_bar_menu only after all its children and layouts exist. It
    // follows the VR and PR markers pages only if the setup functions are called in that order.
    nav_bar_menu->addWidget(p_ssa_markers);
}

// A standard's row of a calibration page: the measure button (stretch 3) and its remove button.
#define FORM_CALIB_STANDARD(C, S, text_id, content)                                                      \
    FORM_L(hl_##C##_calib_##S, QHBoxLayout);                                                             \
    hl_##C##_calib_##S->setSpacing(6);                                                                   \
    FORM_W(b_##C##_calib_do_##S, QPushButton, content);                                                  \
    setPolicy(b_##C##_calib_do_##S, QSizePolicy::Preferred, QSizePolicy::Preferred, 3);                  \
    addText(b_##C##_calib_do_##S, text_id);                                                              \
    hl_##C##_calib_##S->addWidget(b_##C##_calib_do_##S);                                                 \
    FORM_W(b_##C##_calib_remove_##S, QPushButton, content);                                              \
    setPolicy(b_##C##_calib_remove_##S, QSizePolicy::Fixed, QSizePolicy::Fixed);                         \
    setIcon(b_##C##_calib_remove_##S, ":/ui/remove", 28);                                                \
    hl_##C##_calib_##S->addWidget(b_##C##_calib_remove_##S);                                             \
    vl_##C##_calib_standards->addLayout(hl_##C##_calib_##S)

// A push button with a text and a 32 by 32 icon.
#define FORM_ICON_BUTTON(member, content, text_id, icon)                                                 \
    FORM_W(member, QPushButton, content);                                                                \
    setIcon(member, icon, 32);                                                                           \
    addText(member, text_id)

// A "caption: value" row of a calibration page: caption, value label (12 pt), spacer.
#define FORM_CALIB_NAME_ROW(row, caption, caption_id, value, spacer, content)                            \
    FORM_L(row, QHBoxLayout);                                                                            \
    row->setSpacing(6);                                                                                  \
    FORM_W(caption, QLabel, content);                                                                    \
    addText(caption, caption_id);                                                                        \
    row->addWidget(caption);                                                                             \
    FORM_W(value, QLabel, content);                                                                      \
    setPointSize(value, 12);                                                                             \
    row->addWidget(value);                                                                               \
    spacer = hSpacer();                                                                                  \
    row->addItem(spacer)

// The VR or PR calibration page up to the last common standard (C: vr or pr).
#define FORM_CALIB_PAGE_BEGIN(C, select_label)                                                           \
    FORM_PAGE(p_##C##_calibration, gl_p_##C##_calibration, scroll_p_##C##_calibration,                   \
              sa_p_##C##_calibration, NO_FOCUS, HAS_FRAME);                                              \
    FORM_W(vl_sa_p_##C##_calibration, QVBoxLayout, sa_p_##C##_calibration);                              \
    setPageContentMargins(vl_sa_p_##C##_calibration);                                                    \
    FORM_L(vl_##C##_calib_kit, QVBoxLayout);                                                             \
    vl_##C##_calib_kit->setSpacing(6);                                                                   \
    FORM_L(hl_##C##_calib_kit_buttons, QHBoxLayout);                                                     \
    hl_##C##_calib_kit_buttons->setSpacing(6);                                                           \
    FORM_ICON_BUTTON(b_##C##_calib_create_standards, sa_p_##C##_calibration,                             \
                     "nb_pcalib_btn_create_standards", ":/ui/add");                                      \
    hl_##C##_calib_kit_buttons->addWidget(b_##C##_calib_create_standards);                               \
    FORM_ICON_BUTTON(b_##C##_calib_open_standards_dir, sa_p_##C##_calibration,                           \
                     "nb_pcalib_btn_open_standards_dir", ":/ui/appdata_folder");                         \
    hl_##C##_calib_kit_buttons->addWidget(b_##C##_calib_open_standards_dir);                             \
    vl_##C##_calib_kit->addLayout(hl_##C##_calib_kit_buttons);                                           \
    FORM_L(hl_##C##_calib_kit_select, QHBoxLayout);                                                      \
    hl_##C##_calib_kit_select->setSpacing(6);                                                            \
    FORM_W(select_label, QLabel, sa_p_##C##_calibration);                                                \
    addText(select_label, "nb_pcalib_label_select_standards_file");                                      \
    hl_##C##_calib_kit_select->addWidget(select_label);                                                  \
    FORM_W(comb_##C##_calib_standards, QComboBox, sa_p_##C##_calibration);                               \
    setPolicy(comb_##C##_calib_standards, QSizePolicy::Expanding, QSizePolicy::Fixed);                   \
    setPointSize(comb_##C##_calib_standards, 12);                                                        \
    addItems(comb_##C##_calib_standards, {"nb_pcalib_comb_standards_disabled"});                         \
    hl_##C##_calib_kit_select->addWidget(comb_##C##_calib_standards);                                    \
    vl_##C##_calib_kit->addLayout(hl_##C##_calib_kit_select);                                            \
    vl_sa_p_##C##_calibration->addLayout(vl_##C##_calib_kit);                                            \
    FORM_W(line_##C##_calib_1, QFrame, sa_p_##C##_calibration);                                          \
    makeHLine(line_##C##_calib_1);                                                                       \
    vl_sa_p_##C##_calibration->addWidget(line_##C##_calib_1);                                            \
    FORM_L(vl_##C##_calib_standards, QVBoxLayout);                                                       \
    vl_##C##_calib_standards->setSpacing(6);                                                             \
    FORM_CALIB_STANDARD(C, open, "nb_pcalib_open", sa_p_##C##_calibration);                              \
    FORM_CALIB_STANDARD(C, short, "nb_pcalib_short", sa_p_##C##_calibration);                            \
    FORM_CALIB_STANDARD(C, load, "nb_pcalib_load", sa_p_##C##_calibration)

// The rest of the VR or PR calibration page from the remove-all button on.
#define FORM_CALIB_PAGE_END(C, loaded_label, kit_label, spacer_height)                                   \
    FORM_W(b_##C##_calib_remove_all, QPushButton, sa_p_##C##_calibration);                               \
    setIcon(b_##C##_calib_remove_all, ":/ui/remove_all", 28);                                            \
    addText(b_##C##_calib_remove_all, "nb_pcalib_btn_remove_all");                                       \
    vl_##C##_calib_standards->addWidget(b_##C##_calib_remove_all);                                       \
    vl_sa_p_##C##_calibration->addLayout(vl_##C##_calib_standards);                                      \
    FORM_CALIB_NAME_ROW(hl_##C##_calib_loaded_from, loaded_label, "nb_pcalib_calib_loaded_from",         \
                        l_##C##_calib_loaded_source_name, hs_##C##_calib_loaded_from,                    \
                        sa_p_##C##_calibration);                                                         \
    vl_sa_p_##C##_calibration->addLayout(hl_##C##_calib_loaded_from);                                    \
    FORM_CALIB_NAME_ROW(hl_##C##_calib_kit_file, kit_label, "nb_pcalib_kit_file",                        \
                        l_##C##_calib_kit_file_name, hs_##C##_calib_kit_file, sa_p_##C##_calibration);   \
    vl_sa_p_##C##_calibration->addLayout(hl_##C##_calib_kit_file);                                       \
    FORM_W(line_##C##_calib_2, QFrame, sa_p_##C##_calibration);                                          \
    makeHLine(line_##C##_calib_2);                                                                       \
    vl_sa_p_##C##_calibration->addWidget(line_##C##_calib_2);                                            \
                                                                                                         \
    FORM_L(vl_##C##_calib_device, QVBoxLayout);                                                          \
    vl_##C##_calib_device->setSpacing(10);                                                               \
    FORM_W(l_##C##_calib_device_calib_title, QLabel, sa_p_##C##_calibration);                            \
    makeSectionTitle(l_##C##_calib_device_calib_title);                                                  \
    addText(l_##C##_calib_device_calib_title, "nb_pcalib_calib_device_title");                           \
    vl_##C##_calib_device->addWidget(l_##C##_calib_device_calib_title);                                  \
    FORM_L(hl_##C##_calib_slot, QHBoxLayout);                                                            \
    hl_##C##_calib_slot->setSpacing(6);                                                                  \
    FORM_W(l_##C##_calib_slot_title, QLabel, sa_p_##C##_calibration);                                    \
    l_##C##_calib_slot_title->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);         \
    addText(l_##C##_calib_slot_title, "nb_pcalib_calib_slot");                                           \
    hl_##C##_calib_slot->addWidget(l_##C##_calib_slot_title);                                            \
    C##_calib_slot_spacer = hSpacer(40, 20, QSizePolicy::Minimum, QSizePolicy::Minimum);                 \
    hl_##C##_calib_slot->addItem(C##_calib_slot_spacer);                                                 \
    FORM_W(comb_##C##_calib_slot, QComboBox, sa_p_##C##_calibration);                                    \
    setPolicy(comb_##C##_calib_slot, QSizePolicy::Expanding, QSizePolicy::Fixed);                        \
    hl_##C##_calib_slot->addWidget(comb_##C##_calib_slot);                                               \
    vl_##C##_calib_device->addLayout(hl_##C##_calib_slot);                                               \
    FORM_L(hl_##C##_calib_device_transfer, QHBoxLayout);                                                 \
    hl_##C##_calib_device_transfer->setSpacing(6);                                                       \
    FORM_ICON_BUTTON(b_##C##_calib_download, sa_p_##C##_calibration, "nb_pcalib_btn_download",           \
                     ":/ui/download");                                                                   \
    hl_##C##_calib_device_transfer->addWidget(b_##C##_calib_download);                                   \
    FORM_ICON_BUTTON(b_##C##_calib_upload, sa_p_##C##_calibration, "nb_pcalib_btn_upload", ":/ui/upload"); \
    b_##C##_calib_upload->setEnabled(false);                                                             \
    hl_##C##_calib_device_transfer->addWidget(b_##C##_calib_upload);                                     \
    vl_##C##_calib_device->addLayout(hl_##C##_calib_device_transfer);                                    \
    FORM_L(hl_##C##_calib_device_files, QHBoxLayout);                                                    \
    hl_##C##_calib_device_files->setSpacing(6);                                                          \
    FORM_ICON_BUTTON(b_##C##_calib_save_file, sa_p_##C##_calibration, "nb_pcalib_btn_save", ":/ui/save"); \
    hl_##C##_calib_device_files->addWidget(b_##C##_calib_save_file);                                     \
    FORM_ICON_BUTTON(b_##C##_calib_open_file, sa_p_##C##_calibration, "nb_pcalib_btn_load",              \
                     ":/ui/open_file");                                                                  \
    hl_##C##_calib_device_files->addWidget(b_##C##_calib_open_file);                                     \
    vl_##C##_calib_device->addLayout(hl_##C##_calib_device_files);                                       \
    vl_sa_p_##C##_calibration->addLayout(vl_##C##_calib_device);                                         \
                                                                                                         \
    vs_p_##C##_calibration = addTrailingSpacer(vl_sa_p_##C##_calibration, spacer_height);                \
    nav_bar_menu->addWidget(p_##C##_calibration)

// Builds the VR calibration page in two halves, because the PR page inserts an extra standard
// between them. It starts with the frame with a frame and no focus, then the kit buttons and the
// kit combo, a line and the open, short and load rows. After those come the remove-all button, the
// two caption-value rows, a second line and the device section with its slot, transfer and file
// rows, and then the trailing spacer.
void MainWindow::setupVrCalibrationPage()
{
    // BEGIN creates vl_vr_calib_standards and fills it with the open, short and load rows. It does
    // not yet add it to the page, so END can still append the remove-all button below them.
    // label_11 is the caption before the standards combo, whose only item at build time is the one
    // for "nb_pcalib_comb_standards_disabled".
    FORM_CALIB_PAGE_BEGIN(vr, label_11);
    // label_3 and label_13 become the "loaded from" and "kit file" captions. Their value labels,
    // l_vr_calib_loaded_source_name and l_vr_calib_kit_file_name, are created empty at 12 pt. The
    // trailing spacer is 20 by 160 against 40 on the PR page, so the VR page asks for 120 pixels
    // more of blank space at its bottom. Because the spacer is Expanding, that is a preferred
    // height, not a floor.
    FORM_CALIB_PAGE_END(vr, label_3, label_13, 160);
}

// Builds the PR calibration page from the same two halves as the VR page, with a through standard
// added to the standards column. The upload button starts disabled on both pages, and the
// download, save and open buttons start enabled.
void MainWindow::setupPrCalibrationPage()
{
    // The select caption here has the descriptive name label_pr_calib_select_standards, while the
    // VR page uses label_11. All other members of the page are pasted from the "pr" prefix.
    FORM_CALIB_PAGE_BEGIN(pr, label_pr_calib_select_standards);
    // This line must stay between BEGIN and END. FORM_CALIB_STANDARD appends to
    // vl_pr_calib_standards, which only exists after BEGIN, and END adds the remove-all button
    // after it. The order on the page is therefore open, short, load, through and then remove-all.
    // As in every standard row, the measure button has stretch 3 next to a Fixed remove button, so
    // the measure button takes all the spare width of the row.
    FORM_CALIB_STANDARD(pr, through, "nb_pcalib_through", sa_p_pr_calibration);
    // The trailing spacer's preferred height is 40 here instead of 160. END also appends
    // p_pr_calibration to nav_bar_menu as its last step, so the page joins the stack fully built.
    FORM_CALIB_PAGE_END(pr, label_pr_calib_loaded_from, label_pr_calib_kit_file, 40);
}

} // namespace Ui
