// The PR chart view: hosting of its marks store and readout panel, mouse press and double-click.
#include "charts/PR/zprchartview.h"

#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarksstore.h"
#include "charts/PR/zprmarkstable.h"
#include "charts/common/markshosting.h"
#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"

#include <QDebug>
#include <QLineSeries>

namespace ZChart {
namespace PR {

void ZPRChartView::createMarksOverlays()
{
    // Store, table and proxy are created by the shared hosting code in the view's theme, and it
    // fills the three members passed to it.
    Abstract::MarksHosting::createOverlays<ZPRMarksStore, ZPRMarksTable>(this, _marks_store, _marks_table, _marks_table_proxy,
                                                                        _theme_index);
}

void ZPRChartView::removeMarksOverlays()
{
    Abstract::MarksHosting::removeOverlays(_marks_store, _marks_table, _marks_table_proxy);
}

void ZPRChartView::refreshMarksTableLayout()
{
    if (!_marks_table)
        return;
    _marks_table->fitHeight();
    _marks_table->moveToCorner();
    // Marks are positioned only after a full sweep; until then the series may not yet reach a
    // mark's point.
    if (_has_full_sweep)
        _marks_table->updateMarksPos();
}

void ZPRChartView::restoreSeriesDependent()
{
    if (_series_dependent_restored)
        return;
    qInfo().noquote() << tag() << ">> restoreSeriesDependent..";
    // The flag is set before settings are checked, so a failed or empty load is not tried again.
    _series_dependent_restored = true;
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copyCurrentSettings(copy)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    if (!_marks_store)
        return;
    const ZCore::ZSettings& settings = copy;
    // Marks live under Charts / <arrangement corner>; endAllGroups closes both groups on the copy.
    settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    settings.beginGroup(EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(_chart_arrange))));
    _marks_store->restoreSettings(settings);
    settings.endAllGroups();
}

void ZPRChartView::mousePressEvent(QMouseEvent* event)
{
    // The base view handles the press first; then the hosting code checks whether a mark was hit.
    AChartView::mousePressEvent(event);
    Abstract::MarksHosting::pressOnMark<ZPRMark>(this, _marks_store, event);
}

void ZPRChartView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const quint16 series_idx = _target_series_idx;
    // A series is looked up only with an event, a marks store and a valid target index; otherwise
    // the hosting code gets a count of 0.
    const QtCharts::QLineSeries* series = (event && _marks_store && isValidSeriesIdx(series_idx)) ? getSeries(series_idx)
                                                                                                  : nullptr;
    const auto value_at = [this, series_idx](const QPointF& pos) { return getValueXAt(series_idx, pos); };
    // When the hosting code does not use the double-click for a mark, the base view handles it.
    if (!Abstract::MarksHosting::doubleClickForMark(_marks_store, event, series ? series->count() : 0, value_at))
        AChartView::mouseDoubleClickEvent(event);
}

} // namespace PR
} // namespace ZChart
