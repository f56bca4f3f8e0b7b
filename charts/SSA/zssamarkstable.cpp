/*
 * Drives the SSA readout box from the marks store and places the automatically positioned markers.
 * The constructor takes the view's store and listens for its empty, created and removing signals;
 * each created mark is then connected for its own updates and moves. updateText joins every mark's
 * process text into the panel and pins it to the corner again. refreshMarks and relocateMarks walk
 * the store's marks, skip those lacking a move or source strategy, and use autoPointIdx to put
 * MIN_VALUE and MAX_VALUE marks on their series extreme.
 */
#include "charts/SSA/zssamarkstable.h"

#include "charts/SSA/assamarkmove.h"
#include "charts/SSA/assamarkprocess.h"
#include "charts/SSA/zssachartview.h"
#include "charts/SSA/zssamark.h"
#include "charts/SSA/zssamarksstore.h"
#include "charts/SSA/zssamarkstate.h"
#include "core/common/zassert.h"

#include <QXYSeries>

namespace ZChart {
namespace SSA {

ZSSAMarksTable::ZSSAMarksTable(ZSSAChartView* chart_view) : AMarksTable(chart_view), _chart_view(chart_view)
{
    setWidthFollowsText();
    // A view without a store leaves _marks_store null; every method checks it before use.
    _marks_store = _chart_view ? _chart_view->getMarksStore() : nullptr;
    Z_ASSERT((_marks_store) != nullptr);
    if (_marks_store) {
        connect(_marks_store, &ZSSAMarksStore::signalBecameEmpty, this, &ZSSAMarksTable::slotMarksListBecameEmpty);
        connect(_marks_store, &ZSSAMarksStore::signalCreated, this, &ZSSAMarksTable::slotMarkCreated);
        connect(_marks_store, &ZSSAMarksStore::signalRemoving, this, &ZSSAMarksTable::slotMarkRemoving);
    }
}

ZSSAMarksTable::~ZSSAMarksTable() = default;

QString ZSSAMarksTable::tag() const
{
    return QStringLiteral("ZSSAMarksTable");
}

void ZSSAMarksTable::updateText()
{
    QString text;
    if (_marks_store) {
        for (ZSSAMark* mark : _marks_store->getMarks()) {
            if (ASSAMarkProcess* process = mark->getProcessStrategy())
                text += process->getMarkText();
        }
    }
    setBlocksText(text);
    moveToCorner();
}

void ZSSAMarksTable::fitToView()
{
    fitHeight();
    moveToCorner();
}

int ZSSAMarksTable::autoPointIdx(const ZSSAMark* mark) const
{
    // Only MIN_VALUE and MAX_VALUE yield an index. Every other type gets -1, which tells callers
    // to leave the point where it is.
    const quint16 type = mark->getType();
    const bool is_max = type == quint16(ESSAMarkType::MAX_VALUE);
    if (!is_max && type != quint16(ESSAMarkType::MIN_VALUE))
        return -1;
    const quint16 series_idx = mark->getSeriesIdx();
    const QtCharts::QXYSeries* series = _chart_view->getSeries(series_idx);
    // An absent or empty series also gives -1.
    if (!series || series->count() == 0)
        return -1;
    // Series 0, the live spectrum, uses the view's precomputed pairs, of which only the first
    // counts: first is the minimum index and second the maximum.
    if (series_idx == 0) {
        const QVector<QPair<int, int>>* min_max = _chart_view->getMinMaxIdxs();
        if (min_max->isEmpty())
            return -1;
        return is_max ? min_max->first().second : min_max->first().first;
    }
    // Other series use a linear scan with strict comparisons, so the first of equal extremes wins;
    // for y = 3, 7, 7 a MAX search moves found to 1 and keeps it there.
    const QVector<QPointF> points = series->pointsVector();
    int found = 0;
    for (int i = 1; i < points.size(); ++i) {
        if (is_max ? points.at(i).y() > points.at(found).y() : points.at(i).y() < points.at(found).y())
            found = i;
    }
    return found;
}

void ZSSAMarksTable::refreshMarks()
{
    if (!_marks_store || !_chart_view)
        return;
    const QVector<ZSSAMark*> marks = _marks_store->getMarks();
    for (ZSSAMark* mark : marks) {
        ASSAMarkMove* move = mark->getMoveStrategy();
        if (!move || !mark->getSourceStrategy())
            continue;
        const int idx = autoPointIdx(mark);
        if (idx >= 0)
            move->setPointIdx(idx);
        // A zero step re-snaps the mark to its current point, so its position and value follow the
        // refreshed data.
        move->moveBySteps(0);
    }
    updateText();
    // Emitted after the text is rebuilt, so listeners see the new readout.
    emit signalMarksUpdatedPos();
}

void ZSSAMarksTable::relocateMarks()
{
    if (!_marks_store || !_chart_view)
        return;
    for (ZSSAMark* mark : _marks_store->getMarks()) {
        ASSAMarkMove* move = mark->getMoveStrategy();
        if (!move || !mark->getSourceStrategy())
            continue;
        // Movable marks return to the frequency they hold, so a range change keeps them at the
        // same MHz. Automatic marks take the new extreme's index. Nothing is drawn or signalled
        // here.
        if (mark->getState()->isMovable()) {
            move->moveToStoredFreq();
            continue;
        }
        const int idx = autoPointIdx(mark);
        if (idx >= 0)
            move->setPointIdx(idx);
    }
}

void ZSSAMarksTable::slotMarkCreated(int new_mark_index)
{
    // An index outside the store's current range is ignored.
    if (!_marks_store || new_mark_index < 0 || new_mark_index >= _marks_store->getMarksCount())
        return;
    ZSSAMark* mark = _marks_store->getMark(new_mark_index);
    // Each new mark is connected here, because marks appear after construction; the table then
    // redraws and becomes visible from the first marker on.
    connect(mark, &ZSSAMark::signalUpdated, this, &ZSSAMarksTable::slotMarkUpdated);
    connect(mark, &ZSSAMark::signalChangedPos, this, &ZSSAMarksTable::slotMarkChangedPos);
    updateText();
    show();
}

} // namespace SSA
} // namespace ZChart
