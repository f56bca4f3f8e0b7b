/*
 * Wraps one QLineSeries that the unit owns. show() takes the series off any chart, replaces its
 * points and puts it back on the given chart and axes. The destructor detaches the series before
 * deleting it, so no chart holds a pointer to a deleted series. Visibility and colour are stored
 * on the series itself. The public setters emit a signal, but the quiet setter and the settings
 * restore do not.
 */
#include "charts/common/traceseriesunit.h"

#include "charts/common/seriestools.h"
#include "charts/common/settingsscalar.h"
#include "core/managers/stm/zsettings.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

using namespace QtCharts;

namespace ZChart {

TraceSeriesUnit::TraceSeriesUnit() : QObject(nullptr), _series(new QLineSeries()) {}

TraceSeriesUnit::~TraceSeriesUnit()
{
    // Detaching first means no chart keeps the series that the next line deletes.
    detach();
    delete _series;
}

void TraceSeriesUnit::detach()
{
    if (QChart* chart = _series->chart())
        chart->removeSeries(_series);
}

void TraceSeriesUnit::show(QChart* chart, QValueAxis* axis_x, QValueAxis* axis_y, const QVector<QPointF>& points)
{
    // Detaching before the empty check means an update with no points leaves the series off every
    // chart, with its earlier points still in it.
    detach();
    if (points.isEmpty())
        return;
    replaceSeriesPoints(_series, points);
    if (!chart)
        return;
    addStaticSeries(chart, _series);
    if (axis_x)
        _series->attachAxis(axis_x);
    if (axis_y)
        _series->attachAxis(axis_y);
}

bool TraceSeriesUnit::isEmpty() const
{
    return _series->count() == 0;
}

void TraceSeriesUnit::setVisible(bool visible)
{
    _series->setVisible(visible);
    // The signal is emitted even when the visibility did not change.
    Q_EMIT signalChangedVisibility();
}

void TraceSeriesUnit::setVisibleQuietly(bool visible)
{
    _series->setVisible(visible);
}

bool TraceSeriesUnit::isVisible() const
{
    return _series->isVisible();
}

void TraceSeriesUnit::setColor(const QColor& color)
{
    _series->setColor(color);
    Q_EMIT signalChangedColor();
}

QColor TraceSeriesUnit::color() const
{
    return _series->color();
}

void TraceSeriesUnit::saveVisibility(ZCore::ZSettings& settings) const
{
    settings.setValue(QStringLiteral("is_visible"), isVisible());
}

void TraceSeriesUnit::restoreVisibility(const ZCore::ZSettings& settings)
{
    // A missing or non-boolean value reads as true, so a unit with no saved state comes back
    // visible, and no signal is emitted.
    setVisibleQuietly(readSettingsScalar<bool>(settings, QStringLiteral("is_visible"), true));
}

} // namespace ZChart
