#pragma once

// The configuration of one PR chart view: the chart type it shows, the tick counts of its two value
// axes, and one settings object per chart-type family (Config::PRConfig*). It also holds two tables
// shared by the whole PR chart layer: the chart types a view may show per scan channel, and the
// marker types allowed per chart type; the first configuration constructed fills them.
//
// The view saves and restores the configuration inside its own group, so the per-type groups lie at
// Charts / <corner> / <key>. The chart settings pages change a per-type object through the getters
// below and then call notifyConfigChanged(type); the view answers signalConfigChanged by laying out
// its axes and series again.

#include "charts/PR/prchartenums.h"
#include "charts/common/config/chartconfigfwd.h"
#include "core/common/isettingsrestorable.h"
#include "core/services/PR/prtypes.h"

#include <QHash>
#include <QObject>
#include <QVector>

namespace ZChart {
namespace PR {

namespace Config {
// The PR names of the shared family (charts/PR/config); loss and DTF are thin subclasses.
using PRConfigBase = ZChart::Config::ChartConfigBase;
using PRConfigGridStep = ZChart::Config::ChartConfigGridStep;
using PRConfigPhase = ZChart::Config::ChartConfigPhase;
using PRConfigSWR = ZChart::Config::ChartConfigSWR;
using PRConfigSWRCircular = ZChart::Config::ChartConfigSWRCircular;
using PRConfigSWRLine = ZChart::Config::ChartConfigSWRLine;
class PRConfigDTF;
class PRConfigLoss;
} // namespace Config

class ZPRChartConfig : public QObject, public ZCore::IComponentSettings
{
    Q_OBJECT

public:
    ZPRChartConfig();
    ~ZPRChartConfig() override;

    // Writes nothing: the per-type groups need no defaults.
    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    // The eight groups "DTF", "LOG_MAG", "LIN_MAG", "LOSS", "SMITH", "POLAR", "SWR", "LIN_PHASE".
    void saveSettings(ZCore::ZSettings& settings) override;
    // The same eight, then signalConfigChanged(current chart type).
    void restoreSettings(const ZCore::ZSettings& settings) override;

    void notifyConfigChanged(EPRChartType chart_type);

    Config::PRConfigDTF* getConfigDTF() const { return _dtf; }
    Config::PRConfigLoss* getConfigLoss() const { return _loss; }
    Config::PRConfigPhase* getConfigPhase() const { return _phase; }
    Config::PRConfigSWRLine* getConfigSWRLine() const { return _swr; }
    Config::PRConfigGridStep* getConfigLogMag() const { return _log_mag; }
    Config::PRConfigGridStep* getConfigLinMag() const { return _lin_mag; }
    Config::PRConfigSWRCircular* getConfigSmith() const { return _smith; }
    Config::PRConfigSWRCircular* getConfigPolar() const { return _polar; }
    Config::PRConfigBase* getConfigImpAbs() const { return _imp_abs; }
    Config::PRConfigBase* getConfigImpRe() const { return _imp_re; }
    Config::PRConfigBase* getConfigImpIm() const { return _imp_im; }
    // SMITH, POLAR, SWR; any other type: assertion "false", null.
    Config::PRConfigSWR* getConfigSWR(EPRChartType type) const;
    // SMITH, POLAR; otherwise assertion, null.
    Config::PRConfigSWRCircular* getConfigSWRCircular(EPRChartType type) const;
    // LOG_MAG, LIN_MAG; otherwise assertion, null.
    Config::PRConfigGridStep* getConfigGridStep(EPRChartType type) const;
    // The object whose display range serves the chart type; null for UNWRAP_PHASE, GROUP_DELAY, END.
    Config::PRConfigBase* getConfigForType(EPRChartType type) const;

    quint16 getDefaultXTicks() const { return _default_x_ticks; }
    quint16 getDefaultYTicks() const { return _default_y_ticks; }
    void setXAxisUseAltTicks(bool use) { _x_use_alt_ticks = use; }
    bool getXAxisUseAltTicks() const { return _x_use_alt_ticks; }
    void setXAxisAltTicks(quint16 ticks) { _x_alt_ticks = ticks; }
    quint16 getXAxisAltTicks() const { return _x_alt_ticks; }
    void setYAxisUseAltTicks(bool use) { _y_use_alt_ticks = use; }
    bool getYAxisUseAltTicks() const { return _y_use_alt_ticks; }
    void setYAxisAltTicks(quint16 ticks) { _y_alt_ticks = ticks; }
    quint16 getYAxisAltTicks() const { return _y_alt_ticks; }
    void setChartType(EPRChartType type) { _chart_type = type; }
    EPRChartType getChartType() const { return _chart_type; }

    // The chart types offered on a channel, in offer order (the first is the channel's fallback):
    // channels 0 and 1 give the S11 list, 2 and above the S21 list.
    static QVector<EPRChartType> getChartTypes(ZData::PR::EPRScanChannels channel);
    // The marker types allowed on a chart type, TRACE first; empty (assertion) for END.
    static QVector<EPRMarkType> getMarkTypes(EPRChartType type);

    static constexpr quint16 NO_CHART_TYPE = 0xFFFF;

Q_SIGNALS:
    void signalConfigChanged(ZChart::PR::EPRChartType chart_type);

private:
    static void fillMarkTypes();
    static void fillChartTypes();

    // Objects saved and restored, in order.
    QVector<ZCore::IComponentSettings*> storedObjects() const;

    quint16 _default_x_ticks = 6;
    quint16 _default_y_ticks = 7;
    bool _x_use_alt_ticks = false;
    quint16 _x_alt_ticks = 11;
    bool _y_use_alt_ticks = false;
    quint16 _y_alt_ticks = 13;
    EPRChartType _chart_type = EPRChartType(NO_CHART_TYPE);

    // Owned.
    Config::PRConfigDTF* _dtf = nullptr;
    Config::PRConfigGridStep* _log_mag = nullptr;
    Config::PRConfigGridStep* _lin_mag = nullptr;
    Config::PRConfigLoss* _loss = nullptr;
    Config::PRConfigSWRCircular* _smith = nullptr;
    Config::PRConfigSWRCircular* _polar = nullptr;
    Config::PRConfigSWRLine* _swr = nullptr;
    Config::PRConfigPhase* _phase = nullptr;
    Config::PRConfigBase* _imp_abs = nullptr;
    Config::PRConfigBase* _imp_re = nullptr;
    Config::PRConfigBase* _imp_im = nullptr;

    // Keyed by the enumerations' numbers.
    static QHash<quint16, QVector<EPRChartType>> s_chart_types;
    static QHash<quint16, QVector<EPRMarkType>> s_mark_types;
};

} // namespace PR
} // namespace ZChart
