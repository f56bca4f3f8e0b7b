#pragma once

// Ui::ALT::PgCharts_Page::ALTChartsBasePage — base of the ALT plots page's per-chart-type settings
// pages, and the page itself for ALTIMETER and CALIB ("No settings available."). Tags
// "ALTCharts_Page::<KEY>".
//
// Built on the shared panel base (Ui::PgCharts_Page::AChartsBasePage: create(), label page,
// language and selection connections, settings hooks applyConfig / loadConfig / updateState and
// showEvent); this class binds every selected view as a ZALTChartView (null, with the assertion, for
// any other view or none).

#include "ui/controllers/abstract/achartsbasepage.h"

namespace ZChart {
namespace ALT {
class ZALTChartView;
}
} // namespace ZChart

namespace Ui {
namespace ALT {
namespace PgCharts_Page {

class ALTChartsBasePage : public Ui::PgCharts_Page::AChartsBasePage
{
    Q_OBJECT

public:
    ALTChartsBasePage(QWidget* main_window, const QString& key);
    ~ALTChartsBasePage() override;

    ZChart::ALT::ZALTChartView* chartView() const { return _chart_view; }

protected:
    void bindChartView(ZChart::Abstract::AChartView* selected) override;

    ZChart::ALT::ZALTChartView* _chart_view = nullptr;
};

} // namespace PgCharts_Page
} // namespace ALT
} // namespace Ui
