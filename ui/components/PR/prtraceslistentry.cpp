/*
 * Provides a traces-list row for PR traces. initDependencies finds the PR traces service through
 * the application configurator's VNA_PR preset, and the traces store, saving and file filters are
 * all reached through that service. The bound trace is kept by the base and cast back to the PR
 * trace type on each read. A missing preset or service leaves a null store, a saving call that
 * does nothing, and assertion checks.
 */
#include "ui/components/PR/prtraceslistentry.h"

#include "core/common/modules/zstring.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/PR/sprtraces.h"

using ZData::PR::EPRScanChannels;

namespace Ui {
namespace Components {
namespace PR {

PRTracesListEntry::PRTracesListEntry(quint32 pool_index)
    : ATracesListEntry(pool_index, QStringLiteral("PRTracesListEntry"))
{
}

void PRTracesListEntry::initDependencies()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    // dynamic_cast gives null when the preset's traces object is not the PR service.
    _pr_traces = preset ? dynamic_cast<ZData::PR::SPRTraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_pr_traces) != nullptr);
    ZData::TrM::ATracesStore* traces_store = tracesStore();
    Z_ASSERT((traces_store) != nullptr);
}

ZData::TrM::ATracesStore* PRTracesListEntry::tracesStore() const
{
    return _pr_traces ? _pr_traces->getTracesStore() : nullptr;
}

void PRTracesListEntry::saveTrace(ZData::TrM::ATraceData* trace, const QString& path)
{
    if (_pr_traces)
        _pr_traces->saveMemoryTraceToFile(static_cast<ZData::PR::TrM::PRTraceData*>(trace), path);
}

QStringList PRTracesListEntry::offeredFilters() const
{
    const ZData::PR::TrM::PRTraceData* trace = getTraceData();
    if (!trace)
        return {};
    // The translated string is split into a filter list whose entry 0 is never offered. S11 takes
    // entry 1, S21 takes entry 2, and both channels take entries 1 onward; a list [a, b, c] gives
    // [b, c] for S11_S21.
    const QStringList filters = Utility::ZString::splitNameFilters(qtTrId("nb_pgtrace_trace_pr_file_filters"));
    switch (trace->getScanChannels()) {
    case EPRScanChannels::S11:
        return filters.mid(1, 1);
    case EPRScanChannels::S21:
        return filters.mid(2, 1);
    case EPRScanChannels::S11_S21:
        return filters.mid(1);
    }
    // Reached only for a channel value outside the three handled cases.
    return {};
}

void PRTracesListEntry::setTraceData(ZData::PR::TrM::PRTraceData* trace_data)
{
    bindTraceData(trace_data);
}

ZData::PR::TrM::PRTraceData* PRTracesListEntry::getTraceData() const
{
    return static_cast<ZData::PR::TrM::PRTraceData*>(boundTraceData());
}

} // namespace PR
} // namespace Components
} // namespace Ui
