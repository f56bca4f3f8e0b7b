/*
 * Shows one scan channel of the LINNET_TEST data scan as a log10 line in one corner of the
 * arranged charts, with two limit curves drawn beneath it. The data scan's parsed-data signal
 * refills the line through updateScanData(), which copies the channel's points, converts them to
 * MHz and log10, and clamps them to the stored Y range. loadResources() creates the limit curves,
 * createChart() attaches them before the data line, and mouse clicks add points to them while a
 * drawing mode is on. The settings are kept under Charts and then the corner's group: the channel,
 * the Y range and both curves as arrays of x,y elements.
 */
#include "charts/dltest/zdltchartview.h"

#include "charts/common/settingsscalar.h"
#include "charts/dltest/dltchartaxestransformer.h"
#include "core/common/enumprinter.h"
#include "core/common/zassert.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/dltest/dltrangesliced.h"
#include "core/services/dltest/dlttypes.h"
#include "core/services/dltest/sdltdatascan.h"

#include <QChart>
#include <QDebug>
#include <QLineSeries>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

using QtCharts::QChart;
using QtCharts::QLineSeries;
using QtCharts::QValueAxis;

namespace ZChart {
namespace DLT {

namespace {

// These keys live inside the corner's group. Each curve is an array whose elements hold KEY_X and
// KEY_Y.
const QString KEY_SCAN_CHANNEL = QStringLiteral("scan_channel");
const QString KEY_Y_MIN = QStringLiteral("y_min");
const QString KEY_Y_MAX = QStringLiteral("y_max");
const QString KEY_UPPER_CURVE = QStringLiteral("upper_curve");
const QString KEY_LOWER_CURVE = QStringLiteral("lower_curve");
const QString KEY_X = QStringLiteral("x");
const QString KEY_Y = QStringLiteral("y");

// This list is shared by all views of this class and refilled by each initWidget(). Index 0
// colours the data line, and curve index + 1 colours each limit curve.
QVector<QColor> s_series_colors;

// A coordinate of a curve element: false when the element holds no finite number there.
bool readCoordinate(const ZCore::ZSettings& settings, const QString& key, float& value)
{
    // A NaN default makes a missing or unreadable key fail the isfinite check, and a stored
    // infinity fails it too.
    value = readSettingsScalar(settings, key, std::numeric_limits<float>::quiet_NaN());
    return std::isfinite(value);
}

// One row per corner, indexed by _chart_arrange, with the values generateDefaultSettings() writes.
struct CornerDefaults
{
    quint32 scan_channel;
    float y_min;
    float y_max;
};

} // namespace

const QVector<QColor>& ZDLTChartView::seriesColors()
{
    return s_series_colors;
}

ZDLTChartView::ZDLTChartView(QWidget* parent)
    : AChartView(parent)
{
    initWidget();
    acquireServices();
}

ZDLTChartView::~ZDLTChartView()
{
    delete _chart;
    _chart = nullptr;
    delete _axes_transformer;
    _axes_transformer = nullptr;
    _limit_curves.clear();
}

QString ZDLTChartView::tag() const
{
    // Names the view by its corner in every log line.
    return QStringLiteral("ZDLTChartView [ %1 ]").arg(EnumPrinter::toString(ZCommon::EChartArrangeCorners(_chart_arrange)));
}

void ZDLTChartView::setChartArrange(int corner)
{
    _chart_arrange = corner;
}

int ZDLTChartView::getChartArrange() const
{
    return _chart_arrange;
}

void ZDLTChartView::initWidget()
{
    AChartView::initWidget();
    auto translucent = [](const char* name) {
        QColor color(name);
        color.setAlphaF(0.6);
        return color;
    };
    // Only the data line's colour is opaque. The curve colours get alpha 0.6, so the data line
    // stays visible where they cross.
    s_series_colors = {QColor("#38ad6b"),        translucent("#2face8"), translucent("#eb8817"),
                       translucent("#ec5eff"),   translucent("#00e5bb"), translucent("#8500e5"),
                       translucent("#ffffff")};
}

void ZDLTChartView::acquireServices()
{
    // The view keeps its own data-scan pointer for its connections and data, while the transformer
    // finds the scan again in create().
    _dlt_ds = findDLTDataScan();
    Z_ASSERT((_dlt_ds) != nullptr);
    // A repeat call replaces the earlier transformer instead of keeping two.
    delete _axes_transformer;
    _axes_transformer = new DLTChartAxesTransformer(this);
    _axes_transformer->create();
}

// ---- life cycle ---------------------------------------------------------------------------------

void ZDLTChartView::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // Both curves exist from the load on, so drawing works before any restore.
    qDeleteAll(_limit_curves);
    _limit_curves.clear();
    // Each curve takes colour index + 1, which skips colour 0 of the data line.
    for (int index : {UPPER_CURVE, LOWER_CURVE}) {
        auto* curve = new QLineSeries();
        curve->setColor(s_series_colors.value(index + 1));
        _limit_curves.append(curve);
    }
}

void ZDLTChartView::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    // Drawing stops before the curves are deleted, so later clicks no longer go to a curve.
    _drawing_upper = false;
    _drawing_lower = false;
    for (QLineSeries* curve : qAsConst(_limit_curves)) {
        // A curve that is still on a chart is removed from it first, so the chart keeps no pointer
        // to the deleted series.
        if (curve && curve->chart())
            curve->chart()->removeSeries(curve);
        delete curve;
    }
    _limit_curves.clear();
}

bool ZDLTChartView::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    auto& settings = ZCore::MSettings::instance();
    // These settings and language connections last for the whole load, whether the view is active
    // or not.
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &ZDLTChartView::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &ZDLTChartView::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &ZDLTChartView::restoreSettings);
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &ZDLTChartView::slotLangLoaded);
    return true;
}

bool ZDLTChartView::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    auto& settings = ZCore::MSettings::instance();
    disconnect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
               &ZDLTChartView::generateDefaultSettings);
    disconnect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &ZDLTChartView::saveSettings);
    disconnect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &ZDLTChartView::restoreSettings);
    disconnect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
               &ZDLTChartView::slotLangLoaded);
    return true;
}

bool ZDLTChartView::loadActiveConnections()
{
    qDebug().noquote() << tag() << ">> loadActiveConnections..";
    // Without a data scan nothing is connected, and the load still reports success.
    if (!_dlt_ds)
        return true;
    connect(_dlt_ds, &ZData::DLT::SDLTDataScan::signalParsedScanData, this, &ZDLTChartView::slotGotScanChannelData);
    // A change of scan range sets the X range and the titles again through slotRangeUpdated().
    if (auto* range = _dlt_ds->getScanRange())
        connect(range, &ZData::DLT::DS::DLTRangeSliced::signalUpdated, this, &ZDLTChartView::slotRangeUpdated);
    return true;
}

bool ZDLTChartView::unloadActiveConnections()
{
    qDebug().noquote() << tag() << ">> unloadActiveConnections..";
    if (!_dlt_ds)
        return true;
    disconnect(_dlt_ds, &ZData::DLT::SDLTDataScan::signalParsedScanData, this,
               &ZDLTChartView::slotGotScanChannelData);
    if (auto* range = _dlt_ds->getScanRange())
        disconnect(range, &ZData::DLT::DS::DLTRangeSliced::signalUpdated, this, &ZDLTChartView::slotRangeUpdated);
    return true;
}

void ZDLTChartView::setActive(bool on)
{
    // A view of this class is fed while it is loaded, shown or not (the hidden BR view keeps its
    // line and saves its settings like the others): only load and unload switch it.
    Q_UNUSED(on)
}

// ---- chart --------------------------------------------------------------------------------------

void ZDLTChartView::createOverlays()
{
    AChartView::createOverlays();
    // The blocker keeps the chart's signals quiet while the transformer changes its axes and
    // titles.
    const QSignalBlocker blocker(_chart);
    if (_axes_transformer) {
        _axes_transformer->updateAxes();
        _axes_transformer->updateAxesTitles();
    }
}

void ZDLTChartView::removeOverlays()
{
    AChartView::removeOverlays();
}

void ZDLTChartView::createChart()
{
    createChartFrame(_chart, _x_axis, _y_axis);
    QMargins margins = _chart->margins();
    // Only the bottom margin changes, and the other margins keep the values createChartFrame()
    // gave them.
    margins.setBottom(BOTTOM_MARGIN);
    _chart->setMargins(margins);

    _scan_series = new QLineSeries();
    _chart->legend()->hide();
    _chart->addAxis(_x_axis, Qt::AlignBottom);
    _chart->addAxis(_y_axis, Qt::AlignLeft);
    // The new axis takes the Y range stored in the view, whether it came from a restore or a fit.
    _y_axis->setRange(_y_min, _y_max);

    // The curves first, so the data line is drawn over them.
    attachLimitCurves();
    _chart->addSeries(_scan_series);
    _scan_series->setColor(s_series_colors.value(0));
    // The data line's axes are the ones mousePressEvent maps clicks through.
    _scan_series->attachAxis(_x_axis);
    _scan_series->attachAxis(_y_axis);
    updateChartTitle();
}

void ZDLTChartView::attachLimitCurves()
{
    for (int index = 0; index < _limit_curves.size(); ++index) {
        QLineSeries* curve = _limit_curves.at(index);
        if (!curve)
            continue;
        // Each step checks before adding or attaching, so a repeated call adds no curve and no
        // axis twice.
        if (!curve->chart())
            _chart->addSeries(curve);
        curve->setColor(s_series_colors.value(index + 1));
        for (QValueAxis* axis : {_x_axis, _y_axis})
            if (axis && !curve->attachedAxes().contains(axis))
                curve->attachAxis(axis);
    }
}

void ZDLTChartView::removeChart()
{
    if (!_chart)
        return;
    // Only the data line and the two axes are removed and deleted here. The limit curves and the
    // chart itself stay.
    if (_scan_series) {
        _chart->removeSeries(_scan_series);
        delete _scan_series;
        _scan_series = nullptr;
    }
    // Looping over the members' addresses lets one body remove, delete and null both axes.
    for (QValueAxis** axis : {&_x_axis, &_y_axis}) {
        if (*axis) {
            _chart->removeAxis(*axis);
            delete *axis;
            *axis = nullptr;
        }
    }
}

void ZDLTChartView::resizeEvent(QResizeEvent* event)
{
    AChartView::resizeEvent(event);
    if (_chart)
        _chart->resize(event->size());
}

void ZDLTChartView::mousePressEvent(QMouseEvent* event)
{
    // Outside drawing mode the base class handles the press as usual.
    if (!_drawing_upper && !_drawing_lower) {
        AChartView::mousePressEvent(event);
        return;
    }
    // In drawing mode the press is accepted and never reaches the base class, even when no point
    // gets added.
    event->accept();
    if (!_chart || !_scan_series)
        return;
    // The pixel is mapped to chart values, for example a click halfway across a plot whose X axis
    // runs from 100 to 200 gives x = 150.
    const QPointF value = _chart->mapToValue(QPointF(event->pos()), _scan_series);
    QLineSeries* curve = getLimitCurve(_drawing_upper ? UPPER_CURVE : LOWER_CURVE);
    // Points are appended in click order and are not sorted by x.
    if (curve)
        curve->append(value);
}

// ---- drawing ------------------------------------------------------------------------------------

void ZDLTChartView::startDrawingUpperCurve()
{
    // Starting a curve erases its earlier points and turns the other mode off, so only one curve
    // takes clicks.
    if (QLineSeries* curve = getLimitCurve(UPPER_CURVE))
        curve->clear();
    _drawing_upper = true;
    _drawing_lower = false;
}

void ZDLTChartView::startDrawingLowerCurve()
{
    if (QLineSeries* curve = getLimitCurve(LOWER_CURVE))
        curve->clear();
    _drawing_upper = false;
    _drawing_lower = true;
}

void ZDLTChartView::endDrawingCurve()
{
    // The drawn points stay on the curve and reach the profile at the next saveSettings().
    _drawing_upper = false;
    _drawing_lower = false;
}

void ZDLTChartView::setLimitCurve(const QVector<QPointF>& points, int index)
{
    QLineSeries* curve = getLimitCurve(index);
    if (!curve)
        return;
    // The points are replaced in one call, and an index without a curve does nothing.
    curve->replace(points);
}

// ---- data ---------------------------------------------------------------------------------------

void ZDLTChartView::setScanChannel(quint16 channel)
{
    // Values above TRANSMITTED are clamped to it. A channel that is already set returns early,
    // without retitling or refilling the line.
    channel = std::min<quint16>(channel, quint16(ZData::DLT::EDLTScanChannels::TRANSMITTED));
    if (channel == _scan_channel)
        return;
    _scan_channel = channel;
    updateChartTitle();
    updateScanData();
}

void ZDLTChartView::updateChartTitle()
{
    // With no channel set, the title keeps its earlier text.
    if (_chart && _scan_channel != NO_CHANNEL)
        _chart->setTitle(EnumPrinter::toString(ZData::DLT::EDLTScanChannels(_scan_channel)));
}

void ZDLTChartView::setYRange(double y_min, double y_max)
{
    _y_min = y_min;
    _y_max = y_max;
    // Before createChart() there is no Y axis, and the stored range is applied when the axis is
    // made.
    if (_y_axis) {
        const QSignalBlocker blocker(_chart);
        _y_axis->setRange(_y_min, _y_max);
    }
}

void ZDLTChartView::slotLangLoaded()
{
    updateChartTitle();
    if (_axes_transformer)
        _axes_transformer->updateAxesTitles();
}

void ZDLTChartView::slotRangeUpdated()
{
    qDebug().noquote() << tag() << ">> slotRangeUpdated..";
    refreshAxes(true);
}

void ZDLTChartView::refreshAxes(bool with_titles)
{
    if (!_axes_transformer)
        return;
    const QSignalBlocker blocker(_chart);
    _axes_transformer->updateAxes();
    // With with_titles false, only the label formats and the X range are set.
    if (with_titles)
        _axes_transformer->updateAxesTitles();
}

void ZDLTChartView::slotGotScanChannelData()
{
    // One replace of the whole line: the scene repaints the plot once, in the next event-loop pass.
    // Switching the view's updates off around it would repaint the whole view (titles, axes) instead.
    updateScanData();
}

void ZDLTChartView::updateScanData()
{
    // Nothing happens until the data scan holds data and createChart() has made the line.
    if (!_dlt_ds || !_scan_series || !_dlt_ds->hasScanData())
        return;
    const auto channel = ZData::DLT::EDLTScanChannels(_scan_channel);
    const int n = _dlt_ds->getChannelPointsCount(channel);
    // All n points of the channel, starting at index 0, are copied into the member buffer
    // _channel_points.
    _dlt_ds->copyChannelPoints(channel, 0, n, _channel_points);
    updateScanSeries(_channel_points);
}

void ZDLTChartView::updateScanSeries(const QVector<ZData::TScanScalarPoint>& points)
{
    if (!_scan_series)
        return;
    _series_points.resize(points.size());
    const double y_min = _y_min;
    const double y_max = _y_max;
    QPointF* out = _series_points.data();
    for (const ZData::TScanScalarPoint& point : points) {
        const double x = double(point.frequency_hz / 1000000u);
        // For example, with a Y range of -2.3..-1.1, the value 0.01 gives -2 and is kept, 0.001
        // gives -3 and is clamped to -2.3, and 1 gives 0 and is clamped to -1.1.
        double y = double(std::log10(point.value));
        // Zero gives -inf, a negative value NaN: both at the bottom.
        if (std::isnan(y) || y < y_min)
            y = y_min;
        else if (y > y_max)
            y = y_max;
        *out++ = QPointF(x, y);
    }
    // One replace of the whole line, with no per-point appends.
    _scan_series->replace(_series_points);
}

bool ZDLTChartView::isScanSeriesEmpty() const
{
    // A view with no data line counts as empty.
    return !_scan_series || _scan_series->count() == 0;
}

QPointF ZDLTChartView::getScanPoint(int index) const
{
    if (isScanSeriesEmpty())
        return QPointF(0.0, 0.0);
    // An index out of range is clamped to the ends, for example -5 gives point 0, and 999 on a
    // 100-point line gives point 99.
    return _scan_series->at(std::max(0, std::min(index, _scan_series->count() - 1)));
}

// ---- settings -----------------------------------------------------------------------------------

QString ZDLTChartView::cornerGroup() const
{
    // The corner's enum name is the group under Charts, so each corner keeps its own channel,
    // range and curves.
    return EnumPrinter::toString(ZCommon::EChartArrangeCorners(_chart_arrange));
}

void ZDLTChartView::generateDefaultSettings()
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">> " + qtTrId("nb_err_cant_write_default_settings");
        return;
    }
    // Each row holds the channel, y_min and y_max, for example corner 2 writes channel 2 with Y
    // from -1.8 to -0.4.
    static const CornerDefaults defaults[] = {{0, -2.3f, -1.1f}, {1, -2.2f, -1.2f}, {2, -1.8f, -0.4f}};
    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    settings->beginGroup(cornerGroup());
    // Any other corner opens and closes its group without writing anything, so a later restore
    // falls back to its built-in defaults.
    if (_chart_arrange >= 0 && _chart_arrange < 3) {
        const CornerDefaults& corner = defaults[_chart_arrange];
        settings->setValue(KEY_SCAN_CHANNEL, corner.scan_channel);
        settings->setValue(KEY_Y_MIN, corner.y_min);
        settings->setValue(KEY_Y_MAX, corner.y_max);
        // Each default curve holds a single point.
        writeCurve(*settings, KEY_UPPER_CURVE, {QPointF(1.0, 2.0)});
        writeCurve(*settings, KEY_LOWER_CURVE, {QPointF(3.0, 4.0)});
    }
    settings->endGroup();
    settings->endGroup();
}

void ZDLTChartView::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">> " + qtTrId("nb_err_cant_write_settings");
        return;
    }
    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    settings->beginGroup(cornerGroup());
    // The channel is written as a quint32, the type that restoreSettings() reads.
    settings->setValue(KEY_SCAN_CHANNEL, quint32(_scan_channel));
    saveLimitCurves(*settings);
    settings->endGroup();
    settings->endGroup();
}

void ZDLTChartView::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
    ZCore::ZSettings local;
    // The view reads from a local copy of the current settings. Without one, nothing changes.
    if (!ZCore::MSettings::instance().copyCurrentSettings(local)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    const ZCore::ZSettings& reader = local;
    reader.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    reader.beginGroup(cornerGroup());
    // Only the low 16 bits are kept, and the result is clamped to TRANSMITTED, for example a
    // stored 0x10000 becomes channel 0.
    const quint16 channel = std::min<quint16>(quint16(reader.value(KEY_SCAN_CHANNEL).as<quint32>(NO_CHANNEL) & 0xFFFFu),
                                              quint16(ZData::DLT::EDLTScanChannels::TRANSMITTED));
    // A missing bound falls back to DEFAULT_Y_MIN or DEFAULT_Y_MAX. Values are read as float, the
    // type generateDefaultSettings() writes.
    const double y_min = double(reader.value(KEY_Y_MIN).as<float>(float(DEFAULT_Y_MIN)));
    const double y_max = double(reader.value(KEY_Y_MAX).as<float>(float(DEFAULT_Y_MAX)));
    // The new Y range first: the data refilled for a new channel is limited against it.
    setYRange(y_min, y_max);
    // The line is refilled and retitled only when the channel differs from the current one.
    if (channel != _scan_channel) {
        _scan_channel = channel;
        updateChartTitle();
        updateScanData();
    }
    // The curves are read while the corner's group is still open, the same way saveLimitCurves()
    // writes them.
    restoreLimitCurves(reader);
    reader.endGroup();
    reader.endGroup();
}

void ZDLTChartView::saveLimitCurves(ZCore::ZSettings& settings) const
{
    // A missing curve is saved as an empty array.
    const QLineSeries* upper = getLimitCurve(UPPER_CURVE);
    const QLineSeries* lower = getLimitCurve(LOWER_CURVE);
    writeCurve(settings, KEY_UPPER_CURVE, upper ? upper->pointsVector() : QVector<QPointF>());
    writeCurve(settings, KEY_LOWER_CURVE, lower ? lower->pointsVector() : QVector<QPointF>());
}

void ZDLTChartView::restoreLimitCurves(const ZCore::ZSettings& settings)
{
    QVector<QPointF> points;
    // readCurve() clears points first, so reusing the vector for the lower curve carries nothing
    // over from the upper one.
    readCurve(settings, KEY_UPPER_CURVE, points);
    setLimitCurve(points, UPPER_CURVE);
    readCurve(settings, KEY_LOWER_CURVE, points);
    setLimitCurve(points, LOWER_CURVE);
}

void ZDLTChartView::writeCurve(ZCore::ZSettings& settings, const QString& key, const QVector<QPointF>& points)
{
    // A shorter curve must not keep the entries of an older, longer one.
    settings.remove(key);
    settings.beginWriteArray(key);
    for (int i = 0; i < points.size(); ++i) {
        settings.setArrayIndex(i);
        // Coordinates are written as doubles but read back as float by readCurve(), so precision
        // beyond float is lost on a round trip.
        settings.setValue(KEY_X, points.at(i).x());
        settings.setValue(KEY_Y, points.at(i).y());
    }
    settings.endArray();
}

void ZDLTChartView::readCurve(const ZCore::ZSettings& settings, const QString& key, QVector<QPointF>& points) const
{
    points.clear();
    settings.beginReadArray(key);
    // The elements the profile holds, in index order: a gap in the indexes ("0", "5") or an element
    // without a finite x and y adds no point of its own.
    const QVector<int> indexes = settings.arrayIndexes();
    points.reserve(indexes.size());
    for (int i : indexes) {
        settings.setArrayIndex(i);
        float x = 0.0f;
        float y = 0.0f;
        // For example, element 0 holding (1, 2) and element 5 without an x give one point (1, 2)
        // and one warning for element 5.
        if (readCoordinate(settings, KEY_X, x) && readCoordinate(settings, KEY_Y, y))
            points.append(QPointF(double(x), double(y)));
        else
            qWarning().noquote() << tag()
                                 << QStringLiteral(">> %1 element %2 has no finite x and y, it is left out").arg(key).arg(i);
    }
    settings.endArray();
}

} // namespace DLT
} // namespace ZChart
