// The PR chart view: scan channel, chart types, axes, backgrounds and the SWR limit.
#include "charts/PR/zprchartview.h"

#include "charts/PR/config/prconfigdtf.h"
#include "charts/PR/config/prconfigswrcircular.h"
#include "charts/PR/prchartaxestransformer.h"
#include "charts/PR/prchartenumprinter.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprmarkstable.h"
#include "core/common/modules/image.h"
#include "core/common/zassert.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/ds/prscanchannelcounter.h"
#include "core/services/PR/sprdatascan.h"

#include <QChart>
#include <QDebug>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace QtCharts;

namespace ZChart {
namespace PR {

using ZData::PR::EPRScanChannels;

// Returns the config pointer the view holds; it may be null, and the other methods here check for
// that before using it.
ZChart::Config::VNAChartConfigCore* ZPRChartView::configCore() const
{
    return _chart_config;
}

ZChart::Config::VNAChartConfigCore::Family ZPRChartView::chartFamily() const
{
    return ZPRChartConfig::familyOf(getChartType());
}

EPRChartType ZPRChartView::getChartType() const
{
    // With no config, the sentinel NO_CHART_TYPE is returned instead of a real type, so callers
    // test the result against END before using it.
    return _chart_config ? _chart_config->getChartType() : EPRChartType(ZPRChartConfig::NO_CHART_TYPE);
}

void ZPRChartView::setScanChannel(EPRScanChannels channel)
{
    // The channel is limited to the two channels a view can show: any value at or above S21 in
    // numeric order becomes S21, and anything below it becomes S11.
    const EPRScanChannels limited = quint16(channel) >= quint16(EPRScanChannels::S21) ? EPRScanChannels::S21
                                                                                      : EPRScanChannels::S11;
    // While the view is active, the counter's user moves from the old channel to the new one. This
    // happens before the equality test, so setting the same channel removes and re-adds one user
    // and leaves the count unchanged.
    if (isActive() && _pr_ds) {
        if (ZData::PR::DS::PRScanChannelCounter* counter = _pr_ds->getScanChannelCounter()) {
            counter->removeUser(_scan_channel);
            counter->addUser(limited);
        }
    }
    // The counter step above has already run; only the redraw and the signal are skipped when the
    // channel is unchanged.
    if (limited == _scan_channel)
        return;
    // Title, live series and trace series are refreshed before the signal, so marks that rebuild
    // on signalChangedScanChannel already see the series of the new channel.
    _scan_channel = limited;
    updateTitle();
    updateLiveSeries();
    updateTraceSeries();
    emit signalChangedScanChannel();
}

void ZPRChartView::setChartType(EPRChartType new_type)
{
    if (!_chart_config)
        return;
    // clang-format off
    Z_ASSERT( ( new_type >= EPRChartType( 0 ) ) && ( new_type < EPRChartType::END ) );
    // clang-format on
    if (new_type == _chart_config->getChartType()) {
        // Setting the current type again is refused with only a debug line, so the axes and series
        // keep their state.
        qDebug().noquote() << tag() << ">> tried to set same chart type:" << EnumPrinter::toString(new_type);
        return;
    }
    // Only the types offered for the current scan channel are accepted; any other type is logged
    // and dropped before the config changes.
    if (!ZPRChartConfig::getChartTypes(_scan_channel).contains(new_type)) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> somehow managed to set incorrect chart type '%1' for given scan channel: %2")
                                    .arg(EnumPrinter::toString(new_type), EnumPrinter::toString(_scan_channel));
        return;
    }
    _chart_config->setChartType(new_type);
    // Circular types need a background image: SMITH gets the Smith image and every other circular
    // type gets the polar one. The old image is not cleared when a rectangular type is chosen.
    if (isCircularChartType(new_type)) {
        _img_chart_bg = Utility::Image::loadIcon(new_type == EPRChartType::SMITH ? QStringLiteral(":/images/smith_chart.svg")
                                                                                 : QStringLiteral(":/images/polar_chart.svg"));
        Z_ASSERT(!_img_chart_bg.isNull());
    }
    // Title, decor and axes change first, then the signal lets the marks rebuild their strategies,
    // and only after that are the live and trace series refilled for the new type.
    updateTitle();
    updateChartDecor();
    updateAxes(true);
    emit signalChangedChartType();
    updateLiveSeries();
    updateTraceSeries();
}

// DTF charts take their x span from the DTF config start and stop. Other types take it from the
// scan range, converted to MHz. With no data service or no range the span is 0 to 0, and either
// output pointer may be null.
void ZPRChartView::getXRange(double* min, double* max) const
{
    double lo = 0.0;
    double hi = 0.0;
    if (getChartType() == EPRChartType::DTF) {
        lo = _chart_config->getConfigDTF()->getStart();
        hi = _chart_config->getConfigDTF()->getStop();
    } else if (_pr_ds && _pr_ds->getScanRange()) {
        lo = _pr_ds->getScanRange()->getStart().toMHz();
        hi = _pr_ds->getScanRange()->getStop().toMHz();
    }
    if (min)
        *min = lo;
    if (max)
        *max = hi;
}

EPRChartTargetUnits ZPRChartView::getTargetUnits() const
{
    // Every non-DTF type is plotted against frequency; a DTF chart uses distance or time,
    // depending on its configured domain.
    if (getChartType() != EPRChartType::DTF)
        return EPRChartTargetUnits::FREQUENCY;
    return _chart_config->getConfigDTF()->getDomain() == EPRDTFDomain::DISTANCE ? EPRChartTargetUnits::DISTANCE
                                                                                 : EPRChartTargetUnits::TIME;
}

EPRChartTargetLabels ZPRChartView::getTargetLabels() const
{
    // Labels are made from the numeric value of the units, so the two enums must list their values
    // in the same order.
    return EPRChartTargetLabels(quint16(getTargetUnits()));
}

void ZPRChartView::updateTitle()
{
    if (!_chart)
        return;
    const EPRChartType type = getChartType();
    if (type >= EPRChartType::END)
        return;
    // A title is only set for a valid chart type on S11 or S21; in any other case the old title
    // stays.
    if (_scan_channel != EPRScanChannels::S11 && _scan_channel != EPRScanChannels::S21)
        return;
    _chart->setTitle(QStringLiteral("%1 (%2)").arg(EnumPrinter::toString(type), EnumPrinter::toString(_scan_channel)));
}

void ZPRChartView::applyAxesRanges()
{
    if (_axes_transformer)
        _axes_transformer->updateAxesRanges(getChartType());
}

void ZPRChartView::applyAxesTitles()
{
    if (_axes_transformer)
        _axes_transformer->updateAxesTitles();
}

void ZPRChartView::slotRangeChanged()
{
    if (!_chart_config)
        return;
    ZData::PR::DS::PRRangeSliced* range = _pr_ds ? _pr_ds->getScanRange() : nullptr;
    // On a zero-span range a DTF chart cannot be shown, so the view switches to the first type
    // offered for its channel. setChartType then updates the axes itself, which is why this branch
    // returns early.
    if (range && range->isZeroSpan()) {
        if (getChartType() == EPRChartType::DTF) {
            const QVector<EPRChartType> offered = ZPRChartConfig::getChartTypes(_scan_channel);
            if (!offered.isEmpty())
                setChartType(offered.first());
            return;
        }
    } else if (range) {
        // The first range change after a restore keeps the restored DTF window and clears the
        // flag; every later range change resets the window.
        if (_restore_pending)
            _restore_pending = false;
        else
            _chart_config->getConfigDTF()->resetWindow();
    }
    updateAxes(true);
    // Marks are placed again for the new axes before listeners receive the new x span.
    if (_marks_table)
        _marks_table->placeMarks();
    double min = 0.0;
    double max = 0.0;
    getXRange(&min, &max);
    emit signalAxesRangeChanged(min, max);
}

void ZPRChartView::slotConfigChanged()
{
    // Axes, the SWR limit and both series are rebuilt before the signal reports that the config
    // changes have been applied.
    updateAxes(true);
    updateSwrLimit();
    updateLiveSeries();
    updateTraceSeries();
    emit signalConfigChangesApplied();
}

} // namespace PR
} // namespace ZChart
