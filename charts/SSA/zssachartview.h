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
// Series index: 0 the live spectrum; any other index the holder curve while it has points, else the
// live spectrum.
//
// Settings: Charts / <corner> of the current profile: "chart_type" and the configuration's limits.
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
#include <QMetaObject>
#include <QPair>
#include <QPointF>
#include <QVector>

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
class QXYSeries;
} // namespace QtCharts

namespace ZData {
namespace SSA {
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
    bool isValidSeriesIdx(quint16 idx) const { return idx == 0; }
    QtCharts::QXYSeries* getSeries(quint16 idx) const;
    // The point at the position clamped into the series; (0, 0) for an empty series.
    QPointF getSeriesPoint(quint16 idx, int point) const;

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
    // The X (MHz) of the point of series idx nearest along X to a scene position; 0 for an empty
    // series, the first of two equally near points.
    double getNearestPointX(quint16 idx, const QPointF& scene_pos) const;
    // The table's size and corner; after a whole sweep also the markers' places.
    void updateMarksTableGeometry();
    // AChartView: the chart's theme, and the table's text colour with it.
    void slotThemeChanged(int theme_index) override;

Q_SIGNALS:
    void signalChangedChartType();
    void signalConfigChangesApplied();
    void signalAxesRangeChanged(double min, double max);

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
    void updateChartTitle();
    void clearHolder();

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
    QVector<QMetaObject::Connection> _connections;
    QVector<QMetaObject::Connection> _active_connections;
};

} // namespace SSA
} // namespace ZChart
