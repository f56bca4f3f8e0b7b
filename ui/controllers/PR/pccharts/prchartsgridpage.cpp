#include "ui/controllers/PR/pccharts/prchartsgridpage.h"

#include "charts/PR/config/prconfiggridstep.h"
#include "charts/PR/zprchartconfig.h"
#include "core/managers/translateregistry.h"
#include "ui/controllers/PR/pccharts/prchartsspin.h"

#include <QDoubleSpinBox>
#include <QLabel>

using ZChart::PR::EPRChartType;

namespace Ui {
namespace PR {
namespace PgCharts_Page {

PRChartsGridPage::PRChartsGridPage(QWidget* main_window, const QString& key)
    : PRChartsStepRefPage(main_window, key, {2, 0.01, 50.0, 0.25}, {2, -100.0, 20.0, 5.0}, QStringLiteral("units"))
{
}

void PRChartsGridPage::setChartType(EPRChartType type)
{
    _chart_type = type;
    updateUnits();
    if (!_sb_step || !_sb_ref_level)
        return;
    if (type == EPRChartType::LOG_MAG) {
        setSpinRange(_sb_step, 2, 0.01, 50.0, 0.25);
        setSpinRange(_sb_ref_level, 2, -100.0, 20.0, 5.0);
    } else if (type == EPRChartType::LIN_MAG) {
        setSpinRange(_sb_step, 2, 0.01, 1.0, 0.1);
        setSpinRange(_sb_ref_level, 2, -0.2, 1.0, 0.05);
        equalWidths(_sb_step, _sb_ref_level);
    }
}

void PRChartsGridPage::updateUnits()
{
    if (!_l_step_units || !_l_ref_units)
        return;
    for (QLabel* label : {_l_step_units, _l_ref_units}) {
        if (_chart_type == EPRChartType::LIN_MAG) {
            label->clear();
            label->hide();
        } else if (_chart_type == EPRChartType::LOG_MAG) {
            label->setText(ZCore::LM::TranslateRegistry::instance().units.decibel);
            label->show();
        } else {
            label->clear();
        }
    }
}

void PRChartsGridPage::applyConfig()
{
    ZChart::PR::ZPRChartConfig* config = chartConfig();
    if (!config)
        return;
    ZChart::PR::Config::PRConfigGridStep* section = config->getConfigGridStep(_chart_type);
    if (!section)
        return;
    const double step = _sb_step->value() * (_chart_type == EPRChartType::LIN_MAG ? 1000.0 : 1.0);
    section->setGridStep(float(step));
    section->setRefLevel(_sb_ref_level->value());
    config->notifyConfigChanged(_chart_type);
}

void PRChartsGridPage::loadConfig()
{
    ZChart::PR::ZPRChartConfig* config = chartConfig();
    if (!config)
        return;
    ZChart::PR::Config::PRConfigGridStep* section = config->getConfigGridStep(_chart_type);
    if (!section)
        return;
    setBlocked(_sb_step, [section](QDoubleSpinBox* sb) { sb->setValue(section->getGridStep()); });
    setBlocked(_sb_ref_level, [section](QDoubleSpinBox* sb) { sb->setValue(section->getRefLevel()); });
}

void PRChartsGridPage::retranslate()
{
    updateUnits();
    PRChartsStepRefPage::retranslate();
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
