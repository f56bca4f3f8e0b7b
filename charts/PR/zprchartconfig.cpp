/*
 * Implements the PR chart configuration. The constructor gives the shared core a DTF and a loss
 * range object, keeps typed pointers to both, and fills the two static tables (marker types per
 * chart type, chart types per channel) only while they are empty, so the first instance builds
 * them for all. Each per-type getter maps an EPRChartType to a core family through familyOf and
 * asks the core for that family's object. Saving and restoring hand the work to the core's object
 * lists, and a restore then signals the current chart type.
 */
#include "charts/PR/zprchartconfig.h"

#include "charts/PR/config/prconfigdtf.h"
#include "charts/PR/config/prconfiggridstep.h"
#include "charts/PR/config/prconfigloss.h"
#include "charts/PR/config/prconfigphase.h"
#include "charts/PR/config/prconfigswrcircular.h"
#include "charts/PR/config/prconfigswrline.h"
#include "core/common/zassert.h"

namespace ZChart {
namespace PR {

using namespace Config;
using ZChart::Config::VNAChartConfigCore;

// Shared by every instance and keyed by the enumerations' numbers; once filled they stay filled
// for the rest of the process.
QHash<quint16, QVector<EPRChartType>> ZPRChartConfig::s_chart_types;
QHash<quint16, QVector<EPRMarkType>> ZPRChartConfig::s_mark_types;

ZPRChartConfig::ZPRChartConfig()
    : QObject(nullptr)
    , VNAChartConfigCore(new PRConfigDTF(QStringLiteral("DTF")), new PRConfigLoss(QStringLiteral("LOSS")))
{
    // Registers the enum with Qt's metatype system so signalConfigChanged can carry it through
    // queued connections.
    qRegisterMetaType<ZChart::PR::EPRChartType>("ZChart::PR::EPRChartType");
    // The core owns the two objects passed above; the casts give them back with their own class
    // types.
    _dtf = static_cast<PRConfigDTF*>(rangeOf(Family::DTF));
    _loss = static_cast<PRConfigLoss*>(rangeOf(Family::LOSS));

    if (s_mark_types.isEmpty())
        fillMarkTypes();
    if (s_chart_types.isEmpty())
        fillChartTypes();
}

ZPRChartConfig::~ZPRChartConfig() = default;

// UNWRAP_PHASE, GROUP_DELAY, END and any unlisted value reach the default case and map to NONE.
VNAChartConfigCore::Family ZPRChartConfig::familyOf(EPRChartType type)
{
    switch (type) {
    case EPRChartType::SMITH: return Family::SMITH;
    case EPRChartType::POLAR: return Family::POLAR;
    case EPRChartType::PHASE: return Family::PHASE;
    case EPRChartType::LIN_MAG: return Family::LIN_MAG;
    case EPRChartType::LOG_MAG: return Family::LOG_MAG;
    case EPRChartType::SWR: return Family::SWR;
    case EPRChartType::DTF: return Family::DTF;
    case EPRChartType::LOSS: return Family::LOSS;
    case EPRChartType::IMP_ABS: return Family::IMP_ABS;
    case EPRChartType::IMP_RE: return Family::IMP_RE;
    case EPRChartType::IMP_IM: return Family::IMP_IM;
    default: break;
    }
    return Family::NONE;
}

void ZPRChartConfig::fillMarkTypes()
{
    using M = EPRMarkType;
    // Circular charts get the seven readouts; Cartesian ones add minimum and maximum, nine in all.
    const QVector<M> circular{M::TRACE, M::RE_IM, M::MAG, M::LMAG, M::SWR, M::IMPED, M::ADMIT};
    QVector<M> cartesian = circular;
    cartesian << M::MIN_VALUE << M::MAX_VALUE;
    for (EPRChartType type : {EPRChartType::SMITH, EPRChartType::POLAR})
        s_mark_types.insert(quint16(type), circular);
    for (EPRChartType type : {EPRChartType::PHASE, EPRChartType::LIN_MAG, EPRChartType::LOG_MAG, EPRChartType::SWR,
                              EPRChartType::UNWRAP_PHASE, EPRChartType::IMP_ABS, EPRChartType::IMP_RE,
                              EPRChartType::IMP_IM})
        s_mark_types.insert(quint16(type), cartesian);
    // DTF, loss and group delay get their own shorter lists, but every list in both tables still
    // starts with TRACE.
    s_mark_types.insert(quint16(EPRChartType::DTF), {M::TRACE, M::DTF_POINT, M::DTF_PEAK, M::MIN_VALUE, M::MAX_VALUE});
    s_mark_types.insert(quint16(EPRChartType::LOSS), {M::TRACE, M::LOSS, M::MIN_VALUE, M::MAX_VALUE});
    s_mark_types.insert(quint16(EPRChartType::GROUP_DELAY), {M::TRACE, M::MIN_VALUE, M::MAX_VALUE});
}

void ZPRChartConfig::fillChartTypes()
{
    using C = EPRChartType;
    // S11 offers eleven types and S21 five. The first entry of each list is the fallback that the
    // view's restore uses for a chart type the channel does not offer.
    s_chart_types.insert(quint16(ZData::PR::EPRScanChannels::S11),
                         {C::SMITH, C::POLAR, C::PHASE, C::LIN_MAG, C::LOG_MAG, C::SWR, C::DTF, C::LOSS, C::IMP_ABS,
                          C::IMP_RE, C::IMP_IM});
    s_chart_types.insert(quint16(ZData::PR::EPRScanChannels::S21),
                         {C::PHASE, C::UNWRAP_PHASE, C::LIN_MAG, C::LOG_MAG, C::GROUP_DELAY});
}

QVector<EPRChartType> ZPRChartConfig::getChartTypes(ZData::PR::EPRScanChannels channel)
{
    // Clamps the key into 1..2. For example, channel 0 becomes key 1 and channel 7 becomes min(7,
    // 2) = 2, so any channel finds one of the two lists.
    quint16 key = qMin<quint16>(quint16(channel), 2);
    key = qMax<quint16>(key, 1);
    // QHash::value returns an empty vector for a missing key; the assertion reports that case, and
    // the empty vector is still returned.
    const QVector<EPRChartType> chart_types = s_chart_types.value(key);
    Z_ASSERT(!chart_types.empty());
    return chart_types;
}

QVector<EPRMarkType> ZPRChartConfig::getMarkTypes(EPRChartType type)
{
    const QVector<EPRMarkType> mark_types = s_mark_types.value(quint16(type));
    Z_ASSERT(!mark_types.isEmpty());
    return mark_types;
}

void ZPRChartConfig::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void ZPRChartConfig::saveSettings(ZCore::ZSettings& settings)
{
    saveObjects(settings);
}

void ZPRChartConfig::restoreSettings(const ZCore::ZSettings& settings)
{
    restoreObjects(settings);
    // Carries _chart_type as it stands, which is NO_CHART_TYPE if setChartType was never called.
    emit signalConfigChanged(_chart_type);
}

void ZPRChartConfig::notifyConfigChanged(EPRChartType chart_type)
{
    emit signalConfigChanged(chart_type);
}

PRConfigSWR* ZPRChartConfig::getConfigSWR(EPRChartType type) const
{
    // familyOf decides which family is asked for; a type without a family passes NONE to the core.
    return swrOf(familyOf(type));
}

PRConfigSWRCircular* ZPRChartConfig::getConfigSWRCircular(EPRChartType type) const
{
    return swrCircularOf(familyOf(type));
}

PRConfigGridStep* ZPRChartConfig::getConfigGridStep(EPRChartType type) const
{
    return gridStepOf(familyOf(type));
}

PRConfigBase* ZPRChartConfig::getConfigForType(EPRChartType type) const
{
    return rangeOf(familyOf(type));
}

} // namespace PR
} // namespace ZChart
