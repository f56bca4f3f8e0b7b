#pragma once

// Lays out the two value axes of a PR chart view for its chart type: ranges, label formats and titles.
// Grid charts derive the Y range from reference level and grid step (over the configuration's default
// Y tick count, 7, whatever the view shows) and write it back as the type's display range, which the
// point conversions clamp into. Loss, unwrapped phase, group delay and impedance offer a fit of the Y
// axis to the live series. Each view owns one transformer and calls create() right after
// constructing it.

#include "charts/PR/prchartenums.h"
#include "charts/common/avnaaxestransformer.h"
#include "core/common/ifactorymethod.h"

#include <QHash>

#include <functional>

namespace ZData {
namespace PR {
class SPRDataScan;
}
} // namespace ZData

namespace ZChart {
namespace PR {

class ZPRChartView;

class PRChartAxesTransformer : public ZCore::IFactoryMethod, public ZChart::Abstract::AVNAAxesTransformer
{
public:
    explicit PRChartAxesTransformer(ZPRChartView* chart_view);
    ~PRChartAxesTransformer() override;

    bool create() override;

    // The range rule of `type`; nothing for a type without one.
    void updateAxesRanges(const EPRChartType& type);
    // The title rule of the view's current type (SMITH and POLAR keep their titles).
    void updateAxesTitles();

    // Fit the Y axis to the live series: [lo, max(hi, 0)], [-1, 0] when that is flat at 0, [v - 1, v + 1]
    // when flat at v. An empty series keeps the range. The loss and impedance forms also store the
    // fitted range as their types' display range.
    void fitYAxisToData() { fitToLiveSeries(); }
    void fitLossAxisToData() { fitLoss(); }
    void fitImpAxisToData() { fitImpedance(); }

protected:
    ZChart::Abstract::AVNAChartView* chartView() const override;
    ZChart::Config::VNAChartConfigCore* configCore() const override;
    bool scanRangeMHz(double& start_mhz, double& stop_mhz, int& points) const override;
    QString lossUnitText() const override;
    QString dtfDomainTitle() const override;

private:
    void setAxesUnwrapPhase();
    void setAxesGroupDelay();
    void setTitlesGroupDelay();

    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    ZPRChartView* _chart_view = nullptr;
    QHash<quint16, std::function<void()>> _axes_ranges;
    QHash<quint16, std::function<void()>> _axes_titles;
};

} // namespace PR
} // namespace ZChart
