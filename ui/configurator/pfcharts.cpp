#include "ui/configurator/pfcharts.h"

#include <QDebug>

namespace UI {
namespace UIConfig {

PFCharts::PFCharts()
    : QObject(nullptr)
{
}

// The views are not ours to delete: only the table goes.
PFCharts::~PFCharts() = default;

QString PFCharts::tag() const
{
    static const QString text = QStringLiteral("PFCharts");
    return text;
}

bool PFCharts::init()
{
    if (_initialized)
        return true;
    qDebug().noquote() << tag() << ">> init..";
    for (int i = 0; i < ZData::DEVICE_CLASSES_COUNT; ++i)
        _chart_views.insert(ZData::EDeviceClasses(i), {});
    _initialized = true;
    return true;
}

QList<QWidget*> PFCharts::getChartViews(ZData::EDeviceClasses device_class) const
{
    return _chart_views.value(device_class);
}

bool PFCharts::addChartView(ZData::EDeviceClasses device_class, QWidget* chart_view)
{
    QList<QWidget*>& views = _chart_views[device_class];
    if (!chart_view || views.size() >= CHART_VIEWS_PER_CLASS)
        return false;
    views.append(chart_view);
    return true;
}

} // namespace UIConfig
} // namespace UI
