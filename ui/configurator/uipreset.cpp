/*
 * Groups one class's chart views, page controllers and arrangements so they can be loaded or
 * unloaded together. The constructor fetches four views for the config id from PFCharts. load and
 * unload skip null entries and run in mirror order: views stay loaded from before any controller
 * loads until every controller has unloaded.
 */
#include "ui/configurator/uipreset.h"

#include "charts/achartview.h"
#include "core/common/zassert.h"
#include "ui/configurator/pfcharts.h"
#include "ui/controllers/abstract/apgcontroller.h"

namespace UI {
namespace UIConfig {

UIPreset::UIPreset(QVector<Controller::Abstract::APgController*> page_controllers, int ui_config_id,
                   QVector<ChartArrange> arranges, int default_arrange_index)
    : config_id(ui_config_id)
    , arrange_index(default_arrange_index)
    , chart_views(PFCharts::instance().chartViews(quint16(ui_config_id), 4))
    , controllers(std::move(page_controllers))
    , chart_arranges(std::move(arranges))
{
}

UIPreset::~UIPreset() = default;

void UIPreset::load()
{
    for (ZChart::Abstract::AChartView* chart : qAsConst(chart_views)) {
        // A null view slot is skipped rather than treated as a failure.
        if (chart)
            Z_ASSERT(chart->load());
    }
    for (Controller::Abstract::APgController* controller : qAsConst(controllers)) {
        if (controller)
            Z_ASSERT(controller->load());
    }
}

void UIPreset::unload()
{
    for (Controller::Abstract::APgController* controller : qAsConst(controllers)) {
        if (controller)
            Z_ASSERT(controller->unload());
    }
    for (ZChart::Abstract::AChartView* chart : qAsConst(chart_views)) {
        if (chart)
            Z_ASSERT(chart->unload());
    }
}

} // namespace UIConfig
} // namespace UI
