#include "ui/controllers/PR/pccharts/prchartsdtfpage.h"

#include "charts/PR/zprchartview.h"

namespace Ui {
namespace PR {
namespace PgCharts_Page {

PRChartsDTFPage::PRChartsDTFPage(QWidget* main_window, const QString& key)
    : TChartsDTFPanel(main_window, key)
{
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
