/*
 * Gives the shared AVNAAxesTransformer rules what a VR view needs: the view, its configuration,
 * the scan range in MHz and the loss and DTF titles. It also dispatches those rules by chart type
 * through two tables. initFactory must run before applyRanges or applyTitles; until then both
 * tables are empty and those calls do nothing.
 */
#include "charts/VR/vrchartaxestransformer.h"

#include "charts/VR/config/vrconfigdtf.h"
#include "charts/VR/config/vrconfigloss.h"
#include "charts/VR/vrchartenumprinter.h"
#include "charts/VR/vrservicelookup.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "charts/common/axistitles.h"
#include "core/common/zassert.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"

namespace ZChart {
namespace VR {

VRChartAxesTransformer::VRChartAxesTransformer(ZVRChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

VRChartAxesTransformer::~VRChartAxesTransformer() = default;

bool VRChartAxesTransformer::initFactory()
{
    // Looked up only here; if it is not found, scanRangeMHz keeps returning false.
    _vr_ds = findVRDataScan();
    Z_ASSERT((_vr_ds) != nullptr);
    using T = VRChartAxesTransformer;
    using C = EVRChartType;
    // Wraps a member rule of the shared base as a std::function bound to this; every table entry
    // holds this pointer.
    auto bind = [this](void (AVNAAxesTransformer::*rule)()) { return std::function<void()>(std::bind(rule, this)); };
    // The magnitude and phase charts share one grid rule, picked by family.
    _ranges.insert(C::LOG_MAG, [this] { setAxesGrid(Family::LOG_MAG); });
    _ranges.insert(C::LIN_MAG, [this] { setAxesGrid(Family::LIN_MAG); });
    _ranges.insert(C::LIN_PHASE, [this] { setAxesGrid(Family::PHASE); });
    _ranges.insert(C::SWR, bind(&T::setAxesSWR));
    _ranges.insert(C::SMITH, bind(&T::setAxesCircular));
    // Copies the entry already stored under SMITH, so SMITH must be inserted first; otherwise
    // value() returns an empty std::function, and calling it throws std::bad_function_call.
    _ranges.insert(C::POLAR, _ranges.value(C::SMITH));
    _ranges.insert(C::LOSS, bind(&T::setAxesLoss));
    _ranges.insert(C::DTF, bind(&T::setAxesDTF));
    _ranges.insert(C::IMP_ABS, bind(&T::setAxesImpedance));
    // The three impedance charts share one range rule, so it is inserted once and copied.
    _ranges.insert(C::IMP_RE, _ranges.value(C::IMP_ABS));
    _ranges.insert(C::IMP_IM, _ranges.value(C::IMP_ABS));

    // SMITH and POLAR get no title entry, so applyTitles leaves their titles as they are.
    _titles.insert(C::LOG_MAG, bind(&T::setTitlesLogMag));
    _titles.insert(C::LIN_MAG, bind(&T::setTitlesLinMag));
    _titles.insert(C::LIN_PHASE, bind(&T::setTitlesPhase));
    _titles.insert(C::SWR, bind(&T::setTitlesSWR));
    _titles.insert(C::LOSS, bind(&T::setTitlesLoss));
    _titles.insert(C::DTF, bind(&T::setTitlesDTF));
    _titles.insert(C::IMP_ABS, bind(&T::setTitlesImpedance));
    _titles.insert(C::IMP_RE, _titles.value(C::IMP_ABS));
    _titles.insert(C::IMP_IM, _titles.value(C::IMP_ABS));
    // Returns true even when no data scan was found.
    return true;
}

void VRChartAxesTransformer::applyRanges(EVRChartType type)
{
    const auto rule = _ranges.constFind(type);
    // A type with no entry, such as END, does nothing.
    if (rule != _ranges.constEnd())
        rule.value()();
}

void VRChartAxesTransformer::applyTitles()
{
    if (!_chart_view)
        return;
    // Uses the view's current type, whereas applyRanges takes the type as an argument.
    const auto rule = _titles.constFind(_chart_view->getChartType());
    if (rule != _titles.constEnd())
        rule.value()();
}

ZChart::Abstract::AVNAChartView* VRChartAxesTransformer::chartView() const
{
    return _chart_view;
}

ZChart::Config::VNAChartConfigCore* VRChartAxesTransformer::configCore() const
{
    return _chart_view ? _chart_view->getChartConfig() : nullptr;
}

// When this returns false, the three outputs are left untouched.
bool VRChartAxesTransformer::scanRangeMHz(double& start_mhz, double& stop_mhz, int& points) const
{
    const ZData::VR::DS::VRRangeSliced* range = _vr_ds ? _vr_ds->getScanRange() : nullptr;
    if (!range)
        return false;
    start_mhz = range->getStart().toMHz();
    stop_mhz = range->getStop().toMHz();
    points = range->getPoints();
    return true;
}

QString VRChartAxesTransformer::lossUnitText() const
{
    const ZVRChartConfig* config = _chart_view ? _chart_view->getChartConfig() : nullptr;
    // Without a configuration the unit falls back to dB.
    return EnumPrinter::toString(config ? config->getConfigLoss()->getLossType() : EVRLossType::DB);
}

QString VRChartAxesTransformer::dtfDomainTitle() const
{
    const ZVRChartConfig* config = _chart_view ? _chart_view->getChartConfig() : nullptr;
    // Without a configuration the title falls back to the time domain; the domain's name and unit
    // are joined into one axis title.
    const EVRDTFDomain domain = config ? config->getConfigDTF()->getDomain() : EVRDTFDomain::TIME;
    return AxisTitles::titled(EnumPrinter::toString(domain), EnumPrinter::toUnitString(domain));
}

} // namespace VR
} // namespace ZChart
