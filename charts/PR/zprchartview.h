#pragma once

// ZChart::PR::ZPRChartView — the chart view of the VNA_PR class. It shows one scan channel (S11 or
// S21) in one of the 13 PR chart types: the live sweep as one line series on two value axes, the
// Smith or polar background, the SWR limit line or circle, and its own settings group
// Charts / <corner>.
//
// Life cycle (see AChartView): construction finds the PR services and builds the axes transformer and
// the scan-data processor; load creates the chart configuration (loadResources), connects settings
// and language (loadConnections), builds frame, chart and SWR items (createOverlays) and switches on
// (data-scan, range, configuration and plot-area connections, scan-channel registration). Unload
// undoes it in reverse; the chart object, the helpers and the service pointers stay.
//
// Live data: each processed slice of the data scan redraws the whole live series of the view's
// channel with one QXYSeries::replace, once the data scan holds processed data and measures that
// channel (or both). While unloaded, getters return null or none and setters do nothing.
//
// Series index: 0 is the live series; series k >= 1 is the curve of stored trace k - 1 on the view's
// channel. The view follows the PR traces store (loaded, removing, cleared) from its own trace
// restore on until the traces service starts its next restore; the "Traces" list of Charts/<corner>
// keeps the curves' visibility of the traces loaded from files.

#include "charts/PR/prchartenums.h"
#include "charts/common/avnachartview.h"
#include "core/common/isettingsrestorable.h"
#include "core/common/tscanpoint.h"
#include "core/services/PR/prtypes.h"

#include <QColor>
#include <QIcon>
#include <QPair>
#include <QPointF>
#include <QVector>

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsProxyWidget;

namespace ZData {
namespace PR {
class SPRDataScan;
class SPRTraces;
}
} // namespace ZData

namespace ZChart {
namespace PR {

class PRChartAxesTransformer;
class PRTraceSeriesStore;
class PRChartScanDataProcessor;
class PRDataMarkProcessor;
class PRTraceDataCache;
class ZPRChartConfig;
class ZPRMarksStore;
class ZPRMarksTable;

class ZPRChartView : public ZChart::Abstract::AVNAChartView
{
    Q_OBJECT

public:
    explicit ZPRChartView(QWidget* parent = nullptr);
    ~ZPRChartView() override;

    // "ZPRChartView [ <corner> ]".
    QString tag() const override;
    void setChartArrange(int corner) override;
    int getChartArrange() const override;

    ZData::PR::EPRScanChannels getScanChannel() const { return _scan_channel; }
    // 0 and 1 select S11, 2 and above S21.
    void setScanChannel(ZData::PR::EPRScanChannels channel);
    // The configuration's chart type; 0xFFFF (none) while unloaded or before a restore.
    EPRChartType getChartType() const;
    void setChartType(EPRChartType type);

    // The X range in which marks may lie: the DTF window, otherwise the scan range in MHz.
    void getXRange(double* min, double* max) const;
    EPRChartTargetUnits getTargetUnits() const;
    EPRChartTargetLabels getTargetLabels() const;

    ZPRChartConfig* getChartConfig() const { return _chart_config; }
    QtCharts::QLineSeries* getMainSeries() const { return _live_series; }
    QtCharts::QValueAxis* getAxisX() const { return _axis_x; }
    QtCharts::QValueAxis* getAxisY() const { return _axis_y; }
    PRChartScanDataProcessor* getScanDataProcessor() const { return _scan_data_processor; }
    PRChartAxesTransformer* getAxesTransformer() const { return _axes_transformer; }
    // The readout processor of the view's marks.
    PRDataMarkProcessor* getDataMarkProcessor() const { return _data_mark_processor; }

    // Marks: the store (up to ten marks) and the readout panel; both exist while the view is loaded.
    ZPRMarksStore* getMarksStore() const { return _marks_store; }
    ZPRMarksTable* getMarksTable() const { return _marks_table; }
    // Restores the marks store from Charts / <corner> once per settings restore, after live data
    // has been drawn (so restored marks find points under them).
    void restoreSeriesDependent();

    // Stored traces: one cache and one series store per trace of the PR traces store, in trace order.
    // Null (after the assertion) for an index outside them.
    PRTraceSeriesStore* getTraceSeriesStore(int idx) const;
    int getTraceSeriesStoresCount() const { return _trace_series_stores.size(); }
    // Shows or hides every trace's curve on the view's channel.
    void setAllTracesVisible(bool visible);

    bool isValidSeriesIdx(quint16 idx) const;
    QPointF getSeriesPoint(quint16 series_idx, int idx) const;
    // Points of a series; 0 for an unknown one.
    int getSeriesCount(quint16 series_idx) const;
    // Whether the view's marks are shown (the marks store's switch); true while the view has no store.
    bool areMarksVisible() const;
    // The X of the series point nearest to a view (= scene) position: on Cartesian charts by X distance (the
    // point's X), on Smith and polar charts by plane distance (the point's frequency in MHz). The first
    // of equally near points wins; an empty series gives 0.
    double getValueXAt(quint16 series_idx, const QPointF& pos) const;
    // Frequency in MHz of a point of a series (live: the data scan's processed point, index limited).
    double getPointFrequency(quint16 series_idx, int point_idx) const;

    // ISettingsRestorable: Charts / <corner> of the current profile.
    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // The live-update step of one data-scan notification, from given points (the data scan's copy).
    void setLiveSeriesPoints(const QVector<ZData::TScanPoint>& points);

    // ASwitchable / AService.
    bool switchOn() override;
    bool switchOff() override;

    static const QVector<QColor>& palette();

Q_SIGNALS:
    void signalChangedScanChannel();

public Q_SLOTS:
    void slotThemeChanged(int theme_index) override;
    void slotLangLoaded() override;
    void slotRangeChanged();
    void slotGotScanChannelData(ZData::PR::EPRScanChannels target_channel);
    void slotScanClearedBuffersData();
    void slotScanProcessedLastSlice();
    void slotConfigChanged();
    void slotTracesSavedMemoryFile();

protected:
    // A press on a mark selects it; a left double-click creates a mark at the nearest point of the
    // target series.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    void initWidget() override;
    void createClassOverlays() override;
    void removeClassOverlays() override;
    void refitMarksTable() override;
    void zoomChanged() override;
    ZChart::Config::VNAChartConfigCore* configCore() const override;
    ZChart::Config::VNAChartConfigCore::Family chartFamily() const override;
    void applyAxesRanges() override;
    void applyAxesTitles() override;

    int traceSeriesCount() const override { return _trace_series_stores.size(); }
    int tracesStoreCount() const override;
    bool appendTraceSeries(int trace_idx) override;
    void redrawTraceSeries(int idx) override;
    void deleteTraceSeries(int idx) override;
    void clearTraceSeries() override;
    bool isTraceSeriesEmpty(int idx) const override;
    void setTraceSeriesColor(int idx, const QColor& color) override;
    ZCore::IComponentSettings* traceSeriesSettings(int idx) const override;
    bool isTraceFromFile(int idx) const override;
    int tracesFromFileCount() const override;
    bool isIgnoredTraceEntry(int i) const override;
    void updateSeriesExtrema(quint16 series_idx) override { updateSeriesIndices(series_idx); }

    void acquireServices();
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadActiveConnections() override;
    bool unloadActiveConnections() override;
    void loadResources() override;
    void unloadResources() override;

private:
    void updateTitle();
    void updateChartDecor() { updateDecorations(); }
    void updateLiveSeries();
    void updateSeriesIndices(quint16 series_idx);
    QtCharts::QLineSeries* getSeries(quint16 series_idx) const;
    // Marks overlays: create and delete store and table, and re-place the panel after a size change.
    void createMarksOverlays();
    void removeMarksOverlays();
    void refreshMarksTableLayout();
    // Trace series: redraw after a change of channel, chart type or configuration.
    void updateTraceSeries() { reloadTraceSeries(); }

    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    ZData::PR::SPRTraces* _pr_traces = nullptr;
    QVector<PRTraceDataCache*> _trace_caches;
    QVector<PRTraceSeriesStore*> _trace_series_stores;
    ZData::PR::EPRScanChannels _scan_channel = ZData::PR::EPRScanChannels(0xFFFF);
    ZPRChartConfig* _chart_config = nullptr;
    PRChartScanDataProcessor* _scan_data_processor = nullptr;
    PRChartAxesTransformer* _axes_transformer = nullptr;
    PRDataMarkProcessor* _data_mark_processor = nullptr;
    bool _has_full_sweep = false;
    bool _restore_pending = false;
    // "chart type must be set" is reported once per load, not on every slice.
    bool _reported_missing_type = false;
    QGraphicsProxyWidget* _marks_table_proxy = nullptr;
    ZPRMarksTable* _marks_table = nullptr;
    ZPRMarksStore* _marks_store = nullptr;
    bool _series_dependent_restored = false;
    // The last theme given to the view (0 light, 1 dark); -1 before the first.
    int _theme_index = -1;
    // Working buffers of the live update, kept to avoid reallocating per slice.
    QVector<ZData::TScanPoint> _live_points;
    QVector<QPointF> _live_out;
};

} // namespace PR
} // namespace ZChart
