// The PR chart view: hosting of its marks store and readout panel, mouse press and double-click.
#include "charts/PR/zprchartview.h"

#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarksstore.h"
#include "charts/PR/zprmarkstable.h"
#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"

#include <QDebug>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QMouseEvent>

#include <cmath>

namespace ZChart {
namespace PR {

namespace {

// The event position rounded to the nearest whole pixel, halves upwards.
QPoint roundedPos(const QMouseEvent* event)
{
    const QPointF p = event->localPos();
    return QPoint(int(std::floor(p.x() + 0.5)), int(std::floor(p.y() + 0.5)));
}

} // namespace

void ZPRChartView::createMarksOverlays()
{
    _marks_store = new ZPRMarksStore(this);
    // The table reads the store, so the store comes first.
    _marks_table = new ZPRMarksTable(this);
    // A theme given before this load also holds for the new panel.
    if (_theme_index >= 0)
        _marks_table->setTheme(_theme_index);
    _marks_table_proxy = scene()->addWidget(_marks_table);
}

void ZPRChartView::removeMarksOverlays()
{
    if (_marks_table_proxy) {
        if (_marks_table_proxy->scene())
            _marks_table_proxy->scene()->removeItem(_marks_table_proxy);
        delete _marks_table_proxy; // deletes the table with it
    }
    _marks_table_proxy = nullptr;
    _marks_table = nullptr;
    delete _marks_store;
    _marks_store = nullptr;
}

void ZPRChartView::refreshMarksTableLayout()
{
    if (!_marks_table)
        return;
    _marks_table->fitHeight();
    _marks_table->moveToCorner();
    if (_has_full_sweep)
        _marks_table->updateMarksPos();
}

void ZPRChartView::restoreSeriesDependent()
{
    if (_series_dependent_restored)
        return;
    qInfo().noquote() << tag() << ">> restoreSeriesDependent..";
    _series_dependent_restored = true;
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copyCurrentSettings(copy)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    if (!_marks_store)
        return;
    const ZCore::ZSettings& settings = copy;
    settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    settings.beginGroup(EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(_chart_arrange))));
    _marks_store->restoreSettings(settings);
    settings.endAllGroups();
}

void ZPRChartView::mousePressEvent(QMouseEvent* event)
{
    AChartView::mousePressEvent(event);
    if (!event || !_marks_store)
        return;
    auto* mark = dynamic_cast<ZPRMark*>(itemAt(roundedPos(event)));
    if (mark && _marks_store->holds(mark)) {
        _marks_store->selectMark(mark);
        event->accept();
    }
}

void ZPRChartView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const quint16 series_idx = _target_series_idx;
    const QtCharts::QLineSeries* series = (event && _marks_store && isValidSeriesIdx(series_idx)) ? getSeries(series_idx)
                                                                                                  : nullptr;
    if (!event || !series || series->count() == 0 || event->button() != Qt::LeftButton) {
        AChartView::mouseDoubleClickEvent(event);
        return;
    }
    const double x = getValueXAt(series_idx, QPointF(roundedPos(event)));
    _marks_store->createMark(true, x);
    event->accept();
}

} // namespace PR
} // namespace ZChart
