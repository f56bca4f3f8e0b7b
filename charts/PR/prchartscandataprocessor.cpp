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
    using namespace std::placeholders;
    _converters.insert(quint16(EPRChartType::LOG_MAG), std::bind(&PRChartScanDataProcessor::convertLogMag, this, _1));
    _converters.insert(quint16(EPRChartType::LIN_MAG), std::bind(&PRChartScanDataProcessor::convertLinMag, this, _1));
    _converters.insert(quint16(EPRChartType::PHASE), std::bind(&PRChartScanDataProcessor::convertPhase, this, _1));
    _converters.insert(quint16(EPRChartType::SWR), std::bind(&PRChartScanDataProcessor::convertSWR, this, _1));
    _converters.insert(quint16(EPRChartType::SMITH), std::bind(&PRChartScanDataProcessor::convertSmith, this, _1));
    _converters.insert(quint16(EPRChartType::POLAR), _converters.value(quint16(EPRChartType::SMITH)));
    _converters.insert(quint16(EPRChartType::LOSS), std::bind(&PRChartScanDataProcessor::convertLoss, this, _1));
    _converters.insert(quint16(EPRChartType::IMP_ABS), std::bind(&PRChartScanDataProcessor::convertImpAbs, this, _1));
    _converters.insert(quint16(EPRChartType::IMP_RE), std::bind(&PRChartScanDataProcessor::convertImpRe, this, _1));
    _converters.insert(quint16(EPRChartType::IMP_IM), std::bind(&PRChartScanDataProcessor::convertImpIm, this, _1));
    return true;
}

QPair<double, double> PRChartScanDataProcessor::displayRange(EPRChartType type) const
{
    ZPRChartConfig* config = _chart_view ? _chart_view->getChartConfig() : nullptr;
    if (config) {
        if (Config::PRConfigBase* object = config->getConfigForType(type)) {
            double lo = 0.0;
            double hi = 0.0;
            object->getDisplayRange(lo, hi);
            return qMakePair(lo, hi);
        }
    }
    if (_chart_view && _chart_view->getAxisY())
        return qMakePair(_chart_view->getAxisY()->min(), _chart_view->getAxisY()->max());
    return qMakePair(0.0, 0.0);
}

float PRChartScanDataProcessor::refResist() const
{
    return effectiveRefResist(_pr_ds);
}

QPointF PRChartScanDataProcessor::convertLogMag(const ZData::TScanPoint& point) const
{
    const auto range = displayRange(EPRChartType::LOG_MAG);
    return PM::logMag(point, range.first, range.second);
}

QPointF PRChartScanDataProcessor::convertLinMag(const ZData::TScanPoint& point) const
{
    const auto range = displayRange(EPRChartType::LIN_MAG);
    return PM::linMag(point, range.first, range.second);
}

QPointF PRChartScanDataProcessor::convertPhase(const ZData::TScanPoint& point) const
{
    const auto range = displayRange(EPRChartType::PHASE);
    return PM::phase(point, range.first, range.second);
}

QPointF PRChartScanDataProcessor::convertSWR(const ZData::TScanPoint& point) const
{
    const auto range = displayRange(EPRChartType::SWR);
    return PM::swr(point, range.first, range.second);
}

QPointF PRChartScanDataProcessor::convertSmith(const ZData::TScanPoint& point) const
{
    return PM::smith(point);
}

QPointF PRChartScanDataProcessor::convertLoss(const ZData::TScanPoint& point) const
{
    const auto range = displayRange(EPRChartType::LOSS);
    ZPRChartConfig* config = _chart_view ? _chart_view->getChartConfig() : nullptr;
    const Config::PRConfigLoss* loss = config ? config->getConfigLoss() : nullptr;
    const EPRLossType type = loss ? loss->getLossType() : EPRLossType::DB;
    const double cable_length = loss ? loss->getCableLength() : 1.0;
    return PM::loss(point, type, cable_length, range.first, range.second);
}

QPointF PRChartScanDataProcessor::convertImpAbs(const ZData::TScanPoint& point) const
{
    const auto range = displayRange(EPRChartType::IMP_ABS);
    return PM::impAbs(point, refResist(), range.first, range.second);
}

QPointF PRChartScanDataProcessor::convertImpRe(const ZData::TScanPoint& point) const
{
    const auto range = displayRange(EPRChartType::IMP_RE);
    return PM::impRe(point, refResist(), range.first, range.second);
}

QPointF PRChartScanDataProcessor::convertImpIm(const ZData::TScanPoint& point) const
{
    const auto range = displayRange(EPRChartType::IMP_IM);
    return PM::impIm(point, refResist(), range.first, range.second);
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
        const double time_span = dtfTimeSpan(points);
        transformDTF(points);
        processDTF(points, out, time_span);
        return;
    }
    default:
        break;
    }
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

double PRChartScanDataProcessor::dtfTimeSpan(const QVector<ZData::TScanPoint>& points) const
{
    const double ns = PM::dtfTimeSpanNs(points);
    ZPRChartConfig* config = _chart_view ? _chart_view->getChartConfig() : nullptr;
    if (!config)
        return ns;
    return config->getConfigDTF()->fromNs(ns);
}

void PRChartScanDataProcessor::processDTF(const QVector<ZData::TScanPoint>& points, QVector<QPointF>& out,
                                          double time_span)
{
    if (!_chart_view)
        return;
    const auto range = displayRange(EPRChartType::DTF);
    PM::dtfPoints(points, time_span, range.first, range.second, out);
}

void PRChartScanDataProcessor::findDTFPeaks(const QVector<QPointF>& points, QVector<int>& peaks) const
{
    ZPRChartConfig* config = _chart_view ? _chart_view->getChartConfig() : nullptr;
    if (!config) {
        peaks.clear();
        return;
    }
    const Config::PRConfigDTF* dtf = config->getConfigDTF();
    PM::findDTFPeaks(points, dtf->getStart(), dtf->getSpan(), peaks);
}

void PRChartScanDataProcessor::findMinMax(const QVector<QPointF>& points, QPair<int, int>& min_max) const
{
    PM::findMinMax(points, min_max);
}

} // namespace PR
} // namespace ZChart
