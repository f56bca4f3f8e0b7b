/*
 * Sets the X and Y axes of an SSA chart view by its chart type. create looks up the calibration
 * and data scan services and registers a range function and a title function per chart type, here
 * only for SPECTRUM. applyAxesRange and applyAxesTitles look up the view's current chart type in
 * the matching table and run its entry. A type without an entry leaves the axes as they are.
 * create must run before the apply calls, which otherwise find empty tables.
 */
#include "charts/SSA/ssachartaxestransformer.h"

#include "charts/SSA/ssachartenumprinter.h"
#include "charts/SSA/ssaservicelookup.h"
#include "charts/SSA/zssachartconfig.h"
#include "charts/SSA/zssachartview.h"
#include "charts/common/axistitles.h"
#include "core/common/zassert.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/ds/ssascangenerator.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadatascan.h"

#include <QValueAxis>

namespace ZChart {
namespace SSA {

namespace {

// The X step the stored-trace series add per point, in MHz.
constexpr double X_SPREAD_MHZ = 1e-9;

} // namespace

SSAChartAxesTransformer::SSAChartAxesTransformer(ZSSAChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

SSAChartAxesTransformer::~SSAChartAxesTransformer() = default;

// Always returns true; a missing service is only asserted and left null, which the spectrum
// functions check before use.
bool SSAChartAxesTransformer::create()
{
    _ssa_calib = findSSACalibration();
    Z_ASSERT((_ssa_calib) != nullptr);
    _ssa_ds = findSSADataScan();
    Z_ASSERT((_ssa_ds) != nullptr);
    // The lambdas capture this, so the tables may only be run while the transformer lives.
    _range_functions.insert(ESSAChartType::SPECTRUM, [this] { spectrumAxesRange(); });
    _title_functions.insert(ESSAChartType::SPECTRUM, [this] { spectrumAxesTitles(); });
    return true;
}

void SSAChartAxesTransformer::applyAxesRange()
{
    runFor(_range_functions);
}

void SSAChartAxesTransformer::applyAxesTitles()
{
    runFor(_title_functions);
}

void SSAChartAxesTransformer::runFor(const QHash<ESSAChartType, std::function<void()>>& table) const
{
    if (!_chart_view)
        return;
    // The chart type is read at call time, so switching the view's type changes which function
    // runs.
    const auto it = table.constFind(_chart_view->getChartType());
    if (it != table.constEnd())
        it.value()();
}

void SSAChartAxesTransformer::spectrumAxesRange()
{
    QtCharts::QValueAxis* axis_x = _chart_view->getAxisX();
    QtCharts::QValueAxis* axis_y = _chart_view->getAxisY();
    if (!axis_x || !axis_y)
        return;
    Z_ASSERT((_ssa_ds) != nullptr);
    if (!_ssa_ds)
        return;
    const ZData::SSA::ESSARangeNo range_no = _chart_view->getTargetScanRange();
    const ZData::SSA::DS::SSARangeSliced* scan_range = _ssa_ds->getScanRange(range_no);
    Z_ASSERT((scan_range) != nullptr);
    const ZData::SSA::DS::SSAScanGenerator* scan_generator = _ssa_ds->getScanGenerator();
    Z_ASSERT((scan_generator) != nullptr);
    const ZSSAChartConfig* config = _chart_view->getChartConfig();
    Z_ASSERT((config) != nullptr);
    Z_ASSERT((_ssa_calib) != nullptr);
    // Each missing piece is asserted and then skipped, leaving the axes unchanged.
    if (!scan_range || !scan_generator || !config || !_ssa_calib)
        return;

    axis_x->setLabelFormat(QStringLiteral("%.2f"));
    axis_y->setLabelFormat(QStringLiteral("%.2f"));
    // The stop is widened by X_SPREAD_MHZ per point to cover the X step the stored-trace series
    // add per point. Example: 1001 points widen it by 1.001e-6 MHz.
    axis_x->setRange(scan_range->getStart().toMHz(),
                     scan_range->getStop().toMHz() + scan_range->getPoints() * X_SPREAD_MHZ);
    // The level kind depends on the range, the generator mode and whether calibration is present.
    // A normalised kind takes the config's S21 power limits, and any other kind takes the plain
    // power limits.
    const SSALevelKind kind = levelKind(range_no, scan_generator->getMode(), _ssa_calib->isCalibrated());
    if (kind.normalised)
        axis_y->setRange(config->getS21PowerAxisMin(), config->getS21PowerAxisMax());
    else
        axis_y->setRange(config->getPowerAxisMin(), config->getPowerAxisMax());
}

void SSAChartAxesTransformer::spectrumAxesTitles()
{
    QtCharts::QValueAxis* axis_x = _chart_view->getAxisX();
    QtCharts::QValueAxis* axis_y = _chart_view->getAxisY();
    if (!axis_x || !axis_y)
        return;
    Z_ASSERT((_ssa_ds) != nullptr);
    if (!_ssa_ds)
        return;
    const ZData::SSA::DS::SSAScanGenerator* scan_generator = _ssa_ds->getScanGenerator();
    Z_ASSERT((scan_generator) != nullptr);
    Z_ASSERT((_ssa_calib) != nullptr);
    if (!scan_generator || !_ssa_calib)
        return;
    // The X title is always frequency. Only the Y title depends on the level kind, which is
    // computed as in spectrumAxesRange so the titles match the range limits.
    axis_x->setTitleText(AxisTitles::titled(EnumPrinter::toString(ESSAChartTargetLabels::FREQUENCY),
                                            EnumPrinter::toString(ESSAChartTargetUnits::FREQUENCY)));
    const SSALevelKind kind =
        levelKind(_chart_view->getTargetScanRange(), scan_generator->getMode(), _ssa_calib->isCalibrated());
    axis_y->setTitleText(AxisTitles::titled(levelQuantity(kind), levelUnit(kind)));
}

} // namespace SSA
} // namespace ZChart
