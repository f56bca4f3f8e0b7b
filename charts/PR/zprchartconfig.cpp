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

QHash<quint16, QVector<EPRChartType>> ZPRChartConfig::s_chart_types;
QHash<quint16, QVector<EPRMarkType>> ZPRChartConfig::s_mark_types;

ZPRChartConfig::ZPRChartConfig() : QObject(nullptr)
{
    qRegisterMetaType<ZChart::PR::EPRChartType>("ZChart::PR::EPRChartType");

    _dtf = new PRConfigDTF(QStringLiteral("DTF"));
    _log_mag = new PRConfigGridStep(QStringLiteral("LOG_MAG"), 1.0);
    _log_mag->setGridStep(20.0f);
    _log_mag->setRefLevel(-40.0);
    _log_mag->setDisplayRange(-100.0, 20.0);
    _lin_mag = new PRConfigGridStep(QStringLiteral("LIN_MAG"), 1000.0);
    _lin_mag->setGridStep(200.0f);
    _lin_mag->setRefLevel(0.4);
    _lin_mag->setDisplayRange(-1.0, 0.2);
    _loss = new PRConfigLoss(QStringLiteral("LOSS"));
    _smith = new PRConfigSWRCircular(QStringLiteral("SMITH"));
    _polar = new PRConfigSWRCircular(QStringLiteral("POLAR"));
    _swr = new PRConfigSWRLine(QStringLiteral("SWR"));
    _swr->setDisplayRange(1.0, 5.0);
    _phase = new PRConfigPhase(QStringLiteral("LIN_PHASE"));
    _phase->setDisplayRange(-180.0, 180.0);
    _imp_abs = new PRConfigBase(QStringLiteral("IMP_ABS"));
    _imp_re = new PRConfigBase(QStringLiteral("IMP_RE"));
    _imp_im = new PRConfigBase(QStringLiteral("IMP_IM"));

    if (s_mark_types.isEmpty())
        fillMarkTypes();
    if (s_chart_types.isEmpty())
        fillChartTypes();
}

ZPRChartConfig::~ZPRChartConfig()
{
    delete _dtf;
    delete _log_mag;
    delete _lin_mag;
    delete _loss;
    delete _smith;
    delete _polar;
    delete _swr;
    delete _phase;
    delete _imp_abs;
    delete _imp_re;
    delete _imp_im;
}

void ZPRChartConfig::fillMarkTypes()
{
    using M = EPRMarkType;
    const QVector<M> circular{M::TRACE, M::RE_IM, M::MAG, M::LMAG, M::SWR, M::IMPED, M::ADMIT};
    QVector<M> cartesian = circular;
    cartesian << M::MIN_VALUE << M::MAX_VALUE;
    for (EPRChartType type : {EPRChartType::SMITH, EPRChartType::POLAR})
        s_mark_types.insert(quint16(type), circular);
    for (EPRChartType type : {EPRChartType::PHASE, EPRChartType::LIN_MAG, EPRChartType::LOG_MAG, EPRChartType::SWR,
                              EPRChartType::UNWRAP_PHASE, EPRChartType::IMP_ABS, EPRChartType::IMP_RE,
                              EPRChartType::IMP_IM})
        s_mark_types.insert(quint16(type), cartesian);
    s_mark_types.insert(quint16(EPRChartType::DTF), {M::TRACE, M::DTF_POINT, M::DTF_PEAK, M::MIN_VALUE, M::MAX_VALUE});
    s_mark_types.insert(quint16(EPRChartType::LOSS), {M::TRACE, M::LOSS, M::MIN_VALUE, M::MAX_VALUE});
    s_mark_types.insert(quint16(EPRChartType::GROUP_DELAY), {M::TRACE, M::MIN_VALUE, M::MAX_VALUE});
}

void ZPRChartConfig::fillChartTypes()
{
    using C = EPRChartType;
    s_chart_types.insert(quint16(ZData::PR::EPRScanChannels::S11),
                         {C::SMITH, C::POLAR, C::PHASE, C::LIN_MAG, C::LOG_MAG, C::SWR, C::DTF, C::LOSS, C::IMP_ABS,
                          C::IMP_RE, C::IMP_IM});
    s_chart_types.insert(quint16(ZData::PR::EPRScanChannels::S21),
                         {C::PHASE, C::UNWRAP_PHASE, C::LIN_MAG, C::LOG_MAG, C::GROUP_DELAY});
}

QVector<EPRChartType> ZPRChartConfig::getChartTypes(ZData::PR::EPRScanChannels channel)
{
    quint16 key = qMin<quint16>(quint16(channel), 2);
    key = qMax<quint16>(key, 1);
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

QVector<ZCore::IComponentSettings*> ZPRChartConfig::storedObjects() const
{
    return {_dtf, _log_mag, _lin_mag, _loss, _smith, _polar, _swr, _phase};
}

void ZPRChartConfig::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void ZPRChartConfig::saveSettings(ZCore::ZSettings& settings)
{
    for (ZCore::IComponentSettings* object : storedObjects())
        object->saveSettings(settings);
}

void ZPRChartConfig::restoreSettings(const ZCore::ZSettings& settings)
{
    for (ZCore::IComponentSettings* object : storedObjects())
        object->restoreSettings(settings);
    emit signalConfigChanged(_chart_type);
}

void ZPRChartConfig::notifyConfigChanged(EPRChartType chart_type)
{
    emit signalConfigChanged(chart_type);
}

PRConfigSWR* ZPRChartConfig::getConfigSWR(EPRChartType type) const
{
    switch (type) {
    case EPRChartType::SMITH: return _smith;
    case EPRChartType::POLAR: return _polar;
    case EPRChartType::SWR: return _swr;
    default: break;
    }
    Z_ASSERT(false);
    return nullptr;
}

PRConfigSWRCircular* ZPRChartConfig::getConfigSWRCircular(EPRChartType type) const
{
    switch (type) {
    case EPRChartType::SMITH: return _smith;
    case EPRChartType::POLAR: return _polar;
    default: break;
    }
    Z_ASSERT(false);
    return nullptr;
}

PRConfigGridStep* ZPRChartConfig::getConfigGridStep(EPRChartType type) const
{
    switch (type) {
    case EPRChartType::LOG_MAG: return _log_mag;
    case EPRChartType::LIN_MAG: return _lin_mag;
    default: break;
    }
    Z_ASSERT(false);
    return nullptr;
}

PRConfigBase* ZPRChartConfig::getConfigForType(EPRChartType type) const
{
    switch (type) {
    case EPRChartType::SMITH: return _smith;
    case EPRChartType::POLAR: return _polar;
    case EPRChartType::PHASE: return _phase;
    case EPRChartType::LIN_MAG: return _lin_mag;
    case EPRChartType::LOG_MAG: return _log_mag;
    case EPRChartType::SWR: return _swr;
    case EPRChartType::DTF: return _dtf;
    case EPRChartType::LOSS: return _loss;
    case EPRChartType::IMP_ABS: return _imp_abs;
    case EPRChartType::IMP_RE: return _imp_re;
    case EPRChartType::IMP_IM: return _imp_im;
    default: break;
    }
    return nullptr;
}

} // namespace PR
} // namespace ZChart
