// Chart-view base: scene follows the size, load/unload order and refusals, selection by mouse press,
// theme colours; the null view of the DEFAULT class.

#include "tests/support/testmain.h"

#include "charts/achartview.h"
#include "charts/znullchartview.h"

#include <QChart>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QValueAxis>

using ZChart::Abstract::AChartView;
using ZChart::NullImpl::ZNullChartView;

namespace {

// A device-class view in miniature: a chart with one series and two axes, and switches to make its
// service load or its switch-off fail.
class ProbeView : public AChartView
{
public:
    // initWidget is called here rather than from the base constructor's body, so any virtual calls
    // it makes already reach this class's overrides.
    explicit ProbeView(QWidget* parent = nullptr)
        : AChartView(parent)
    {
        initWidget();
    }

    // The corner is only stored and returned; the null-view test expects a view that was never set
    // to report -1.
    void setChartArrange(int corner) override { _chart_arrange = corner; }
    int getChartArrange() const override { return _chart_arrange; }

    // The counter lets the tests check that load builds the chart exactly once per successful
    // load: 1 after the first load, 2 after an unload and reload. The two value axes are what
    // themeColours expects to find.
    void createChart() override
    {
        ++charts_created;
        auto* series = new QtCharts::QLineSeries();
        series->append(0, 0);
        series->append(1, 1);
        chart()->addSeries(series);
        auto* x_axis = new QtCharts::QValueAxis();
        auto* y_axis = new QtCharts::QValueAxis();
        chart()->addAxis(x_axis, Qt::AlignBottom);
        chart()->addAxis(y_axis, Qt::AlignLeft);
        series->attachAxis(x_axis);
        series->attachAxis(y_axis);
    }

    // Deleting each axis after removeAxis is needed because QChart gives up ownership of an axis
    // it removes. The counter shows whether unload reached this step.
    void removeChart() override
    {
        ++charts_removed;
        chart()->removeAllSeries();
        // The axis list is copied first, because removeAxis changes the chart's own list during
        // the loop.
        const auto axes = chart()->axes();
        for (QtCharts::QAbstractAxis* axis : axes)
        {
            chart()->removeAxis(axis);
            delete axis;
        }
    }

    // Both flags start false, so by default these steps succeed; the failure test sets them to
    // make load or unload stop at the matching step.
    bool loadConnections() override { return !fail_connections; }
    bool unloadActiveConnections() override { return !fail_switch_off; }

    int charts_created = 0;
    int charts_removed = 0;
    bool fail_connections = false;
    bool fail_switch_off = false;
};

// Selection frames in the view's scene: red rectangles of pen width 4.
int framesInScene(const AChartView& view)
{
    // Frames are counted by pen instead of through selectionFrame(), so a leftover or duplicate
    // frame in the scene still shows up after unload or a second load.
    int count = 0;
    const auto items = view.scene()->items();
    for (QGraphicsItem* item : items)
    {
        // qgraphicsitem_cast returns null for every item that is not a rectangle item, such as the
        // chart's own items, so those are skipped.
        const auto* rect = qgraphicsitem_cast<QGraphicsRectItem*>(item);
        if (rect != nullptr && rect->pen().widthF() == 4.0 && rect->pen().color() == QColor(Qt::red))
            ++count;
    }
    return count;
}

void pressOn(AChartView& view)
{
    // The point (20, 20) is in viewport coordinates and lies inside the smallest view these tests
    // use, which is 200 by 150.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
}

} // namespace

class TestChartView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resizeThenLoadBuildsOneFrame();
    void mousePressSelects();
    void unloadTearsDownAndReloads();
    void failedStepsStopLoadAndUnload();
    void themeColours();
    void nullViewKeepsItsCorner();
};

// The scene rect follows the widget size even before load. Only load creates the frame: it matches
// the scene size, starts hidden, sits at z 1 and takes no mouse buttons.
void TestChartView::resizeThenLoadBuildsOneFrame()
{
    ProbeView view;
    view.resize(300, 200);
    view.show();
    // QTRY_COMPARE keeps polling, because the size reaches the scene only through events after
    // show().
    QTRY_COMPARE(view.sceneRect(), QRectF(0, 0, 300, 200));
    QVERIFY(view.selectionFrame() == nullptr);
    QCOMPARE(framesInScene(view), 0);

    QVERIFY(view.load());
    QVERIFY(view.isLoaded());
    QVERIFY(view.isActive());
    QCOMPARE(view.charts_created, 1);
    const QGraphicsRectItem* frame = view.selectionFrame();
    QVERIFY(frame != nullptr);
    QCOMPARE(frame->rect(), QRectF(0, 0, 300, 200));
    QVERIFY(!frame->isVisible());
    QCOMPARE(frame->zValue(), 1.0);
    // With no accepted buttons, a press over the frame is not taken by the frame item;
    // mousePressSelects depends on this.
    QCOMPARE(frame->acceptedMouseButtons(), Qt::NoButton);
    QCOMPARE(frame->pen().style(), Qt::SolidLine);
    QCOMPARE(frame->pen().capStyle(), Qt::SquareCap);
    QCOMPARE(frame->pen().joinStyle(), Qt::BevelJoin);
    QCOMPARE(framesInScene(view), 1);

    // A second load changes nothing and says so.
    QTest::ignoreMessage(QtWarningMsg, "AChartView >> trying to load chart view, but it had been already loaded");
    // A repeated load returns false and creates no second chart, series or frame.
    QVERIFY(!view.load());
    QCOMPARE(view.charts_created, 1);
    QCOMPARE(framesInScene(view), 1);
    QCOMPARE(view.chart()->series().size(), 1);

    // The frame follows later resizes.
    view.resize(400, 250);
    // After a later resize, both the scene rect and the frame's rect take the new size.
    QTRY_COMPARE(view.sceneRect(), QRectF(0, 0, 400, 250));
    QCOMPARE(view.selectionFrame()->rect(), QRectF(0, 0, 400, 250));
}

// A mouse press selects the view and emits signalWasSelected on every press. setSelected only
// shows or hides the frame and never emits; select() emits.
void TestChartView::mousePressSelects()
{
    ProbeView view;
    view.resize(200, 150);
    view.show();
    QVERIFY(view.load());
    QSignalSpy selected(&view, &AChartView::signalWasSelected);

    pressOn(view);
    QVERIFY(view.isSelected());
    QVERIFY(view.selectionFrame()->isVisible());
    QCOMPARE(selected.count(), 1);

    // Already selected: the press announces it again.
    pressOn(view);
    QCOMPARE(selected.count(), 2);

    view.setSelected(false);
    QVERIFY(!view.isSelected());
    QVERIFY(!view.selectionFrame()->isVisible());
    QCOMPARE(selected.count(), 2);

    view.setSelected(true);
    QVERIFY(view.selectionFrame()->isVisible());
    QCOMPARE(selected.count(), 2);

    view.select();
    QCOMPARE(selected.count(), 3);
}

void TestChartView::unloadTearsDownAndReloads()
{
    ProbeView view;
    view.resize(200, 150);
    view.show();
    QVERIFY(view.load());
    view.select();

    // Unload hides the widget, deletes the frame and calls removeChart once, leaving the chart
    // empty.
    QVERIFY(view.unload());
    QVERIFY(!view.isLoaded());
    QVERIFY(!view.isActive());
    QVERIFY(view.isHidden());
    QVERIFY(view.selectionFrame() == nullptr);
    QCOMPARE(framesInScene(view), 0);
    QCOMPARE(view.charts_removed, 1);
    QVERIFY(view.chart()->series().isEmpty());
    // The selected flag does not depend on loading.
    QVERIFY(view.isSelected());

    // The reload makes a new frame, and it is visible at once because the selected flag survived
    // the unload.
    QVERIFY(view.load());
    QCOMPARE(view.charts_created, 2);
    QCOMPARE(framesInScene(view), 1);
    QVERIFY(view.selectionFrame()->isVisible());
}

// A failed connection load stops before createChart, so no chart and no frame exist. A failed
// switch-off stops unload before anything is torn down.
void TestChartView::failedStepsStopLoadAndUnload()
{
    ProbeView view;
    view.fail_connections = true;
    QTest::ignoreMessage(QtWarningMsg, "AChartView >> failed to load connections");
    QVERIFY(!view.load());
    QVERIFY(!view.isLoaded());
    QVERIFY(!view.isActive());
    QVERIFY(view.selectionFrame() == nullptr);
    QCOMPARE(view.charts_created, 0);

    view.fail_connections = false;
    // Load also works before the view is shown; show() afterwards is what lets isVisible be
    // checked once the unload fails.
    QVERIFY(view.load());
    view.show();
    view.fail_switch_off = true;
    QTest::ignoreMessage(QtWarningMsg, "AChartView >> failed to unload active connections");
    QVERIFY(!view.unload());
    QVERIFY(view.isLoaded());
    QVERIFY(view.isActive());
    QVERIFY(view.selectionFrame() != nullptr);
    QCOMPARE(view.charts_removed, 0);
    QVERIFY(view.isVisible());
}

void TestChartView::themeColours()
{
    ProbeView view;
    QVERIFY(view.load());
    QtCharts::QChart* chart = view.chart();
    // The plot area background is switched off first, which proves that the dark theme turns it
    // back on.
    chart->setPlotAreaBackgroundVisible(false);

    view.slotThemeChanged(1);
    QCOMPARE(chart->backgroundBrush().color(), QColor(42, 42, 42));
    QCOMPARE(chart->backgroundBrush().style(), Qt::SolidPattern);
    QCOMPARE(chart->plotAreaBackgroundBrush().color(), QColor(32, 32, 32));
    QVERIFY(chart->isPlotAreaBackgroundVisible());
    QCOMPARE(chart->titleBrush().color(), QColor(Qt::white));
    const auto axes = chart->axes();
    QCOMPARE(axes.size(), 2);
    for (QtCharts::QAbstractAxis* axis : axes)
    {
        QCOMPARE(axis->labelsBrush().color(), QColor(Qt::white));
        QCOMPARE(axis->titleBrush().color(), QColor(Qt::white));
        QCOMPARE(axis->linePenColor(), QColor(Qt::white));
        QCOMPARE(axis->gridLineColor(), QColor(80, 80, 80));
    }

    // An unknown theme leaves the dark colours.
    view.slotThemeChanged(2);
    QCOMPARE(chart->backgroundBrush().color(), QColor(42, 42, 42));
    QCOMPARE(axes.first()->gridLineColor(), QColor(80, 80, 80));

    view.slotThemeChanged(0);
    QCOMPARE(chart->backgroundBrush().color(), QColor(Qt::white));
    QCOMPARE(chart->plotAreaBackgroundBrush().color(), QColor(Qt::white));
    QCOMPARE(chart->titleBrush().color(), QColor(Qt::black));
    for (QtCharts::QAbstractAxis* axis : axes)
    {
        QCOMPARE(axis->labelsBrush().color(), QColor(Qt::black));
        QCOMPARE(axis->linePenColor(), QColor(Qt::black));
        QCOMPARE(axis->gridLineColor(), QColor(200, 200, 200));
    }
}

// The null view starts at corner -1 and has Ignored size policies and no scroll bars. It reports
// the same tag through both bases, and it loads, takes a theme and unloads without changing the
// stored corner.
void TestChartView::nullViewKeepsItsCorner()
{
    ZNullChartView view;
    QCOMPARE(view.getChartArrange(), -1);
    view.setChartArrange(2);
    QCOMPARE(view.getChartArrange(), 2);
    QCOMPARE(view.tag(), QStringLiteral("AChartView"));
    // Calling tag() through the AService and ASwitchable references checks that each base path
    // gives the same result.
    const ZCore::Abstract::AService& service = view;
    const ZCore::Abstract::ASwitchable& switchable = view;
    QCOMPARE(service.tag(), QStringLiteral("AChartView"));
    QCOMPARE(switchable.tag(), QStringLiteral("AChartView"));
    QCOMPARE(view.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    QCOMPARE(view.sizePolicy().verticalPolicy(), QSizePolicy::Ignored);
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    QVERIFY(view.load());
    view.slotThemeChanged(1);
    QCOMPARE(view.chart()->backgroundBrush().color(), QColor(42, 42, 42));
    QVERIFY(view.unload());
    QCOMPARE(view.getChartArrange(), 2);
}

TOLVEX_TEST_MAIN(TestChartView)
#include "tst_chartview.moc"
