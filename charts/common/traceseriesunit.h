#pragma once

// ZChart::TraceSeriesUnit — the chart series of one stored trace: one QLineSeries (owned, no parent)
// put on a chart's two axes with the trace's points in one replace per update, taken off the chart
// when it has no points to show and when the unit is deleted. Its visibility and colour are set
// through the unit, which signals each change; a restore sets the visibility without a signal.
// A class's trace series store holds one unit per series it shows (VRTraceSeriesStore and
// SSATraceSeriesStore one, PRTraceSeriesStore one per scan channel).
//
// Settings: "is_visible" (bool) in the group the store places the cursor in; a missing or
// non-boolean value reads as visible.
// GUI thread only.

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QVector>

namespace ZCore {
class ZSettings;
} // namespace ZCore

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

namespace ZChart {

class TraceSeriesUnit : public QObject
{
    Q_OBJECT

public:
    TraceSeriesUnit();
    ~TraceSeriesUnit() override;
    TraceSeriesUnit(const TraceSeriesUnit&) = delete;
    TraceSeriesUnit& operator=(const TraceSeriesUnit&) = delete;

    // Takes the series off its chart; with points, replaces its points (one replace), puts it on
    // `chart` and attaches both axes (a null chart or axis is skipped). Without points the series
    // stays off the chart and keeps its earlier points.
    void show(QtCharts::QChart* chart, QtCharts::QValueAxis* axis_x, QtCharts::QValueAxis* axis_y,
              const QVector<QPointF>& points);
    // Takes the series off its chart, if it is on one.
    void detach();

    bool isEmpty() const;
    // Each emits its signal, also when nothing changed.
    void setVisible(bool visible);
    void setColor(const QColor& color);
    // Without a signal (restoring settings).
    void setVisibleQuietly(bool visible);
    bool isVisible() const;
    QColor color() const;
    QtCharts::QLineSeries* series() const { return _series; }

    // "is_visible" at the settings' cursor: written from the visibility / read and applied without
    // a signal.
    void saveVisibility(ZCore::ZSettings& settings) const;
    void restoreVisibility(const ZCore::ZSettings& settings);

Q_SIGNALS:
    void signalChangedVisibility();
    void signalChangedColor();

private:
    QtCharts::QLineSeries* _series;
};

} // namespace ZChart
