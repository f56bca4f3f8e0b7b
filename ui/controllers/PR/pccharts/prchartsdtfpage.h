#pragma once

// The window (start, stop, centre, span), domain (time or distance) and velocity factor of the PR DTF
// chart: the shared DTF panel body over the PR panel base.

#include "charts/PR/zprchartconfig.h"
#include "charts/PR/config/prconfigdtf.h"
#include "ui/controllers/PR/pccharts/prchartsbasepage.h"
#include "ui/controllers/abstract/tchartsdtfpanel.h"

namespace Ui {
namespace PR {
namespace PgCharts_Page {

class PRChartsDTFPage : public Ui::PgCharts_Page::TChartsDTFPanel<PRChartsBasePage>
{
    Q_OBJECT

public:
    PRChartsDTFPage(QWidget* main_window, const QString& key);
};

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
