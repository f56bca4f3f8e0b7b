// The PR parts of the sweep loop: the scan request's payload and options, the replies of both
// channels, the calibration gate, the system stop and CW mode.
//
// Scan request payload (little-endian): bandwidth index (1 byte), n (1 byte, 1..255), n frequencies
// in whole Hz (8 bytes each, signed); header options = the active channel. Reply payload: count and
// a second value (floats), then per point (re, im) of the requested channel, or (S11 re, S11 im,
// S21 re, S21 im) when both are requested. A CW request carries one frequency with options 0; its
// reply is not parsed.

#include "core/services/PR/sprdatascan.h"

#include "core/common/enumprinter.h"
#include "core/common/zassert.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/PR/ds/prdatascanaccumulator.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/ds/prscanchannelcounter.h"
#include "core/services/PR/sprcalibration.h"

#include <QDebug>
#include <QtEndian>

#include <cstring>

namespace ZData {
namespace PR {

namespace {

constexpr quint16 SCAN_COMMAND = quint16(ZData::EDeviceCommands::DA_GET_SCAN_DATA);

// The float at byte offset; 0 where the payload ends early.
float floatAt(const QByteArray& payload, int offset)
{
    if (offset < 0 || offset + 4 > payload.size())
        return 0.0f;
    const quint32 bits = qFromLittleEndian<quint32>(payload.constData() + offset);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

void appendFrequency(QByteArray& payload, quint64 frequency_hz)
{
    char bytes[8];
    qToLittleEndian<qint64>(qint64(frequency_hz), bytes);
    payload.append(bytes, 8);
}

} // namespace

bool SPRDataScan::mayEnqueue()
{
    if (_pr_calib && !_is_calibration_scan_active
        && _pr_calib->getCalibState() == SPRCalibration::ECalibrationState::Failed) {
        if (!_calib_gate_warned) {
            qWarning().noquote() << tag()
                                 << ">> calibration state prevents enqueuing scan: "
                                        + QString::number(int(_pr_calib->getCalibState()));
            _calib_gate_warned = true;
        }
        return false;
    }
    if (_pr_calib)
        _calib_gate_warned = false;
    return true;
}

QByteArray SPRDataScan::buildScanPayload(const QVector<quint64>& slice, quint16& options)
{
    QByteArray payload;
    payload.reserve(2 + 8 * slice.size());
    payload.append(char(_pr_calib ? _pr_calib->getBandwidthIdx() : 0));
    payload.append(char(quint8(slice.size())));
    for (quint64 frequency : slice)
        appendFrequency(payload, frequency);
    options = quint16(_active_channel);
    return payload;
}

void SPRDataScan::requestCWData(const ZData::TCommandHeader& header)
{
    QByteArray payload;
    payload.append(char(_pr_calib ? _pr_calib->getBandwidthIdx() : 0));
    payload.append(char(1));
    appendFrequency(payload, _cw_value.toWholeHz());
    qInfo().noquote() << tag()
                      << ">> requesting set generator mode for value: " + QString::number(_cw_value.toWholeHz());
    ZData::MDevice::instance().sendRequest(header.command(), payload, 0);
}

void SPRDataScan::pushCWRequest()
{
    ZData::DM::CommandQueue::instance().push(
        SCAN_COMMAND, [this](const ZData::TCommandHeader& header) { requestCWData(header); }, 0, false);
}

bool SPRDataScan::routeDeviceReply(const ZData::TDeviceReply& device_reply)
{
    if (device_reply.header.command() == SCAN_COMMAND) {
        if (_cw_request_active) {
            _is_expecting = false;
            _was_sent = false;
            _was_replied = true;
            if (_cw_enabled_notice) {
                _cw_enabled_notice = false;
                emit signalCWModeEnabledSent();
            }
        } else {
            slotProcessDataScan(device_reply);
        }
    }
    return true;
}

void SPRDataScan::parseScanReply(const QByteArray& payload, int start_idx, int count)
{
    if (_active_channel == EPRScanChannels::S11_S21)
        parseBothChannelsData(payload, start_idx, count);
    else
        parseChannelData(_active_channel, payload, start_idx, count);
}

void SPRDataScan::emitParsedScanData(uint start_idx, ushort count)
{
    emit signalParsedScanChannelData(_active_channel, start_idx, count);
}

void SPRDataScan::parseChannelData(EPRScanChannels channel, const QByteArray& payload, int start_idx, int count)
{
    const QVector<quint64>& frequencies = _scan_range->getSliceFrequencies();
    QVector<ZData::TScanPoint> points(count);
    for (int i = 0; i < count; ++i) {
        const int offset = 8 + 8 * i;
        points[i] = ZData::TScanPoint(frequencies.value(i), {floatAt(payload, offset), floatAt(payload, offset + 4)});
    }
    DS::PRDataScanAccumulator* accumulator = accumulatorOf(channel);
    if (accumulator)
        accumulator->addPoints(points, quint16(start_idx), quint16(count));
}

void SPRDataScan::parseBothChannelsData(const QByteArray& payload, int start_idx, int count)
{
    const QVector<quint64>& frequencies = _scan_range->getSliceFrequencies();
    QVector<ZData::TScanPoint> s11(count);
    QVector<ZData::TScanPoint> s21(count);
    for (int i = 0; i < count; ++i) {
        const int offset = 8 + 16 * i;
        s11[i] = ZData::TScanPoint(frequencies.value(i), {floatAt(payload, offset), floatAt(payload, offset + 4)});
        s21[i] = ZData::TScanPoint(frequencies.value(i), {floatAt(payload, offset + 8), floatAt(payload, offset + 12)});
    }
    if (_accumulators.size() >= 2) {
        _accumulators.at(0)->addPoints(s11, quint16(start_idx), quint16(count));
        _accumulators.at(1)->addPoints(s21, quint16(start_idx), quint16(count));
    }
}

void SPRDataScan::dropPendingOneShots()
{
    AVNADataScan::dropPendingOneShots();
    if (_cw_one_shot)
        disconnect(_cw_one_shot);
    _cw_one_shot = QMetaObject::Connection();
}

void SPRDataScan::requestSystemStop()
{
    requestAtIterationBoundary(static_cast<BoundaryAction>(&SPRDataScan::slotSystemStop));
}

void SPRDataScan::slotSystemStop()
{
    qWarning().noquote() << tag() << ">> slotSystemStop..";
    setIsPaused(true, true);
}

void SPRDataScan::setUseCWMode(bool on)
{
    _cw_request_active = false;
    if (on == _use_cw_mode)
        return;
    _use_cw_mode = on;
    qInfo().noquote() << tag() << QStringLiteral(">> changed cw mode to: %1").arg(on ? "true" : "false");
    emit signalChangedUseCWMode(on);
    if (on) {
        qWarning().noquote() << tag() << ">> shutting down scanner..";
        _cw_one_shot = connect(this, &SPRDataScan::signalFinishedIteration, this, [this] {
            disconnect(_cw_one_shot);
            _cw_one_shot = QMetaObject::Connection();
            _cw_request_active = true;
            _cw_enabled_notice = true;
            pushCWRequest();
        });
        requestSystemStop();
        return;
    }
    // Switched off before the sweep came to rest: the stop and the CW request are no longer wanted.
    if (_cw_one_shot) {
        disconnect(_cw_one_shot);
        _cw_one_shot = QMetaObject::Connection();
        _boundary_actions.removeOne(static_cast<BoundaryAction>(&SPRDataScan::slotSystemStop));
    }
    qWarning().noquote() << tag() << ">> firing up scanner..";
    setIsPaused(false, true);
    emit signalCWModeEnabledSent();
}

void SPRDataScan::setCWModeValue(ZCommon::TFrequency value)
{
    _cw_value = value;
    qDebug().noquote() << tag() << ">> changed cw value to: " + QString::number(_cw_value.toWholeHz());
    if (_use_cw_mode)
        pushCWRequest();
}

void SPRDataScan::onLinkClosed()
{
    _cw_enabled_notice = false;
    _cw_request_active = false;
    _is_calibration_scan_active = false;
}

void SPRDataScan::beforeRestoreSettings()
{
    setActiveChannel(EPRScanChannels::S11);
}

void SPRDataScan::afterRestoreSettings()
{
    // Charts registered before this restore keep their channel swept.
    if (_channel_counter)
        _channel_counter->announceTarget();
}

} // namespace PR
} // namespace ZData
