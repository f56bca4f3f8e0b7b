/*
 * Defines the constructors of the three PR SWR panels. Only the limit panel passes ranges; the
 * line and circular constructors pass just the window and key.
 */
#include "ui/controllers/PR/pccharts/prchartsswrpage.h"

namespace Ui {
namespace PR {
namespace PgCharts_Page {

// Five ranges, each with three decimals.
PRChartsSWRPage::PRChartsSWRPage(QWidget* main_window, const QString& key)
    : TChartsSWRPanel(main_window, key,
                      {{3, 1.0, 9.0, 0.5}, {3, 1.0, 100.0, 0.5}, {3, 0.01, 10.0, 1.0}, {3, 1.0, 50.0, 1.0},
                       {3, 0.5, 10.0, 0.5}})
{
}

PRChartsSWRLinePage::PRChartsSWRLinePage(QWidget* main_window, const QString& key)
    : TChartsSWRLinePanel(main_window, key)
{
}

PRChartsSWRCircularPage::PRChartsSWRCircularPage(QWidget* main_window, const QString& key)
    : TChartsSWRCircularPanel(main_window, key)
{
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
