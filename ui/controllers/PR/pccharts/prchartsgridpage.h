#pragma once

// Grid step and reference level of the LOG_MAG or LIN_MAG chart (one instance each; the chart type
// is given once right after creation). LIN_MAG keeps its grid step in thousandths in the section.

#include "ui/controllers/PR/pccharts/prchartsbasepage.h"

class QDoubleSpinBox;

namespace Ui {
namespace PR {
namespace PgCharts_Page {

class PRChartsGridPage : public PRChartsBasePage
{
    Q_OBJECT

public:
    PRChartsGridPage(QWidget* main_window, const QString& key);
    ~PRChartsGridPage() override;

    void setChartType(ZChart::PR::EPRChartType type);
    ZChart::PR::EPRChartType getChartType() const { return _chart_type; }

protected:
    void buildUI() override;
    void loadConnections() override;
    void applyConfig() override;
    void loadConfig() override;
    void retranslate() override;

private:
    void updateUnits();

    ZChart::PR::EPRChartType _chart_type = ZChart::PR::EPRChartType(0xFFFF);
    QLabel* _l_title = nullptr;
    QLabel* _l_step = nullptr;
    QLabel* _l_ref_level = nullptr;
    QLabel* _l_step_units = nullptr;
    QLabel* _l_ref_units = nullptr;
    QDoubleSpinBox* _sb_step = nullptr;
    QDoubleSpinBox* _sb_ref_level = nullptr;
};

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
