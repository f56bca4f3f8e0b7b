#pragma once

// Turns measured VR points (S11) into the points a VR chart view draws, for one chart type. Ten types
// are converted point by point through a table keyed by EVRChartType (POLAR shares SMITH's entry);
// DTF is a whole-sweep transform. The values are kept inside the Y range the axes stored in the
// type's configuration object; no non-finite value reaches a series: +inf is drawn at the range's
// upper end, -inf and NaN at its lower end (a perfect match is -inf dB: drawn at the bottom), and a
// non-finite Smith/polar point at the origin. The arithmetic is the vector charts' shared PointMath.
//
// X stays the frequency in Hz on the frequency charts (the callers turn it into MHz and spread it);
// DTF's X is time in ns or distance in m over T = (n - 1) / (2 (f_last - f_first)) of the points
// transformed, so a stored trace of another range is drawn at its own time scale.
//
// Each view owns one processor and calls initFactory() right after constructing it. Nothing of the
// configuration is cached: every call reads the view's current configuration and reference
// impedance (the data scan's effective one, 50 ohm without a data scan).

#include "charts/VR/vrchartenums.h"
#include "charts/common/avnascandataprocessor.h"
#include "core/common/ifactorymethod.h"
#include "core/common/tscanpoint.h"

#include <QHash>
#include <QPair>
#include <QPointF>
#include <QVector>

#include <functional>

namespace ZData {
namespace VR {
class SVRDataScan;
}
} // namespace ZData

namespace ZChart {
namespace VR {

class ZVRChartView;

class VRChartScanDataProcessor : public ZCore::IFactoryMethod, public ZChart::Abstract::AVNAScanDataProcessor
{
public:
    explicit VRChartScanDataProcessor(ZVRChartView* chart_view);
    ~VRChartScanDataProcessor() override;

    // Finds the VR data scan and fills the point table.
    bool initFactory();
    bool create() override { return initFactory(); }

    // Per-point types: chart_points[i] = entry(scan_points[i]); chart_points holds at least as many
    // points as scan_points. DTF: scan_points become the time samples and chart_points is resized to
    // them. A type without an entry leaves both as they are.
    void convertPoints(QVector<ZData::TScanPoint>& scan_points, QVector<QPointF>& chart_points, EVRChartType type);
    // The in-place inverse transform (zero-padded to the next power of two, scaled to 1/N).
    void transformToTimeDomain(QVector<ZData::TScanPoint>& scan_points);
    // The DTF chart points of time samples spanning `time_span` (in the unit of the DTF domain).
    void buildDTFPoints(const QVector<ZData::TScanPoint>& samples, QVector<QPointF>& chart_points, double time_span);
    // T of the measured points in the unit of the configured DTF domain (the shared rule).
    using AVNAScanDataProcessor::dtfTimeSpan;
    // Up to ten indexes of the highest DTF peaks inside the configured DTF window (the shared rule),
    // and the (min, max) indexes of a series.
    using AVNAScanDataProcessor::findDTFPeaks;
    using AVNAScanDataProcessor::findMinMax;

protected:
    const ZChart::Config::VNAChartConfigCore* configCore() const override;
    const QtCharts::QValueAxis* yAxis() const override;
    float refResist() const override;

private:

    ZVRChartView* _chart_view = nullptr;
    ZData::VR::SVRDataScan* _vr_ds = nullptr;
    QHash<EVRChartType, Converter> _converters;
};

} // namespace VR
} // namespace ZChart
