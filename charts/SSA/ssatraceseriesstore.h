#pragma once

// ZChart::SSA::SSATraceSeriesStore — the chart series of one stored SSA trace on one SSA chart view:
// one TraceSeriesUnit (charts/common) filled from the trace's SSATraceDataCache. The series is on
// the view's chart, with the view's two axes, exactly while it holds points, unless the view keeps
// it off (the trace holder's entry, which the live holder curve stands for: its points are still
// refreshed, so the entry's series can be read). Its visibility survives redraws; a new store starts
// visible. The view makes a store per entry of the traces store after its cache, redraws it
// (updateSeries) when the chart type or configuration changes, colours it when it has points, and
// deletes it before the entry goes; deleting the store takes its series off the chart. The trace
// rows of the SSA charts page follow the two signals.
//
// Settings, inside the view's element of its "Traces" list: "is_visible" (bool); a missing or
// non-boolean value reads as visible, and a restore emits no signal.

#include "core/common/isettingsrestorable.h"

#include <QColor>
#include <QObject>
#include <QPointer>

namespace QtCharts {
class QLineSeries;
} // namespace QtCharts

namespace ZChart {

class TraceSeriesUnit;

namespace SSA {

class SSATraceDataCache;
class ZSSAChartView;

class SSATraceSeriesStore : public QObject, public ZCore::IComponentSettings
{
    Q_OBJECT

public:
    // Neither is owned. Creates the series and shows the trace at once.
    SSATraceSeriesStore(ZSSAChartView* chart_view, SSATraceDataCache* trace_cache);
    ~SSATraceSeriesStore() override;

    // The trace's points on the view's chart and axes (one replace); without points the series
    // goes off the chart and keeps its former points.
    void updateSeries();
    // Takes the series off the chart for good: later updates refresh its points only.
    void keepOffChart();
    bool isKeptOffChart() const { return _kept_off_chart; }

    bool isEmpty() const;
    // Both emit their signal, also when nothing changed.
    void setSeriesVisible(bool visible);
    bool isSeriesVisible() const;
    void setSeriesColor(const QColor& color);
    QColor getSeriesColor() const;
    QtCharts::QLineSeries* getSeries() const;
    SSATraceDataCache* getTraceCache() const { return _trace_cache; }

    // Nothing: a trace series has no defaults.
    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

Q_SIGNALS:
    void signalChangedSeriesVisibility();
    void signalChangedSeriesColor();

private:
    QPointer<ZSSAChartView> _chart_view;
    SSATraceDataCache* _trace_cache;
    TraceSeriesUnit* _unit;
    bool _kept_off_chart = false;
};

} // namespace SSA
} // namespace ZChart
