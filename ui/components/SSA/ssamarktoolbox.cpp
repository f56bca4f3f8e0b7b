/*
 * Supplies the SSA specialisation of the mark toolbox hooks and instantiates TMarkToolbox for the
 * SSA traits. The hooks map the generic panel's calls onto the SSA mark's move strategy (frequency
 * in MHz and delta), the view's corner scan range and the view's selected series name. The SSA
 * toolbox hides the chained box and keeps the series list's "Holder" entry in step with the SSA
 * traces store. A loaded holder replaces any such entry with one at the end, and a removed holder
 * takes them out while the list's signals are blocked.
 */
#include "ui/components/SSA/ssamarktoolbox.h"

#include "charts/SSA/assamarkmove.h"
#include "charts/SSA/ssachartenumprinter.h"
#include "charts/SSA/zssachartconfig.h"
#include "charts/SSA/zssachartview.h"
#include "charts/SSA/zssamark.h"
#include "charts/SSA/zssamarksstore.h"
#include "charts/SSA/zssamarkstable.h"
#include "charts/SSA/zssamarkstate.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatraceholderdata.h"
#include "core/services/ssa/trm/ssatracedata.h"
#include "core/services/ssa/trm/ssatracesstore.h"
#include "ui/components/tmarktoolbox_impl.h"

namespace Ui {
namespace Components {

using SSAHooks = TMarkToolboxHooks<SSA::SSAMarkToolboxTraits>;

double SSAHooks::position(Mark& mark)
{
    return mark.getMoveStrategy()->getFreqMHz();
}

double SSAHooks::offset(Mark& mark)
{
    return mark.getMoveStrategy()->getDelta();
}

void SSAHooks::moveTo(Mark& mark, double value)
{
    mark.getMoveStrategy()->moveToFreq(value);
}

void SSAHooks::moveToOffset(Mark& mark, double offset)
{
    mark.getMoveStrategy()->moveToDelta(offset);
}

void SSAHooks::setType(Mark& mark, int type)
{
    // The generic panel's int becomes the mark's quint16 type, so values outside 0..65535 wrap.
    mark.setType(quint16(type));
}

ZData::SSA::DS::SSARangeSliced* SSAHooks::scanRange(ZData::SSA::SSSADataScan& data_scan, View& view)
{
    // The range is picked per view by its target scan range, so two views can read different
    // ranges of one data scan.
    return data_scan.getScanRange(view.getTargetScanRange());
}

void SSAHooks::seriesChosen(View& view, const QString& text)
{
    view.setSelectedSeriesName(text);
}

QString SSAHooks::traceName(const ZData::SSA::TrM::SSATracesStore& store, int idx)
{
    return SSA::ssaSeriesEntryText(store, idx);
}

// The template bodies from tmarktoolbox_impl.h are compiled once here, bound to the hooks above.
template class TMarkToolbox<SSA::SSAMarkToolboxTraits>;

namespace SSA {

const QString SSAMarkToolbox::HOLDER_ENTRY = QStringLiteral("Holder");

void SSAMarkToolboxTraits::xRange(const View& view, double& min, double& max)
{
    // The view's getter takes pointers, so the reference arguments are passed by address.
    view.getXRange(&min, &max);
}

QString ssaSeriesEntryText(const ZData::SSA::TrM::SSATracesStore& store, int idx)
{
    ZData::SSA::TrM::SSATraceData* trace = store.getTrace(idx);
    // A null trace gives an empty entry text.
    if (!trace)
        return QString();
    // The holder is recognised by its type, not its name, and always shows as HOLDER_ENTRY
    // whatever name it carries.
    if (qobject_cast<ZData::SSA::TrM::SSATraceHolderData*>(trace))
        return SSAMarkToolbox::HOLDER_ENTRY;
    return trace->getName();
}

void removeHolderEntries(QComboBox* series, int from_row)
{
    if (!series)
        return;
    // Walks from the last row downward so that a removal doesn't shift rows still to be checked.
    // For example, count 4 and from_row 1 checks rows 3, 2, 1; a from_row at or past count checks
    // nothing.
    for (int row = series->count() - 1; row >= from_row; --row) {
        if (series->itemText(row) == SSAMarkToolbox::HOLDER_ENTRY)
            series->removeItem(row);
    }
}

SSAMarkToolbox::SSAMarkToolbox(quint32 pool_index) : TMarkToolbox<SSAMarkToolboxTraits>(pool_index)
{
    // SSA hooks set CHAINED_MARKS to false, so the coupling box has no use here.
    _cb_chained->hide();
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(SSAMarkToolboxTraits::DEVICE_CLASS);
    auto* traces = preset ? qobject_cast<ZData::SSA::SSSATraces*>(preset->getTraces()) : nullptr;
    // Without a preset, a traces service or a store, the holder signals stay unconnected and the
    // list's holder entries are not maintained.
    if (ZData::SSA::TrM::SSATracesStore* store = traces ? traces->getTracesStore() : nullptr) {
        using Store = ZData::SSA::TrM::SSATracesStore;
        connect(store, &Store::signalLoadedTraceHolder, this, &SSAMarkToolbox::slotLoadedTraceHolder);
        connect(store, &Store::signalRemovingTraceHolder, this, &SSAMarkToolbox::slotRemovingTraceHolder);
    }
}

// The list's signals stay on: when the chosen entry was a "Holder" that goes, the marker follows the
// entry that becomes current.
void SSAMarkToolbox::slotLoadedTraceHolder(int /*new_trace_data_index*/)
{
    // Starts at row 1 so row 0 is never removed; clearing first leaves just the appended entry as
    // the holder's.
    removeHolderEntries(_comb_select_series, 1);
    _comb_select_series->addItem(HOLDER_ENTRY);
}

// Only the holder's entries go: the trace entries mirror the store, which still holds every trace.
void SSAMarkToolbox::slotRemovingTraceHolder(int /*removing_trace_data_index*/)
{
    // Blocking keeps the removal of the current row from emitting selection changes that would
    // move the marker.
    const QSignalBlocker blocker(_comb_select_series);
    removeHolderEntries(_comb_select_series, 1);
}

} // namespace SSA
} // namespace Components
} // namespace Ui
