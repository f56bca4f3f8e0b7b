/*
 * Builds the VR chart configuration over the shared vector-chart core, handing the DTF and loss
 * objects to the core at construction and keeping typed pointers to them. Per-type getters map an
 * EVRChartType to a core family and ask the core for that family's object. Two static tables, the
 * offered chart types and the allowed mark types per chart type, are filled by the first instance
 * and then only read.
 */
#include "charts/VR/zvrchartconfig.h"

#include "charts/VR/config/vrconfigbase.h"
#include "charts/VR/config/vrconfigdtf.h"
#include "charts/VR/config/vrconfiggridstep.h"
#include "charts/VR/config/vrconfigloss.h"
#include "charts/VR/config/vrconfigphase.h"
#include "charts/VR/config/vrconfigswrcircular.h"
#include "charts/VR/config/vrconfigswrline.h"
#include "core/common/zassert.h"

namespace ZChart {
namespace VR {

using namespace Config;
using ZChart::Config::VNAChartConfigCore;

// Both tables stay empty until the first configuration is constructed.
QVector<EVRChartType> ZVRChartConfig::_chart_types;
QHash<EVRChartType, QVector<EVRMarkType>> ZVRChartConfig::_mark_types;

ZVRChartConfig::ZVRChartConfig()
    : QObject(nullptr)
    , VNAChartConfigCore(new VRConfigDTF(QStringLiteral("DTF")), new VRConfigLoss(QStringLiteral("LOSS")))
{
    // Registers the type under both spellings, so the signal argument resolves in the meta-type
    // system either way.
    qRegisterMetaType<ZChart::VR::EVRChartType>("EVRChartType");
    qRegisterMetaType<ZChart::VR::EVRChartType>("ZChart::VR::EVRChartType");
    // The core returns base pointers. These casts hold because the objects are exactly the two
    // passed to the core above.
    _dtf = static_cast<VRConfigDTF*>(rangeOf(Family::DTF));
    _loss = static_cast<VRConfigLoss*>(rangeOf(Family::LOSS));

    // Only the first instance fills each table; later instances find them filled and skip.
    if (_mark_types.isEmpty())
        fillMarkTypes();
    if (_chart_types.isEmpty())
        fillChartTypes();
}

ZVRChartConfig::~ZVRChartConfig() = default;

// END, the unset 0xFFFF and any other unmapped value give NONE, for which the core's getters yield
// null.
VNAChartConfigCore::Family ZVRChartConfig::familyOf(EVRChartType type)
{
    switch (type) {
    case EVRChartType::SMITH: return Family::SMITH;
    case EVRChartType::POLAR: return Family::POLAR;
    case EVRChartType::LIN_PHASE: return Family::PHASE;
    case EVRChartType::LIN_MAG: return Family::LIN_MAG;
    case EVRChartType::LOG_MAG: return Family::LOG_MAG;
    case EVRChartType::SWR: return Family::SWR;
    case EVRChartType::DTF: return Family::DTF;
    case EVRChartType::LOSS: return Family::LOSS;
    case EVRChartType::IMP_ABS: return Family::IMP_ABS;
    case EVRChartType::IMP_RE: return Family::IMP_RE;
    case EVRChartType::IMP_IM: return Family::IMP_IM;
    default: break;
    }
    return Family::NONE;
}

void ZVRChartConfig::fillMarkTypes()
{
    using C = EVRChartType;
    using M = EVRMarkType;
    // Circular charts get no MIN_VALUE or MAX_VALUE. The cartesian list adds them, so SMITH has 7
    // mark types and LIN_MAG has 9.
    const QVector<M> circular{M::TRACE, M::RE_IM, M::MAG, M::LMAG, M::SWR, M::IMPED, M::ADMIT};
    QVector<M> cartesian = circular;
    cartesian << M::MIN_VALUE << M::MAX_VALUE;
    for (C type : {C::SMITH, C::POLAR})
        _mark_types.insert(type, circular);
    for (C type : {C::LIN_PHASE, C::LIN_MAG, C::LOG_MAG, C::SWR})
        _mark_types.insert(type, cartesian);
    _mark_types.insert(C::LOSS, {M::TRACE, M::LOSS, M::MIN_VALUE, M::MAX_VALUE});
    _mark_types.insert(C::DTF, {M::TRACE, M::DTF_POINT, M::DTF_PEAK, M::MIN_VALUE, M::MAX_VALUE});
    // Copies LIN_MAG's list, so this must run after LIN_MAG is inserted; otherwise the impedance
    // charts would get an empty list.
    for (C type : {C::IMP_ABS, C::IMP_RE, C::IMP_IM})
        _mark_types.insert(type, _mark_types.value(C::LIN_MAG));
}

void ZVRChartConfig::fillChartTypes()
{
    // Takes every numeric value below END in order, so the enum values from 0 to END-1 must all be
    // real chart types.
    for (quint16 type = 0; type < quint16(EVRChartType::END); ++type)
        _chart_types << EVRChartType(type);
}

QVector<EVRChartType> ZVRChartConfig::getChartTypes()
{
    Z_ASSERT(!_chart_types.isEmpty());
    return _chart_types;
}

QVector<EVRMarkType> ZVRChartConfig::getMarkTypes(EVRChartType type)
{
    // value() returns an empty vector for a type without an entry, which trips the assertion.
    const QVector<EVRMarkType> mark_types = _mark_types.value(type);
    Z_ASSERT(!mark_types.isEmpty());
    return mark_types;
}

void ZVRChartConfig::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void ZVRChartConfig::saveSettings(ZCore::ZSettings& settings)
{
    saveObjects(settings);
}

void ZVRChartConfig::restoreSettings(const ZCore::ZSettings& settings)
{
    restoreObjects(settings);
    // After restoring, emits once for the current chart type so the view lays out its axes and
    // series again.
    emit signalConfigChanged(_chart_type);
}

void ZVRChartConfig::notifyConfigChanged(EVRChartType chart_type)
{
    // Emitted for the given type, which may differ from the stored chart type.
    emit signalConfigChanged(chart_type);
}

VRConfigSWR* ZVRChartConfig::getConfigSWR(EVRChartType type) const
{
    // Each getter resolves the family first, then takes the core's object for that family.
    return swrOf(familyOf(type));
}

VRConfigSWRCircular* ZVRChartConfig::getConfigSWRCircular(EVRChartType type) const
{
    return swrCircularOf(familyOf(type));
}

VRConfigGridStep* ZVRChartConfig::getConfigGridStep(EVRChartType type) const
{
    return gridStepOf(familyOf(type));
}

VRConfigBase* ZVRChartConfig::getConfigForType(EVRChartType type) const
{
    return rangeOf(familyOf(type));
}

} // namespace VR
} // namespace ZChart
