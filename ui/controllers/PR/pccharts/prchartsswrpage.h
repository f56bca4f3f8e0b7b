#pragma once

// The PR SWR panels: the limit line part (PRChartsSWRPage, never shown alone), the SWR chart's panel
// (PRChartsSWRLinePage) and the Smith / polar panels (PRChartsSWRCircularPage), the shared SWR panel
// bodies with the PR sizes.

#include "charts/PR/config/prconfigswr.h"
#include "charts/PR/config/prconfigswrcircular.h"
#include "charts/PR/config/prconfigswrline.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "ui/controllers/PR/pccharts/prchartsbasepage.h"
#include "ui/controllers/abstract/tchartsswrpanels.h"

namespace Ui {
namespace PR {
namespace PgCharts_Page {

class PRChartsSWRPage : public Ui::PgCharts_Page::TChartsSWRPanel<PRChartsBasePage>
{
    Q_OBJECT

public:
    PRChartsSWRPage(QWidget* main_window, const QString& key);
};

class PRChartsSWRLinePage : public Ui::PgCharts_Page::TChartsSWRLinePanel<PRChartsSWRPage>
{
    Q_OBJECT

public:
    PRChartsSWRLinePage(QWidget* main_window, const QString& key);
};

class PRChartsSWRCircularPage : public Ui::PgCharts_Page::TChartsSWRCircularPanel<PRChartsSWRPage>
{
    Q_OBJECT

public:
    PRChartsSWRCircularPage(QWidget* main_window, const QString& key);
};

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
