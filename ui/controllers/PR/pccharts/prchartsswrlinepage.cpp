/*
 * Extends the SWR limit panel with the SWR chart's grid step and reference level. buildUI narrows
 * the inherited limit spin and adds three rows. Each change of a new spin runs applyConfig, which
 * writes both values to the config's SWR line section and then lets the base write its own part.
 * loadConfig reads them back the same way. Both config methods do nothing while no PR view is
 * bound.
 */
#include "charts/PR/config/prconfigswrline.h"
#include "charts/PR/zprchartconfig.h"
#include "ui/controllers/PR/pccharts/prchartsspin.h"
#include "ui/controllers/PR/pccharts/prchartsswrpage.h"

#include <QGridLayout>
#include <QLabel>

namespace Ui {
namespace PR {
namespace PgCharts_Page {

PRChartsSWRLinePage::PRChartsSWRLinePage(QWidget* main_window, const QString& key)
    : PRChartsSWRPage(main_window, key)
{
}

PRChartsSWRLinePage::~PRChartsSWRLinePage()
{
    // Deletes only the widgets built here in buildUI; _sb_limit is not among them.
    destroyWidgets(_l_grid_title, _l_step, _l_ref_level, _sb_step, _sb_ref_level);
}

void PRChartsSWRLinePage::buildUI()
{
    PRChartsSWRPage::buildUI();
    // Re-ranges the limit spin the base built; setSpinRange blocks its signals, so a value clamped
    // to the new range fires no applyConfig while building.
    setSpinRange(_sb_limit, 3, 1.0, 100.0, 0.5);
    const Qt::Alignment field = Qt::AlignLeft | Qt::AlignVCenter;
    _l_grid_title = createLabel(QString(), Qt::AlignCenter, 16);
    _l_step = createLabel(QString(), field, 14);
    _l_ref_level = createLabel(QString(), field, 14);
    _sb_step = makeSpinBox(3, 0.01, 10.0, 1.0);
    _sb_ref_level = makeSpinBox(3, 1.0, 50.0, 1.0);
    _layout->addWidget(_l_grid_title, 2, 0, 1, 1);
    _layout->addLayout(fieldRow({_l_step, nullptr, _sb_step}), 3, 0, 1, 1);
    _layout->addLayout(fieldRow({_l_ref_level, nullptr, _sb_ref_level}), 4, 0, 1, 1);
}

void PRChartsSWRLinePage::loadConnections()
{
    PRChartsSWRPage::loadConnections();
    connect(_sb_step, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { applyConfig(); });
    connect(_sb_ref_level, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { applyConfig(); });
}

void PRChartsSWRLinePage::applyConfig()
{
    ZChart::PR::ZPRChartConfig* config = chartConfig();
    if (!config)
        return;
    ZChart::PR::Config::PRConfigSWRLine* section = config->getConfigSWRLine();
    // Both fields are written before the base applyConfig, so whatever the base does next already
    // sees the new step and level.
    section->setGridStep(_sb_step->value());
    section->setRefLevel(_sb_ref_level->value());
    PRChartsSWRPage::applyConfig();
}

void PRChartsSWRLinePage::loadConfig()
{
    ZChart::PR::ZPRChartConfig* config = chartConfig();
    if (!config)
        return;
    ZChart::PR::Config::PRConfigSWRLine* section = config->getConfigSWRLine();
    setBlocked(_sb_step, [section](QDoubleSpinBox* sb) { sb->setValue(section->getGridStep()); });
    setBlocked(_sb_ref_level, [section](QDoubleSpinBox* sb) { sb->setValue(section->getRefLevel()); });
    PRChartsSWRPage::loadConfig();
}

void PRChartsSWRLinePage::retranslate()
{
    PRChartsSWRPage::retranslate();
    _l_grid_title->setText(qtTrId("nb_pgcharts_pggrid_step_title"));
    _l_step->setText(qtTrId("nb_pgcharts_pggrid_step_value"));
    _l_ref_level->setText(qtTrId("nb_pgcharts_pggrid_ref_level"));
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
