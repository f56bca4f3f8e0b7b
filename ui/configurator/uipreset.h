#pragma once

// UI::UIConfig::UIPreset — what the main window shows while one device class is active: the class's
// four chart views (corner order UL, UR, BL, BR), its own page controllers (the shared device,
// settings and about controllers are not part of it), its arrangement set and its default
// arrangement index. The UI configurator builds one per class at init(); a preset points into the
// repositories and deletes neither a view nor a controller.

#include "ui/configurator/chartarrange.h"

#include <QVector>

namespace ZChart {
namespace Abstract {
class AChartView;
}
} // namespace ZChart

namespace Controller {
namespace Abstract {
class APgController;
}
} // namespace Controller

namespace UI {
namespace UIConfig {

class UIPreset
{
public:
    // Takes chart_views from PFCharts::chartViews(config_id, 4).
    UIPreset(QVector<Controller::Abstract::APgController*> page_controllers, int ui_config_id,
             QVector<ChartArrange> arranges, int default_arrange_index);
    ~UIPreset();

    UIPreset(const UIPreset&) = delete;
    UIPreset& operator=(const UIPreset&) = delete;

    // Views first, then controllers; a failed load or unload is logged and the loop goes on.
    void load();
    // Controllers first, then views (the mirror order).
    void unload();
    int arrangeIndex() const { return arrange_index; }

    int config_id = 0;
    int arrange_index = 0;
    QVector<ZChart::Abstract::AChartView*> chart_views;
    QVector<Controller::Abstract::APgController*> controllers;
    QVector<ChartArrange> chart_arranges;
};

} // namespace UIConfig
} // namespace UI
