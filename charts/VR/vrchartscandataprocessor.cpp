#include "charts/VR/vrchartscandataprocessor.h"

#include "charts/VR/config/vrconfigdtf.h"
#include "charts/VR/config/vrconfigloss.h"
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
    _vr_ds = findVRDataScan();
    Z_ASSERT((_vr_ds) != nullptr);
    using namespace std::placeholders;
    using P = VRChartScanDataProcessor;
    auto bind = [this](QPointF (P::*fn)(const ZData::TScanPoint&) const) { return Converter(std::bind(fn, this, _1)); };
    _converters.insert(EVRChartType::LOG_MAG, bind(&P::convertLogMag));
    _converters.insert(EVRChartType::LIN_MAG, bind(&P::convertLinMag));
    _converters.insert(EVRChartType::LIN_PHASE, bind(&P::convertPhase));
    _converters.insert(EVRChartType::SWR, bind(&P::convertSWR));
    _converters.insert(EVRChartType::SMITH, bind(&P::convertSmith));
    _converters.insert(EVRChartType::POLAR, _converters.value(EVRChartType::SMITH));
    _converters.insert(EVRChartType::LOSS, bind(&P::convertLoss));
    _converters.insert(EVRChartType::IMP_ABS, bind(&P::convertImpAbs));
    _converters.insert(EVRChartType::IMP_RE, bind(&P::convertImpRe));
    _converters.insert(EVRChartType::IMP_IM, bind(&P::convertImpIm));
    return true;
}

QPair<double, double> VRChartScanDataProcessor::displayRange(EVRChartType type) const
{
    ZVRChartConfig* config = _chart_view ? _chart_view->getChartConfig() : nullptr;
    if (config) {
        if (const Config::VRConfigBase* object = config->getConfigForType(type)) {
            double lo = 0.0;
            double hi = 0.0;
            object->getRange(lo, hi);
            return qMakePair(lo, hi);
        }
    }
    if (_chart_view && _chart_view->getYAxis())
        return qMakePair(_chart_view->getYAxis()->min(), _chart_view->getYAxis()->max());
    return qMakePair(0.0, 0.0);
}

float VRChartScanDataProcessor::refResist() const
{
    return _vr_ds ? _vr_ds->getEffectiveRefResist() : 50.0f;
}

QPointF VRChartScanDataProcessor::convertLogMag(const ZData::TScanPoint& point) const
{
    const auto range = displayRange(EVRChartType::LOG_MAG);
    return PM::logMag(point, range.first, range.second);
}

QPointF VRChartScanDataProcessor::convertLinMag(const ZData::TScanPoint& point) const
{
    const auto range = displayRange(EVRChartType::LIN_MAG);
    return PM::linMag(point, range.first, range.second);
}

QPointF VRChartScanDataProcessor::convertPhase(const ZData::TScanPoint& point) const
{
    const auto range = displayRange(EVRChartType::LIN_PHASE);
    return PM::phase(point, range.first, range.second);
}

QPointF VRChartScanDataProcessor::convertSWR(const ZData::TScanPoint& point) const
{
    const auto range = displayRange(EVRChartType::SWR);
    return PM::swr(point, range.first, range.second);
}

QPointF VRChartScanDataProcessor::convertSmith(const ZData::TScanPoint& point) const
{
    return PM::smith(point);
}

QPointF VRChartScanDataProcessor::convertLoss(const ZData::TScanPoint& point) const
{
    const auto range = displayRange(EVRChartType::LOSS);
    ZVRChartConfig* config = _chart_view ? _chart_view->getChartConfig() : nullptr;
    const Config::VRConfigLoss* loss = config ? config->getConfigLoss() : nullptr;
    const bool per_metre = loss && loss->getLossType() == EVRLossType::DB_PER_METER;
    return PM::loss(point, per_metre, loss ? loss->getCableLength() : 1.0, range.first, range.second);
}

QPointF VRChartScanDataProcessor::convertImpAbs(const ZData::TScanPoint& point) const
{
    const auto range = displayRange(EVRChartType::IMP_ABS);
    return PM::impAbs(point, refResist(), range.first, range.second);
}

QPointF VRChartScanDataProcessor::convertImpRe(const ZData::TScanPoint& point) const
{
    const auto range = displayRange(EVRChartType::IMP_RE);
    return PM::impRe(point, refResist(), range.first, range.second);
}

QPointF VRChartScanDataProcessor::convertImpIm(const ZData::TScanPoint& point) const
{
    const auto range = displayRange(EVRChartType::IMP_IM);
    return PM::impIm(point, refResist(), range.first, range.second);
}

void VRChartScanDataProcessor::convertPoints(QVector<ZData::TScanPoint>& scan_points, QVector<QPointF>& chart_points,
                                             EVRChartType type)
{
    if (type == EVRChartType::DTF) {
        const double time_span = dtfTimeSpan(scan_points);
        transformToTimeDomain(scan_points);
        buildDTFPoints(scan_points, chart_points, time_span);
        return;
    }
    const auto entry = _converters.constFind(type);
    if (entry == _converters.constEnd())
        return;
    ZChart::mapPoints<ZData::TScanPoint, QPointF>(scan_points, chart_points, entry.value());
}

void VRChartScanDataProcessor::transformToTimeDomain(QVector<ZData::TScanPoint>& scan_points)
{
    PM::transformDTF(scan_points);
}

double VRChartScanDataProcessor::dtfTimeSpan(const QVector<ZData::TScanPoint>& scan_points) const
{
    const double ns = PM::dtfTimeSpanNs(scan_points);
    ZVRChartConfig* config = _chart_view ? _chart_view->getChartConfig() : nullptr;
    return config ? config->getConfigDTF()->fromNs(ns) : ns;
}

void VRChartScanDataProcessor::buildDTFPoints(const QVector<ZData::TScanPoint>& samples, QVector<QPointF>& chart_points,
                                              double time_span)
{
    if (!_chart_view)
        return;
    const auto range = displayRange(EVRChartType::DTF);
    PM::dtfPoints(samples, time_span, range.first, range.second, chart_points);
}

void VRChartScanDataProcessor::findDTFPeaks(const QVector<QPointF>& dtf_points, QVector<int>& peaks) const
{
    ZVRChartConfig* config = _chart_view ? _chart_view->getChartConfig() : nullptr;
    if (!config) {
        peaks.clear();
        return;
    }
    const Config::VRConfigDTF* dtf = config->getConfigDTF();
    PM::findDTFPeaks(dtf_points, dtf->getStart(), dtf->getSpan(), peaks);
}

void VRChartScanDataProcessor::findMinMax(const QVector<QPointF>& points, QPair<int, int>& min_max) const
{
    PM::findMinMax(points, min_max);
}

} // namespace VR
} // namespace ZChart
