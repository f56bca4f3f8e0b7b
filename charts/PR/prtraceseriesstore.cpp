#include "charts/PR/prtraceseriesstore.h"

#include "charts/PR/prtracedatacache.h"
#include "charts/PR/zprchartview.h"
#include "core/common/zassert.h"
#include "core/managers/stm/zsettings.h"

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

using ZData::PR::EPRScanChannels;

namespace ZChart {
namespace PR {

namespace {

const EPRScanChannels CHANNELS[] = {EPRScanChannels::S11, EPRScanChannels::S21};

} // namespace

PRTraceSeriesStore::PRTraceSeriesStore(ZPRChartView* chart_view, PRTraceDataCache* trace_cache)
    : QObject(nullptr), _chart_view(chart_view), _trace_cache(trace_cache)
{
    Z_ASSERT((_chart_view) != nullptr);
    Z_ASSERT((_trace_cache) != nullptr);
    _series = {new QtCharts::QLineSeries(), new QtCharts::QLineSeries()};
    updateSeries();
}

PRTraceSeriesStore::~PRTraceSeriesStore()
{
    detachAllSeries();
    qDeleteAll(_series);
}

int PRTraceSeriesStore::seriesIndex(EPRScanChannels channel)
{
    return channel == EPRScanChannels::S21 ? 1 : 0;
}

void PRTraceSeriesStore::detachAllSeries()
{
    for (QtCharts::QLineSeries* series : _series) {
        if (QtCharts::QChart* chart = series->chart())
            chart->removeSeries(series);
    }
}

void PRTraceSeriesStore::updateSeries()
{
    if (!_chart_view || !_trace_cache)
        return;
    const EPRScanChannels channel = _chart_view->getScanChannel();
    const QVector<QPointF> points = _trace_cache->getChartPoints(channel, _chart_view->getChartType());

    detachAllSeries();
    if (points.isEmpty())
        return;

    QtCharts::QLineSeries* series = _series.at(seriesIndex(channel));
    series->replace(points);
    QtCharts::QChart* chart = _chart_view->chart();
    if (!chart)
        return;
    if (!series->chart())
        chart->addSeries(series);
    if (QtCharts::QValueAxis* axis_x = _chart_view->getAxisX())
        series->attachAxis(axis_x);
    if (QtCharts::QValueAxis* axis_y = _chart_view->getAxisY())
        series->attachAxis(axis_y);
}

bool PRTraceSeriesStore::isSeriesEmpty(EPRScanChannels channel) const
{
    return _series.at(seriesIndex(channel))->count() == 0;
}

void PRTraceSeriesStore::setSeriesVisible(EPRScanChannels channel, bool visible)
{
    _series.at(seriesIndex(channel))->setVisible(visible);
    Q_EMIT signalChangedSeriesVisibility(channel);
}

bool PRTraceSeriesStore::isSeriesVisible(EPRScanChannels channel) const
{
    return _series.at(seriesIndex(channel))->isVisible();
}

void PRTraceSeriesStore::setSeriesColor(EPRScanChannels channel, const QColor& color)
{
    _series.at(seriesIndex(channel))->setColor(color);
    Q_EMIT signalChangedSeriesColor(channel);
}

QColor PRTraceSeriesStore::getSeriesColor(EPRScanChannels channel) const
{
    return _series.at(seriesIndex(channel))->color();
}

QtCharts::QLineSeries* PRTraceSeriesStore::getSeries(EPRScanChannels channel) const
{
    return _series.at(seriesIndex(channel));
}

void PRTraceSeriesStore::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void PRTraceSeriesStore::saveSettings(ZCore::ZSettings& settings)
{
    for (EPRScanChannels channel : CHANNELS) {
        settings.beginGroup(EnumPrinter::toString(channel));
        settings.setValue(QStringLiteral("is_visible"), isSeriesVisible(channel));
        settings.endGroup();
    }
}

void PRTraceSeriesStore::restoreSettings(const ZCore::ZSettings& settings)
{
    for (EPRScanChannels channel : CHANNELS) {
        settings.beginGroup(EnumPrinter::toString(channel));
        bool visible = true;
        const YAML::Node node = settings.value(QStringLiteral("is_visible"));
        if (node.IsDefined() && node.IsScalar()) {
            try {
                visible = node.as<bool>();
            } catch (const YAML::Exception&) {
                visible = true;
            }
        }
        settings.endGroup();
        _series.at(seriesIndex(channel))->setVisible(visible);
    }
}

} // namespace PR
} // namespace ZChart
