/*
 * Sets up the two value axes of an ALT chart view for its current chart type through two hash
 * tables that create() fills: one maps type numbers 0 to 5 to a member that sets label formats and
 * ranges, the other to a member that sets titles with translated units. updateAxes and
 * updateAxesTitles look up the view's chart type and call the bound member; before create() both
 * tables are empty and the updates do nothing. setAxes and setTitles make the writes and stop
 * while the view lacks either axis.
 */
#include "charts/ALT/altchartaxestransformer.h"

#include "charts/ALT/zaltchartview.h"
#include "core/common/zassert.h"
#include "core/managers/translateregistry.h"

#include <QValueAxis>

namespace ZChart {
namespace ALT {

ALTChartAxesTransformer::ALTChartAxesTransformer(ZALTChartView* chart_view) : _chart_view(chart_view)
{
    // The update methods still check the pointer, so a null view in a release build makes them
    // return without effect.
    Z_ASSERT((_chart_view) != nullptr);
}

ALTChartAxesTransformer::~ALTChartAxesTransformer()
{
    _axes_table.clear();
    _titles_table.clear();
}

bool ALTChartAxesTransformer::create()
{
    // The position in each list is the chart type number it serves, so index 2 (altimeter) handles
    // type 2; reordering either list moves a setup to a different type, and the two lists must
    // stay in the same order.
    const QVector<void (ALTChartAxesTransformer::*)()> axes = {
        &ALTChartAxesTransformer::setSpectrumAxes, &ALTChartAxesTransformer::setOscillAxes,
        &ALTChartAxesTransformer::setAltimeterAxes, &ALTChartAxesTransformer::setPressureAxes,
        &ALTChartAxesTransformer::setTemperatureAxes, &ALTChartAxesTransformer::setCalibAxes};
    const QVector<void (ALTChartAxesTransformer::*)()> titles = {
        &ALTChartAxesTransformer::setSpectrumTitles, &ALTChartAxesTransformer::setOscillTitles,
        &ALTChartAxesTransformer::setAltimeterTitles, &ALTChartAxesTransformer::setPressureTitles,
        &ALTChartAxesTransformer::setTemperatureTitles, &ALTChartAxesTransformer::setCalibTitles};
    // Each entry is bound to this object, so the tables must not be called after it is gone;
    // calling create() again replaces the same six keys rather than adding to them.
    for (int type = 0; type < axes.size(); ++type)
        _axes_table.insert(quint16(type), std::bind(axes.at(type), this));
    for (int type = 0; type < titles.size(); ++type)
        _titles_table.insert(quint16(type), std::bind(titles.at(type), this));
    return true;
}

void ALTChartAxesTransformer::updateAxes()
{
    if (!_chart_view)
        return;
    // The chart type is narrowed to quint16, so a type with no entry, such as 65535, finds nothing
    // and the axes stay as they are.
    const auto entry = _axes_table.constFind(quint16(_chart_view->getChartType()));
    if (entry != _axes_table.constEnd())
        entry.value()();
}

void ALTChartAxesTransformer::updateAxesTitles()
{
    if (!_chart_view)
        return;
    const auto entry = _titles_table.constFind(quint16(_chart_view->getChartType()));
    if (entry != _titles_table.constEnd())
        entry.value()();
}

void ALTChartAxesTransformer::setAxes(const QString& x_format, const QString& y_format, double x_min,
                                      double x_max, double y_min, double y_max)
{
    // Reached only through updateAxes, which has already checked the view pointer; only the axes
    // themselves are checked here.
    QtCharts::QValueAxis* x_axis = _chart_view->getXAxis();
    QtCharts::QValueAxis* y_axis = _chart_view->getYAxis();
    if (!x_axis || !y_axis)
        return;
    x_axis->setLabelFormat(x_format);
    y_axis->setLabelFormat(y_format);
    x_axis->setRange(x_min, x_max);
    y_axis->setRange(y_min, y_max);
}

void ALTChartAxesTransformer::setTitles(const QString& x_title, const QString& x_unit, const QString& y_title,
                                        const QString& y_unit)
{
    QtCharts::QValueAxis* x_axis = _chart_view->getXAxis();
    QtCharts::QValueAxis* y_axis = _chart_view->getYAxis();
    if (!x_axis || !y_axis)
        return;
    // With title "Time" and unit "s" the X title reads "Time (s)".
    x_axis->setTitleText(QStringLiteral("%1 (%2)").arg(x_title, x_unit));
    y_axis->setTitleText(QStringLiteral("%1 (%2)").arg(y_title, y_unit));
}

void ALTChartAxesTransformer::setSpectrumAxes()
{
    setAxes(QStringLiteral("%i"), QStringLiteral("%i"), 0, 1600, -140, 0);
}

void ALTChartAxesTransformer::setOscillAxes()
{
    // The Y span is only 0.005 wide, so three decimals are needed to tell the labels apart, for
    // example -0.023.
    setAxes(QStringLiteral("%i"), QStringLiteral("%.3f"), 0, 4500, -0.025, -0.02);
}

void ALTChartAxesTransformer::setAltimeterAxes() {}

void ALTChartAxesTransformer::setPressureAxes()
{
    // The pressure and temperature views share this setup: 0 to 60 on X and 40 to 100 on Y, both
    // as integers.
    setAxes(QStringLiteral("%i"), QStringLiteral("%i"), 0, 60, 40, 100);
}

void ALTChartAxesTransformer::setTemperatureAxes()
{
    setAxes(QStringLiteral("%i"), QStringLiteral("%i"), 0, 60, 40, 100);
}

void ALTChartAxesTransformer::setCalibAxes()
{
    setAxes(QStringLiteral("%i"), QStringLiteral("%.2f"), 0, 4500, 0, 5);
}

void ALTChartAxesTransformer::setSpectrumTitles()
{
    const auto& tr = ZCore::LM::TranslateRegistry::instance();
    setTitles(tr.axis_titles.height, tr.units.meter, tr.axis_titles.level, tr.units.decibel);
}

void ALTChartAxesTransformer::setOscillTitles()
{
    const auto& tr = ZCore::LM::TranslateRegistry::instance();
    setTitles(tr.axis_titles.time, tr.units.second, tr.axis_titles.voltage, tr.derived_units.milli_volt);
}

void ALTChartAxesTransformer::setAltimeterTitles()
{
    const auto& tr = ZCore::LM::TranslateRegistry::instance();
    setTitles(tr.axis_titles.height, tr.units.meter, tr.axis_titles.time, tr.units.second);
}

void ALTChartAxesTransformer::setPressureTitles()
{
    const auto& tr = ZCore::LM::TranslateRegistry::instance();
    setTitles(tr.axis_titles.time, tr.units.second, tr.axis_titles.pressure, tr.derived_units.milli_pascal);
}

void ALTChartAxesTransformer::setTemperatureTitles()
{
    const auto& tr = ZCore::LM::TranslateRegistry::instance();
    setTitles(tr.axis_titles.time, tr.units.second, tr.axis_titles.temperature, tr.units.celsius);
}

void ALTChartAxesTransformer::setCalibTitles()
{
    const auto& tr = ZCore::LM::TranslateRegistry::instance();
    setTitles(tr.axis_titles.time, tr.units.second, tr.axis_titles.voltage, tr.derived_units.milli_volt);
}

} // namespace ALT
} // namespace ZChart
