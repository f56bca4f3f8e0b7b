#pragma once

// Data-scan service of the LINNET_TEST class: sweeps raw debug data with command 0xDA0D.
//
// Request: header options N, payload N frequencies in Hz (unsigned 64-bit, little-endian). Reply:
// header options M (points announced), payload M records of three little-endian float32 values
// (REFLECTED, INCIDENT, TRANSMITTED); record i belongs to frequency i of the request.
//
// What the chart views use (while the service is loaded):
//   - getScanRange(): start, stop and signalUpdated (a new range object on every load);
//   - hasScanData(): a reply of the current range has been parsed;
//   - getChannelPointsCount / copyChannelPoints: the channel buffers (position i holds point i of
//     the range: its frequency and the channel's value); a channel above 2 reads TRANSMITTED;
//   - signalParsedScanData(): emitted after each parsed reply.
//
// The sweep is continuous: each handled reply queues the next request; after the last slice the walk
// starts again at the first. At most one 0xDA0D element is queued or awaiting its reply. A reply that
// arrives after a stop, or that was asked for before the range last changed, is dropped and its slice
// requested again; nothing of an old range lands in the buffers. So is a reply that does not answer
// its slice in full: another point count than the slice's, a payload that is not exactly one record
// per point, or a value that is not finite (NaN, infinity) - the buffers only ever hold points that a
// reply carried.
//
// Code by role: sdltdatascan.cpp (life cycle, buffers, loop), sdltdatascan_settings.cpp ("Scan").

#include "core/common/isettingsrestorable.h"
#include "core/common/tcommandheader.h"
#include "core/common/tdevicereply.h"
#include "core/common/tscanpoint.h"
#include "core/common/tsingleton.h"
#include "core/services/abstract/asdatascan.h"
#include "core/services/dltest/dlttypes.h"

#include <QDataStream>
#include <QMetaObject>
#include <QVector>

namespace ZData {
namespace DM {
class CommandQueueElem;
} // namespace DM

namespace DLT {

namespace DS {
class DLTRangeSliced;
} // namespace DS

class SDLTDataScan : public ZData::Abstract::ASDataScan,
                     public ZCore::TSingleton<SDLTDataScan>,
                     public ZCore::ISettingsRestorable
{
    Q_OBJECT
    friend class ZCore::TSingleton<SDLTDataScan>;

public:
    static constexpr int RECORD_SIZE = 12;
    static constexpr int BUFFER_RESERVE = 1024;

    QString tag() const override { return QStringLiteral("SDLTDataScan"); }

    // Settings, group "Scan".
    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // Life cycle.
    bool loadConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    // Range and channel buffers (need the service loaded).
    bool hasScanData() const;
    DS::DLTRangeSliced* getScanRange() const { return _scan_range; }
    int getChannelPointsCount(EDLTScanChannels channel) const;
    // Empties out (keeping its capacity), then copies up to length points from start_idx, never past
    // the end of the buffer.
    void copyChannelPoints(EDLTScanChannels channel, int start_idx, int length,
                           QVector<ZData::TScanScalarPoint>& out) const;
    const QVector<ZData::TScanScalarPoint>& getChannelPoints(EDLTScanChannels channel) const;
    bool isValidPointIdx(EDLTScanChannels channel, int idx) const;
    // The index limited to the buffer; an empty buffer gives a zero point.
    ZData::TScanScalarPoint getChannelPoint(EDLTScanChannels channel, int idx) const;

    // Loop.
    void enqueueRequestScan();
    // Paused: rewinds now and emits signalFinishedIteration; otherwise rewinds after the next parsed
    // reply (one-shot, dropped when the link closes or the service unloads).
    void requestRewind();
    // Takes the next slice as a sent request would, without sending anything: the reply handed to
    // slotProcessScanData next is taken as its answer (benchmarks drive the reply path this way).
    QVector<quint64> takeNextSliceForReply();

    // Request flags, for diagnostics and tests.
    bool isScanRunning() const { return _is_running; }
    bool wasSent() const { return _was_sent; }
    bool wasReplied() const { return _was_replied; }
    bool isRequestQueued() const { return _is_queued; }

public slots:
    // Every reply the device link passes on; current_process may be null.
    void slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process, ZData::TDeviceReply device_reply);
    void slotProcessScanData(ZData::TDeviceReply device_reply);
    void slotPostDeviceStartup();
    void slotSerialPortClosed();
    void slotStart() override;
    void slotStop() override;
    void slotRewind();
    void slotResetScan() override;
    void slotClearBuffersData();

signals:
    void signalParsedScanData();

private:
    SDLTDataScan();
    ~SDLTDataScan() override;

    void requestDataScan(const ZData::TCommandHeader& header);
    // Why a reply cannot be taken as the answer to the last slice (empty when it can): another point
    // count than the slice's, a payload that is not exactly its records, or a value that is not
    // finite.
    QString refusalOf(const ZData::TDeviceReply& device_reply) const;
    // Parses up to slice_length records into the buffers from start_idx on; returns the points stored.
    int parseScanData(const QByteArray& payload, int start_idx, quint16 slice_length);
    void checkTerminationConditions();
    void resetRequestFlags();
    void dropRewindOneShot();
    QVector<ZData::TScanScalarPoint>& bufferOf(EDLTScanChannels channel);
    const QVector<ZData::TScanScalarPoint>& bufferOf(EDLTScanChannels channel) const;

    DS::DLTRangeSliced* _scan_range = nullptr;
    QVector<QVector<ZData::TScanScalarPoint>> _buffers;
    bool _is_running = false;
    bool _was_sent = false;
    bool _was_replied = false;
    // A 0xDA0D element is in the command queue and its sender has not run yet.
    bool _is_queued = false;
    // The request out was asked for the current range: cleared by every range change and by a stop,
    // so its reply is dropped.
    bool _is_expecting = false;
    QMetaObject::Connection _reply_connection;
    QMetaObject::Connection _rewind_one_shot;
};

} // namespace DLT
} // namespace ZData
