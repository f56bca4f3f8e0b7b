#pragma once

// Pieces the chart benchmarks share: a private application-data folder, a smooth reflection sweep,
// its log magnitudes, a bare chart view (one QLineSeries on two QValueAxis, dark theme, no
// animation), a window of views in a 2 x 2 grid, and the median of timings. Header only.

#include "core/common/tscanpoint.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace ChartBench {

// Points the application's data, configuration and cache folders into `home`, and quiets the log.
inline void usePrivateAppData(const QTemporaryDir& home)
{
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false;*.warning=false");
}

// A smooth reflection sweep from f_start to f_stop: a mismatch rotating with frequency, a little
// different every sweep.
inline QVector<ZData::TScanPoint> makeSweep(int points, int sweep, double f_start, double f_stop)
{
    QVector<ZData::TScanPoint> out(points);
    const double wobble = 0.05 * std::sin(0.7 * sweep);
    for (int i = 0; i < points; ++i) {
        const double f = f_start + (f_stop - f_start) * i / (points - 1);
        const double m = 0.35 + 0.25 * std::sin(6.0 * i / points + 0.3 * sweep) + wobble;
        const double a = -2.0 * M_PI * f * 3.2e-9 + 0.1 * sweep;
        out[i] = ZData::TScanPoint(quint64(std::llround(f)), std::complex<float>(float(m * std::cos(a)), float(m * std::sin(a))));
    }
    return out;
}

// The first `count` points as (MHz spread by 1e-9 per point, 20 log10 |z|).
inline QVector<QPointF> logMagPoints(const QVector<ZData::TScanPoint>& sweep, int count)
{
    QVector<QPointF> out(count);
    for (int i = 0; i < count; ++i) {
        const float m = std::abs(sweep[i].value);
        out[i] = QPointF(double(sweep[i].frequency_hz) / 1e6 + i * 1e-9, m > 0 ? 20.0 * std::log10(double(m)) : -100.0);
    }
    return out;
}

struct BareView
{
    QtCharts::QChartView* view = nullptr;
    QtCharts::QLineSeries* series = nullptr;
};

inline BareView makeBareView(double x_min, double x_max, double y_min, double y_max)
{
    BareView bare;
    auto* chart = new QtCharts::QChart();
    chart->setTheme(QtCharts::QChart::ChartThemeDark);
    chart->setAnimationOptions(QtCharts::QChart::NoAnimation);
    chart->legend()->hide();
    bare.series = new QtCharts::QLineSeries();
    chart->addSeries(bare.series);
    auto* axis_x = new QtCharts::QValueAxis();
    auto* axis_y = new QtCharts::QValueAxis();
    axis_x->setRange(x_min, x_max);
    axis_y->setRange(y_min, y_max);
    chart->addAxis(axis_x, Qt::AlignBottom);
    chart->addAxis(axis_y, Qt::AlignLeft);
    bare.series->attachAxis(axis_x);
    bare.series->attachAxis(axis_y);
    bare.view = new QtCharts::QChartView(chart);
    return bare;
}

// The views in a 2 x 2 grid without margins, shown at the given size.
inline QWidget* makeWindow(const QList<QWidget*>& views, int width, int height)
{
    auto* window = new QWidget();
    auto* grid = new QGridLayout(window);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int i = 0; i < views.size(); ++i)
        grid->addWidget(views[i], i / 2, i % 2);
    window->resize(width, height);
    window->show();
    return window;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace ChartBench
