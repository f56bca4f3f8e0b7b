#pragma once

// ZChart::Abstract::AVNAChartView — the half that the chart views of the vector classes (PR, VR)
// share, between AChartView and each class's view. It holds the chart content both draw the same
// way and leaves the chart types, the configuration and the services to the class:
//   - the chart (made once through AChartView's frame and kept), the live series (series 0) and the
//     two value axes, X "%.3f" at the bottom and Y "%i" at the left, rebuilt at every load;
//   - the Smith/polar picture behind the plot area and its scale against the plot area, the SWR limit
//     line (SWR chart) and circle (Smith, polar), and the axis visibility per chart family
//     (updateDecorations), all with the chart's signals blocked so plotAreaChanged cannot re-enter;
//   - the tick counts, the zoom of the circular charts and the SWR limit, read from the class's
//     configuration through its shared core (VNAChartConfigCore) and the current chart-type family;
//   - the per-series index vectors of DTF peaks and of min/max points, and the target series of new
//     marks;
//   - the stored traces' series kept in step with the class's traces store (loaded, removing,
//     cleared, the service's restore), their colours, and their "Traces" settings list;
//   - redraws on resize, plot-area change and theme change;
//   - the view signals that carry no class type, and the tick keys of Charts / <corner>.
//
// Layer boundary — what a class's view implements: configCore and chartFamily (its configuration and
// the family of its current chart type; null and NONE while unloaded), applyAxesRanges and
// applyAxesTitles (its axes rules for the current chart type), the trace-series hooks (one series
// store per trace of its traces store), updateSeriesExtrema, and, when it has marks,
// refitMarksTable, zoomChanged and the overlay hooks. Everything runs on the GUI thread.

#include "charts/achartview.h"
#include "charts/common/config/vnachartconfigcore.h"
#include "core/common/isettingsrestorable.h"

#include <QColor>
#include <QIcon>
#include <QPair>
#include <QVector>

class QGraphicsEllipseItem;
class QGraphicsLineItem;

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

namespace ZCore {
class IComponentSettings;
class ZSettings;
} // namespace ZCore

namespace ZChart {
namespace Abstract {

class AVNAChartView : public AChartView, public ZCore::ISettingsRestorable
{
    Q_OBJECT

public:
    explicit AVNAChartView(QWidget* parent = nullptr);
    ~AVNAChartView() override;

    // SMITH or POLAR is shown.
    bool isCircularChart() const;

    // ISettingsRestorable: the view's group Charts / <corner> of the current profile.
    void generateDefaultSettings() override = 0;
    void saveSettings() override = 0;
    void restoreSettings() override = 0;

    bool getXAxisUseAltTicks() const;
    bool getYAxisUseAltTicks() const;
    // Stores the flag, then gives the axis the alternative or the default tick count.
    void setXAxisUseAltTicks(bool use);
    void setYAxisUseAltTicks(bool use);
    // SMITH and POLAR only: stores the zoom (a zoom <= 0 or not finite is refused with a warning)
    // and redraws the picture and the SWR circle.
    void setZoomFactor(double zoom);
    // The zoom of the circular picture; 1 on Cartesian charts.
    double getZoomFactor() const;

    QtCharts::QLineSeries* getLiveSeries() const { return _live_series; }
    QtCharts::QValueAxis* getXAxis() const { return _axis_x; }
    QtCharts::QValueAxis* getYAxis() const { return _axis_y; }
    // Plot-area size over the side of the circular picture as drawn last; (1, 1) before.
    void getBackgroundScale(double& x, double& y) const;
    QPair<double, double> getBackgroundScale() const { return qMakePair(_bg_scale_x, _bg_scale_y); }
    const QGraphicsLineItem* getSwrLimitLine() const { return _swr_limit_line; }
    const QGraphicsEllipseItem* getSwrLimitCircle() const { return _swr_limit_circle; }

    // The series new marks are created on: 0 live, n the series of stored trace n - 1.
    quint16 getTargetSeriesIdx() const { return _target_series_idx; }
    void setTargetSeriesIdx(quint16 idx) { _target_series_idx = idx; }
    // Per series index: the DTF peak indexes and the (min, max) point indexes.
    const QVector<QVector<int>>& getDtfPeaksIdxs() const { return _dtf_peaks_idxs; }
    const QVector<QPair<int, int>>& getMinMaxIdxs() const { return _min_max_idxs; }

Q_SIGNALS:
    void signalChangedChartType();
    void signalConfigChangesApplied();
    void signalAxesRangeChanged(double min, double max);
    void signalLoadedTrace(int new_trace_data_index);
    void signalRemovingTrace(int removing_trace_data_index);
    void signalRemovedTrace(int removing_trace_data_index);
    void signalClearingTraces();

public Q_SLOTS:
    // Titles of chart and axes in the loaded language.
    virtual void slotLangLoaded() = 0;
    // The theme's colours, then the decorations again (the theme paints the plot area plainly).
    void slotThemeChanged(int theme_index) override;
    void slotPlotAreaChanged();
    // The traces store's signals, while the trace series follow it.
    void slotLoadedTrace(int new_trace_data_index);
    void slotRemovingTrace(int removing_trace_data_index);
    void slotClearedTraces();
    // The traces service starts its restore: the series go and stop following the store until the
    // view's own restore (restoreTraceSeriesSettings).
    void slotTracesRestoringSettings();

protected:
    void createChart() override;
    void removeChart() override;
    // Frame and chart (base), SWR items, the class's overlays, axes with titles, decorations.
    void createOverlays() override;
    // Frame and chart (base), SWR items, the class's overlays.
    void removeOverlays() override;
    void resizeEvent(QResizeEvent* event) override;

    // The class's own overlays (marks), made after the SWR items and removed after them.
    virtual void createClassOverlays() {}
    virtual void removeClassOverlays() {}
    // Fits and places the marks table after a size or decoration change.
    virtual void refitMarksTable() {}
    // After a zoom change (marks follow the picture).
    virtual void zoomChanged() {}
    // The class's configuration and the family of its current chart type; null and NONE unloaded.
    virtual ZChart::Config::VNAChartConfigCore* configCore() const = 0;
    virtual ZChart::Config::VNAChartConfigCore::Family chartFamily() const = 0;
    virtual void applyAxesRanges() = 0;
    virtual void applyAxesTitles() = 0;

    // Trace series, one per trace of the class's traces store, in its order (index = trace index).
    virtual int traceSeriesCount() const = 0;
    // The number of traces in the class's traces store.
    virtual int tracesStoreCount() const = 0;
    // Fills the series of trace series idx anew for the current chart type.
    virtual void redrawTraceSeries(int idx) = 0;
    // Appends the cache and series store of trace `trace_idx`; false when the store has no such trace.
    virtual bool appendTraceSeries(int trace_idx) = 0;
    virtual void deleteTraceSeries(int idx) = 0;
    // Deletes every series store and cache.
    virtual void clearTraceSeries() = 0;
    virtual bool isTraceSeriesEmpty(int idx) const = 0;
    virtual void setTraceSeriesColor(int idx, const QColor& color) = 0;
    virtual ZCore::IComponentSettings* traceSeriesSettings(int idx) const = 0;
    // The traces store's trace idx is bound to a file; the number of such traces.
    virtual bool isTraceFromFile(int idx) const = 0;
    virtual int tracesFromFileCount() const = 0;
    // The traces service could not load the file of "Traces" entry i at its last restore.
    virtual bool isIgnoredTraceEntry(int i) const = 0;
    // Fills the DTF peaks and min/max entries of a series from its points.
    virtual void updateSeriesExtrema(quint16 series_idx) = 0;

    // The settings manager's three signals and the language's, to this view's slots (on), or released.
    void connectSettingsAndLanguage(bool on);
    // Unload: background scale back to 1, no index entries, no trace series, not following the store.
    void releaseSeriesState();

    // The zoom of the circular picture; 1 on Cartesian charts.
    double getCircularZoom() const { return getZoomFactor(); }
    // True and the limit value when the current chart type (SWR, SMITH, POLAR) has its limit on.
    bool getSwrLimit(double& value) const;
    // Both axes' tick counts from the configuration's flags.
    void applyTicks();
    // The per-series index vectors: room for the live series and six traces, one entry (live).
    void resetSeriesIndexes();
    // The six tick keys (with their two notes) of Charts / <corner>: the given values.
    static void writeTickKeys(ZCore::ZSettings& settings, quint16 x_alt, bool x_use_alt, quint16 y_alt, bool y_use_alt);
    // The configuration's current tick settings, or the defaults when there is none.
    void writeTickKeys(ZCore::ZSettings& settings) const;
    static void writeDefaultTickKeys(ZCore::ZSettings& settings);
    // Reads the tick keys into the configuration (counts outside 2..100 take the defaults 11 and 13,
    // with a warning) and applies them to the axes.
    void restoreTickKeys(const ZCore::ZSettings& settings);
    // Series 0 colour 0 on top; trace series with points take colours 1, 2, … in order.
    void applySeriesColors();
    // Every trace series again (after a chart type or configuration change), with extrema and colours.
    void reloadTraceSeries();
    // "Traces": one element per trace loaded from a file, numbered without gaps; no key when none.
    void saveTraceSeriesSettings(ZCore::ZSettings& settings);
    // Builds one series per trace of the store (from scratch), follows the store from then on, and
    // gives element i (ignored entries skipped, extra ones dropped) to the next series in order.
    void restoreTraceSeriesSettings(const ZCore::ZSettings& settings);

    // Ranges (and titles) of the axes for the current chart type, chart signals blocked.
    void updateAxes(bool with_titles);
    // Axis visibility by chart family, the circular picture, the SWR limit; chart signals blocked.
    void updateDecorations();
    void drawCircularBackground();
    void updateSwrLimit();
    // Takes the live series off the chart and adds it again (drawn above the traces), on both axes,
    // in series colour 0.
    void raiseLiveSeries();

    QtCharts::QChart* _chart = nullptr;
    QtCharts::QLineSeries* _live_series = nullptr;
    QtCharts::QValueAxis* _axis_x = nullptr;
    QtCharts::QValueAxis* _axis_y = nullptr;
    QIcon _img_chart_bg;
    double _bg_scale_x = 1.0;
    double _bg_scale_y = 1.0;
    QGraphicsLineItem* _swr_limit_line = nullptr;
    QGraphicsEllipseItem* _swr_limit_circle = nullptr;
    QVector<QVector<int>> _dtf_peaks_idxs;
    QVector<QPair<int, int>> _min_max_idxs;
    quint16 _target_series_idx = 0;
    // The trace series follow the traces store.
    bool _traces_synced = false;

private:
    void createSwrLimitItems();
    void removeSwrLimitItems();
};

} // namespace Abstract
} // namespace ZChart
