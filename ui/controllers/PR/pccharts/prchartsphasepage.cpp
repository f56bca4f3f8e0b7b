#include "ui/controllers/PR/pccharts/prchartsphasepage.h"

#include "charts/PR/config/prconfigphase.h"
#include "charts/PR/zprchartconfig.h"
#include "core/managers/translateregistry.h"
#include "ui/controllers/PR/pccharts/prchartsspin.h"

#include <QLabel>

using ZChart::PR::EPRChartType;

namespace Ui {
namespace PR {
namespace PgCharts_Page {

PRChartsPhasePage::PRChartsPhasePage(QWidget* main_window, const QString& key)
    : PRChartsStepRefPage(main_window, key, {0, 1.0, 90.0, 5.0}, {0, -180.0, 180.0, 5.0}, QString())
{
}

void PRChartsPhasePage::buildUI()
{
    PRChartsStepRefPage::buildUI();
    equalWidths(_sb_step, _sb_ref_level);
}

void PRChartsPhasePage::applyConfig()
{
    ZChart::PR::ZPRChartConfig* config = chartConfig();
    if (!config)
        return;
    ZChart::PR::Config::PRConfigPhase* section = config->getConfigPhase();
    section->setGridStep(_sb_step->value());
    section->setRefLevel(_sb_ref_level->value());
    config->notifyConfigChanged(EPRChartType::PHASE);
}

void PRChartsPhasePage::loadConfig()
{
    ZChart::PR::ZPRChartConfig* config = chartConfig();
    if (!config)
        return;
    ZChart::PR::Config::PRConfigPhase* section = config->getConfigPhase();
    setBlocked(_sb_step, [section](QDoubleSpinBox* sb) { sb->setValue(section->getGridStep()); });
    setBlocked(_sb_ref_level, [section](QDoubleSpinBox* sb) { sb->setValue(section->getRefLevel()); });
}

void PRChartsPhasePage::retranslate()
{
    PRChartsStepRefPage::retranslate();
    const QString degree = ZCore::LM::TranslateRegistry::instance().units.degree;
    _l_step_units->setText(degree);
    _l_ref_units->setText(degree);
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
