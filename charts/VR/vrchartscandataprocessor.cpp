/*
 * Turns scan points into chart points for a VR view. A converter table is built once by
 * initFactory from the shared AVNAScanDataProcessor rules, one entry per chart family. DTF is
 * handled apart: the time span, then the time-domain transform, then the DTF point builder. The
 * class also gives the base class the view's configuration, its Y axis and the reference
 * resistance, read fresh on each call.
 */
#include "charts/VR/vrchartscandataprocessor.h"

#include "charts/VR/vrservicelookup.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "charts/common/pointmath.h"
#include "charts/mappoints.h"
#include "core/common/zassert.h"
#include "core/services/VR/svrdatascan.h"

#include <QValueAxis>

namespace ZChart {
namespace VR {

namespace PM = ZChart::PointMath;

VRChartScanDataProcessor::VRChartScanDataProcessor(ZVRChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

VRChartScanDataProcessor::~VRChartScanDataProcessor() = default;

bool VRChartScanDataProcessor::initFactory()
{
    // Looked up only here; without it, refResist falls back to 50 ohm.
    _vr_ds = findVRDataScan();
    Z_ASSERT((_vr_ds) != nullptr);
    // DTF is left out on purpose, since convertPoints handles it before it consults the table.
    for (EVRChartType type : {EVRChartType::LOG_MAG, EVRChartType::LIN_MAG, EVRChartType::LIN_PHASE, EVRChartType::SWR,
                              EVRChartType::SMITH, EVRChartType::POLAR, EVRChartType::LOSS, EVRChartType::IMP_ABS,
                              EVRChartType::IMP_RE, EVRChartType::IMP_IM})
        _converters.insert(type, converter(ZVRChartConfig::familyOf(type)));
    return true;
}

const ZChart::Config::VNAChartConfigCore* VRChartScanDataProcessor::configCore() const
{
    return _chart_view ? _chart_view->getChartConfig() : nullptr;
}

const QtCharts::QValueAxis* VRChartScanDataProcessor::yAxis() const
{
    return _chart_view ? _chart_view->getYAxis() : nullptr;
}

float VRChartScanDataProcessor::refResist() const
{
    return _vr_ds ? _vr_ds->getEffectiveRefResist() : 50.0f;
}

void VRChartScanDataProcessor::convertPoints(QVector<ZData::TScanPoint>& scan_points, QVector<QPointF>& chart_points,
                                             EVRChartType type)
{
    if (type == EVRChartType::DTF) {
        // Must come before the transform, which overwrites the frequency points in place. Example:
        // 201 points from 100 to 200 MHz give T = 200 / (2 × 100 MHz) = 1 µs, or 1000 ns.
        const double time_span = dtfTimeSpan(scan_points);
        transformToTimeDomain(scan_points);
        buildDTFPoints(scan_points, chart_points, time_span);
        return;
    }
    const auto entry = _converters.constFind(type);
    // A type with no entry leaves both vectors untouched.
    if (entry == _converters.constEnd())
        return;
    ZChart::mapPoints<ZData::TScanPoint, QPointF>(scan_points, chart_points, entry.value());
}

void VRChartScanDataProcessor::transformToTimeDomain(QVector<ZData::TScanPoint>& scan_points)
{
    PM::transformDTF(scan_points);
}

void VRChartScanDataProcessor::buildDTFPoints(const QVector<ZData::TScanPoint>& samples, QVector<QPointF>& chart_points,
                                              double time_span)
{
    // Without a view, chart_points stays as it was, even though the samples have already been
    // transformed.
    if (!_chart_view)
        return;
    dtfChartPoints(samples, chart_points, time_span);
}

} // namespace VR
} // namespace ZChart
