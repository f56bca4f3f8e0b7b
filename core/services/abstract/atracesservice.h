#pragma once

// The traces service of an instrument class: the user's trace operations over the class's store
// and trace files, and the "Traces" group of the settings profile. The class's service derives
// from it, owns its store and formatter while the class is loaded, and supplies them through the
// hooks below; it adds the typed getters and saveMemoryTraceToFile for its own trace type.
//
//   saveTraceFile(path)     the current sweep into a file (the class decides the format)
//   readTraceFile(path)     a trace file into the store, named after the file
//   saveToMemory()          the current sweep into the store, named "mem_hh.mm.ss"
//   saveTraceToFile(t, p)   (for the class's saveMemoryTraceToFile) a stored trace into a file; on
//                           success the trace is bound to and named after the file, and the trace,
//                           then the service, emit signalSavedMemoryFile
// Each returns whether it succeeded; failures are reported here or by the hooks.
//
// Settings, group "Traces": the store writes "description" (defaults) and the "loaded" array of
// file-bound traces (save). Every restore clears the store and reloads the listed files in order;
// the positions that did not load (missing file, bad file, full store) go to the class's ignored
// list (clearIgnoredTraceIndexes / addIgnoredTraceIndex), so readers that keep per-trace settings
// by position can skip them. signalRestoringSettings comes before the store's clearing signals.
// A restore without a current settings document changes nothing.

#include "core/common/isettingsrestorable.h"
#include "core/services/abstract/astraces.h"

#include <QString>

namespace ZData {
namespace TrM {

class ATraceData;
class ATracesStore;

class ATracesService : public ZData::Abstract::ASTraces, public ZCore::ISettingsRestorable
{
    Q_OBJECT

public:
    ~ATracesService() override = default;

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // The three settings signals of the settings manager to the operations above.
    bool loadConnections() override;
    bool unloadConnections() override;

    // Reads the file, names the trace after it and adds it to the store. False for an empty path, a
    // file that cannot be read, and a trace the full store refused.
    bool readTraceFile(const QString& path);
    // Writes the current sweep to path; false when nothing was written.
    bool saveTraceFile(const QString& path);
    // Stores the current sweep as a memory trace; false when none was stored.
    bool saveToMemory();

Q_SIGNALS:
    void signalRestoringSettings();
    void signalSavedMemoryFile();

protected:
    ATracesService() = default;

    bool saveTraceToFile(ATraceData* trace, const QString& path);

    // The store while the class is loaded, else null.
    virtual ATracesStore* tracesStore() const = 0;
    // A new trace read from path (reported and null when it cannot be read or nothing is loaded).
    virtual ATraceData* loadTrace(const QString& path) = 0;
    // A new trace of the current sweep (null when there is none or nothing is loaded).
    virtual ATraceData* createMemoryTrace() = 0;
    // Writes the current sweep to path.
    virtual bool writeCurrentScan(const QString& path) = 0;
    // Writes the trace to path and binds it to the file.
    virtual bool writeTrace(ATraceData* trace, const QString& path) = 0;
    virtual void clearIgnoredTraceIndexes() = 0;
    virtual void addIgnoredTraceIndex(int idx) = 0;
};

} // namespace TrM
} // namespace ZData
