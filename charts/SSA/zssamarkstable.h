#pragma once

// ZChart::SSA::ZSSAMarksTable — the readout box in the top right corner of an SSA chart view: the
// shared readout panel (charts/common/amarkstable.h: widget tree, font size setting, theme text
// colour, height and corner placement, shown from the first marker and hidden when the store
// empties) over the SSA marks store, as wide as its text. Each marker's entry is its label and
// frequency (a delta marker: its signed offset) in a 23-character line, then its readout.
//
// It also places the markers: refreshMarks puts every MIN_VALUE and MAX_VALUE marker on the lowest
// or highest point of its series (the live spectrum: the view's indexes, of equal maxima the last;
// another series: the first of equal extremes), snaps every marker to its series, updates the text
// and emits signalMarksUpdatedPos; relocateMarks, after a change of the view's range, finds each
// marker's point again without drawing or signalling.
//
// The view creates it right after its marks store and puts it into its scene as a proxy widget.
// GUI thread only.

#include "charts/common/amarkstable.h"

namespace ZChart {
namespace SSA {

class ZSSAChartView;
class ZSSAMark;
class ZSSAMarksStore;

class ZSSAMarksTable : public Abstract::AMarksTable
{
    Q_OBJECT

public:
    explicit ZSSAMarksTable(ZSSAChartView* chart_view);
    ~ZSSAMarksTable() override;

    // "ZSSAMarksTable".
    QString tag() const override;

    // 0: black text; any other index: white.
    void setTextTheme(int theme_index) { setTheme(theme_index); }
    void updateText() override;
    // The size and corner placement of updateText, the text unchanged.
    void fitToView();
    void refreshMarks();
    void relocateMarks();
    // AMarksTable: refreshMarks.
    void updateMarksPos() override { refreshMarks(); }

public Q_SLOTS:
    void slotMarkCreated(int new_mark_index);

private:
    // The point index an automatically placed marker takes now; -1 to leave it.
    int autoPointIdx(const ZSSAMark* mark) const;

    ZSSAChartView* _chart_view = nullptr;
    ZSSAMarksStore* _marks_store = nullptr;
};

} // namespace SSA
} // namespace ZChart
