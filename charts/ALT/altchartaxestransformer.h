#pragma once

// ZChart::ALT::ALTChartAxesTransformer — sets up the two value axes of an ALT chart view for the
// view's current chart type: label formats and ranges (updateAxes) and titles with units
// (updateAxesTitles, from the translated-units registry of the language loaded last). Each table
// maps a chart type to one of the member functions below; a type without entry (no type yet, 65535)
// leaves the axes as they are. ALTIMETER has no formats or ranges of its own: it keeps those of the
// type shown before. The view owns one transformer and calls create() right after constructing it.

#include "core/common/ifactorymethod.h"

#include <QHash>

#include <functional>

namespace ZChart {
namespace ALT {

class ZALTChartView;

class ALTChartAxesTransformer : public ZCore::IFactoryMethod
{
public:
    explicit ALTChartAxesTransformer(ZALTChartView* chart_view);
    ~ALTChartAxesTransformer() override;

    // Fills both tables for the chart types 0 to 5.
    bool create() override;

    void updateAxes();
    void updateAxesTitles();

private:
    void setSpectrumAxes();
    void setOscillAxes();
    void setAltimeterAxes();
    void setPressureAxes();
    void setTemperatureAxes();
    void setCalibAxes();

    void setSpectrumTitles();
    void setOscillTitles();
    void setAltimeterTitles();
    void setPressureTitles();
    void setTemperatureTitles();
    void setCalibTitles();

    // X format, Y format, X range, Y range, in this order; nothing while the view has no axes.
    void setAxes(const QString& x_format, const QString& y_format, double x_min, double x_max, double y_min,
                 double y_max);
    // "<title> (<unit>)" on X, then on Y.
    void setTitles(const QString& x_title, const QString& x_unit, const QString& y_title, const QString& y_unit);

    ZALTChartView* _chart_view = nullptr;
    QHash<quint16, std::function<void()>> _axes_table;
    QHash<quint16, std::function<void()>> _titles_table;
};

} // namespace ALT
} // namespace ZChart
