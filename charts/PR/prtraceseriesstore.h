#pragma once

// The chart series of one stored trace on one PR chart view: one line series per scan channel (S11,
// S21), each a TraceSeriesUnit (charts/common), of which only the view's current channel's is ever
// on the chart. Each keeps its own points,
// visibility and colour, so a trace can be hidden on S11 and shown on S21.
//
// The view creates a store per loaded trace (after its PRTraceDataCache), calls updateSeries when
// its channel, chart type or configuration changes, colours the non-empty series from its palette
// and deletes the store before the trace goes. Deleting a store takes its series off the chart.
// The charts page's trace entries (PRChartTracesListEntry) follow the two signals.
//
// Settings, inside the view's element of its "Traces" list: "S11"/"is_visible", "S21"/"is_visible";
// a missing or non-boolean value reads as visible. A channel outside S11/S21 is taken as S11.

#include "core/common/isettingsrestorable.h"
#include "core/services/PR/prtypes.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVector>

namespace QtCharts {
class QLineSeries;
} // namespace QtCharts

namespace ZChart {

class TraceSeriesUnit;

namespace PR {

class PRTraceDataCache;
class ZPRChartView;

class PRTraceSeriesStore : public QObject, public ZCore::IComponentSettings
{
    Q_OBJECT

public:
    // Neither is owned. Creates both series and shows the trace at once.
    PRTraceSeriesStore(ZPRChartView* chart_view, PRTraceDataCache* trace_cache);
    ~PRTraceSeriesStore() override;

    // Puts the series of the view's channel on its chart with the points of its chart type; a trace
    // without points on that channel shows nothing. One replace of the series' points per call.
    void updateSeries();

    bool isSeriesEmpty(ZData::PR::EPRScanChannels channel) const;
    // Both emit their signal, also when nothing changed.
    void setSeriesVisible(ZData::PR::EPRScanChannels channel, bool visible);
    bool isSeriesVisible(ZData::PR::EPRScanChannels channel) const;
    void setSeriesColor(ZData::PR::EPRScanChannels channel, const QColor& color);
    QColor getSeriesColor(ZData::PR::EPRScanChannels channel) const;
    QtCharts::QLineSeries* getSeries(ZData::PR::EPRScanChannels channel) const;
    PRTraceDataCache* getTraceCache() const { return _trace_cache; }

    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    // Sets the visibilities without signals.
    void restoreSettings(const ZCore::ZSettings& settings) override;

Q_SIGNALS:
    void signalChangedSeriesVisibility(ZData::PR::EPRScanChannels target_scan_channel);
    void signalChangedSeriesColor(ZData::PR::EPRScanChannels target_scan_channel);

private:
    TraceSeriesUnit* unit(ZData::PR::EPRScanChannels channel) const;

    QPointer<ZPRChartView> _chart_view;
    PRTraceDataCache* _trace_cache;
    // S11, S21.
    QVector<TraceSeriesUnit*> _units;
};

} // namespace PR
} // namespace ZChart
