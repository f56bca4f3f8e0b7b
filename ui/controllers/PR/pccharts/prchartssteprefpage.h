#pragma once

// Shared body of the panels with a grid step and a reference level (phase, log/lin magnitude): the
// title, the two spin boxes with their captions and unit labels, and the connections that write the
// configuration on every change. Subclasses give the spin ranges and read/write their own section.

#include "ui/controllers/PR/pccharts/prchartsbasepage.h"

class QDoubleSpinBox;

namespace Ui {
namespace PR {
namespace PgCharts_Page {

class PRChartsStepRefPage : public PRChartsBasePage
{
    Q_OBJECT

public:
    ~PRChartsStepRefPage() override;

protected:
    struct SpinRange
    {
        int decimals;
        double min;
        double max;
        double step;
    };

    PRChartsStepRefPage(QWidget* main_window, const QString& key, SpinRange step, SpinRange ref_level,
                        const QString& units_text);

    void buildUI() override;
    void loadConnections() override;
    void retranslate() override;

    QLabel* _l_title = nullptr;
    QLabel* _l_step = nullptr;
    QLabel* _l_ref_level = nullptr;
    QLabel* _l_step_units = nullptr;
    QLabel* _l_ref_units = nullptr;
    QDoubleSpinBox* _sb_step = nullptr;
    QDoubleSpinBox* _sb_ref_level = nullptr;

private:
    SpinRange _step_range;
    SpinRange _ref_range;
    QString _units_text;
};

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
