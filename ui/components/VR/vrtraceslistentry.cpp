/*
 * Gives the stored-traces list a VR row. initDependencies finds the VR traces service through the
 * configurator's VNA_VR preset and keeps it in a QPointer. tracesStore and saveTrace then reach
 * that service's store and file writer. Until then, or once the service is gone, tracesStore
 * returns null and saveTrace does nothing. The row's trace is held by the base class and cast to
 * VRTraceData here.
 */
#include "ui/components/VR/vrtraceslistentry.h"

#include "core/common/modules/zstring.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracesstore.h"

namespace Ui {
namespace Components {
namespace VR {

VRTracesListEntry::VRTracesListEntry(quint32 pool_index)
    : ATracesListEntry(pool_index, QStringLiteral("VRTracesListEntry"))
{
}

void VRTracesListEntry::initDependencies()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_VR);
    // qobject_cast gives null when the preset's traces object is not an SVRTraces, and so does a
    // missing preset; both cases trip the assert below.
    _vr_traces = preset ? qobject_cast<ZData::VR::SVRTraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_vr_traces) != nullptr);
    ZData::TrM::ATracesStore* traces_store = tracesStore();
    Z_ASSERT((traces_store) != nullptr);
}

ZData::TrM::ATracesStore* VRTracesListEntry::tracesStore() const
{
    return _vr_traces ? _vr_traces->getTracesStore() : nullptr;
}

QStringList VRTracesListEntry::offeredFilters() const
{
    const QStringList filters = Utility::ZString::splitNameFilters(qtTrId("nb_pgtrace_trace_vr_file_filters"));
    // With three filters only the second is offered. With one filter, or none, the list comes back
    // as it was split.
    if (filters.size() < 2)
        return filters;
    return QStringList{filters.at(1)};
}

void VRTracesListEntry::saveTrace(ZData::TrM::ATraceData* trace, const QString& path)
{
    if (_vr_traces)
        _vr_traces->saveMemoryTraceToFile(static_cast<ZData::VR::TrM::VRTraceData*>(trace), path);
}

void VRTracesListEntry::setTraceData(ZData::VR::TrM::VRTraceData* trace_data)
{
    bindTraceData(trace_data);
}

ZData::VR::TrM::VRTraceData* VRTracesListEntry::getTraceData() const
{
    // An unchecked static_cast: it is correct only while every trace bound to the row is a
    // VRTraceData.
    return static_cast<ZData::VR::TrM::VRTraceData*>(boundTraceData());
}

} // namespace VR
} // namespace Components
} // namespace Ui
