#pragma once

// ZChart::SSA::ZSSAChartView — the chart view of the SSA class: one spectrum chart (level in dBm,
// or S21 in dB after through-normalisation, over frequency in MHz) of one scan range, with the live
// spectrum and the trace-holder curve. It stands directly on AChartView: the range binding, the
// holder and the generator-driven axes have no counterpart in the vector views.
//
// Corner and range: the chart repository makes four views at start-up and gives view n corner n
// (UL, UR, BL, BR); the view of corner n shows scan range n (FIRST .. FOURTH) for good.
//
// Life cycle (see AChartView): construction finds the SSA services through the SSA preset and builds
// the scan-data processor, the mark-data processor and the axes transformer. load makes the
// configuration (loadResources), connects settings and language (loadConnections), builds chart,
// series and axes (createOverlays), then switches on: the data scan counts one more view (one more
// range in its rotation) and the view follows its data, its range and its configuration; the view of
// corner UL alone also follows the generator's mode and the through calibration (the others catch up
// at their next range, configuration, language or chart-type change). Unload undoes this; the chart
// object stays.
//
// Live data (zssachartview_live.cpp): each processed-data event of the view's own range redraws the
// live spectrum and the holder curve, each with one QXYSeries::replace (an empty vector when the
// curve has nothing to show), and hands the holder's result to the data scan's holder buffer. The
// holder mode and palette are read from the SSA traces service at every update. No non-finite value
// reaches a series: a level that is not finite is drawn at the lower end of the level axis, a
// frequency that is not finite takes the previous point's X (the range start for the first point).
// Live X values are spread by i * 1e-9 MHz so that they grow strictly.
//
// Stored traces (zssachartview_traces.cpp): the view mirrors the SSA traces store by position, one
// SSATraceDataCache and one SSATraceSeriesStore per entry, the trace holder's entry included (its
// series stays off the chart and takes no colour: the live holder curve shows the holder). Trace
// curves with points take the trace colours 1..6 in order (a seventh takes 1 again), and the live
// spectrum is drawn over them. While the traces service restores its settings the view ignores the
// store and takes the whole list over with its own restore. Removing an entry moves the target
// series down by one when it is at or above the removed entry's series.
//
// Series index: 0 the live spectrum; k the traces store's entry k - 1 (the holder's entry leads to
// the live holder curve while that has points); any larger index the holder curve while it has
// points, else the live spectrum.
//
// Waterfall (zssachartview_waterfall.cpp, band drawing in ssawaterfall.h): while on, the chart
// takes the upper half of the view and each processed sweep of the range adds a band at the top of
// a picture in the lower half. Palette, speed and scale are set per view by the SSA charts page; the
// time-stamp counter and the out-of-range message timer are shared by all SSA views.
//
// Settings: Charts / <corner> of the current profile: "chart_type", the configuration's limits and
// "Traces" (one element per trace bound to a file, the trace series' settings).
// The first restore after each load sets the chart type (the configuration starts unset) and emits
// signalChangedChartType; a chart type that is missing, unreadable or unknown restores SPECTRUM.
//
// Marks (zssachartview_marks.cpp): the marks store and its readout table come with the overlays;
// the store is switched with the view; the table is re-placed on resizes, plot-area changes and
// switching on, and re-places the markers after each live update. Their keys share the view's
// group; the markers themselves come back with the first live update after each restore
// (restoreSeriesDependent), so that they find their series filled.
//
// Everything runs on the GUI thread.

#include "charts/SSA/ssachartenums.h"
#include "charts/SSA/ssaholderstate.h"
#include "charts/achartview.h"
#include "core/common/isettingsrestorable.h"
#include "core/services/ssa/ds/ssascanpoint.h"
#include "core/services/ssa/ssatypes.h"

#include <QColor>
#include <QGraphicsProxyWidget>
#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QPair>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QVector>

class QGraphicsItem;

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
class QXYSeries;
} // namespace QtCharts

namespace ZCore {
class ZSettings;
} // namespace ZCore

namespace ZData {
namespace SSA {
namespace TrM {
class SSATracesStore;
} // namespace TrM
class SSSACalibration;
class SSSADataScan;
class SSSADeviceParams;
class SSSATraces;
} // namespace SSA
} // namespace ZData

namespace ZChart {
namespace SSA {

class SSAChartAxesTransformer;
class SSAChartScanDataProcessor;
class SSADataMarkProcessor;
class SSATraceDataCache;
class SSATraceSeriesStore;
class ZSSAChartConfig;
class ZSSAMarksStore;
class ZSSAMarksTable;

class ZSSAChartView : public ZChart::Abstract::AChartView, public ZCore::ISettingsRestorable
{
    Q_OBJECT

public:
    explicit ZSSAChartView(QWidget* parent = nullptr);
    ~ZSSAChartView() override;

    // "ZSSAChartView [ <corner> ]".
    QString tag() const override;
    QString getTag() const { return tag(); }
    // A corner outside 0..3 is stored as 0 (UL) with a warning.
    void setChartArrange(int corner) override;
    int getChartArrange() const override;

    // The configuration's type; 0xFFFF while unloaded and before the first restore.
    ESSAChartType getChartType() const;
    // A type outside [0, END) is an assertion and changes nothing; the current type only logs.
    void setChartType(ESSAChartType new_type);
    ZData::SSA::ESSARangeNo getTargetScanRange() const;
    ESSAChartTargetUnits getTargetUnits() const { return ESSAChartTargetUnits::FREQUENCY; }
    ESSAChartTargetLabels getTargetLabels() const { return ESSAChartTargetLabels::FREQUENCY; }
    // Start and stop of the view's scan range in MHz; unchanged without a range.
    void getXRange(double* min, double* max) const;

    ZSSAChartConfig* getChartConfig() const { return _chart_config; }
    QtCharts::QLineSeries* getSpectrumSeries() const { return _spectrum_series; }
    QtCharts::QLineSeries* getHolderSeries() const { return _holder_series; }
    QtCharts::QValueAxis* getAxisX() const { return _axis_x; }
    QtCharts::QValueAxis* getAxisY() const { return _axis_y; }
    SSADataMarkProcessor* getDataMarkProcessor() const { return _data_mark_processor; }
    SSAChartScanDataProcessor* getScanDataProcessor() const { return _scan_data_processor; }
    SSAChartAxesTransformer* getAxesTransformer() const { return _axes_transformer; }
    // Per series index: (position of the lowest point, position of the highest point).
    const QVector<QPair<int, int>>* getMinMaxIdxs() const { return &_min_max_idxs; }
    // The holder curve as SSA points (what holder marks read).
    QVector<ZData::SSA::DS::SSAScanPoint>* getTraceHolderPoints() { return &_holder_scan_points; }
    QColor getHolderColor() const { return _holder_color; }

    quint16 getTargetSeriesIdx() const { return _target_series_idx; }
    void setTargetSeriesIdx(quint16 idx) { _target_series_idx = idx; }
    // The name of the series picked on the marker page; "Holder" names the trace holder.
    QString getSelectedSeriesName() const { return _selected_series_name; }
    void setSelectedSeriesName(const QString& name) { _selected_series_name = name; }
    // 0 and 1 .. the number of trace series stores.
    bool isValidSeriesIdx(quint16 idx) const;
    QtCharts::QXYSeries* getSeries(quint16 idx) const;
    // The point at the position clamped into the series; (0, 0) for an empty series.
    QPointF getSeriesPoint(quint16 idx, int point) const;
    // The X (MHz) of the point of series idx nearest in X to the view position; the lower one on a
    // tie, 0 for an empty series.
    double getNearestPointX(quint16 idx, const QPointF& pos) const;

    // ---- stored traces (zssachartview_traces.cpp) ----
    // The series store of traces-store entry idx; null (with an assertion) outside the list.
    SSATraceSeriesStore* getTraceSeriesStore(int idx) const;
    int getTraceSeriesStoresCount() const { return _trace_series_stores.size(); }
    // The holder entry's store, or null.
    SSATraceSeriesStore* getHolderSeriesStore() const { return _holder_series_store; }
    // Every series store, the holder's included (its series stays off the chart).
    void setAllTracesVisible(bool visible);
    // Every store redrawn for the chart type, its lowest and highest point found, then the colours;
    // nothing without stores.
    void updateTraceSeries();
    // Colours 1..6 to the stores with points in order (the holder's entry takes none), then the live
    // spectrum drawn over the traces in colour 0.
    void updateTracesColors();
    void updateChartTitle();
    // "Traces" of the corner's group: written for the traces bound to files / read back into the
    // series of the traces that loaded (after taking the store's list over).
    void saveTracesSettings(ZCore::ZSettings& settings);
    void restoreTracesSettings(const ZCore::ZSettings& settings);
    bool areTracesSynced() const { return _traces_synced; }

    // ---- waterfall (zssachartview_waterfall.cpp) ----
    void setWaterfallEnabled(int on);
    int getWaterfallEnabled() const { return _waterfall_enabled; }
    void setWaterfallPalette(quint8 palette) { _waterfall_palette = palette; }
    void setWaterfallSpeed(quint8 speed) { _waterfall_speed = speed; }
    // 0 -> 20, 1 -> 30, 2 -> 40, 3 and above -> 50 dB; returns the dB value.
    int setWaterfallScale(quint8 idx);
    int getWaterfallScale() const { return _waterfall_scale; }
    void setChartViews(const QList<ZSSAChartView*>& views) { _chart_views = views; }
    const QList<ZSSAChartView*>& getChartViews() const { return _chart_views; }
    // A band from the range's current data (nothing while the range has none), or the picture
    // taken away when `enabled` is not 1.
    void redrawWaterfall(int enabled);
    // Follows the chart's height: the picture's height is half of it.
    void updateWaterfallGeometry();
    void drawWaterfall(const QVector<ZData::SSA::DS::SSAScanPoint>& points, int enabled);
    // The colour of a level against the sweep's floor in the view's palette and the given scale.
    QColor getWaterfallColor(int scale, float level, float floor) const;
    const QImage& getWaterfallImage() const { return _waterfall_image; }
    int getWaterfallHeight() const { return _waterfall_height; }
    // The picture item in the view's scene, or null.
    QGraphicsItem* getWaterfallItem() const { return _waterfall_items.isEmpty() ? nullptr : _waterfall_items.first(); }

    // Redraws the live spectrum and the holder from the range's current data (nothing while the range
    // has none).
    void updateScanData();
    void updateMinMaxIdxs(quint16 series_idx);
    // Once per restore, with the first live update after it.
    void restoreSeriesDependent();
    bool isSeriesDependentRestored() const { return _series_dependent_restored; }
    bool isSweepCompleted() const { return _sweep_completed; }

    // ISettingsRestorable: Charts / <corner>.
    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // ASwitchable.
    bool switchOn() override;
    bool switchOff() override;

    // ---- marks (zssachartview_marks.cpp) ----------------------------------------------------------
    // The store and the readout table exist between the overlays' creation and removal.
    ZSSAMarksStore* getMarksStore() const { return _marks_store; }
    ZSSAMarksTable* getMarksTable() const { return _marks_table; }
    // The table's size and corner; after a whole sweep also the markers' places.
    void updateMarksTableGeometry();
    // AChartView: the chart's theme, and the table's text colour with it.
    void slotThemeChanged(int theme_index) override;

Q_SIGNALS:
    void signalChangedChartType();
    void signalConfigChangesApplied();
    void signalAxesRangeChanged(double min, double max);
    void signalLoadedTrace(int new_trace_data_index);
    void signalRemovingTrace(int removing_trace_data_index);
    void signalRemovedTrace(int removing_trace_data_index);
    void signalClearingTraces();

public Q_SLOTS:
    void slotLangLoaded();
    void slotRangeChanged();
    void markRangeChanged();
    void slotProcessedScanRangeData(ZData::SSA::ESSARangeNo range_no);
    void slotScanClearedBuffersData(ZData::SSA::ESSARangeNo range_no);
    void slotScanProcessedLastSlice(ZData::SSA::ESSARangeNo range_no);
    void slotScanGeneratorModeChanged();
    void slotFinishedCalibration();
    void slotConfigChanged();
    void slotPlotAreaChanged();
    void slotTracesRestoringSettings();
    void slotLoadedTrace(int new_trace_data_index);
    void slotLoadedTraceHolder(int new_trace_data_index);
    void slotRemovingTrace(int removing_trace_data_index);
    void slotRemovingTraceHolder(int removing_trace_data_index);
    void slotClearedTraces();

protected:
    void initWidget() override;
    void createChart() override;
    void removeChart() override;
    void createOverlays() override;
    void removeOverlays() override;
    // A press on a marker selects it (after the view's own selection); a left double click on a
    // target series with points puts a marker on the point nearest along X.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void acquireServices();
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadActiveConnections() override;
    bool unloadActiveConnections() override;
    void loadResources() override;
    void unloadResources() override;

private:
    // ---- marks (zssachartview_marks.cpp)
    void createMarksOverlays();
    void removeMarksOverlays();
    void loadMarksConnections();
    // The readout table's refreshMarks / relocateMarks / updateText, when it exists.
    void refreshMarks();
    void relocateMarks();
    void updateMarksText();
    // The marks store switched with the view.
    void switchMarksStore(bool on);
    // The markers' keys of Charts / <corner> (store and table).
    void generateMarksDefaults(ZCore::ZSettings& settings);
    void saveMarksSettings(ZCore::ZSettings& settings);
    void restoreMarksTableSettings(const ZCore::ZSettings& settings);

    void applyAxes();
    void clearHolder();

    // zssachartview_traces.cpp
    ZData::SSA::TrM::SSATracesStore* tracesStore() const;
    // Appends a cache and a series store over the entry; false for a position outside the store.
    bool appendTraceSeries(int trace_idx);
    void deleteTraceSeries(int idx);
    void clearTraceSeries();
    // Destroys the mirror and builds it again from the store's list in one pass.
    void rebuildTraceSeries();
    void redrawTraceSeries();
    void updateHolderMinMax();

    // zssachartview_waterfall.cpp
    // The chart made as the waterfall needs it when the view has none yet.
    void ensureChart();
    // After a resize: the chart's upper half and the picture item at the new top edge while on.
    void placeWaterfall();
    // No picture item, the chart at its full height.
    void hideWaterfall();

    // zssachartview_live.cpp
    void updateHolderSeries(const QVector<ZData::SSA::DS::SSAScanPoint>& points);
    void updateSpectrumSeries(const QVector<ZData::SSA::DS::SSAScanPoint>& points);
    void holdExtreme(const QVector<ZData::SSA::DS::SSAScanPoint>& points, bool maximum);
    void holdAverage(const QVector<ZData::SSA::DS::SSAScanPoint>& points, int depth_idx);
    void publishHolder();
    void updateHolderColor();
    void holderTail();
    // The sweep's points as chart X/Y: non-finite frequencies repaired, X spread when asked; levels
    // as they are.
    QVector<QPointF> sweepPoints(const QVector<ZData::SSA::DS::SSAScanPoint>& points, bool spread) const;
    // Non-finite levels moved to the lower end of the level axis.
    QVector<QPointF> drawable(const QVector<QPointF>& points) const;

    ZData::SSA::SSSACalibration* _ssa_calib = nullptr;
    ZData::SSA::SSSADataScan* _ssa_ds = nullptr;
    ZData::SSA::SSSADeviceParams* _ssa_dp = nullptr;
    ZData::SSA::SSSATraces* _ssa_traces = nullptr;
    ZSSAChartConfig* _chart_config = nullptr;
    SSAChartScanDataProcessor* _scan_data_processor = nullptr;
    SSADataMarkProcessor* _data_mark_processor = nullptr;
    SSAChartAxesTransformer* _axes_transformer = nullptr;
    QtCharts::QChart* _chart = nullptr;
    QtCharts::QLineSeries* _spectrum_series = nullptr;
    QtCharts::QLineSeries* _holder_series = nullptr;
    QtCharts::QValueAxis* _axis_x = nullptr;
    QtCharts::QValueAxis* _axis_y = nullptr;
    bool _sweep_completed = false;
    bool _series_dependent_restored = false;
    QVector<QPair<int, int>> _min_max_idxs;
    quint16 _target_series_idx = 0;
    SSAHolderState _holder;
    quint8 _holder_mode = 0;
    quint8 _holder_palette = 0;
    bool _holder_refresh_seen = false;
    bool _range_changed = false;
    QColor _holder_color;
    QVector<ZData::SSA::DS::SSAScanPoint> _holder_scan_points;
    QGraphicsProxyWidget* _marks_table_proxy = nullptr;
    ZSSAMarksTable* _marks_table = nullptr;
    ZSSAMarksStore* _marks_store = nullptr;
    // The last theme given to the view (0 light, 1 dark); -1 before the first.
    int _theme_index = -1;
    // "chart type must be set" is reported once per load, not on every sweep.
    bool _reported_missing_type = false;
    bool _traces_synced = false;
    QVector<SSATraceDataCache*> _trace_data_caches;
    QVector<SSATraceSeriesStore*> _trace_series_stores;
    SSATraceSeriesStore* _holder_series_store = nullptr;
    QString _selected_series_name;
    QList<ZSSAChartView*> _chart_views;
    int _waterfall_enabled = 0;
    quint8 _waterfall_palette = 0;
    quint8 _waterfall_speed = 0;
    quint8 _waterfall_scale_idx = 0;
    int _waterfall_scale = 20;
    int _waterfall_height = 0;
    int _chart_height = 0;
    QImage _waterfall_image;
    QList<QGraphicsItem*> _waterfall_items;
    // "Invalid waterfall image size" is reported once per size.
    QSize _reported_bad_waterfall_size;
    QVector<QMetaObject::Connection> _connections;
    QVector<QMetaObject::Connection> _active_connections;
};

} // namespace SSA
} // namespace ZChart
