#pragma once

// Grid step and reference level of the PHASE chart, in whole degrees.

#include "ui/controllers/PR/pccharts/prchartssteprefpage.h"

namespace Ui {
namespace PR {
namespace PgCharts_Page {

class PRChartsPhasePage : public PRChartsStepRefPage
{
    Q_OBJECT

public:
    PRChartsPhasePage(QWidget* main_window, const QString& key);

protected:
    void buildUI() override;
    void applyConfig() override;
    void loadConfig() override;
    void retranslate() override;
};

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
