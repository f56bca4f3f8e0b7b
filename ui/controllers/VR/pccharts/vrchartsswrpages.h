#pragma once

// The VR SWR panels, the shared SWR panel bodies with the VR sizes: the limit line part
// (VRChartsSWRPage, never created itself), the SWR chart's panel (VRChartsSWRLinePage: limit 1–100,
// grid step 0.01–10, reference 1–50) and the Smith / polar panels (VRChartsSWRCircularPage: limit
// 1–9, zoom 0.5–10 straight to the view).

#include "charts/VR/config/vrconfigswr.h"
#include "charts/VR/config/vrconfigswrcircular.h"
#include "charts/VR/config/vrconfigswrline.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "ui/controllers/VR/pccharts/vrchartsbasepage.h"
#include "ui/controllers/abstract/tchartsswrpanels.h"

namespace Ui {
namespace VR {
namespace PgCharts_Page {

class VRChartsSWRPage : public Ui::PgCharts_Page::TChartsSWRPanel<VRChartsBasePage>
{
    Q_OBJECT

public:
    VRChartsSWRPage(QWidget* main_window, const QString& key);
};

class VRChartsSWRLinePage : public Ui::PgCharts_Page::TChartsSWRLinePanel<VRChartsSWRPage>
{
    Q_OBJECT

public:
    VRChartsSWRLinePage(QWidget* main_window, const QString& key);
};

class VRChartsSWRCircularPage : public Ui::PgCharts_Page::TChartsSWRCircularPanel<VRChartsSWRPage>
{
    Q_OBJECT

public:
    VRChartsSWRCircularPage(QWidget* main_window, const QString& key);
};

} // namespace PgCharts_Page
} // namespace VR
} // namespace Ui
