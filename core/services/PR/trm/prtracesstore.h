#pragma once

// The stored PR traces: at most six, in the order they were added. The traces service is the only
// writer; chart views, trace-list widgets and the traces page read through the getters and follow
// the signals.
//
// Ownership: every trace handed to addTrace belongs to the store from then on, also one the full
// store refuses (it is destroyed at once). removeTrace, clearTraces, restoreSettings and the
// store's destruction destroy traces. Listeners drop their references on signalRemovingTrace and
// signalClearingTraces; on signalRemovedTrace / signalClearedTraces the traces are gone and the
// indexes behind a removed trace have moved down by one. Destruction emits nothing.
//
// Settings (inside the group "Traces" that the service opens): "description" with the defaults,
// "loaded" as an array of {"path": <absolute file path>} for each trace bound to a file. Restoring
// only clears the store; the service reads "loaded" and reloads the files itself.

#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"

#include <QObject>
#include <QString>
#include <QVector>

namespace ZData {
namespace PR {
namespace TrM {

class PRTraceData;

class PRTracesStore : public QObject, public ZCore::ITaggable, public ZCore::IComponentSettings
{
    Q_OBJECT

public:
    static constexpr int MAX_TRACES = 6;

    PRTracesStore();
    ~PRTracesStore() override;

    QString tag() const override;

    bool initDirs();

    // Appends the trace and returns true; a full store logs a warning, destroys the trace and
    // returns false.
    bool addTrace(PRTraceData* trace);
    void removeTrace(int idx);
    void clearTraces();

    // The caller keeps idx within 0 .. count - 1.
    PRTraceData* getTrace(int idx) const { return _traces.at(idx); }
    const QVector<PRTraceData*>& getTraces() const { return _traces; }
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

private:
    const QString _subdir_name;
    QString _traces_dir;
    QVector<PRTraceData*> _traces;
};

} // namespace TrM
} // namespace PR
} // namespace ZData
