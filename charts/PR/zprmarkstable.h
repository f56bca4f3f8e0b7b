#pragma once

// ZChart::PR::ZPRMarksTable — the readout panel of one PR chart view: the shared panel
// (AMarksTable, charts/common/amarkstable.h) over the PR marks store, listing the readout block of
// every mark of the view's store and placing the marks when new data arrive.
//
// The view creates it right after its marks store, puts it into its scene as a proxy widget and
// calls updateMarksPos / placeMarks / fitHeight / moveToCorner / setTheme as its data, size and
// theme change; the panel follows the store's and the marks' signals by itself. Shown from the
// first mark on, hidden whenever the store is empty. GUI thread only.

#include "charts/common/amarkstable.h"

namespace ZChart {
namespace PR {

class ZPRChartView;
class ZPRMark;
class ZPRMarksStore;

class ZPRMarksTable : public Abstract::AMarksTable
{
    Q_OBJECT

public:
    explicit ZPRMarksTable(ZPRChartView* chart_view);
    ~ZPRMarksTable() override;

    // "ZPRMarksTable".
    QString tag() const override;

    void updateMarksPos() override;
    // Re-finds every mark's point after a change of the scan range; moves and emits nothing.
    void placeMarks();
    void updateText() override;

public Q_SLOTS:
    void slotMarkCreated(int new_mark_index);

private:
    ZPRChartView* _chart_view = nullptr;
    ZPRMarksStore* _marks_store = nullptr;
};

} // namespace PR
} // namespace ZChart
