#pragma once

// ZChart::VR::ZVRChartView — the chart view of the VNA_VR class (one-port reflectometer, S11 only).
// One view shows, in one chart, the live sweep of the VR data scan and the traces of the VR traces
// store in one of the 11 VR chart types, with the Smith or polar picture, the SWR limit line or
// circle, and its own settings group Charts / <corner>.
//
// Four views live for the whole run (the chart repository makes them, corners UL, UR, BL, BR). Life
// cycle (see AChartView, AVNAChartView): construction finds the VR services through the VNA_VR preset
// and builds the scan-data processor and the axes transformer; load makes the chart configuration
// (loadResources), the eight permanent connections (settings, language, traces service and traces
// store), the chart, axes and SWR items (overlays), then switches on (data scan, scan range,
// configuration and plot area). Unload undoes it in reverse and releases exactly what loading made.
// While unloaded the configuration does not exist: its getters give null, setters do nothing.
//
// Live data: each data-scan notification redraws the whole live series (every point processed so far
// in the sweep) with one QXYSeries::replace. Series index: 0 is the live series; n >= 1 the series of
// trace n - 1 of the traces store, in the store's order. The view follows the traces store (loaded,
// removing, cleared) from its own trace restore on, until the traces service starts its next restore;
// the "Traces" list of Charts/<corner> keeps the visibility of the traces loaded from files.

#include "charts/VR/vrchartenums.h"
#include "charts/common/avnachartview.h"
#include "core/common/isettingsrestorable.h"
#include "core/common/tscanpoint.h"

#include <QPointF>
#include <QPointer>
#include <QVector>

class QGraphicsProxyWidget;

namespace QtCharts {
class QXYSeries;
} // namespace QtCharts

namespace ZCore {
class ZSettings;
}

namespace ZData {
namespace VR {
class SVRCalibration;
class SVRDataScan;
class SVRTraces;
namespace TrM {
class VRTracesStore;
}
} // namespace VR
} // namespace ZData

namespace ZChart {
namespace VR {

class VRChartAxesTransformer;
class VRChartScanDataProcessor;
class VRDataMarkProcessor;
class ZVRMarksStore;
class ZVRMarksTable;
class VRTraceDataCache;
class VRTraceSeriesStore;
class ZVRChartConfig;

class ZVRChartView : public ZChart::Abstract::AVNAChartView
{
    Q_OBJECT

public:
    explicit ZVRChartView(QWidget* parent = nullptr);
    ~ZVRChartView() override;

    // "ZVRChartView [ <corner> ]".
    QString tag() const override;
    QString getTag() const { return tag(); }
    void setChartArrange(int corner) override;
    int getChartArrange() const override;

    // The configuration's chart type; 0xFFFF (none) while unloaded or before a restore.
    EVRChartType getChartType() const;
    void setChartType(EVRChartType new_type);

    ZVRChartConfig* getChartConfig() const { return _chart_config; }
    // The X range marks may lie in: the DTF window (ns or m), otherwise the scan range in MHz.
    void getXRange(double& min, double& max) const;
    EVRChartTargetUnits getTargetUnits() const;
    EVRChartTargetLabels getTargetLabels() const;

    VRChartScanDataProcessor* getScanDataProcessor() const { return _scan_processor; }
    // The readout processor of the view's marks.
    VRDataMarkProcessor* getDataMarkProcessor() const { return _data_mark_processor; }
    // Marks: the store (up to ten marks) and the readout panel; both exist while the view is loaded.
    ZVRMarksStore* getMarksStore() const { return _marks_store; }
    ZVRMarksTable* getMarksTable() const { return _marks_table; }
    // Whether the view's marks are shown (the marks store's switch); true while the view has no store.
    bool areMarksVisible() const;
    VRChartAxesTransformer* getAxesTransformer() const { return _axes_transformer; }

    // Stored traces: one cache and one series store per trace of the VR traces store, in order.
    // Null (after the assertion) for an index outside them.
    VRTraceSeriesStore* getTraceSeriesStore(int trace_idx) const;
    int getTraceSeriesStoresCount() const { return _trace_series_stores.size(); }
    void setAllTracesVisible(bool visible);

    // Series queries by series index (0 live, n trace n - 1).
    bool isValidSeriesIdx(quint16 series_idx) const;
    // Null (after the assertion) for an index beyond the trace series; callers treat it as empty.
    QtCharts::QXYSeries* getSeries(quint16 series_idx) const;
    // The point, index clamped into the series; (0, 0) for an empty or unknown series.
    QPointF getSeriesPoint(quint16 series_idx, int point_idx) const;
    // Frequency in MHz of a point: live, the data scan's processed point (index clamped); trace, its
    // point, the index limited to the points the trace holds; 0 without points.
    double getSeriesPointFreq(quint16 series_idx, int point_idx) const;
    // The X of the series point nearest to a view position: its X on Cartesian charts (MHz, ns or m),
    // its frequency in MHz on Smith and polar charts. The first of equally near points wins.
    double valueAtPosition(quint16 series_idx, const QPointF& pos) const;

    // The live-update step of one data-scan notification, from the points processed so far.
    void updateLiveSeries(const QVector<ZData::TScanPoint>& points);
    // After a restore of the profile, once per restore when live data has been drawn: the marks
    // store comes back from Charts / <corner> (so restored marks find points under them).
    void restoreSeriesDependent();

    // ISettingsRestorable: Charts / <corner> of the current profile.
    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // ASwitchable.
    bool switchOn() override;
    bool switchOff() override;

Q_SIGNALS:
    void signalTraceSeriesChangedVisibility(int idx, bool is_visible);

public Q_SLOTS:
    void slotThemeChanged(int theme_index) override;
    void slotLangLoaded() override;
    void slotRangeChanged();
    void slotGotScanChannelData();
    void slotScanClearedBufferData();
    void slotScanProcessedLastSlice();
    void slotConfigChanged();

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
    void createChart() override;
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
    void updateSeriesExtrema(quint16 series_idx) override;

    void resolveServices() override;
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadActiveConnections() override;
    bool unloadActiveConnections() override;
    void loadResources() override;
    void unloadResources() override;

private:
    void updateTitle();
    void updateLiveData();
    ZData::VR::TrM::VRTracesStore* tracesStore() const;

    ZData::VR::SVRCalibration* _vr_calib = nullptr;
    ZData::VR::SVRDataScan* _vr_ds = nullptr;
    ZData::VR::SVRTraces* _vr_traces = nullptr;
    ZVRChartConfig* _chart_config = nullptr;
    VRChartScanDataProcessor* _scan_processor = nullptr;
    VRChartAxesTransformer* _axes_transformer = nullptr;
    VRDataMarkProcessor* _data_mark_processor = nullptr;
    ZVRMarksStore* _marks_store = nullptr;
    ZVRMarksTable* _marks_table = nullptr;
    QGraphicsProxyWidget* _marks_table_proxy = nullptr;
    // The last theme given to the view (0 light, 1 dark); -1 before the first.
    int _theme_index = -1;
    bool _is_last_slice_processed = false;
    bool _skip_dtf_reset = false;
    bool _series_dependent_restored = false;
    // "chart type must be set" is reported once per load, not on every slice.
    bool _reported_missing_type = false;
    QVector<VRTraceDataCache*> _trace_caches;
    QVector<VRTraceSeriesStore*> _trace_series_stores;
    // The traces store the three store connections were made to (released at unload even when the
    // traces service has moved on).
    // The traces service deletes its store when it unloads (a class switch unloads the services
    // before the views) and makes a new one when it loads: held weakly.
    QPointer<ZData::VR::TrM::VRTracesStore> _connected_traces_store;
    // Working buffers of the live update, kept to avoid reallocating per notification.
    // The measured points drawn last (kept to redraw them in another chart type), and the copy the
    // DTF transform consumes.
    QVector<ZData::TScanPoint> _live_points;
    QVector<ZData::TScanPoint> _live_work;
    QVector<QPointF> _live_out;
};

} // namespace VR
} // namespace ZChart
