#pragma once

// Data-scan service of the SSA class: sweeps up to four scan ranges, those whose chart view is
// switched on (view i shows range i), in ascending order (FIRST alone while none is on or while the
// generator runs in S21), and drives the tracking generator.
//
// Sweep loop: one 0xDA00 request at a time, for the next slice of the current range. At most one
// is queued or awaiting its reply. A reply is stored into the range and at the slice index it was
// asked for (both remembered when it was sent) and range FIRST's points run through the
// processing pipeline; then the rotation moves on when the range handed out its last slice, and
// the next request is queued. A reply is dropped ("dropping scan request") when it is no longer
// wanted (pause, reset, closed link: the slice is asked again) or when its range changed after it
// went out (window, points, profile: the walk already restarted). Replies hold n = payload / 8
// points (n frequencies in MHz, then n levels), at most as many as asked for. A reply with fewer
// points than asked for, a value that is not a finite number or a frequency outside the slice is
// not stored: a warning, and the slice is asked for again. No buffer holds a point no reply carried.
//
// Iteration boundary: signalPreparingNextIteration between two requests; a rewind or a system stop
// asked for while a request is queued or awaited runs there, and signalFinishedIteration follows
// when the loop comes to rest (paused). While paused or idle both act at once and emit
// signalFinishedIteration before returning.
//
// What the SSA charts, marks, traces, pages and the calibration service use:
//   - getScanRange / getAccumulator per range; getCurrentPoints (FIRST: the processed points),
//     getRawPoints, copies, getProcessedPoint (index clamped), hasScanData;
//   - signals of one processed slice, in order: signalParsedScanRangeData(range, start, length),
//     signalProcessedScanRangeData(range), then from the termination check
//     signalProcessedLastRangeSlice(range about to be swept again) and the base's
//     signalPreparingNextIteration; signalClearedBuffersData(range) when a range's buffers were
//     cleared (its window or profile changed);
//   - updateActiveRangesCount(range, on) from each SSA chart view's switch on and off;
//   - getScanGenerator (exists while loaded); requestRewind, requestSystemStop, setIsPaused (base);
//   - the post-processing flag word (bit 0: through-normalisation of FIRST) and its controls;
//   - the trace-holder buffer the chart views fill and the trace holder reads.
// Accessors on an unloaded service return null, empty, false or the zero point.
//
// Settings: group "Scan": the generator's sub-group and the array "ranges" (one element per range).
// The profile is applied only after the instrument's options were parsed (its limits are known);
// the restore then pulls the RF input and output indexes into the instrument's lists and queues a
// 0xDA01 with the restored generator state.
//
// Code by role: sssadatascan.cpp (life cycle, settings, reactions, accessors), sssadatascan_loop.cpp
// (requests, replies, rotation, pause, rewind, generator requests). GUI thread only.

#include "core/common/enums.h"
#include "core/common/isettingsrestorable.h"
#include "core/common/tcommandheader.h"
#include "core/common/tdevicereply.h"
#include "core/common/tsingleton.h"
#include "core/services/abstract/asdatascan.h"
#include "core/services/ssa/ds/ssascanpoint.h"
#include "core/services/ssa/ssatypes.h"

#include <QMetaObject>
#include <QPointF>
#include <QVector>
#include <QtAlgorithms>

namespace ZData {
namespace DM {
class CommandQueueElem;
} // namespace DM

namespace SSA {

class SSSACalibration;
class SSSADeviceParams;

namespace DS {
class SSADataScanAccumulator;
class SSADataScanProcessor;
class SSARangeSliced;
class SSAScanGenerator;
} // namespace DS

class SSSADataScan : public ZData::Abstract::ASDataScan,
                     public ZCore::TSingleton<SSSADataScan>,
                     public ZCore::ISettingsRestorable
{
    Q_OBJECT
    friend class ZCore::TSingleton<SSSADataScan>;

public:
    // The scan request's payload size.
    static constexpr int SCAN_REQUEST_SIZE = 21;

    QString tag() const override { return QStringLiteral("SSSADataScan"); }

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

    // Ranges and points.
    DS::SSARangeSliced* getScanRange(ESSARangeNo range_no) const;
    DS::SSARangeSliced* getCurrentScanRange() const { return getScanRange(_current_range); }
    DS::SSADataScanAccumulator* getAccumulator(ESSARangeNo range_no) const;
    DS::SSADataScanAccumulator* getCurrentAccumulator() const { return getAccumulator(_current_range); }
    const QVector<DS::SSAScanPoint>& getCurrentPoints(ESSARangeNo range_no) const;
    void copyProcessedPoints(ESSARangeNo range_no, QVector<DS::SSAScanPoint>* out) const;
    const QVector<DS::SSAScanPoint>& getRawPoints(ESSARangeNo range_no) const;
    void copyRawPoints(ESSARangeNo range_no, QVector<DS::SSAScanPoint>* out) const;
    int getPointsCount(ESSARangeNo range_no) const;
    bool isValidPointIdx(ESSARangeNo range_no, quint16 idx) const;
    DS::SSAScanPoint getProcessedPoint(ESSARangeNo range_no, int idx) const;
    bool hasScanData(ESSARangeNo range_no) const;
    DS::SSAScanGenerator* getScanGenerator() const { return _scan_generator; }
    quint16 getActiveViewsCount() const { return quint16(qPopulationCount(_shown_ranges)); }
    // Whether the chart view of range_no is switched on.
    bool isRangeShown(ESSARangeNo range_no) const;
    ESSARangeNo getCurrentRangeNo() const { return _current_range; }
    ESSARangeNo getNextRangeNo() const { return _next_range; }
    quint16 getMaxRanges() const { return _max_ranges; }
    bool isOptionsParsed() const { return _options_parsed; }

    // The hold curve the chart views compute (x: MHz, y: level); an empty input changes nothing.
    void setTraceHolderData(const QVector<QPointF>& points);
    QVector<DS::SSAScanPoint>& getTraceHolderData() { return _trace_holder_points; }

    // Post-processing.
    ESSAScanPP getPostProcess() const { return _post_process; }
    void setPostProcess(ESSAScanPP pp, bool enabled);
    // Bit 0, then the range's held data processed again.
    void setCalibrationEnabled(ESSARangeNo range_no, bool enabled);
    bool isCalibrationEnabled() const { return hasFlag(_post_process, ESSAScanPP::CALIBRATION); }
    void reapplyPostProcess();
    void setPipelineEnabled(bool enabled);

    // Chart views: the view of range_no switched on (true) or off (false). The rotation then visits
    // exactly the ranges shown; a current range no longer shown gives way to the lowest one shown. A
    // switch to the state the view already has, or a range no view shows, is ignored with a warning.
    void updateActiveRangesCount(ESSARangeNo range_no, bool switched_on);

    // Loop.
    void enqueueRequestScan();
    void enqueueRequestSetGenerator();
    void requestRewind(ESSARangeNo range_no);
    void requestSystemStop();
    // Request state, for diagnostics and tests: a 0xDA00 is queued (its sender has not run) / sent
    // and awaiting its reply / its reply still counts.
    bool isRequestQueued() const { return _is_queued; }
    bool isRequestAwaited() const { return _is_awaited; }
    bool isExpecting() const { return _is_expecting; }
    // Takes the current range's next slice as a sent request would, without sending anything: the
    // reply handed to processScanReply next is taken as its answer. Lets the benchmark drive the
    // reply path (parsing, accumulators, processor, signals) with no link or queue. False while
    // unloaded.
    bool takeNextSliceForReply(quint16* start_idx = nullptr, quint16* count = nullptr);
    // A 0xDA00 reply, as slotProcessDeviceReply hands it on.
    void processScanReply(const ZData::TDeviceReply& device_reply);

public slots:
    void slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process, ZData::TDeviceReply device_reply);
    void slotStart() override;
    void slotStop() override;
    void slotResetScan() override;
    void slotRewind(ZData::SSA::ESSARangeNo range_no);
    void slotSystemStop();
    void slotScanRangeReachedEnd();
    void slotPostDeviceStartup();
    void slotSerialPortClosed();
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotProcessScanRange();
    void slotFinishedParsingDeviceParams();
    void slotStartedCalibration();
    void slotFinishedCalibration();
    void slotClearBuffersData(ZData::SSA::ESSARangeNo range_no);
    void slotScanGeneratorModeChanged();
    void slotScanGeneratorRFOIndexChanged();
    void slotScanGeneratorTargetFreqChanged();

signals:
    void signalProcessedScanRange();
    void signalParsedScanRangeData(ZData::SSA::ESSARangeNo range_no, quint16 start_idx, quint16 slice_length);
    void signalProcessedScanRangeData(ZData::SSA::ESSARangeNo range_no);
    void signalClearedBuffersData(ZData::SSA::ESSARangeNo range_no);
    void signalChangedPostProcess(ZData::SSA::ESSAScanPP changing_pp, bool is_enabled);
    void signalProcessedLastRangeSlice(ZData::SSA::ESSARangeNo range_no);
    // Declared for the pages; the SSA class has no CW mode and never emits it.
    void signalChangedUseCWMode(bool cw_mode_enabled);

private:
    // A rewind (with its range) or a system stop waiting for the iteration boundary.
    struct BoundaryAction
    {
        bool rewind = false;
        ESSARangeNo range_no = ESSARangeNo::FIRST;
    };

    SSSADataScan();
    ~SSSADataScan() override;

    // sssadatascan.cpp
    void deleteResources();
    void clearDataScanProcessorData();
    void clearDataScanAccumulatorsData();
    void rebuildPipeline();
    void setPostProcessFlag(bool enabled);
    void updateMaxRanges();
    // The ranges the rotation visits, one bit each: those shown, or FIRST alone while none is shown
    // or while max ranges is 1.
    quint8 rotationRanges() const;
    bool isInRotation(ESSARangeNo range_no) const;
    // Whether a request may name range_no: one of the rotation, or one whose view is on (in S21 the
    // range a rewind kept to come next is swept once more after FIRST).
    bool mayRequestRange(ESSARangeNo range_no) const;
    // The range of the rotation after range_no, in ascending order, wrapping round.
    ESSARangeNo rotationRangeAfter(ESSARangeNo range_no) const;
    // The lowest range of the rotation.
    ESSARangeNo firstRotationRange() const;
    // After max ranges changed: a current range outside the rotation moves onto its lowest range
    // (the next one follows it there); a next range no request may name (its view is off) becomes
    // the range after the current one.
    void dropRangesNotShown();
    // The generator mode's effects on the scan: FIRST's slice profile, max ranges, the
    // post-processing bit, the arrangement notification for S21.
    void applyGeneratorModeEffects();
    // Every range's RF input index into the instrument's RF input list and the generator's output
    // index into its allowed outputs (after the option list and after every profile restore).
    void clampDeviceIndexes();

    // sssadatascan_loop.cpp
    void requestDataScan(const ZData::TCommandHeader& header);
    void requestSetGenerator(const ZData::TCommandHeader& header);
    void takeNextSlice(DS::SSARangeSliced& scan_range, qint64& start_hz, qint64& stop_hz, qint16& count);
    // Where the points of the request in flight may lie (MHz): low and high with the tolerance, in
    // 32-bit floats; first and last the slice's own grid points, for the messages.
    struct SliceBounds
    {
        float low = 0.0f;
        float high = 0.0f;
        double first_mhz = 0.0;
        double last_mhz = 0.0;
    };
    SliceBounds sliceBounds(const DS::SSARangeSliced& scan_range) const;
    // Parses the reply's points; false when one is not a finite number or lies outside the bounds.
    bool parseScanReply(const QByteArray& payload, int stored, QVector<DS::SSAScanPoint>& points,
                        const SliceBounds& bounds) const;
    // Why the parsed points of the request in flight cannot be stored; empty when they can.
    QString shortReplyText(int held) const;
    QString scanReplyFault(const QVector<DS::SSAScanPoint>& points, const SliceBounds& bounds) const;
    // A reply not stored: the fault (if any) logged, the slice handed out again, the loop goes on.
    void askSliceAgain(DS::SSARangeSliced& scan_range, const QString& fault);
    // FIRST's points processed again: whole, or (slice_count >= 0) after the accumulator stored only
    // that slice.
    void processRangeData(ESSARangeNo range_no, int slice_start = 0, int slice_count = -1);
    void advanceRange();
    void updateNextRange();
    void checkTerminationConditions();
    void atIterationBoundary(const BoundaryAction& action);
    void runBoundaryAction(const BoundaryAction& action);
    bool runBoundaryActions();
    void resetRequestFlags();

    SSSACalibration* _ssa_calib = nullptr;
    SSSADeviceParams* _ssa_dp = nullptr;
    quint16 _max_ranges = 1;
    // The ranges whose chart view is switched on, one bit each (bit i: range i); their count is the
    // number of views switched on.
    quint8 _shown_ranges = 0;
    ESSARangeNo _current_range = ESSARangeNo::FIRST;
    ESSARangeNo _next_range = ESSARangeNo::FIRST;
    QVector<DS::SSADataScanAccumulator*> _accumulators;
    DS::SSADataScanProcessor* _data_scan_processor = nullptr;
    DS::SSAScanGenerator* _scan_generator = nullptr;
    ESSAScanPP _post_process = ESSAScanPP::NONE;
    bool _is_expecting = false;
    bool _range_finished = false;
    bool _options_parsed = false;
    QVector<DS::SSAScanPoint> _trace_holder_points;

    // Loop bookkeeping.
    bool _is_queued = false;
    bool _is_awaited = false;
    // Between a reply's parsing and the next request (boundary requests wait for its end).
    bool _is_handling = false;
    // What the request in flight asked for.
    ESSARangeNo _request_range = ESSARangeNo::FIRST;
    quint16 _request_start = 0;
    quint16 _request_count = 0;
    quint32 _request_generation = 0;
    // Per range: counts the range's changes (signalUpdated); a reply asked for before a change is stale.
    QVector<quint32> _range_generations;
    QVector<BoundaryAction> _boundary_actions;
    QVector<QMetaObject::Connection> _range_connections;
    QMetaObject::Connection _reply_connection;
};

} // namespace SSA
} // namespace ZData
