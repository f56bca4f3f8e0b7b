/*
 * Readout panel of the VR chart view, bound at construction to the view's marks store. The panel
 * connects the store's emptied, created and removing signals. Each created mark gets its updated
 * and position-changed signals connected, then the text is rebuilt and the panel shown.
 * updateMarksPos walks the marks against the view's DTF peak and min/max indexes, rebuilds the
 * text and emits signalMarksUpdatedPos. placeMarks does only the range walk.
 */
#include "charts/VR/zvrmarkstable.h"

#include "charts/VR/avrmarkmove.h"
#include "charts/VR/avrmarkprocess.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarksstore.h"
#include "charts/VR/zvrmarkstate.h"
#include "core/common/zassert.h"

namespace ZChart {
namespace VR {

ZVRMarksTable::ZVRMarksTable(ZVRChartView* chart_view) : AMarksTable(chart_view), _chart_view(chart_view)
{
    // The store comes from the view. The assertion flags a view without one, and every method then
    // returns early.
    _marks_store = _chart_view ? _chart_view->getMarksStore() : nullptr;
    Z_ASSERT((_marks_store) != nullptr);
    if (_marks_store) {
        connect(_marks_store, &ZVRMarksStore::signalBecameEmpty, this, &ZVRMarksTable::slotMarksListBecameEmpty);
        connect(_marks_store, &ZVRMarksStore::signalCreated, this, &ZVRMarksTable::slotMarkCreated);
        connect(_marks_store, &ZVRMarksStore::signalRemoving, this, &ZVRMarksTable::slotMarkRemoving);
    }
}

ZVRMarksTable::~ZVRMarksTable() = default;

QString ZVRMarksTable::tag() const
{
    return QStringLiteral("ZVRMarksTable");
}

void ZVRMarksTable::updateMarksPos()
{
    if (!_marks_store || !_chart_view)
        return;
    // Peak and min/max indexes must already be current (see ZVRChartView::updateSeriesExtrema) for
    // the walk to find the right points.
    walkMarks(_marks_store->getMarks(), _chart_view->getDtfPeaksIdxs(), _chart_view->getMinMaxIdxs());
    updateText();
    emit signalMarksUpdatedPos();
}

void ZVRMarksTable::placeMarks()
{
    if (!_marks_store || !_chart_view)
        return;
    walkMarksForRange(_marks_store->getMarks(), _chart_view->getDtfPeaksIdxs(), _chart_view->getMinMaxIdxs());
}

void ZVRMarksTable::updateText()
{
    QString text;
    if (_marks_store) {
        // Titles are joined in store order with no separator. A mark without a process strategy
        // adds nothing.
        for (ZVRMark* mark : _marks_store->getMarks()) {
            if (AVRMarkProcess* process = mark->getProcessStrategy())
                text += process->getTitle();
        }
    }
    setBlocksText(text);
}

void ZVRMarksTable::slotMarkCreated(int new_mark_index)
{
    // An index outside the store's current range is ignored, so no connection is made to a missing
    // mark.
    if (!_marks_store || new_mark_index < 0 || new_mark_index >= _marks_store->getMarksCount())
        return;
    ZVRMark* mark = _marks_store->getMark(new_mark_index);
    connect(mark, &ZVRMark::signalUpdated, this, &ZVRMarksTable::slotMarkUpdated);
    connect(mark, &ZVRMark::signalChangedPos, this, &ZVRMarksTable::slotMarkChangedPos);
    updateText();
    show();
}

} // namespace VR
} // namespace ZChart
