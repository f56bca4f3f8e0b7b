/*
 * Constructs the VR settings panels, handing each shared panel body the VR sizes of its inputs.
 * Each brace group reads as decimals, minimum, maximum and step; for example, the phase step group
 * {0, 1.0, 90.0, 5.0} gives whole degrees from 1 to 90, moving by 5.
 */
#include "charts/VR/zvrchartview.h"
#include "ui/controllers/VR/pccharts/vrchartsdtfpage.h"
#include "ui/controllers/VR/pccharts/vrchartsgridpages.h"
#include "ui/controllers/VR/pccharts/vrchartsswrpages.h"

namespace Ui {
namespace VR {
namespace PgCharts_Page {

VRChartsDTFPage::VRChartsDTFPage(QWidget* main_window, const QString& key)
    : TChartsDTFPanel(main_window, key)
{
}

// The groups in order: LOG_MAG step in whole dB from 1 to 50, a two-decimal range from −100 to 20,
// LIN_MAG step shown from 0.01 to 1, and a two-decimal range from −0.2 to 1.
VRChartsGridPage::VRChartsGridPage(QWidget* main_window, const QString& key)
    : TChartsGridPanel(main_window, key,
                       {{0, 1.0, 50.0, 1.0}, {2, -100.0, 20.0, 5.0}, {2, 0.01, 1.0, 0.1}, {2, -0.2, 1.0, 0.05}, true})
{
}

VRChartsPhasePage::VRChartsPhasePage(QWidget* main_window, const QString& key)
    : TChartsPhasePanel(main_window, key, {0, 1.0, 90.0, 5.0}, {0, -180.0, 180.0, 5.0})
{
}

VRChartsLossPage::VRChartsLossPage(QWidget* main_window, const QString& key)
    : TChartsLossPanel(main_window, key, {2, 1.0, 1000.0, 5.0})
{
}

// All five SWR groups use three decimals: circular limit 1–9, line limit 1–100, grid step 0.01–10,
// reference 1–50 and zoom 0.5–10.
VRChartsSWRPage::VRChartsSWRPage(QWidget* main_window, const QString& key)
    : TChartsSWRPanel(main_window, key,
                      {{3, 1.0, 9.0, 0.5}, {3, 1.0, 100.0, 0.5}, {3, 0.01, 10.0, 1.0}, {3, 1.0, 50.0, 1.0},
                       {3, 0.5, 10.0, 0.5}})
{
}

VRChartsSWRLinePage::VRChartsSWRLinePage(QWidget* main_window, const QString& key)
    : TChartsSWRLinePanel(main_window, key)
{
}

VRChartsSWRCircularPage::VRChartsSWRCircularPage(QWidget* main_window, const QString& key)
    : TChartsSWRCircularPanel(main_window, key)
{
}

} // namespace PgCharts_Page
} // namespace VR
} // namespace Ui
