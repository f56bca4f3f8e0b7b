#pragma once

// Grid step and reference level of the PR LOG_MAG or LIN_MAG chart (one instance each; the chart type
// is given once right after creation); the shared grid panel body with the PR sizes. LIN_MAG keeps
// its grid step in thousandths in the section.

#include "charts/PR/config/prconfiggridstep.h"
#include "charts/PR/zprchartconfig.h"
#include "ui/controllers/PR/pccharts/prchartsbasepage.h"
#include "ui/controllers/abstract/tchartsgridpanels.h"

namespace Ui {
namespace PR {
namespace PgCharts_Page {

class PRChartsGridPage : public Ui::PgCharts_Page::TChartsGridPanel<PRChartsBasePage>
{
    Q_OBJECT

public:
    PRChartsGridPage(QWidget* main_window, const QString& key);
};

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
