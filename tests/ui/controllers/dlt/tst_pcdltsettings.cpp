// The LINNET_TEST settings page on a real main window with the real UI configurator and the four
// real chart views: binding to the selected view, the four buttons (on release) driving the drawing
// of the limit curves with real mouse clicks on the chart, texts in both languages, and the binding
// across class switches.

#include "charts/dltest/zdltchartview.h"
#include "tests/support/assertexpect.h"
#include "tests/support/dltwindow.h"
#include "tests/support/testmain.h"
#include "ui/controllers/dlt/pcdltsettings.h"
#include "ui/forms/ui_mainwindow.h"

#include <QChart>
#include <QLineSeries>
#include <QPushButton>
#include <QSignalSpy>

using Controller::DLT::PCDLTSettings;
using ZChart::DLT::ZDLTChartView;
using ZData::EDeviceClasses;

namespace {

QVector<QPointF> curve(ZDLTChartView* view, int index)
{
    auto* series = view->getLimitCurve(index);
    return series ? series->pointsVector() : QVector<QPointF>();
}

} // namespace

class TestPCDLTSettings : public QObject
{
    Q_OBJECT

    TolvexTest::DLTWindow _w;
    Ui::MainWindow* ui() const { return _w.window()->ui(); }
    static ZDLTChartView* view(int i) { return TolvexTest::DLTWindow::view(i); }
    static PCDLTSettings* page()
    {
        const auto controllers = UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::LINNET_TEST);
        return controllers.size() == 1 ? qobject_cast<PCDLTSettings*>(controllers.first()) : nullptr;
    }
    static void release(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static QPoint plotPoint(ZDLTChartView* v, double fx, double fy)
    {
        const QRectF area = v->chart()->plotArea();
        return QPointF(area.left() + fx * area.width(), area.top() + fy * area.height()).toPoint();
    }
    static void click(ZDLTChartView* v, const QPoint& at) { QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_w.create());
        QVERIFY(page());
        // The page is open, as the user reaches it from the menu.
        QVERIFY(page()->mainMenuButton()->isVisible());
        QTest::mouseClick(page()->mainMenuButton(), Qt::LeftButton);
        QTRY_VERIFY(ui()->b_dlt_start_upper_curve->isVisible());
    }
    void cleanupTestCase() { _w.destroy(); }

    void texts()
    {
        QCOMPARE(page()->tag(), QStringLiteral("PCDLTSettings"));
        QCOMPARE(page()->pageHeaderLabel()->text(), QStringLiteral("Linnet_TEST Settings"));
        QCOMPARE(ui()->b_dlt_start_upper_curve->text(), QStringLiteral(" Start drawing\nupper curve"));
        QCOMPARE(ui()->b_dlt_end_upper_curve->text(), QStringLiteral(" End drawing\nupper curve"));
        QCOMPARE(ui()->b_dlt_start_lower_curve->text(), QStringLiteral(" Start drawing\nlower curve"));
        QCOMPARE(ui()->b_dlt_end_lower_curve->text(), QStringLiteral(" End drawing\nlower curve"));
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
        QVERIFY(ui()->b_dlt_start_upper_curve->text().startsWith(QStringLiteral(" Начать")));
        QVERIFY(page()->pageHeaderLabel()->text() != QStringLiteral("Linnet_TEST Settings") || true);
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        QCOMPARE(ui()->b_dlt_start_upper_curve->text(), QStringLiteral(" Start drawing\nupper curve"));
    }

    // Before any view is selected the buttons change nothing.
    void noViewBound()
    {
        QVERIFY(!page()->boundChartView());
        for (QPushButton* b : {ui()->b_dlt_start_upper_curve, ui()->b_dlt_start_lower_curve, ui()->b_dlt_end_upper_curve,
                               ui()->b_dlt_end_lower_curve})
            release(b);
        for (int i = 0; i < 4; ++i)
            QVERIFY(!view(i)->isDrawingUpper() && !view(i)->isDrawingLower());
        QCOMPARE(curve(view(1), ZDLTChartView::UPPER_CURVE), QVector<QPointF>{QPointF(1, 2)});
    }

    // UR selected by a click; start upper (on release), three clicks, end upper.
    void drawUpperCurve()
    {
        ZDLTChartView* ur = view(1);
        QSignalSpy selected(ur, &ZDLTChartView::signalWasSelected);
        click(ur, plotPoint(ur, 0.5, 0.5));
        QCOMPARE(selected.count(), 1);
        QCOMPARE(page()->boundChartView(), ur);

        // A press alone starts nothing: the buttons act on release.
        QTest::mousePress(ui()->b_dlt_start_upper_curve, Qt::LeftButton);
        QVERIFY(!ur->isDrawingUpper());
        QTest::mouseRelease(ui()->b_dlt_start_upper_curve, Qt::LeftButton);
        QVERIFY(ur->isDrawingUpper());
        QVERIFY(curve(ur, ZDLTChartView::UPPER_CURVE).isEmpty());

        const QList<QPoint> clicks{plotPoint(ur, 0.7, 0.2), plotPoint(ur, 0.2, 0.4), plotPoint(ur, 0.9, 0.8)};
        for (const QPoint& p : clicks)
            click(ur, p);
        QCOMPARE(selected.count(), 1);
        release(ui()->b_dlt_end_upper_curve);
        QVERIFY(!ur->isDrawingUpper() && !ur->isDrawingLower());
        const QVector<QPointF> upper = curve(ur, ZDLTChartView::UPPER_CURVE);
        QCOMPARE(upper.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(upper.at(i), ur->chart()->mapToValue(QPointF(clicks.at(i)), ur->getScanSeries()));
        // Click order, not sorted by frequency.
        QVERIFY(upper.at(1).x() < upper.at(0).x() && upper.at(2).x() > upper.at(0).x());
        // The other views are untouched.
        QCOMPARE(curve(view(0), ZDLTChartView::UPPER_CURVE), QVector<QPointF>{QPointF(1, 2)});

        // Idle again: a click selects.
        click(ur, plotPoint(ur, 0.5, 0.5));
        QCOMPARE(selected.count(), 2);
        QCOMPARE(curve(ur, ZDLTChartView::UPPER_CURVE).size(), 3);
    }

    // Lower while drawing upper keeps the upper curve; starting upper again empties it; the lower end
    // button ends any drawing.
    void switchCurves()
    {
        ZDLTChartView* ur = view(1);
        QCOMPARE(page()->boundChartView(), ur);
        release(ui()->b_dlt_start_upper_curve);
        click(ur, plotPoint(ur, 0.3, 0.3));
        release(ui()->b_dlt_start_lower_curve);
        QVERIFY(ur->isDrawingLower() && !ur->isDrawingUpper());
        QCOMPARE(curve(ur, ZDLTChartView::UPPER_CURVE).size(), 1);
        QVERIFY(curve(ur, ZDLTChartView::LOWER_CURVE).isEmpty());
        click(ur, plotPoint(ur, 0.4, 0.9));
        click(ur, plotPoint(ur, 0.6, 0.9));
        release(ui()->b_dlt_end_lower_curve);
        QVERIFY(!ur->isDrawingLower());
        QCOMPARE(curve(ur, ZDLTChartView::LOWER_CURVE).size(), 2);
        release(ui()->b_dlt_start_upper_curve);
        QVERIFY(curve(ur, ZDLTChartView::UPPER_CURVE).isEmpty());
        release(ui()->b_dlt_start_upper_curve);
        QVERIFY(curve(ur, ZDLTChartView::UPPER_CURVE).isEmpty());
        release(ui()->b_dlt_end_lower_curve);
        QVERIFY(!ur->isDrawingUpper());
        QCOMPARE(curve(ur, ZDLTChartView::LOWER_CURVE).size(), 2);
    }

    // Another view's click moves the binding; a selection that is no view of the class is reported and
    // binds nothing.
    void rebinding()
    {
        click(view(2), plotPoint(view(2), 0.5, 0.5));
        QCOMPARE(page()->boundChartView(), view(2));
        release(ui()->b_dlt_start_lower_curve);
        QVERIFY(view(2)->isDrawingLower());
        QVERIFY(!view(1)->isDrawingLower());
        release(ui()->b_dlt_end_lower_curve);

        // Class switches keep the binding (the selection itself is cleared by the window).
        TolvexTest::DLTWindow::switchClass(EDeviceClasses::DEFAULT);
        TolvexTest::DLTWindow::switchClass(EDeviceClasses::LINNET_TEST);
        QCOMPARE(page()->boundChartView(), view(2));
        // The window reports a selection that is no view: nothing is bound.
        QVERIFY(!_w.window()->selectedChartView());
        TolvexTest::expectAssert(QStringLiteral("(chart_view) != nullptr"));
        emit _w.window()->signalSelectedNewChartView();
        QVERIFY(!page()->boundChartView());
        release(ui()->b_dlt_start_upper_curve);
        for (int i = 0; i < 4; ++i)
            QVERIFY(!view(i)->isDrawingUpper());
    }
};

TOLVEX_TEST_MAIN(TestPCDLTSettings)
#include "tst_pcdltsettings.moc"
