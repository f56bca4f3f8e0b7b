/*
 * Supplies the PR degree ranges to the shared phase panel body.
 */
#include "ui/controllers/PR/pccharts/prchartsphasepage.h"

namespace Ui {
namespace PR {
namespace PgCharts_Page {

// Zero decimals, so both fields take whole degrees, each moving in steps of 5.
PRChartsPhasePage::PRChartsPhasePage(QWidget* main_window, const QString& key)
    : TChartsPhasePanel(main_window, key, {0, 1.0, 90.0, 5.0}, {0, -180.0, 180.0, 5.0})
{
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
