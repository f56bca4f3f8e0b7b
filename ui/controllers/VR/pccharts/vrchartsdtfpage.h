#pragma once

// The VR DTF panel: window (start, stop, centre, span), domain (time or distance) and velocity factor
// of the DTF chart, the shared DTF panel body over the VR panel base. The window's limits are the
// VR configuration's (VRConfigDTF).

#include "charts/VR/config/vrconfigdtf.h"
#include "charts/VR/zvrchartconfig.h"
#include "ui/controllers/VR/pccharts/vrchartsbasepage.h"
#include "ui/controllers/abstract/tchartsdtfpanel.h"

namespace Ui {
namespace VR {
namespace PgCharts_Page {

class VRChartsDTFPage : public Ui::PgCharts_Page::TChartsDTFPanel<VRChartsBasePage>
{
    Q_OBJECT

public:
    VRChartsDTFPage(QWidget* main_window, const QString& key);
};

} // namespace PgCharts_Page
} // namespace VR
} // namespace Ui
