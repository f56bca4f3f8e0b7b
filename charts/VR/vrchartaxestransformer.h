#pragma once

// Lays out the two value axes of a VR chart view for its chart type: label formats, ranges and
// titles, from two tables keyed by EVRChartType and filled once by initFactory(). The frequency
// charts put MHz on X, [start, stop + points * 1e-9] of the VR scan range (the series are spread by
// 1e-9 per point); without a data scan X keeps its range. Grid charts (LOG_MAG, LIN_MAG, LIN_PHASE)
// derive Y from reference level and grid step over the configuration's default Y tick count (7, six
// steps, whatever ticks the view shows), SWR the same with its floor at 1 (the reference level moves
// with it). DTF shows its window on X and [-95, 5] on Y; LOSS and the impedance charts start at
// [-1, 0] and [-100, 100] and are refitted to the live series after each live update. Every Y range
// laid out is stored back as the type's configuration range, which the point conversion clamps into.
// SMITH and POLAR get [-sx, sx] x [-sy, sy] of the view's background scale and keep their titles.

#include "charts/VR/vrchartenums.h"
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

class VRChartAxesTransformer : public ZCore::IFactoryMethod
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
    // Fit of the Y axis to the live series ([min, max(max, 0)]; flat at 0 [-1, 0], flat at v
    // [v - 1, v + 1]; an empty series keeps the range), stored as the LOSS range, or as the range of
    // all three impedance types.
    void fitLossRange();
    void fitImpedanceRange();
    // The fit alone; false (range kept) for an empty live series.
    bool fitYAxisToLiveSeries();

private:
    void setAxesLogMag();
    void setAxesLinMag();
    void setAxesPhase();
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

    void setFrequencyXAxis();
    void setYAxis(double lower, double upper, const char* label_format);
    void setTitles(const QString& x_title, const QString& y_title);
    // Y range of a grid chart: six grid steps about the reference level.
    void setGridYAxis(double ref_level, double step, const char* label_format, EVRChartType type);

    ZVRChartView* _chart_view = nullptr;
    ZData::VR::SVRDataScan* _vr_ds = nullptr;
    QHash<EVRChartType, std::function<void()>> _ranges;
    QHash<EVRChartType, std::function<void()>> _titles;
};

} // namespace VR
} // namespace ZChart
