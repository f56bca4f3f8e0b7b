/*
 * Supplies the PR spin ranges to the shared grid panel body.
 */
#include "ui/controllers/PR/pccharts/prchartsgridpage.h"

namespace Ui {
namespace PR {
namespace PgCharts_Page {

// Four ranges of decimals, minimum, maximum and step, then a false flag.
PRChartsGridPage::PRChartsGridPage(QWidget* main_window, const QString& key)
    : TChartsGridPanel(main_window, key,
                       {{2, 0.01, 50.0, 0.25}, {2, -100.0, 20.0, 5.0}, {2, 0.01, 1.0, 0.1}, {2, -0.2, 1.0, 0.05}, false})
{
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
