// The main-window form on a bare QMainWindow: page order, the shared page layout, the widgets the
// controllers find by name (class and initial state), the texts of both catalogues and what a
// retranslation may and may not change.

#include "tests/support/catalogue.h"
#include "tests/support/testmain.h"
#include "ui/forms/resourceicon.h"
#include "ui/forms/ui_mainwindow.h"

#include <QGridLayout>
#include <QScrollArea>

#include <memory>

namespace {

// The expected order of the navigation stack. A page's position here is its stack index, for
// example p_pr_markers at 13 and p_sh_about at 20.
const QStringList kPageNames = {
    "p_menu_main",     "p_vr_scan",        "p_pr_scan",        "p_ssa_scan",     "p_ssa_generator", "p_vr_charts",
    "p_pr_charts",     "p_ssa_charts",     "p_ssa_traces",     "p_alt_charts",   "p_vr_traces",     "p_pr_traces",
    "p_vr_markers",    "p_pr_markers",     "p_ssa_markers",    "p_vr_calibration", "p_pr_calibration",
    "p_dlt_settings",  "p_sh_device",      "p_sh_settings",    "p_sh_about"};

// A window with the form set up under the English catalogue.
struct Form
{
    // The window is declared before the ui member, so it exists when the constructor hands it to
    // setupUi().
    QMainWindow window;
    Ui::MainWindow ui;
    Form() { ui.setupUi(&window); }

    // findChild searches only descendants, so the window's own object name is checked first. This
    // lets the data rows name the window itself. qobject_cast gives null when the type does not
    // match.
    template <typename T = QObject>
    T* find(const QString& name) const
    {
        if (name == window.objectName())
            return qobject_cast<T*>(const_cast<QMainWindow*>(&window));
        return window.findChild<T*>(name);
    }
};

// Collects the item texts in index order, so whole lists can be compared with QStringList
// literals.
QStringList itemTexts(const QComboBox* combo_box)
{
    QStringList texts;
    for (int i = 0; i < combo_box->count(); ++i)
        texts << combo_box->itemText(i);
    return texts;
}

} // namespace

class TestMainWindowForm : public QObject
{
    Q_OBJECT

private:
    // Both members are built in initTestCase and reset in reverse order, so the English catalogue
    // outlives the shared form.
    std::unique_ptr<TolvexTest::ScopedCatalogue> _english;
    std::unique_ptr<Form> _form;

private Q_SLOTS:
    // The catalogue is loaded before the form is built, so setupUi() picks up the English texts
    // compared in later cases.
    void initTestCase()
    {
        _english = std::make_unique<TolvexTest::ScopedCatalogue>(QStringLiteral("en"));
        QVERIFY(_english->isLoaded());
        _form = std::make_unique<Form>();
    }
    void cleanupTestCase()
    {
        _form.reset();
        _english.reset();
    }

    void frameAndPageStack()
    {
        const Form& form = *_form;
        QCOMPARE(form.window.objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(form.window.size(), QSize(1438, 803));
        QCOMPARE(form.window.minimumSize(), QSize(1000, 550));
        QCOMPARE(form.window.font().pointSize(), 14);
        // The form carries a Russian locale even while the English catalogue supplies its texts.
        QCOMPARE(form.window.locale(), QLocale(QLocale::Russian, QLocale::Russia));
        QCOMPARE(form.window.windowTitle(), QStringLiteral("Tolvex VL"));
        QCOMPARE(form.window.centralWidget(), form.ui.centralWidget);
        QCOMPARE(form.window.statusBar(), form.ui.sb_main);
        QCOMPARE(form.ui.sb_main->font().pointSize(), 9);
        QVERIFY(!form.ui.sb_main->isSizeGripEnabled());

        QStackedWidget* const stack = form.ui.nav_bar_menu;
        QStringList names;
        for (int i = 0; i < stack->count(); ++i)
            names << stack->widget(i)->objectName();
        QCOMPARE(names, kPageNames);
        QCOMPARE(stack->indexOf(form.ui.p_sh_about), 20);
        // The form itself starts on index 13, p_pr_markers. Choosing the page shown at start is
        // left to the window.
        QCOMPARE(stack->currentIndex(), 13);
        // The menu has a fixed width of 410, since its minimum and maximum width are equal.
        QCOMPARE(stack->minimumWidth(), 410);
        QCOMPARE(stack->maximumWidth(), 410);

        QCOMPARE(form.ui.chart_cluster->count(), 0);
        // The main menu page starts with only its spacer.
        QCOMPARE(form.ui.verticalLayout_9->count(), 1);
        QCOMPARE(form.ui.verticalLayout_9->itemAt(0)->spacerItem(), form.ui.main_menu_spacer);

        // The title bar above the chart area and the menu; the menu to the right of the charts.
        int row = -1, column = -1, row_span = 0, column_span = 0;
        // The title bar sits on row 0 of the outer grid. The menu stack sits in column 1 of the
        // inner grid.
        form.ui.gridLayout_11->getItemPosition(form.ui.gridLayout_11->indexOf(form.ui.title_bar), &row, &column,
                                               &row_span, &column_span);
        QCOMPARE(row, 0);
        form.ui.gridLayout_14->getItemPosition(form.ui.gridLayout_14->indexOf(form.ui.nav_bar_menu), &row, &column,
                                               &row_span, &column_span);
        QCOMPARE(column, 1);
        const QList<QWidget*> title_order = {form.ui.l_device_name, form.ui.b_do_screenshot,
                                             form.ui.b_toggle_scan_pause, form.ui.b_connect_device,
                                             form.ui.b_toggle_menu};
        // The indices must rise strictly from left to right. A widget missing from menu_bar gives
        // -1, which already fails against the starting value of -1.
        int last = -1;
        for (QWidget* widget : title_order) {
            const int index = form.ui.menu_bar->indexOf(widget);
            QVERIFY2(index > last, qPrintable(widget->objectName()));
            last = index;
        }
    }

    void windowNameIsKept()
    {
        QMainWindow window;
        window.setObjectName(QStringLiteral("Named"));
        Ui::MainWindow ui;
        // uic-generated setupUi() sets the object name only when it is empty, so "Named" survives
        // while the size is still applied.
        ui.setupUi(&window);
        QCOMPARE(window.objectName(), QStringLiteral("Named"));
        QCOMPARE(window.size(), QSize(1438, 803));
    }

    void everyPageStartsWithItsScrollArea_data()
    {
        QTest::addColumn<QString>("page");
        for (const QString& name : kPageNames)
            QTest::newRow(qPrintable(name)) << name;
    }
    // Each page is at most 410 wide, has a grid layout whose first item is a resizable scroll
    // area, and that area's content is at most 406 wide.
    void everyPageStartsWithItsScrollArea()
    {
        QFETCH(QString, page);
        auto* const widget = _form->find<QWidget>(page);
        QVERIFY(widget);
        QCOMPARE(widget->maximumWidth(), 410);
        auto* const grid = qobject_cast<QGridLayout*>(widget->layout());
        QVERIFY(grid);
        QVERIFY(grid->count() >= 1);
        auto* const scroll = qobject_cast<QScrollArea*>(grid->itemAt(0)->widget());
        QVERIFY(scroll);
        QVERIFY(scroll->widgetResizable());
        QVERIFY(scroll->widget());
        QCOMPARE(scroll->widget()->maximumWidth(), 406);
        int row = -1, column = -1, row_span = 0, column_span = 0;
        grid->getItemPosition(0, &row, &column, &row_span, &column_span);
        // p_ssa_charts places its scroll area on row 5 of its grid. Every other page places it on
        // row 0.
        QCOMPARE(row, page == QLatin1String("p_ssa_charts") ? 5 : 0);
        QCOMPARE(column, 0);
    }

    // Object name -> class -> one property with its initial value.
    void widgetStates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("class_name");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        // The tag is "name.property", so several rows for the same widget stay distinct in the
        // test output.
        const auto row = [](const char* name, const char* class_name, const char* property, const QVariant& value) {
            QTest::addRow("%s.%s", name, property) << QString(name) << QString(class_name) << QString(property) << value;
        };
        // className() returns the fully qualified class name, namespace included, so the custom
        // line edits are compared that way.
        const char* const freq = "Ui::Components::ZFreqLineEdit";
        const char* const clamped = "Ui::Components::ClampedLineEdit";
        for (const char* name : {"le_vr_scan_start", "le_pr_scan_start", "le_pr_scan_span", "le_ssa_scan_center"}) {
            row(name, freq, "maxLength", 20);
            row(name, freq, "clearButtonEnabled", true);
            row(name, freq, "text", QString());
        }
        for (const char* name : {"le_vr_scan_el_delay_value", "le_pr_scan_el_delay_value"}) {
            row(name, clamped, "maxLength", 6);
            row(name, clamped, "enabled", false);
            row(name, clamped, "minimumWidth", 100);
            row(name, clamped, "maximumWidth", 100);
        }
        row("le_pr_scan_cw_mode_value", freq, "maxLength", 20);
        row("le_pr_scan_cw_mode_value", freq, "enabled", false);
        row("le_vr_scan_ref_resist_value", clamped, "maxLength", 20);
        row("le_vr_scan_ref_resist_value", clamped, "enabled", false);
        for (const char* name : {"sb_vr_scan_time_avg_value", "sb_pr_scan_time_avg_value"}) {
            row(name, "QSpinBox", "minimum", 1);
            row(name, "QSpinBox", "maximum", 100);
            row(name, "QSpinBox", "value", 10);
            row(name, "QSpinBox", "enabled", false);
        }
        row("cb_pr_scan_time_avg_enabled", "QCheckBox", "checked", false);
        for (const char* name : {"comb_vr_scan_points", "comb_pr_scan_points", "comb_pr_scan_band", "comb_ssa_scan_band",
                                 "comb_ssa_scan_rfi", "comb_ssa_gen_rfo"}) {
            // These comboboxes start with no items and current index -1, which is the QComboBox
            // state when empty.
            row(name, "QComboBox", "count", 0);
            row(name, "QComboBox", "currentIndex", -1);
        }
        row("comb_ssa_gen_rfo", "QComboBox", "enabled", false);
        row("comb_ssa_scan_mode", "QComboBox", "count", 2);
        row("comb_ssa_scan_mode", "QComboBox", "currentIndex", 0);
        row("comb_ssa_gen_mode", "QComboBox", "count", 3);
        row("comb_ssa_gen_mode", "QComboBox", "currentIndex", 0);
        row("sw_ssa_gen_options", "QStackedWidget", "currentIndex", 0);
        row("sw_ssa_gen_options", "QStackedWidget", "minimumWidth", 386);
        row("sw_ssa_gen_options", "QStackedWidget", "maximumWidth", 386);
        row("le_ssa_gen_target_freq", freq, "enabled", false);
        row("le_ssa_gen_target_freq", freq, "maximumWidth", 100);
        row("b_ssa_gen_remove_through", "QPushButton", "enabled", false);
        row("b_ssa_gen_do_through", "QPushButton", "minimumHeight", 34);
        for (const char* name : {"comb_vr_plots_arrangement", "comb_pr_plots_arrangement", "comb_ssa_plots_arrangement_"}) {
            row(name, "QComboBox", "count", 0);
            row(name, "QComboBox", "maximumWidth", 60);
            row(name, "QComboBox", "iconSize", QSize(36, 36));
            row(name, "QComboBox", "maxVisibleItems", 8);
        }
        row("comb_pr_plots_scan_channel", "QComboBox", "count", 0);
        row("comb_pr_plots_type", "QComboBox", "count", 0);
        row("sb_ssa_power_min", "QSpinBox", "minimum", -200);
        row("sb_ssa_power_min", "QSpinBox", "maximum", 50);
        row("sb_ssa_power_min", "QSpinBox", "value", -135);
        row("sb_ssa_power_max", "QSpinBox", "value", 0);
        // An empty suffix is compared as an empty QString.
        row("sb_ssa_power_max", "QSpinBox", "suffix", QString());
        row("comb_ssa_wfall", "QComboBox", "currentIndex", 0);
        row("comb_ssa_wfall", "QComboBox", "minimumWidth", 150);
        row("comb_ssa_paletteWFall", "QComboBox", "count", 3);
        row("comb_ssa_wfall_scale", "QComboBox", "count", 4);
        row("comb_ssa_wfall_mode_speed", "QComboBox", "count", 3);
        row("comb_ssa_trace_holder", "QComboBox", "count", 6);
        // The holder combobox's first item is "Off", and it is the current one.
        row("comb_ssa_trace_holder", "QComboBox", "currentText", QStringLiteral("Off"));
        row("btn_ssa_trace_holder_color", "QPushButton", "text", QStringLiteral("..."));
        row("btn_ssa_trace_holder_color", "QPushButton", "maximumSize", QSize(32, 32));
        for (const char* name : {"b_vr_trace_save_file", "b_pr_remove_traces", "b_ssa_trace_save_memory"})
            row(name, "QPushButton", "enabled", true);
        for (const char* name : {"le_vr_add_mark_freq", "le_pr_add_mark_freq", "le_ssa_add_mark_freq"}) {
            row(name, clamped, "maxLength", 7);
            row(name, clamped, "enabled", false);
            row(name, clamped, "clearButtonEnabled", true);
        }
        for (const char* name : {"cb_vr_show_marks", "cb_pr_show_marks", "cb_ssa_show_marks"})
            row(name, "QCheckBox", "checked", true);
        for (const char* name : {"b_vr_add_mark_freq", "b_pr_remove_marks", "b_ssa_remove_marks"})
            row(name, "QPushButton", "enabled", false);
        row("l_pr_add_mark_title", "QLabel", "text", QStringLiteral("Frequency:"));
        row("l_vr_add_mark_units", "QLabel", "text", QStringLiteral("MHz"));
        row("l_ssa_add_mark_title", "QLabel", "text", QString());
        row("comb_ssa_add_mark_series", "QComboBox", "minimumWidth", 175);
        row("comb_pr_add_mark_series", "QComboBox", "count", 1);
        row("comb_pr_calib_standards", "QComboBox", "count", 1);
        row("comb_pr_calib_standards", "QComboBox", "currentText", QStringLiteral("disabled"));
        row("comb_vr_calib_standards", "QComboBox", "currentIndex", 0);
        row("comb_vr_calib_slot", "QComboBox", "count", 0);
        row("b_vr_calib_upload", "QPushButton", "enabled", false);
        row("b_pr_calib_upload", "QPushButton", "enabled", false);
        row("b_pr_calib_download", "QPushButton", "enabled", true);
        row("b_vr_calib_remove_all", "QPushButton", "enabled", true);
        row("b_sh_device_id", "QPushButton", "text", QStringLiteral("N/A"));
        row("b_sh_device_id", "QPushButton", "styleSheet", QStringLiteral("text-align:left;padding-right:10;"));
        row("l_sh_device_version", "QLabel", "text", QStringLiteral("N/A"));
        row("l_sh_actual_version", "QLabel", "styleSheet", QStringLiteral("padding-left:10;"));
        row("b_sh_check_update", "QPushButton", "enabled", false);
        row("b_sh_check_update", "QPushButton", "default", false);
        row("b_sh_check_update", "QPushButton", "autoDefault", false);
        row("b_sh_do_update", "QPushButton", "enabled", false);
        row("comb_sh_settings_lang", "QComboBox", "count", 0);
        row("comb_sh_settings_theme", "QComboBox", "count", 2);
        row("comb_sh_settings_theme", "QComboBox", "currentIndex", 0);
        row("l_sh_about_appver_value", "QLabel", "text", QStringLiteral("x.x.x"));
        row("l_device_name", "QLabel", "text", QStringLiteral("DEVICE_NAME"));
        row("b_toggle_menu", "QPushButton", "minimumSize", QSize(0, 0));
        row("b_connect_device", "QPushButton", "toolTip", QStringLiteral("Open device connection settings"));
        row("b_do_screenshot", "QPushButton", "iconSize", QSize(32, 32));
    }
    void widgetStates()
    {
        QFETCH(QString, name);
        QFETCH(QString, class_name);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        // Looks the object up as a plain QObject, because each row gives the class to check
        // separately.
        QObject* const object = _form->find(name);
        QVERIFY2(object, qPrintable(name));
        QCOMPARE(QString(object->metaObject()->className()), class_name);
        // A property name the class does not have yields an invalid QVariant, which fails the
        // comparison.
        QCOMPARE(object->property(qPrintable(property)), value);
    }

    // The captions and layouts that page controllers reach by these very names.
    void namedCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("class_name");
        QTest::addColumn<QString>("text");
        // With no text given, the row checks only that the object exists and has the right class.
        const auto row = [](const char* name, const char* class_name, const QString& text = QString()) {
            QTest::newRow(name) << QString(name) << QString(class_name) << text;
        };
        row("label", "QLabel", "ID: ");
        row("label_2", "QLabel", "Current\nversion:");
        row("label_10", "QLabel", "Actual\nversion:");
        row("label_3", "QLabel", "Loaded from: ");
        row("label_11", "QLabel", "Select file: ");
        row("label_13", "QLabel", "Kit file: ");
        row("label_14", "QLabel", "Series:");
        row("label_4", "QLabel", "Language:");
        row("label_16", "QLabel", "Theme:");
        row("label_26", "QLabel", "Preset");
        row("label_27", "QLabel");
        row("label_28", "QLabel", "Tech. support: ");
        row("label_29", "QLabel");
        row("label_44", "QLabel", "Center:");
        row("label_45", "QLabel", "Start:");
        row("label_59", "QLabel", "Span:");
        row("label_60", "QLabel", "Stop:");
        for (const char* unit : {"label_32", "label_47", "label_48", "label_50"})
            row(unit, "QLabel", "MHz");
        row("label_46", "QLabel", "BW:");
        row("label_68", "QLabel", "Scan\nmode:");
        row("label_77", "QLabel", "Output power: ");
        row("label_78", "QLabel", "Mode: ");
        row("label_312", "QLabel", "Traces");
        row("label_491", "QLabel", "Type:");
        row("label_511", "QLabel", "Configuration:");
        row("line_4", "QFrame");
        row("line_5", "QFrame");
        row("scrollArea_9", "QScrollArea");
        row("scrollArea_15", "QScrollArea");
        row("scrollAreaWidgetContents_13", "QWidget");
        row("gridLayout_20", "QGridLayout");
        row("verticalLayout_26", "QVBoxLayout");
        row("horizontalLayout_34", "QHBoxLayout");
        row("horizontalLayout_35", "QHBoxLayout");
        row("formLayout", "QFormLayout");
        row("hl_pr_calib_slot", "QHBoxLayout");
    }
    void namedCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, class_name);
        QFETCH(QString, text);
        QObject* const object = _form->find(name);
        QVERIFY2(object, qPrintable(name));
        QCOMPARE(QString(object->metaObject()->className()), class_name);
        // Only objects given a caption have their "text" property compared.
        if (!text.isEmpty())
            QCOMPARE(object->property("text").toString(), text);
        // Every object name of the form is unique.
        QCOMPARE(_form->window.findChildren<QObject*>(name).size(), 1);
    }

    void pageCaptionsSitOnTheirPages()
    {
        const Ui::MainWindow& ui = _form->ui;
        // Each pair is a widget and the page that must contain it somewhere below.
        const QList<QPair<QWidget*, QWidget*>> placed = {
            {ui.label_511, ui.p_vr_charts},  {ui.label_3, ui.p_vr_calibration}, {ui.label_14, ui.p_pr_markers},
            {ui.label_45, ui.p_ssa_scan},    {ui.label_78, ui.p_ssa_generator}, {ui.line_4, ui.p_ssa_markers},
            {ui.label_27, ui.p_sh_about},    {ui.label_4, ui.p_sh_settings},    {ui.label_10, ui.p_sh_device},
            {ui.scrollArea_15, ui.p_dlt_settings}};
        for (const auto& entry : placed)
            QVERIFY2(entry.second->isAncestorOf(entry.first), qPrintable(entry.first->objectName()));
        // The slot row: title, the spacer member, combobox.
        QCOMPARE(ui.hl_vr_calib_slot->count(), 3);
        // Item 1 of each slot row is the named spacer member, not an anonymous one.
        QCOMPARE(ui.hl_vr_calib_slot->itemAt(1)->spacerItem(), ui.vr_calib_slot_spacer);
        QCOMPARE(ui.hl_pr_calib_slot->itemAt(1)->spacerItem(), ui.pr_calib_slot_spacer);
        // The containers the controllers fill start empty.
        for (QLayout* layout : std::initializer_list<QLayout*>{
                 ui.gl_vr_plot_options, ui.gl_pr_chart_traces, ui.gl_ssa_plot_options, ui.gl_alt_plot_options,
                 ui.vl_vr_loaded_traces, ui.vl_ssa_loaded_traces, ui.gl_pr_marks_list, ui.gl_ssa_marks_list})
            QVERIFY2(layout->count() == 0, qPrintable(layout->objectName()));
        // The tab order is fixed by the form: each widget is followed directly by the one given.
        QCOMPARE(ui.b_connect_device->nextInFocusChain(), ui.b_toggle_scan_pause);
        QCOMPARE(ui.cb_pr_scan_time_avg_enabled->nextInFocusChain(), ui.comb_vr_plots_arrangement);
        QCOMPARE(ui.b_sh_profile_load_file->nextInFocusChain(), ui.b_sh_about_qt);
    }

    void englishTexts()
    {
        const Ui::MainWindow& ui = _form->ui;
        // The leading space and the line break are part of the translated button captions.
        QCOMPARE(ui.b_dlt_start_upper_curve->text(), QStringLiteral(" Start drawing\nupper curve"));
        QCOMPARE(ui.b_dlt_end_upper_curve->text(), QStringLiteral(" End drawing\nupper curve"));
        QCOMPARE(ui.comb_ssa_wfall->itemText(1), QStringLiteral("Enabled"));
        QCOMPARE(itemTexts(ui.comb_ssa_add_mark_series), QStringList({"main", "Holder"}));
        QCOMPARE(itemTexts(ui.comb_ssa_trace_holder),
                 QStringList({"Off", "Minimum", "Maximum", "Average 5", "Average 10", "Average 20"}));
        QCOMPARE(itemTexts(ui.comb_sh_settings_theme), QStringList({"Light", "Dark"}));
    }

    void everyTextIdResolves_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ru") << "ru";
    }
    void everyTextIdResolves()
    {
        QFETCH(QString, language);
        TolvexTest::ScopedCatalogue catalogue(language);
        QVERIFY(catalogue.isLoaded());
        QStringList missing;
        // The form lists the text ids it uses. More than 100 guards against an empty or truncated
        // list passing trivially.
        const QStringList ids = _form->ui.textIds();
        QVERIFY(ids.size() > 100);
        for (const QString& id : ids) {
            const QByteArray key = id.toLatin1();
            // qtTrId() returns the id itself when the loaded catalogue has no entry for it, which
            // marks the id as missing.
            if (qtTrId(key.constData()) == id)
                missing << id;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }

    // Hidden pages are neither polished nor measured until shown; the shown page is.
    void hiddenPagesStayUnpolished()
    {
        // A fresh form, so the polish state is not affected by anything the shared form has
        // already shown.
        Form form;
        form.ui.nav_bar_menu->setCurrentIndex(0);
        form.window.show();
        QCoreApplication::processEvents();
        // Showing the window polishes the widgets on the visible page, page 0, and sets
        // WA_WState_Polished on them.
        QVERIFY(form.ui.b_toggle_menu->testAttribute(Qt::WA_WState_Polished));
        QVERIFY(form.ui.scrollArea->testAttribute(Qt::WA_WState_Polished));
        // These widgets live on pages that are not shown, and must still be unpolished.
        for (QWidget* hidden : {static_cast<QWidget*>(form.ui.b_sh_about_qt), static_cast<QWidget*>(form.ui.le_vr_scan_start),
                                static_cast<QWidget*>(form.ui.comb_ssa_trace_holder)})
            QVERIFY2(!hidden->testAttribute(Qt::WA_WState_Polished), qPrintable(hidden->objectName()));
        // The menu measures the page it shows; a page shown later is polished then.
        QCOMPARE(form.ui.nav_bar_menu->sizeHint(), form.ui.p_menu_main->sizeHint());
        form.ui.nav_bar_menu->setCurrentWidget(form.ui.p_sh_about);
        QCoreApplication::processEvents();
        QVERIFY(form.ui.b_sh_about_qt->testAttribute(Qt::WA_WState_Polished));
        QCOMPARE(form.ui.nav_bar_menu->sizeHint(), form.ui.p_sh_about->sizeHint());
    }

    // Resource icons: read on first use, one shared icon per path, the disabled look generated.
    void resourceIcons()
    {
        const QIcon save = Ui::ResourceIcon::get(QStringLiteral(":/ui/save"));
        // An equal cacheKey means the second request returned the same shared icon.
        QCOMPARE(Ui::ResourceIcon::get(QStringLiteral(":/ui/save")).cacheKey(), save.cacheKey());
        QVERIFY(!save.isNull());
        const QPixmap normal = save.pixmap(32, 32);
        QCOMPARE(normal.size(), QSize(32, 32));
        // Asking for 128 gives 64, so 64 is the largest size the icon hands out.
        QCOMPARE(save.pixmap(128, 128).size(), QSize(64, 64)); // never scaled up
        const QImage disabled = save.pixmap(32, 32, QIcon::Disabled).toImage();
        QCOMPARE(disabled.size(), QSize(32, 32));
        // The disabled pixmap has the same size but differs from the normal one.
        QVERIFY(disabled != normal.toImage());
        // The form's button uses that same shared icon instance.
        QCOMPARE(_form->ui.b_pr_trace_save_file->icon().cacheKey(), save.cacheKey());

        const QIcon missing = Ui::ResourceIcon::get(QStringLiteral(":/ui/no_such_picture"));
        // An unknown resource path gives a null icon, whose pixmaps are null too.
        QVERIFY(missing.pixmap(32, 32).isNull());
        QVERIFY(missing.isNull());
    }

    // A retranslation changes translated texts only.
    void retranslationKeepsStateAndFixedTexts()
    {
        // A separate form, so the state changed here does not leak into the shared form.
        Form form;
        Ui::MainWindow& ui = form.ui;
        ui.comb_ssa_wfall->setCurrentIndex(1);
        ui.comb_ssa_gen_mode->setCurrentIndex(2);
        ui.comb_ssa_add_mark_series->setCurrentIndex(1);
        // An item added at run time after the translated first item. The retranslation must keep
        // it, and keep it selected.
        ui.comb_vr_calib_standards->addItem(QStringLiteral("kit.yaml"));
        ui.comb_vr_calib_standards->setCurrentIndex(1);
        ui.comb_sh_settings_theme->setCurrentIndex(1);
        ui.l_device_name->setText(QStringLiteral("X"));
        ui.b_sh_device_id->setText(QStringLiteral("1-2-3"));
        ui.l_sh_about_appver_value->setText(QStringLiteral("2.11.10"));
        ui.b_vr_calib_upload->setEnabled(true);
        ui.b_sh_check_update->setEnabled(true);
        // Kept to check that the retranslation does not replace the button's icon.
        const qint64 icon_key = ui.b_toggle_scan_pause->icon().cacheKey();

        {
            TolvexTest::ScopedCatalogue russian(QStringLiteral("ru"));
            QVERIFY(russian.isLoaded());
            // Retranslates the form while the Russian catalogue is loaded.
            ui.retranslateUi(&form.window);

            QCOMPARE(ui.comb_ssa_wfall->currentIndex(), 1);
            // The expected text comes from the catalogue rather than a literal. The next check
            // makes sure it is not the English one.
            QCOMPARE(ui.comb_ssa_wfall->itemText(1), qtTrId("nb_pplot_wfall_enabled"));
            QVERIFY(ui.comb_ssa_wfall->itemText(1) != QLatin1String("Enabled"));
            QCOMPARE(ui.comb_ssa_gen_mode->currentIndex(), 2);
            QCOMPARE(ui.comb_ssa_add_mark_series->currentIndex(), 1);
            // "Holder" is a fixed text and stays the same in both languages.
            QCOMPARE(ui.comb_ssa_add_mark_series->itemText(1), QStringLiteral("Holder"));
            QCOMPARE(ui.comb_vr_calib_standards->count(), 2);
            QCOMPARE(ui.comb_vr_calib_standards->currentIndex(), 1);
            // Item 0 is translated in place, while the user-added item 1 keeps its text.
            QCOMPARE(ui.comb_vr_calib_standards->itemText(0), qtTrId("nb_pcalib_comb_standards_disabled"));
            QCOMPARE(ui.comb_vr_calib_standards->itemText(1), QStringLiteral("kit.yaml"));
            QCOMPARE(ui.l_device_name->text(), QStringLiteral("X"));
            QCOMPARE(ui.b_sh_device_id->text(), QStringLiteral("1-2-3"));
            // Fixed placeholder texts such as "N/A", "MHz" and "..." are not touched by the
            // retranslation.
            QCOMPARE(ui.l_sh_device_version->text(), QStringLiteral("N/A"));
            QCOMPARE(ui.l_sh_about_appver_value->text(), QStringLiteral("2.11.10"));
            QCOMPARE(ui.l_vr_add_mark_title->text(), QStringLiteral("Frequency:"));
            QCOMPARE(ui.l_pr_add_mark_units->text(), QStringLiteral("MHz"));
            QCOMPARE(ui.btn_ssa_trace_holder_color->text(), QStringLiteral("..."));
            // Enabled states set by the user survive the retranslation.
            QVERIFY(ui.b_vr_calib_upload->isEnabled());
            QVERIFY(ui.b_sh_check_update->isEnabled());
            QCOMPARE(ui.b_toggle_scan_pause->icon().cacheKey(), icon_key);
            QCOMPARE(ui.label_4->text(), qtTrId("nb_psettings_language"));
            // The form itself puts the theme back on its light item; the window restores it.
            QCOMPARE(ui.comb_sh_settings_theme->currentIndex(), 0);
        }
    }
};

TOLVEX_TEST_MAIN(TestMainWindowForm)
#include "tst_mainwindowform.moc"
