// SSA chart benchmark: four loaded SSA chart views (one per scan range, 800 x 500 each in a
// 1600 x 1000 window) with the waterfall on at speed Very high (25 rows per sweep), scale 20 dB,
// Standard palette, the trace holder on maximum hold and two markers per view (a TRACE marker at the
// middle of the range and a MAX_VALUE marker on the live spectrum, with their readout table), against
// four bare QChartViews of the same size, each with two QLineSeries on two QValueAxis in the upper half
// and a picture (QImage shown by a QGraphicsPixmapItem) in the lower half.
//
// Per sweep each range gets a new 1000-point spectrum. SSA side: the points reach the data scan as
// processed 0xDA00 replies do (the scan takes its next slice, then its reply handling runs on the
// slice's points), and the range-data signal drives the views. Bare side: per view the live series
// is replaced (X spread by 1e-9), a maximum vector updated and the second series replaced with it,
// the picture shifted down 25 rows with drawImage, 9 x 25 pixels per point and the right margin per
// row written through scan lines, and a new pixmap item put in the scene. Each side then runs the
// event loop once and grabs its window. 5 warm-up and 30 measured sweeps, sides alternating.
//
// Prints the median ms per sweep of each side, for information the same race with the waterfall off
// and with speed Normal, and as its last line "ratio: <median SSA / median bare>".

#include "bench/chartbenchkit.h"
#include "charts/SSA/ssawaterfall.h"
#include "charts/SSA/zssachartview.h"
#include "charts/SSA/zssamark.h"
#include "charts/SSA/zssamarksstore.h"
#include "core/common/tcommandheader.h"
#include "core/common/tdevicereply.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QValueAxis>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

using namespace QtCharts;
using ZChart::SSA::ZSSAChartView;
using ZChart::SSA::ZSSAMark;
using ZChart::SSA::ZSSAMarksStore;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::SSSADataScan;
using ZData::SSA::DS::SSAScanPoint;

namespace {

constexpr int WINDOW_W = 1600;
constexpr int WINDOW_H = 1000;
constexpr int WARM_UP = 5;
constexpr int MEASURED = 30;
constexpr int POINTS = 1000;
constexpr int VARIANTS = 8;
constexpr int RANGES = 4;
constexpr quint8 SPEED_NORMAL = 0;
constexpr quint8 SPEED_VERY_HIGH = 2;
constexpr int SCALE_DB = 20;
const double WINDOWS_HZ[RANGES][2] = {{24e6, 1000e6}, {1200e6, 4000e6}, {4100e6, 7200e6}, {7500e6, 9000e6}};

// A spectrum of range r: a noise floor with a few carriers, a little different every sweep.
QVector<SSAScanPoint> makeSpectrum(int range, int variant)
{
    QVector<SSAScanPoint> points(POINTS);
    const double f0 = WINDOWS_HZ[range][0] / 1e6;
    const double f1 = WINDOWS_HZ[range][1] / 1e6;
    for (int i = 0; i < POINTS; ++i) {
        const double t = double(i) / (POINTS - 1);
        double level = -95.0 + 3.0 * std::sin(0.37 * i + 1.3 * variant) + 2.0 * std::cos(0.11 * i * (range + 1));
        for (int carrier = 1; carrier <= 3; ++carrier) {
            const double d = t - 0.25 * carrier - 0.01 * variant;
            level += 50.0 * std::exp(-d * d * 4e4);
        }
        points[i] = SSAScanPoint{float(f0 + (f1 - f0) * t), float(level)};
    }
    return points;
}

void putFloat(QByteArray& bytes, int offset, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    qToLittleEndian(bits, bytes.data() + offset);
}

// A 0xDA00 reply holding the points: n float32 MHz, then n float32 levels.
ZData::TDeviceReply makeReply(const SSAScanPoint* points, int n)
{
    ZData::TDeviceReply reply;
    reply.header = ZData::TCommandHeader(0xDA00, 0, 0, quint16(8 * n), 0, 0);
    reply.data = QByteArray(8 * n, '\0');
    for (int i = 0; i < n; ++i) {
        putFloat(reply.data, 4 * i, points[i].frequency);
        putFloat(reply.data, 4 * (n + i), points[i].level);
    }
    return reply;
}

// One sweep of every range in the data scan's own rotation: each slice it takes is answered with its
// part of the range's spectrum (the replies are made before the timed part).
struct ReplyFeed
{
    // [variant][range]: whole-range spectra.
    std::vector<std::vector<QVector<SSAScanPoint>>> spectra;
    // Replies by (variant, range, slice start), made on first use.
    QHash<quint64, ZData::TDeviceReply> replies;

    const ZData::TDeviceReply& reply(int variant, int range, int start, int count)
    {
        const quint64 key = (quint64(variant) << 48) | (quint64(range) << 32) | (quint64(start) << 16) | quint64(count);
        auto it = replies.find(key);
        if (it == replies.end()) {
            const QVector<SSAScanPoint>& all = spectra[size_t(variant)][size_t(range)];
            const int n = std::max(0, std::min(count, all.size() - start));
            it = replies.insert(key, makeReply(all.constData() + start, n));
        }
        return *it;
    }

    void sweep(SSSADataScan& ds, int variant)
    {
        QSet<int> completed;
        for (int k = 0; k < 4096 && completed.size() < RANGES; ++k) {
            const ESSARangeNo range_no = ds.getCurrentRangeNo();
            const ZData::SSA::DS::SSARangeSliced* range = ds.getScanRange(range_no);
            quint16 start = 0;
            quint16 count = 0;
            if (!range || !ds.takeNextSliceForReply(&start, &count))
                return;
            ds.processScanReply(reply(variant, int(range_no), start, count));
            if (int(start) + int(count) >= range->getPoints())
                completed.insert(int(range_no));
        }
    }
};

// A bare view: the live and the maximum series on two axes in the upper half, the picture below.
struct BareView
{
    QChartView* view = nullptr;
    QLineSeries* live = nullptr;
    QLineSeries* maximum = nullptr;
    QVector<QPointF> max_points;
    QImage picture;
    QGraphicsPixmapItem* item = nullptr;
};

BareView makeBareView(int range)
{
    BareView bare;
    auto* chart = new QChart();
    chart->setTheme(QChart::ChartThemeHighContrast);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    bare.live = new QLineSeries();
    bare.maximum = new QLineSeries();
    chart->addSeries(bare.live);
    chart->addSeries(bare.maximum);
    auto* axis_x = new QValueAxis();
    auto* axis_y = new QValueAxis();
    axis_x->setRange(WINDOWS_HZ[range][0] / 1e6, WINDOWS_HZ[range][1] / 1e6);
    axis_y->setRange(-135, 0);
    chart->addAxis(axis_x, Qt::AlignBottom);
    chart->addAxis(axis_y, Qt::AlignLeft);
    for (QLineSeries* series : {bare.live, bare.maximum}) {
        series->attachAxis(axis_x);
        series->attachAxis(axis_y);
    }
    bare.view = new QChartView(chart);
    return bare;
}

// The bare band: the picture shifted down `rows` rows with drawImage into a new frame, then per row
// 9 pixels per point and the right margin written through scan lines.
void bareBand(BareView& bare, const QVector<SSAScanPoint>& points, int rows)
{
    const int w = bare.picture.width();
    const int h = bare.picture.height();
    float min_freq = points.first().frequency;
    float max_freq = min_freq;
    float floor = 150.0f;
    for (const SSAScanPoint& p : points) {
        min_freq = std::min(min_freq, p.frequency);
        max_freq = std::max(max_freq, p.frequency);
        floor = std::min(floor, p.level);
    }
    QImage frame(w, h, QImage::Format_ARGB32);
    frame.fill(Qt::black);
    {
        QPainter painter(&frame);
        painter.drawImage(0, rows, bare.picture);
    }
    for (int r = 1; r <= rows && r < h; ++r) {
        QRgb* line = reinterpret_cast<QRgb*>(frame.scanLine(r));
        for (const SSAScanPoint& p : points) {
            const int x = ZChart::SSA::waterfallColumn(p.frequency, min_freq, max_freq, w);
            if (x < 0)
                continue;
            std::fill_n(line + x, std::min(9, w - x), ZChart::SSA::waterfallColor(0, SCALE_DB, p.level, floor));
        }
        std::fill(line + std::max(0, w - 41), line + w, ZChart::SSA::WATERFALL_MARGIN_COLOR);
    }
    bare.picture = frame;
    delete bare.item;
    bare.item = new QGraphicsPixmapItem(QPixmap::fromImage(bare.picture));
    bare.item->setPos(0, h);
    bare.view->scene()->addItem(bare.item);
    bare.view->viewport()->update();
}

void bareSweep(BareView& bare, const QVector<SSAScanPoint>& points, int rows)
{
    QVector<QPointF> live(points.size());
    for (int i = 0; i < points.size(); ++i)
        live[i] = QPointF(double(points.at(i).frequency) + i * 1e-9, double(points.at(i).level));
    bare.live->replace(live);
    if (bare.max_points.size() != live.size())
        bare.max_points = live;
    for (int i = 0; i < live.size(); ++i)
        bare.max_points[i].setY(std::max(bare.max_points[i].y(), live[i].y()));
    bare.maximum->replace(bare.max_points);
    if (rows > 0)
        bareBand(bare, points, rows);
}

// Runs both sides alternately, one whole sweep each (the sweep's work, the event loop once, a grab of
// the window), and returns their median ms per sweep.
QPair<double, double> race(const std::function<void(int)>& ssa_side, const std::function<void(int)>& bare_side,
                           QWidget* ssa_window, QWidget* bare_window)
{
    std::vector<double> ssa_ms;
    std::vector<double> bare_ms;
    for (int sweep = 0; sweep < WARM_UP + MEASURED; ++sweep) {
        for (int side = 0; side < 2; ++side) {
            const bool ssa = (side == 0) == (sweep % 2 == 0);
            QElapsedTimer timer;
            timer.start();
            (ssa ? ssa_side : bare_side)(sweep);
            QCoreApplication::processEvents();
            (ssa ? ssa_window : bare_window)->grab();
            const double ms = timer.nsecsElapsed() / 1e6;
            if (sweep >= WARM_UP)
                (ssa ? ssa_ms : bare_ms).push_back(ms);
        }
    }
    return qMakePair(ChartBench::median(ssa_ms), ChartBench::median(bare_ms));
}

// Per-view setup of the SSA side, after the views follow the traces store: the waterfall settings
// every run shares. The markers of a view are set up here too.
void setUpView(ZSSAChartView* view, const QList<ZSSAChartView*>& views)
{
    view->setChartViews(views);
    view->setWaterfallPalette(0);
    view->setWaterfallScale(0); // 20 dB
    // A TRACE marker at the middle of the view's range and a MAX_VALUE marker on the live spectrum:
    // both are read out after every sweep, the second also moved to the new maximum.
    ZSSAMarksStore* marks = view->getMarksStore();
    const ZData::SSA::DS::SSARangeSliced* range = SSSADataScan::instance().getScanRange(view->getTargetScanRange());
    if (!marks || !range)
        return;
    // The profile's markers (none here) come back first, as at a view's first live update, which
    // would otherwise replace these two with them.
    view->restoreSeriesDependent();
    view->setTargetSeriesIdx(0);
    marks->createMark(range->getCenter().toMHz());
    marks->createMark(range->getCenter().toMHz());
    if (ZSSAMark* max_mark = marks->getMark(1))
        max_mark->setType(quint16(ZChart::SSA::ESSAMarkType::MAX_VALUE));
}

// Every SSA view carries its two markers.
bool markersPlaced(const QList<ZSSAChartView*>& views)
{
    for (ZSSAChartView* view : views) {
        const ZSSAMarksStore* marks = view->getMarksStore();
        if (!marks || marks->getMarksCount() != 2)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // Private application data: the benchmark never touches the user's profiles or logs.
    QTemporaryDir home;
    ChartBench::usePrivateAppData(home);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Peldar"));
    QApplication::setApplicationName(QStringLiteral("TolvexVL"));

    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    ServicesRepo::init();
    ZCore::AppConfigurator::instance().init();
    ZCore::MSettings::instance().init();
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::SSA);

    // No instrument: the scan stays paused and the replies below are its only input.
    SSSADataScan& ds = SSSADataScan::instance();
    ds.setIsPaused(true, false);
    ds.slotFinishedParsingDeviceParams(); // four ranges may rotate

    QList<ZSSAChartView*> ssa_views;
    QList<QWidget*> ssa_widgets;
    for (int corner = 0; corner < RANGES; ++corner) {
        auto* view = new ZSSAChartView(nullptr);
        view->setChartArrange(corner);
        view->load();
        ssa_views << view;
        ssa_widgets << view;
    }
    // The views follow the traces store and restore their chart type; the scan its ranges, which
    // then get the benchmark's windows.
    emit ZCore::MSettings::instance().signalRestoreCurrentSettings();
    for (int r = 0; r < RANGES; ++r) {
        ZData::SSA::DS::SSARangeSliced* range = ds.getScanRange(ESSARangeNo(r));
        range->applyGeneratorMode(ZData::SSA::ESSAGeneratorMode::DISABLED);
        range->setStart(ZCommon::TFrequency::fromHz(WINDOWS_HZ[r][0]), false);
        range->setStop(ZCommon::TFrequency::fromHz(WINDOWS_HZ[r][1]), false);
        range->setPoints(POINTS, true);
    }
    ZData::SSA::SSSATraces::instance().setTraceHolderMode(ZData::SSA::SSSATraces::MAX_HOLD);
    for (ZSSAChartView* view : ssa_views)
        setUpView(view, ssa_views);

    QList<BareView> bare_views;
    QList<QWidget*> bare_widgets;
    for (int r = 0; r < RANGES; ++r) {
        bare_views << makeBareView(r);
        bare_widgets << bare_views.last().view;
    }
    QWidget* ssa_window = ChartBench::makeWindow(ssa_widgets, WINDOW_W, WINDOW_H);
    QWidget* bare_window = ChartBench::makeWindow(bare_widgets, WINDOW_W, WINDOW_H);
    QCoreApplication::processEvents();

    ReplyFeed feed;
    for (int v = 0; v < VARIANTS; ++v) {
        feed.spectra.emplace_back();
        for (int r = 0; r < RANGES; ++r)
            feed.spectra.back().push_back(makeSpectrum(r, v));
    }
    auto runWith = [&](bool waterfall, quint8 speed) {
        for (ZSSAChartView* view : ssa_views) {
            view->setWaterfallSpeed(speed);
            view->setWaterfallEnabled(waterfall ? 1 : 0);
        }
        const int rows = waterfall ? ZChart::SSA::waterfallRows(speed) : 0;
        for (BareView& bare : bare_views) {
            QChart* chart = bare.view->chart();
            const QSize size = bare.view->size();
            chart->resize(size.width(), waterfall ? size.height() / 2 : size.height());
            bare.picture = QImage(size.width(), size.height() / 2, QImage::Format_ARGB32);
            bare.picture.fill(Qt::black);
            delete bare.item;
            bare.item = nullptr;
        }
        QCoreApplication::processEvents();
        return race([&](int k) { feed.sweep(ds, k % VARIANTS); },
                    [&](int k) {
                        for (int r = 0; r < RANGES; ++r)
                            bareSweep(bare_views[r], feed.spectra[size_t(k % VARIANTS)][size_t(r)], rows);
                    },
                    ssa_window, bare_window);
    };
    const auto main_race = runWith(true, SPEED_VERY_HIGH);
    bool pictures = true;
    for (ZSSAChartView* view : ssa_views)
        pictures = pictures && view->getWaterfallItem() && view->getWaterfallImage().height() == WINDOW_H / 4;
    const auto off_race = runWith(false, SPEED_VERY_HIGH);
    const auto normal_race = runWith(true, SPEED_NORMAL);

    QTextStream out(stdout);
    out << QStringLiteral("1000-point spectrum per range, four views %1x%2, %3 sweeps after %4 warm-up\n")
               .arg(WINDOW_W)
               .arg(WINDOW_H)
               .arg(MEASURED)
               .arg(WARM_UP);
    out << QStringLiteral("SSA views (waterfall Very high, 20 dB, Standard; maximum hold; TRACE and MAX_VALUE "
                          "markers %1; pictures %2): median %3 ms per sweep\n")
               .arg(markersPlaced(ssa_views) ? QStringLiteral("placed") : QStringLiteral("MISSING"))
               .arg(pictures ? QStringLiteral("shown") : QStringLiteral("MISSING"))
               .arg(main_race.first, 0, 'f', 2);
    out << QStringLiteral("bare QChartViews (two series, 25-row band):                       median %1 ms per sweep\n")
               .arg(main_race.second, 0, 'f', 2);
    out << QStringLiteral("info: waterfall off: SSA %1 ms, bare %2 ms, ratio %3\n")
               .arg(off_race.first, 0, 'f', 2)
               .arg(off_race.second, 0, 'f', 2)
               .arg(off_race.first / off_race.second, 0, 'f', 3);
    out << QStringLiteral("info: speed Normal: SSA %1 ms, bare %2 ms, ratio %3\n")
               .arg(normal_race.first, 0, 'f', 2)
               .arg(normal_race.second, 0, 'f', 2)
               .arg(normal_race.first / normal_race.second, 0, 'f', 3);
    out << QStringLiteral("ratio: %1\n").arg(main_race.first / main_race.second, 0, 'f', 3);
    out.flush();
    delete ssa_window;
    delete bare_window;
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
    return 0;
}
