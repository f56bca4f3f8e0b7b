// The waterfall of the SSA chart views: the colour function and the band on their own, and real
// views over the real SSA services, whose pictures are read from QWidget::grab of a view that is not
// selected (the lower half of the view is the picture). The first test is the first drawing of the
// process: the time stamp's counter is shared by all views.

#include "charts/SSA/ssawaterfall.h"
#include "charts/SSA/zssachartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/ssa/sssadatascan.h"
#include "tests/support/messagecapture.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/ssaclassviews.h"
#include "tests/support/ssareplyfeed.h"
#include "tests/support/testmain.h"

#include <QChart>
#include <QDir>
#include <QGraphicsItem>
#include <QImage>

#include <cmath>
#include <limits>
#include <memory>

using namespace ZChart::SSA;
using ZData::EDeviceClasses;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::SSSADataScan;
using ZData::SSA::DS::SSAScanPoint;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

SSSADataScan& scan()
{
    return SSSADataScan::instance();
}

// n points evenly from f0 to f1 MHz with levels evenly from l0 to l1 dBm, all float32.
QVector<SSAScanPoint> ramp(int n, double f0, double f1, double l0, double l1)
{
    QVector<SSAScanPoint> points(n);
    for (int i = 0; i < n; ++i) {
        const double t = n > 1 ? double(i) / double(n - 1) : 0.0;
        points[i] = SSAScanPoint{float(f0 + (f1 - f0) * t), float(l0 + (l1 - l0) * t)};
    }
    return points;
}

QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b);
}

QString text(QRgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// A picture w x h, black, as a view makes it.
QImage blackPicture(int w, int h)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    return picture;
}

bool hasWhite(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                return true;
    return false;
}

bool rowsEqual(const QImage& a, int row_a, const QImage& b, int row_b)
{
    for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, row_a) != b.pixel(x, row_b))
            return false;
    return true;
}

} // namespace

class TestSSAWaterfall : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::PRSweepSession::Environment> _env;
    TolvexTest::SSAClassViews _views;

    ZSSAChartView& ul() { return *_views[0]; }
    ZSSAChartView& ur() { return *_views[1]; }

    // The selection frame would cover the picture's edges: only views that are not selected.
    static QImage grab(ZSSAChartView& view) { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // One sweep of every range through the data scan's reply handling.
    bool sweepAll(const QVector<SSAScanPoint>& points)
    {
        return TolvexTest::SSAReplyFeed::sweep(4, [&points](ESSARangeNo) { return points; });
    }

private Q_SLOTS:
    void initTestCase()
    {
        _env.reset(new TolvexTest::PRSweepSession::Environment());
        QVERIFY(_env->isReady());
        QTest::ignoreMessage(QtInfoMsg, "ZSSAChartView [ UL ] >> first setChartArrange(UL)");
        _views.create(4, QSize(1000, 600));
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::SSA);
        QVERIFY(ul().isLoaded());
        scan().setIsPaused(true, false);
        scan().slotFinishedParsingDeviceParams();
        // Views loaded but never shown have no height: they say so once per size, not per sweep.
        for (ZSSAChartView* view : {&ul(), &ur()}) {
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view));
            QTRY_COMPARE(view->getWaterfallHeight(), 300);
        }
    }

    void cleanupTestCase()
    {
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        _views.clear();
        _env.reset();
    }

    // With one view drawing from the start of the process, bands 1 to 16 carry no time stamp and
    // band 17 does, in the left margin.
    void timeStampEvery17thBand()
    {
        ul().setWaterfallEnabled(1); // the range has no data yet: no band
        QVERIFY(ul().getWaterfallImage().isNull());
        const QVector<SSAScanPoint> points = ramp(1000, 100, 200, -90, -60);
        const QRect stamp_area(0, 0, 92, 30);
        for (int band = 1; band <= 16; ++band) {
            ul().drawWaterfall(points, 1);
            QVERIFY2(!hasWhite(ul().getWaterfallImage(), stamp_area), qPrintable(QString::number(band)));
        }
        ul().drawWaterfall(points, 1);
        QVERIFY(hasWhite(ul().getWaterfallImage(), QRect(5, 0, 87, 20)));
        QVERIFY(!hasWhite(ul().getWaterfallImage(), QRect(0, 0, 5, 30)));
        ul().setWaterfallEnabled(0);
    }

    void scale_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("dB");
        QTest::newRow("0") << 0 << 20;
        QTest::newRow("1") << 1 << 30;
        QTest::newRow("2") << 2 << 40;
        QTest::newRow("3") << 3 << 50;
        QTest::newRow("7") << 7 << 50;
    }

    void scale()
    {
        QFETCH(int, index);
        QFETCH(int, dB);
        QCOMPARE(ur().setWaterfallScale(quint8(index)), dB);
        QCOMPARE(ur().getWaterfallScale(), dB);
    }

    void columns_data()
    {
        QTest::addColumn<double>("mhz");
        QTest::addColumn<int>("column");
        QTest::newRow("100") << 100.0 << 92;
        QTest::newRow("150") << 150.0 << 425;
        QTest::newRow("200") << 200.0 << 758;
        QTest::newRow("100.1") << 100.1 << 92;
        QTest::newRow("199.9") << 199.9 << 757;
        QTest::newRow("NaN") << double(NaN) << -1;
        QTest::newRow("below") << 99.0 << -1;
        QTest::newRow("above") << 201.0 << -1;
    }

    void columns()
    {
        QFETCH(double, mhz);
        QFETCH(int, column);
        QCOMPARE(waterfallColumn(float(mhz), 100.0f, 200.0f, 800), column);
    }

    // dB above a floor of -100 dBm, level and floor as float32; bands are decided on the float32
    // quotient.
    void colours_data()
    {
        QTest::addColumn<int>("palette");
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("dB");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("standard 20: 4") << 0 << 20 << 4.0 << rgb(0, 0, 182);
        QTest::newRow("standard 20: 6") << 0 << 20 << 6.0 << rgb(0, 173, 0);
        QTest::newRow("standard 20: 7") << 0 << 20 << 7.0 << rgb(0, 202, 0);
        QTest::newRow("standard 20: 10") << 0 << 20 << 10.0 << rgb(212, 212, 0);
        QTest::newRow("standard 20: 16") << 0 << 20 << 16.0 << rgb(204, 0, 50);
        QTest::newRow("standard 20: 25") << 0 << 20 << 25.0 << rgb(255, 0, 0);
        QTest::newRow("standard 20: below") << 0 << 20 << -3.0 << rgb(0, 0, 0);
        QTest::newRow("standard 30: 8.4") << 0 << 30 << 8.4 << rgb(0, 162, 0);
        QTest::newRow("standard 30: 13.2") << 0 << 30 << 13.2 << rgb(0, 254, 0);
        QTest::newRow("standard 30: 18") << 0 << 30 << 18.0 << rgb(153, 0, 101);
        QTest::newRow("standard 40: 11.2") << 0 << 40 << 11.2 << rgb(0, 0, 254);
        QTest::newRow("standard 50: 10") << 0 << 50 << 10.0 << rgb(0, 0, 182);
        QTest::newRow("standard 50: 16") << 0 << 50 << 16.0 << rgb(0, 185, 0);
        QTest::newRow("standard 50: 25") << 0 << 50 << 25.0 << rgb(212, 212, 0);
        QTest::newRow("unknown palette as standard") << 9 << 20 << 4.0 << rgb(0, 0, 182);
        QTest::newRow("high contrast 20: 4") << 1 << 20 << 4.0 << rgb(0, 0, 0);
        QTest::newRow("high contrast 20: 6") << 1 << 20 << 6.0 << rgb(0, 173, 0);
        QTest::newRow("high contrast 20: 10") << 1 << 20 << 10.0 << rgb(212, 212, 0);
        QTest::newRow("high contrast 20: 16") << 1 << 20 << 16.0 << rgb(204, 0, 50);
        QTest::newRow("green 20: 5") << 2 << 20 << 5.0 << rgb(0, 0, 0);
        QTest::newRow("green 20: 6") << 2 << 20 << 6.0 << rgb(0, 76, 0);
        QTest::newRow("green 20: 10") << 2 << 20 << 10.0 << rgb(0, 127, 0);
        QTest::newRow("green 20: 20") << 2 << 20 << 20.0 << rgb(0, 255, 0);
    }

    void colours()
    {
        QFETCH(int, palette);
        QFETCH(int, scale);
        QFETCH(double, dB);
        QFETCH(QRgb, colour);
        const QRgb got = waterfallColor(quint8(palette), scale, float(-100.0 + dB), float(-100.0));
        QCOMPARE(text(got), text(colour));
        QCOMPARE(qAlpha(got), 255);
    }

    // One band in a 1000 x 600 view: the chart above, the picture below, each point 9 columns wide,
    // the right margin 0x000001.
    void bandInTheGrab()
    {
        ur().setWaterfallPalette(0);
        ur().setWaterfallSpeed(0);
        ur().setWaterfallScale(1);
        ur().setWaterfallEnabled(1);
        ur().drawWaterfall(ramp(1000, 200, 400, -90, -65), 1);
        QCOMPARE(ur().chart()->size().height(), 300.0);
        QCOMPARE(ur().getWaterfallImage().size(), QSize(1000, 300));
        QVERIFY(ur().getWaterfallItem());
        QCOMPARE(ur().getWaterfallItem()->pos(), QPointF(0, 300));

        QVERIFY(!ur().isSelected());
        const QImage image = grab(ur());
        QCOMPARE(image.size(), QSize(1000, 600));
        const int row1 = 301;
        const QVector<QPair<int, QRgb>> expected = {{150, rgb(0, 0, 51)},   {400, rgb(0, 172, 0)},
                                                    {600, rgb(208, 208, 0)}, {800, rgb(173, 0, 81)},
                                                    {958, rgb(212, 0, 42)}};
        for (const auto& e : expected)
            QCOMPARE(text(image.pixel(e.first, row1)), text(e.second));
        for (int x = 959; x < 1000; ++x)
            QCOMPARE(text(image.pixel(x, row1)), text(rgb(0, 0, 1)));
        for (int x = 0; x <= 92; ++x)
            QCOMPARE(text(image.pixel(x, row1)), text(rgb(0, 0, 0)));
        for (int x = 0; x < 1000; x += 37) {
            QCOMPARE(text(image.pixel(x, 300)), text(rgb(0, 0, 0)));
            QCOMPARE(text(image.pixel(x, 302)), text(rgb(0, 0, 0)));
        }
        // The chart above is drawn on white.
        QCOMPARE(text(image.pixel(990, 5)), text(rgb(255, 255, 255)));
    }

    // A faster speed adds more rows per band and moves the old ones further down.
    void speeds_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("rows");
        QTest::newRow("normal") << 0 << 1;
        QTest::newRow("high") << 1 << 5;
        QTest::newRow("very high") << 2 << 25;
        QTest::newRow("unknown") << 9 << 1;
    }

    void speeds()
    {
        QFETCH(int, speed);
        QFETCH(int, rows);
        QCOMPARE(waterfallRows(quint8(speed)), rows);
        // Each band alone, then the two one after the other.
        const QVector<SSAScanPoint> first = ramp(100, 100, 200, -40, -60);
        const QVector<SSAScanPoint> second = ramp(100, 100, 200, -60, -40);
        QImage alone_first = blackPicture(400, 100);
        QImage alone_second = blackPicture(400, 100);
        QVERIFY(drawWaterfallBand(alone_first, first, 1, 0, 20).drawn);
        QVERIFY(drawWaterfallBand(alone_second, second, 1, 0, 20).drawn);
        QVERIFY(!rowsEqual(alone_first, 1, alone_second, 1));
        QImage picture = blackPicture(400, 100);
        QVERIFY(drawWaterfallBand(picture, first, rows, 0, 20).drawn);
        QVERIFY(drawWaterfallBand(picture, second, rows, 0, 20).drawn);
        QVERIFY(rowsEqual(picture, 0, alone_first, 0));
        for (int r = 1; r <= 2 * rows; ++r)
            QVERIFY2(rowsEqual(picture, r, r <= rows ? alone_second : alone_first, 1), qPrintable(QString::number(r)));
        QVERIFY(rowsEqual(picture, 2 * rows + 1, alone_first, 0));
        QCOMPARE(text(picture.pixel(399, rows)), text(rgb(0, 0, 1)));
        QCOMPARE(text(picture.pixel(359, rows)), text(rgb(0, 0, 1)));
    }

    // Sweeps that cannot be drawn leave the picture as it was; points that cannot be placed are
    // skipped, the others drawn; the lowest frequency sits at column 92 whatever the band.
    void awkwardSweeps()
    {
        QImage picture = blackPicture(800, 50);
        QVERIFY(drawWaterfallBand(picture, ramp(100, 100, 200, -40, -60), 1, 0, 20).drawn);
        const QImage before = picture;
        for (const QVector<SSAScanPoint>& sweep :
             {QVector<SSAScanPoint>{{150, -50}}, QVector<SSAScanPoint>{{150, -50}, {150, -40}},
              QVector<SSAScanPoint>{{NaN, -50}, {NaN, -40}}}) {
            const SSAWaterfallBand band = drawWaterfallBand(picture, sweep, 1, 0, 20);
            QVERIFY(!band.drawn);
            QVERIFY(!(band.min_freq < band.max_freq));
            QCOMPARE(picture, before);
        }
        QVector<SSAScanPoint> with_nan = ramp(100, 100, 200, -40, -60);
        with_nan[50].frequency = NaN;
        with_nan[60].frequency = std::numeric_limits<float>::infinity();
        const SSAWaterfallBand band = drawWaterfallBand(picture, with_nan, 1, 0, 20);
        QVERIFY(band.drawn);
        QCOMPARE(band.skipped, 2);
        QCOMPARE(band.min_freq, 100.0f);
        QCOMPARE(text(picture.pixel(92, 1)), text(rgb(255, 0, 0)));

        // Above 12000 MHz the band still starts at column 92.
        QVERIFY(drawWaterfallBand(picture, ramp(300, 12300, 12600, -40, -60), 1, 0, 20).drawn);
        QCOMPARE(text(picture.pixel(91, 1)), text(rgb(0, 0, 0)));
        QCOMPARE(text(picture.pixel(92, 1)), text(rgb(255, 0, 0)));

        // Through a view: a warning and no new band.
        ur().setWaterfallEnabled(1);
        const QImage view_before = ur().getWaterfallImage();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Invalid frequency range: minFreq=150, maxFreq=150$"));
        ur().drawWaterfall({{150, -50}, {150, -40}}, 1);
        QCOMPARE(ur().getWaterfallImage(), view_before);
        ur().drawWaterfall(with_nan, 1);
        QVERIFY(ur().getWaterfallImage() != view_before);
    }

    // Off: no picture item and the chart's full height at once; on again: the old picture with one
    // new band on top. Each processed sweep of the range adds one band while on.
    void switchingAndSweeps()
    {
        const QVector<SSAScanPoint> points = ramp(1000, 100, 300, -90, -60);
        TolvexTest::MessageCapture messages;
        QVERIFY(sweepAll(points));
        ur().setWaterfallSpeed(1);
        ur().setWaterfallEnabled(1);
        QVERIFY(ur().getWaterfallItem());
        const QImage on = ur().getWaterfallImage();

        ur().setWaterfallEnabled(0);
        QVERIFY(!ur().getWaterfallItem());
        QCOMPARE(ur().chart()->size().height(), 600.0);
        QCOMPARE(ur().getWaterfallImage(), on);

        ur().setWaterfallEnabled(1);
        QCOMPARE(ur().chart()->size().height(), 300.0);
        const QImage again = ur().getWaterfallImage();
        for (int r = 6; r < 300; r += 7)
            QVERIFY2(rowsEqual(again, r, on, r - 5), qPrintable(QString::number(r)));

        // A sweep of the view's range adds a band, moving the picture down by 5 rows.
        QVERIFY(sweepAll(points));
        QVERIFY(rowsEqual(ur().getWaterfallImage(), 150, again, 145));
        QCOMPARE(ur().getWaterfallItem()->pos(), QPointF(0, 300));

        // The views that were never shown warn once per size, not per sweep.
        QVERIFY(sweepAll(points));
        QCOMPARE(messages.texts(QtWarningMsg).filter(QStringLiteral("Invalid waterfall image size")).size(), 0);
        _views[2]->setWaterfallEnabled(1);
        QVERIFY(sweepAll(points));
        QVERIFY(sweepAll(points));
        QCOMPARE(messages.texts(QtWarningMsg).filter(QStringLiteral("Invalid waterfall image size: width=")).size(), 1);
        _views[2]->setWaterfallEnabled(0);

        // A resize while on: the chart takes the new upper half at once and the picture follows.
        ur().resize(800, 400);
        QTRY_COMPARE(ur().getWaterfallHeight(), 200);
        QCOMPARE(ur().chart()->size().height(), 200.0);
        QCOMPARE(ur().getWaterfallItem()->pos(), QPointF(0, 200));
        QVERIFY(sweepAll(points));
        QCOMPARE(ur().getWaterfallImage().size(), QSize(800, 200));
        if (qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
            ur().grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath("ssa_waterfall.png"));
        ur().setWaterfallEnabled(0);
        ur().resize(1000, 600);
    }
};

TOLVEX_TEST_MAIN(TestSSAWaterfall)
#include "tst_ssawaterfall.moc"
