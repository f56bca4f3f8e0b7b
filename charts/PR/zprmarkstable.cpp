/*
 * Connects the readout panel to the view's PR marks store, and to each mark as it is created, so
 * the panel's text and visibility follow the marks by themselves. updateMarksPos and placeMarks
 * both hand the store's marks, with the view's DTF peak and min/max indexes, to the shared walk
 * helpers of the base panel. Only updateMarksPos then rebuilds the text and emits
 * signalMarksUpdatedPos. The text is every mark's process title joined in store order.
 */
#include "charts/PR/zprmarkstable.h"

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/aprmarkprocess.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarksstore.h"
#include "charts/PR/zprmarkstate.h"
#include "core/common/zassert.h"

namespace ZChart {
namespace PR {

ZPRMarksTable::ZPRMarksTable(ZPRChartView* chart_view) : AMarksTable(chart_view), _chart_view(chart_view)
{
    // A null view leaves the store null; the assertion reports it, and each method below then
    // skips its store work.
    _marks_store = _chart_view ? _chart_view->getMarksStore() : nullptr;
    Z_ASSERT((_marks_store) != nullptr);
    if (_marks_store) {
        // Only store-level events are connected here; the per-mark signals are connected one mark
        // at a time in slotMarkCreated.
        connect(_marks_store, &ZPRMarksStore::signalBecameEmpty, this, &ZPRMarksTable::slotMarksListBecameEmpty);
        connect(_marks_store, &ZPRMarksStore::signalCreated, this, &ZPRMarksTable::slotMarkCreated);
        connect(_marks_store, &ZPRMarksStore::signalRemoving, this, &ZPRMarksTable::slotMarkRemoving);
    }
}

ZPRMarksTable::~ZPRMarksTable() = default;

QString ZPRMarksTable::tag() const
{
    return QStringLiteral("ZPRMarksTable");
}

void ZPRMarksTable::updateMarksPos()
{
    if (!_marks_store || !_chart_view)
        return;
    // The walk uses the view's current peak and min/max indexes, so those must be up to date
    // before this call.
    walkMarks(_marks_store->getMarks(), _chart_view->getDtfPeaksIdxs(), _chart_view->getMinMaxIdxs());
    updateText();
    emit signalMarksUpdatedPos();
}

void ZPRMarksTable::placeMarks()
{
    if (!_marks_store || !_chart_view)
        return;
    walkMarksForRange(_marks_store->getMarks(), _chart_view->getDtfPeaksIdxs(), _chart_view->getMinMaxIdxs());
}

void ZPRMarksTable::updateText()
{
    QString text;
    if (_marks_store) {
        // Titles are joined in the store's order with no separator, and a mark without a process
        // strategy adds nothing.
        for (ZPRMark* mark : _marks_store->getMarks()) {
            if (APRMarkProcess* process = mark->getProcessStrategy())
                text += process->getTitle();
        }
    }
    setBlocksText(text);
}

void ZPRMarksTable::slotMarkCreated(int new_mark_index)
{
    // Example: with 3 marks, an index of 3 or -1 returns without connecting anything or showing
    // the panel.
    if (!_marks_store || new_mark_index < 0 || new_mark_index >= _marks_store->getMarksCount())
        return;
    ZPRMark* mark = _marks_store->getMark(new_mark_index);
    connect(mark, &ZPRMark::signalUpdated, this, &ZPRMarksTable::slotMarkUpdated);
    connect(mark, &ZPRMark::signalChangedPos, this, &ZPRMarksTable::slotMarkChangedPos);
    updateText();
    // Showing on every creation makes the panel visible from the first mark on.
    show();
}

} // namespace PR
} // namespace ZChart
