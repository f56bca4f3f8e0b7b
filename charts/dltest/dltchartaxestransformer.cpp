/*
 * Finds the LINNET_TEST data scan through the app configurator and uses its scan range to set the
 * view's X axis. create() must run before updateAxes() for the X range to be set. Without a data
 * scan or a range, updateAxes() still sets both label formats but leaves the X range as it was.
 * The titles come from the translate registry, so calling updateAxesTitles() again after a
 * language load retitles the axes in the new language. fitYAxisToData() reads the view's data line
 * and hands the range back through the view's setYRange().
 */
#include "charts/dltest/dltchartaxestransformer.h"

#include "charts/dltest/zdltchartview.h"
#include "core/common/tfrequency.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/translateregistry.h"
#include "core/services/dltest/dltrangesliced.h"
#include "core/services/dltest/sdltdatascan.h"

#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace ZChart {
namespace DLT {

ZData::DLT::SDLTDataScan* findDLTDataScan()
{
    // Returns null when there is no preset, and also when the preset's data scan is not an
    // SDLTDataScan, because qobject_cast yields null.
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::LINNET_TEST);
    return preset ? qobject_cast<ZData::DLT::SDLTDataScan*>(preset->getDataScan()) : nullptr;
}

DLTChartAxesTransformer::DLTChartAxesTransformer(ZDLTChartView* chart_view)
    : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

bool DLTChartAxesTransformer::create()
{
    _dlt_ds = findDLTDataScan();
    Z_ASSERT((_dlt_ds) != nullptr);
    // The result tells the caller whether a data scan was found.
    return _dlt_ds != nullptr;
}

void DLTChartAxesTransformer::updateAxes()
{
    if (!_chart_view)
        return;
    QtCharts::QValueAxis* x_axis = _chart_view->getAxisX();
    QtCharts::QValueAxis* y_axis = _chart_view->getAxisY();
    if (!x_axis || !y_axis)
        return;
    x_axis->setLabelFormat(QStringLiteral("%.2f"));
    y_axis->setLabelFormat(QStringLiteral("%.3f"));
    const ZData::DLT::DS::DLTRangeSliced* range = _dlt_ds ? _dlt_ds->getScanRange() : nullptr;
    // The range is given in MHz, for example a scan from 100 MHz to 200 MHz sets X to 100..200,
    // labelled 100.00 .. 200.00.
    if (range)
        x_axis->setRange(range->getStart().toMHz(), range->getStop().toMHz());
}

void DLTChartAxesTransformer::updateAxesTitles()
{
    if (!_chart_view)
        return;
    QtCharts::QValueAxis* x_axis = _chart_view->getAxisX();
    QtCharts::QValueAxis* y_axis = _chart_view->getAxisY();
    if (!x_axis || !y_axis)
        return;
    const auto& registry = ZCore::LM::TranslateRegistry::instance();
    // The title is the translated frequency title followed by the unit in brackets.
    x_axis->setTitleText(QStringLiteral("%1 (%2)").arg(registry.axis_titles.frequency, registry.derived_units.mega_hertz));
    y_axis->setTitleText(registry.axis_titles.level);
}

void DLTChartAxesTransformer::fitYAxisToData()
{
    if (!_chart_view || !_chart_view->getScanSeries() || !_chart_view->getAxisY())
        return;
    const QVector<QPointF> points = _chart_view->getScanSeries()->pointsVector();
    if (points.isEmpty())
        return;
    // The points are compared by y only. With ties, the first lowest and the last highest point
    // are returned, which have the same y values either way.
    const auto [lowest, highest] = std::minmax_element(points.cbegin(), points.cend(),
                                                       [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    // Going through setYRange() stores the range in the view too, so updateScanSeries() later
    // clamps new data against it and createChart() applies it.
    _chart_view->setYRange(lowest->y(), highest->y());
}

} // namespace DLT
} // namespace ZChart
