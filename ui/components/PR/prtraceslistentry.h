#pragma once

// One row of the list of stored PR traces (ATracesListEntry): [remove] <name> [save]. Its save
// dialog offers just the file types that fit the trace's channels (".s1p" S11, ".s21p" S21 alone,
// ".s2p" both; "s2p" before a trace is bound) and saves through SPRTraces::saveMemoryTraceToFile.
// PRChartTracesListEntry is the charts page's variant.

#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "ui/components/atraceslistentry.h"

namespace ZData {
namespace PR {
class SPRTraces;
} // namespace PR
} // namespace ZData

namespace Ui {
namespace Components {
namespace PR {

class PRTracesListEntry : public ATracesListEntry
{
    Q_OBJECT

public:
    explicit PRTracesListEntry(quint32 pool_index);

    // Binds the trace (null only cuts the link to the previous one and keeps the row).
    virtual void setTraceData(ZData::PR::TrM::PRTraceData* trace_data);
    ZData::PR::TrM::PRTraceData* getTraceData() const;

protected:
    void initDependencies() override;
    ZData::TrM::ATracesStore* tracesStore() const override;
    QStringList offeredFilters() const override;
    void saveTrace(ZData::TrM::ATraceData* trace, const QString& path) override;
    QString defaultSuffix() const override { return QStringLiteral("s2p"); }

    ZData::PR::SPRTraces* _pr_traces = nullptr;
};

} // namespace PR
} // namespace Components
} // namespace Ui
