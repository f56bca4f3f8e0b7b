#pragma once

// ZChart::Abstract::AChartView — the base of every chart view of every device class.
//
// A chart view is a Qt Charts view, a service (load/unload: resources, then connections) and a
// switchable component (switchOn/switchOff: its "active" connections). The base gives:
//   - load():   service load (false and nothing more if the view is loaded already or the load
//               fails), createOverlays() (selection frame, then createChart()), switchOn();
//   - unload(): switchOff() (false and nothing more if it fails), removeOverlays() (frame, then
//               removeChart()), service unload, hide();
//   - selection: a mouse press selects the view (red frame, signalWasSelected every time); the main
//               window deselects the others with setSelected(false), which emits nothing;
//   - the theme colours of the chart and its axes (slotThemeChanged: 0 light, 1 dark);
//   - scene coordinates equal to view coordinates (the scene rect follows every resize).
//
// Layer boundary — what a device class's view implements:
//   constructor: call initWidget() after the base constructor (overrides call the base first);
//   setChartArrange/getChartArrange: keep the corner (0 UL .. 3 BR) in _chart_arrange;
//   createChart/removeChart: build and tear down the chart content; overrides of createOverlays,
//   removeOverlays, resizeEvent, mousePressEvent and slotThemeChanged call the base first;
//   the service hooks (loadResources, loadConnections, …) and the switchable hooks
//   (loadActiveConnections, …) as the view needs them.
//
// Chart frame — the look every class's chart shares, for createChart():
//   createChartFrame(chart, x_axis, y_axis): on the first call (chart null) a QChart without parent
//   is made and given to the view (setChart); every call then sets on it the dark chart theme, no
//   animation, layout contents margins 0, background roundness 0 and a title font of 18 px. It makes
//   two new QValueAxis without parent, not yet on the chart, with the X axis's title font at 16 px on
//   both and tick counts X 5, Y 7. The caller adds its series and the axes (X bottom, Y left), sets
//   the label formats and hides the legend as its chart needs; the chart survives removeChart(),
//   the axes do not.
// Settings group — every class's view keeps its settings in Charts / <corner> of the current
// profile; beginCornerWrite / beginCornerRead open it (with the operation's info line) and report a
// missing profile as the views do.
// Everything runs on the GUI thread.

#include "core/services/abstract/aservice.h"
#include "core/services/abstract/aswitchable.h"

#include <QChartView>
#include <QString>

class QGraphicsRectItem;

namespace ZCore {
class ZSettings;
}

namespace QtCharts {
class QChart;
class QValueAxis;
} // namespace QtCharts

namespace ZChart {
namespace Abstract {

class AChartView : public QtCharts::QChartView,
                   public ZCore::Abstract::AService,
                   public ZCore::Abstract::ASwitchable
{
    Q_OBJECT

public:
    explicit AChartView(QWidget* parent = nullptr);
    ~AChartView() override;

    // "AChartView": the tag of the service part and of the switchable part alike.
    QString tag() const override;
    bool load() override;
    bool unload() override;

    virtual void initWidget();
    virtual void createOverlays();
    virtual void removeOverlays();
    virtual void createChart();
    virtual void removeChart();
    // Marks the view selected, shows its frame and emits signalWasSelected (every time).
    virtual void select();

public Q_SLOTS:
    // 0 light, 1 dark; any other index changes nothing.
    virtual void slotThemeChanged(int themeIndex);

public:
    virtual void setChartArrange(int corner) = 0;
    virtual int getChartArrange() const = 0;

    // Stores the flag and shows or hides the frame to match; emits nothing.
    void setSelected(bool selected);
    bool isSelected() const { return _is_selected; }

    // The selection frame; null while the view is not loaded.
    const QGraphicsRectItem* selectionFrame() const { return _selection_frame; }

Q_SIGNALS:
    void signalWasSelected();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // "UL", "UR", "BL", "BR" for corners 0..3, else the number.
    QString cornerName() const;
    // The info line "<what>..", then the current profile with Charts / <corner> entered; null (after
    // a critical line with the translation of error_id) when no profile is open.
    ZCore::ZSettings* beginCornerWrite(const char* what, const char* error_id);
    // Leaves Charts / <corner>.
    static void endCornerWrite(ZCore::ZSettings* settings);
    // The info line "<what>..", then `copy` becomes a copy of the current profile with
    // Charts / <corner> entered; false (after the warning ">> no settings loaded") without one.
    bool beginCornerRead(ZCore::ZSettings& copy, const char* what);

    // The shared chart frame (see the header comment); `chart` is made on first use and kept.
    void createChartFrame(QtCharts::QChart*& chart, QtCharts::QValueAxis*& x_axis, QtCharts::QValueAxis*& y_axis);

    QGraphicsRectItem* _selection_frame = nullptr;
    bool _is_selected = false;
    int _chart_arrange = -1;
};

} // namespace Abstract
} // namespace ZChart
