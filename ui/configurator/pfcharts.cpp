/*
 * Builds and keeps the chart views of every id: init() asks createViews() for four views per id,
 * gives each view its position as its chart arrange, and stores them. chartViews() returns a
 * leading slice of an id's views, falling back to id 0.
 */
#include "ui/configurator/pfcharts.h"

#include "charts/ALT/zaltchartview.h"
#include "charts/PR/zprchartview.h"
#include "charts/SSA/zssachartview.h"
#include "charts/VR/zvrchartview.h"
#include "charts/dltest/zdltchartview.h"
#include "charts/znullchartview.h"
#include "core/common/enums.h"
#include "ui/components/deferredpolish.h"

#include <QDebug>

#include <algorithm>

namespace UI {
namespace UIConfig {

namespace {

template <typename View>
QVector<ZChart::Abstract::AChartView*> fourOf()
{
    QVector<ZChart::Abstract::AChartView*> views;
    for (int i = 0; i < PFCharts::CHART_VIEWS_PER_CLASS; ++i)
        views.append(new View(nullptr));
    return views;
}

} // namespace

QString PFCharts::tag() const
{
    static const QString text = QStringLiteral("PFCharts");
    return text;
}

// One line per class whose chart view exists; the others keep the placeholders.
QVector<ZChart::Abstract::AChartView*> PFCharts::createViews(quint16 config_id)
{
    // Relies on the id equalling the class value; an id that matches none of these five classes
    // gets placeholders.
    switch (ZData::EDeviceClasses(config_id)) {
    case ZData::EDeviceClasses::VNA_VR:
        return fourOf<ZChart::VR::ZVRChartView>();
    case ZData::EDeviceClasses::VNA_PR:
        return fourOf<ZChart::PR::ZPRChartView>();
    case ZData::EDeviceClasses::LINNET_TEST:
        return fourOf<ZChart::DLT::ZDLTChartView>();
    case ZData::EDeviceClasses::ALT:
        return fourOf<ZChart::ALT::ZALTChartView>();
    case ZData::EDeviceClasses::SSA:
        return fourOf<ZChart::SSA::ZSSAChartView>();
    default:
        return fourOf<ZChart::NullImpl::ZNullChartView>();
    }
}

bool PFCharts::init()
{
    // A filled table marks a finished init().
    if (!_chart_views.isEmpty())
        return true;
    qDebug().noquote() << tag() << ">> init..";
    for (int id = 0; id < ZData::DEVICE_CLASSES_COUNT; ++id) {
        QVector<ZChart::Abstract::AChartView*> views = createViews(quint16(id));
        for (int i = 0; i < views.size(); ++i) {
            // Position i becomes chart arrange i, matching corner i in ChartArrange cells.
            views.at(i)->setChartArrange(i);
            // Hidden until their class is loaded: polished when first shown.
            Ui::Components::dropEarlyPolish(views.at(i));
        }
        _chart_views.insert(quint16(id), views);
    }
    return true;
}

QVector<ZChart::Abstract::AChartView*> PFCharts::chartViews(quint16 config_id, int count) const
{
    const auto it = _chart_views.constFind(config_id);
    const QVector<ZChart::Abstract::AChartView*> views =
        it != _chart_views.constEnd() ? it.value() : _chart_views.value(0);
    // Worked values: a count of 0 or -2 gives 1 view, 3 gives 3, and 9 gives 4. Before init() the
    // views vector is empty, so mid() returns an empty vector even though n is 1.
    const int n = std::max(1, std::min(count, int(views.size())));
    return views.mid(0, n);
}

} // namespace UIConfig
} // namespace UI
