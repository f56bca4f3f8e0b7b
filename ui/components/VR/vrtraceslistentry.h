#pragma once

// One row of the list of stored VR traces (ATracesListEntry): [remove] <name> [save]. The VR traces
// page pools six of them. Its save dialog offers S11 text files only (the second filter of
// "nb_pgtrace_trace_vr_file_filters"; a text with fewer than two filters is offered whole), with
// the default suffix "s1p", and saves through SVRTraces::saveMemoryTraceToFile.
// VRChartTracesListEntry is the plots page's variant.

#include "core/services/VR/trm/vrtracedata.h"
#include "ui/components/atraceslistentry.h"

namespace ZData {
namespace VR {
class SVRTraces;
} // namespace VR
} // namespace ZData

namespace Ui {
namespace Components {
namespace VR {

class VRTracesListEntry : public ATracesListEntry
{
    Q_OBJECT

public:
    explicit VRTracesListEntry(quint32 pool_index);

    // Binds the trace (null only cuts the link to the previous one and keeps the row).
    virtual void setTraceData(ZData::VR::TrM::VRTraceData* trace_data);
    ZData::VR::TrM::VRTraceData* getTraceData() const;

protected:
    void initDependencies() override;
    ZData::TrM::ATracesStore* tracesStore() const override;
    QStringList offeredFilters() const override;
    void saveTrace(ZData::TrM::ATraceData* trace, const QString& path) override;
    QString defaultSuffix() const override { return QStringLiteral("s1p"); }

private:
    QPointer<ZData::VR::SVRTraces> _vr_traces;
};

} // namespace VR
} // namespace Components
} // namespace Ui
