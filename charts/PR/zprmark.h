#pragma once

// ZChart::PR::ZPRMark — one marker on a PR chart view: a triangle pointing down at a point of a
// displayed series, labelled "M<n>", "R" or "D<n>" above it. The user selects it, drags it with the
// left mouse button and steps it with the arrow keys (a held key speeds up every 1.25 s); Delete or
// Backspace asks for its removal when released.
//
// The mark is the shared mark (charts/common/tmark.h) over the PR types: it owns its record
// (ZPRMarkState) and three strategies: move (SPRMarkMoveFreq or SPRMarkMoveDTF, by the view's chart
// type), readout (SPRMarkProcessFreq or SPRMarkProcessDTF) and source (SPRMarkSourceScan on series 0,
// SPRMarkSourceTrace on a stored trace). It rebuilds them when its type, the view's chart type, its scan channel
// or its series changes.
//
// It is a QObject child of its view and an item of the view's scene. The marks store of the view
// creates, numbers, selects and deletes marks; the marks table shows their readouts; the mark toolbox
// edits them. Coupled (chained) marks of the same index on different views follow each other through
// the notification bus (CHARTS 2 and 3, payloads in prmarkntf.h); the mark is the listener side.
//
// Settings: saveSettings/restoreSettings work in the array element the marks store has opened. The
// profile group "Marks" holds the default and selected outline colours shared by every PR mark.

#include "charts/PR/prmarktraits.h"
#include "charts/common/tmark.h"

namespace ZChart {
namespace PR {

class ZPRMark : public Abstract::TMark<PRMarkTraits>
{
    Q_OBJECT

public:
    explicit ZPRMark(ZPRChartView* chart_view);

Q_SIGNALS:
    void signalUpdated(ZChart::PR::ZPRMark* target_mark);
    void signalUpdatedSeriesIdx(ZChart::PR::ZPRMark* target_mark);
    void signalChangedPos();
    void signalRequestingRemove(ZChart::PR::ZPRMark* target_mark);

public Q_SLOTS:
    void slotChangedScanChannel();
};

} // namespace PR
} // namespace ZChart
