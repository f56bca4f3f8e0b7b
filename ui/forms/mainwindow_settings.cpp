// The main window's part of the settings profile: Window/Main (the open menu page) and Charts (the
// applied arrangement and the selected view).

#include "charts/achartview.h"
#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/modules/ui.h"
#include "core/common/zassert.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDebug>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>

namespace {

const QString KEY_GEOMETRY = QStringLiteral("geometry");
const QString KEY_MENU_PAGE = QStringLiteral("menu_page");
const QString KEY_MENU_VISIBLE = QStringLiteral("menu_visible");
const QString KEY_CHART_ARRANGEMENT = QStringLiteral("chart_arrangement");
const QString KEY_SELECTED_CHARTVIEW = QStringLiteral("selected_chartview");
constexpr int SELECTION_DELAY_MS = 500;

// Group names are the printed enum names, so renaming an enumerator changes where values are
// stored.
QString group(ZCore::ESettingsGroups value)
{
    return EnumPrinter::toString(value);
}

// The active preset's default arrangement; 0 while no class is active.
quint32 defaultArrangeIndex()
{
    auto& ui_configurator = UI::UIConfigurator::instance();
    if (ui_configurator.getActiveDeviceClass() == ZData::NO_DEVICE_CLASS)
        return 0;
    const UI::UIConfig::UIPreset* preset = ui_configurator.activePreset();
    return preset ? quint32(preset->arrangeIndex()) : 0;
}

} // namespace

// The settings manager drives the three actions below through these signals.
void MainWindow::initSettingsConnections()
{
    auto& settings = ZCore::MSettings::instance();
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &MainWindow::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &MainWindow::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &MainWindow::restoreSettings);
}

// Writes the defaults into the current profile: menu page 0, menu shown, the active preset's
// default arrangement and view position 0. No geometry is written, so restoring from defaults
// centres the window.
void MainWindow::generateDefaultSettings()
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_default_settings");
        return;
    }
    // Groups nest as Window, then Main, and are closed in reverse order.
    settings->beginGroup(group(ZCore::ESettingsGroups::Window));
    settings->beginGroup(group(ZCore::ESettingsGroups::Main));
    settings->setValue(KEY_MENU_PAGE, 0);
    settings->setValue(KEY_MENU_VISIBLE, true);
    settings->endGroup();
    settings->endGroup();

    settings->beginGroup(group(ZCore::ESettingsGroups::Charts));
    settings->setValue(KEY_CHART_ARRANGEMENT, defaultArrangeIndex());
    settings->setValue(KEY_SELECTED_CHARTVIEW, 0);
    settings->endGroup();
}

// Stores the current state under the same keys that generateDefaultSettings writes, plus the
// geometry as the byte array from saveGeometry.
void MainWindow::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_settings");
        return;
    }
    settings->beginGroup(group(ZCore::ESettingsGroups::Window));
    settings->beginGroup(group(ZCore::ESettingsGroups::Main));
    settings->setValue(KEY_GEOMETRY, saveGeometry());
    settings->setValue(KEY_MENU_PAGE, _ui->nav_bar_menu->currentIndex());
    settings->setValue(KEY_MENU_VISIBLE, _nav_bar_visible);
    settings->endGroup();
    settings->endGroup();

    settings->beginGroup(group(ZCore::ESettingsGroups::Charts));
    // 0xFFFFFFFF marks an arrangement that was never applied; in that case the stored value is
    // kept.
    if (_arrange_config_idx != 0xFFFFFFFF)
        settings->setValue(KEY_CHART_ARRANGEMENT, _arrange_config_idx);
    Z_ASSERT((_selected_chart_view) != nullptr);
    // Without a selected view the stored choice stays as it is.
    if (_selected_chart_view)
        settings->setValue(KEY_SELECTED_CHARTVIEW, _selected_chart_view->getChartArrange());
    settings->endGroup();
}

// Reads from a copy of the current profile: Window/Main first, then the chart cluster.
void MainWindow::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
    ZCore::ZSettings settings;
    if (!ZCore::MSettings::instance().copyCurrentSettings(settings)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        // A new class's views must still enter the grid: the empty copy gives the default
        // arrangement and position 0.
        restoreChartCluster(settings);
        return;
    }

    restoreWindowMain(settings);
    restoreChartCluster(settings);
}

// Window/Main: the menu page (one the active class or the shared pages do not own opens the main
// menu), the menu's visibility, the geometry (none, or not hexadecimal text: centred).
void MainWindow::restoreWindowMain(const ZCore::ZSettings& settings)
{
    settings.beginGroup(group(ZCore::ESettingsGroups::Window));
    settings.beginGroup(group(ZCore::ESettingsGroups::Main));
    int menu_page = 0;
    bool menu_visible = true;
    QString geometry_text;
    // Each value is read on its own, so a bad entry falls back to its own default while the others
    // still load.
    try {
        menu_page = settings.value(KEY_MENU_PAGE).as<int>(0);
    } catch (const std::exception&) {
        menu_page = 0;
    }
    try {
        menu_visible = settings.value(KEY_MENU_VISIBLE).as<bool>(true);
    } catch (const std::exception&) {
        menu_visible = true;
    }
    try {
        geometry_text = settings.value(KEY_GEOMETRY).as<QString>(QString());
    } catch (const std::exception&) {
        geometry_text.clear();
    }
    settings.endGroup();
    settings.endGroup();

    setMenuPage(menu_page);
    _nav_bar_visible = menu_visible;
    _ui->nav_bar_menu->setVisible(_nav_bar_visible);

    // Accepts only non-empty text made of whole hexadecimal byte pairs. An odd digit count, an
    // empty string or a byte array that restoreGeometry rejects all lead to the centred position.
    static const QRegularExpression hex_text(QStringLiteral("^([0-9a-fA-F]{2})+$"));
    const bool is_hex = hex_text.match(geometry_text).hasMatch();
    if (is_hex && restoreGeometry(QByteArray::fromHex(geometry_text.toLatin1())))
        Utility::UI::tryToFixWidgetScreenPos(this);
    else
        Utility::UI::setWidgetAtScreenCenter(this);
}

// Charts: the arrangement (its index within the active preset's set, else the default) and, 500 ms
// later, the selected view (its position 0..3 naming a view, else position 0).
void MainWindow::restoreChartCluster(const ZCore::ZSettings& settings)
{
    settings.beginGroup(group(ZCore::ESettingsGroups::Charts));
    // The default is read once and serves both as the fallback for a missing entry and as the
    // replacement for an index that is out of range.
    const quint32 default_index = defaultArrangeIndex();
    quint32 arrange_index = default_index;
    int selected_position = 0;
    try {
        arrange_index = settings.value(KEY_CHART_ARRANGEMENT).as<quint32>(default_index);
    } catch (const std::exception&) {
        arrange_index = default_index;
    }
    try {
        selected_position = settings.value(KEY_SELECTED_CHARTVIEW).as<int>(0);
    } catch (const std::exception&) {
        selected_position = 0;
    }
    settings.endGroup();

    auto& ui_configurator = UI::UIConfigurator::instance();
    const UI::UIConfig::UIPreset* preset =
        ui_configurator.getActiveDeviceClass() == ZData::NO_DEVICE_CLASS ? nullptr : ui_configurator.activePreset();
    // Example: a stored index 5 with four arrangements becomes the default. With no active class
    // the stored index passes through unchanged, and changeArrangementConfig then does nothing.
    if (preset && arrange_index >= quint32(preset->chart_arranges.size()))
        arrange_index = default_index;
    changeArrangementConfig(arrange_index);

    // Example: a stored position of 7 or -1, or a position whose view is null, becomes 0. If
    // position 0 is empty too, nothing is selected.
    if (selected_position < 0 || selected_position >= _chart_views_group.size()
        || !_chart_views_group.at(selected_position))
        selected_position = 0;
    if (_chart_views_group.isEmpty() || !_chart_views_group.at(selected_position))
        return;
    // The QPointer turns null if the view is deleted during the delay. The timer is tied to this
    // window, so it does not fire once the window is gone.
    QPointer<ZChart::Abstract::AChartView> view = _chart_views_group.at(selected_position);
    QTimer::singleShot(SELECTION_DELAY_MS, this, [this, view] {
        // A class switch in between took the view out of the cluster: nothing to select then.
        if (view && _chart_views_group.contains(view.data()))
            view->select();
    });
}
