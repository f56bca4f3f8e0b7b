#pragma once

// Traces service of the VNA_PR class (see ATracesService for the operations, the settings and the
// restore). It owns the trace store and the trace formatter while the class is loaded:
//   saveTraceFile(path)               the current sweep into a file (.s1p, .s21p, .s2p by suffix)
//   readTraceFile(path)               a trace file into the store
//   saveToMemory()                    the current sweep of the active channel into the store
//   saveMemoryTraceToFile(trace, p)   a stored trace into a file; the trace is then bound to it
//
// Users of the store take it from getTracesStore() after the class is loaded: it is created on
// load and destroyed (with its traces, silently) on unload.

#include "core/common/tsingleton.h"
#include "core/services/abstract/atracesservice.h"

#include <QString>
#include <QVector>

namespace ZData {
namespace PR {

class SPRCalibration;
class SPRDataScan;
class SPRDeviceParams;

namespace TrM {
class PRTraceData;
class PRTracesFormatter;
class PRTracesStore;
} // namespace TrM

class SPRTraces : public ZData::TrM::ATracesService, public ZCore::TSingleton<SPRTraces>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SPRTraces>;

public:
    QString tag() const override { return QStringLiteral("SPRTraces"); }

    void resolveServices() override;
    void loadResources() override;
    void unloadResources() override;

    // Writes a stored trace to path; on success the trace is bound to and named after the file and
    // both the trace and the service emit signalSavedMemoryFile. Nothing for a null trace.
    bool saveMemoryTraceToFile(TrM::PRTraceData* trace, const QString& path);

    TrM::PRTracesStore* getTracesStore() const { return _traces_store; }
    TrM::PRTracesFormatter* getFormatter() const { return _formatter; }
    const QVector<quint16>& getIgnoredTraceIndexes() const { return _ignored_trace_indexes; }

protected:
    ZData::TrM::ATracesStore* tracesStore() const override;
    ZData::TrM::ATraceData* loadTrace(const QString& path) override;
    // A trace of the active channel.
    ZData::TrM::ATraceData* createMemoryTrace() override;
    bool writeCurrentScan(const QString& path) override;
    bool writeTrace(ZData::TrM::ATraceData* trace, const QString& path) override;
    void clearIgnoredTraceIndexes() override { _ignored_trace_indexes.clear(); }
    void addIgnoredTraceIndex(int idx) override { _ignored_trace_indexes.append(quint16(idx)); }

private:
    SPRTraces();
    ~SPRTraces() override;

    SPRCalibration* _pr_calib = nullptr;
    SPRDataScan* _pr_ds = nullptr;
    SPRDeviceParams* _pr_dp = nullptr;
    TrM::PRTracesFormatter* _formatter = nullptr;
    TrM::PRTracesStore* _traces_store = nullptr;
    QVector<quint16> _ignored_trace_indexes;
};

} // namespace PR
} // namespace ZData
