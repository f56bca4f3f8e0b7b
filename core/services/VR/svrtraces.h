#pragma once

// Traces service of the VNA_VR class. It owns the trace store and the trace formatter while the
// class is loaded and offers the user's four trace operations:
//   saveTraceFile(path)               the current sweep into a ".s1p" file (any path, no suffix added)
//   readTraceFile(path)               a trace file into the store
//   saveToMemory()                    the current sweep into the store
//   saveMemoryTraceToFile(trace, p)   a stored trace into a file; the trace is then bound to it
// Each returns whether it succeeded (callers may ignore it; failures are reported here).
//
// Settings, group "Traces": the store writes "description" (defaults) and the "loaded" array of
// file-bound traces (save). Every restore clears the store and reloads the listed files in order;
// getIgnoredTraceIndexes() then names the array positions that did not load (missing file, bad
// file, full store), so readers that keep per-trace settings by position can skip them. Listeners
// learn of a restore from signalRestoringSettings, which comes before the store's clearing signals.
//
// Users of the store take it from getTracesStore() after the class is loaded: it is created on
// load and destroyed (with its traces, silently) on unload.

#include "core/common/isettingsrestorable.h"
#include "core/common/tsingleton.h"
#include "core/services/abstract/astraces.h"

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

class SVRTraces : public ZData::Abstract::ASTraces,
                  public ZCore::ISettingsRestorable,
                  public ZCore::TSingleton<SVRTraces>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SVRTraces>;

public:
    QString tag() const override { return QStringLiteral("SVRTraces"); }

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    void resolveServices() override;
    bool loadConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    // Reads the file, names the trace after it and adds it to the store. False for an empty path, a
    // file that cannot be read, and a trace the full store refused.
    bool readTraceFile(const QString& path);
    // Writes the current sweep to path; false when nothing was written.
    bool saveTraceFile(const QString& path);
    // Stores the current sweep as a memory trace; false when none was stored.
    bool saveToMemory();
    // Writes a stored trace to path; on success the trace is bound to and named after the file and
    // both the trace and the service emit signalSavedMemoryFile. Nothing for a null trace.
    bool saveMemoryTraceToFile(TrM::VRTraceData* trace, const QString& path);

    TrM::VRTracesStore* getTracesStore() const { return _traces_store; }
    TrM::VRTracesFormatter* getFormatter() const { return _formatter; }
    const QVector<qint16>& getIgnoredTraceIndexes() const { return _ignored_trace_indexes; }

Q_SIGNALS:
    void signalRestoringSettings();
    void signalSavedMemoryFile();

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
