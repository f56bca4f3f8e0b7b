/*
 * Builds the main window's widget tree in code. The FormBuild helpers apply the shared geometry,
 * fonts and lazily read icons. setupUi builds the frame and runs the page setups in a fixed order,
 * each appending one page to the MenuStack nav_bar_menu. It then drops the queued early polish and
 * adds the menu, the title bar, the tab order, the texts and the first selections. Each
 * translatable text is recorded in _texts as target, id, kind and index, so retranslateUi can
 * reapply all of them on every call and textIds can list them.
 */
#include "ui/forms/ui_mainwindow.h"

#include "ui/components/deferredpolish.h"
#include "ui/forms/resourceicon.h"
#include "ui/forms/ui_mainwindow_build.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPalette>

#include <iterator>

namespace Ui {

// ---- building blocks ----

namespace FormBuild {

// Each page is a 410-wide widget holding a resizable scroll area, whose 406-wide content widget
// sits in the viewport. The reference parameters hand every created object back to the caller's
// members, and row picks the scroll area's grid row.
void buildPage(QStackedWidget* stack, QWidget*& page, const char* page_name, QGridLayout*& grid,
               const char* grid_name, QScrollArea*& scroll, const char* scroll_name, QWidget*& content,
               const char* content_name, bool takes_focus, bool has_frame, int row)
{
    page = make<QWidget>(page_name, stack);
    page->setMaximumWidth(410);
    grid = make<QGridLayout>(grid_name, page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(15);
    scroll = make<QScrollArea>(scroll_name, page);
    scroll->setMaximumWidth(410);
    // Focus and frame are turned off only when asked; otherwise the scroll area keeps Qt's
    // defaults.
    if (!takes_focus)
        scroll->setFocusPolicy(Qt::NoFocus);
    if (!has_frame)
        scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    content = make<QWidget>(content_name, scroll->viewport());
    content->setMaximumWidth(406);
    scroll->setWidget(content);
    grid->addWidget(scroll, row, 0, 1, 1);
}

void setPageContentMargins(QBoxLayout* layout)
{
    layout->setSpacing(15);
    layout->setContentsMargins(10, 10, 10, 5);
}

QSpacerItem* addTrailingSpacer(QBoxLayout* layout, int height, bool stretch)
{
    // The spacer expands vertically, so it pushes the page content to the top.
    auto* spacer = new QSpacerItem(20, height, QSizePolicy::Minimum, QSizePolicy::Expanding);
    layout->addItem(spacer);
    // count() - 1 is the spacer just added, so only that item gets stretch 1.
    if (stretch)
        layout->setStretch(layout->count() - 1, 1);
    return spacer;
}

QSpacerItem* hSpacer(int width, int height, QSizePolicy::Policy h, QSizePolicy::Policy v)
{
    return new QSpacerItem(width, height, h, v);
}

void setPointSize(QWidget* widget, int point_size)
{
    // Only the point size is set on a default font; the attributes it leaves unset stay inherited.
    QFont font;
    font.setPointSize(point_size);
    widget->setFont(font);
}

void setPolicy(QWidget* widget, QSizePolicy::Policy h, QSizePolicy::Policy v, int h_stretch)
{
    QSizePolicy policy(h, v);
    policy.setHorizontalStretch(h_stretch);
    // Vertical stretch is always 0; only the horizontal stretch is chosen by the caller.
    policy.setVerticalStretch(0);
    widget->setSizePolicy(policy);
}

void setFixedWidthRange(QWidget* widget, int width)
{
    // Equal minimum and maximum pin the width.
    widget->setMinimumWidth(width);
    widget->setMaximumWidth(width);
}

void setIcon(QAbstractButton* button, const char* resource, int size)
{
    // One picture for the Normal mode and Off state, read when first drawn.
    button->setIcon(ResourceIcon::get(QLatin1String(resource)));
    button->setIconSize(QSize(size, size));
}

void makeHLine(QFrame* line, QFrame::Shadow shadow)
{
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(shadow);
}

void makeSectionTitle(QLabel* label)
{
    setPointSize(label, 16);
    label->setAlignment(Qt::AlignCenter);
}

void makeFreqField(QLineEdit* field)
{
    field->setMaxLength(20);
    field->setClearButtonEnabled(true);
}

} // namespace FormBuild

using namespace FormBuild;

namespace {

// nav_bar_menu: a QStackedWidget whose size hints are those of the page it shows. The stack's own
// layout would measure every page, which polishes all 21 pages whenever the window is laid out;
// the menu has a fixed width and takes the height it is given, so only the shown page matters.
class MenuStack : public QStackedWidget
{
public:
    explicit MenuStack(QWidget* parent) : QStackedWidget(parent)
    {
        // Each page change calls updateGeometry so the parent layout asks again and gets the new
        // page's hints.
        connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
    }

    QSize sizeHint() const override { return withFrame(currentWidget() ? currentWidget()->sizeHint() : QSize()); }
    QSize minimumSizeHint() const override
    {
        return withFrame(currentWidget() ? currentWidget()->minimumSizeHint() : QSize());
    }

private:
    QSize withFrame(QSize size) const
    {
        const int frame = 2 * frameWidth();
        // QSize() is invalid (-1, -1), and expandedTo turns it into 0×0 before twice the frame
        // width is added. For example, a frame width of 2 with no page gives 4×4.
        return size.expandedTo(QSize(0, 0)) + QSize(frame, frame);
    }
};

} // namespace

// ---- set-up ----

void MainWindow::setupUi(QMainWindow* MainWindow)
{
    // Clearing first keeps a second setupUi call from recording each text twice.
    _texts.clear();
    setupFrame(MainWindow);

    // A page is polished when it is shown; polishing the hidden ones up front is most of the
    // window's start-up cost. The polish requests of the pages are dropped once all are built, in a
    // single pass over the queue of posted events (removing them page by page walked the queue once
    // per widget). The frame built before them is shown, and so polished, right after the set-up.
    using PageSetup = void (MainWindow::*)();
    // Each setup appends its page, so the order here sets every page's index in nav_bar_menu;
    // moving an entry moves that page's index.
    static const PageSetup page_setups[] = {
        &MainWindow::setupMenuMainPage,     &MainWindow::setupVrScanPage,        &MainWindow::setupPrScanPage,
        &MainWindow::setupSsaScanPage,      &MainWindow::setupSsaGeneratorPage,  &MainWindow::setupVrChartsPage,
        &MainWindow::setupPrChartsPage,     &MainWindow::setupSsaChartsPage,     &MainWindow::setupSsaTracesPage,
        &MainWindow::setupAltChartsPage,    &MainWindow::setupVrTracesPage,      &MainWindow::setupPrTracesPage,
        &MainWindow::setupVrMarkersPage,    &MainWindow::setupPrMarkersPage,     &MainWindow::setupSsaMarkersPage,
        &MainWindow::setupVrCalibrationPage, &MainWindow::setupPrCalibrationPage, &MainWindow::setupDltSettingsPage,
        &MainWindow::setupShDevicePage,     &MainWindow::setupShSettingsPage,    &MainWindow::setupShAboutPage,
    };
    for (const PageSetup setup : page_setups)
        (this->*setup)(); // appends its page to the menu
    // Must stay after the loop so that the polish requests of every page are already queued.
    Components::dropAllEarlyPolish();

    // The menu sits to the right of chart_cluster in row 0 of gridLayout_14. widget goes into row
    // 1 of gridLayout_11, below the title bar that setupTitleBar places in row 0.
    gridLayout_14->addWidget(nav_bar_menu, 0, 1, 1, 1);
    gridLayout_11->addWidget(widget, 1, 0, 1, 1);
    setupTitleBar(MainWindow);

    // Tab order and texts need every widget and text record in place, so they come after all
    // building; setupInitialSelections runs after retranslateUi.
    setupTabOrder();
    retranslateUi(MainWindow);
    setupInitialSelections();
}

void MainWindow::setupFrame(QMainWindow* MainWindow)
{
    // A name already set on the window is kept.
    if (MainWindow->objectName().isEmpty())
        MainWindow->setObjectName(QStringLiteral("MainWindow"));
    MainWindow->resize(1438, 803);
    setPolicy(MainWindow, QSizePolicy::Fixed, QSizePolicy::Fixed);
    MainWindow->setMinimumSize(QSize(1000, 550));
    setPointSize(MainWindow, 14);
    MainWindow->setAcceptDrops(true);
    MainWindow->setLocale(QLocale(QLocale::Russian, QLocale::Russia));

    FORM_W(centralWidget, QWidget, MainWindow);
    setPolicy(centralWidget, QSizePolicy::Preferred, QSizePolicy::Preferred);
    centralWidget->setAcceptDrops(true);
    FORM_W(gridLayout_11, QGridLayout, centralWidget);
    gridLayout_11->setSpacing(6);
    gridLayout_11->setContentsMargins(5, 5, 5, 5);

    FORM_W(widget, QWidget, centralWidget);
    FORM_W(gridLayout_14, QGridLayout, widget);
    gridLayout_14->setSpacing(6);
    gridLayout_14->setContentsMargins(0, 0, 0, 0);
    FORM_L(chart_cluster, QGridLayout);
    chart_cluster->setSpacing(5);
    gridLayout_14->addLayout(chart_cluster, 0, 0, 1, 1);

    nav_bar_menu = new MenuStack(widget);
    nav_bar_menu->setObjectName(QStringLiteral("nav_bar_menu"));
    // A minimum and maximum of 410 match the pages' maximum width.
    nav_bar_menu->setMinimumWidth(410);
    nav_bar_menu->setMaximumWidth(410);
    setPolicy(nav_bar_menu, QSizePolicy::Fixed, QSizePolicy::Expanding);
    QPalette palette;
    const QBrush button(QColor(235, 235, 235), Qt::SolidPattern);
    const QBrush white(Qt::white, Qt::SolidPattern);
    // The same brushes go to all three colour groups, so the menu looks the same when active,
    // inactive or disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setBrush(group, QPalette::Button, button);
        palette.setBrush(group, QPalette::Base, white);
        palette.setBrush(group, QPalette::Window, white);
    }
    nav_bar_menu->setPalette(palette);
    nav_bar_menu->setFrameShape(QFrame::NoFrame);
    nav_bar_menu->setFrameShadow(QFrame::Plain);
    nav_bar_menu->setLineWidth(2);
    nav_bar_menu->setMidLineWidth(0);
    // Draws a rounded border around each page's scroll area, that is, around a QScrollArea inside
    // a page inside the stack.
    nav_bar_menu->setStyleSheet(QStringLiteral(
        "QStackedWidget > QWidget > QScrollArea {\n\tborder: 1px solid #323232;\n\tpadding: 1px;\n\tborder-radius: 5px;\n}"));
}

void MainWindow::setupMenuMainPage()
{
    FORM_PAGE(p_menu_main, gridLayout, scrollArea, sa_p_menu_main, NO_FOCUS, NO_FRAME);
    setPolicy(p_menu_main, QSizePolicy::Fixed, QSizePolicy::Expanding);
    setPolicy(sa_p_menu_main, QSizePolicy::Preferred, QSizePolicy::Fixed);
    FORM_W(verticalLayout_9, QVBoxLayout, sa_p_menu_main);
    setPageContentMargins(verticalLayout_9);
    main_menu_spacer = addTrailingSpacer(verticalLayout_9, 80);
    nav_bar_menu->addWidget(p_menu_main);
}

void MainWindow::setupTitleBar(QMainWindow* MainWindow)
{
    FORM_W(title_bar, QWidget, centralWidget);
    setPolicy(title_bar, QSizePolicy::Preferred, QSizePolicy::Fixed);
    FORM_W(menu_bar, QHBoxLayout, title_bar);
    menu_bar->setSpacing(15);
    menu_bar->setContentsMargins(1, -1, 1, -1);

    FORM_W(l_device_name, QLabel, title_bar);
    setPointSize(l_device_name, 16);
    l_device_name->setText(QStringLiteral("DEVICE_NAME"));
    menu_bar->addWidget(l_device_name);
    title_bar_spacer = hSpacer();
    menu_bar->addItem(title_bar_spacer);

    // Each entry holds a reference to a member pointer, so make() assigns the member directly. The
    // array order is the buttons' left-to-right order after the name label and the spacer.
    const struct
    {
        QPushButton*& button;
        const char* name;
        const char* icon;
        const char* tooltip;
    } buttons[] = {
        {b_do_screenshot, "b_do_screenshot", ":/ui/screenshot", "nb_menu_do_screenshot_tt"},
        {b_toggle_scan_pause, "b_toggle_scan_pause", ":/ui/pause_scan", "nb_menu_scan_pause_tt"},
        {b_connect_device, "b_connect_device", ":/ui/disconnected", "nb_menu_device_connect_tt"},
        {b_toggle_menu, "b_toggle_menu", ":/ui/menu_drawer", "nb_menu_show_tt"},
    };
    for (const auto& entry : buttons) {
        entry.button = make<QPushButton>(entry.name, title_bar);
        setPolicy(entry.button, QSizePolicy::Fixed, QSizePolicy::Fixed);
        setIcon(entry.button, entry.icon, 32);
        // Tooltips are recorded as texts and filled in by retranslateUi.
        addText(entry.button, entry.tooltip, TextKind::ToolTip);
        menu_bar->addWidget(entry.button);
    }
    b_toggle_menu->setMinimumSize(QSize(0, 0));

    gridLayout_11->addWidget(title_bar, 0, 0, 1, 1);
    MainWindow->setCentralWidget(centralWidget);

    FORM_W(sb_main, QStatusBar, MainWindow);
    setPointSize(sb_main, 9);
    sb_main->setAutoFillBackground(true);
    sb_main->setSizeGripEnabled(false);
    QPalette palette;
    const QBrush dark(QColor(64, 64, 64), Qt::SolidPattern);
    const QBrush white(Qt::white, Qt::SolidPattern);
    // The status bar's window colour is dark in every group; the base is white except in the
    // disabled group.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Window, dark);
    palette.setBrush(QPalette::Active, QPalette::Base, white);
    palette.setBrush(QPalette::Inactive, QPalette::Base, white);
    palette.setBrush(QPalette::Disabled, QPalette::Base, dark);
    sb_main->setPalette(palette);
    MainWindow->setStatusBar(sb_main);
}

void MainWindow::setupTabOrder()
{
    QWidget* const chain[] = {
        b_connect_device, b_toggle_scan_pause, b_do_screenshot, b_toggle_menu,
        le_vr_scan_start, le_vr_scan_stop, le_vr_scan_center, le_vr_scan_span, comb_vr_scan_points,
        comb_vr_scan_band, le_vr_scan_el_delay_value, cb_vr_scan_el_delay_enabled, le_vr_scan_cw_mode_value,
        cb_vr_scan_cw_mode_enabled, sb_vr_scan_time_avg_value, cb_vr_scan_time_avg_enabled,
        le_pr_scan_start, le_pr_scan_stop, le_pr_scan_center, le_pr_scan_span, comb_pr_scan_points,
        comb_pr_scan_band, le_pr_scan_el_delay_value, cb_pr_scan_el_delay_enabled, le_pr_scan_cw_mode_value,
        cb_pr_scan_cw_mode_enabled, sb_pr_scan_time_avg_value, cb_pr_scan_time_avg_enabled,
        comb_vr_plots_arrangement, comb_vr_plots_type, cb_vr_x_axis_use_alt_ticks, cb_vr_y_axis_use_alt_ticks,
        b_vr_show_traces, b_vr_hide_traces,
        comb_pr_plots_arrangement, comb_pr_plots_scan_channel, comb_pr_plots_type, cb_pr_x_axis_use_alt_ticks,
        cb_pr_y_axis_use_alt_ticks, b_pr_show_traces, b_pr_hide_traces,
        b_vr_trace_save_file, b_vr_trace_load_file, b_pr_trace_save_file, b_pr_trace_load_file,
        b_pr_trace_save_memory, b_pr_remove_traces,
        le_vr_add_mark_freq, b_vr_add_mark_freq, cb_vr_show_marks, b_vr_remove_marks,
        le_pr_add_mark_freq, b_pr_add_mark_freq, cb_pr_show_marks, b_pr_remove_marks,
        b_vr_calib_do_open, b_vr_calib_remove_open, b_vr_calib_do_short, b_vr_calib_remove_short,
        b_vr_calib_do_load, b_vr_calib_remove_load, b_vr_calib_remove_all, comb_vr_calib_slot,
        b_vr_calib_download, b_vr_calib_upload, b_vr_calib_save_file, b_vr_calib_open_file,
        b_pr_calib_do_open, b_pr_calib_remove_open, b_pr_calib_do_short, b_pr_calib_remove_short,
        b_pr_calib_do_load, b_pr_calib_remove_load, b_pr_calib_do_through, b_pr_calib_remove_through,
        b_pr_calib_remove_all, comb_pr_calib_slot, b_pr_calib_download, b_pr_calib_upload,
        b_pr_calib_save_file, b_pr_calib_open_file,
        b_dlt_start_upper_curve, b_dlt_end_upper_curve, b_dlt_start_lower_curve, b_dlt_end_lower_curve,
        b_sh_check_update, b_sh_do_update, comb_sh_settings_lang, b_sh_open_appdata, b_sh_profile_open_log,
        b_sh_profile_save_file, b_sh_profile_load_file, b_sh_about_qt,
    };
    // Links each widget to the next, from chain[0] to the last; widgets not in the chain keep Qt's
    // default order.
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::setupInitialSelections()
{
    nav_bar_menu->setCurrentIndex(SETUP_MENU_PAGE);
    // Index -1 leaves these combo boxes showing no item until a value is set.
    for (QComboBox* none : {comb_vr_scan_points, comb_vr_scan_band, comb_pr_scan_band, comb_pr_scan_points,
                            comb_ssa_scan_band, comb_ssa_scan_rfi, comb_ssa_gen_rfo})
        none->setCurrentIndex(-1);
    comb_ssa_scan_mode->setCurrentIndex(0);
    comb_ssa_gen_mode->setCurrentIndex(0);
    sw_ssa_gen_options->setCurrentIndex(0);
    b_sh_check_update->setDefault(false);
}

// ---- texts ----

void MainWindow::addText(QObject* target, const char* id, TextKind kind, int index)
{
    // index is used only by TextKind::Item.
    _texts.push_back(TrText{target, id, kind, index});
}

void MainWindow::addItems(QComboBox* combo_box, const std::vector<const char*>& ids)
{
    for (const char* id : ids) {
        // count() before adding is the index of the item about to be added. The item starts empty
        // and gets its text in retranslateUi.
        addText(combo_box, id, TextKind::Item, combo_box->count());
        combo_box->addItem(QString());
    }
}

QStringList MainWindow::textIds() const
{
    QStringList ids;
    // The two ids used outside _texts come first. Empty ids are left out, and an id shared by
    // several records appears once per record.
    ids << QStringLiteral("nb_window_title") << QStringLiteral("nb_psettings_theme_title");
    for (const TrText& text : _texts) {
        if (*text.id)
            ids << QLatin1String(text.id);
    }
    return ids;
}

void MainWindow::retranslateUi(QMainWindow* MainWindow)
{
    MainWindow->setWindowTitle(qtTrId("nb_window_title"));
    // Each record is applied according to its kind. A Text target that is neither a label nor a
    // button is left unchanged. ToolTip, Item and Suffix targets are cast without a check, so the
    // kind must match the widget.
    for (const TrText& text : _texts) {
        // The empty id stands for an empty text (qtTrId is not asked about it).
        const QString value = *text.id ? qtTrId(text.id) : QString();
        switch (text.kind) {
        case TextKind::Text:
            if (auto* label = qobject_cast<QLabel*>(text.target))
                label->setText(value);
            else if (auto* button = qobject_cast<QAbstractButton*>(text.target))
                button->setText(value);
            break;
        case TextKind::ToolTip:
            static_cast<QWidget*>(text.target)->setToolTip(value);
            break;
        case TextKind::Item:
            static_cast<QComboBox*>(text.target)->setItemText(text.index, value);
            break;
        case TextKind::Suffix:
            static_cast<QSpinBox*>(text.target)->setSuffix(value);
            break;
        }
    }
    // The theme item texts are in place: this selects the light item in every catalogue.
    comb_sh_settings_theme->setCurrentText(qtTrId("nb_psettings_theme_title"));
}

} // namespace Ui
