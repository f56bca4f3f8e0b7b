// The VR chart view: chart types, axes and decorations hooks, the live sweep, range and
// configuration changes.
#include "charts/VR/zvrchartview.h"

#include "charts/VR/config/vrconfigdtf.h"
#include "charts/VR/vrchartaxestransformer.h"
#include "charts/VR/vrchartenumprinter.h"
#include "charts/VR/vrchartscandataprocessor.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrmarkstable.h"
#include "charts/common/seriestools.h"
#include "core/common/modules/image.h"
#include "core/common/modules/zmath.h"
#include "core/common/zassert.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"

#include <QChart>
#include <QDebug>
#include <QLineSeries>

#include <cmath>

using namespace QtCharts;

namespace ZChart {
namespace VR {

EVRChartType ZVRChartView::getChartType() const
{
    // While unloaded this gives NO_CHART_TYPE, which compares at or past EVRChartType::END, so the
    // "type < END" checks treat it as no type.
    return _chart_config ? _chart_config->getChartType() : EVRChartType(ZVRChartConfig::NO_CHART_TYPE);
}

ZChart::Config::VNAChartConfigCore* ZVRChartView::configCore() const
{
    return _chart_config;
}

ZChart::Config::VNAChartConfigCore::Family ZVRChartView::chartFamily() const
{
    return ZVRChartConfig::familyOf(getChartType());
}

void ZVRChartView::setChartType(EVRChartType new_type)
{
    // Does nothing while unloaded. A type equal to the current one is only logged, and a type
    // outside getChartTypes() is refused with a warning.
    if (!_chart_config)
        return;
    // clang-format off
    Z_ASSERT( ( new_type >= EVRChartType( 0 ) ) && ( new_type < EVRChartType::END ) );
    // clang-format on
    if (new_type == _chart_config->getChartType()) {
        qDebug().noquote() << tag() << ">> tried to set same chart type:" << EnumPrinter::toString(new_type);
        return;
    }
    if (!ZVRChartConfig::getChartTypes().contains(new_type)) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> somehow managed to set incorrect chart type '%1'")
                                    .arg(EnumPrinter::toString(new_type));
        return;
    }
    _chart_config->setChartType(new_type);
    // Only Smith and polar types load a background picture: the Smith picture for SMITH, the polar
    // one for any other circular type.
    if (isCircularChartType(new_type)) {
        _img_chart_bg = Utility::Image::loadIcon(new_type == EVRChartType::SMITH ? QStringLiteral(":/images/smith_chart.svg")
                                                                                 : QStringLiteral(":/images/polar_chart.svg"));
        Z_ASSERT(!_img_chart_bg.isNull());
    }
    updateTitle();
    updateDecorations();
    updateAxes(true);
    emit signalChangedChartType();
    // Redraws the kept live points in the new type even when no sweep data is present, then
    // rebuilds every trace series.
    updateLiveData();
    reloadTraceSeries();
}

void ZVRChartView::updateTitle()
{
    if (!_chart)
        return;
    const EVRChartType type = getChartType();
    // Skipped for "no type", so the title keeps its last text.
    if (type < EVRChartType::END)
        _chart->setTitle(EnumPrinter::toString(type));
}

void ZVRChartView::applyAxesRanges()
{
    if (_axes_transformer)
        _axes_transformer->applyRanges(getChartType());
}

void ZVRChartView::applyAxesTitles()
{
    if (_axes_transformer)
        _axes_transformer->applyTitles();
}

void ZVRChartView::getXRange(double& min, double& max) const
{
    min = 0.0;
    max = 0.0;
    // DTF can only come back while the configuration exists, so the DTF window reads are reached
    // only when _chart_config is set. Without a scan range both bounds stay 0.
    if (getChartType() == EVRChartType::DTF) {
        min = _chart_config->getConfigDTF()->getStart();
        max = _chart_config->getConfigDTF()->getStop();
    } else if (const ZData::VR::DS::VRRangeSliced* range = _vr_ds ? _vr_ds->getScanRange() : nullptr) {
        min = range->getStart().toMHz();
        max = range->getStop().toMHz();
    }
}

EVRChartTargetUnits ZVRChartView::getTargetUnits() const
{
    if (getChartType() != EVRChartType::DTF)
        return EVRChartTargetUnits::MHZ;
    // Non-DTF charts always use MHz; DTF uses ns in the time domain and metres otherwise.
    return _chart_config->getConfigDTF()->getDomain() == EVRDTFDomain::TIME ? EVRChartTargetUnits::NS
                                                                            : EVRChartTargetUnits::METER;
}

EVRChartTargetLabels ZVRChartView::getTargetLabels() const
{
    // A plain numeric cast, so each label value must sit at the same number as its unit.
    return EVRChartTargetLabels(quint16(getTargetUnits()));
}

void ZVRChartView::slotGotScanChannelData()
{
    // Only a loaded view with a valid type redraws. Otherwise the error is reported at most once
    // per load.
    if (getChartType() < EVRChartType::END) {
        updateLiveData();
        return;
    }
    // A critical line opens a box: say it once per load, not on every slice of the sweep.
    if (!_reported_missing_type) {
        _reported_missing_type = true;
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_chart_type_bad");
    }
}

void ZVRChartView::slotScanClearedBufferData()
{
    _is_last_slice_processed = false;
}

void ZVRChartView::slotScanProcessedLastSlice()
{
    _is_last_slice_processed = true;
}

void ZVRChartView::updateLiveData()
{
    // No sweep data and nothing drawn before means nothing changes.
    if (!_vr_ds || !_vr_ds->hasScanData()) {
        // No sweep data now (cleared for a new range): the points drawn last are shown again in the
        // current chart type rather than left in the coordinates of the previous one.
        if (!_live_points.isEmpty())
            updateLiveSeries(_live_points);
        return;
    }
    const int count = _vr_ds->getProcessedPointsCount();
    // The count goes in as a quint16, so it is clamped: with 70000 processed points only the first
    // 65535 are copied.
    _vr_ds->copyProcessedPoints(0, quint16(std::min(count, 0xFFFF)), &_live_points);
    updateLiveSeries(_live_points);
}

void ZVRChartView::updateLiveSeries(const QVector<ZData::TScanPoint>& points)
{
    // Skipped while the series, configuration or processor is missing, or when there is no chart
    // type.
    if (!_live_series || !_chart_config || !_scan_processor)
        return;
    const EVRChartType type = getChartType();
    if (type >= EVRChartType::END)
        return;
    // When called with _live_points itself, the self-copy is skipped.
    if (&points != &_live_points)
        _live_points = points;
    // The output is sized to one default point per input point before conversion.
    _live_out.fill(QPointF(), _live_points.size());
    if (type == EVRChartType::DTF) {
        // The transform consumes its input: the measured points stay for the next conversion.
        _live_work = _live_points;
        _scan_processor->convertPoints(_live_work, _live_out, type);
    } else {
        _scan_processor->convertPoints(_live_points, _live_out, type);
    }
    // Only Cartesian frequency charts get their X rescaled here; Smith, polar and DTF keep the
    // processor's X.
    if (!isCircularChartType(type) && type != EVRChartType::DTF)
        Utility::ZMath::scaleAndSpreadX(_live_out, 1000000, 1e-9);
    replaceSeriesPoints(_live_series, _live_out);

    // Impedance and loss charts refit their Y range to every new sweep; the other types keep their
    // axes.
    if (type == EVRChartType::IMP_ABS || type == EVRChartType::IMP_RE || type == EVRChartType::IMP_IM)
        _axes_transformer->fitImpedanceRange();
    else if (type == EVRChartType::LOSS)
        _axes_transformer->fitLossRange();
    updateSeriesExtrema(0);
    // Brings marks back at most once per restore, now that live points exist under them.
    restoreSeriesDependent();
    if (_marks_table)
        _marks_table->updateMarksPos();
}

void ZVRChartView::slotRangeChanged()
{
    // Does nothing while unloaded.
    if (!_chart_config)
        return;
    const ZData::VR::DS::VRRangeSliced* range = _vr_ds ? _vr_ds->getScanRange() : nullptr;
    // A zero-span range leaves DTF without meaning, so DTF switches to the first listed chart
    // type, or SMITH if the list is empty. setChartType then redraws, so this call returns early.
    // A zero span on any other type falls through to the axis update.
    if (range && range->isZeroSpan()) {
        if (getChartType() == EVRChartType::DTF) {
            setChartType(ZVRChartConfig::getChartTypes().value(0, EVRChartType::SMITH));
            return;
        }
    } else if (range) {
        // A restore's skip flag is used up by exactly one non-zero-span range change.
        if (_skip_dtf_reset)
            _skip_dtf_reset = false;
        else
            _chart_config->getConfigDTF()->resetToFullRange();
    }
    updateAxes(true);
    double min = 0.0;
    double max = 0.0;
    getXRange(min, max);
    // Listeners get the marks' X range, which is the DTF window or the scan range in MHz.
    emit signalAxesRangeChanged(min, max);
    if (_marks_table)
        _marks_table->placeMarks();
}

void ZVRChartView::slotConfigChanged()
{
    // Axes and SWR limit come before the trace and live redraws, so the redrawn series use the new
    // scales; listeners hear of it last.
    updateAxes(true);
    updateSwrLimit();
    reloadTraceSeries();
    updateLiveData();
    emit signalConfigChangesApplied();
}

} // namespace VR
} // namespace ZChart
