#pragma once

// Ui::VR::PgCharts_Page::VRChartsBasePage — base of the VR plots page's per-chart-type settings
// panels, and the panel itself for the impedance charts ("No settings available.").
//
// Built on the shared panel base (Ui::PgCharts_Page::AChartsBasePage: life cycle, label page,
// language and selection connections, settings hooks and showEvent); this class binds the selected
// view as a ZVRChartView and reaches its configuration, and gives the shared panel bodies
// (ui/controllers/abstract/tcharts*.h) the VR chart types and enumeration texts. Tags
// "VRCharts_Page::<KEY>".
// Every user change of an input applies at once, writing the section of the bound view's
// ZVRChartConfig and notifying the chart type once. All of them do nothing while no VR chart view is
// bound; loading never writes back. Widgets built in buildUI are deleted by the destructors.

#include "charts/VR/vrchartenums.h"
#include "ui/controllers/abstract/achartsbasepage.h"
#include "ui/controllers/abstract/chartspanelkit.h"

namespace ZChart {
namespace VR {
class ZVRChartView;
class ZVRChartConfig;
} // namespace VR
} // namespace ZChart

namespace Ui {
namespace VR {
namespace PgCharts_Page {

class VRChartsBasePage : public Ui::PgCharts_Page::AChartsBasePage
{
    Q_OBJECT

public:
    using ChartType = ZChart::VR::EVRChartType;
    struct Types
    {
        static constexpr ChartType DTF = ChartType::DTF;
        static constexpr ChartType LOSS = ChartType::LOSS;
        static constexpr ChartType PHASE = ChartType::LIN_PHASE;
        static constexpr ChartType LIN_MAG = ChartType::LIN_MAG;
        static constexpr ChartType LOG_MAG = ChartType::LOG_MAG;
        static constexpr ChartType SWR = ChartType::SWR;
    };

    VRChartsBasePage(QWidget* main_window, const QString& key);
    ~VRChartsBasePage() override;

    ZChart::VR::ZVRChartView* chartView() const { return _chart_view; }

    // The texts of the VR DTF domains (and their units) and loss types, by value.
    static QString domainText(quint16 domain);
    static QString domainUnit(quint16 domain);
    static QString lossTypeText(quint16 loss_type);

protected:
    // The selected view as a VR chart view; null (with the assertion) for any other.
    void bindChartView(ZChart::Abstract::AChartView* selected) override;

    // The configuration of the bound view; null while none is bound.
    ZChart::VR::ZVRChartConfig* chartConfig() const;

    ZChart::VR::ZVRChartView* _chart_view = nullptr;
};

} // namespace PgCharts_Page
} // namespace VR
} // namespace Ui
