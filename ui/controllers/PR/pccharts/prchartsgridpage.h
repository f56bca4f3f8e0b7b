#pragma once

// Grid step and reference level of the LOG_MAG or LIN_MAG chart (one instance each; the chart type
// is given once right after creation). LIN_MAG keeps its grid step in thousandths in the section.

#include "ui/controllers/PR/pccharts/prchartssteprefpage.h"

namespace Ui {
namespace PR {
namespace PgCharts_Page {

class PRChartsGridPage : public PRChartsStepRefPage
{
    Q_OBJECT

public:
    PRChartsGridPage(QWidget* main_window, const QString& key);

    void setChartType(ZChart::PR::EPRChartType type);
    ZChart::PR::EPRChartType getChartType() const { return _chart_type; }

protected:
    void applyConfig() override;
    void loadConfig() override;
    void retranslate() override;

private:
    void updateUnits();

    ZChart::PR::EPRChartType _chart_type = ZChart::PR::EPRChartType(0xFFFF);
};

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
