#pragma once

// One row of the list of stored SSA traces (ATracesListEntry): [remove] <name> [save]. The SSA
// traces page pools six of them. Its save dialog offers S11 text files only (the second filter of
// "nb_pgtrace_trace_ssa_file_filters"; a text with fewer than two filters leaves the dialog's filters
// as they are), with the default suffix "s1p": every SSA trace file is written in the one SSA trace
// format, whatever its name. A memory trace is saved through SSSATraces::saveMemoryTraceToFile with
// scan range FIRST (its own bandwidth is written when it has one).
//
// The row stands for a trace of the store, never for the trace holder; its index is the trace's
// position in the store, kept by the page. The plots page's row (SSAChartTracesListEntry) derives
// from it.

#include "core/services/ssa/trm/ssatracedata.h"
#include "ui/components/atraceslistentry.h"

namespace ZData {
namespace SSA {
class SSSATraces;
} // namespace SSA
} // namespace ZData

namespace Ui {
namespace Components {
namespace SSA {

class SSATracesListEntry : public ATracesListEntry
{
    Q_OBJECT

public:
    explicit SSATracesListEntry(quint32 pool_index);

    // Binds the trace (null only cuts the link to the previous one and keeps the row).
    virtual void setTraceData(ZData::SSA::TrM::SSATraceData* trace_data);
    ZData::SSA::TrM::SSATraceData* getTraceData() const;

protected:
    void initDependencies() override;
    ZData::TrM::ATracesStore* tracesStore() const override;
    QStringList offeredFilters() const override;
    void saveTrace(ZData::TrM::ATraceData* trace, const QString& path) override;
    QString defaultSuffix() const override { return QStringLiteral("s1p"); }

    ZData::SSA::SSSATraces* ssaTraces() const;

private:
    QPointer<ZData::SSA::SSSATraces> _ssa_traces;
};

} // namespace SSA
} // namespace Components
} // namespace Ui
