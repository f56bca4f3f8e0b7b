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
//   - post-processing controls and the "Scan" settings group (the vector data-scan base).
//
// The sweep loop, the post-processing controls and the settings are the vector classes' shared
// data scan (AVNADataScan); this class adds the channels and their counter, the calibration gate,
// the system stop and CW mode over 0xDA00.
//
// Code by role: sprdatascan.cpp (life cycle, channel, calibration bracket, accessors),
// sprdatascan_loop.cpp (payload, replies, system stop, CW mode).

#include "core/common/enums.h"
#include "core/common/tcommandheader.h"
#include "core/common/tdevicereply.h"
#include "core/common/tfrequency.h"
#include "core/common/tscanpoint.h"
#include "core/common/tsingleton.h"
#include "core/services/PR/prtypes.h"
#include "core/services/VNA/avnadatascan.h"

#include <QMetaObject>
#include <QVector>

namespace ZData {
namespace PR {

class SPRCalibration;
class SPRDeviceParams;

namespace DS {
class PRDataScanAccumulator;
class PRDataScanProcessor;
class PRRangeSliced;
class PRScanChannelCounter;
} // namespace DS

class SPRDataScan : public ZData::VNA::AVNADataScan, public ZCore::TSingleton<SPRDataScan>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SPRDataScan>;

public:
    QString tag() const override { return QStringLiteral("SPRDataScan"); }

    // Life cycle.
    void resolveServices() override;
    bool loadConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    // Scan state and channel.
    DS::PRRangeSliced* getScanRange() const { return _scan_range; }
    DS::PRScanChannelCounter* getScanChannelCounter() const { return _channel_counter; }
    EPRScanChannels getActiveChannel() const { return _active_channel; }
    // Values above 2 are taken as 2; an unchanged channel does nothing but log.
    void setActiveChannel(ZData::PR::EPRScanChannels channel);
    bool hasScanData() const;
    void setIsCalibrationScanActive(bool active);
    bool isCalibrationScanActive() const { return _is_calibration_scan_active; }
    EPRScanPP getPostProcess() const { return EPRScanPP(_post_process); }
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

    // Loop.
    void requestSystemStop();
    void setUseCWMode(bool on);
    void setCWModeValue(ZCommon::TFrequency value) override;

public slots:
    void slotStartedCalibration();
    void slotFinishedCalibration();
    void slotPostDeviceStartup();
    void slotSystemStop();
    void slotClearBuffersData();

signals:
    void signalParsedScanChannelData(ZData::PR::EPRScanChannels target_channel, uint start_idx, ushort slice_length);
    void signalProcessedScanChannelData(ZData::PR::EPRScanChannels target_channel);
    void signalChangedActiveScanChannel(ZData::PR::EPRScanChannels new_channel);
    void signalClearedBuffersData();
    void signalChangedPostProcess(ZData::PR::EPRScanPP changing_pp, bool is_enabled);
    void signalCWModeEnabledSent();

protected:
    ZData::DS::ARangeSliced* slicedRange() const override;
    bool mayEnqueue() override;
    QByteArray buildScanPayload(const QVector<quint64>& slice, quint16& options) override;
    bool routeDeviceReply(const ZData::TDeviceReply& device_reply) override;
    int replyPointSize() const override { return _active_channel == EPRScanChannels::S11_S21 ? 16 : 8; }
    void parseScanReply(const QByteArray& payload, int start_idx, int count) override;
    void emitParsedScanData(uint start_idx, ushort count) override;
    void processScanData(bool set_has_data) override;
    void rebuildPipelines() override;
    void emitChangedPostProcess(quint16 bit, bool on) override;
    void clearProcessedPoints() override;
    void emitClearedBuffers() override;
    bool readDeviceScanRange(std::optional<quint64>& min, std::optional<quint64>& max) override;
    void beforeRestoreSettings() override;
    void afterRestoreSettings() override;
    void onLinkClosed() override;
    void dropPendingOneShots() override;

private:
    SPRDataScan();
    ~SPRDataScan() override;

    // sprdatascan.cpp
    DS::PRDataScanAccumulator* accumulatorOf(EPRScanChannels channel) const;
    DS::PRDataScanProcessor* processorOf(EPRScanChannels channel) const;
    void deleteResources();

    // sprdatascan_loop.cpp
    void requestCWData(const ZData::TCommandHeader& header);
    void pushCWRequest();
    void parseChannelData(EPRScanChannels channel, const QByteArray& payload, int start_idx, int count);
    void parseBothChannelsData(const QByteArray& payload, int start_idx, int count);

    SPRCalibration* _pr_calib = nullptr;
    SPRDeviceParams* _pr_dp = nullptr;
    EPRScanChannels _active_channel = EPRScanChannels::S11_S21;
    DS::PRRangeSliced* _scan_range = nullptr;
    DS::PRScanChannelCounter* _channel_counter = nullptr;
    QVector<DS::PRDataScanProcessor*> _processors;
    bool _cw_enabled_notice = false;
    bool _is_calibration_scan_active = false;
    bool _calib_gate_warned = false;
    bool _cw_request_active = false;
    // CW mode switched on: the first CW request follows the next signalFinishedIteration.
    QMetaObject::Connection _cw_one_shot;
};

} // namespace PR
} // namespace ZData
