#pragma once

// Ui::PR::PgCharts_Page::PRChartsBasePage — base of the PR charts page's per-chart-type settings
// panels, and the panel itself for chart types with nothing to set ("No settings available.").
//
// Built on the shared panel base (Ui::PgCharts_Page::AChartsBasePage: life cycle, label page,
// language and selection connections, settings hooks and showEvent); this class binds the selected
// view as a ZPRChartView and reaches its configuration, and gives the shared panel bodies
// (ui/controllers/abstract/tcharts*.h) the PR chart types and enumeration texts. Tags
// "PRCharts_Page::<KEY>".
// Every user change of an input applies at once (applyConfig or a per-field handler), which writes
// the section of the bound view's ZPRChartConfig and notifies the chart type. All of them do nothing
// while no PR chart view is bound. Widgets built in buildUI are deleted by the destructors.

#include "charts/PR/prchartenums.h"
#include "ui/controllers/abstract/achartsbasepage.h"
#include "ui/controllers/abstract/chartspanelkit.h"

namespace ZChart {
namespace PR {
class ZPRChartView;
class ZPRChartConfig;
} // namespace PR
} // namespace ZChart

namespace Ui {
namespace PR {
namespace PgCharts_Page {

using Ui::PgCharts_Page::setBlocked;

class PRChartsBasePage : public Ui::PgCharts_Page::AChartsBasePage
{
    Q_OBJECT

public:
    using ChartType = ZChart::PR::EPRChartType;
    struct Types
    {
        static constexpr ChartType DTF = ChartType::DTF;
        static constexpr ChartType LOSS = ChartType::LOSS;
        static constexpr ChartType PHASE = ChartType::PHASE;
        static constexpr ChartType LIN_MAG = ChartType::LIN_MAG;
        static constexpr ChartType LOG_MAG = ChartType::LOG_MAG;
        static constexpr ChartType SWR = ChartType::SWR;
    };

    PRChartsBasePage(QWidget* main_window, const QString& key);
    ~PRChartsBasePage() override;

    ZChart::PR::ZPRChartView* chartView() const { return _chart_view; }

    // The texts of the PR DTF domains (and their units) and loss types, by value.
    static QString domainText(quint16 domain);
    static QString domainUnit(quint16 domain);
    static QString lossTypeText(quint16 loss_type);

protected:
    // The selected view as a PR chart view; null (with the assertion) for any other.
    void bindChartView(ZChart::Abstract::AChartView* selected) override;

    // The configuration of the bound view; null while none is bound.
    ZChart::PR::ZPRChartConfig* chartConfig() const;

    ZChart::PR::ZPRChartView* _chart_view = nullptr;
};

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
