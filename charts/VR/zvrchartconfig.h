#pragma once

// The configuration of one VR chart view: the chart type it shows, the tick counts of its two value
// axes, the OpenGL flag of its live series, and one settings object per chart type
// (Config::VRConfig*, the vector charts' shared family). It also holds two tables shared by the whole
// VR chart layer: the chart types a view may show, and the mark types allowed per chart type; the
// first configuration constructed fills them.
//
// The view saves and restores the configuration inside its own group, so the per-type groups lie at
// Charts / <corner> / <key>; the ticks and the chart type are the view's keys, not written here. The
// chart settings pages change a per-type object through the getters below and then call
// notifyConfigChanged(type); the view answers signalConfigChanged by laying out its axes and series
// again.

#include "charts/VR/vrchartenums.h"
#include "charts/common/config/chartconfigfwd.h"
#include "charts/common/config/vnachartconfigcore.h"
#include "core/common/isettingsrestorable.h"

#include <QHash>
#include <QObject>
#include <QVector>

namespace ZChart {
namespace VR {

namespace Config {
// The VR names of the shared family (charts/VR/config); loss and DTF are thin subclasses.
using VRConfigBase = ZChart::Config::ChartConfigBase;
using VRConfigGridStep = ZChart::Config::ChartConfigGridStep;
using VRConfigPhase = ZChart::Config::ChartConfigPhase;
using VRConfigSWR = ZChart::Config::ChartConfigSWR;
using VRConfigSWRCircular = ZChart::Config::ChartConfigSWRCircular;
using VRConfigSWRLine = ZChart::Config::ChartConfigSWRLine;
class VRConfigDTF;
class VRConfigLoss;
} // namespace Config

class ZVRChartConfig : public QObject, public ZCore::IComponentSettings, public ZChart::Config::VNAChartConfigCore
{
    Q_OBJECT

public:
    ZVRChartConfig();
    ~ZVRChartConfig() override;

    // Writes nothing: the per-type groups need no defaults.
    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    // The eight groups "DTF", "LOG_MAG", "LIN_MAG", "LOSS", "SMITH", "POLAR", "SWR", "LIN_PHASE".
    void saveSettings(ZCore::ZSettings& settings) override;
    // The same eight, then signalConfigChanged(current chart type) once.
    void restoreSettings(const ZCore::ZSettings& settings) override;

    void notifyConfigChanged(EVRChartType chart_type);

    Config::VRConfigDTF* getConfigDTF() const { return _dtf; }
    Config::VRConfigLoss* getConfigLoss() const { return _loss; }
    // SMITH, POLAR, SWR; any other type: assertion "false", null.
    Config::VRConfigSWR* getConfigSWR(EVRChartType type) const;
    // SMITH, POLAR; otherwise assertion "false", null.
    Config::VRConfigSWRCircular* getConfigSWRCircular(EVRChartType type) const;
    // LOG_MAG, LIN_MAG; otherwise assertion "false", null.
    Config::VRConfigGridStep* getConfigGridStep(EVRChartType type) const;
    // The object whose range serves the chart type; null for END and the unset type.
    Config::VRConfigBase* getConfigForType(EVRChartType type) const;

    void setUseOpenGL(bool use) { _use_opengl = use; }
    bool isUseOpenGL() const { return _use_opengl; }
    // Plain storage; the view validates the type.
    void setChartType(EVRChartType type) { _chart_type = type; }
    EVRChartType getChartType() const { return _chart_type; }

    // The chart types offered, SMITH to IMP_IM in order (the first is the fallback); empty
    // (assertion) before any configuration exists.
    static QVector<EVRChartType> getChartTypes();
    // The mark types allowed on a chart type, TRACE first; empty (assertion) for a type without an
    // entry (END, the unset 0xFFFF).
    static QVector<EVRMarkType> getMarkTypes(EVRChartType type);

    static constexpr quint16 NO_CHART_TYPE = 0xFFFF;

    // The family of the core that serves the chart type; NONE for types without one.
    static Family familyOf(EVRChartType type);

Q_SIGNALS:
    void signalConfigChanged(EVRChartType chart_type);

private:
    static void fillMarkTypes();
    static void fillChartTypes();

    bool _use_opengl = false;
    EVRChartType _chart_type = EVRChartType(NO_CHART_TYPE);

    // Owned by the core, with their class types.
    Config::VRConfigDTF* _dtf = nullptr;
    Config::VRConfigLoss* _loss = nullptr;

    static QVector<EVRChartType> _chart_types;
    static QHash<EVRChartType, QVector<EVRMarkType>> _mark_types;
};

} // namespace VR
} // namespace ZChart
