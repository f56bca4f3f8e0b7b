// The SSA chart view: the live spectrum and the trace holder.
#include "charts/SSA/zssachartview.h"

#include "charts/SSA/ssachartenumprinter.h"
#include "charts/SSA/zssachartconfig.h"
#include "charts/common/pointmath.h"
#include "charts/common/seriestools.h"
#include "core/common/modules/zmath.h"
#include "core/common/zassert.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"

#include <QDebug>
#include <QLineSeries>
#include <QValueAxis>

#include <cmath>

using namespace QtCharts;
using ZData::SSA::DS::SSAScanPoint;

namespace ZChart {
namespace SSA {

namespace {

// The X step that keeps live X values strictly growing where the instrument repeats a frequency.
constexpr double X_SPREAD_MHZ = 1e-9;

// The colours of the minimum and maximum curves per holder palette; palette 4 is the traces
// service's custom colour.
QColor paletteColor(quint8 palette)
{
    switch (palette) {
    case 0: return QColor(0x0A, 0xBA, 0xB5);
    case 1: return QColor(0xFF, 0xAC, 0xAA);
    case 2: return QColor(0xFF, 0xFB, 0x6E);
    case 3: return QColor(0xC4, 0xA5, 0xFF);
    default: return QColor();
    }
}

// Converts the held curve back to SSA points for holder marks, narrowing X and Y to float; the
// output has the input's size, so an empty result gives an empty vector.
QVector<SSAScanPoint> toScanPoints(const QVector<QPointF>& points)
{
    QVector<SSAScanPoint> out(points.size());
    for (int i = 0; i < points.size(); ++i)
        out[i] = SSAScanPoint{float(points.at(i).x()), float(points.at(i).y())};
    return out;
}

} // namespace

void ZSSAChartView::slotProcessedScanRangeData(ZData::SSA::ESSARangeNo range_no)
{
    // Any other chart type, the unset value of an unloaded or unrestored view included, stops the
    // update before the range is checked, so no curve of this view is redrawn until the type is
    // SPECTRUM.
    if (getChartType() != ESSAChartType::SPECTRUM) {
        if (!_reported_missing_type) {
            _reported_missing_type = true;
            qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_chart_type_bad");
        }
        return;
    }
    // Processed-data events of other ranges are ignored, so each view redraws only for the range
    // of its own corner.
    if (range_no == getTargetScanRange())
        updateScanData();
}

void ZSSAChartView::updateScanData()
{
    // Before the overlays exist or after they are removed there is nothing to draw into, and the
    // event is dropped without a message.
    if (!_chart_config || !_spectrum_series || !_holder_series)
        return;
    Z_ASSERT((_ssa_ds) != nullptr);
    Z_ASSERT((_ssa_traces) != nullptr);
    if (!_ssa_ds || !_ssa_traces)
        return;
    const ZData::SSA::ESSARangeNo range_no = getTargetScanRange();
    // With no data for the range the curves keep whatever they last showed.
    if (!_ssa_ds->hasScanData(range_no))
        return;
    QVector<SSAScanPoint> points;
    _ssa_ds->copyProcessedPoints(range_no, &points);
    // Mode and palette are read on every sweep, so a change on the traces side shows at the next
    // sweep without needing a signal.
    _holder_mode = _ssa_traces->getTraceHolderMode();
    _holder_palette = _ssa_traces->getTraceHolderPalette();
    updateHolderSeries(points);
    updateHolderColor();
    // The waterfall always gets the processed points as they came, whatever the holder mode.
    drawWaterfall(points, _waterfall_enabled);
}

void ZSSAChartView::updateHolderSeries(const QVector<SSAScanPoint>& points)
{
    using Mode = ZData::SSA::SSSATraces::EHolderMode;
    switch (_holder_mode) {
    // OFF drops the held result and the holder points as well as the curve, so holder marks read
    // nothing and a later minimum or maximum hold starts from the next sweep.
    case Mode::OFF:
        replaceSeriesPoints(_holder_series, {});
        _holder.clearResult();
        _holder_scan_points.clear();
        updateSpectrumSeries(points);
        return;
    case Mode::MIN_HOLD:
    case Mode::MAX_HOLD:
        holdExtreme(points, _holder_mode == Mode::MAX_HOLD);
        // Minimum and maximum hold draw both curves: the held one and the live spectrum.
        updateSpectrumSeries(points);
        break;
    case Mode::AVERAGE_5:
    case Mode::AVERAGE_10:
    case Mode::AVERAGE_20:
        // The three averaging modes become depth index 0, 1 and 2 by their distance from
        // AVERAGE_5; the live spectrum is not drawn here, because holdAverage empties it.
        holdAverage(points, _holder_mode - Mode::AVERAGE_5);
        break;
    default:
        // A mode the view does not know draws neither curve.
        replaceSeriesPoints(_spectrum_series, {});
        replaceSeriesPoints(_holder_series, {});
        return;
    }
    // Runs for the hold and average paths alike, also when holdAverage produced no result this
    // sweep.
    holderTail();
}

void ZSSAChartView::holderTail()
{
    // Both the target series' extremes and the marks follow the new curves.
    updateMinMaxIdxs(_target_series_idx);
    restoreSeriesDependent();
    refreshMarks();
}

QVector<QPointF> ZSSAChartView::sweepPoints(const QVector<SSAScanPoint>& points, bool spread) const
{
    // The first point falls back to the range start; without a range getXRange leaves 0.
    // Frequencies 100, NaN, 102 give X values 100, 100, 102.
    double previous_x = 0.0;
    getXRange(&previous_x, nullptr);
    QVector<QPointF> out(points.size());
    for (int i = 0; i < points.size(); ++i) {
        const double x = double(points.at(i).frequency);
        if (std::isfinite(x))
            previous_x = x;
        out[i] = QPointF(previous_x, double(points.at(i).level));
    }
    if (spread)
        Utility::ZMath::scaleAndSpreadX(out, 1, X_SPREAD_MHZ);
    return out;
}

QVector<QPointF> ZSSAChartView::drawable(const QVector<QPointF>& points) const
{
    // Without a Y axis non-finite levels are drawn at 0; with an axis from -120 to 0 a NaN level
    // becomes -120.
    const double lower = _axis_y ? _axis_y->min() : 0.0;
    // Works on a copy, so the caller's points, which may still be handed on unclamped, stay as
    // they were.
    QVector<QPointF> out(points);
    for (QPointF& point : out)
        if (!std::isfinite(point.y()))
            point.setY(lower);
    return out;
}

void ZSSAChartView::updateSpectrumSeries(const QVector<SSAScanPoint>& points)
{
    replaceSeriesPoints(_spectrum_series, drawable(sweepPoints(points, true)));
    // Series 0 is the live spectrum, so its lowest and highest points are found again for the
    // marks.
    updateMinMaxIdxs(0);
    restoreSeriesDependent();
    refreshMarks();
}

void ZSSAChartView::holdExtreme(const QVector<SSAScanPoint>& points, bool maximum)
{
    // The traces service toggles this flag to ask for a reset; the held curve is cleared once per
    // toggle and the seen value follows the flag, however many sweeps pass between toggles.
    if (_ssa_traces->getTraceHolderRefreshFlag() != _holder_refresh_seen) {
        clearHolder();
        _holder_refresh_seen = !_holder_refresh_seen;
    }
    // Minimum and maximum keep the raw frequencies, without the spread.
    const QVector<QPointF> sweep = sweepPoints(points, false);
    if (maximum)
        _holder.holdMaximum(sweep);
    else
        _holder.holdMinimum(sweep);
    // The first sweep after a range change is thrown away with everything held before it.
    if (_range_changed) {
        clearHolder();
        _range_changed = false;
    }
    // An invalid colour leaves the series with the colour it had, which happens before any palette
    // has been applied or when the custom colour is off.
    if (_holder_color.isValid())
        _holder_series->setColor(_holder_color);
    publishHolder();
}

void ZSSAChartView::holdAverage(const QVector<SSAScanPoint>& points, int depth_idx)
{
    // When the holder gives no result, both curves keep what they showed and nothing is published.
    if (!_holder.holdAverage(sweepPoints(points, true), depth_idx))
        return;
    // The average takes the live spectrum's place, in its colour.
    replaceSeriesPoints(_spectrum_series, {});
    _holder_series->setColor(seriesColors().at(0));
    publishHolder();
    updateMinMaxIdxs(0);
    restoreSeriesDependent();
    refreshMarks();
}

void ZSSAChartView::publishHolder()
{
    // One result, three consumers: the chart curve with non-finite levels clamped, the points that
    // holder marks read, and the data scan's holder buffer, the last two unclamped.
    replaceSeriesPoints(_holder_series, drawable(_holder.points()));
    _holder_scan_points = toScanPoints(_holder.points());
    _ssa_ds->setTraceHolderData(_holder.points());
}

void ZSSAChartView::updateHolderColor()
{
    // The custom colour is taken only while it is enabled and valid; otherwise the previous holder
    // colour stays.
    if (_holder_palette == ZData::SSA::SSSATraces::CUSTOM_PALETTE) {
        if (_ssa_traces->isTraceHolderCustomColorEnabled() && _ssa_traces->getTraceHolderCustomColor().isValid())
            _holder_color = _ssa_traces->getTraceHolderCustomColor();
        return;
    }
    // Palettes outside 0..3 give an invalid colour, which is not applied.
    const QColor color = paletteColor(_holder_palette);
    if (color.isValid())
        _holder_color = color;
}

} // namespace SSA
} // namespace ZChart
