#pragma once

// The part of a vector chart view's configuration (ZPRChartConfig, ZVRChartConfig) that both classes
// share: the tick counts of the two value axes, and one settings object per chart-type family with
// its construction values, ownership, settings order and lookup by family. The class's
// configuration adds its chart-type enumeration (mapped onto the families), its tables of offered
// chart and mark types, and the Qt signal; it makes its own DTF and loss objects (they speak its
// enumerations) and hands them over at construction.
//
// Settings: the eight groups "DTF", "LOG_MAG", "LIN_MAG", "LOSS", "SMITH", "POLAR", "SWR",
// "LIN_PHASE", in that order, inside the group the owner holds open; the impedance objects keep only
// their display range and are not stored.

#include "charts/common/config/chartconfigfwd.h"

#include <QVector>
#include <QtGlobal>

namespace ZCore {
class IComponentSettings;
class ZSettings;
} // namespace ZCore

namespace ZChart {
namespace Config {

class VNAChartConfigCore
{
public:
    // The chart-type families the objects serve; a class maps each of its chart types onto one.
    enum class Family { SMITH, POLAR, PHASE, LIN_MAG, LOG_MAG, SWR, DTF, LOSS, IMP_ABS, IMP_RE, IMP_IM, NONE };

    // Takes ownership of both.
    VNAChartConfigCore(ChartConfigDTF* dtf, ChartConfigLoss* loss);
    virtual ~VNAChartConfigCore();
    VNAChartConfigCore(const VNAChartConfigCore&) = delete;
    VNAChartConfigCore& operator=(const VNAChartConfigCore&) = delete;

    ChartConfigPhase* getConfigPhase() const { return _phase; }
    ChartConfigSWRLine* getConfigSWRLine() const { return _swr; }
    ChartConfigGridStep* getConfigLogMag() const { return _log_mag; }
    ChartConfigGridStep* getConfigLinMag() const { return _lin_mag; }
    ChartConfigSWRCircular* getConfigSmith() const { return _smith; }
    ChartConfigSWRCircular* getConfigPolar() const { return _polar; }
    ChartConfigBase* getConfigImpAbs() const { return _imp_abs; }
    ChartConfigBase* getConfigImpRe() const { return _imp_re; }
    ChartConfigBase* getConfigImpIm() const { return _imp_im; }

    // SMITH, POLAR, SWR; otherwise assertion "false", null.
    ChartConfigSWR* swrOf(Family family) const;
    // SMITH, POLAR; otherwise assertion "false", null.
    ChartConfigSWRCircular* swrCircularOf(Family family) const;
    // LOG_MAG, LIN_MAG; otherwise assertion "false", null.
    ChartConfigGridStep* gridStepOf(Family family) const;
    // The object whose display range serves the family; null for NONE.
    ChartConfigBase* rangeOf(Family family) const;

    quint16 getDefaultXTicks() const { return _default_x_ticks; }
    quint16 getDefaultYTicks() const { return _default_y_ticks; }
    quint16 getXAxisDefaultTicks() const { return _default_x_ticks; }
    quint16 getYAxisDefaultTicks() const { return _default_y_ticks; }
    void setXAxisUseAltTicks(bool use) { _x_use_alt_ticks = use; }
    bool getXAxisUseAltTicks() const { return _x_use_alt_ticks; }
    void setXAxisAltTicks(quint16 ticks) { _x_alt_ticks = ticks; }
    quint16 getXAxisAltTicks() const { return _x_alt_ticks; }
    void setYAxisUseAltTicks(bool use) { _y_use_alt_ticks = use; }
    bool getYAxisUseAltTicks() const { return _y_use_alt_ticks; }
    void setYAxisAltTicks(quint16 ticks) { _y_alt_ticks = ticks; }
    quint16 getYAxisAltTicks() const { return _y_alt_ticks; }

protected:
    // The eight stored objects in settings order.
    void saveObjects(ZCore::ZSettings& settings);
    void restoreObjects(const ZCore::ZSettings& settings);

private:
    QVector<ZCore::IComponentSettings*> storedObjects() const;

    quint16 _default_x_ticks = 6;
    quint16 _default_y_ticks = 7;
    bool _x_use_alt_ticks = false;
    quint16 _x_alt_ticks = 11;
    bool _y_use_alt_ticks = false;
    quint16 _y_alt_ticks = 13;

    // Owned.
    ChartConfigDTF* _dtf;
    ChartConfigGridStep* _log_mag;
    ChartConfigGridStep* _lin_mag;
    ChartConfigLoss* _loss;
    ChartConfigSWRCircular* _smith;
    ChartConfigSWRCircular* _polar;
    ChartConfigSWRLine* _swr;
    ChartConfigPhase* _phase;
    ChartConfigBase* _imp_abs;
    ChartConfigBase* _imp_re;
    ChartConfigBase* _imp_im;
};

} // namespace Config
} // namespace ZChart
