#pragma once

// The PR LOSS chart's form (dB or dB/m) and the cable length that divides the loss per metre: the
// shared loss panel body.

#include "charts/PR/config/prconfigloss.h"
#include "charts/PR/zprchartconfig.h"
#include "ui/controllers/PR/pccharts/prchartsbasepage.h"
#include "ui/controllers/abstract/tchartsgridpanels.h"

namespace Ui {
namespace PR {
namespace PgCharts_Page {

class PRChartsLossPage : public Ui::PgCharts_Page::TChartsLossPanel<PRChartsBasePage>
{
    Q_OBJECT

public:
    PRChartsLossPage(QWidget* main_window, const QString& key);
};

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
