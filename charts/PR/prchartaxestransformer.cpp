#include "charts/PR/prchartaxestransformer.h"

#include "charts/PR/config/prconfigdtf.h"
#include "charts/PR/config/prconfiggridstep.h"
#include "charts/PR/config/prconfigloss.h"
#include "charts/PR/config/prconfigphase.h"
#include "charts/PR/config/prconfigswrline.h"
#include "charts/PR/prchartenumprinter.h"
#include "charts/PR/prpointmath.h"
#include "charts/PR/prservicelookup.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "charts/common/axistitles.h"
#include "core/common/zassert.h"
#include "core/managers/translateregistry.h"

#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace QtCharts;

namespace ZChart {
namespace PR {

namespace PM = PointMath;
using ZCore::LM::TranslateRegistry;

PRChartAxesTransformer::PRChartAxesTransformer(ZPRChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

PRChartAxesTransformer::~PRChartAxesTransformer() = default;

bool PRChartAxesTransformer::create()
{
    _pr_ds = findPRDataScan();
    Z_ASSERT((_pr_ds) != nullptr);
    auto bind = [this](void (PRChartAxesTransformer::*rule)()) { return std::function<void()>(std::bind(rule, this)); };
    auto add = [this, &bind](EPRChartType type, void (PRChartAxesTransformer::*ranges)(),
                             void (PRChartAxesTransformer::*titles)()) {
        _axes_ranges.insert(quint16(type), bind(ranges));
        if (titles)
            _axes_titles.insert(quint16(type), bind(titles));
    };
    using T = PRChartAxesTransformer;
    add(EPRChartType::LOG_MAG, &T::setAxesLogMag, &T::setTitlesLogMag);
    add(EPRChartType::LIN_MAG, &T::setAxesLinMag, &T::setTitlesLinMag);
    add(EPRChartType::PHASE, &T::setAxesPhase, &T::setTitlesPhase);
    add(EPRChartType::SWR, &T::setAxesSWR, &T::setTitlesSWR);
    add(EPRChartType::SMITH, &T::setAxesCircular, nullptr);
    _axes_ranges.insert(quint16(EPRChartType::POLAR), _axes_ranges.value(quint16(EPRChartType::SMITH)));
    add(EPRChartType::LOSS, &T::setAxesLoss, &T::setTitlesLoss);
    add(EPRChartType::DTF, &T::setAxesDTF, &T::setTitlesDTF);
    add(EPRChartType::UNWRAP_PHASE, &T::setAxesUnwrapPhase, &T::setTitlesUnwrapPhase);
    add(EPRChartType::GROUP_DELAY, &T::setAxesGroupDelay, &T::setTitlesGroupDelay);
    add(EPRChartType::IMP_ABS, &T::setAxesImpedance, &T::setTitlesImpedance);
    for (EPRChartType copy : {EPRChartType::IMP_RE, EPRChartType::IMP_IM}) {
        _axes_ranges.insert(quint16(copy), _axes_ranges.value(quint16(EPRChartType::IMP_ABS)));
        _axes_titles.insert(quint16(copy), _axes_titles.value(quint16(EPRChartType::IMP_ABS)));
    }
    return true;
}

void PRChartAxesTransformer::updateAxesRanges(const EPRChartType& type)
{
    const auto rule = _axes_ranges.constFind(quint16(type));
    if (rule != _axes_ranges.constEnd())
        rule.value()();
}

void PRChartAxesTransformer::updateAxesTitles()
{
    if (!_chart_view)
        return;
    const auto rule = _axes_titles.constFind(quint16(_chart_view->getChartType()));
    if (rule != _axes_titles.constEnd())
        rule.value()();
}

void PRChartAxesTransformer::setFrequencyXAxis()
{
    QValueAxis* axis_x = _chart_view ? _chart_view->getAxisX() : nullptr;
    if (!axis_x)
        return;
    axis_x->setLabelFormat(QStringLiteral("%.3f"));
    double start_mhz = 0.0;
    double stop_mhz = 0.0;
    int points = 0;
    if (!readScanRangeMHz(_pr_ds, start_mhz, stop_mhz, points))
        return;
    axis_x->setRange(start_mhz, stop_mhz + double(quint32(points)) * 1e-9);
}

void PRChartAxesTransformer::setYAxis(double lower, double upper, const char* label_format)
{
    QValueAxis* axis_y = _chart_view ? _chart_view->getAxisY() : nullptr;
    if (!axis_y)
        return;
    axis_y->setLabelFormat(QString::fromLatin1(label_format));
    axis_y->setRange(lower, upper);
}

namespace {

ZPRChartConfig* configOf(ZPRChartView* view)
{
    return view ? view->getChartConfig() : nullptr;
}

int yTicks(ZPRChartConfig* config)
{
    return int(config->getDefaultYTicks());
}

} // namespace

void PRChartAxesTransformer::setAxesLogMag()
{
    setFrequencyXAxis();
    ZPRChartConfig* config = configOf(_chart_view);
    if (!config)
        return;
    Config::PRConfigGridStep* grid = config->getConfigLogMag();
    const auto range = PM::gridRange(grid->getRefLevel(), grid->getGridStep(), yTicks(config));
    setYAxis(range.first, range.second, "%.2f");
    grid->setDisplayRange(range.first, range.second);
}

void PRChartAxesTransformer::setAxesLinMag()
{
    setFrequencyXAxis();
    ZPRChartConfig* config = configOf(_chart_view);
    if (!config)
        return;
    Config::PRConfigGridStep* grid = config->getConfigLinMag();
    const auto range = PM::gridRange(grid->getRefLevel(), grid->getGridStep(), yTicks(config));
    setYAxis(range.first, range.second, "%.2f");
    grid->setDisplayRange(range.first, range.second);
}

void PRChartAxesTransformer::setAxesPhase()
{
    setFrequencyXAxis();
    ZPRChartConfig* config = configOf(_chart_view);
    if (!config)
        return;
    Config::PRConfigPhase* phase = config->getConfigPhase();
    const auto range = PM::gridRange(phase->getRefLevel(), phase->getGridStep(), yTicks(config));
    setYAxis(range.first, range.second, "%i");
    phase->setDisplayRange(range.first, range.second);
}

void PRChartAxesTransformer::setAxesSWR()
{
    setFrequencyXAxis();
    ZPRChartConfig* config = configOf(_chart_view);
    if (!config)
        return;
    Config::PRConfigSWRLine* swr = config->getConfigSWRLine();
    double ref_level = swr->getRefLevel();
    const auto range = PM::swrRange(swr->getRefLevel(), swr->getGridStep(), yTicks(config), &ref_level);
    setYAxis(range.first, range.second, "%.2f");
    swr->setDisplayRange(range.first, range.second);
    swr->setRefLevel(ref_level);
}

void PRChartAxesTransformer::setAxesCircular()
{
    if (!_chart_view || !_chart_view->getAxisX() || !_chart_view->getAxisY())
        return;
    double sx = 1.0;
    double sy = 1.0;
    _chart_view->getBackgroundScale(sx, sy);
    _chart_view->getAxisX()->setRange(-sx, sx);
    _chart_view->getAxisY()->setRange(-sy, sy);
}

void PRChartAxesTransformer::setAxesLoss()
{
    setFrequencyXAxis();
    setYAxis(-1.0, 0.0, "%.2f");
    if (ZPRChartConfig* config = configOf(_chart_view))
        config->getConfigLoss()->setDisplayRange(-1.0, 0.0);
}

void PRChartAxesTransformer::setAxesDTF()
{
    setYAxis(-95.0, 5.0, "%i");
    ZPRChartConfig* config = configOf(_chart_view);
    if (!config)
        return;
    Config::PRConfigDTF* dtf = config->getConfigDTF();
    dtf->setDisplayRange(-95.0, 5.0);
    if (QValueAxis* axis_x = _chart_view->getAxisX()) {
        axis_x->setLabelFormat(QStringLiteral("%.3f"));
        axis_x->setRange(dtf->getStart(), dtf->getStart() + dtf->getSpan());
    }
}

void PRChartAxesTransformer::setAxesUnwrapPhase()
{
    setFrequencyXAxis();
    setYAxis(-180.0, 180.0, "%i");
}

void PRChartAxesTransformer::setAxesGroupDelay()
{
    setFrequencyXAxis();
    setYAxis(-20.0, 20.0, "%.3f");
}

void PRChartAxesTransformer::setAxesImpedance()
{
    setFrequencyXAxis();
    setYAxis(-100.0, 100.0, "%.2f");
    if (ZPRChartConfig* config = configOf(_chart_view)) {
        config->getConfigImpAbs()->setDisplayRange(-100.0, 100.0);
        config->getConfigImpRe()->setDisplayRange(-100.0, 100.0);
        config->getConfigImpIm()->setDisplayRange(-100.0, 100.0);
    }
}

void PRChartAxesTransformer::setTitles(const QString& x_title, const QString& y_title)
{
    if (!_chart_view)
        return;
    if (QValueAxis* axis_x = _chart_view->getAxisX())
        axis_x->setTitleText(x_title);
    if (QValueAxis* axis_y = _chart_view->getAxisY())
        axis_y->setTitleText(y_title);
}

using AxisTitles::angleDegrees;
using AxisTitles::frequencyMHz;
using AxisTitles::levelDb;
using AxisTitles::titled;

void PRChartAxesTransformer::setTitlesLogMag()
{
    setTitles(frequencyMHz(), levelDb());
}

void PRChartAxesTransformer::setTitlesLinMag()
{
    setTitles(frequencyMHz(), TranslateRegistry::instance().axis_titles.magnitude);
}

void PRChartAxesTransformer::setTitlesPhase()
{
    setTitles(frequencyMHz(), angleDegrees());
}

void PRChartAxesTransformer::setTitlesSWR()
{
    setTitles(frequencyMHz(), TranslateRegistry::instance().axis_titles.swr);
}

void PRChartAxesTransformer::setTitlesLoss()
{
    ZPRChartConfig* config = configOf(_chart_view);
    const EPRLossType type = config ? config->getConfigLoss()->getLossType() : EPRLossType::DB;
    setTitles(frequencyMHz(), titled(TranslateRegistry::instance().axis_titles.level, EnumPrinter::toString(type)));
}

void PRChartAxesTransformer::setTitlesDTF()
{
    ZPRChartConfig* config = configOf(_chart_view);
    const EPRDTFDomain domain = config ? config->getConfigDTF()->getDomain() : EPRDTFDomain::TIME;
    setTitles(titled(EnumPrinter::toString(domain), EnumPrinter::toUnitString(domain)), levelDb());
}

void PRChartAxesTransformer::setTitlesUnwrapPhase()
{
    setTitles(frequencyMHz(), angleDegrees());
}

void PRChartAxesTransformer::setTitlesGroupDelay()
{
    const TranslateRegistry& tr = TranslateRegistry::instance();
    setTitles(frequencyMHz(), titled(tr.axis_title_group_delay, tr.derived_units.nano_second));
}

void PRChartAxesTransformer::setTitlesImpedance()
{
    setTitles(frequencyMHz(), AxisTitles::resistanceOhm());
}

bool PRChartAxesTransformer::fitToLiveSeries(double& lower, double& upper)
{
    if (!_chart_view || !_chart_view->getMainSeries() || !_chart_view->getAxisY())
        return false;
    const QVector<QPointF> points = _chart_view->getMainSeries()->pointsVector();
    if (points.isEmpty())
        return false;
    double lo = points.first().y();
    double hi = lo;
    for (const QPointF& p : points) {
        lo = std::min(lo, p.y());
        hi = std::max(hi, p.y());
    }
    const auto range = PM::fitRange(lo, hi);
    _chart_view->getAxisY()->setRange(range.first, range.second);
    lower = _chart_view->getAxisY()->min();
    upper = _chart_view->getAxisY()->max();
    return true;
}

void PRChartAxesTransformer::fitYAxisToData()
{
    double lower = 0.0;
    double upper = 0.0;
    fitToLiveSeries(lower, upper);
}

void PRChartAxesTransformer::fitLossAxisToData()
{
    double lower = 0.0;
    double upper = 0.0;
    if (!fitToLiveSeries(lower, upper))
        return;
    if (ZPRChartConfig* config = configOf(_chart_view))
        config->getConfigLoss()->setDisplayRange(lower, upper);
}

void PRChartAxesTransformer::fitImpAxisToData()
{
    double lower = 0.0;
    double upper = 0.0;
    if (!fitToLiveSeries(lower, upper))
        return;
    if (ZPRChartConfig* config = configOf(_chart_view)) {
        config->getConfigImpAbs()->setDisplayRange(lower, upper);
        config->getConfigImpRe()->setDisplayRange(lower, upper);
        config->getConfigImpIm()->setDisplayRange(lower, upper);
    }
}

} // namespace PR
} // namespace ZChart
