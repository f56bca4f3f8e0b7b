#include "ui/controllers/PR/pccharts/prchartsphasepage.h"

#include "charts/PR/config/prconfigphase.h"
#include "charts/PR/zprchartconfig.h"
#include "core/managers/translateregistry.h"
#include "ui/controllers/PR/pccharts/prchartsspin.h"

#include <QGridLayout>
#include <QLabel>

using ZChart::PR::EPRChartType;

namespace Ui {
namespace PR {
namespace PgCharts_Page {

PRChartsPhasePage::PRChartsPhasePage(QWidget* main_window, const QString& key)
    : PRChartsBasePage(main_window, key)
{
}

PRChartsPhasePage::~PRChartsPhasePage()
{
    destroyWidgets(_l_title, _l_step, _l_ref_level, _l_step_units, _l_ref_units, _sb_step, _sb_ref_level);
}

void PRChartsPhasePage::buildUI()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    const Qt::Alignment field = Qt::AlignLeft | Qt::AlignVCenter;
    _l_title = createLabel(QString(), Qt::AlignCenter, 16);
    _l_step = createLabel(QString(), field, 14);
    _l_ref_level = createLabel(QString(), field, 14);
    _l_step_units = createLabel(QString(), field, 14);
    _l_ref_units = createLabel(QString(), field, 14);
    _sb_step = makeSpinBox(0, 1.0, 90.0, 5.0);
    _sb_ref_level = makeSpinBox(0, -180.0, 180.0, 5.0);
    grid->addWidget(_l_title, 0, 0, 1, 1);
    grid->addLayout(fieldRow({_l_step, nullptr, _sb_step, _l_step_units}), 1, 0, 1, 1);
    grid->addLayout(fieldRow({_l_ref_level, nullptr, _sb_ref_level, _l_ref_units}), 2, 0, 1, 1);
    equalWidths(_sb_step, _sb_ref_level);
}

void PRChartsPhasePage::loadConnections()
{
    PRChartsBasePage::loadConnections();
    connect(_sb_step, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { applyConfig(); });
    connect(_sb_ref_level, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { applyConfig(); });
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
    _l_title->setText(qtTrId("nb_pgcharts_pggrid_step_title"));
    _l_step->setText(qtTrId("nb_pgcharts_pggrid_step_value"));
    _l_ref_level->setText(qtTrId("nb_pgcharts_pggrid_ref_level"));
    const QString degree = ZCore::LM::TranslateRegistry::instance().units.degree;
    _l_step_units->setText(degree);
    _l_ref_units->setText(degree);
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
