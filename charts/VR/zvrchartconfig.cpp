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

QVector<EVRChartType> ZVRChartConfig::_chart_types;
QHash<EVRChartType, QVector<EVRMarkType>> ZVRChartConfig::_mark_types;

ZVRChartConfig::ZVRChartConfig() : QObject(nullptr)
{
    qRegisterMetaType<ZChart::VR::EVRChartType>("EVRChartType");
    qRegisterMetaType<ZChart::VR::EVRChartType>("ZChart::VR::EVRChartType");

    _dtf = new VRConfigDTF(QStringLiteral("DTF"));
    _log_mag = new VRConfigGridStep(QStringLiteral("LOG_MAG"), 1.0);
    _log_mag->setGridStep(20);
    _log_mag->setRefLevel(-40.0);
    _log_mag->setRange(-100.0, 20.0);
    _lin_mag = new VRConfigGridStep(QStringLiteral("LIN_MAG"), 1000.0);
    _lin_mag->setGridStep(200);
    _lin_mag->setRefLevel(0.4);
    _lin_mag->setRange(-1.0, 0.2);
    _loss = new VRConfigLoss(QStringLiteral("LOSS"));
    _smith = new VRConfigSWRCircular(QStringLiteral("SMITH"));
    _polar = new VRConfigSWRCircular(QStringLiteral("POLAR"));
    _swr = new VRConfigSWRLine(QStringLiteral("SWR"));
    _swr->setRange(1.0, 5.0);
    _phase = new VRConfigPhase(QStringLiteral("LIN_PHASE"));
    _phase->setRange(-180.0, 180.0);
    _imp_abs = new VRConfigBase(QStringLiteral("IMP_ABS"));
    _imp_re = new VRConfigBase(QStringLiteral("IMP_RE"));
    _imp_im = new VRConfigBase(QStringLiteral("IMP_IM"));

    if (_mark_types.isEmpty())
        fillMarkTypes();
    if (_chart_types.isEmpty())
        fillChartTypes();
}

ZVRChartConfig::~ZVRChartConfig()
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

void ZVRChartConfig::fillMarkTypes()
{
    using C = EVRChartType;
    using M = EVRMarkType;
    const QVector<M> circular{M::TRACE, M::RE_IM, M::MAG, M::LMAG, M::SWR, M::IMPED, M::ADMIT};
    QVector<M> cartesian = circular;
    cartesian << M::MIN_VALUE << M::MAX_VALUE;
    for (C type : {C::SMITH, C::POLAR})
        _mark_types.insert(type, circular);
    for (C type : {C::LIN_PHASE, C::LIN_MAG, C::LOG_MAG, C::SWR})
        _mark_types.insert(type, cartesian);
    _mark_types.insert(C::LOSS, {M::TRACE, M::LOSS, M::MIN_VALUE, M::MAX_VALUE});
    _mark_types.insert(C::DTF, {M::TRACE, M::DTF_POINT, M::DTF_PEAK, M::MIN_VALUE, M::MAX_VALUE});
    for (C type : {C::IMP_ABS, C::IMP_RE, C::IMP_IM})
        _mark_types.insert(type, _mark_types.value(C::LIN_MAG));
}

void ZVRChartConfig::fillChartTypes()
{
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
    const QVector<EVRMarkType> mark_types = _mark_types.value(type);
    Z_ASSERT(!mark_types.isEmpty());
    return mark_types;
}

QVector<ZCore::IComponentSettings*> ZVRChartConfig::storedObjects() const
{
    return {_dtf, _log_mag, _lin_mag, _loss, _smith, _polar, _swr, _phase};
}

void ZVRChartConfig::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void ZVRChartConfig::saveSettings(ZCore::ZSettings& settings)
{
    for (ZCore::IComponentSettings* object : storedObjects())
        object->saveSettings(settings);
}

void ZVRChartConfig::restoreSettings(const ZCore::ZSettings& settings)
{
    for (ZCore::IComponentSettings* object : storedObjects())
        object->restoreSettings(settings);
    emit signalConfigChanged(_chart_type);
}

void ZVRChartConfig::notifyConfigChanged(EVRChartType chart_type)
{
    emit signalConfigChanged(chart_type);
}

VRConfigSWR* ZVRChartConfig::getConfigSWR(EVRChartType type) const
{
    switch (type) {
    case EVRChartType::SMITH: return _smith;
    case EVRChartType::POLAR: return _polar;
    case EVRChartType::SWR: return _swr;
    default: break;
    }
    Z_ASSERT(false);
    return nullptr;
}

VRConfigSWRCircular* ZVRChartConfig::getConfigSWRCircular(EVRChartType type) const
{
    switch (type) {
    case EVRChartType::SMITH: return _smith;
    case EVRChartType::POLAR: return _polar;
    default: break;
    }
    Z_ASSERT(false);
    return nullptr;
}

VRConfigGridStep* ZVRChartConfig::getConfigGridStep(EVRChartType type) const
{
    switch (type) {
    case EVRChartType::LOG_MAG: return _log_mag;
    case EVRChartType::LIN_MAG: return _lin_mag;
    default: break;
    }
    Z_ASSERT(false);
    return nullptr;
}

} // namespace VR
} // namespace ZChart
