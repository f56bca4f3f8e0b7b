/*
 * Extends the SWR limit panel with a zoom factor for the Smith and polar charts. buildUI adds a
 * title and a zoom row, and loadConnections forwards each zoom change to the bound view.
 * loadConfig reads the zoom from the chart type's circular section before the base part loads.
 * Each override calls its base version first, except loadConfig, which calls it last.
 */
#include "charts/PR/config/prconfigswrcircular.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "ui/controllers/PR/pccharts/prchartsspin.h"
#include "ui/controllers/PR/pccharts/prchartsswrpage.h"

#include <QGridLayout>
#include <QLabel>

namespace Ui {
namespace PR {
namespace PgCharts_Page {

PRChartsSWRCircularPage::PRChartsSWRCircularPage(QWidget* main_window, const QString& key)
    : PRChartsSWRPage(main_window, key)
{
}

PRChartsSWRCircularPage::~PRChartsSWRCircularPage()
{
    destroyWidgets(_l_zoom_title, _l_zoom, _sb_zoom);
}

void PRChartsSWRCircularPage::buildUI()
{
    PRChartsSWRPage::buildUI();
    _l_zoom_title = createLabel(QString(), Qt::AlignCenter, 16);
    _l_zoom = createLabel(QString(), Qt::AlignLeft | Qt::AlignVCenter, 14);
    _sb_zoom = makeSpinBox(3, 0.5, 10.0, 0.5);
    _layout->addWidget(_l_zoom_title, 2, 0, 1, 1);
    _layout->addLayout(fieldRow({_l_zoom, _sb_zoom, nullptr}), 3, 0, 1, 1);
}

// The zoom goes to the view itself, which redraws without a configuration notification.
void PRChartsSWRCircularPage::loadConnections()
{
    PRChartsSWRPage::loadConnections();
    connect(_sb_zoom, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this](double zoom) {
        // A change made while no view is bound is dropped and not kept anywhere.
        if (_chart_view)
            _chart_view->setZoomFactor(zoom);
    });
}

void PRChartsSWRCircularPage::loadConfig()
{
    ZChart::PR::ZPRChartConfig* config = chartConfig();
    if (!config)
        return;
    // The section is looked up per chart type; with none, the zoom spin keeps its value but the
    // base fields still load.
    ZChart::PR::Config::PRConfigSWRCircular* section = config->getConfigSWRCircular(_chart_type);
    if (section)
        setBlocked(_sb_zoom, [section](QDoubleSpinBox* sb) { sb->setValue(section->getZoomFactor()); });
    PRChartsSWRPage::loadConfig();
}

void PRChartsSWRCircularPage::retranslate()
{
    PRChartsSWRPage::retranslate();
    _l_zoom_title->setText(qtTrId("nb_pgcharts_swr_zoom_factor_title"));
    _l_zoom->setText(qtTrId("nb_pgcharts_swr_zoom_factor_value"));
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
