#pragma once

// ZChart::ALT::ZALTChartView — the chart view of the ALT class. The class has no measurement
// service, so a view never receives points: it shows a chart frame for one of the six chart types
// (EALTChartType): the type's name as title, two value axes with the type's formats, ranges and
// titles (ALTChartAxesTransformer) and three empty line series. The chart type is the view's only
// state; it lives in the profile under Charts / <corner> / "chart_type" and is changed from the
// plots page (setChartType on the selected view).
//
// Life cycle (see AChartView): construction builds the axes transformer; load makes the
// configuration (loadResources), connects settings and language (loadConnections), then builds
// frame, chart, axes and series (createChart); the next settings restore sets the stored type or the
// corner's default (UL SPECTRUM, UR ALTIMETER, BL PRESSURE, BR CALIB). Unload removes series, axes
// and configuration; the chart, its title and the transformer stay.
//
// Chart types outside 0..5 never become the view's type: a stored one counts as no value (the
// corner's default), and setChartType refuses it with the assertion. While unloaded getChartType
// answers 65535 (no type).

#include "charts/ALT/altchartenums.h"
#include "charts/achartview.h"
#include "core/common/isettingsrestorable.h"

#include <QColor>
#include <QVector>

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

namespace ZChart {
namespace ALT {

class ALTChartAxesTransformer;
class ZALTChartConfig;

class ZALTChartView : public ZChart::Abstract::AChartView, public ZCore::ISettingsRestorable
{
    Q_OBJECT

public:
    explicit ZALTChartView(QWidget* parent = nullptr);
    ~ZALTChartView() override;

    // "ZALTChartView [ <corner> ]".
    QString tag() const override;
    void setChartArrange(int corner) override;
    int getChartArrange() const override;

    // Title, axes and signalChangedChartType follow a new type; the current type gives only a debug
    // line; a type outside 0..5 (assertion) or a view without configuration changes nothing.
    void setChartType(EALTChartType new_type);
    // The configuration's type; 65535 before the first type and while unloaded.
    EALTChartType getChartType() const;

    QtCharts::QValueAxis* getXAxis() const { return _x_axis; }
    QtCharts::QValueAxis* getYAxis() const { return _y_axis; }
    ZALTChartConfig* getConfig() const { return _config; }
    const QVector<QtCharts::QLineSeries*>& getSeries() const { return _series; }
    // With the chart's signals blocked: formats and ranges, and the titles when asked.
    void refreshAxes(bool with_titles);

    // The default chart type of a corner (0 UL .. 3 BR); END for any other corner.
    static EALTChartType defaultChartType(int corner);
    // The colours of the series: series i takes entry i (seven entries, 0..2 used).
    static const QVector<QColor>& seriesColors();

    // ISettingsRestorable: Charts / <corner> / "chart_type" of the current profile.
    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

Q_SIGNALS:
    void signalChangedChartType();
    void signalConfigChangesApplied();
    void signalAxesRangeChanged(double min, double max);

public Q_SLOTS:
    void slotLangLoaded();
    void slotConfigChanged();

protected:
    void initWidget() override;
    void createChart() override;
    void removeChart() override;

    void acquireServices();
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadActiveConnections() override;
    bool unloadActiveConnections() override;
    void loadResources() override;
    void unloadResources() override;

private:
    void updateChartTitle();
    QString cornerName() const;

    ZALTChartConfig* _config = nullptr;
    ALTChartAxesTransformer* _axes_transformer = nullptr;
    QtCharts::QChart* _chart = nullptr;
    QVector<QtCharts::QLineSeries*> _series;
    QtCharts::QValueAxis* _x_axis = nullptr;
    QtCharts::QValueAxis* _y_axis = nullptr;
};

} // namespace ALT
} // namespace ZChart
