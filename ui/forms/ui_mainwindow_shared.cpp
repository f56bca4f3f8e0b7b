// Test-class settings page and the pages shared by every device class: p_dlt_settings (17),
// p_sh_device (18), p_sh_settings (19) and p_sh_about (20).

#include "ui/forms/ui_mainwindow_build.h"

namespace Ui {

using namespace FormBuild;

namespace {

// The about page's credit line for the icon pictures and the support address; fixed texts.
const char* const kIconsCreditHtml =
    "<html><head/><body><p><a href=\"https://www.peldar.example/icons\">"
    "<span style=\" text-decoration: underline; color:#5343ff;\">Icons by Peldar design</span></a></p>"
    "</body></html>";
const char* const kSupportAddress = "support@peldar.example";

// A push button with a text id and an icon of 32 by 32.
QPushButton* iconButton(const char* name, QWidget* parent, const char* icon)
{
    // Every caller passes the same string as the member it assigns, so each button's id matches
    // its field name.
    QPushButton* button = make<QPushButton>(name, parent);
    // All buttons made here get 32 by 32 icons, the same size b_sh_device_id gets from its own
    // setIcon call.
    setIcon(button, icon, 32);
    return button;
}

} // namespace

// Builds the test-class settings page as two rows of start and end buttons, one row for the upper
// curve and one for the lower. It pushes both rows to the top with a spacer, then hands the
// finished page to nav_bar_menu.
void MainWindow::setupDltSettingsPage()
{
    // The first two pages pass NO_FRAME and the settings and about pages pass HAS_FRAME. In these
    // four pages, that is the only way their FORM_PAGE arguments differ.
    FORM_PAGE(p_dlt_settings, gridLayout_20, scrollArea_15, scrollAreaWidgetContents_13, NO_FOCUS, NO_FRAME);
    FORM_W(verticalLayout_26, QVBoxLayout, scrollAreaWidgetContents_13);
    setPageContentMargins(verticalLayout_26);
    // Every child is parented to the scroll area's contents widget, so the rows scroll with the
    // page rather than with the outer page widget.
    QWidget* const content = scrollAreaWidgetContents_13;

    FORM_L(horizontalLayout_34, QHBoxLayout);
    horizontalLayout_34->setSpacing(6);
    // Both rows use the resume_scan icon for start and the finish icon for end, so the two rows
    // look alike apart from their texts.
    b_dlt_start_upper_curve = iconButton("b_dlt_start_upper_curve", content, ":/ui/resume_scan");
    b_dlt_end_upper_curve = iconButton("b_dlt_end_upper_curve", content, ":/ui/finish");
    // The upper-curve buttons bear each other's id; the catalogues hold the matching texts.
    addText(b_dlt_start_upper_curve, "nb_pdlt_settings_btn_end_upper");
    addText(b_dlt_end_upper_curve, "nb_pdlt_settings_btn_start_upper");
    horizontalLayout_34->addWidget(b_dlt_start_upper_curve);
    horizontalLayout_34->addWidget(b_dlt_end_upper_curve);
    verticalLayout_26->addLayout(horizontalLayout_34);

    FORM_L(horizontalLayout_35, QHBoxLayout);
    horizontalLayout_35->setSpacing(6);
    b_dlt_start_lower_curve = iconButton("b_dlt_start_lower_curve", content, ":/ui/resume_scan");
    b_dlt_end_lower_curve = iconButton("b_dlt_end_lower_curve", content, ":/ui/finish");
    addText(b_dlt_start_lower_curve, "nb_pdlt_settings_btn_start_lower");
    addText(b_dlt_end_lower_curve, "nb_pdlt_settings_btn_end_lower");
    horizontalLayout_35->addWidget(b_dlt_start_lower_curve);
    horizontalLayout_35->addWidget(b_dlt_end_lower_curve);
    verticalLayout_26->addLayout(horizontalLayout_35);

    // This page's trailing spacer is 400 high, while the device and about pages use 40.
    vs_p_dlt_settings = addTrailingSpacer(verticalLayout_26, 400);
    // The page is registered only after all its rows and its spacer are in place.
    nav_bar_menu->addWidget(p_dlt_settings);
}

// Builds the shared device page. A three-row form pairs captions with the device id button and two
// version labels. Below a separator sit the check and update buttons, both created disabled.
void MainWindow::setupShDevicePage()
{
    FORM_PAGE(p_sh_device, gl_p_sh_device, scroll_p_sh_device, sa_p_sh_device, NO_FOCUS, NO_FRAME);
    FORM_W(vl_sa_p_sh_device, QVBoxLayout, sa_p_sh_device);
    setPageContentMargins(vl_sa_p_sh_device);
    QWidget* const content = sa_p_sh_device;

    // setHorizontalSpacing and setVerticalSpacing below set each direction separately. That leaves
    // 0 between a caption and its value and 15 between rows.
    FORM_L(formLayout, QFormLayout);
    formLayout->setSpacing(6);
    formLayout->setHorizontalSpacing(0);
    formLayout->setVerticalSpacing(15);

    FORM_W(label, QLabel, content);
    FORM_W(label_2, QLabel, content);
    FORM_W(label_10, QLabel, content);
    addText(label, "nb_pupdate_id");
    addText(label_2, "nb_pupdate_current_version");
    addText(label_10, "nb_pupdate_actual_version");
    // All three captions share a 12 pt font and zero indent, so the form's left column lines up.
    for (QLabel* caption : {label, label_2, label_10}) {
        setPointSize(caption, 12);
        caption->setIndent(0);
    }
    label_2->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    label_10->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);

    FORM_W(b_sh_device_id, QPushButton, content);
    setPointSize(b_sh_device_id, 12);
    // Right-to-left direction puts the copy icon to the right of the text. The style sheet still
    // aligns the text left and keeps 10 of padding before the icon.
    b_sh_device_id->setLayoutDirection(Qt::RightToLeft);
    b_sh_device_id->setStyleSheet(QStringLiteral("text-align:left;padding-right:10;"));
    // Until other text is set, the id shows the same N/A as the two version labels.
    b_sh_device_id->setText(QStringLiteral("N/A"));
    setIcon(b_sh_device_id, ":/ui/copy_clipboard", 32);

    FORM_W(l_sh_device_version, QLabel, content);
    FORM_W(l_sh_actual_version, QLabel, content);
    // Each value label gets 10 of left padding to sit clear of its caption, since the form's
    // horizontal spacing is 0. Mouse selection lets the user copy a version string.
    for (QLabel* value : {l_sh_device_version, l_sh_actual_version}) {
        setPointSize(value, 12);
        value->setStyleSheet(QStringLiteral("padding-left:10;"));
        value->setText(QStringLiteral("N/A"));
        value->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        value->setIndent(0);
        value->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse);
    }
    // Rows are indexed from 0, in this order: device id, current version, actual version.
    formLayout->setWidget(0, QFormLayout::LabelRole, label);
    formLayout->setWidget(0, QFormLayout::FieldRole, b_sh_device_id);
    formLayout->setWidget(1, QFormLayout::LabelRole, label_2);
    formLayout->setWidget(1, QFormLayout::FieldRole, l_sh_device_version);
    formLayout->setWidget(2, QFormLayout::LabelRole, label_10);
    formLayout->setWidget(2, QFormLayout::FieldRole, l_sh_actual_version);
    vl_sa_p_sh_device->addLayout(formLayout);

    FORM_W(line_sh_device, QFrame, content);
    makeHLine(line_sh_device);
    vl_sa_p_sh_device->addWidget(line_sh_device);

    FORM_L(vl_sh_device_update, QVBoxLayout);
    vl_sh_device_update->setSpacing(6);
    b_sh_check_update = iconButton("b_sh_check_update", content, ":/ui/refresh");
    // The check button starts disabled, like the update button below it.
    b_sh_check_update->setEnabled(false);
    // A Minimum horizontal policy with a minimum width of 200 lets the button widen but never
    // shrink below 200. A Fixed vertical policy holds its height.
    setPolicy(b_sh_check_update, QSizePolicy::Minimum, QSizePolicy::Fixed);
    b_sh_check_update->setMinimumWidth(200);
    b_sh_check_update->setAutoDefault(false);
    b_sh_check_update->setFlat(false);
    addText(b_sh_check_update, "nb_pupdate_btn_check");
    vl_sh_device_update->addWidget(b_sh_check_update);
    b_sh_do_update = iconButton("b_sh_do_update", content, ":/ui/download");
    b_sh_do_update->setEnabled(false);
    addText(b_sh_do_update, "nb_pupdate_btn_update");
    vl_sh_device_update->addWidget(b_sh_do_update);
    vl_sa_p_sh_device->addLayout(vl_sh_device_update);

    vs_p_sh_device = addTrailingSpacer(vl_sa_p_sh_device, 40);
    nav_bar_menu->addWidget(p_sh_device);
}

// Builds the shared settings page on a single-column grid. From top to bottom it holds a language
// row, a theme row, folder and log buttons, a separator, and the preset save and load buttons. An
// expanding spacer in the last row takes up the leftover height.
void MainWindow::setupShSettingsPage()
{
    FORM_PAGE(p_sh_settings, gl_p_sh_settings, scroll_p_sh_settings, sa_p_sh_settings, NO_FOCUS, HAS_FRAME);
    FORM_W(gl_sa_p_sh_settings, QGridLayout, sa_p_sh_settings);
    gl_sa_p_sh_settings->setSpacing(6);
    // This page uses zero content margins on its grid instead of calling setPageContentMargins
    // like the other three pages.
    gl_sa_p_sh_settings->setContentsMargins(0, 0, 0, 0);
    QWidget* const content = sa_p_sh_settings;

    FORM_L(hl_sh_settings_lang, QHBoxLayout);
    // The language row spaces its caption and combo 15 apart, against 6 in the theme row.
    hl_sh_settings_lang->setSpacing(15);
    FORM_W(label_4, QLabel, content);
    setPolicy(label_4, QSizePolicy::Preferred, QSizePolicy::Preferred, 1);
    addText(label_4, "nb_psettings_language");
    hl_sh_settings_lang->addWidget(label_4);
    FORM_W(comb_sh_settings_lang, QComboBox, content);
    setPolicy(comb_sh_settings_lang, QSizePolicy::Preferred, QSizePolicy::Fixed, 2);
    hl_sh_settings_lang->addWidget(comb_sh_settings_lang);
    gl_sa_p_sh_settings->addLayout(hl_sh_settings_lang, 0, 0, 1, 1);

    FORM_L(hl_sh_settings_theme, QHBoxLayout);
    hl_sh_settings_theme->setSpacing(6);
    FORM_W(label_16, QLabel, content);
    setPolicy(label_16, QSizePolicy::Preferred, QSizePolicy::Preferred, 7);
    addText(label_16, "nb_psettings_theme");
    hl_sh_settings_theme->addWidget(label_16);
    FORM_W(comb_sh_settings_theme, QComboBox, content);
    setPolicy(comb_sh_settings_theme, QSizePolicy::Preferred, QSizePolicy::Fixed, 13);
    // Only the theme combo gets an explicit Arial 14 pt font. The language combo keeps the font it
    // inherits.
    QFont arial;
    arial.setFamily(QStringLiteral("Arial"));
    arial.setPointSize(14);
    comb_sh_settings_theme->setFont(arial);
    // The combo's indices follow this list: 0 is light and 1 is dark. Any code that reads or sets
    // the current index relies on that order.
    addItems(comb_sh_settings_theme, {"nb_psettings_theme_light", "nb_psettings_theme_dark"});
    hl_sh_settings_theme->addWidget(comb_sh_settings_theme);
    gl_sa_p_sh_settings->addLayout(hl_sh_settings_theme, 1, 0, 1, 1);

    FORM_L(hl_sh_settings_dirs, QHBoxLayout);
    hl_sh_settings_dirs->setSpacing(6);
    b_sh_open_appdata = iconButton("b_sh_open_appdata", content, ":/ui/appdata_folder");
    addText(b_sh_open_appdata, "nb_psettings_btn_open_appdata");
    hl_sh_settings_dirs->addWidget(b_sh_open_appdata);
    b_sh_profile_open_log = iconButton("b_sh_profile_open_log", content, ":/ui/open_log");
    addText(b_sh_profile_open_log, "nb_psettings_btn_open_log");
    hl_sh_settings_dirs->addWidget(b_sh_profile_open_log);
    gl_sa_p_sh_settings->addLayout(hl_sh_settings_dirs, 2, 0, 1, 1);

    FORM_W(line_sh_settings, QFrame, content);
    makeHLine(line_sh_settings);
    // Grid rows run from 0 to 5 in one column, each item spanning a single cell.
    gl_sa_p_sh_settings->addWidget(line_sh_settings, 3, 0, 1, 1);

    FORM_L(vl_sh_settings_profile, QVBoxLayout);
    vl_sh_settings_profile->setSpacing(6);
    FORM_W(label_26, QLabel, content);
    makeSectionTitle(label_26);
    addText(label_26, "nb_psettings_preset_title");
    vl_sh_settings_profile->addWidget(label_26);
    FORM_L(hl_sh_settings_profile, QHBoxLayout);
    hl_sh_settings_profile->setSpacing(6);
    b_sh_profile_save_file = iconButton("b_sh_profile_save_file", content, ":/ui/save");
    addText(b_sh_profile_save_file, "nb_psettings_btn_save");
    hl_sh_settings_profile->addWidget(b_sh_profile_save_file);
    b_sh_profile_load_file = iconButton("b_sh_profile_load_file", content, ":/ui/open_file");
    addText(b_sh_profile_load_file, "nb_psettings_btn_load");
    hl_sh_settings_profile->addWidget(b_sh_profile_load_file);
    vl_sh_settings_profile->addLayout(hl_sh_settings_profile);
    gl_sa_p_sh_settings->addLayout(vl_sh_settings_profile, 4, 0, 1, 1);

    // The spacer is built here rather than with addTrailingSpacer because a grid item needs an
    // explicit row and column. Its Expanding vertical policy takes up the height left below the
    // preset section.
    vs_p_sh_settings = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    gl_sa_p_sh_settings->addItem(vs_p_sh_settings, 5, 0, 1, 1);

    nav_bar_menu->addWidget(p_sh_settings);
}

// Builds the shared about page as a vertical stack. From top to bottom it holds the app version
// row, the about-Qt button with the icon credit, the support contact row and the bug report
// button, with separators between the first groups.
void MainWindow::setupShAboutPage()
{
    FORM_PAGE(p_sh_about, gl_p_sh_about, scroll_p_sh_about, sa_p_sh_about, NO_FOCUS, HAS_FRAME);
    FORM_W(vl_sa_p_sh_about, QVBoxLayout, sa_p_sh_about);
    setPageContentMargins(vl_sa_p_sh_about);
    QWidget* const content = sa_p_sh_about;

    FORM_L(hl_sh_about_appver, QHBoxLayout);
    hl_sh_about_appver->setSpacing(6);
    FORM_W(l_sh_about_appver_title, QLabel, content);
    addText(l_sh_about_appver_title, "nb_pabout_appversion_title");
    hl_sh_about_appver->addWidget(l_sh_about_appver_title, 0, Qt::AlignLeft);
    FORM_W(l_sh_about_appver_value, QLabel, content);
    // The version label shows this placeholder text when the page is built.
    l_sh_about_appver_value->setText(QStringLiteral("x.x.x"));
    hl_sh_about_appver->addWidget(l_sh_about_appver_value);
    // The trailing horizontal spacer keeps the title and value packed to the left, and the support
    // row below does the same.
    hs_sh_about_appver = hSpacer();
    hl_sh_about_appver->addItem(hs_sh_about_appver);
    vl_sa_p_sh_about->addLayout(hl_sh_about_appver);

    FORM_W(line_sh_about_1, QFrame, content);
    makeHLine(line_sh_about_1);
    vl_sa_p_sh_about->addWidget(line_sh_about_1);

    FORM_L(vl_sh_about_qt, QVBoxLayout);
    vl_sh_about_qt->setSpacing(6);
    FORM_W(b_sh_about_qt, QPushButton, content);
    addText(b_sh_about_qt, "nb_pabout_about_qt");
    vl_sh_about_qt->addWidget(b_sh_about_qt);
    FORM_W(label_27, QLabel, content);
    // Rich text is required so that the credit's anchor renders as a link. setOpenExternalLinks
    // makes a click open the URL through the desktop services instead of only emitting
    // linkActivated.
    label_27->setTextFormat(Qt::RichText);
    // QLatin1String suits the constant because its text is plain ASCII.
    label_27->setText(QLatin1String(kIconsCreditHtml));
    label_27->setAlignment(Qt::AlignCenter);
    label_27->setOpenExternalLinks(true);
    label_27->setTextInteractionFlags(Qt::LinksAccessibleByKeyboard | Qt::LinksAccessibleByMouse);
    vl_sh_about_qt->addWidget(label_27);
    vl_sa_p_sh_about->addLayout(vl_sh_about_qt);

    FORM_W(line_sh_about_2, QFrame, content);
    makeHLine(line_sh_about_2);
    vl_sa_p_sh_about->addWidget(line_sh_about_2);

    FORM_L(hl_sh_about_support, QHBoxLayout);
    hl_sh_about_support->setSpacing(6);
    FORM_W(label_28, QLabel, content);
    addText(label_28, "nb_pabout_support_title");
    hl_sh_about_support->addWidget(label_28);
    FORM_W(label_29, QLabel, content);
    label_29->setText(QLatin1String(kSupportAddress));
    // The support address is selectable by keyboard and mouse but is not a link, so the user
    // copies it rather than clicking it.
    label_29->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    hl_sh_about_support->addWidget(label_29);
    hs_sh_about_support = hSpacer();
    hl_sh_about_support->addItem(hs_sh_about_support);
    vl_sa_p_sh_about->addLayout(hl_sh_about_support);

    b_send_bugreport = iconButton("b_send_bugreport", content, ":/ui/bug_report");
    addText(b_send_bugreport, "nb_pabout_send_bugreport");
    vl_sa_p_sh_about->addWidget(b_send_bugreport);

    // A 40-high trailing spacer keeps the about content at the top of the page.
    vs_p_sh_about = addTrailingSpacer(vl_sa_p_sh_about, 40);
    nav_bar_menu->addWidget(p_sh_about);
}

} // namespace Ui
