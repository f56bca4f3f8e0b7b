/*
 * Converts measured PR points into the points a PR chart view draws. create() fills a table of
 * per-point converters keyed by chart type. process() sends the three whole-trace types (group
 * delay, unwrapped phase, DTF) to their own paths and the rest through that table. The display
 * range and Y axis are read from the view on every call through configCore() and yAxis(), which
 * the shared base uses. Before create() the table is empty, so process() and convertPoint() write
 * nothing for the per-point types.
 */
#include "charts/PR/prchartscandataprocessor.h"

#include "charts/PR/config/prconfigdtf.h"
#include "charts/PR/config/prconfigloss.h"
#include "charts/mappoints.h"
#include "charts/PR/prpointmath.h"
#include "charts/PR/prservicelookup.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "core/common/zassert.h"

#include <QValueAxis>

#include <cmath>

using namespace QtCharts;

namespace ZChart {
namespace PR {

namespace PM = PointMath;

PRChartScanDataProcessor::PRChartScanDataProcessor(ZPRChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

PRChartScanDataProcessor::~PRChartScanDataProcessor() = default;

bool PRChartScanDataProcessor::create()
{
    _pr_ds = findPRDataScan();
    Z_ASSERT((_pr_ds) != nullptr);
    // Only these ten types get a converter; DTF, UNWRAP_PHASE and GROUP_DELAY are taken by
    // process() before the table lookup, so convertPoint() leaves out unchanged for them. The
    // converter is chosen by the type's family, so types of one family share a conversion rule.
    for (EPRChartType type : {EPRChartType::LOG_MAG, EPRChartType::LIN_MAG, EPRChartType::PHASE, EPRChartType::SWR,
                              EPRChartType::SMITH, EPRChartType::POLAR, EPRChartType::LOSS, EPRChartType::IMP_ABS,
                              EPRChartType::IMP_RE, EPRChartType::IMP_IM})
        _converters.insert(quint16(type), converter(ZPRChartConfig::familyOf(type)));
    return true;
}

QPair<double, double> PRChartScanDataProcessor::displayRange(EPRChartType type) const
{
    return AVNAScanDataProcessor::displayRange(ZPRChartConfig::familyOf(type));
}

const ZChart::Config::VNAChartConfigCore* PRChartScanDataProcessor::configCore() const
{
    return _chart_view ? _chart_view->getChartConfig() : nullptr;
}

const QtCharts::QValueAxis* PRChartScanDataProcessor::yAxis() const
{
    return _chart_view ? _chart_view->getAxisY() : nullptr;
}

float PRChartScanDataProcessor::refResist() const
{
    return effectiveRefResist(_pr_ds);
}

void PRChartScanDataProcessor::process(QVector<ZData::TScanPoint>& points, QVector<QPointF>& out, EPRChartType type)
{
    switch (type) {
    case EPRChartType::GROUP_DELAY:
        processGroupDelay(points, out);
        return;
    case EPRChartType::UNWRAP_PHASE:
        processUnwrapPhase(points, out);
        return;
    case EPRChartType::DTF: {
        // The span must be read before transformDTF, which rewrites points in place. For example,
        // 201 points from 1 to 101 MHz give T = 200 / (2 * 100 MHz) = 1 µs = 1000 ns.
        const double time_span = dtfTimeSpan(points);
        transformDTF(points);
        processDTF(points, out, time_span);
        return;
    }
    default:
        break;
    }
    // A value with no table entry, such as END, returns here with out as the caller passed it.
    const auto entry = _converters.constFind(quint16(type));
    if (entry == _converters.constEnd())
        return;
    ZChart::mapPoints<ZData::TScanPoint, QPointF>(points, out, entry.value());
}

void PRChartScanDataProcessor::convertPoint(const ZData::TScanPoint& point, QPointF& out, EPRChartType type)
{
    const auto entry = _converters.constFind(quint16(type));
    if (entry != _converters.constEnd())
        out = entry.value()(point);
}

void PRChartScanDataProcessor::keepFinite(QVector<QPointF>& out, EPRChartType type) const
{
    // Only non-finite Y values are replaced; finite values outside the range are kept as they are.
    const auto range = displayRange(type);
    for (QPointF& p : out) {
        if (!std::isfinite(p.y()))
            p.setY(PM::finiteOr(p.y(), range.first, range.second));
    }
}

void PRChartScanDataProcessor::processUnwrapPhase(const QVector<ZData::TScanPoint>& points, QVector<QPointF>& out)
{
    PM::unwrappedPhaseDegrees(points, out);
    keepFinite(out, EPRChartType::UNWRAP_PHASE);
}

void PRChartScanDataProcessor::processGroupDelay(const QVector<ZData::TScanPoint>& points, QVector<QPointF>& out)
{
    PM::groupDelay(points, out);
    keepFinite(out, EPRChartType::GROUP_DELAY);
}

void PRChartScanDataProcessor::transformDTF(QVector<ZData::TScanPoint>& points)
{
    PM::transformDTF(points);
}

void PRChartScanDataProcessor::processDTF(const QVector<ZData::TScanPoint>& points, QVector<QPointF>& out,
                                          double time_span)
{
    // Without a view there is no configuration to take the DTF window and domain from, so out is
    // left as it was.
    if (!_chart_view)
        return;
    dtfChartPoints(points, out, time_span);
}

} // namespace PR
} // namespace ZChart
