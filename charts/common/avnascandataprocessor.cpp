/*
 * Turns scan points into chart points per chart-type family and runs the whole-sweep DTF and
 * min/max rules, all through PointMath with ranges and settings taken from the class's
 * configuration core. displayRange feeds every Cartesian conversion, and converter wraps convert
 * in a function bound to this processor, so that function must not outlive it. While configCore is
 * null, ranges come from the Y axis, the DTF span stays in nanoseconds and no peaks are found.
 */
#include "charts/common/avnascandataprocessor.h"

#include "charts/common/config/chartconfigdtf.h"
#include "charts/common/config/chartconfigloss.h"
#include "charts/common/pointmath.h"

#include <QValueAxis>

namespace ZChart {
namespace Abstract {

namespace PM = ZChart::PointMath;

QPair<double, double> AVNAScanDataProcessor::displayRange(Family family) const
{
    const ZChart::Config::VNAChartConfigCore* config = configCore();
    // A configuration whose rangeOf gives null for this family falls through to the Y axis's
    // current range, then to (0, 0).
    if (const ZChart::Config::ChartConfigBase* object = config ? config->rangeOf(family) : nullptr) {
        double lo = 0.0;
        double hi = 0.0;
        object->getDisplayRange(lo, hi);
        return qMakePair(lo, hi);
    }
    if (const QtCharts::QValueAxis* axis = yAxis())
        return qMakePair(axis->min(), axis->max());
    return qMakePair(0.0, 0.0);
}

QPointF AVNAScanDataProcessor::convert(Family family, const ZData::TScanPoint& point) const
{
    // Smith and polar points are drawn on the unit picture, so no display range is looked up for
    // them.
    if (family == Family::SMITH || family == Family::POLAR)
        return PM::smith(point);
    const auto range = displayRange(family);
    switch (family) {
    case Family::LOG_MAG: return PM::logMag(point, range.first, range.second);
    case Family::LIN_MAG: return PM::linMag(point, range.first, range.second);
    case Family::PHASE: return PM::phase(point, range.first, range.second);
    case Family::SWR: return PM::swr(point, range.first, range.second);
    case Family::LOSS: {
        const ZChart::Config::VNAChartConfigCore* config = configCore();
        // Without a configuration, loss is computed as plain loss: per_metre is false and the
        // cable length is 1.0.
        const auto* loss = config ? static_cast<const ZChart::Config::ChartConfigLoss*>(config->rangeOf(Family::LOSS)) : nullptr;
        const bool per_metre = loss && loss->getLossTypeValue() == ZChart::Config::ChartConfigLoss::LOSS_DB_PER_METER;
        return PM::loss(point, per_metre, loss ? loss->getCableLength() : 1.0, range.first, range.second);
    }
    case Family::IMP_ABS: return PM::impAbs(point, refResist(), range.first, range.second);
    case Family::IMP_RE: return PM::impRe(point, refResist(), range.first, range.second);
    case Family::IMP_IM: return PM::impIm(point, refResist(), range.first, range.second);
    // DTF, NONE and any other family give a default QPointF (0, 0); DTF points come from
    // dtfChartPoints instead.
    default: break;
    }
    return {};
}

AVNAScanDataProcessor::Converter AVNAScanDataProcessor::converter(Family family) const
{
    if (family == Family::DTF || family == Family::NONE)
        return {};
    // An empty function lets callers test for families without a per-point rule instead of
    // converting every point to (0, 0).
    return [this, family](const ZData::TScanPoint& point) { return convert(family, point); };
}

double AVNAScanDataProcessor::dtfTimeSpan(const QVector<ZData::TScanPoint>& points) const
{
    const double ns = PM::dtfTimeSpanNs(points);
    const ZChart::Config::VNAChartConfigCore* config = configCore();
    if (!config)
        return ns;
    // fromNs turns nanoseconds into the configured DTF domain unit.
    return static_cast<const ZChart::Config::ChartConfigDTF*>(config->rangeOf(Family::DTF))->fromNs(ns);
}

void AVNAScanDataProcessor::dtfChartPoints(const QVector<ZData::TScanPoint>& samples, QVector<QPointF>& out,
                                           double time_span) const
{
    const auto range = displayRange(Family::DTF);
    PM::dtfPoints(samples, time_span, range.first, range.second, out);
}

void AVNAScanDataProcessor::findDTFPeaks(const QVector<QPointF>& points, QVector<int>& peaks) const
{
    const ZChart::Config::VNAChartConfigCore* config = configCore();
    if (!config) {
        // Cleared so the caller's vector holds no peaks from an earlier sweep.
        peaks.clear();
        return;
    }
    const auto* dtf = static_cast<const ZChart::Config::ChartConfigDTF*>(config->rangeOf(Family::DTF));
    PM::findDTFPeaks(points, dtf->getStart(), dtf->getSpan(), peaks);
}

void AVNAScanDataProcessor::findMinMax(const QVector<QPointF>& points, QPair<int, int>& min_max) const
{
    PM::findMinMax(points, min_max);
}

} // namespace Abstract
} // namespace ZChart
