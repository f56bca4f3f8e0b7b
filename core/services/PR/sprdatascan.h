#pragma once

// Data-scan service of the VNA_PR class: owns the PR sweep.
//
// What the charts, pages, traces and the calibration service use:
//   - getScanRange(): the range and its slicing (exists while the service is loaded; a new object on
//     every load, so connections to it end with each unload);
//   - getScanChannelCounter(): chart views register the channel they show there; the service
//     follows its target (getActiveChannel(), signalChangedActiveScanChannel);
//   - processed points per channel (2 selects S21, 0 and 1 select S11): getProcessedPoints*,
//     copyProcessedPoints, getProcessedPoint, isValidPointIdx; raw points for the calibration sweep:
//     getRawPoints, copyRawPoints;
//   - signals of one processed slice, in order: signalParsedScanChannelData(channel, start, length),
//     signalProcessedScanChannelData(channel), signalReportScanProgress(percent), then
//     signalProcessedLastSlice (base) when the range has handed out its last slice, then
//     signalPreparingNextIteration (base); signalClearedBuffersData whenever the range changes or is
//     rewound; hasScanData() is true from the first processed slice of the current range;
//   - loop control: requestRewind(), requestSystemStop() (now when paused or idle, else at the end of
//     the slice in flight; signalFinishedIteration follows in both cases), setIsPaused (base),
//     setUseCWMode / setCWModeValue;
//   - post-processing controls and the "Scan" settings group (sprdatascan_settings.cpp).
//
// The sweep is continuous: each handled reply queues the next request, one slice at a time, and
// after the last slice the walk starts again at the first point; only a pause stops it. At most one
// scan request is queued or awaiting its reply. A reply measured for an old range or channel is
// dropped and its slice requested again.
//
// Code by role: sprdatascan.cpp (life cycle, channel, calibration bracket, accessors),
// sprdatascan_loop.cpp (requests, replies, pause, rewind, stop, CW mode),
// sprdatascan_settings.cpp (settings and post-processing controls).

#include "core/common/enums.h"
#include "core/common/isettingsrestorable.h"
#include "core/common/tcommandheader.h"
#include "core/common/tdevicereply.h"
#include "core/common/tfrequency.h"
#include "core/common/tscanpoint.h"
#include "core/common/tsingleton.h"
#include "core/services/PR/prtypes.h"
#include "core/services/abstract/asdatascan.h"

#include <QMetaObject>
#include <QVector>

namespace ZData {
namespace DM {
class CommandQueueElem;
} // namespace DM

namespace PR {

class SPRCalibration;
class SPRDeviceParams;

namespace DS {
class PRDataScanAccumulator;
class PRDataScanProcessor;
class PRRangeSliced;
class PRScanChannelCounter;
} // namespace DS

class SPRDataScan : public ZData::Abstract::ASDataScan,
                    public ZCore::TSingleton<SPRDataScan>,
                    public ZCore::ISettingsRestorable
{
    Q_OBJECT
    friend class ZCore::TSingleton<SPRDataScan>;

public:
    static constexpr qint32 EL_DELAY_MIN_PS = -9999;
    static constexpr qint32 EL_DELAY_MAX_PS = 9999;
    static constexpr quint16 REF_RESIST_MIN_OHM = 25;
    static constexpr quint16 REF_RESIST_MAX_OHM = 100;
    static constexpr quint16 SYSTEM_REF_RESIST_OHM = 50;

    QString tag() const override { return QStringLiteral("SPRDataScan"); }

    // Life cycle.
    void resolveServices() override;
    bool loadConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    // Settings, group "Scan".
    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // Scan state and channel.
    DS::PRRangeSliced* getScanRange() const { return _scan_range; }
    DS::PRScanChannelCounter* getScanChannelCounter() const { return _channel_counter; }
    EPRScanChannels getActiveChannel() const { return _active_channel; }
    // Values above 2 are taken as 2; an unchanged channel does nothing but log.
    void setActiveChannel(ZData::PR::EPRScanChannels channel);
    bool hasScanData() const;
    void setIsCalibrationScanActive(bool active);
    bool isCalibrationScanActive() const { return _is_calibration_scan_active; }
    void setCalibrationEnabled(bool on);
    bool isCalibrationEnabled() const { return hasFlag(_post_process, EPRScanPP::CALIBRATION); }
    EPRScanPP getPostProcess() const { return _post_process; }
    quint16 getScanProgress() const;

    // Processed and raw points.
    const QVector<ZData::TScanPoint>& getProcessedPoints(EPRScanChannels channel) const;
    int getProcessedPointsCount(EPRScanChannels channel) const;
    bool isValidPointIdx(EPRScanChannels channel, int idx) const;
    ZData::TScanPoint getProcessedPoint(EPRScanChannels channel, int idx) const;
    // Copies up to length points from start_idx (never past the last point; nothing for a start
    // outside the points).
    void copyProcessedPoints(EPRScanChannels channel, int start_idx, int length, QVector<ZData::TScanPoint>& out) const;
    const QVector<ZData::TScanPoint>& getRawPoints(EPRScanChannels channel) const;
    void copyRawPoints(EPRScanChannels channel, int start_idx, int length, QVector<ZData::TScanPoint>& out) const;

    // Post-processing controls (every call does its full work).
    void setElDelayValue(int ps);
    int getElDelayValue() const { return _el_delay_ps; }
    void setElDelayEnabled(bool on);
    bool isElDelayEnabled() const { return hasFlag(_post_process, EPRScanPP::EL_DELAY); }
    void setRefResistValue(quint16 ohm);
    quint16 getRefResistValue() const { return _ref_resist_ohm; }
    void setRefResistEnabled(bool on);
    bool isRefResistEnabled() const { return hasFlag(_post_process, EPRScanPP::REF_RESIST); }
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
    void requestSystemStop();
    void setUseCWMode(bool on);
    bool isUseCWMode() const { return _use_cw_mode; }
    void setCWModeValue(ZCommon::TFrequency value);
    const ZCommon::TFrequency& getCWModeValue() const { return _cw_value; }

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
    void slotStartedCalibration();
    void slotFinishedCalibration();
    void slotProcessScanRange();
    void slotProcessDataScan(ZData::TDeviceReply device_reply);
    void slotPostDeviceStartup();
    void slotSerialPortClosed();
    void slotStart() override;
    void slotStop() override;
    void slotRewind();
    void slotSystemStop();
    void slotResetScan() override;
    void slotClearBuffersData();

signals:
    void signalProcessedScanRange();
    void signalParsedScanChannelData(ZData::PR::EPRScanChannels target_channel, uint start_idx, ushort slice_length);
    void signalProcessedScanChannelData(ZData::PR::EPRScanChannels target_channel);
    void signalChangedActiveScanChannel(ZData::PR::EPRScanChannels new_channel);
    void signalClearedBuffersData();
    void signalChangedPostProcess(ZData::PR::EPRScanPP changing_pp, bool is_enabled);
    void signalChangedElDelayValue();
    void signalChangedRefResistValue();
    void signalReportScanProgress(ushort job_percent);
    void signalChangedUseCWMode(bool cw_mode_enabled);
    void signalCWModeEnabledSent();

private:
    SPRDataScan();
    ~SPRDataScan() override;

    // sprdatascan.cpp
    void processChannelsData(bool set_has_data);
    void updatePipelines();
    void setPostProcessFlag(EPRScanPP flag, bool on);
    DS::PRDataScanAccumulator* accumulatorOf(EPRScanChannels channel) const;
    DS::PRDataScanProcessor* processorOf(EPRScanChannels channel) const;
    void deleteResources();

    // sprdatascan_loop.cpp
    void requestDataScan(const ZData::TCommandHeader& header);
    void requestCWData(const ZData::TCommandHeader& header);
    void pushCWRequest();
    void checkTerminationConditions();
    void parseChannelData(EPRScanChannels channel, const QByteArray& payload, int start_idx, int count);
    void parseBothChannelsData(const QByteArray& payload, int start_idx, int count);
    using BoundaryAction = void (SPRDataScan::*)();
    // Acts now (paused, or nothing queued, awaited or being handled) or right after the next
    // signalPreparingNextIteration; signalFinishedIteration follows in both cases.
    void requestAtIterationBoundary(BoundaryAction action);
    // Runs the actions waiting for the iteration boundary; true when there were any.
    bool runBoundaryActions();
    bool isRequestInFlight() const;
    void dropPendingOneShots();
    void resetRequestFlags();
    QString flagsText() const;

    SPRCalibration* _pr_calib = nullptr;
    SPRDeviceParams* _pr_dp = nullptr;
    EPRScanChannels _active_channel = EPRScanChannels::S11_S21;
    DS::PRRangeSliced* _scan_range = nullptr;
    DS::PRScanChannelCounter* _channel_counter = nullptr;
    QVector<DS::PRDataScanAccumulator*> _accumulators;
    QVector<DS::PRDataScanProcessor*> _processors;
    EPRScanPP _post_process = EPRScanPP::NONE;
    qint32 _el_delay_ps = 0;
    quint16 _ref_resist_ohm = SYSTEM_REF_RESIST_OHM;
    bool _use_cw_mode = false;
    bool _cw_enabled_notice = false;
    ZCommon::TFrequency _cw_value;
    quint16 _slice_counter = 0;
    bool _is_calibration_scan_active = false;
    bool _calib_gate_warned = false;
    bool _is_expecting = false;
    bool _cw_request_active = false;
    bool _was_sent = false;
    bool _was_replied = false;
    // A scan request is in the command queue and its sender has not run yet.
    bool _is_queued = false;
    // A scan reply is being parsed and processed (between its parsing and the next request).
    bool _is_handling = false;
    // Rewinds and stops waiting for the end of the slice in flight.
    QVector<BoundaryAction> _boundary_actions;
    QMetaObject::Connection _reply_connection;
    // CW mode switched on: the first CW request follows the next signalFinishedIteration.
    QMetaObject::Connection _cw_one_shot;
};

} // namespace PR
} // namespace ZData
