#pragma once

// The axes of an SSA chart view: ranges, label formats and titles per chart type (one entry,
// SPECTRUM; a type without an entry leaves the axes as they are).
//   range:  X = [start, stop + points * 1e-9] MHz of the view's scan range (the stored-trace series
//           spread successive X values by 1e-9 MHz); Y = the S21 limits of the configuration while
//           the view shows through-normalised levels, else the power limits, as stored; both label
//           formats "%.2f".
//   titles: "Frequency (MHz)" and "<level quantity> (<level unit>)" (see ssaservicelookup.h).
// Every call reads the chart type, range, generator, calibration, limits and texts afresh. A missing
// service, range, generator or configuration is an assertion, and the axes then keep what they show.
// The view builds the transformer once and calls create() right after.

#include "charts/SSA/ssachartenums.h"
#include "core/common/ifactorymethod.h"

#include <QHash>

#include <functional>

namespace ZData {
namespace SSA {
class SSSACalibration;
class SSSADataScan;
} // namespace SSA
} // namespace ZData

namespace ZChart {
namespace SSA {

class ZSSAChartView;

class SSAChartAxesTransformer : public ZCore::IFactoryMethod
{
public:
    explicit SSAChartAxesTransformer(ZSSAChartView* chart_view);
    ~SSAChartAxesTransformer() override;
    SSAChartAxesTransformer(const SSAChartAxesTransformer&) = delete;
    SSAChartAxesTransformer& operator=(const SSAChartAxesTransformer&) = delete;

    // Binds the services and fills the tables.
    bool create() override;

    void applyAxesRange();
    void applyAxesTitles();

private:
    // Runs the chart type's entry of the table; nothing for a type without one.
    void runFor(const QHash<ESSAChartType, std::function<void()>>& table) const;
    void spectrumAxesRange();
    void spectrumAxesTitles();

    ZData::SSA::SSSACalibration* _ssa_calib = nullptr;
    ZData::SSA::SSSADataScan* _ssa_ds = nullptr;
    ZSSAChartView* _chart_view;
    QHash<ESSAChartType, std::function<void()>> _range_functions;
    QHash<ESSAChartType, std::function<void()>> _title_functions;
};

} // namespace SSA
} // namespace ZChart
