#pragma once

// Grid step and reference level (degrees) of the PR phase chart: the shared phase panel body.

#include "charts/PR/config/prconfigphase.h"
#include "charts/PR/zprchartconfig.h"
#include "ui/controllers/PR/pccharts/prchartsbasepage.h"
#include "ui/controllers/abstract/tchartsgridpanels.h"

namespace Ui {
namespace PR {
namespace PgCharts_Page {

class PRChartsPhasePage : public Ui::PgCharts_Page::TChartsPhasePanel<PRChartsBasePage>
{
    Q_OBJECT

public:
    PRChartsPhasePage(QWidget* main_window, const QString& key);
};

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
