#pragma once

// The data-scan loop both vector classes (PR and VR) share: a continuous sweep driven by replies,
// one slice of the scan range per 0xDA00 request.
//
//   - request flags: isExpecting() (the last sent request is still wanted), wasSent(), wasReplied(),
//     isRequestQueued(); at most one scan request is queued or awaiting its reply;
//   - enqueueRequestScan(): pushes one scan request when the class allows it (mayEnqueue), the scan
//     is not paused and nothing is queued or unanswered; the sender takes the next slice and sends
//     the payload and options the class builds (buildScanPayload);
//   - a reply: parsed by the class (parseScanReply) with the count it announces (truncated; above
//     the slice's length it is cut to the length after the assertion warning), then processed
//     (processScanData), progress reported, loop step. A reply that announces fewer points than
//     the slice (or a count that is not a number), holds fewer, or (where the class refuses them)
//     carries a value that is not finite is not parsed: a warning, and the slice is asked for
//     again. A reply to an invalidated request (stop, reset, range change, closed link) is dropped
//     and its slice asked again;
//   - loop step: signalProcessedLastSlice once the range has handed out its last slice, then
//     signalPreparingNextIteration; boundary actions (a rewind, the PR system stop) run there;
//     signalFinishedIteration when the loop comes to rest, else the next request;
//   - requestRewind(): at once (with signalFinishedIteration) when paused or no request is queued,
//     awaited or being handled, else at the end of the slice in flight;
//   - serial port or TCP link closed: paused, one-shots dropped, flags cleared, range rewound, CW
//     mode off (signalChangedUseCWMode(false));
//   - delay and reference values and their switches, the calibration switch, time averaging over
//     the class's accumulators, and the "Scan" settings group.
//
// A class supplies its range (slicedRange), its accumulators (_accumulators, owned by the class),
// its processing and the signals whose names or arguments are its own, through the hooks below.
// GUI thread only.

#include "core/common/enums.h"
#include "core/common/isettingsrestorable.h"
#include "core/common/tcommandheader.h"
#include "core/common/tdevicereply.h"
#include "core/common/tfrequency.h"
#include "core/common/tscanpoint.h"
#include "core/services/abstract/asdatascan.h"

#include <QMetaObject>
#include <QVector>

#include <optional>

namespace ZData {
namespace DM {
class CommandQueueElem;
} // namespace DM
namespace DS {
class ARangeSliced;
} // namespace DS

namespace VNA {
namespace DS {
class AScanAccumulator;
} // namespace DS

class AVNADataScan : public ZData::Abstract::ASDataScan, public ZCore::ISettingsRestorable
{
    Q_OBJECT

public:
    static constexpr qint32 EL_DELAY_MIN_PS = -9999;
    static constexpr qint32 EL_DELAY_MAX_PS = 9999;
    static constexpr quint16 REF_RESIST_MIN_OHM = 25;
    static constexpr quint16 REF_RESIST_MAX_OHM = 100;
    static constexpr quint16 SYSTEM_REF_RESIST_OHM = 50;
    // Post-processing bits, the same in every vector class.
    static constexpr quint16 PP_CALIBRATION = 1;
    static constexpr quint16 PP_EL_DELAY = 2;
    static constexpr quint16 PP_REF_RESIST = 4;

    AVNADataScan();
    ~AVNADataScan() override;

    // Settings, group "Scan".
    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // Post-processing controls (every call does its full work).
    void setCalibrationEnabled(bool on);
    bool isCalibrationEnabled() const { return (_post_process & PP_CALIBRATION) != 0; }
    void setElDelayValue(int ps);
    int getElDelayValue() const { return _el_delay_ps; }
    void setElDelayEnabled(bool on);
    bool isElDelayEnabled() const { return (_post_process & PP_EL_DELAY) != 0; }
    void setRefResistValue(quint16 ohm);
    quint16 getRefResistValue() const { return _ref_resist_ohm; }
    void setRefResistEnabled(bool on);
    bool isRefResistEnabled() const { return (_post_process & PP_REF_RESIST) != 0; }
    // The reference resistance while its step is on, else 50.
    float getEffectiveRefResist() const;
    void setTimeAvgWindowSize(quint16 n);
    quint16 getTimeAvgWindowSize() const;
    void setTimeAvgEnabled(bool on);
    bool isTimeAvgEnabled() const;

    // Loop.
    void enqueueRequestScan();
    // Takes the next slice as a sent request would, without sending anything: the reply handed to
    // slotProcessDataScan next is taken as its answer. Lets the benchmark drive the reply path
    // (parsing, accumulators, processors) with no link or queue.
    QVector<quint64> takeNextSliceForReply();
    void requestRewind();
    bool isUseCWMode() const { return _use_cw_mode; }
    const ZCommon::TFrequency& getCWModeValue() const { return _cw_value; }
    // Stores the CW frequency (no clamping); while CW mode is on the class sends it.
    virtual void setCWModeValue(ZCommon::TFrequency value) = 0;

    // Request flags, for diagnostics and tests.
    bool isExpecting() const { return _is_expecting; }
    bool wasSent() const { return _was_sent; }
    bool wasReplied() const { return _was_replied; }
    bool isRequestQueued() const { return _is_queued; }

public slots:
    // Every reply the device link passes on; current_process is null when the queue has already
    // deleted the element.
    void slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process, ZData::TDeviceReply device_reply);
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotProcessScanRange();
    void slotProcessDataScan(ZData::TDeviceReply device_reply);
    void slotSerialPortClosed();
    void slotStart() override;
    void slotStop() override;
    void slotRewind();
    void slotResetScan() override;

signals:
    void signalProcessedScanRange();
    void signalChangedElDelayValue();
    void signalChangedRefResistValue();
    void signalReportScanProgress(ushort job_percent);
    void signalChangedUseCWMode(bool cw_mode_enabled);

protected:
    using BoundaryAction = void (AVNADataScan::*)();

    // ---- hooks of a class ----
    // The range being swept; null while unloaded.
    virtual ZData::DS::ARangeSliced* slicedRange() const = 0;
    // Whether a scan request may be queued besides the pause (the class's gates).
    virtual bool mayEnqueue() { return true; }
    // The 0xDA00 payload of a slice and the header options it goes with.
    virtual QByteArray buildScanPayload(const QVector<quint64>& slice, quint16& options) = 0;
    // Routes a device reply; true when the reply's queue element is to be finished.
    virtual bool routeDeviceReply(const ZData::TDeviceReply& device_reply) = 0;
    // Whether a reply carrying a value that is not finite is refused (the PR class takes such values
    // and leaves them to its calibration's checks).
    virtual bool refusesNonFiniteValues() const { return false; }
    // Bytes one point takes in a scan reply (after its 8-byte head).
    virtual int replyPointSize() const { return 8; }
    // Parses count points (count never above the slice's length) into the accumulators.
    virtual void parseScanReply(const QByteArray& payload, int start_idx, int count) = 0;
    virtual void emitParsedScanData(uint start_idx, ushort count) = 0;
    // Runs the processors over the accumulators' output, sets the range's has-data flag when asked
    // and emits the class's processed-data signal.
    virtual void processScanData(bool set_has_data) = 0;
    virtual void rebuildPipelines() = 0;
    virtual void emitChangedPostProcess(quint16 bit, bool on) = 0;
    virtual void clearProcessedPoints() = 0;
    virtual void emitClearedBuffers() = 0;
    // The device's scan range (empty when unknown); false when the class has no device parameters.
    virtual bool readDeviceScanRange(std::optional<quint64>& min, std::optional<quint64>& max) = 0;
    // The settings restore's first and last steps.
    virtual void beforeRestoreSettings() {}
    virtual void afterRestoreSettings() {}
    // The rest of a closed link's handling.
    virtual void onLinkClosed() {}
    // Drops the rewinds and stops waiting for the boundary (a class drops its own one-shots too).
    virtual void dropPendingOneShots();

    // ---- shared steps ----
    void connectLink();
    void disconnectLink();
    // Empties the accumulators and processed points (the data now belongs to no range) and drops
    // the reply in flight; emits the class's cleared signal.
    void clearBuffers();
    void setPostProcessFlag(quint16 bit, bool on);
    void checkTerminationConditions();
    // Acts now (paused, or nothing queued, awaited or being handled) or right after the next
    // signalPreparingNextIteration; signalFinishedIteration follows in both cases.
    void requestAtIterationBoundary(BoundaryAction action);
    // Runs the actions waiting for the iteration boundary; true when there were any.
    bool runBoundaryActions();
    bool isRequestInFlight() const;
    void resetRequestFlags();
    QString flagsText() const;
    quint16 progressPercent() const;

    QVector<DS::AScanAccumulator*> _accumulators;
    quint16 _post_process = 0;
    qint32 _el_delay_ps = 0;
    quint16 _ref_resist_ohm = SYSTEM_REF_RESIST_OHM;
    bool _use_cw_mode = false;
    ZCommon::TFrequency _cw_value;
    quint16 _slice_counter = 0;
    bool _is_expecting = false;
    bool _was_sent = false;
    bool _was_replied = false;
    // A scan request is in the command queue and its sender has not run yet.
    bool _is_queued = false;
    // A scan reply is being parsed and processed (between its parsing and the next request).
    bool _is_handling = false;
    // Rewinds and stops waiting for the end of the slice in flight.
    QVector<BoundaryAction> _boundary_actions;

private:
    void requestDataScan(const ZData::TCommandHeader& header);
    // Drops the reply being handled with the warning: its slice is asked for again (after the
    // rewinds and stops waiting for the boundary, when there are any).
    void refuseScanReply(const QString& warning);

    QMetaObject::Connection _reply_connection;
};

} // namespace VNA
} // namespace ZData
