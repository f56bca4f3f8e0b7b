#pragma once

// Ui::Components::SSA::SSAMarkToolbox — the mark toolbox (TMarkToolbox) of the SSA class: the panel of
// one marker of an SSA chart view on the SSA markers page, bound to the SSA view, its markers, marks
// store and readout table, the data scan's range of the view's corner and the SSA traces store.
// Positions are in MHz; SSA markers are not coupled across views, so the Coupled box stays hidden.
//
// Series list: entry 0 the live scan, entry i + 1 the traces store's entry i, the trace holder's
// entry reading "Holder" (untranslated: the view tells the holder by that text). Choosing an entry
// gives the view its text as the selected series name before the marker moves onto it. When the
// store announces the holder, any "Holder" entry goes and one is appended; when the traces page
// announces the holder's removal (signalRemovingTraceHolder), only the "Holder" entries go, and the
// trace entries stay.
//
// See amarktoolbox.h for the panel and its pooling.

#include "charts/SSA/ssachartenums.h"
#include "core/common/enums.h"
#include "ui/components/tmarktoolbox.h"

class QComboBox;

namespace ZData {
namespace SSA {
namespace DS {
class SSARangeSliced;
} // namespace DS
class SSSADataScan;
class SSSATraces;
namespace TrM {
class SSATracesStore;
} // namespace TrM
} // namespace SSA
} // namespace ZData

namespace ZChart {
namespace SSA {
class ZSSAChartConfig;
class ZSSAChartView;
class ZSSAMark;
class ZSSAMarkState;
class ZSSAMarksStore;
class ZSSAMarksTable;
} // namespace SSA
} // namespace ZChart

namespace Ui {
namespace Components {
namespace SSA {

struct SSAMarkToolboxTraits
{
    using View = ZChart::SSA::ZSSAChartView;
    using Mark = ZChart::SSA::ZSSAMark;
    using MarkState = ZChart::SSA::ZSSAMarkState;
    using MarksStore = ZChart::SSA::ZSSAMarksStore;
    using MarksTable = ZChart::SSA::ZSSAMarksTable;
    using Config = ZChart::SSA::ZSSAChartConfig;
    using DataScan = ZData::SSA::SSSADataScan;
    using Traces = ZData::SSA::SSSATraces;
    using MarkType = ZChart::SSA::ESSAMarkType;
    using ModType = ZChart::SSA::ESSAMarkModType;
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::SSA;

    static void xRange(const View& view, double& min, double& max);
};

// The text of the series entry of the traces store's entry idx: "Holder" for the trace holder, the
// trace's name otherwise (empty outside the store).
QString ssaSeriesEntryText(const ZData::SSA::TrM::SSATracesStore& store, int idx);

// Takes every "Holder" entry out of a series list from row from_row on, the last first (row 0, the
// live spectrum, is "main"). A null list is left alone.
void removeHolderEntries(QComboBox* series, int from_row);

} // namespace SSA

// The SSA markers' names: the move strategy works in MHz (moveToFreq, moveToDelta, getFreqMHz), the
// type is a plain number, each view has the scan range of its corner, and the view keeps the name
// of the chosen series to tell the holder from a trace.
template <>
struct TMarkToolboxHooks<SSA::SSAMarkToolboxTraits>
{
    using Mark = ZChart::SSA::ZSSAMark;
    using View = ZChart::SSA::ZSSAChartView;

    static constexpr bool CHAINED_MARKS = false;
    static double position(Mark& mark);
    static double offset(Mark& mark);
    static void moveTo(Mark& mark, double value);
    static void moveToOffset(Mark& mark, double offset);
    static void setType(Mark& mark, int type);
    static bool isChained(Mark& /*mark*/) { return false; }
    static ZData::SSA::DS::SSARangeSliced* scanRange(ZData::SSA::SSSADataScan& data_scan, View& view);
    static void seriesChosen(View& view, const QString& text);
    static QString traceName(const ZData::SSA::TrM::SSATracesStore& store, int idx);
};

namespace SSA {

class SSAMarkToolbox : public TMarkToolbox<SSAMarkToolboxTraits>
{
    Q_OBJECT

public:
    // The series entry of the trace holder.
    static const QString HOLDER_ENTRY;

    // Builds the whole panel, parentless and hidden, with no view and no mark.
    explicit SSAMarkToolbox(quint32 pool_index);

public Q_SLOTS:
    void slotLoadedTraceHolder(int new_trace_data_index);
    void slotRemovingTraceHolder(int removing_trace_data_index);
};

} // namespace SSA
} // namespace Components
} // namespace Ui
