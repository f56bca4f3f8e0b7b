#include "ui/controllers/PR/pccharts/prchartsswrpage.h"

#include "charts/PR/config/prconfigswr.h"
#include "charts/PR/zprchartconfig.h"
#include "ui/controllers/PR/pccharts/prchartsspin.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace Ui {
namespace PR {
namespace PgCharts_Page {

PRChartsSWRPage::PRChartsSWRPage(QWidget* main_window, const QString& key)
    : PRChartsBasePage(main_window, key)
{
}

PRChartsSWRPage::~PRChartsSWRPage()
{
    destroyWidgets(_l_title, _l_value, _sb_limit, _cb_enabled);
}

void PRChartsSWRPage::buildUI()
{
    _layout = new QGridLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(6);
    _l_title = createLabel(QString(), Qt::AlignCenter, 16);
    _l_value = createLabel(QString(), Qt::AlignLeft | Qt::AlignVCenter, 14);
    _sb_limit = makeSpinBox(3, 1.0, 9.0, 0.5);
    _cb_enabled = new QCheckBox();
    _cb_enabled->setLayoutDirection(Qt::RightToLeft);
    styleInput(_cb_enabled);
    _layout->addWidget(_l_title, 0, 0, 1, 1);
    _layout->addLayout(fieldRow({_l_value, _sb_limit, nullptr, _cb_enabled}), 1, 0, 1, 1);
}

void PRChartsSWRPage::loadConnections()
{
    PRChartsBasePage::loadConnections();
    connect(_cb_enabled, &QCheckBox::stateChanged, this, [this] { applyConfig(); });
    connect(_sb_limit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { applyConfig(); });
}

// Writes the limit line of this panel's section; the line panel writes its axis values first.
void PRChartsSWRPage::applyConfig()
{
    ZChart::PR::ZPRChartConfig* config = chartConfig();
    if (!config)
        return;
    ZChart::PR::Config::PRConfigSWR* section = config->getConfigSWR(_chart_type);
    if (!section)
        return;
    section->setLimitLineVal(_sb_limit->value());
    section->setLimitLineEnabled(_cb_enabled->isChecked());
    config->notifyConfigChanged(_chart_type);
    updateState();
}

void PRChartsSWRPage::loadConfig()
{
    ZChart::PR::ZPRChartConfig* config = chartConfig();
    if (!config)
        return;
    ZChart::PR::Config::PRConfigSWR* section = config->getConfigSWR(_chart_type);
    if (!section)
        return;
    setBlocked(_sb_limit, [section](QDoubleSpinBox* sb) { sb->setValue(section->getLimitLineVal()); });
    setBlocked(_cb_enabled, [section](QCheckBox* cb) { cb->setChecked(section->isLimitLineEnabled()); });
    updateState();
}

void PRChartsSWRPage::updateState()
{
    _sb_limit->setEnabled(_cb_enabled->isChecked());
}

void PRChartsSWRPage::retranslate()
{
    _l_title->setText(qtTrId("nb_pgcharts_swr_title"));
    _l_value->setText(qtTrId("nb_pgcharts_swr_value"));
    _cb_enabled->setText(qtTrId("nb_pgcharts_swr_enabled"));
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
