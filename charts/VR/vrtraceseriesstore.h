#pragma once

// The chart series of one stored VR trace on one VR chart view: one TraceSeriesUnit (charts/common)
// filled from the trace's VRTraceDataCache in the view's current chart type. The series is on the
// view's chart exactly while it holds points of that type; its visibility survives redraws (the
// series object stays), a new store starts visible. The view creates a store per trace after its
// cache, redraws it (updateSeries) when the chart type or configuration changes, colours it when it
// has points, and deletes it before the trace goes; deleting the store takes its series off the
// chart. The trace rows of the charts page follow the two signals.
//
// Settings, inside the view's element of its "Traces" list: "is_visible" (bool); a missing or
// non-boolean value reads as visible.

#include "core/common/isettingsrestorable.h"

#include <QColor>
#include <QObject>
#include <QPointer>

namespace QtCharts {
class QLineSeries;
} // namespace QtCharts

namespace ZChart {

class TraceSeriesUnit;

namespace VR {

class VRTraceDataCache;
class ZVRChartView;

class VRTraceSeriesStore : public QObject, public ZCore::IComponentSettings
{
    Q_OBJECT

public:
    // Neither is owned. Creates the series and shows the trace at once.
    VRTraceSeriesStore(ZVRChartView* chart_view, VRTraceDataCache* trace_cache);
    ~VRTraceSeriesStore() override;

    // The points of the view's chart type on the view's chart and axes (one replace), or the series
    // off the chart when there are none.
    void updateSeries();

    bool isSeriesEmpty() const;
    // Both emit their signal, also when nothing changed.
    void setSeriesVisible(bool visible);
    bool isSeriesVisible() const;
    void setSeriesColor(const QColor& color);
    QColor getSeriesColor() const;
    QtCharts::QLineSeries* getSeries() const;
    VRTraceDataCache* getTraceCache() const { return _trace_cache; }

    // Nothing: a trace series has no defaults.
    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    // Sets the visibility without a signal.
    void restoreSettings(const ZCore::ZSettings& settings) override;

Q_SIGNALS:
    void signalChangedSeriesVisibility();
    void signalChangedSeriesColor();

private:
    QPointer<ZVRChartView> _chart_view;
    VRTraceDataCache* _trace_cache;
    TraceSeriesUnit* _unit;
};

} // namespace VR
} // namespace ZChart
