#pragma once

// Traces service of the SSA class (see ATracesService for the shared operations, the settings and
// the restore). While the class is loaded it owns the traces store and the two formatters (traces
// and trace holder) and offers:
//   readTraceFile(path)                      a trace (or holder) file into the store
//   saveTraceFile(path, range)               the range's current data into a file
//   saveToMemory(range)                      the range's current data into the store ("mem_hh.mm.ss")
//   saveMemoryTraceToFile(trace, path, r)    a stored trace into a file; it is then bound to and named
//                                            after the file, and the trace, then the service, emit
//                                            signalSavedMemoryFile
//   createTraceHolder() / removeTraceHolder()  the trace holder in the store
//   saveTraceHolderFile(path)                the hold curve of this moment into a file
// The operations return whether they succeeded (callers may ignore it; failures are reported here).
//
// Trace holder: one at most. createTraceHolder while the holder is in the store does nothing;
// removeTraceHolder takes it out of the store (signalRemovedTraceHolder) and then destroys it. The
// service forgets its holder whenever the store destroys it (clear, restore, removeTrace): then
// getTraceHolder() is null. The hold curve itself is computed by the SSA chart views, which read the
// holder mode, the refresh flag and the colours kept here.
//
// Settings, group "Traces": the store's "description" (defaults) and "loaded" array, then
// "trace_holder_palette", "trace_holder_palette_custom_enabled" and, only while that flag is set,
// "trace_holder_palette_custom_color" ("#rrggbb"). The holder mode and refresh flag are not kept.
// Every restore emits signalRestoringSettings, clears the store and reloads the listed files in
// order; getIgnoredTraceIndexes() then names the array positions that did not load.
//
// Users of the store take it from getTracesStore() after the class is loaded: it is created on load
// and destroyed (with its traces, silently) on unload.

#include "core/common/tsingleton.h"
#include "core/services/abstract/atracesservice.h"
#include "core/services/ssa/ssatypes.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QVector>

namespace ZData {
namespace SSA {

class SSSADeviceParams;

namespace TrM {
class SSATraceData;
class SSATraceHolderData;
class SSATracesFormatter;
class SSATracesHolderFormatter;
class SSATracesStore;
} // namespace TrM

class SSSATraces : public ZData::TrM::ATracesService, public ZCore::TSingleton<SSSATraces>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SSSATraces>;

public:
    // Holder modes the chart views compute.
    enum EHolderMode : quint8 { OFF = 0, MIN_HOLD = 1, MAX_HOLD = 2, AVERAGE_5 = 3, AVERAGE_10 = 4, AVERAGE_20 = 5 };
    // The palette index that selects the custom colour.
    static constexpr quint8 CUSTOM_PALETTE = 4;

    QString tag() const override { return QStringLiteral("SSSATraces"); }

    // The shared keys, then the trace holder's colour keys.
    void saveSettings() override;
    void restoreSettings() override;

    void resolveServices() override;
    void loadResources() override;
    void unloadResources() override;

    bool saveTraceFile(const QString& path, ESSARangeNo range);
    bool saveTraceHolderFile(const QString& path);
    bool saveToMemory(ESSARangeNo range);
    // Nothing for a null trace; the range supplies the bandwidth of a trace without one.
    bool saveMemoryTraceToFile(TrM::SSATraceData* trace, const QString& path, ESSARangeNo range);

    void createTraceHolder();
    void removeTraceHolder();
    TrM::SSATraceHolderData* getTraceHolder() const;

    void setTraceHolderMode(quint8 mode) { _holder_mode = mode; }
    quint8 getTraceHolderMode() const { return _holder_mode; }
    void refreshTraceHolder() { _holder_refresh = !_holder_refresh; }
    bool getTraceHolderRefreshFlag() const { return _holder_refresh; }
    void setTraceHolderPalette(quint8 index) { _holder_palette = index; }
    quint8 getTraceHolderPalette() const { return _holder_palette; }
    void setTraceHolderCustomColor(const QColor& color) { _holder_custom_color = color; }
    QColor getTraceHolderCustomColor() const { return _holder_custom_color; }
    void setTraceHolderCustomColorEnabled(bool enabled) { _holder_custom_enabled = enabled; }
    bool isTraceHolderCustomColorEnabled() const { return _holder_custom_enabled; }

    TrM::SSATracesStore* getTracesStore() const { return _traces_store; }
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
    SSSATraces();
    ~SSSATraces() override;

    // The range the running operation reads (its current data, its bandwidth).
    ESSARangeNo _range = ESSARangeNo::FIRST;

    SSSADeviceParams* _ssa_dp = nullptr;
    TrM::SSATracesFormatter* _traces_formatter = nullptr;
    TrM::SSATracesHolderFormatter* _holder_formatter = nullptr;
    TrM::SSATracesStore* _traces_store = nullptr;
    QVector<qint16> _ignored_trace_indexes;
    bool _holder_refresh = false;
    QPointer<TrM::SSATraceHolderData> _trace_holder;
    quint8 _holder_mode = OFF;
    quint8 _holder_palette = 0;
    QColor _holder_custom_color;
    bool _holder_custom_enabled = false;
};

} // namespace SSA
} // namespace ZData
