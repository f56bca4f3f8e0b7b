#pragma once

// ZChart::Abstract::AVNAScanDataProcessor — the per-point conversions and the whole-sweep rules that
// the scan-data processors of the vector classes (PR, VR) share, keyed by the chart-type family of
// the shared configuration core. Values are kept inside the family's display range (the Y range the
// axes stored; the Y axis's range for a family without one); no non-finite value leaves it (see
// PointMath). Loss reads the configuration's loss type and cable length, impedance the class's
// reference resistance, DTF the configuration's window and domain.
//
// Layer boundary — what a class's processor implements: configCore (its view's configuration, null
// while unloaded), yAxis (its view's Y axis) and refResist (50 ohm without a data scan); it builds its
// own table from its chart types to converter(family).

#include "charts/common/config/vnachartconfigcore.h"
#include "core/common/tscanpoint.h"

#include <QPair>
#include <QPointF>
#include <QVector>

#include <functional>

namespace QtCharts {
class QValueAxis;
} // namespace QtCharts

namespace ZChart {
namespace Abstract {

class AVNAScanDataProcessor
{
public:
    using Family = ZChart::Config::VNAChartConfigCore::Family;
    using Converter = std::function<QPointF(const ZData::TScanPoint&)>;

    virtual ~AVNAScanDataProcessor() = default;

    // The display range of a family: its configuration object's, else the Y axis's, else (0, 0).
    QPair<double, double> displayRange(Family family) const;
    // The point rule of a family (SMITH, POLAR, PHASE, LIN_MAG, LOG_MAG, SWR, LOSS, IMP_*); an empty
    // function for DTF and NONE.
    Converter converter(Family family) const;
    QPointF convert(Family family, const ZData::TScanPoint& point) const;

    // T = (n - 1) / (2 (f_last - f_first)) of the measured points, in the unit of the DTF domain.
    double dtfTimeSpan(const QVector<ZData::TScanPoint>& points) const;
    // The DTF chart points of time samples spanning time_span.
    void dtfChartPoints(const QVector<ZData::TScanPoint>& samples, QVector<QPointF>& out, double time_span) const;
    // Peaks inside the configured DTF window; none without a configuration.
    void findDTFPeaks(const QVector<QPointF>& points, QVector<int>& peaks) const;
    void findMinMax(const QVector<QPointF>& points, QPair<int, int>& min_max) const;

protected:
    virtual const ZChart::Config::VNAChartConfigCore* configCore() const = 0;
    virtual const QtCharts::QValueAxis* yAxis() const = 0;
    virtual float refResist() const = 0;
};

} // namespace Abstract
} // namespace ZChart
