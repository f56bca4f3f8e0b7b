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

#include <QBrush>
#include <QChart>
#include <QDebug>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace QtCharts;

namespace ZChart {
namespace PR {

using ZData::PR::EPRScanChannels;

EPRChartType ZPRChartView::getChartType() const
{
    return _chart_config ? _chart_config->getChartType() : EPRChartType(ZPRChartConfig::NO_CHART_TYPE);
}

bool ZPRChartView::isCircularChart() const
{
    return isCircularChartType(getChartType());
}

void ZPRChartView::setScanChannel(EPRScanChannels channel)
{
    const EPRScanChannels limited = quint16(channel) >= quint16(EPRScanChannels::S21) ? EPRScanChannels::S21
                                                                                      : EPRScanChannels::S11;
    if (isActive() && _pr_ds) {
        if (ZData::PR::DS::PRScanChannelCounter* counter = _pr_ds->getScanChannelCounter()) {
            counter->removeUser(_scan_channel);
            counter->addUser(limited);
        }
    }
    if (limited == _scan_channel)
        return;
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
        qDebug().noquote() << tag() << ">> tried to set same chart type:" << EnumPrinter::toString(new_type);
        return;
    }
    if (!ZPRChartConfig::getChartTypes(_scan_channel).contains(new_type)) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> somehow managed to set incorrect chart type '%1' for given scan channel: %2")
                                    .arg(EnumPrinter::toString(new_type), EnumPrinter::toString(_scan_channel));
        return;
    }
    _chart_config->setChartType(new_type);
    if (isCircularChartType(new_type)) {
        _img_chart_bg = Utility::Image::loadIcon(new_type == EPRChartType::SMITH ? QStringLiteral(":/images/smith_chart.svg")
                                                                                 : QStringLiteral(":/images/polar_chart.svg"));
        Z_ASSERT(!_img_chart_bg.isNull());
    }
    updateTitle();
    updateChartDecor();
    updateAxes(true);
    emit signalChangedChartType();
    updateLiveSeries();
    updateTraceSeries();
}

bool ZPRChartView::getXAxisUseAltTicks() const
{
    return _chart_config && _chart_config->getXAxisUseAltTicks();
}

bool ZPRChartView::getYAxisUseAltTicks() const
{
    return _chart_config && _chart_config->getYAxisUseAltTicks();
}

void ZPRChartView::setXAxisUseAltTicks(bool use)
{
    if (!_chart_config)
        return;
    _chart_config->setXAxisUseAltTicks(use);
    if (_axis_x)
        _axis_x->setTickCount(use ? _chart_config->getXAxisAltTicks() : _chart_config->getDefaultXTicks());
}

void ZPRChartView::setYAxisUseAltTicks(bool use)
{
    if (!_chart_config)
        return;
    _chart_config->setYAxisUseAltTicks(use);
    if (_axis_y)
        _axis_y->setTickCount(use ? _chart_config->getYAxisAltTicks() : _chart_config->getDefaultYTicks());
}

double ZPRChartView::getZoomFactor() const
{
    if (!isCircularChart())
        return 1.0;
    Config::PRConfigSWRCircular* swr_circular_config = _chart_config->getConfigSWRCircular(getChartType());
    Z_ASSERT((swr_circular_config) != nullptr);
    return swr_circular_config ? swr_circular_config->getZoomFactor() : 1.0;
}

void ZPRChartView::setZoomFactor(double zoom)
{
    if (!isCircularChart())
        return;
    Config::PRConfigSWRCircular* swr_circular_config = _chart_config->getConfigSWRCircular(getChartType());
    Z_ASSERT((swr_circular_config) != nullptr);
    if (!swr_circular_config)
        return;
    if (!std::isfinite(zoom) || zoom <= 0.0) {
        qWarning().noquote() << tag() << ">> refused zoom factor" << zoom;
        return;
    }
    swr_circular_config->setZoomFactor(zoom);
    updateChartDecor();
    if (_marks_table)
        _marks_table->updateMarksPos();
}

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
    if (getChartType() != EPRChartType::DTF)
        return EPRChartTargetUnits::FREQUENCY;
    return _chart_config->getConfigDTF()->getDomain() == EPRDTFDomain::DISTANCE ? EPRChartTargetUnits::DISTANCE
                                                                                 : EPRChartTargetUnits::TIME;
}

EPRChartTargetLabels ZPRChartView::getTargetLabels() const
{
    return EPRChartTargetLabels(quint16(getTargetUnits()));
}

void ZPRChartView::getBackgroundScale(double& x, double& y) const
{
    x = _bg_scale_x;
    y = _bg_scale_y;
}

void ZPRChartView::updateTitle()
{
    if (!_chart)
        return;
    const EPRChartType type = getChartType();
    if (type >= EPRChartType::END)
        return;
    if (_scan_channel != EPRScanChannels::S11 && _scan_channel != EPRScanChannels::S21)
        return;
    _chart->setTitle(QStringLiteral("%1 (%2)").arg(EnumPrinter::toString(type), EnumPrinter::toString(_scan_channel)));
}

void ZPRChartView::updateAxes(bool with_titles)
{
    if (!_chart || !_axes_transformer)
        return;
    const QSignalBlocker blocker(_chart);
    _axes_transformer->updateAxesRanges(getChartType());
    if (with_titles)
        _axes_transformer->updateAxesTitles();
}

void ZPRChartView::updateChartDecor()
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
    updateSwrLimit();
}

void ZPRChartView::drawCircularBackground()
{
    if (_img_chart_bg.isNull() || !_chart)
        return;
    const QRectF p = _chart->plotArea();
    if (p.width() <= 0.0)
        return;
    const int w = width();
    const int h = height();
    const double side = std::min(p.width(), p.height());
    const double d = getZoomFactor() * side;
    const int n = int(d);
    if (n <= 0 || w <= 0 || h <= 0)
        return;
    const QImage picture = Utility::Image::iconPixmap(_img_chart_bg, QSize(n, n)).toImage();
    _bg_scale_x = p.width() / d;
    _bg_scale_y = p.height() / d;
    QImage canvas(w, h, picture.format() == QImage::Format_Invalid ? QImage::Format_ARGB32_Premultiplied : picture.format());
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.drawImage(QPointF(p.x() + (p.width() - n) * 0.5, p.y() + (p.height() - n) * 0.5), picture);
    }
    _chart->setPlotAreaBackgroundBrush(QBrush(canvas));
}

void ZPRChartView::updateSwrLimit()
{
    if (!_swr_limit_line || !_swr_limit_circle)
        return;
    _swr_limit_line->hide();
    _swr_limit_circle->hide();
    const EPRChartType type = getChartType();
    if (type != EPRChartType::SWR && !isCircularChartType(type))
        return;
    Config::PRConfigSWR* swr = _chart_config->getConfigSWR(type);
    if (!swr || !swr->isLimitLineEnabled())
        return;
    const double v = swr->getLimitLineVal();
    if (!std::isfinite(v))
        return;
    if (type == EPRChartType::SWR) {
        if (!_chart || !_main_series || !_axis_x || !_axis_y)
            return;
        const double y = std::max(std::min(_axis_y->max(), v), _axis_y->min());
        const QPointF from = _chart->mapToPosition(QPointF(_axis_x->min(), y), _main_series);
        const QPointF to = _chart->mapToPosition(QPointF(_axis_x->max(), y), _main_series);
        _swr_limit_line->setLine(QLineF(from, to));
        _swr_limit_line->show();
        return;
    }
    if (!_chart)
        return;
    const double gamma = std::max((v - 1.0) / (v + 1.0), 0.01);
    const QRectF p = _chart->plotArea();
    const double side = std::min(p.width(), p.height());
    const double diameter = (side * gamma - 4.0) * getZoomFactor();
    if (!(diameter > 0.0) || !std::isfinite(diameter))
        return;
    _swr_limit_circle->setRect(p.x() + (p.width() - diameter) * 0.5, p.y() + (p.height() - diameter) * 0.5, diameter,
                               diameter);
    _swr_limit_circle->show();
}

void ZPRChartView::slotRangeChanged()
{
    if (!_chart_config)
        return;
    ZData::PR::DS::PRRangeSliced* range = _pr_ds ? _pr_ds->getScanRange() : nullptr;
    if (range && range->isZeroSpan()) {
        if (getChartType() == EPRChartType::DTF) {
            const QVector<EPRChartType> offered = ZPRChartConfig::getChartTypes(_scan_channel);
            if (!offered.isEmpty())
                setChartType(offered.first());
            return;
        }
    } else if (range) {
        if (_restore_pending)
            _restore_pending = false;
        else
            _chart_config->getConfigDTF()->resetWindow();
    }
    updateAxes(true);
    if (_marks_table)
        _marks_table->placeMarks();
    double min = 0.0;
    double max = 0.0;
    getXRange(&min, &max);
    emit signalAxesRangeChanged(min, max);
}

void ZPRChartView::slotConfigChanged()
{
    updateAxes(true);
    updateSwrLimit();
    updateLiveSeries();
    updateTraceSeries();
    emit signalConfigChangesApplied();
}

void ZPRChartView::slotPlotAreaChanged()
{
    updateChartDecor();
    refreshMarksTableLayout();
}

void ZPRChartView::resizeEvent(QResizeEvent* event)
{
    AChartView::resizeEvent(event);
    if (isActive()) {
        updateChartDecor();
        refreshMarksTableLayout();
    }
}

} // namespace PR
} // namespace ZChart
