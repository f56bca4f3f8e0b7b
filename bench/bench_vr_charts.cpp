// VR chart benchmark: four loaded VR chart views (LOG_MAG, LIN_PHASE, SWR, SMITH), each also showing
// two stored 1000-point traces, in a 1600 x 1000 window against four bare QChartViews of the same
// size, each one QLineSeries on two QValueAxis with the same render hints. Per sweep a new smooth
// 1000-point S11 sweep arrives as the data scan's nine notifications (124, 248, ... 992, 1000
// processed points): the VR side runs each view's live-update step on the points so far, the bare
// side replaces each series by their log magnitudes; after each notification each side runs the
// event loop once and grabs its window. 5 warm-up and 30 measured sweeps, sides alternating. Prints
// the median ms per sweep of each side; the last line is "ratio: <median VR / median bare>".
// Each VR view carries a TRACE mark in the middle of the range and a MAX_VALUE mark, with the readout
// panel showing them. For information it also times a DTF view (1024 points per notification) against a bare
// 1024-point series.

#include "bench/chartbenchkit.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarksstore.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"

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
#include <functional>
#include <vector>

using namespace QtCharts;
using ZChart::VR::EVRChartType;
using ZChart::VR::ZVRChartView;
using ZData::TScanPoint;
using namespace ChartBench;

namespace {

constexpr int WINDOW_W = 1600;
constexpr int WINDOW_H = 1000;
constexpr int WARM_UP = 5;
constexpr int MEASURED = 30;
constexpr int POINTS = 1000;
constexpr int SLICE = 124;
constexpr double F_START = 1e9;
constexpr double F_STOP = 3e9;

// The processed-point counts of the data scan's notifications over one sweep.
QVector<TScanPoint> makeSweep(int points, int sweep)
{
    return ChartBench::makeSweep(points, sweep, F_START, F_STOP);
}

BareView makeBareView(double x_max, double y_min, double y_max, QPainter::RenderHints hints)
{
    BareView bare = x_max > 0 ? ChartBench::makeBareView(0.0, x_max, y_min, y_max)
                              : ChartBench::makeBareView(F_START / 1e6, F_STOP / 1e6, y_min, y_max);
    bare.view->setRenderHints(hints);
    return bare;
}

QWidget* makeWindow(const QList<QWidget*>& views)
{
    return ChartBench::makeWindow(views, WINDOW_W, WINDOW_H);
}

QVector<int> notificationCounts(int points, int slice)
{
    QVector<int> counts;
    for (int done = 0; done < points;) {
        done = std::min(done + slice, points);
        counts.append(done);
    }
    return counts;
}

// Runs both sides alternately over whole sweeps (each notification: update, event loop, grab) and
// returns their median ms per sweep.
QPair<double, double> race(const std::function<void(int, int)>& vr_side, const std::function<void(int, int)>& bare_side,
                           QWidget* vr_window, QWidget* bare_window, const QVector<int>& counts)
{
    std::vector<double> vr_ms;
    std::vector<double> bare_ms;
    for (int sweep = 0; sweep < WARM_UP + MEASURED; ++sweep) {
        for (int side = 0; side < 2; ++side) {
            const bool vr = (side == 0) == (sweep % 2 == 0);
            QElapsedTimer timer;
            timer.start();
            for (int count : counts) {
                (vr ? vr_side : bare_side)(sweep, count);
                QCoreApplication::processEvents();
                (vr ? vr_window : bare_window)->grab();
            }
            const double ms = timer.nsecsElapsed() / 1e6;
            if (sweep >= WARM_UP)
                (vr ? vr_ms : bare_ms).push_back(ms);
        }
    }
    return qMakePair(median(vr_ms), median(bare_ms));
}

ZVRChartView* makeVRView(int corner, EVRChartType type)
{
    auto* view = new ZVRChartView(nullptr);
    view->setChartArrange(corner);
    view->load();
    view->setChartType(type);
    return view;
}

// A TRACE mark in the middle of the range and a MAX_VALUE mark.
void addMarks(ZVRChartView* view)
{
    ZChart::VR::ZVRMarksStore* store = view->getMarksStore();
    store->createMark(false, (F_START + F_STOP) / 2e6);
    store->createMark(false, F_START / 1e6);
    store->getMarks().last()->setType(ZChart::VR::EVRMarkType::MAX_VALUE);
}

ZData::VR::TrM::VRTraceData* makeTrace(int sweep)
{
    const QVector<TScanPoint> points = makeSweep(POINTS, sweep);
    auto* trace = new ZData::VR::TrM::VRTraceData(quint32(POINTS), ZCommon::TFrequency::fromHz(F_START),
                                                  ZCommon::TFrequency::fromHz(F_STOP));
    trace->getChannelData() = points;
    trace->setMemoryName();
    return trace;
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
    ZCore::MSettings::instance().init();
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_VR);
    ZData::VR::DS::VRRangeSliced* range = ZData::VR::SVRDataScan::instance().getScanRange();
    range->setStart(ZCommon::TFrequency::fromHz(F_START), false);
    range->setStop(ZCommon::TFrequency::fromHz(F_STOP), false);
    range->setPoints(POINTS, true);

    QTextStream out(stdout);

    const EVRChartType types[4] = {EVRChartType::LOG_MAG, EVRChartType::LIN_PHASE, EVRChartType::SWR, EVRChartType::SMITH};
    QList<QWidget*> vr_widgets;
    QList<ZVRChartView*> vr_views;
    for (int i = 0; i < 4; ++i) {
        vr_views << makeVRView(i, types[i]);
        vr_widgets << vr_views.last();
    }
    // The views follow the traces store from their restore on; then two stored traces each.
    emit ZCore::MSettings::instance().signalRestoreCurrentSettings();
    for (int i = 0; i < 4; ++i)
        vr_views[i]->setChartType(types[i]);
    ZData::VR::TrM::VRTracesStore* store = ZData::VR::SVRTraces::instance().getTracesStore();
    store->addTrace(makeTrace(100));
    store->addTrace(makeTrace(200));
    int mark_counts[4] = {};
    for (int i = 0; i < 4; ++i) {
        addMarks(vr_views[i]);
        mark_counts[i] = vr_views[i]->getMarksStore()->getMarksCount();
    }
    const QPainter::RenderHints hints = vr_views.first()->renderHints();
    QList<QWidget*> bare_widgets;
    QList<BareView> bare_views;
    for (int i = 0; i < 4; ++i) {
        bare_views << makeBareView(0, -100, 20, hints);
        bare_widgets << bare_views.last().view;
    }
    QWidget* vr_window = makeWindow(vr_widgets);
    QWidget* bare_window = makeWindow(bare_widgets);
    QCoreApplication::processEvents();

    QVector<TScanPoint> sweep;
    int sweep_of = -1;
    auto sweepFor = [&](int k) -> const QVector<TScanPoint>& {
        if (sweep_of != k) {
            sweep = makeSweep(POINTS, k);
            sweep_of = k;
        }
        return sweep;
    };
    const QVector<int> counts = notificationCounts(POINTS, SLICE);
    const auto main_race = race(
        [&](int k, int count) {
            const QVector<TScanPoint>& points = sweepFor(k);
            for (ZVRChartView* view : vr_views) {
                QVector<TScanPoint> copy = points.mid(0, count); // the data scan's copy of its processed points
                view->updateLiveSeries(copy);
            }
        },
        [&](int k, int count) {
            const QVector<QPointF> log_mag = logMagPoints(sweepFor(k), count);
            for (BareView& bare : bare_views)
                bare.series->replace(log_mag);
        },
        vr_window, bare_window, counts);
    int trace_series = 0;
    for (ZVRChartView* view : vr_views)
        trace_series += view->getTraceSeriesStoresCount();
    delete vr_window;
    delete bare_window;

    // Information: a DTF view (1024 points per notification) against a bare 1024-point series.
    ZVRChartView* dtf_view = makeVRView(0, EVRChartType::DTF);
    BareView dtf_bare = makeBareView(100, -95, 5, hints);
    QWidget* dtf_window = makeWindow({dtf_view});
    QWidget* dtf_bare_window = makeWindow({dtf_bare.view});
    QCoreApplication::processEvents();
    const auto dtf_race = race(
        [&](int k, int count) {
            QVector<TScanPoint> copy = sweepFor(k).mid(0, std::max(count, POINTS));
            dtf_view->updateLiveSeries(copy);
        },
        [&](int k, int) {
            QVector<QPointF> points(1024);
            for (int i = 0; i < points.size(); ++i)
                points[i] = QPointF(100.0 * i / points.size(), -50.0 + 40.0 * std::sin(i * 0.01 + k));
            dtf_bare.series->replace(points);
        },
        dtf_window, dtf_bare_window, counts);
    delete dtf_window;
    delete dtf_bare_window;

    out << QStringLiteral("1000-point S11 sweep in %1 notifications, four views 1600x1000, %2 sweeps after %3 warm-up\n")
               .arg(counts.size())
               .arg(MEASURED)
               .arg(WARM_UP);
    out << QStringLiteral("VR views (LOG_MAG, LIN_PHASE, SWR, SMITH; %1 trace series; TRACE and MAX_VALUE mark each): "
                          "median %2 ms per sweep\n")
               .arg(trace_series)
               .arg(main_race.first, 0, 'f', 2);
    out << QStringLiteral("bare QChartViews (log magnitude):   median %1 ms per sweep\n").arg(main_race.second, 0, 'f', 2);
    out << QStringLiteral("info: DTF view (1024 points) %1 ms, bare 1024-point series %2 ms, ratio %3\n")
               .arg(dtf_race.first, 0, 'f', 2)
               .arg(dtf_race.second, 0, 'f', 2)
               .arg(dtf_race.first / dtf_race.second, 0, 'f', 3);
    out << QStringLiteral("info: marks on the VR views: %1, %2, %3, %4\n")
               .arg(mark_counts[0])
               .arg(mark_counts[1])
               .arg(mark_counts[2])
               .arg(mark_counts[3]);
    out << QStringLiteral("ratio: %1\n").arg(main_race.first / main_race.second, 0, 'f', 3);
    out.flush();
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
    return 0;
}
