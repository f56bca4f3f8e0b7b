/*
 * Binds the SSA trace row to the SSA traces service found through the SSA preset. It supplies what
 * the generic row asks for: the traces store, the save dialog's filter and the save call.
 * initDependencies fills the QPointer field that tracesStore and saveTrace read, so it must run
 * before either is used; both do nothing useful while the field is null.
 */
#include "ui/components/SSA/ssatraceslistentry.h"

#include "core/common/modules/zstring.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatracesstore.h"

namespace Ui {
namespace Components {
namespace SSA {

SSATracesListEntry::SSATracesListEntry(quint32 pool_index)
    : ATracesListEntry(pool_index, QStringLiteral("SSATracesListEntry"))
{
}

void SSATracesListEntry::initDependencies()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::SSA);
    _ssa_traces = preset ? qobject_cast<ZData::SSA::SSSATraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_ssa_traces) != nullptr);
    ZData::TrM::ATracesStore* traces_store = tracesStore();
    // The store is checked as well, since tracesStore derives it from the service and can still be
    // null when the service exists.
    Z_ASSERT((traces_store) != nullptr);
}

ZData::SSA::SSSATraces* SSATracesListEntry::ssaTraces() const
{
    return _ssa_traces.data();
}

ZData::TrM::ATracesStore* SSATracesListEntry::tracesStore() const
{
    return _ssa_traces ? _ssa_traces->getTracesStore() : nullptr;
}

QStringList SSATracesListEntry::offeredFilters() const
{
    // The translated text is split into its filters and only index 1 is offered; a text holding
    // three filters offers just the second.
    const QStringList filters = Utility::ZString::splitNameFilters(qtTrId("nb_pgtrace_trace_ssa_file_filters"));
    // Fewer than two filters: the dialog keeps what it offers.
    if (filters.size() < 2)
        return QStringList();
    return QStringList{filters.at(1)};
}

void SSATracesListEntry::saveTrace(ZData::TrM::ATraceData* trace, const QString& path)
{
    // The static_cast relies on the row being bound only through setTraceData, which accepts SSA
    // traces alone.
    if (_ssa_traces)
        _ssa_traces->saveMemoryTraceToFile(static_cast<ZData::SSA::TrM::SSATraceData*>(trace), path,
                                           ZData::SSA::ESSARangeNo::FIRST);
}

void SSATracesListEntry::setTraceData(ZData::SSA::TrM::SSATraceData* trace_data)
{
    bindTraceData(trace_data);
}

ZData::SSA::TrM::SSATraceData* SSATracesListEntry::getTraceData() const
{
    // The cast back holds for the same reason: bindTraceData is reached here only with
    // SSATraceData.
    return static_cast<ZData::SSA::TrM::SSATraceData*>(boundTraceData());
}

} // namespace SSA
} // namespace Components
} // namespace Ui
