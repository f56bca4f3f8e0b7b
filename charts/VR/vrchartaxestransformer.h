#pragma once

// Lays out the two value axes of a VR chart view for its chart type: label formats, ranges and
// titles, from two tables keyed by EVRChartType and filled once by initFactory() with the vector
// charts' shared rules (AVNAAxesTransformer). Frequency charts: MHz on X over the VR scan range
// (kept without a data scan); LOG_MAG, LIN_MAG and LIN_PHASE: six grid steps about the reference
// level; SWR: the same floored at 1; DTF: the window on X, [-95, 5] on Y; LOSS and the impedance
// charts start at [-1, 0] and [-100, 100] and are refitted to the live series after each live
// update. Every Y range laid out is stored back as the type's configuration range, which the point
// conversion clamps into. SMITH and POLAR get the view's background scale and keep their titles.

#include "charts/VR/vrchartenums.h"
#include "charts/common/avnaaxestransformer.h"
#include "core/common/ifactorymethod.h"

#include <QHash>

#include <functional>

namespace ZData {
namespace VR {
class SVRDataScan;
}
} // namespace ZData

namespace ZChart {
namespace VR {

class ZVRChartView;

class VRChartAxesTransformer : public ZCore::IFactoryMethod, public ZChart::Abstract::AVNAAxesTransformer
{
public:
    explicit VRChartAxesTransformer(ZVRChartView* chart_view);
    ~VRChartAxesTransformer() override;

    // Finds the VR data scan and fills both tables.
    bool initFactory();
    bool create() override { return initFactory(); }

    // The range entry of the type; nothing for a type without one.
    void applyRanges(EVRChartType type);
    // The title entry of the view's current type; SMITH and POLAR keep their titles.
    void applyTitles();
    // Fit of the Y axis to the live series, stored as the LOSS range or as the three impedance ranges.
    void fitLossRange() { fitLoss(); }
    void fitImpedanceRange() { fitImpedance(); }
    // The fit alone; false (range kept) for an empty live series.
    bool fitYAxisToLiveSeries() { return fitToLiveSeries(); }

protected:
    ZChart::Abstract::AVNAChartView* chartView() const override;
    ZChart::Config::VNAChartConfigCore* configCore() const override;
    bool scanRangeMHz(double& start_mhz, double& stop_mhz, int& points) const override;
    QString lossUnitText() const override;
    QString dtfDomainTitle() const override;

private:
    ZVRChartView* _chart_view = nullptr;
    ZData::VR::SVRDataScan* _vr_ds = nullptr;
    QHash<EVRChartType, std::function<void()>> _ranges;
    QHash<EVRChartType, std::function<void()>> _titles;
};

} // namespace VR
} // namespace ZChart
