#pragma once

// Data-scan service of the VNA_VR class: owns the VR sweep (reflection, S11 only).
//
// What the charts, pages, traces and the calibration service use:
//   - getScanRange(): the range and its slicing, 124 points per request once the instrument has
//     started (a new object at every load, none after unload: listeners reconnect at each load);
//   - processed points: getProcessedPoints, getProcessedPointsCount, isValidPointIdx,
//     getProcessedPoint (index clamped; a 0 Hz, 0 point when there is none), copyProcessedPoints;
//     raw points for the calibration sweep: getRawPoints, copyRawPoints; hasScanData();
//   - signals of one processed slice, in order: signalParsedScanChannelData(start, length),
//     signalProcessedScanChannelData, signalReportScanProgress(percent), then
//     signalProcessedLastSlice (base) once the range has handed out its last slice, then
//     signalPreparingNextIteration (base); signalClearedBufferData whenever the range changes or is
//     rewound;
//   - loop control: requestRewind(), setIsPaused (base), setUseCWMode / setCWModeValue (CW over
//     0xD1C4, payload the frequency as u64 little-endian, options 0; its reply only finishes its
//     queue element);
//   - post-processing switches and values, time averaging, the "Scan" settings group (the vector
//     data-scan base), setPostProcess / storeElDelayValue / storeRefResistValue (the restore's steps).
//
// Scan request 0xDA00, options 0, payload: bandwidth index (the calibration service's), n (1..124),
// n frequencies as u64 little-endian. Reply: count and an unused value (floats), then (re, im) per
// frequency. Only a device running its main application gets scan requests.
// GUI thread only.

#include "core/common/tcommandheader.h"
#include "core/common/tfrequency.h"
#include "core/common/tscanpoint.h"
#include "core/common/tsingleton.h"
#include "core/services/VNA/avnadatascan.h"
#include "core/services/VR/vrtypes.h"

#include <QVector>

namespace ZData {
namespace VR {

class SVRCalibration;
class SVRDeviceParams;

namespace DS {
class VRDataScanAccumulator;
class VRDataScanProcessor;
class VRRangeSliced;
} // namespace DS

class SVRDataScan : public ZData::VNA::AVNADataScan, public ZCore::TSingleton<SVRDataScan>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SVRDataScan>;

public:
    QString tag() const override { return QStringLiteral("SVRDataScan"); }

    // Life cycle.
    void resolveServices() override;
    bool loadConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    DS::VRRangeSliced* getScanRange() const { return _scan_range; }
    DS::VRDataScanAccumulator* getAccumulator() const { return _accumulator; }
    DS::VRDataScanProcessor* getProcessor() const { return _processor; }
    bool hasScanData() const;
    EVRScanPP getPostProcess() const { return EVRScanPP(_post_process); }

    // Processed and raw points.
    const QVector<ZData::TScanPoint>& getProcessedPoints() const;
    int getProcessedPointsCount() const;
    bool isValidPointIdx(quint16 idx) const;
    ZData::TScanPoint getProcessedPoint(int idx) const;
    // out emptied, then up to count points from start (never past the last point; none for a start
    // outside the points).
    void copyProcessedPoints(int start, quint16 count, QVector<ZData::TScanPoint>* out) const;
    const QVector<ZData::TScanPoint>& getRawPoints() const;
    void copyRawPoints(int start, quint16 count, QVector<ZData::TScanPoint>* out) const;

    // Progress of the pass: slices processed / slices of a pass x 100.
    float getProgressPercent() const;
    void resetProgress() { _slice_counter = 0; }

    // The restore's steps: a switch set or cleared with the pipeline rebuilt and
    // signalChangedPostProcess, but no reprocessing; values clamped and stored without a signal.
    void setPostProcess(EVRScanPP bit, bool on);
    void storeElDelayValue(int ps);
    void storeRefResistValue(quint16 ohm);
    void rebuildPipeline();
    // The pipeline's bypass is the opposite of on.
    void setPipelineEnabled(bool on);
    void clearProcessedPoints() override;
    // Runs the processor over the accumulator's output, sets has-data when asked, emits
    // signalProcessedScanChannelData.
    void processScanData(bool set_has_data) override;

    // CW mode: on pauses the sweep and sends the CW frequency; off resumes the sweep.
    void setUseCWMode(bool on);
    void setCWModeValue(ZCommon::TFrequency value) override;

public slots:
    void slotStartedCalibration();
    void slotFinishedCalibration();
    void slotPostDeviceStartup();
    void slotClearBufferData();

signals:
    void signalParsedScanChannelData(uint start_idx, ushort slice_length);
    void signalProcessedScanChannelData();
    void signalClearedBufferData();
    void signalChangedPostProcess(ZData::VR::EVRScanPP changing_pp, bool is_enabled);

protected:
    ZData::DS::ARangeSliced* slicedRange() const override;
    bool mayEnqueue() override;
    QByteArray buildScanPayload(const QVector<quint64>& slice, quint16& options) override;
    bool routeDeviceReply(const ZData::TDeviceReply& device_reply) override;
    bool refusesNonFiniteValues() const override { return true; }
    void parseScanReply(const QByteArray& payload, int start_idx, int count) override;
    void emitParsedScanData(uint start_idx, ushort count) override;
    void rebuildPipelines() override;
    void emitChangedPostProcess(quint16 bit, bool on) override;
    void emitClearedBuffers() override;
    bool readDeviceScanRange(std::optional<quint64>& min, std::optional<quint64>& max) override;

private:
    SVRDataScan();
    ~SVRDataScan() override;

    void requestCWMode(const ZData::TCommandHeader& header);
    void pushCWRequest();
    void deleteResources();

    SVRCalibration* _vr_calib = nullptr;
    SVRDeviceParams* _vr_dp = nullptr;
    DS::VRRangeSliced* _scan_range = nullptr;
    DS::VRDataScanAccumulator* _accumulator = nullptr;
    DS::VRDataScanProcessor* _processor = nullptr;
};

} // namespace VR
} // namespace ZData
