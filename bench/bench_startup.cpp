// Start-up benchmark: how long until the main window first paints, and how much memory the process
// holds once idle, for the real start-up against a bare chart window of the same size.
//
//   bench_startup [--runs N]   parent: alternates N runs (at least 7) of the two child modes under the
//                              platform of its environment, prints the medians and the ratios
//                              app/bare; exits 1 when a ratio exceeds 1.5
//   bench_startup --bare       child: QApplication, Fusion, a 1438 x 803 QMainWindow holding a 2 x 2
//                              grid of four QChartViews, each a 1,601-point QLineSeries with default axes
//   bench_startup --app        child: the application's own start-up (splash on, single-instance guard
//                              off), in a fresh HOME prepared by the parent
//
// A child measures from its kernel start time (/proc/self/stat) to the first Paint event of a widget of
// its QMainWindow, then waits 2 s idle and reads VmRSS (/proc/self/status). It prints one line
// "first_paint_ms=<ms> rss_kb=<kB>" and ends at once.
//
// With --xcb-info the parent also runs both modes on the X display of the environment (DISPLAY) and
// prints those figures for information only; the pass rule is on the offscreen platform.

#include "app/appinitializer.h"

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QLineSeries>
#include <QMainWindow>
#include <QProcess>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

constexpr double PASS_RATIO = 1.5;
constexpr int MIN_RUNS = 7;
constexpr int IDLE_MS = 2000;

// ---- child side ----

// Seconds since boot at which this process started (field 22 of /proc/self/stat, in clock ticks).
double processStartSinceBoot()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The command name (field 2) is in parentheses and may hold blanks: count from the last ')'.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // fields[0] is field 3 (state), so field 22 is fields[19].
    if (fields.size() < 20)
        return -1;
    return fields.at(19).toDouble() / double(sysconf(_SC_CLK_TCK));
}

double nowSinceBoot()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Waits for the first paint of a widget inside a QMainWindow, then reports once the process idled.
class FirstPaintProbe : public QObject
{
public:
    explicit FirstPaintProbe(double started) : _started(started) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!_seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* const widget = static_cast<QWidget*>(watched);
            if (qobject_cast<QMainWindow*>(widget->window())) {
                _seen = true;
                _first_paint_ms = (nowSinceBoot() - _started) * 1000.0;
                QTimer::singleShot(IDLE_MS, this, [this] { report(); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report() const
    {
        std::printf("first_paint_ms=%.1f rss_kb=%ld\n", _first_paint_ms, residentKb());
        std::fflush(stdout);
        // The figures are out; the tear-down is not part of what is measured.
        _exit(0);
    }

    double _started;
    bool _seen = false;
    double _first_paint_ms = 0;
};

void setAttributes()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_DisableWindowContextHelpButton, true);
}

int runBare(int& argc, char** argv, double started)
{
    setAttributes();
    QApplication app(argc, argv);
    FirstPaintProbe probe(started);
    app.installEventFilter(&probe);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QMainWindow window;
    window.resize(1438, 803);
    auto* const central = new QWidget(&window);
    auto* const grid = new QGridLayout(central);
    for (int i = 0; i < 4; ++i) {
        auto* const series = new QtCharts::QLineSeries();
        QVector<QPointF> points;
        points.reserve(1601);
        for (int p = 0; p < 1601; ++p)
            points.append(QPointF(p, std::sin(p / 50.0)));
        series->replace(points);
        auto* const chart = new QtCharts::QChart();
        chart->addSeries(series);
        chart->createDefaultAxes();
        grid->addWidget(new QtCharts::QChartView(chart, central), i / 2, i % 2);
    }
    window.setCentralWidget(central);
    window.show();
    return app.exec();
}

// The steps of main() and AppInitializer::run(), with the probe installed once the application
// object exists.
int runApp(int& argc, char** argv, double started)
{
    auto& initializer = ZCore::TSingleton<ZApp::AppInitializer>::instance();
    initializer.setUseSplashScreen(true);
    setAttributes();
    initializer.prepareStartup();
    QApplication app(argc, argv);
    FirstPaintProbe probe(started);
    app.installEventFilter(&probe);
    return initializer.runStartup(app);
}

// ---- parent side ----

struct Sample
{
    double first_paint_ms = -1;
    double rss_kb = -1;
};

bool runChild(const QString& program, const QString& mode, const QString& platform, Sample& sample)
{
    QTemporaryDir home;
    if (!home.isValid())
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("HOME"), home.path());
    for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString dir = home.path() + QLatin1Char('/') + QString::fromLatin1(xdg).toLower();
        QDir().mkpath(dir);
        env.insert(QLatin1String(xdg), dir);
    }
    env.insert(QStringLiteral("TMPDIR"), home.path());
    env.insert(QStringLiteral("TOLVEXVL_SERVER_HOST"), QString());

    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QStringList arguments{mode};
    if (mode == QLatin1String("--app"))
        arguments << QStringLiteral("--ignore_single_instance");
    child.start(program, arguments);
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished(5000);
        return false;
    }
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        if (!line.startsWith("first_paint_ms="))
            continue;
        const QList<QByteArray> parts = line.split(' ');
        sample.first_paint_ms = parts.value(0).mid(15).toDouble();
        sample.rss_kb = parts.value(1).mid(7).toDouble();
        return sample.first_paint_ms > 0 && sample.rss_kb > 0;
    }
    return false;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Figures
{
    double bare_paint = 0, app_paint = 0, bare_rss = 0, app_rss = 0;
};

bool measure(const QString& program, const QString& platform, int runs, Figures& figures)
{
    QVector<double> bare_paint, app_paint, bare_rss, app_rss;
    for (int i = 0; i < runs; ++i) {
        Sample bare, app;
        if (!runChild(program, QStringLiteral("--bare"), platform, bare)
            || !runChild(program, QStringLiteral("--app"), platform, app)) {
            std::fprintf(stderr, "bench_startup: a %s child run failed\n", qPrintable(platform));
            return false;
        }
        std::printf("%s run %d: bare %.1f ms %.0f kB, app %.1f ms %.0f kB\n", qPrintable(platform), i + 1,
                    bare.first_paint_ms, bare.rss_kb, app.first_paint_ms, app.rss_kb);
        std::fflush(stdout);
        bare_paint << bare.first_paint_ms;
        app_paint << app.first_paint_ms;
        bare_rss << bare.rss_kb;
        app_rss << app.rss_kb;
    }
    figures = {median(bare_paint), median(app_paint), median(bare_rss), median(app_rss)};
    std::printf("%s medians: bare %.1f ms %.0f kB, app %.1f ms %.0f kB\n", qPrintable(platform), figures.bare_paint,
                figures.bare_rss, figures.app_paint, figures.app_rss);
    return true;
}

int runParent(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = MIN_RUNS;
    bool xcb_info = false;
    const QStringList arguments = app.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--runs") && i + 1 < arguments.size())
            runs = std::max(MIN_RUNS, arguments[++i].toInt());
        else if (arguments[i] == QLatin1String("--xcb-info"))
            xcb_info = true;
    }
    const QString program = QCoreApplication::applicationFilePath();

    if (xcb_info && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        Figures xcb;
        if (measure(program, QStringLiteral("xcb"), runs, xcb))
            std::printf("xcb (information): first-paint ratio %.2f, rss ratio %.2f\n", xcb.app_paint / xcb.bare_paint,
                        xcb.app_rss / xcb.bare_rss);
    }

    Figures offscreen;
    if (!measure(program, QStringLiteral("offscreen"), runs, offscreen))
        return 2;
    const double paint_ratio = offscreen.app_paint / offscreen.bare_paint;
    const double rss_ratio = offscreen.app_rss / offscreen.bare_rss;
    std::printf("first-paint ratio: %.2f\n", paint_ratio);
    std::printf("rss ratio: %.2f\n", rss_ratio);
    return paint_ratio <= PASS_RATIO && rss_ratio <= PASS_RATIO ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const double started = processStartSinceBoot();
    for (int i = 1; i < argc; ++i) {
        const bool bare = qstrcmp(argv[i], "--bare") == 0;
        if (!bare && qstrcmp(argv[i], "--app") != 0)
            continue;
        // The application parses its own options: the mode is not one of them.
        static std::vector<char*> child_argv;
        for (int j = 0; j < argc; ++j) {
            if (j != i)
                child_argv.push_back(argv[j]);
        }
        child_argv.push_back(nullptr);
        static int child_argc = argc - 1;
        return bare ? runBare(child_argc, child_argv.data(), started) : runApp(child_argc, child_argv.data(), started);
    }
    return runParent(argc, argv);
}
