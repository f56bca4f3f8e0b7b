#include "ui/controllers/PR/pccharts/prchartslosspage.h"

namespace Ui {
namespace PR {
namespace PgCharts_Page {

PRChartsLossPage::PRChartsLossPage(QWidget* main_window, const QString& key)
    : TChartsLossPanel(main_window, key, {2, 1.0, 1000.0, 5.0})
{
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
