// Chart benchmark: four loaded PR chart views (S11: LOG_MAG, PHASE, SWR, SMITH) in a 1600 x 1000
// window against four bare QChartViews of the same size, each one QLineSeries on two QValueAxis.
// Each PR view carries two marks, a TRACE mark and a MAX_VALUE mark, with the readout panel showing
// both. Per sweep a new smooth 10,000-point S11 sweep: the PR side runs each view's live-update step on
// it (what a data-scan notification does after copying the processed points, including placing the
// marks and refreshing their readouts), the bare side replaces
// each series with the log-magnitude points of the same sweep; each side then runs the event loop
// once and grabs its window. 5 warm-up and 30 measured sweeps, sides alternating. Prints the median
// ms per sweep of each side; the last line is "ratio: <median PR / median bare>".
// For information it also times a DTF view against a bare 16,384-point series, and a 1000-point
// sweep handed to a LOG_MAG view slice by slice (255 points per slice) as the data scan does.

#include "bench/chartbenchkit.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarksstore.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprdatascan.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QTextStream>
#include <QValueAxis>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <functional>
#include <vector>

using namespace QtCharts;
using ZChart::PR::EPRChartType;
using ZChart::PR::ZPRChartView;
using ZData::TScanPoint;
using namespace ChartBench;

namespace {

constexpr int WINDOW_W = 1600;
constexpr int WINDOW_H = 1000;
constexpr int WARM_UP = 5;
constexpr int MEASURED = 30;
constexpr double F_START = 1e9;
constexpr double F_STOP = 3e9;

QVector<TScanPoint> makeSweep(int points, int sweep)
{
    return ChartBench::makeSweep(points, sweep, F_START, F_STOP);
}

QVector<QPointF> logMagPoints(const QVector<TScanPoint>& sweep)
{
    return ChartBench::logMagPoints(sweep, sweep.size());
}

BareView makeBareView(double y_min, double y_max)
{
    return ChartBench::makeBareView(F_START / 1e6, F_STOP / 1e6, y_min, y_max);
}

QWidget* makeWindow(const QList<QWidget*>& views)
{
    return ChartBench::makeWindow(views, WINDOW_W, WINDOW_H);
}

// Runs both sides alternately and returns their median ms per sweep.
QPair<double, double> race(const std::function<void(int)>& pr_side, const std::function<void(int)>& bare_side,
                           QWidget* pr_window, QWidget* bare_window)
{
    std::vector<double> pr_ms;
    std::vector<double> bare_ms;
    for (int sweep = 0; sweep < WARM_UP + MEASURED; ++sweep) {
        for (int side = 0; side < 2; ++side) {
            const bool pr_first = sweep % 2 == 0;
            const bool pr = (side == 0) == pr_first;
            QElapsedTimer timer;
            timer.start();
            if (pr) {
                pr_side(sweep);
                QCoreApplication::processEvents();
                pr_window->grab();
            } else {
                bare_side(sweep);
                QCoreApplication::processEvents();
                bare_window->grab();
            }
            const double ms = timer.nsecsElapsed() / 1e6;
            if (sweep >= WARM_UP)
                (pr ? pr_ms : bare_ms).push_back(ms);
        }
    }
    return qMakePair(median(pr_ms), median(bare_ms));
}

ZPRChartView* makePRView(int corner, EPRChartType type)
{
    auto* view = new ZPRChartView(nullptr);
    view->setChartArrange(corner);
    view->load();
    view->setScanChannel(ZData::PR::EPRScanChannels::S11);
    view->setChartType(type);
    return view;
}

// A TRACE mark in the middle of the range and a MAX_VALUE mark.
void addMarks(ZPRChartView* view)
{
    ZChart::PR::ZPRMarksStore* store = view->getMarksStore();
    store->createMark(false, (F_START + F_STOP) / 2e6);
    store->createMark(false, F_START / 1e6);
    store->getMarks().last()->setType(ZChart::PR::EPRMarkType::MAX_VALUE);
}

} // namespace

int main(int argc, char* argv[])
{
    // Private application data: the benchmark never touches the user's profiles or logs.
    QTemporaryDir home;
    usePrivateAppData(home);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Peldar"));
    QApplication::setApplicationName(QStringLiteral("TolvexVL"));

    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    ServicesRepo::init();
    ZCore::AppConfigurator::instance().init();
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_PR);
    ZData::PR::DS::PRRangeSliced* range = ZData::PR::SPRDataScan::instance().getScanRange();
    range->setStart(ZCommon::TFrequency::fromHz(F_START), false);
    range->setStop(ZCommon::TFrequency::fromHz(F_STOP), false);
    range->setPoints(1000, true);

    QTextStream out(stdout);

    // Four PR views against four bare views, 10,000-point sweeps.
    const EPRChartType types[4] = {EPRChartType::LOG_MAG, EPRChartType::PHASE, EPRChartType::SWR, EPRChartType::SMITH};
    QList<QWidget*> pr_widgets;
    QList<ZPRChartView*> pr_views;
    for (int i = 0; i < 4; ++i) {
        pr_views << makePRView(i, types[i]);
        addMarks(pr_views.last());
        pr_widgets << pr_views.last();
    }
    QList<QWidget*> bare_widgets;
    QList<BareView> bare_views;
    for (int i = 0; i < 4; ++i) {
        bare_views << makeBareView(-100, 20);
        bare_widgets << bare_views.last().view;
    }
    QWidget* pr_window = makeWindow(pr_widgets);
    QWidget* bare_window = makeWindow(bare_widgets);
    QCoreApplication::processEvents();

    QVector<TScanPoint> sweep;
    int sweep_of = -1;
    auto sweepFor = [&](int k) -> const QVector<TScanPoint>& {
        if (sweep_of != k) {
            sweep = makeSweep(10000, k);
            sweep_of = k;
        }
        return sweep;
    };
    const auto main_race = race(
        [&](int k) {
            const QVector<TScanPoint>& points = sweepFor(k);
            for (ZPRChartView* view : pr_views) {
                QVector<TScanPoint> copy = points; // the data scan's copy of its processed points
                copy.detach();
                view->setLiveSeriesPoints(copy);
            }
        },
        [&](int k) {
            const QVector<QPointF> log_mag = logMagPoints(sweepFor(k));
            for (BareView& bare : bare_views)
                bare.series->replace(log_mag);
        },
        pr_window, bare_window);

    int pr_mark_counts[4] = {};
    for (int i = 0; i < 4; ++i)
        pr_mark_counts[i] = pr_views[i]->getMarksStore()->getMarksCount();

    // Information: DTF view against a bare 16,384-point series.
    delete pr_window;
    delete bare_window;
    ZPRChartView* dtf_view = makePRView(0, EPRChartType::DTF);
    BareView dtf_bare = makeBareView(-95, 5);
    QWidget* dtf_window = makeWindow({dtf_view});
    QWidget* dtf_bare_window = makeWindow({dtf_bare.view});
    QCoreApplication::processEvents();
    const auto dtf_race = race(
        [&](int k) {
            QVector<TScanPoint> copy = makeSweep(10000, k);
            dtf_view->setLiveSeriesPoints(copy);
        },
        [&](int k) {
            QVector<QPointF> points(16384);
            for (int i = 0; i < points.size(); ++i)
                points[i] = QPointF(100.0 * i / points.size(), -50.0 + 40.0 * std::sin(i * 0.01 + k));
            dtf_bare.series->replace(points);
        },
        dtf_window, dtf_bare_window);
    delete dtf_window;
    delete dtf_bare_window;

    // Information: a 1000-point sweep handed over slice by slice; each slice redraws all points so far.
    ZPRChartView* slice_view = makePRView(1, EPRChartType::LOG_MAG);
    QWidget* slice_window = makeWindow({slice_view});
    QCoreApplication::processEvents();
    std::vector<double> sweep_ms;
    for (int k = 0; k < WARM_UP + MEASURED; ++k) {
        const QVector<TScanPoint> full = makeSweep(1000, k);
        QElapsedTimer timer;
        timer.start();
        for (int done = 0; done < full.size();) {
            done = std::min(done + 255, int(full.size()));
            slice_view->setLiveSeriesPoints(full.mid(0, done));
            QCoreApplication::processEvents();
            slice_window->grab();
        }
        if (k >= WARM_UP)
            sweep_ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    delete slice_window;

    out << QStringLiteral("10,000-point S11 sweep, four views 1600x1000, %1 sweeps after %2 warm-up\n").arg(MEASURED).arg(WARM_UP);
    out << QStringLiteral("PR views (LOG_MAG, PHASE, SWR, SMITH; TRACE and MAX_VALUE mark each): median %1 ms per sweep\n")
               .arg(main_race.first, 0, 'f', 2);
    out << QStringLiteral("bare QChartViews (log magnitude):     median %1 ms per sweep\n").arg(main_race.second, 0, 'f', 2);
    out << QStringLiteral("info: DTF view (10,000 -> 16,384 points) %1 ms, bare 16,384-point series %2 ms, ratio %3\n")
               .arg(dtf_race.first, 0, 'f', 2)
               .arg(dtf_race.second, 0, 'f', 2)
               .arg(dtf_race.first / dtf_race.second, 0, 'f', 3);
    out << QStringLiteral("info: 1000-point sweep in slices of 255, LOG_MAG view: median %1 ms per sweep\n")
               .arg(median(sweep_ms), 0, 'f', 2);
    out << QStringLiteral("info: marks on the PR views: %1, %2, %3, %4\n")
               .arg(pr_mark_counts[0])
               .arg(pr_mark_counts[1])
               .arg(pr_mark_counts[2])
               .arg(pr_mark_counts[3]);
    out << QStringLiteral("ratio: %1\n").arg(main_race.first / main_race.second, 0, 'f', 3);
    out.flush();
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
    return 0;
}
