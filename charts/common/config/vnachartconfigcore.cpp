/*
 * Builds and owns the per-family chart settings objects that the vector chart configurations
 * share, and gives each its starting grid step, reference level or display range. Save and restore
 * run over eight of these objects in one fixed order, and a Family value maps to the object that
 * serves it. The DTF and loss objects come from the caller and the other nine are made here. The
 * destructor deletes all eleven, so each pointer stays valid for the whole life of this object.
 */
#include "charts/common/config/vnachartconfigcore.h"

#include "charts/common/config/chartconfigdtf.h"
#include "charts/common/config/chartconfiggridstep.h"
#include "charts/common/config/chartconfigloss.h"
#include "charts/common/config/chartconfigphase.h"
#include "charts/common/config/chartconfigswrcircular.h"
#include "charts/common/config/chartconfigswrline.h"
#include "core/common/zassert.h"

namespace ZChart {
namespace Config {

VNAChartConfigCore::VNAChartConfigCore(ChartConfigDTF* dtf, ChartConfigLoss* loss)
    : _dtf(dtf)
    , _log_mag(new ChartConfigGridStep(QStringLiteral("LOG_MAG"), 1.0))
    , _lin_mag(new ChartConfigGridStep(QStringLiteral("LIN_MAG"), 1000.0))
    , _loss(loss)
    , _smith(new ChartConfigSWRCircular(QStringLiteral("SMITH")))
    , _polar(new ChartConfigSWRCircular(QStringLiteral("POLAR")))
    , _swr(new ChartConfigSWRLine(QStringLiteral("SWR")))
    , _phase(new ChartConfigPhase(QStringLiteral("LIN_PHASE")))
    , _imp_abs(new ChartConfigBase(QStringLiteral("IMP_ABS")))
    , _imp_re(new ChartConfigBase(QStringLiteral("IMP_RE")))
    , _imp_im(new ChartConfigBase(QStringLiteral("IMP_IM")))
{
    // These are the starting values before any restore; restoreObjects can later replace them for
    // the stored objects.
    _log_mag->setGridStep(20.0f);
    _log_mag->setRefLevel(-40.0);
    _log_mag->setDisplayRange(-100.0, 20.0);
    _lin_mag->setGridStep(200.0f);
    _lin_mag->setRefLevel(0.4);
    _lin_mag->setDisplayRange(-1.0, 0.2);
    _swr->setDisplayRange(1.0, 5.0);
    _phase->setDisplayRange(-180.0, 180.0);
}

VNAChartConfigCore::~VNAChartConfigCore()
{
    // The DTF and loss objects are deleted too, because the constructor took ownership of them.
    // Copying is deleted so that no second instance frees them again.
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

// This order is the order in which the groups are written and read back. The three impedance
// objects are left out, so their display ranges are never saved or restored.
QVector<ZCore::IComponentSettings*> VNAChartConfigCore::storedObjects() const
{
    return {_dtf, _log_mag, _lin_mag, _loss, _smith, _polar, _swr, _phase};
}

void VNAChartConfigCore::saveObjects(ZCore::ZSettings& settings)
{
    for (ZCore::IComponentSettings* object : storedObjects())
        object->saveSettings(settings);
}

void VNAChartConfigCore::restoreObjects(const ZCore::ZSettings& settings)
{
    for (ZCore::IComponentSettings* object : storedObjects())
        object->restoreSettings(settings);
}

// Only SMITH, POLAR and SWR resolve. Any other family, NONE included, reaches Z_ASSERT(false) and
// then returns null.
ChartConfigSWR* VNAChartConfigCore::swrOf(Family family) const
{
    switch (family) {
    case Family::SMITH: return _smith;
    case Family::POLAR: return _polar;
    case Family::SWR: return _swr;
    default: break;
    }
    Z_ASSERT(false);
    return nullptr;
}

ChartConfigSWRCircular* VNAChartConfigCore::swrCircularOf(Family family) const
{
    switch (family) {
    case Family::SMITH: return _smith;
    case Family::POLAR: return _polar;
    default: break;
    }
    Z_ASSERT(false);
    return nullptr;
}

// Only the two magnitude families own a grid-step object; the rest fall through to the assertion
// and null.
ChartConfigGridStep* VNAChartConfigCore::gridStepOf(Family family) const
{
    switch (family) {
    case Family::LOG_MAG: return _log_mag;
    case Family::LIN_MAG: return _lin_mag;
    default: break;
    }
    Z_ASSERT(false);
    return nullptr;
}

// Unlike the other lookups, an unmatched family such as NONE returns null with no assertion, so
// callers test the result.
ChartConfigBase* VNAChartConfigCore::rangeOf(Family family) const
{
    switch (family) {
    case Family::SMITH: return _smith;
    case Family::POLAR: return _polar;
    case Family::PHASE: return _phase;
    case Family::LIN_MAG: return _lin_mag;
    case Family::LOG_MAG: return _log_mag;
    case Family::SWR: return _swr;
    case Family::DTF: return _dtf;
    case Family::LOSS: return _loss;
    case Family::IMP_ABS: return _imp_abs;
    case Family::IMP_RE: return _imp_re;
    case Family::IMP_IM: return _imp_im;
    default: break;
    }
    return nullptr;
}

} // namespace Config
} // namespace ZChart
