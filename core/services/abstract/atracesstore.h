#pragma once

// The stored traces of an instrument class: at most six, in the order they were added. The class's
// traces service is the only writer; chart views, trace-list widgets and the traces page read
// through the getters (the class's store adds typed ones) and follow the signals.
//
// Ownership: every trace handed to the store belongs to it from then on, also one the full store
// refuses (it is destroyed at once). removeTrace, clearTraces, restoreSettings and the store's
// destruction destroy traces. Listeners drop their references on signalRemovingTrace and
// signalClearingTraces; on signalRemovedTrace / signalClearedTraces the traces are gone and the
// indexes behind a removed trace have moved down by one. Destruction emits nothing.
//
// Traces directory: <app data>/traces/<active device class>, created by initDirs (the derived
// store calls it once its tag is available).
//
// Settings (inside the group "Traces" that the service opens): "description" with the defaults,
// "loaded" as an array of {"path": <absolute file path>} for each trace bound to a file (no key when
// there is none). Restoring only clears the store; the service reads "loaded" and reloads the files
// itself.

#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"

#include <QObject>
#include <QString>
#include <QVector>

namespace ZData {
namespace TrM {

class ATraceData;
class ATracesService;

class ATracesStore : public QObject, public ZCore::ITaggable, public ZCore::IComponentSettings
{
    Q_OBJECT

public:
    static constexpr int MAX_TRACES = 6;

    ~ATracesStore() override;

    bool initDirs();

    void removeTrace(int idx);
    void clearTraces();

    int getTracesCount() const { return _traces.size(); }
    int getLoadedFromFileCount() const;
    bool isFull() const { return _traces.size() >= MAX_TRACES; }
    bool isEmpty() const { return _traces.isEmpty(); }
    const QString& getTracesDir() const { return _traces_dir; }

    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

Q_SIGNALS:
    void signalLoadedTrace(int idx);
    void signalRemovingTrace(int idx);
    void signalRemovedTrace(int idx);
    void signalClearingTraces();
    void signalClearedTraces();
    void signalBecameFull();
    void signalBecameEmpty();

protected:
    // The traces service adds the traces it reads or makes (addTraceData).
    friend class ATracesService;

    // dir_label names the traces directory in the path module's log lines ("TRACE_PR_DIR").
    explicit ATracesStore(const QString& dir_label);

    // Appends the trace and returns true; a full store logs a warning, destroys the trace and
    // returns false. The class's store offers it typed.
    bool addTraceData(ATraceData* trace);
    // The caller keeps idx within 0 .. count - 1.
    ATraceData* traceAt(int idx) const { return _traces.at(idx); }
    const QVector<ATraceData*>& traceList() const { return _traces; }

private:
    const QString _subdir_name;
    const QString _dir_label;
    QString _traces_dir;
    QVector<ATraceData*> _traces;
};

} // namespace TrM
} // namespace ZData
