#pragma once

// The configuration of one SSA chart view: its chart type and the limits of the level axis, one pair
// for the power spectrum (dBm) and one for the through-normalised S21 display (dB). It also answers,
// for every chart type, which mark types a user may choose (a table shared by all configurations,
// filled by the first one constructed).
//
// The view saves and restores the configuration inside its own group Charts / <corner>, next to its
// key "chart_type"; generating defaults writes nothing here. Saving writes each limit right after a
// "<key>_NOTE" text for a person editing the profile; restoring reads the four limits (a missing,
// unreadable or non-finite value takes its default, the last with a warning; limits are kept in the
// stored order, also when inverted) and then emits signalConfigChanged once. The setters of the
// power limits emit nothing: the charts page calls notifyConfigChanged after it changed them.

#include "charts/SSA/ssachartenums.h"
#include "core/common/isettingsrestorable.h"

#include <QHash>
#include <QObject>
#include <QVector>

namespace ZChart {
namespace SSA {

class ZSSAChartConfig : public QObject, public ZCore::IComponentSettings
{
    Q_OBJECT

public:
    static constexpr quint16 NO_CHART_TYPE = 0xFFFF;
    static constexpr double DEFAULT_POWER_AXIS_MIN = -135.0;
    static constexpr double DEFAULT_POWER_AXIS_MAX = 0.0;
    static constexpr double DEFAULT_S21_POWER_AXIS_MIN = -80.0;
    static constexpr double DEFAULT_S21_POWER_AXIS_MAX = 40.0;

    ZSSAChartConfig();
    ~ZSSAChartConfig() override;

    // Writes nothing.
    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    // Plain storage; the view validates the type. 0xFFFF until the view sets one.
    void setChartType(ESSAChartType type) { _chart_type = type; }
    ESSAChartType getChartType() const { return _chart_type; }

    double getPowerAxisMin() const { return _power_axis_min; }
    double getPowerAxisMax() const { return _power_axis_max; }
    void setPowerAxisMin(double value) { _power_axis_min = value; }
    void setPowerAxisMax(double value) { _power_axis_max = value; }
    double getS21PowerAxisMin() const { return _s21_power_axis_min; }
    double getS21PowerAxisMax() const { return _s21_power_axis_max; }

    void notifyConfigChanged(ESSAChartType chart_type);

    // The mark types allowed on a chart type in order; empty (assertion) for a type without a row.
    static QVector<ESSAMarkType> getMarkTypes(ESSAChartType type);

Q_SIGNALS:
    void signalConfigChanged(ZChart::SSA::ESSAChartType chart_type);

private:
    ESSAChartType _chart_type = ESSAChartType(NO_CHART_TYPE);
    double _power_axis_min = DEFAULT_POWER_AXIS_MIN;
    double _power_axis_max = DEFAULT_POWER_AXIS_MAX;
    double _s21_power_axis_min = DEFAULT_S21_POWER_AXIS_MIN;
    double _s21_power_axis_max = DEFAULT_S21_POWER_AXIS_MAX;

    static QHash<ESSAChartType, QVector<ESSAMarkType>> _mark_types;
};

} // namespace SSA
} // namespace ZChart
