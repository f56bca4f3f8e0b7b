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
#include "charts/common/config/vnachartconfigcore.h"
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

class ZPRChartConfig : public QObject, public ZCore::IComponentSettings, public ZChart::Config::VNAChartConfigCore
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
    // SMITH, POLAR, SWR; any other type: assertion "false", null.
    Config::PRConfigSWR* getConfigSWR(EPRChartType type) const;
    // SMITH, POLAR; otherwise assertion, null.
    Config::PRConfigSWRCircular* getConfigSWRCircular(EPRChartType type) const;
    // LOG_MAG, LIN_MAG; otherwise assertion, null.
    Config::PRConfigGridStep* getConfigGridStep(EPRChartType type) const;
    // The object whose display range serves the chart type; null for UNWRAP_PHASE, GROUP_DELAY, END.
    Config::PRConfigBase* getConfigForType(EPRChartType type) const;

    void setChartType(EPRChartType type) { _chart_type = type; }
    EPRChartType getChartType() const { return _chart_type; }

    // The chart types offered on a channel, in offer order (the first is the channel's fallback):
    // channels 0 and 1 give the S11 list, 2 and above the S21 list.
    static QVector<EPRChartType> getChartTypes(ZData::PR::EPRScanChannels channel);
    // The marker types allowed on a chart type, TRACE first; empty (assertion) for END.
    static QVector<EPRMarkType> getMarkTypes(EPRChartType type);

    static constexpr quint16 NO_CHART_TYPE = 0xFFFF;

    // The family of the core that serves the chart type; NONE for types without one.
    static Family familyOf(EPRChartType type);

Q_SIGNALS:
    void signalConfigChanged(ZChart::PR::EPRChartType chart_type);

private:
    static void fillMarkTypes();
    static void fillChartTypes();

    EPRChartType _chart_type = EPRChartType(NO_CHART_TYPE);

    // Owned by the core, with their class types.
    Config::PRConfigDTF* _dtf = nullptr;
    Config::PRConfigLoss* _loss = nullptr;

    // Keyed by the enumerations' numbers.
    static QHash<quint16, QVector<EPRChartType>> s_chart_types;
    static QHash<quint16, QVector<EPRMarkType>> s_mark_types;
};

} // namespace PR
} // namespace ZChart
