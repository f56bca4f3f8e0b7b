#pragma once

// The LOSS chart's form (dB or dB/m) and the cable length that divides the loss per metre.

#include "ui/controllers/PR/pccharts/prchartsbasepage.h"

class QComboBox;
class QDoubleSpinBox;

namespace Ui {
namespace PR {
namespace PgCharts_Page {

class PRChartsLossPage : public PRChartsBasePage
{
    Q_OBJECT

public:
    PRChartsLossPage(QWidget* main_window, const QString& key);
    ~PRChartsLossPage() override;

protected:
    void buildUI() override;
    void loadConnections() override;
    void applyConfig() override;
    void loadConfig() override;
    void updateState() override;
    void retranslate() override;

private:
    QLabel* _l_type = nullptr;
    QLabel* _l_length = nullptr;
    QComboBox* _comb_type = nullptr;
    QDoubleSpinBox* _sb_length = nullptr;
};

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
