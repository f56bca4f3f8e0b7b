#pragma once

// The VR grid, phase and loss panels, the shared panel bodies with the VR sizes:
//   - VRChartsGridPage: LOG_MAG (whole dB steps 1–50) or LIN_MAG (0.01–1 shown, stored as whole
//     thousandths), chart type set once after create();
//   - VRChartsPhasePage: whole degrees, step 1–90, reference −180…180;
//   - VRChartsLossPage: dB or dB/m, cable length 1–1000 m enabled on dB/m only.

#include "charts/VR/config/vrconfiggridstep.h"
#include "charts/VR/config/vrconfigloss.h"
#include "charts/VR/config/vrconfigphase.h"
#include "charts/VR/zvrchartconfig.h"
#include "ui/controllers/VR/pccharts/vrchartsbasepage.h"
#include "ui/controllers/abstract/tchartsgridpanels.h"

namespace Ui {
namespace VR {
namespace PgCharts_Page {

class VRChartsGridPage : public Ui::PgCharts_Page::TChartsGridPanel<VRChartsBasePage>
{
    Q_OBJECT

public:
    VRChartsGridPage(QWidget* main_window, const QString& key);
};

class VRChartsPhasePage : public Ui::PgCharts_Page::TChartsPhasePanel<VRChartsBasePage>
{
    Q_OBJECT

public:
    VRChartsPhasePage(QWidget* main_window, const QString& key);
};

class VRChartsLossPage : public Ui::PgCharts_Page::TChartsLossPanel<VRChartsBasePage>
{
    Q_OBJECT

public:
    VRChartsLossPage(QWidget* main_window, const QString& key);
};

} // namespace PgCharts_Page
} // namespace VR
} // namespace Ui
