#include "ui/controllers/PR/pccharts/prchartsgridpage.h"

#include "charts/PR/config/prconfiggridstep.h"
#include "charts/PR/zprchartconfig.h"
#include "core/managers/translateregistry.h"
#include "ui/controllers/PR/pccharts/prchartsspin.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

using ZChart::PR::EPRChartType;

namespace Ui {
namespace PR {
namespace PgCharts_Page {

PRChartsGridPage::PRChartsGridPage(QWidget* main_window, const QString& key)
    : PRChartsBasePage(main_window, key)
{
}

PRChartsGridPage::~PRChartsGridPage()
{
    destroyWidgets(_l_title, _l_step, _l_ref_level, _l_step_units, _l_ref_units, _sb_step, _sb_ref_level);
}

void PRChartsGridPage::buildUI()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    const Qt::Alignment field = Qt::AlignLeft | Qt::AlignVCenter;
    _l_title = createLabel(QString(), Qt::AlignCenter, 16);
    _l_step = createLabel(QString(), field, 14);
    _l_ref_level = createLabel(QString(), field, 14);
    _l_step_units = createLabel(QStringLiteral("units"), field, 14);
    _l_ref_units = createLabel(QStringLiteral("units"), field, 14);
    _sb_step = makeSpinBox(2, 0.01, 50.0, 0.25);
    _sb_ref_level = makeSpinBox(2, -100.0, 20.0, 5.0);

    grid->addWidget(_l_title, 0, 0, 1, 1);
    grid->addLayout(fieldRow({_l_step, nullptr, _sb_step, _l_step_units}), 1, 0, 1, 1);
    grid->addLayout(fieldRow({_l_ref_level, nullptr, _sb_ref_level, _l_ref_units}), 2, 0, 1, 1);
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

void PRChartsGridPage::loadConnections()
{
    PRChartsBasePage::loadConnections();
    connect(_sb_step, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { applyConfig(); });
    connect(_sb_ref_level, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { applyConfig(); });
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
    _l_title->setText(qtTrId("nb_pgcharts_pggrid_step_title"));
    _l_step->setText(qtTrId("nb_pgcharts_pggrid_step_value"));
    _l_ref_level->setText(qtTrId("nb_pgcharts_pggrid_ref_level"));
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
