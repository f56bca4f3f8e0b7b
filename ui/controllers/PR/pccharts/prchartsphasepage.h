#pragma once

// Grid step and reference level of the PHASE chart, in whole degrees.

#include "ui/controllers/PR/pccharts/prchartsbasepage.h"

class QDoubleSpinBox;

namespace Ui {
namespace PR {
namespace PgCharts_Page {

class PRChartsPhasePage : public PRChartsBasePage
{
    Q_OBJECT

public:
    PRChartsPhasePage(QWidget* main_window, const QString& key);
    ~PRChartsPhasePage() override;

protected:
    void buildUI() override;
    void loadConnections() override;
    void applyConfig() override;
    void loadConfig() override;
    void retranslate() override;

private:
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
