#pragma once

// ZChart::Abstract::AVNAAxesTransformer — the axes rules that the vector classes' axes transformers
// (PR, VR) share, by chart-type family of the shared configuration core:
//   - frequency X: MHz, [start, stop + points * 1e-9] of the class's scan range, "%.3f"; without a
//     scan range X keeps its range;
//   - grid Y (LOG_MAG, LIN_MAG, PHASE): six grid steps about the reference level over the default Y
//     tick count; SWR the same with its floor at 1, the reference level following; DTF [-95, 5] with
//     the window on X; LOSS [-1, 0]; impedance [-100, 100] for all three impedance families;
//     circular [-sx, sx] x [-sy, sy] of the view's background scale; every Y range laid out is
//     stored as the family's display range;
//   - the titles of those families, and the fit of Y to the live series.
//
// Layer boundary — what a class's transformer implements: chartView, configCore (null unloaded),
// scanRangeMHz (false without a scan range) and the two class-typed texts (loss unit, DTF domain).

#include "charts/common/config/vnachartconfigcore.h"

#include <QString>

namespace ZChart {
namespace Abstract {

class AVNAChartView;

class AVNAAxesTransformer
{
public:
    using Family = ZChart::Config::VNAChartConfigCore::Family;

    virtual ~AVNAAxesTransformer() = default;

protected:
    virtual AVNAChartView* chartView() const = 0;
    virtual ZChart::Config::VNAChartConfigCore* configCore() const = 0;
    virtual bool scanRangeMHz(double& start_mhz, double& stop_mhz, int& points) const = 0;
    // The loss unit of the configured loss type ("dB", "dB/m").
    virtual QString lossUnitText() const = 0;
    // "<domain> (<unit>)" of the configured DTF domain.
    virtual QString dtfDomainTitle() const = 0;

    void setFrequencyXAxis();
    void setYAxis(double lower, double upper, const char* label_format);
    void setTitles(const QString& x_title, const QString& y_title);

    // Range rules by family (LOG_MAG, LIN_MAG and PHASE share the grid rule).
    void setAxesGrid(Family family);
    void setAxesSWR();
    void setAxesCircular();
    void setAxesLoss();
    void setAxesDTF();
    void setAxesImpedance();

    void setTitlesLogMag();
    void setTitlesLinMag();
    void setTitlesPhase();
    void setTitlesSWR();
    void setTitlesLoss();
    void setTitlesDTF();
    void setTitlesImpedance();

    // Y to the live series: [min, max(max, 0)], flat at 0 [-1, 0], flat at v [v - 1, v + 1]; false
    // (range kept) for an empty live series.
    bool fitToLiveSeries();
    // The fit, then stored as the LOSS range, or as the range of the three impedance families.
    void fitLoss();
    void fitImpedance();
};

} // namespace Abstract
} // namespace ZChart
