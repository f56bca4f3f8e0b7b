#pragma once

// ZChart::ALT::ZALTChartConfig — the settings object of one ALT chart view: its chart type
// (65535 until the view's first setChartType) and the two default tick counts (6 and 7; the ALT view
// uses neither). It lives while the view is loaded. Only the view writes the chart type; the
// component-settings operations store nothing of their own (the view writes "chart_type" itself),
// and restoreSettings announces the present type with signalConfigChanged.

#include "charts/ALT/altchartenums.h"
#include "core/common/isettingsrestorable.h"

#include <QObject>

namespace ZChart {
namespace ALT {

class ZALTChartConfig : public QObject, public ZCore::IComponentSettings
{
    Q_OBJECT

public:
    static constexpr quint16 NO_CHART_TYPE = 65535;

    ZALTChartConfig();
    ~ZALTChartConfig() override;

    void setChartType(quint16 chart_type) { _chart_type = chart_type; }
    quint16 getChartType() const { return _chart_type; }
    quint16 getDefaultXTicks() const { return _default_x_ticks; }
    quint16 getDefaultYTicks() const { return _default_y_ticks; }

    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    void notifyConfigChanged(EALTChartType chart_type);

Q_SIGNALS:
    void signalConfigChanged(ZChart::ALT::EALTChartType chart_type);

private:
    quint16 _default_x_ticks = 6;
    quint16 _default_y_ticks = 7;
    quint16 _chart_type = NO_CHART_TYPE;
};

} // namespace ALT
} // namespace ZChart
