#pragma once

// One SSA scan range: its frequency window (ARangeWindow: start, stop, center, span inside the
// instrument's limits), its points, the per-range instrument settings (bandwidth index, RF input
// index, scan mode) and the cut of the range into request slices.
//
// Every new range starts with the default limits DEFAULT_MIN_HZ..DEFAULT_MAX_HZ and the zero window;
// the data scan sets the instrument's limits (setLimits, then revalidate) and the slice profile
// (applyGeneratorMode): S21 sweeps 500 points in slices of 100, the other modes 1000 points in one
// slice of up to 1020. Points are at most MAX_POINTS (the buffers of one pass hold this many).
//
// Slice walk: getNextSlice() before every request gives the slice's first frequency, its stop (one
// step past its last point, capped at the range's stop) and its point count. The slice that reaches
// the last point sets reached-end, emits signalReachedEnd and restarts the walk at point 0;
// reached-end stays set until a notifying change, applyGeneratorMode, resetSlices/rewindSlices with
// full, clearReachedEnd, revertPointIndex or a restore clears it.
//
// Settings: the five keys of the range's element of the data scan's "ranges" array ("start_hz",
// "stop_hz" in whole Hz, "bw_index", "scan_mode", "rfi_index"). A restore validates the stored window
// against the default limits (falling back to 24..1000 MHz with warnings) and then clamps it into
// the current limits.
//
// Listeners: the data scan clears the range's buffers on signalUpdated and marks the range finished
// on signalReachedEnd; chart views follow signalRangeChanged; pages follow the three index signals
// (emitted also for an unchanged value) and signalUpdated. GUI thread only.

#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"
#include "core/services/abstract/arangewindow.h"
#include "core/services/ssa/ssatypes.h"

namespace ZData {
namespace SSA {
namespace DS {

class SSARangeSliced : public ZData::DS::ARangeWindow, public ZCore::IComponentSettings, public ZCore::ITaggable
{
    Q_OBJECT

public:
    // The limits of every new range; stored settings are always validated against them.
    static constexpr double DEFAULT_MIN_HZ = 24000000.0;
    static constexpr double DEFAULT_MAX_HZ = 12000000000.0;
    // The window a restore falls back to.
    static constexpr quint64 DEFAULT_START_HZ = 24000000ull;
    static constexpr quint64 DEFAULT_STOP_HZ = 1000000000ull;
    static constexpr int MAX_POINTS = 1000;
    // The two slice profiles.
    static constexpr quint16 SLICE_SIZE = 1020;
    static constexpr int POINTS = 1000;
    static constexpr quint16 S21_SLICE_SIZE = 100;
    static constexpr int S21_POINTS = 500;

    explicit SSARangeSliced(ESSARangeNo range_no);
    ~SSARangeSliced() override = default;

    // "SSARangeSliced [ <range printer text> ]".
    QString tag() const override;

    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    // Pulls the window into the current limits (the start silently, the stop with notify).
    void revalidate(bool notify) { clampToLimits(notify); }

    // S21: slice size 100 and 500 points; any other mode: 1020 and 1000. Always notifies.
    void applyGeneratorMode(ESSAGeneratorMode mode);
    // Recomputes the step; notify emits signalUpdated and restarts the walk (no signalRangeChanged).
    void updateStep(bool notify);
    // ceil(points / slice size).
    void updateSlicesCount();

    // The next request slice: its first frequency and stop in whole Hz, and its point count.
    void getNextSlice(qint64& start_hz, qint64& stop_hz, qint16& points);
    // Emits signalUpdated and restarts the walk at point 0; full also clears reached-end and the
    // slice start index.
    void resetSlices(bool full);
    // resetSlices without the signal.
    void rewindSlices(bool full);
    void clearReachedEnd() { _reached_end = false; }
    // The next getNextSlice hands out the slice handed out last again (logs a warning); returns
    // its first point index.
    quint16 revertPointIndex();

    // Every point's frequency in whole Hz.
    void fillFrequencies(QVector<quint64>& out) const { getFrequencies(out); }

    // Store the value and emit their signal, also when it is unchanged; the instrument's lists are
    // not consulted.
    void setBWIndex(quint8 index);
    void setRFIIndex(quint8 index);
    void setScanMode(quint8 mode);
    // An RF input index the instrument's list of `inputs` entries does not hold becomes its last
    // index, with a warning and signalChangedRFIIndex. Nothing when the list is empty. True when
    // the index changed.
    bool clampRFIIndex(int inputs);

    ESSARangeNo getRangeNo() const { return _range_no; }
    quint8 getBWIndex() const { return _bw_index; }
    quint8 getRFIIndex() const { return _rfi_index; }
    quint8 getScanMode() const { return _scan_mode; }
    const ZCommon::TFrequency& getMinFreq() const { return getMin(); }
    const ZCommon::TFrequency& getMaxFreq() const { return getMax(); }
    quint16 getSliceSize() const { return _slice_size; }
    quint16 getNextPointIndex() const { return _next_point_index; }
    quint16 getSliceStartIndex() const { return _slice_start_index; }
    quint16 getSlicesCount() const { return _slices_count; }
    bool isReachedEnd() const { return _reached_end; }

signals:
    void signalReachedEnd();
    void signalChangedBWIndex();
    void signalChangedRFIIndex();
    void signalChangedScanMode();

protected:
    void resetOnRangeChange() override;
    void onPointsChanged() override;

private:
    ESSARangeNo _range_no;
    quint8 _bw_index = 0;
    quint8 _rfi_index = 0;
    quint8 _scan_mode = quint8(ESSAScanMode::SPEED);
    quint16 _slice_size = 0xFFFF;
    quint16 _next_point_index = 0;
    quint16 _slice_start_index = 0;
    quint16 _slices_count = 0;
    bool _reached_end = false;
};

} // namespace DS
} // namespace SSA
} // namespace ZData
