/*
 * Turns the configuration core of a vector chart into axis ranges, label formats and titles. Each
 * setAxes* method lays out X (usually from the derived class's scan range) and Y. It then writes
 * the Y range back into the configuration as that family's display range, so the configuration and
 * the drawn axes agree. A missing view, axis or configuration makes a method return quietly and
 * keeps whatever it had already set. The fit helpers take Y from the live series' points instead
 * of the configuration, then store it the same way.
 */
#include "charts/common/avnaaxestransformer.h"

#include "charts/common/avnachartview.h"
#include "charts/common/axistitles.h"
#include "charts/common/config/chartconfigdtf.h"
#include "charts/common/config/chartconfiggridstep.h"
#include "charts/common/config/chartconfigphase.h"
#include "charts/common/config/chartconfigswrline.h"
#include "charts/common/pointmath.h"
#include "core/managers/translateregistry.h"

#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

using namespace QtCharts;

namespace ZChart {
namespace Abstract {

namespace PM = ZChart::PointMath;
using ZCore::LM::TranslateRegistry;

// Without a view or X axis nothing changes; without a scan range only the label format is set.
void AVNAAxesTransformer::setFrequencyXAxis()
{
    QValueAxis* axis_x = chartView() ? chartView()->getXAxis() : nullptr;
    if (!axis_x)
        return;
    axis_x->setLabelFormat(QStringLiteral("%.3f"));
    double start_mhz = 0.0;
    double stop_mhz = 0.0;
    int points = 0;
    if (!scanRangeMHz(start_mhz, stop_mhz, points))
        return;
    // The upper end grows by 1e-9 MHz per point. For example, 0..100 MHz with 1001 points gives
    // the range 0..100.000001001.
    axis_x->setRange(start_mhz, stop_mhz + double(quint32(points)) * 1e-9);
}

// label_format is a printf-style pattern, read as Latin-1.
void AVNAAxesTransformer::setYAxis(double lower, double upper, const char* label_format)
{
    QValueAxis* axis_y = chartView() ? chartView()->getYAxis() : nullptr;
    if (!axis_y)
        return;
    axis_y->setLabelFormat(QString::fromLatin1(label_format));
    axis_y->setRange(lower, upper);
}

void AVNAAxesTransformer::setTitles(const QString& x_title, const QString& y_title)
{
    if (!chartView())
        return;
    if (QValueAxis* axis_x = chartView()->getXAxis())
        axis_x->setTitleText(x_title);
    if (QValueAxis* axis_y = chartView()->getYAxis())
        axis_y->setTitleText(y_title);
}

// X is laid out first, so it is set even when Y is skipped. PHASE reads its reference level and
// step from its own phase config. The other grid families look theirs up by family and stop if
// they have none.
void AVNAAxesTransformer::setAxesGrid(Family family)
{
    setFrequencyXAxis();
    ZChart::Config::VNAChartConfigCore* config = configCore();
    if (!config)
        return;
    double ref_level = 0.0;
    double step = 0.0;
    if (family == Family::PHASE) {
        ref_level = config->getConfigPhase()->getRefLevel();
        step = config->getConfigPhase()->getGridStep();
    } else {
        const ZChart::Config::ChartConfigGridStep* grid = config->gridStepOf(family);
        if (!grid)
            return;
        ref_level = grid->getRefLevel();
        step = grid->getGridStep();
    }
    // The Y bounds depend only on the reference level, the step and the default Y tick count.
    // PHASE labels are integers and the other families use two decimals.
    const auto range = PM::gridRange(ref_level, step, int(config->getDefaultYTicks()));
    setYAxis(range.first, range.second, family == Family::PHASE ? "%i" : "%.2f");
    config->rangeOf(family)->setDisplayRange(range.first, range.second);
}

// The SWR reference level goes in by value and comes back adjusted through the pointer. The
// adjusted level is written back after the display range is stored.
void AVNAAxesTransformer::setAxesSWR()
{
    setFrequencyXAxis();
    ZChart::Config::VNAChartConfigCore* config = configCore();
    if (!config)
        return;
    ZChart::Config::ChartConfigSWRLine* swr = config->getConfigSWRLine();
    double ref_level = swr->getRefLevel();
    const auto range = PM::swrRange(swr->getRefLevel(), swr->getGridStep(), int(config->getDefaultYTicks()), &ref_level);
    setYAxis(range.first, range.second, "%.2f");
    swr->setDisplayRange(range.first, range.second);
    swr->setRefLevel(ref_level);
}

// A symmetric range of the view's background scale puts (0, 0) in the middle of the plot area. No
// title or display range is touched here.
void AVNAAxesTransformer::setAxesCircular()
{
    AVNAChartView* view = chartView();
    if (!view || !view->getXAxis() || !view->getYAxis())
        return;
    const QPair<double, double> scale = view->getBackgroundScale();
    view->getXAxis()->setRange(-scale.first, scale.first);
    view->getYAxis()->setRange(-scale.second, scale.second);
}

// A fixed Y of [-1, 0], stored as the LOSS display range; X follows the scan range.
void AVNAAxesTransformer::setAxesLoss()
{
    setFrequencyXAxis();
    setYAxis(-1.0, 0.0, "%.2f");
    if (ZChart::Config::VNAChartConfigCore* config = configCore())
        config->rangeOf(Family::LOSS)->setDisplayRange(-1.0, 0.0);
}

// Y gets the fixed [-95, 5] before the DTF config is checked, so it appears even without one. X is
// then the DTF window from start to start + span, not the scan range.
void AVNAAxesTransformer::setAxesDTF()
{
    ZChart::Config::VNAChartConfigCore* config = configCore();
    QValueAxis* axis_x = chartView() ? chartView()->getXAxis() : nullptr;
    auto* dtf = config ? static_cast<ZChart::Config::ChartConfigDTF*>(config->rangeOf(Family::DTF)) : nullptr;
    setYAxis(-95.0, 5.0, "%i");
    if (!dtf)
        return;
    dtf->setDisplayRange(-95.0, 5.0);
    if (axis_x) {
        axis_x->setLabelFormat(QStringLiteral("%.3f"));
        axis_x->setRange(dtf->getStart(), dtf->getStart() + dtf->getSpan());
    }
}

// One fixed [-100, 100] Y range is written to all three impedance families alike.
void AVNAAxesTransformer::setAxesImpedance()
{
    setFrequencyXAxis();
    setYAxis(-100.0, 100.0, "%.2f");
    if (ZChart::Config::VNAChartConfigCore* config = configCore()) {
        for (Family family : {Family::IMP_ABS, Family::IMP_RE, Family::IMP_IM})
            config->rangeOf(family)->setDisplayRange(-100.0, 100.0);
    }
}

void AVNAAxesTransformer::setTitlesLogMag()
{
    setTitles(AxisTitles::frequencyMHz(), AxisTitles::levelDb());
}

void AVNAAxesTransformer::setTitlesLinMag()
{
    setTitles(AxisTitles::frequencyMHz(), TranslateRegistry::instance().axis_titles.magnitude);
}

void AVNAAxesTransformer::setTitlesPhase()
{
    setTitles(AxisTitles::frequencyMHz(), AxisTitles::angleDegrees());
}

void AVNAAxesTransformer::setTitlesSWR()
{
    setTitles(AxisTitles::frequencyMHz(), TranslateRegistry::instance().axis_titles.swr);
}

// The loss title joins the translated level word with the class's unit text.
void AVNAAxesTransformer::setTitlesLoss()
{
    setTitles(AxisTitles::frequencyMHz(), AxisTitles::titled(TranslateRegistry::instance().axis_titles.level, lossUnitText()));
}

void AVNAAxesTransformer::setTitlesDTF()
{
    // The X title is the class's DTF domain title rather than frequency.
    setTitles(dtfDomainTitle(), AxisTitles::levelDb());
}

void AVNAAxesTransformer::setTitlesImpedance()
{
    setTitles(AxisTitles::frequencyMHz(), AxisTitles::resistanceOhm());
}

// Scans every live point for the lowest and highest Y, then lets fitRange shape the bounds. It
// returns false and leaves Y untouched when there is no view, axis, series or point.
bool AVNAAxesTransformer::fitToLiveSeries()
{
    QLineSeries* series = chartView() ? chartView()->getLiveSeries() : nullptr;
    QValueAxis* axis_y = chartView() ? chartView()->getYAxis() : nullptr;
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

// The fit is applied to the axis even with no configuration; only the storing is skipped then. The
// stored range is read back from the axis, so it is exactly what fitRange produced.
void AVNAAxesTransformer::fitLoss()
{
    ZChart::Config::VNAChartConfigCore* config = configCore();
    if (!fitToLiveSeries() || !config)
        return;
    const QValueAxis* axis_y = chartView()->getYAxis();
    config->rangeOf(Family::LOSS)->setDisplayRange(axis_y->min(), axis_y->max());
}

// Same as fitLoss, but the fitted range goes to all three impedance families.
void AVNAAxesTransformer::fitImpedance()
{
    ZChart::Config::VNAChartConfigCore* config = configCore();
    if (!fitToLiveSeries() || !config)
        return;
    const QValueAxis* axis_y = chartView()->getYAxis();
    for (Family family : {Family::IMP_ABS, Family::IMP_RE, Family::IMP_IM})
        config->rangeOf(family)->setDisplayRange(axis_y->min(), axis_y->max());
}

} // namespace Abstract
} // namespace ZChart
