#pragma once

// Traces service of the VNA_VR class (see ATracesService for the operations, the settings and the
// restore). It owns the trace store and the trace formatter while the class is loaded:
//   saveTraceFile(path)               the current sweep into a ".s1p" file (any path, no suffix added)
//   readTraceFile(path)               a trace file into the store
//   saveToMemory()                    the current sweep into the store
//   saveMemoryTraceToFile(trace, p)   a stored trace into a file; the trace is then bound to it
//
// Users of the store take it from getTracesStore() after the class is loaded: it is created on
// load and destroyed (with its traces, silently) on unload.

#include "core/common/tsingleton.h"
#include "core/services/abstract/atracesservice.h"

#include <QString>
#include <QVector>

namespace ZData {
namespace VR {

class SVRCalibration;
class SVRDataScan;
class SVRDeviceParams;

namespace TrM {
class VRTraceData;
class VRTracesFormatter;
class VRTracesStore;
} // namespace TrM

class SVRTraces : public ZData::TrM::ATracesService, public ZCore::TSingleton<SVRTraces>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SVRTraces>;

public:
    QString tag() const override { return QStringLiteral("SVRTraces"); }

    void resolveServices() override;
    void loadResources() override;
    void unloadResources() override;

    // Writes a stored trace to path; on success the trace is bound to and named after the file and
    // both the trace and the service emit signalSavedMemoryFile. Nothing for a null trace.
    bool saveMemoryTraceToFile(TrM::VRTraceData* trace, const QString& path);

    TrM::VRTracesStore* getTracesStore() const { return _traces_store; }
    TrM::VRTracesFormatter* getFormatter() const { return _formatter; }
    const QVector<qint16>& getIgnoredTraceIndexes() const { return _ignored_trace_indexes; }

protected:
    ZData::TrM::ATracesStore* tracesStore() const override;
    ZData::TrM::ATraceData* loadTrace(const QString& path) override;
    ZData::TrM::ATraceData* createMemoryTrace() override;
    bool writeCurrentScan(const QString& path) override;
    bool writeTrace(ZData::TrM::ATraceData* trace, const QString& path) override;
    void clearIgnoredTraceIndexes() override { _ignored_trace_indexes.clear(); }
    void addIgnoredTraceIndex(int idx) override { _ignored_trace_indexes.append(qint16(idx)); }

private:
    SVRTraces();
    ~SVRTraces() override;

    SVRCalibration* _vr_calib = nullptr;
    SVRDataScan* _vr_ds = nullptr;
    SVRDeviceParams* _vr_dp = nullptr;
    TrM::VRTracesFormatter* _formatter = nullptr;
    TrM::VRTracesStore* _traces_store = nullptr;
    QVector<qint16> _ignored_trace_indexes;
};

} // namespace VR
} // namespace ZData
