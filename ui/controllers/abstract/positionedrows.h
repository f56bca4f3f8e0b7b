#pragma once

// Rows that stand for positions of a traces store (the plots pages' trace rows, the traces pages'
// entries): a row's getIndex() is its trace's store position. When the store removes position p, the
// row that shows p goes (takeRowAt) and every row above p moves down one (shiftRowsAbove), so each row
// keeps its own trace also where a store entry has no row (a trace without points, the SSA holder).
// GUI thread only.

#include <QLayout>
#include <QList>

namespace Controller {
namespace Abstract {

// The first of rows that shows store position idx, taken out of layout (when given); null when no
// row shows it. The caller hands the row back to its pool.
template <typename Row>
Row* takeRowAt(const QList<Row*>& rows, QLayout* layout, int idx)
{
    if (idx < 0)
        return nullptr;
    for (Row* row : rows) {
        if (row->getIndex() != idx)
            continue;
        if (layout) {
            const int at = layout->indexOf(row);
            if (at >= 0)
                delete layout->takeAt(at);
        }
        return row;
    }
    return nullptr;
}

// Every row above store position idx moves down one.
template <typename Row>
void shiftRowsAbove(const QList<Row*>& rows, int idx)
{
    for (Row* row : rows) {
        if (row->getIndex() > idx)
            row->setIndex(row->getIndex() - 1);
    }
}

} // namespace Abstract
} // namespace Controller
