#pragma once

// ZChart::VR::ZVRMarksTable — the readout panel of one VR chart view: the shared panel
// (AMarksTable, charts/common/amarkstable.h) over the VR marks store, listing the readout block of
// every mark of the view's store and placing the marks when new data arrive.
//
// The view creates it right after its marks store, puts it into its scene as a proxy widget and
// calls updateMarksPos / placeMarks / fitHeight / moveToCorner / setTheme as its data, size and
// theme change; the panel follows the store's and the marks' signals by itself. Shown from the
// first mark on, hidden whenever the store is empty. GUI thread only.

#include "charts/common/amarkstable.h"

namespace ZChart {
namespace VR {

class ZVRChartView;
class ZVRMark;
class ZVRMarksStore;

class ZVRMarksTable : public Abstract::AMarksTable
{
    Q_OBJECT

public:
    explicit ZVRMarksTable(ZVRChartView* chart_view);
    ~ZVRMarksTable() override;

    // "ZVRMarksTable".
    QString tag() const override;

    void updateMarksPos() override;
    // Re-finds every mark's point after a change of the scan range; moves and emits nothing.
    void placeMarks();
    void updateText() override;

public Q_SLOTS:
    void slotMarkCreated(int new_mark_index);

private:
    ZVRChartView* _chart_view = nullptr;
    ZVRMarksStore* _marks_store = nullptr;
};

} // namespace VR
} // namespace ZChart
