// The main window's chart cluster: which chart views the grid `chart_cluster` holds (they follow
// the UI configurator's preset switches), which one is selected, and how an arrangement lays them
// out.

#include "charts/achartview.h"
#include "core/common/zassert.h"
#include "core/managers/mnotify.h"
#include "core/managers/nm/uinotifications.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/abstract/apgcontroller.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>

#include <typeinfo>

namespace {
constexpr int CLUSTER_POSITIONS = 4;
} // namespace

// Binds the cluster to the UI configurator. The initialization slot goes through connectOnce, and
// the two preset-switch signals use plain connections. It also subscribes to the
// arrangement-update key that onNotification filters on.
void MainWindow::initChartClusterConnections()
{
    auto& ui_configurator = UI::UIConfigurator::instance();
    Controller::Abstract::connectOnce(&ui_configurator, &UI::UIConfigurator::signalInitialized, this,
                                      &MainWindow::slotUICInitialized);
    connect(&ui_configurator, &UI::UIConfigurator::signalChangingPreset, this, &MainWindow::slotUIChangingPreset);
    connect(&ui_configurator, &UI::UIConfigurator::signalChangedPreset, this, &MainWindow::slotUIChangedPreset);
    ZCore::MNotify::instance().subscribe(UI::Ntf::uiUpdateChartArrangeKey(), this);
}

void MainWindow::slotUICInitialized()
{
    UI::UIConfig::UIPreset* default_preset = UI::UIConfigurator::instance().preset(ZData::EDeviceClasses::DEFAULT);
    const QVector<ZChart::Abstract::AChartView*> init_chartviews =
        default_preset ? default_preset->chart_views : QVector<ZChart::Abstract::AChartView*>();
    Z_ASSERT(!init_chartviews.isEmpty());
    Z_ASSERT(init_chartviews.length() == 4);
    // Without a default preset or without views, the group is left unsized and no view enters the
    // grid.
    if (init_chartviews.isEmpty())
        return;

    // Sizes the group to four positions, all null, before filling them; a default preset with
    // fewer than four views leaves trailing nulls.
    _chart_views_group.fill(nullptr, CLUSTER_POSITIONS);
    for (int i = 0; i < init_chartviews.size() && i < CLUSTER_POSITIONS; ++i) {
        ZChart::Abstract::AChartView* view = init_chartviews.at(i);
        // Position i takes bit 1 of i as its row and bit 0 as its column, which gives a 2×2 grid:
        // 0→(0,0), 1→(0,1), 2→(1,0), 3→(1,1).
        _ui->chart_cluster->addWidget(view, (i >> 1) & 1, i & 1, 1, 1);
        _chart_views_group[i] = view;
    }
}

// First half of a preset switch. Each occupied position is unhooked from selection, taken out of
// the grid and set to null through the reference, so the group keeps four null positions. The
// selection is cleared so that any later selection counts as new.
void MainWindow::slotUIChangingPreset()
{
    Z_ASSERT(!_chart_views_group.isEmpty());
    for (ZChart::Abstract::AChartView*& view : _chart_views_group) {
        if (!view)
            continue;
        disconnect(view, &ZChart::Abstract::AChartView::signalWasSelected, this, &MainWindow::handleSelectedChartView);
        _ui->chart_cluster->removeWidget(view);
        view = nullptr;
    }
    _selected_chart_view = nullptr;
}

// Second half of a preset switch. It fills the four positions from the active preset and connects
// selection, but places no view in the grid. The views enter the grid when an arrangement is
// applied through changeArrangementConfig.
void MainWindow::slotUIChangedPreset()
{
    Z_ASSERT(!_chart_views_group.isEmpty());
    UI::UIConfig::UIPreset* new_preset = UI::UIConfigurator::instance().activePreset();
    Z_ASSERT((new_preset) != nullptr);
    const QVector<ZChart::Abstract::AChartView*> new_charts =
        new_preset ? new_preset->chart_views : QVector<ZChart::Abstract::AChartView*>();
    Z_ASSERT(!new_charts.isEmpty());

    // Four positions always; a preset with fewer views leaves the rest empty, more are ignored.
    _chart_views_group.fill(nullptr, CLUSTER_POSITIONS);
    for (int i = 0; i < CLUSTER_POSITIONS; ++i) {
        ZChart::Abstract::AChartView* view = i < new_charts.size() ? new_charts.at(i) : nullptr;
        _chart_views_group[i] = view;
        if (view)
            connect(view, &ZChart::Abstract::AChartView::signalWasSelected, this, &MainWindow::handleSelectedChartView);
    }

    // The theme of the settings page reaches every view, now and on every change. The settings page
    // is found by its class name, so this layer needs no header of it.
    for (Controller::Abstract::APgController* controller : UI::UIConfig::PgControllersRepo::instance().sharedControllers()) {
        // Null entries and controllers of any other class are skipped; the break below means only
        // the first match is used.
        if (!controller || qstrcmp(controller->metaObject()->className(), "Controller::Shared::PCShSettings") != 0)
            continue;
        const int theme_index = _ui->comb_sh_settings_theme->currentIndex();
        for (ZChart::Abstract::AChartView* view : qAsConst(_chart_views_group)) {
            if (!view)
                continue;
            // Qt::UniqueConnection keeps a view that returns in a later preset from being
            // connected twice. The direct call then applies the theme index the combo box shows
            // now.
            connect(controller, SIGNAL(signalThemeChanged(int)), view, SLOT(slotThemeChanged(int)), Qt::UniqueConnection);
            view->slotThemeChanged(theme_index);
        }
        break;
    }
}

// Runs on signalWasSelected. A repeated selection of the current view returns early, so
// signalSelectedNewChartView fires once per change, and it goes out before the other views are
// deselected.
void MainWindow::handleSelectedChartView()
{
    auto* caller_chartview = qobject_cast<ZChart::Abstract::AChartView*>(sender());
    Z_ASSERT((caller_chartview) != nullptr);
    if (caller_chartview == _selected_chart_view)
        return;
    _selected_chart_view = caller_chartview;
    Q_EMIT signalSelectedNewChartView();
    for (ZChart::Abstract::AChartView* view : qAsConst(_chart_views_group)) {
        if (view && view != caller_chartview)
            view->setSelected(false);
    }
}

// Does nothing when no device class is active or the index lies outside the active preset's
// arrangements. For example, with three arrangements, index 3 is rejected. Otherwise the index is
// stored, applied and announced, in that order.
void MainWindow::changeArrangementConfig(quint32 new_config_idx)
{
    UI::UIConfigurator& ui_configurator = UI::UIConfigurator::instance();
    const UI::UIConfig::UIPreset* active_preset =
        ui_configurator.getActiveDeviceClass() == ZData::NO_DEVICE_CLASS ? nullptr : ui_configurator.activePreset();
    Z_ASSERT((active_preset) != nullptr);
    if (!active_preset)
        return;
    const QVector<UI::UIConfig::ChartArrange>& chart_arranges = active_preset->chart_arranges;
    Z_ASSERT(new_config_idx < quint32(chart_arranges.size()));
    if (new_config_idx >= quint32(chart_arranges.size()))
        return;

    _arrange_config_idx = new_config_idx;
    applyChartArrange(int(new_config_idx));
    Q_EMIT signalChangedArrangementConfig(new_config_idx);
}

// Each occupied position i takes cell i of the arrangement. The view is first removed from the
// grid, then either re-added at the cell's row, column and spans and activated, or deactivated,
// hidden and left out of the grid.
void MainWindow::applyChartArrange(int arrange_idx)
{
    const UI::UIConfig::ChartArrange& arrange = UI::UIConfigurator::instance().activePreset()->chart_arranges.at(arrange_idx);
    for (int i = 0; i < _chart_views_group.size() && i < UI::UIConfig::ChartArrange::CORNERS; ++i) {
        ZChart::Abstract::AChartView* view = _chart_views_group.at(i);
        if (!view)
            continue;
        _ui->chart_cluster->removeWidget(view);
        const UI::UIConfig::ChartArrangeCell& cell = arrange.cells.at(std::size_t(i));
        if (cell.isHidden()) {
            view->setActive(false);
            view->hide();
        } else {
            _ui->chart_cluster->addWidget(view, cell.row, cell.column, cell.row_span, cell.column_span);
            view->setActive(true);
            view->show();
        }
    }

    // If the selected view has just been deactivated, the view at position 0 is selected instead
    // through its select().
    if (_selected_chart_view && !_selected_chart_view->isActive() && !_chart_views_group.isEmpty()
        && _chart_views_group.first())
        _chart_views_group.first()->select();
}

// Only the arrangement-update subtopic is handled. A payload from which get cannot take
// UIUpdateChartArrange throws std::bad_cast, and that notification is logged and dropped.
void MainWindow::onNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload)
{
    if (key.getSubtopic() != UI::Ntf::uiUpdateChartArrangeKey().getSubtopic())
        return;
    try {
        const auto& request = payload.get<UI::Ntf::UIUpdateChartArrange>();
        changeArrangementConfig(request.index);
    } catch (const std::bad_cast&) {
        qWarning().noquote() << tag() << ">> chart arrangement notification without an arrangement index, ignored";
    }
}

void MainWindow::detachChartViews()
{
    // The views belong to the chart-view repository for the whole run: they must outlive the window.
    for (ZChart::Abstract::AChartView* view : findChildren<ZChart::Abstract::AChartView*>()) {
        // The grid may already be gone; in that case only the removal is skipped and the view is
        // still hidden and unparented.
        if (_ui && _ui->chart_cluster)
            _ui->chart_cluster->removeWidget(view);
        view->hide();
        // Clearing the parent keeps Qt's parent-child deletion from destroying the view together
        // with the window.
        view->setParent(nullptr);
    }
}
