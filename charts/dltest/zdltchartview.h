#pragma once

// ZChart::DLT::ZDLTChartView — the chart view of the LINNET_TEST class. It draws one channel of the
// class's data scan (ZData::DLT::SDLTDataScan) as a line over frequency in whole MHz, on a log10
// value scale limited to a fixed Y range, together with an upper and a lower limit curve that the
// user draws with the mouse.
//
// Life cycle (see AChartView): construction finds the data scan and builds the axes transformer;
// load creates the two limit-curve series (loadResources: empty, coloured, drawn under the data
// line as soon as the chart exists), connects settings and language (loadConnections), builds
// frame, chart and axes (createOverlays) and switches on (the data scan's signalParsedScanData and
// its range's signalUpdated). Unload undoes it in reverse; the chart object and the transformer stay.
// A view hidden by the arrangement (BR) stays switched on: it is fed, restored and saved like the
// others.
//
// Drawing: startDrawingUpperCurve / startDrawingLowerCurve clear that curve and make every mouse
// press append the clicked chart value to it (in click order, without selecting the view);
// endDrawingCurve ends drawing and keeps the points. Starting one curve ends the other.
//
// Settings, group Charts / <corner>: scan_channel, y_min, y_max, upper_curve, lower_curve (arrays of
// x, y). Points come back rounded to single precision. GUI thread only.

#include "charts/achartview.h"
#include "core/common/isettingsrestorable.h"
#include "core/common/tscanpoint.h"

#include <QColor>
#include <QPointF>
#include <QVector>

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

namespace ZCore {
class ZSettings;
}

namespace ZData {
namespace DLT {
class SDLTDataScan;
}
} // namespace ZData

namespace ZChart {
namespace DLT {

class DLTChartAxesTransformer;

class ZDLTChartView : public ZChart::Abstract::AChartView, public ZCore::ISettingsRestorable
{
    Q_OBJECT

public:
    static constexpr quint16 NO_CHANNEL = 0xFFFF;
    static constexpr int UPPER_CURVE = 0;
    static constexpr int LOWER_CURVE = 1;
    static constexpr double DEFAULT_Y_MIN = -1.0;
    static constexpr double DEFAULT_Y_MAX = 0.0;
    static constexpr int BOTTOM_MARGIN = 35;

    explicit ZDLTChartView(QWidget* parent = nullptr);
    ~ZDLTChartView() override;

    // "ZDLTChartView [ <corner> ]".
    QString tag() const override;
    void setChartArrange(int corner) override;
    int getChartArrange() const override;

    // Drawing mode, driven by the settings page on the selected view.
    void startDrawingUpperCurve();
    void startDrawingLowerCurve();
    void endDrawingCurve();
    bool isDrawingUpper() const { return _drawing_upper; }
    bool isDrawingLower() const { return _drawing_lower; }

    quint16 getScanChannel() const { return _scan_channel; }
    // Limited to at most 2; a change redraws title and data.
    void setScanChannel(quint16 channel);
    DLTChartAxesTransformer* getAxesTransformer() const { return _axes_transformer; }
    QtCharts::QLineSeries* getScanSeries() const { return _scan_series; }
    QtCharts::QValueAxis* getAxisX() const { return _x_axis; }
    QtCharts::QValueAxis* getAxisY() const { return _y_axis; }
    // The limit curve (UPPER_CURVE, LOWER_CURVE); null while the view is unloaded.
    QtCharts::QLineSeries* getLimitCurve(int index) const { return _limit_curves.value(index, nullptr); }
    bool isScanSeriesEmpty() const;
    // The data line's point at the index limited to the line; (0, 0) for an empty line.
    QPointF getScanPoint(int index) const;
    double getYMin() const { return _y_min; }
    double getYMax() const { return _y_max; }
    // Stores the Y range and applies it to the axis (with the chart's signals blocked).
    void setYRange(double y_min, double y_max);
    // Like slotRangeUpdated; the titles only when asked.
    void refreshAxes(bool with_titles);
    // Replaces the curve's points (UPPER_CURVE or LOWER_CURVE).
    void setLimitCurve(const QVector<QPointF>& points, int index);

    // Ignored: the arrangement hides views but never switches a view of this class off.
    void setActive(bool on) override;

    // ISettingsRestorable: Charts / <corner> of the current profile.
    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // Converts and shows channel points: x = whole MHz, y = log10 of the value limited to the Y range
    // (0, negative and NaN values at the minimum).
    void updateScanSeries(const QVector<ZData::TScanScalarPoint>& points);

    static const QVector<QColor>& seriesColors();

public Q_SLOTS:
    void slotLangLoaded();
    void slotRangeUpdated();
    void slotGotScanChannelData();

protected:
    void initWidget() override;
    void createOverlays() override;
    void removeOverlays() override;
    void createChart() override;
    void removeChart() override;

    void acquireServices();
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadActiveConnections() override;
    bool unloadActiveConnections() override;
    void loadResources() override;
    void unloadResources() override;

    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateChartTitle();
    void updateScanData();
    void attachLimitCurves();
    void saveLimitCurves(ZCore::ZSettings& settings) const;
    void restoreLimitCurves(const ZCore::ZSettings& settings);
    static void writeCurve(ZCore::ZSettings& settings, const QString& key, const QVector<QPointF>& points);
    // The points of the array the profile holds, in index order (gaps and incomplete elements left out).
    void readCurve(const ZCore::ZSettings& settings, const QString& key, QVector<QPointF>& points) const;
    QString cornerGroup() const;

    ZData::DLT::SDLTDataScan* _dlt_ds = nullptr;
    quint16 _scan_channel = NO_CHANNEL;
    DLTChartAxesTransformer* _axes_transformer = nullptr;
    QtCharts::QChart* _chart = nullptr;
    QtCharts::QLineSeries* _scan_series = nullptr;
    QtCharts::QValueAxis* _x_axis = nullptr;
    QtCharts::QValueAxis* _y_axis = nullptr;
    QVector<QtCharts::QLineSeries*> _limit_curves;
    bool _drawing_upper = false;
    bool _drawing_lower = false;
    double _y_min = DEFAULT_Y_MIN;
    double _y_max = DEFAULT_Y_MAX;
    // Working buffers of the live update, kept to avoid reallocating per reply.
    QVector<ZData::TScanScalarPoint> _channel_points;
    QVector<QPointF> _series_points;
};

} // namespace DLT
} // namespace ZChart
