#pragma once

// State of the SSA instrument's tracking generator: its mode (off, a fixed tone at the target
// frequency, or S21 tracking), the target frequency within its limits, the output level as an index
// into the instrument's RF output levels, and the output indexes allowed at the target frequency
// (at 6200 MHz and above only the level -14 dBm, else every level).
//
// The data scan owns it (created in its loadResources, deleted in its unloadResources) and sends
// the state to the instrument (0xDA01) on each of signalModeChanged, signalRFOIndexChanged and
// signalTargetFreqChanged. Changes into or out of S21 re-slice a running sweep, so they wait for
// it: setMode then rewinds the data scan to range FIRST and applies the mode at the data scan's
// next signalFinishedIteration (at once while the scan is paused), resuming the scan afterwards.
// dropPendingModeChanges() forgets mode changes still waiting (a closed link).
//
// Settings: the sub-group "generator" of the data scan's "Scan" group: "mode", "target_freq" (whole
// Hz), "rfo_index". A restore emits nothing (the data scan sends and applies the restored state);
// with the scan paused the restored mode is stored directly. GUI thread only.

#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"
#include "core/common/tfrequency.h"
#include "core/services/ssa/ssatypes.h"

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QObject>

namespace ZData {
namespace SSA {

class SSSADataScan;
class SSSADeviceParams;

namespace DS {

class SSAScanGenerator : public QObject, public ZCore::ITaggable, public ZCore::IComponentSettings
{
    Q_OBJECT

public:
    static constexpr double DEFAULT_MIN_HZ = 24.0 * 1000000.0;
    static constexpr double DEFAULT_MAX_HZ = 12.0 * 1000000000.0;
    // At and above it only the -14 dBm level is allowed.
    static constexpr double RFO_THRESHOLD_HZ = 6200.0 * 1000000.0;
    static constexpr qint8 HIGH_BAND_LEVEL = -14;
    static constexpr quint8 NO_INDEX = 255;
    // The output index of a new profile.
    static constexpr quint8 DEFAULT_RFO_INDEX = 2;
    static constexpr quint64 DEFAULT_TARGET_HZ = 2000000000ull;

    SSAScanGenerator(SSSADataScan* ssa_ds, SSSADeviceParams* ssa_dp);
    ~SSAScanGenerator() override;

    QString tag() const override { return QStringLiteral("SSAScanGenerator"); }

    quint8 getMode() const { return _mode; }
    bool isEnabled() const { return _mode != quint8(ESSAGeneratorMode::DISABLED); }
    // Values above 2 are S21. A change between DISABLED and POINT applies at once; one into, out
    // of or within S21 waits for the data scan's iteration boundary.
    void setMode(quint8 mode);
    // True while a mode change waits for the iteration boundary.
    bool hasPendingModeChange() const { return !_pending.isEmpty(); }
    void dropPendingModeChanges();

    quint8 getRFOIndex() const { return _rfo_index; }
    // Stored unchecked.
    void setRFOIndex(quint8 index);

    const ZCommon::TFrequency& getTargetFreq() const { return _target_freq; }
    // Clamped into the limits; emits signalTargetFreqChanged also when unchanged, and rebuilds the
    // allowed indexes when the value crosses 6200 MHz.
    void setTargetFreq(const ZCommon::TFrequency& freq);
    const ZCommon::TFrequency& getFreqMin() const { return _freq_min; }
    const ZCommon::TFrequency& getFreqMax() const { return _freq_max; }
    // Stores the limits; the target is not re-clamped.
    void setFreqMinMax(const ZCommon::TFrequency& min, const ZCommon::TFrequency& max);

    const QByteArray& getAllowedRFOIndexes() const { return _allowed_rfo_indexes; }
    // From the instrument's RF output levels; nothing (no signal) while it reported none. Below
    // 6200 MHz an output index outside the list is then clamped (clampRFOIndex).
    void rebuildAllowedRFOIndexes();
    // Pulls the output index into the allowed indexes the instrument's level list holds: an index
    // outside them becomes the last of them (or, when none is usable, the last level's index), with
    // a warning and signalRFOIndexChanged. Nothing while the instrument reported no levels. True
    // when the index changed.
    bool clampRFOIndex();

    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

signals:
    void signalModeChanged();
    void signalRFOIndexChanged();
    void signalTargetFreqChanged();
    void signalAllowedRFOIndexesChanged();
    void signalFreqMinMaxChanged();

private:
    void applyPendingMode(QMetaObject::Connection* connection, quint8 mode);

    SSSADataScan* _ssa_ds;
    SSSADeviceParams* _ssa_dp;
    quint8 _mode = quint8(ESSAGeneratorMode::DISABLED);
    quint8 _rfo_index = 0;
    QByteArray _allowed_rfo_indexes;
    ZCommon::TFrequency _target_freq;
    ZCommon::TFrequency _freq_min;
    ZCommon::TFrequency _freq_max;
    // One-shot connections of the mode changes waiting for the iteration boundary, oldest first.
    QList<QMetaObject::Connection*> _pending;
};

} // namespace DS
} // namespace SSA
} // namespace ZData
