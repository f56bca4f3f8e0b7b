/*
 * Lays out PR chart axes by chart type through two tables, filled once in create(), that map each
 * type to a range rule and a title rule. Most rules are shared axis routines of the base
 * transformer; unwrapped phase and group delay have their own fixed ranges here. The base class
 * reaches the view, configuration, scan range, loss unit and DTF domain title through the
 * overrides below. These overrides fall back to defaults when the view or configuration is
 * missing.
 */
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
    using T = PRChartAxesTransformer;
    using B = AVNAAxesTransformer;
    // Wraps a base-class member routine, called on this transformer, as a table entry.
    auto bind = [this](void (B::*rule)()) { return std::function<void()>(std::bind(rule, this)); };
    auto add = [this](EPRChartType type, std::function<void()> ranges, std::function<void()> titles) {
        _axes_ranges.insert(quint16(type), std::move(ranges));
        // A null title rule adds no entry, which is how SMITH and POLAR keep their titles.
        if (titles)
            _axes_titles.insert(quint16(type), std::move(titles));
    };
    add(EPRChartType::LOG_MAG, [this] { setAxesGrid(Family::LOG_MAG); }, bind(&T::setTitlesLogMag));
    add(EPRChartType::LIN_MAG, [this] { setAxesGrid(Family::LIN_MAG); }, bind(&T::setTitlesLinMag));
    add(EPRChartType::PHASE, [this] { setAxesGrid(Family::PHASE); }, bind(&T::setTitlesPhase));
    add(EPRChartType::SWR, bind(&T::setAxesSWR), bind(&T::setTitlesSWR));
    add(EPRChartType::SMITH, bind(&T::setAxesCircular), nullptr);
    // POLAR copies SMITH's range rule, so this line must follow SMITH's entry. Before it, value()
    // would return an empty std::function, and calling that would throw std::bad_function_call.
    _axes_ranges.insert(quint16(EPRChartType::POLAR), _axes_ranges.value(quint16(EPRChartType::SMITH)));
    add(EPRChartType::LOSS, bind(&T::setAxesLoss), bind(&T::setTitlesLoss));
    add(EPRChartType::DTF, bind(&T::setAxesDTF), bind(&T::setTitlesDTF));
    add(EPRChartType::UNWRAP_PHASE, [this] { setAxesUnwrapPhase(); }, bind(&T::setTitlesPhase));
    add(EPRChartType::GROUP_DELAY, [this] { setAxesGroupDelay(); }, [this] { setTitlesGroupDelay(); });
    add(EPRChartType::IMP_ABS, bind(&T::setAxesImpedance), bind(&T::setTitlesImpedance));
    // The impedance component types share the magnitude's rules, copied after IMP_ABS is added for
    // the same reason.
    for (EPRChartType copy : {EPRChartType::IMP_RE, EPRChartType::IMP_IM}) {
        _axes_ranges.insert(quint16(copy), _axes_ranges.value(quint16(EPRChartType::IMP_ABS)));
        _axes_titles.insert(quint16(copy), _axes_titles.value(quint16(EPRChartType::IMP_ABS)));
    }
    return true;
}

void PRChartAxesTransformer::updateAxesRanges(const EPRChartType& type)
{
    const auto rule = _axes_ranges.constFind(quint16(type));
    // Types with no range rule, such as END, leave the axes untouched.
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

ZChart::Abstract::AVNAChartView* PRChartAxesTransformer::chartView() const
{
    return _chart_view;
}

ZChart::Config::VNAChartConfigCore* PRChartAxesTransformer::configCore() const
{
    return _chart_view ? _chart_view->getChartConfig() : nullptr;
}

bool PRChartAxesTransformer::scanRangeMHz(double& start_mhz, double& stop_mhz, int& points) const
{
    // Reads the scan range through the data scan found in create(), so a call before create()
    // passes a null scan.
    return readScanRangeMHz(_pr_ds, start_mhz, stop_mhz, points);
}

QString PRChartAxesTransformer::lossUnitText() const
{
    const ZPRChartConfig* config = _chart_view ? _chart_view->getChartConfig() : nullptr;
    // Without a view or configuration the unit falls back to dB.
    return EnumPrinter::toString(config ? config->getConfigLoss()->getLossType() : EPRLossType::DB);
}

QString PRChartAxesTransformer::dtfDomainTitle() const
{
    const ZPRChartConfig* config = _chart_view ? _chart_view->getChartConfig() : nullptr;
    // Without a configuration the domain falls back to time.
    const EPRDTFDomain domain = config ? config->getConfigDTF()->getDomain() : EPRDTFDomain::TIME;
    return AxisTitles::titled(EnumPrinter::toString(domain), EnumPrinter::toUnitString(domain));
}

void PRChartAxesTransformer::setAxesUnwrapPhase()
{
    setFrequencyXAxis();
    setYAxis(-180.0, 180.0, "%i");
}

void PRChartAxesTransformer::setAxesGroupDelay()
{
    setFrequencyXAxis();
    // A fixed Y range of -20 to 20 with three decimals, which fitYAxisToData can later replace.
    setYAxis(-20.0, 20.0, "%.3f");
}

void PRChartAxesTransformer::setTitlesGroupDelay()
{
    const TranslateRegistry& tr = TranslateRegistry::instance();
    setTitles(AxisTitles::frequencyMHz(), AxisTitles::titled(tr.axis_title_group_delay, tr.derived_units.nano_second));
}

} // namespace PR
} // namespace ZChart
