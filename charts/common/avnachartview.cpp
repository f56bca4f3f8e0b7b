/*
 * Holds the chart plumbing shared by the vector chart views: one chart with a live line series on
 * an X and a Y value axis, plus two red limit items kept as scene overlays (a line for rectangular
 * charts, a circle for Smith and polar). Theme, plot-area, resize and zoom changes funnel into
 * updateDecorations. It switches between rectangular axes and a circular background image, then
 * repositions the limit item. Trace series follow the traces store only while _traces_synced is
 * set, and restoreTraceSeriesSettings turns syncing on and replays every stored trace. The
 * per-series index tables keep slot 0 apart and hold trace i at slot i + 1. Alternative tick
 * counts live in the configuration core and are range-checked on restore.
 */
#include "charts/common/avnachartview.h"

#include "charts/common/config/chartconfigswr.h"
#include "charts/common/config/chartconfigswrcircular.h"
#include "charts/common/seriestools.h"
#include "charts/common/settingsscalar.h"
#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/isettingsrestorable.h"
#include "core/common/modules/image.h"
#include "core/common/zassert.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"

#include <QBrush>
#include <QChart>
#include <QDebug>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QSignalBlocker>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace QtCharts;

namespace ZChart {
namespace Abstract {

using Family = ZChart::Config::VNAChartConfigCore::Family;

namespace {

// Alternative tick counts written by writeDefaultTickKeys; a restored count that is out of range
// falls back to them.
constexpr quint16 DEFAULT_X_ALT_TICKS = 11;
constexpr quint16 DEFAULT_Y_ALT_TICKS = 13;
// Accepted range for restored alternative tick counts.
constexpr quint16 MIN_TICKS = 2;
constexpr quint16 MAX_TICKS = 100;

} // namespace

AVNAChartView::AVNAChartView(QWidget* parent) : AChartView(parent) {}

AVNAChartView::~AVNAChartView()
{
    removeSwrLimitItems();
    // The chart belongs to the QChartView once set; it is deleted with the view.
}

// The plot area's size relative to the drawn circle. drawCircularBackground sets it and
// releaseSeriesState resets it to 1.
void AVNAChartView::getBackgroundScale(double& x, double& y) const
{
    x = _bg_scale_x;
    y = _bg_scale_y;
}

// Both axes are added to the chart before the live series attaches to them, since a series can
// only attach to an axis the chart already holds.
void AVNAChartView::createChart()
{
    createChartFrame(_chart, _axis_x, _axis_y);
    _live_series = new QLineSeries();
    _chart->legend()->hide();
    addCachedSeries(_chart, _live_series);
    _axis_x->setLabelFormat(QStringLiteral("%.3f"));
    _axis_y->setLabelFormat(QStringLiteral("%i"));
    _chart->addAxis(_axis_x, Qt::AlignBottom);
    _chart->addAxis(_axis_y, Qt::AlignLeft);
    _live_series->attachAxis(_axis_x);
    _live_series->attachAxis(_axis_y);
}

// Each object is removed from the chart before it is deleted, and every pointer is nulled. A
// second call therefore finds nothing to delete.
void AVNAChartView::removeChart()
{
    if (!_chart)
        return;
    if (_live_series) {
        _chart->removeSeries(_live_series);
        delete _live_series;
        _live_series = nullptr;
    }
    for (QValueAxis** axis : {&_axis_x, &_axis_y}) {
        if (*axis) {
            _chart->removeAxis(*axis);
            delete *axis;
            *axis = nullptr;
        }
    }
}

// The limit items must exist before updateDecorations positions them. updateAxes runs first so the
// decorations build on final ranges and titles.
void AVNAChartView::createOverlays()
{
    AChartView::createOverlays();
    createSwrLimitItems();
    createClassOverlays();
    updateAxes(true);
    updateDecorations();
}

void AVNAChartView::removeOverlays()
{
    AChartView::removeOverlays();
    removeSwrLimitItems();
    removeClassOverlays();
}

// Both limit items start hidden at z 2 with a 2 px red pen; updateSwrLimit decides which one to
// show.
void AVNAChartView::createSwrLimitItems()
{
    const QPen pen(QColor(Qt::red), 2);
    _swr_limit_line = new QGraphicsLineItem();
    _swr_limit_line->setPen(pen);
    _swr_limit_line->setZValue(2.0);
    _swr_limit_line->hide();
    scene()->addItem(_swr_limit_line);
    _swr_limit_circle = new QGraphicsEllipseItem();
    _swr_limit_circle->setPen(pen);
    _swr_limit_circle->setZValue(2.0);
    _swr_limit_circle->hide();
    scene()->addItem(_swr_limit_circle);
}

// Each item is detached from its scene before deletion and both pointers are nulled afterwards.
// The destructor running after removeOverlays therefore deletes nothing twice.
void AVNAChartView::removeSwrLimitItems()
{
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(_swr_limit_line), static_cast<QGraphicsItem*>(_swr_limit_circle)}) {
        if (item && item->scene())
            item->scene()->removeItem(item);
        delete item;
    }
    _swr_limit_line = nullptr;
    _swr_limit_circle = nullptr;
}

void AVNAChartView::slotThemeChanged(int theme_index)
{
    AChartView::slotThemeChanged(theme_index);
    // Decorations are redrawn for the new theme only once the view reports itself loaded.
    if (isLoaded())
        updateDecorations();
}

void AVNAChartView::slotPlotAreaChanged()
{
    updateDecorations();
    refitMarksTable();
}

void AVNAChartView::resizeEvent(QResizeEvent* event)
{
    AChartView::resizeEvent(event);
    // Only an active view recomputes its decorations and the marks table's size on resize.
    if (isActive()) {
        updateDecorations();
        refitMarksTable();
    }
}

void AVNAChartView::updateAxes(bool with_titles)
{
    if (!_chart)
        return;
    // Chart signals stay blocked while ranges and titles change, so none fire for the intermediate
    // states.
    const QSignalBlocker blocker(_chart);
    applyAxesRanges();
    if (with_titles)
        applyAxesTitles();
}

// Rectangular charts show every axis element and no plot-area background. Circular charts hide
// grid, labels, lines and titles and use the drawn image as the plot background. The circular
// branch draws the background before updateAxes(false), so the ranges are laid out after the
// background scale is recomputed.
void AVNAChartView::updateDecorations()
{
    if (!_chart || !_axis_x || !_axis_y)
        return;
    {
        const QSignalBlocker blocker(_chart);
        if (!isCircularChart()) {
            for (QValueAxis* axis : {_axis_x, _axis_y}) {
                axis->setGridLineVisible(true);
                axis->setLabelsVisible(true);
                axis->setLineVisible(true);
                axis->setTitleVisible(true);
            }
            _chart->setPlotAreaBackgroundVisible(false);
        } else {
            drawCircularBackground();
            updateAxes(false);
            for (QValueAxis* axis : {_axis_x, _axis_y}) {
                axis->setGridLineVisible(false);
                axis->setLabelsVisible(false);
                axis->setLineVisible(false);
            }
            _chart->setPlotAreaBackgroundVisible(true);
            _axis_x->setTitleVisible(false);
            _axis_y->setTitleVisible(false);
        }
    }
    // Runs after the blocker's scope, once the axes are final, because the limit positions are
    // mapped from axis values.
    updateSwrLimit();
}

// Draws the background as an n×n square, where n is the zoom times the plot's shorter side,
// centred in the plot on a transparent canvas the size of the whole view. For a 600×400 plot at
// zoom 1, n = 400, scale x = 1.5 and scale y = 1.0, and the image starts 100 px right of the
// plot's left edge.
void AVNAChartView::drawCircularBackground()
{
    if (_img_chart_bg.isNull() || !_chart)
        return;
    const QRectF p = _chart->plotArea();
    if (p.width() <= 0.0)
        return;
    const int w = width();
    const int h = height();
    const double d = getCircularZoom() * std::min(p.width(), p.height());
    const int n = int(d);
    if (n <= 0 || w <= 0 || h <= 0)
        return;
    const QImage picture = Utility::Image::iconPixmap(_img_chart_bg, QSize(n, n)).toImage();
    _bg_scale_x = p.width() / d;
    _bg_scale_y = p.height() / d;
    // Falls back to premultiplied ARGB when the rendered image has no valid format.
    QImage canvas(w, h, picture.format() == QImage::Format_Invalid ? QImage::Format_ARGB32_Premultiplied : picture.format());
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.drawImage(QPointF(p.x() + (p.width() - n) * 0.5, p.y() + (p.height() - n) * 0.5), picture);
    }
    _chart->setPlotAreaBackgroundBrush(QBrush(canvas));
}

void AVNAChartView::updateSwrLimit()
{
    if (!_swr_limit_line || !_swr_limit_circle)
        return;
    // Both items are hidden first, so every early return leaves no stale limit on screen.
    _swr_limit_line->hide();
    _swr_limit_circle->hide();
    double v = 0.0;
    if (!getSwrLimit(v) || !std::isfinite(v) || !_chart)
        return;
    if (!isCircularChart()) {
        if (!_live_series || !_axis_x || !_axis_y)
            return;
        // On rectangular charts the limit is a horizontal line across the full X range, at the
        // limit clamped into the Y range. A limit of 5 on a 1..3 axis is drawn at 3.
        const double y = std::max(std::min(_axis_y->max(), v), _axis_y->min());
        const QPointF from = _chart->mapToPosition(QPointF(_axis_x->min(), y), _live_series);
        const QPointF to = _chart->mapToPosition(QPointF(_axis_x->max(), y), _live_series);
        _swr_limit_line->setLine(QLineF(from, to));
        _swr_limit_line->show();
        return;
    }
    // On circular charts the reflection magnitude (v − 1)/(v + 1), floored at 0.01, is multiplied
    // by the plot's shorter side. Subtracting 4 px and multiplying by the zoom gives the diameter.
    // With v = 2 on a 600 px side at zoom 1 the diameter is 196 px. With v near 1 on a 300 px
    // side, 3 − 4 < 0, so the circle stays hidden.
    const double gamma = std::max((v - 1.0) / (v + 1.0), 0.01);
    const QRectF p = _chart->plotArea();
    const double diameter = (std::min(p.width(), p.height()) * gamma - 4.0) * getCircularZoom();
    if (!(diameter > 0.0) || !std::isfinite(diameter))
        return;
    _swr_limit_circle->setRect(p.x() + (p.width() - diameter) * 0.5, p.y() + (p.height() - diameter) * 0.5, diameter,
                               diameter);
    _swr_limit_circle->show();
}

// Connect and disconnect use identical arguments, so on = false undoes exactly the four
// connections that on = true makes.
void AVNAChartView::connectSettingsAndLanguage(bool on)
{
    ZCore::MSettings& settings = ZCore::MSettings::instance();
    ZCore::MLocalization& localization = ZCore::MLocalization::instance();
    if (on) {
        connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &AVNAChartView::generateDefaultSettings);
        connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &AVNAChartView::saveSettings);
        connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &AVNAChartView::restoreSettings);
        connect(&localization, &ZCore::MLocalization::signalLoadedLang, this, &AVNAChartView::slotLangLoaded);
    } else {
        disconnect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &AVNAChartView::generateDefaultSettings);
        disconnect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &AVNAChartView::saveSettings);
        disconnect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &AVNAChartView::restoreSettings);
        disconnect(&localization, &ZCore::MLocalization::signalLoadedLang, this, &AVNAChartView::slotLangLoaded);
    }
}

// Returns to the no-data state: unit background scale, empty index tables and syncing off. Store
// notifications are then ignored until a restore syncs again.
void AVNAChartView::releaseSeriesState()
{
    _bg_scale_x = 1.0;
    _bg_scale_y = 1.0;
    _dtf_peaks_idxs.resize(0);
    _min_max_idxs.resize(0);
    _traces_synced = false;
    clearTraceSeries();
}

bool AVNAChartView::isCircularChart() const
{
    // Only Smith and polar count as circular; every other family uses rectangular axes.
    const Family family = chartFamily();
    return family == Family::SMITH || family == Family::POLAR;
}

bool AVNAChartView::getXAxisUseAltTicks() const
{
    return configCore() && configCore()->getXAxisUseAltTicks();
}

bool AVNAChartView::getYAxisUseAltTicks() const
{
    return configCore() && configCore()->getYAxisUseAltTicks();
}

void AVNAChartView::setXAxisUseAltTicks(bool use)
{
    if (!configCore())
        return;
    configCore()->setXAxisUseAltTicks(use);
    applyTicks();
}

void AVNAChartView::setYAxisUseAltTicks(bool use)
{
    if (!configCore())
        return;
    configCore()->setYAxisUseAltTicks(use);
    applyTicks();
}

// Each axis takes its alternative count when its use flag is set, else the default count; a
// missing axis is skipped.
void AVNAChartView::applyTicks()
{
    const ZChart::Config::VNAChartConfigCore* config = configCore();
    if (!config)
        return;
    if (_axis_x)
        _axis_x->setTickCount(config->getXAxisUseAltTicks() ? config->getXAxisAltTicks() : config->getDefaultXTicks());
    if (_axis_y)
        _axis_y->setTickCount(config->getYAxisUseAltTicks() ? config->getYAxisAltTicks() : config->getDefaultYTicks());
}

// Rectangular charts always report zoom 1; circular ones read it from the family's SWR circular
// config.
double AVNAChartView::getZoomFactor() const
{
    if (!isCircularChart())
        return 1.0;
    const ZChart::Config::ChartConfigSWRCircular* swr_circular_config = configCore()->swrCircularOf(chartFamily());
    Z_ASSERT((swr_circular_config) != nullptr);
    return swr_circular_config ? swr_circular_config->getZoomFactor() : 1.0;
}

void AVNAChartView::setZoomFactor(double zoom)
{
    if (!isCircularChart())
        return;
    ZChart::Config::ChartConfigSWRCircular* swr_circular_config = configCore()->swrCircularOf(chartFamily());
    Z_ASSERT((swr_circular_config) != nullptr);
    if (!swr_circular_config)
        return;
    // NaN, infinity, zero and negative zoom are refused with a warning. An accepted value redraws
    // the decorations before zoomChanged runs.
    if (!std::isfinite(zoom) || zoom <= 0.0) {
        qWarning().noquote() << tag() << ">> refused zoom factor" << zoom;
        return;
    }
    swr_circular_config->setZoomFactor(zoom);
    updateDecorations();
    zoomChanged();
}

// Only SWR, Smith and polar charts have a limit, and only while their SWR config enables the limit
// line. value is left untouched when this returns false.
bool AVNAChartView::getSwrLimit(double& value) const
{
    const Family family = chartFamily();
    if (!configCore() || (family != Family::SWR && family != Family::SMITH && family != Family::POLAR))
        return false;
    const ZChart::Config::ChartConfigSWR* swr = configCore()->swrOf(family);
    if (!swr || !swr->isLimitLineEnabled())
        return false;
    value = swr->getLimitLineVal();
    return true;
}

// Reserves room for 7 entries, then keeps exactly one slot ahead of any trace, shrinking larger
// tables.
void AVNAChartView::resetSeriesIndexes()
{
    _dtf_peaks_idxs.reserve(7);
    _min_max_idxs.reserve(7);
    _dtf_peaks_idxs.resize(1);
    _min_max_idxs.resize(1);
}

// Each alternative count gets a note key; the two use flags do not.
void AVNAChartView::writeTickKeys(ZCore::ZSettings& settings, quint16 x_alt, bool x_use_alt, quint16 y_alt, bool y_use_alt)
{
    settings.setValue(QStringLiteral("x_axis_alt_ticks_NOTE"), QStringLiteral("Alternative ticks count of X axis"));
    settings.setValue(QStringLiteral("x_axis_alt_ticks"), x_alt);
    settings.setValue(QStringLiteral("x_axis_use_alt_ticks"), x_use_alt);
    settings.setValue(QStringLiteral("y_axis_alt_ticks_NOTE"), QStringLiteral("Alternative ticks count of Y axis"));
    settings.setValue(QStringLiteral("y_axis_alt_ticks"), y_alt);
    settings.setValue(QStringLiteral("y_axis_use_alt_ticks"), y_use_alt);
}

void AVNAChartView::writeDefaultTickKeys(ZCore::ZSettings& settings)
{
    writeTickKeys(settings, DEFAULT_X_ALT_TICKS, false, DEFAULT_Y_ALT_TICKS, false);
}

// Without a configuration the defaults are written, so the profile gets the same six keys either
// way.
void AVNAChartView::writeTickKeys(ZCore::ZSettings& settings) const
{
    const ZChart::Config::VNAChartConfigCore* config = configCore();
    if (!config) {
        writeDefaultTickKeys(settings);
        return;
    }
    writeTickKeys(settings, config->getXAxisAltTicks(), config->getXAxisUseAltTicks(), config->getYAxisAltTicks(),
                  config->getYAxisUseAltTicks());
}

void AVNAChartView::restoreTickKeys(const ZCore::ZSettings& settings)
{
    ZChart::Config::VNAChartConfigCore* config = configCore();
    if (!config)
        return;
    // A count below 2 or above 100 logs a warning and takes the default; a stored 0 for X becomes
    // 11.
    auto readTicks = [&](const QString& key, quint16 fallback) {
        const quint16 ticks = readSettingsScalar<quint16>(settings, key, fallback);
        if (ticks < MIN_TICKS || ticks > MAX_TICKS) {
            qWarning().noquote() << tag()
                                 << QStringLiteral(">> restored \"%1\" %2 is outside %3..%4, using %5")
                                        .arg(key)
                                        .arg(ticks)
                                        .arg(MIN_TICKS)
                                        .arg(MAX_TICKS)
                                        .arg(fallback);
            return fallback;
        }
        return ticks;
    };
    config->setXAxisAltTicks(readTicks(QStringLiteral("x_axis_alt_ticks"), DEFAULT_X_ALT_TICKS));
    // The use flags default to false, and applyTicks then pushes the result onto the axes.
    config->setXAxisUseAltTicks(readSettingsScalar<bool>(settings, QStringLiteral("x_axis_use_alt_ticks"), false));
    config->setYAxisAltTicks(readTicks(QStringLiteral("y_axis_alt_ticks"), DEFAULT_Y_ALT_TICKS));
    config->setYAxisUseAltTicks(readSettingsScalar<bool>(settings, QStringLiteral("y_axis_use_alt_ticks"), false));
    applyTicks();
}

void AVNAChartView::slotLoadedTrace(int new_trace_data_index)
{
    // Ignored until the traces are synced, which restoreTraceSeriesSettings sets.
    if (!_traces_synced)
        return;
    // The traces store appends, so a new trace always takes the next series index.
    if (!appendTraceSeries(new_trace_data_index))
        return;
    applySeriesColors();
    // The tables grow to traces + 1, so trace i's extrema sit at slot i + 1; the third trace,
    // index 2, lands at slot 3.
    _dtf_peaks_idxs.resize(traceSeriesCount() + 1);
    _min_max_idxs.resize(traceSeriesCount() + 1);
    updateSeriesExtrema(quint16(traceSeriesCount()));
    emit signalLoadedTrace(new_trace_data_index);
}

void AVNAChartView::slotRemovingTrace(int removing_trace_data_index)
{
    // Indexes outside the current trace series are ignored. The target is adjusted and
    // signalRemovingTrace is emitted while the series still exists.
    if (!_traces_synced || removing_trace_data_index < 0 || removing_trace_data_index >= traceSeriesCount())
        return;
    _target_series_idx = targetAfterTraceRemoval(_target_series_idx, removing_trace_data_index);
    emit signalRemovingTrace(removing_trace_data_index);
    deleteTraceSeries(removing_trace_data_index);
    applySeriesColors();
    // Removes the trace's slot, index + 1, so later traces shift down by one, matching the series
    // list.
    if (removing_trace_data_index + 1 < _dtf_peaks_idxs.size())
        _dtf_peaks_idxs.remove(removing_trace_data_index + 1);
    if (removing_trace_data_index + 1 < _min_max_idxs.size())
        _min_max_idxs.remove(removing_trace_data_index + 1);
    emit signalRemovedTrace(removing_trace_data_index);
}

void AVNAChartView::slotClearedTraces()
{
    if (!_traces_synced)
        return;
    // The target resets to 0 and signalClearingTraces is emitted before the series are cleared;
    // the index tables keep their size.
    _target_series_idx = 0;
    emit signalClearingTraces();
    clearTraceSeries();
}

void AVNAChartView::slotTracesRestoringSettings()
{
    // Clears like slotClearedTraces when synced, then turns syncing off in every case. Store
    // notifications during the store's own restore are ignored until restoreTraceSeriesSettings
    // syncs again.
    if (_traces_synced) {
        _target_series_idx = 0;
        emit signalClearingTraces();
        clearTraceSeries();
    }
    _traces_synced = false;
}

// Colour 0 belongs to the live series. Non-empty traces take colours 1, 2, … in order, empty ones
// are skipped, and traces beyond the palette keep their colour. With traces [filled, empty,
// filled] and 3 colours, trace 0 gets colour 1 and trace 2 gets colour 2.
void AVNAChartView::applySeriesColors()
{
    if (traceSeriesCount() == 0)
        return;
    const QVector<QColor>& colors = seriesColors();
    int k = 0;
    for (int i = 0; i < traceSeriesCount(); ++i) {
        if (isTraceSeriesEmpty(i))
            continue;
        if (k + 1 < colors.size())
            setTraceSeriesColor(i, colors.at(k + 1));
        ++k;
    }
    // The live series is drawn on top of the traces.
    raiseLiveSeries();
}

// Redraws every trace and recomputes its extrema at slot n for trace n − 1, then recolours.
void AVNAChartView::reloadTraceSeries()
{
    if (traceSeriesCount() == 0)
        return;
    for (int n = 1; n <= traceSeriesCount(); ++n) {
        redrawTraceSeries(n - 1);
        updateSeriesExtrema(quint16(n));
    }
    applySeriesColors();
}

void AVNAChartView::saveTraceSeriesSettings(ZCore::ZSettings& settings)
{
    const QString key = QStringLiteral("Traces");
    // The old array is removed first, so a profile with no file traces keeps no stale entries.
    // Only traces loaded from file are written, packed at indexes 0, 1, ….
    settings.remove(key);
    if (traceSeriesCount() == 0 || tracesFromFileCount() == 0)
        return;
    settings.beginWriteArray(key);
    int j = 0;
    for (int i = 0; i < traceSeriesCount(); ++i) {
        if (!isTraceFromFile(i))
            continue;
        settings.setArrayIndex(j++);
        traceSeriesSettings(i)->saveSettings(settings);
    }
    settings.endArray();
}

void AVNAChartView::restoreTraceSeriesSettings(const ZCore::ZSettings& settings)
{
    // A restore of the view alone (the traces service did not restore first) rebuilds from scratch
    // rather than adding a second series for the same traces.
    if (traceSeriesCount() > 0) {
        _target_series_idx = 0;
        emit signalClearingTraces();
        clearTraceSeries();
    }
    // Syncing is on before the replay, since slotLoadedTrace returns early otherwise; each trace
    // in the store gets a series.
    _traces_synced = true;
    const int traces = tracesStoreCount();
    for (int i = 0; i < traces; ++i)
        slotLoadedTrace(i);
    const int n = settings.beginReadArray(QStringLiteral("Traces"));
    int next = 0;
    // Entries beyond the trace series (a profile edited by hand) are dropped.
    for (int i = 0; i < n && next < traceSeriesCount(); ++i) {
        // Ignored entries use up no series, so array entry i goes to the next free series rather
        // than to series i.
        if (isIgnoredTraceEntry(i))
            continue;
        settings.setArrayIndex(i);
        traceSeriesSettings(next++)->restoreSettings(settings);
    }
    settings.endArray();
}

// Removing and re-adding the live series puts it after every trace in the chart. Removal drops its
// axis attachments, so both axes are attached again and the series takes colour 0.
void AVNAChartView::raiseLiveSeries()
{
    if (!_live_series || !_chart)
        return;
    if (_live_series->chart())
        _chart->removeSeries(_live_series);
    addCachedSeries(_chart, _live_series);
    if (_axis_x)
        _live_series->attachAxis(_axis_x);
    if (_axis_y)
        _live_series->attachAxis(_axis_y);
    _live_series->setColor(seriesColors().at(0));
}

} // namespace Abstract
} // namespace ZChart
