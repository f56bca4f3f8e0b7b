#include "charts/VR/vrchartaxestransformer.h"

#include "charts/VR/config/vrconfigdtf.h"
#include "charts/VR/config/vrconfiggridstep.h"
#include "charts/VR/config/vrconfigloss.h"
#include "charts/VR/config/vrconfigphase.h"
#include "charts/VR/config/vrconfigswrline.h"
#include "charts/VR/vrchartenumprinter.h"
#include "charts/VR/vrservicelookup.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "charts/common/axistitles.h"
#include "charts/common/pointmath.h"
#include "core/common/zassert.h"
#include "core/managers/translateregistry.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"

#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

using namespace QtCharts;

namespace ZChart {
namespace VR {

namespace PM = ZChart::PointMath;
using ZCore::LM::TranslateRegistry;

VRChartAxesTransformer::VRChartAxesTransformer(ZVRChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

VRChartAxesTransformer::~VRChartAxesTransformer() = default;

bool VRChartAxesTransformer::initFactory()
{
    _vr_ds = findVRDataScan();
    Z_ASSERT((_vr_ds) != nullptr);
    using T = VRChartAxesTransformer;
    using C = EVRChartType;
    auto bind = [this](void (T::*rule)()) { return std::function<void()>(std::bind(rule, this)); };
    _ranges.insert(C::LOG_MAG, bind(&T::setAxesLogMag));
    _ranges.insert(C::LIN_MAG, bind(&T::setAxesLinMag));
    _ranges.insert(C::LIN_PHASE, bind(&T::setAxesPhase));
    _ranges.insert(C::SWR, bind(&T::setAxesSWR));
    _ranges.insert(C::SMITH, bind(&T::setAxesCircular));
    _ranges.insert(C::POLAR, _ranges.value(C::SMITH));
    _ranges.insert(C::LOSS, bind(&T::setAxesLoss));
    _ranges.insert(C::DTF, bind(&T::setAxesDTF));
    _ranges.insert(C::IMP_ABS, bind(&T::setAxesImpedance));
    _ranges.insert(C::IMP_RE, _ranges.value(C::IMP_ABS));
    _ranges.insert(C::IMP_IM, _ranges.value(C::IMP_ABS));

    _titles.insert(C::LOG_MAG, bind(&T::setTitlesLogMag));
    _titles.insert(C::LIN_MAG, bind(&T::setTitlesLinMag));
    _titles.insert(C::LIN_PHASE, bind(&T::setTitlesPhase));
    _titles.insert(C::SWR, bind(&T::setTitlesSWR));
    _titles.insert(C::LOSS, bind(&T::setTitlesLoss));
    _titles.insert(C::DTF, bind(&T::setTitlesDTF));
    _titles.insert(C::IMP_ABS, bind(&T::setTitlesImpedance));
    _titles.insert(C::IMP_RE, _titles.value(C::IMP_ABS));
    _titles.insert(C::IMP_IM, _titles.value(C::IMP_ABS));
    return true;
}

void VRChartAxesTransformer::applyRanges(EVRChartType type)
{
    const auto rule = _ranges.constFind(type);
    if (rule != _ranges.constEnd())
        rule.value()();
}

void VRChartAxesTransformer::applyTitles()
{
    if (!_chart_view)
        return;
    const auto rule = _titles.constFind(_chart_view->getChartType());
    if (rule != _titles.constEnd())
        rule.value()();
}

namespace {

ZVRChartConfig* configOf(const ZVRChartView* view)
{
    return view ? view->getChartConfig() : nullptr;
}

} // namespace

void VRChartAxesTransformer::setFrequencyXAxis()
{
    QValueAxis* axis_x = _chart_view ? _chart_view->getXAxis() : nullptr;
    if (!axis_x)
        return;
    axis_x->setLabelFormat(QStringLiteral("%.3f"));
    const ZData::VR::DS::VRRangeSliced* range = _vr_ds ? _vr_ds->getScanRange() : nullptr;
    if (!range)
        return;
    axis_x->setRange(range->getStart().toMHz(), range->getStop().toMHz() + double(range->getPoints()) * 1e-9);
}

void VRChartAxesTransformer::setYAxis(double lower, double upper, const char* label_format)
{
    QValueAxis* axis_y = _chart_view ? _chart_view->getYAxis() : nullptr;
    if (!axis_y)
        return;
    axis_y->setLabelFormat(QString::fromLatin1(label_format));
    axis_y->setRange(lower, upper);
}

void VRChartAxesTransformer::setGridYAxis(double ref_level, double step, const char* label_format, EVRChartType type)
{
    ZVRChartConfig* config = configOf(_chart_view);
    const auto range = PM::gridRange(ref_level, step, int(config->getYAxisDefaultTicks()));
    setYAxis(range.first, range.second, label_format);
    config->getConfigForType(type)->setRange(range.first, range.second);
}

void VRChartAxesTransformer::setAxesLogMag()
{
    setFrequencyXAxis();
    if (ZVRChartConfig* config = configOf(_chart_view)) {
        const Config::VRConfigGridStep* grid = config->getConfigLogMag();
        setGridYAxis(grid->getRefLevel(), grid->getGridStep(), "%.2f", EVRChartType::LOG_MAG);
    }
}

void VRChartAxesTransformer::setAxesLinMag()
{
    setFrequencyXAxis();
    if (ZVRChartConfig* config = configOf(_chart_view)) {
        const Config::VRConfigGridStep* grid = config->getConfigLinMag();
        setGridYAxis(grid->getRefLevel(), grid->getGridStep(), "%.2f", EVRChartType::LIN_MAG);
    }
}

void VRChartAxesTransformer::setAxesPhase()
{
    setFrequencyXAxis();
    if (ZVRChartConfig* config = configOf(_chart_view)) {
        const Config::VRConfigPhase* phase = config->getConfigPhase();
        setGridYAxis(phase->getRefLevel(), phase->getGridStep(), "%i", EVRChartType::LIN_PHASE);
    }
}

void VRChartAxesTransformer::setAxesSWR()
{
    setFrequencyXAxis();
    ZVRChartConfig* config = configOf(_chart_view);
    if (!config)
        return;
    Config::VRConfigSWRLine* swr = config->getConfigSWRLine();
    double ref_level = swr->getRefLevel();
    const auto range = PM::swrRange(swr->getRefLevel(), swr->getGridStep(), int(config->getYAxisDefaultTicks()), &ref_level);
    setYAxis(range.first, range.second, "%.2f");
    swr->setRange(range.first, range.second);
    swr->setRefLevel(ref_level);
}

void VRChartAxesTransformer::setAxesCircular()
{
    if (!_chart_view || !_chart_view->getXAxis() || !_chart_view->getYAxis())
        return;
    const QPair<double, double> scale = _chart_view->getBackgroundScale();
    _chart_view->getXAxis()->setRange(-scale.first, scale.first);
    _chart_view->getYAxis()->setRange(-scale.second, scale.second);
}

void VRChartAxesTransformer::setAxesLoss()
{
    setFrequencyXAxis();
    setYAxis(-1.0, 0.0, "%.2f");
    if (ZVRChartConfig* config = configOf(_chart_view))
        config->getConfigLoss()->setRange(-1.0, 0.0);
}

void VRChartAxesTransformer::setAxesDTF()
{
    ZVRChartConfig* config = configOf(_chart_view);
    QValueAxis* axis_x = _chart_view ? _chart_view->getXAxis() : nullptr;
    if (config && axis_x) {
        const Config::VRConfigDTF* dtf = config->getConfigDTF();
        axis_x->setLabelFormat(QStringLiteral("%.3f"));
        axis_x->setRange(dtf->getStart(), dtf->getStart() + dtf->getSpan());
    }
    setYAxis(-95.0, 5.0, "%i");
    if (config)
        config->getConfigDTF()->setRange(-95.0, 5.0);
}

void VRChartAxesTransformer::setAxesImpedance()
{
    setFrequencyXAxis();
    setYAxis(-100.0, 100.0, "%.2f");
    if (ZVRChartConfig* config = configOf(_chart_view)) {
        for (Config::VRConfigBase* object : {config->getConfigImpAbs(), config->getConfigImpRe(), config->getConfigImpIm()})
            object->setRange(-100.0, 100.0);
    }
}

void VRChartAxesTransformer::setTitles(const QString& x_title, const QString& y_title)
{
    if (!_chart_view)
        return;
    if (QValueAxis* axis_x = _chart_view->getXAxis())
        axis_x->setTitleText(x_title);
    if (QValueAxis* axis_y = _chart_view->getYAxis())
        axis_y->setTitleText(y_title);
}

void VRChartAxesTransformer::setTitlesLogMag()
{
    setTitles(AxisTitles::frequencyMHz(), AxisTitles::levelDb());
}

void VRChartAxesTransformer::setTitlesLinMag()
{
    setTitles(AxisTitles::frequencyMHz(), TranslateRegistry::instance().axis_titles.magnitude);
}

void VRChartAxesTransformer::setTitlesPhase()
{
    setTitles(AxisTitles::frequencyMHz(), AxisTitles::angleDegrees());
}

void VRChartAxesTransformer::setTitlesSWR()
{
    setTitles(AxisTitles::frequencyMHz(), TranslateRegistry::instance().axis_titles.swr);
}

void VRChartAxesTransformer::setTitlesLoss()
{
    const ZVRChartConfig* config = configOf(_chart_view);
    const EVRLossType type = config ? config->getConfigLoss()->getLossType() : EVRLossType::DB;
    setTitles(AxisTitles::frequencyMHz(),
              AxisTitles::titled(TranslateRegistry::instance().axis_titles.level, EnumPrinter::toString(type)));
}

void VRChartAxesTransformer::setTitlesDTF()
{
    const ZVRChartConfig* config = configOf(_chart_view);
    const EVRDTFDomain domain = config ? config->getConfigDTF()->getDomain() : EVRDTFDomain::TIME;
    setTitles(AxisTitles::titled(EnumPrinter::toString(domain), EnumPrinter::toUnitString(domain)), AxisTitles::levelDb());
}

void VRChartAxesTransformer::setTitlesImpedance()
{
    setTitles(AxisTitles::frequencyMHz(), AxisTitles::resistanceOhm());
}

bool VRChartAxesTransformer::fitYAxisToLiveSeries()
{
    QLineSeries* series = _chart_view ? _chart_view->getLiveSeries() : nullptr;
    QValueAxis* axis_y = _chart_view ? _chart_view->getYAxis() : nullptr;
    if (!series || !axis_y)
        return false;
    const QVector<QPointF> points = series->pointsVector();
    if (points.isEmpty())
        return false;
    double lo = points.first().y();
    double hi = lo;
    for (const QPointF& p : points) {
        lo = std::min(lo, p.y());
        hi = std::max(hi, p.y());
    }
    const auto range = PM::fitRange(lo, hi);
    axis_y->setRange(range.first, range.second);
    return true;
}

void VRChartAxesTransformer::fitLossRange()
{
    ZVRChartConfig* config = configOf(_chart_view);
    if (!fitYAxisToLiveSeries() || !config)
        return;
    config->getConfigLoss()->setRange(_chart_view->getYAxis()->min(), _chart_view->getYAxis()->max());
}

void VRChartAxesTransformer::fitImpedanceRange()
{
    ZVRChartConfig* config = configOf(_chart_view);
    if (!fitYAxisToLiveSeries() || !config)
        return;
    const double lower = _chart_view->getYAxis()->min();
    const double upper = _chart_view->getYAxis()->max();
    for (Config::VRConfigBase* object : {config->getConfigImpAbs(), config->getConfigImpRe(), config->getConfigImpIm()})
        object->setRange(lower, upper);
}

} // namespace VR
} // namespace ZChart
