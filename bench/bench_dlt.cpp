// Test-class chart benchmark: four loaded ZDLTChartView (UL, UR, BL as three full-width rows of a
// 1600 x 1000 window, BR hidden) fed by the real SDLTDataScan through its reply slot, against four
// bare QChartViews in the same layout. Per sweep of 1000 points the data scan gets 25 synthetic
// 40-point 0xDA0D replies; after each reply the views redraw their channel. The bare side keeps the
// same three channels and, per reply, hands each bare view's QLineSeries its whole channel as points
// (x whole MHz, y log10 limited to the view's range) in one replace. Each reply is followed by one
// event-loop pass. 5 warm-up and 30 measured sweeps, sides alternating. Prints the median ms per
// sweep of each side, an information line for 10,000-point sweeps, and as its last line
// "ratio: <median DLT / median bare>" (goal: at most 1.3).

#include "charts/dltest/zdltchartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/services/dltest/dltrangesliced.h"
#include "core/services/dltest/sdltdatascan.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QTextStream>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QWidget>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

using namespace QtCharts;
using ZChart::DLT::ZDLTChartView;
using ZData::DLT::SDLTDataScan;
using ZData::DLT::DS::DLTRangeSliced;

namespace {

constexpr int WINDOW_W = 1600;
constexpr int WINDOW_H = 1000;
constexpr int WARM_UP = 5;
constexpr int MEASURED = 30;
constexpr quint16 POINTS_PER_REQUEST = 40;
// The default profile's Y ranges of UL, UR, BL; BR's fallback.
constexpr double Y_MIN[4] = {-2.3, -2.2, -1.8, -1.0};
constexpr double Y_MAX[4] = {-1.1, -1.2, -0.4, 0.0};
constexpr int CHANNEL_OF[4] = {0, 1, 2, 2};

// The three channel values of a frequency, a little different every sweep.
std::array<float, 3> values(quint64 f, int sweep)
{
    const double x = double(f) / 8.8e9;
    return {float(0.01 * (1.0 + 0.3 * std::sin(9.0 * x + 0.2 * sweep))),
            float(0.02 * (1.0 + 0.5 * std::sin(5.0 * x + 0.3 * sweep))), float(double(f) / 1e10)};
}

QByteArray replyPayload(const QVector<quint64>& slice, int sweep)
{
    QByteArray out(12 * slice.size(), Qt::Uninitialized);
    char* p = out.data();
    for (quint64 f : slice) {
        for (float v : values(f, sweep)) {
            quint32 bits = 0;
            std::memcpy(&bits, &v, 4);
            qToLittleEndian<quint32>(bits, p);
            p += 4;
        }
    }
    return out;
}

struct BareView
{
    QChartView* view = nullptr;
    QLineSeries* series = nullptr;
    double y_min = 0.0;
    double y_max = 0.0;
    int channel = 0;
};

BareView makeBareView(int corner)
{
    BareView bare;
    bare.y_min = Y_MIN[corner];
    bare.y_max = Y_MAX[corner];
    bare.channel = CHANNEL_OF[corner];
    auto* chart = new QChart();
    chart->setTheme(QChart::ChartThemeDark);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    bare.series = new QLineSeries();
    chart->addSeries(bare.series);
    auto* axis_x = new QValueAxis();
    auto* axis_y = new QValueAxis();
    axis_x->setRange(1.0, 8800.0);
    axis_y->setRange(bare.y_min, bare.y_max);
    chart->addAxis(axis_x, Qt::AlignBottom);
    chart->addAxis(axis_y, Qt::AlignLeft);
    bare.series->attachAxis(axis_x);
    bare.series->attachAxis(axis_y);
    bare.view = new QChartView(chart);
    return bare;
}

// Three full-width rows; the fourth view is kept hidden.
QWidget* makeWindow(const QList<QWidget*>& views)
{
    auto* window = new QWidget();
    auto* rows = new QVBoxLayout(window);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int i = 0; i < 3; ++i)
        rows->addWidget(views[i]);
    views[3]->setParent(window);
    views[3]->hide();
    window->resize(WINDOW_W, WINDOW_H);
    window->show();
    return window;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// One sweep of the DLT side: every slice of the range answered through the data scan's reply slot.
void dltSweep(int sweep)
{
    SDLTDataScan& scan = SDLTDataScan::instance();
    DLTRangeSliced* range = scan.getScanRange();
    do {
        const QVector<quint64> slice = scan.takeNextSliceForReply();
        ZData::TDeviceReply reply;
        reply.data = replyPayload(slice, sweep);
        reply.header = ZData::TCommandHeader(0xDA0D, 0x0DA0, quint16(slice.size()), quint16(reply.data.size()), 0, 0);
        scan.slotProcessScanData(reply);
        QCoreApplication::processEvents();
    } while (range->getPointIndex() != 0);
}

// The bare side's channels and one sweep of it: the same slices, the same values, each reply redrawn
// as a whole channel per view.
struct BareSide
{
    std::array<QVector<ZData::TScanScalarPoint>, 3> channels;
    QVector<QPointF> points;

    void sweep(int k, QList<BareView>& views, int total_points)
    {
        for (int start = 0; start < total_points; start += POINTS_PER_REQUEST) {
            const int n = std::min<int>(POINTS_PER_REQUEST, total_points - start);
            const double step = (8.8e9 - 1e6) / double(total_points - 1);
            for (auto& channel : channels)
                if (channel.size() < start + n)
                    channel.resize(start + n);
            for (int i = 0; i < n; ++i) {
                const quint64 f = quint64(1e6 + double(start + i) * step);
                const auto v = values(f, k);
                for (int c = 0; c < 3; ++c)
                    channels[c][start + i] = ZData::TScanScalarPoint(f, v[c]);
            }
            for (BareView& bare : views) {
                const auto& channel = channels[bare.channel];
                points.resize(channel.size());
                for (int i = 0; i < channel.size(); ++i) {
                    double y = double(std::log10(channel[i].value));
                    if (std::isnan(y) || y < bare.y_min)
                        y = bare.y_min;
                    else if (y > bare.y_max)
                        y = bare.y_max;
                    points[i] = QPointF(double(channel[i].frequency_hz / 1000000u), y);
                }
                bare.series->replace(points);
            }
            QCoreApplication::processEvents();
        }
    }
};

QPair<double, double> race(int total_points, int warm_up, int measured, QList<BareView>& bare_views)
{
    SDLTDataScan::instance().getScanRange()->setPoints(quint32(total_points), true);
    BareSide bare;
    std::vector<double> dlt_ms;
    std::vector<double> bare_ms;
    for (int sweep = 0; sweep < warm_up + measured; ++sweep) {
        for (int side = 0; side < 2; ++side) {
            const bool dlt = (side == 0) == (sweep % 2 == 0);
            QElapsedTimer timer;
            timer.start();
            if (dlt)
                dltSweep(sweep);
            else
                bare.sweep(sweep, bare_views, total_points);
            const double ms = timer.nsecsElapsed() / 1e6;
            if (sweep >= warm_up)
                (dlt ? dlt_ms : bare_ms).push_back(ms);
        }
    }
    return qMakePair(median(dlt_ms), median(bare_ms));
}

} // namespace

int main(int argc, char* argv[])
{
    // Private application data: the benchmark never touches the user's profiles or logs.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false;*.warning=false");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Peldar"));
    QApplication::setApplicationName(QStringLiteral("TolvexVL"));

    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    ServicesRepo::init();
    ZCore::AppConfigurator::instance().init();
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::LINNET_TEST);
    DLTRangeSliced::setPointsPerRequest(POINTS_PER_REQUEST);
    DLTRangeSliced* range = SDLTDataScan::instance().getScanRange();
    range->setStart(ZCommon::TFrequency::fromHz(1e6), false);
    range->setStop(ZCommon::TFrequency::fromHz(8.8e9), false);
    range->setPoints(1000, true);

    QList<QWidget*> dlt_widgets;
    for (int corner = 0; corner < 4; ++corner) {
        auto* view = new ZDLTChartView(nullptr);
        view->setChartArrange(corner);
        view->load();
        view->setScanChannel(quint16(CHANNEL_OF[corner]));
        view->setYRange(Y_MIN[corner], Y_MAX[corner]);
        view->refreshAxes(true);
        dlt_widgets << view;
    }
    QList<BareView> bare_views;
    QList<QWidget*> bare_widgets;
    for (int corner = 0; corner < 4; ++corner) {
        bare_views << makeBareView(corner);
        bare_widgets << bare_views.last().view;
    }
    QWidget* dlt_window = makeWindow(dlt_widgets);
    QWidget* bare_window = makeWindow(bare_widgets);
    QCoreApplication::processEvents();

    const auto main_race = race(1000, WARM_UP, MEASURED, bare_views);
    // --large-sweeps N: measured sweeps of the 10,000-point information line (default 5).
    int large_sweeps = 5;
    const QStringList args = QCoreApplication::arguments();
    const int at = args.indexOf(QStringLiteral("--large-sweeps"));
    if (at >= 0 && at + 1 < args.size())
        large_sweeps = std::max(1, args.at(at + 1).toInt());
    const auto large_race = race(10000, 2, large_sweeps, bare_views);

    QTextStream out(stdout);
    out << QStringLiteral("1000-point sweeps in 25 replies of 40 points, three rows 1600x1000 (BR hidden), %1 sweeps after %2 warm-up\n")
               .arg(MEASURED)
               .arg(WARM_UP);
    out << QStringLiteral("DLT views fed by the data scan: median %1 ms per sweep\n").arg(main_race.first, 0, 'f', 2);
    out << QStringLiteral("bare QChartViews:               median %1 ms per sweep\n").arg(main_race.second, 0, 'f', 2);
    out << QStringLiteral("info: 10,000-point sweeps (250 replies): DLT %1 ms, bare %2 ms, ratio %3\n")
               .arg(large_race.first, 0, 'f', 2)
               .arg(large_race.second, 0, 'f', 2)
               .arg(large_race.first / large_race.second, 0, 'f', 3);
    out << QStringLiteral("ratio: %1\n").arg(main_race.first / main_race.second, 0, 'f', 3);
    out.flush();
    delete dlt_window;
    delete bare_window;
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
    return 0;
}
