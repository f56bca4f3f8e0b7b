/*
 * Provides the VNA_VR data scan's device-specific hooks for the shared scan loop. For each slice
 * it builds a request holding the bandwidth index, the frequency count and 8-byte frequencies. It
 * routes replies by command, parses the scan reply floats into points for the accumulator, and
 * runs the processor over the accumulator's output. The range, processor and accumulator exist
 * only between loadResources and unloadResources; getters fall back to a static empty vector in
 * between. The calibration service's start and finish signals bypass, then restore and clear, the
 * pipeline and accumulator. CW mode pauses the sweep and queues one CW request for each change.
 */
#include "core/services/VR/svrdatascan.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/stm/msettings.h"
#include "core/services/VR/ds/vrdatascanaccumulator.h"
#include "core/services/VR/ds/vrdatascanprocessor.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdeviceparams.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace ZData {
namespace VR {

namespace {

constexpr quint16 SCAN_COMMAND = quint16(ZData::EDeviceCommands::DA_GET_SCAN_DATA);
// Replies with this command are consumed by routeDeviceReply without processing.
constexpr quint16 CW_COMMAND = 0xD1C4;

// The float at byte offset; 0 where the payload ends early.
float floatAt(const QByteArray& payload, int offset)
{
    // Bounds example: in a 12-byte payload, offset 8 reads the last four bytes, while offset 12
    // returns 0.
    if (offset < 0 || offset + 4 > payload.size())
        return 0.0f;
    const quint32 bits = qFromLittleEndian<quint32>(payload.constData() + offset);
    float value = 0.0f;
    // The bits are copied into the float instead of being reinterpreted through a cast.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

void appendFrequency(QByteArray& payload, quint64 frequency_hz)
{
    char bytes[8];
    // Eight bytes, least significant first.
    qToLittleEndian<quint64>(frequency_hz, bytes);
    payload.append(bytes, 8);
}

const QVector<ZData::TScanPoint>& emptyPoints()
{
    // Lets getters return a reference while nothing is loaded.
    static const QVector<ZData::TScanPoint> empty;
    return empty;
}

void copyPoints(const QVector<ZData::TScanPoint>& source, int start, quint16 count, QVector<ZData::TScanPoint>* out)
{
    if (!out)
        return;
    out->clear();
    // out is cleared first, so a zero count or a start outside the source leaves it empty.
    if (count == 0 || start < 0 || start >= source.size())
        return;
    // Clipping example: with 100 source points, start 90 and count 20 copy 10 points.
    const int n = std::min(int(count), source.size() - start);
    out->resize(n);
    std::copy(source.cbegin() + start, source.cbegin() + start + n, out->begin());
}

} // namespace

SVRDataScan::SVRDataScan()
{
    // Starts in the unloaded state: paused, no resources, request flags reset.
    unloadResources();
}

SVRDataScan::~SVRDataScan()
{
    dropPendingOneShots();
    deleteResources();
}

// ---- life cycle ---------------------------------------------------------------------------------

void SVRDataScan::resolveServices()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_VR);
    // qobject_cast yields null when the preset holds another type; both results are asserted
    // below.
    _vr_calib = preset ? qobject_cast<SVRCalibration*>(preset->getCalibration()) : nullptr;
    _vr_dp = preset ? qobject_cast<SVRDeviceParams*>(preset->getDeviceParams()) : nullptr;
    Z_ASSERT((_vr_calib) != nullptr);
    Z_ASSERT((_vr_dp) != nullptr);
}

void SVRDataScan::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // Deleting first keeps a repeated load from leaking the previous objects.
    deleteResources();
    _scan_range = new DS::VRRangeSliced();
    _processor = new DS::VRDataScanProcessor();
    // The pipeline is built from the current post-process flags.
    _processor->rebuildPipeline(_post_process);
    _accumulator = new DS::VRDataScanAccumulator(this);
    _accumulators = {_accumulator};
}

void SVRDataScan::deleteResources()
{
    delete _scan_range;
    _scan_range = nullptr;
    delete _processor;
    _processor = nullptr;
    // The list is emptied before the accumulator it points to is deleted.
    _accumulators.clear();
    delete _accumulator;
    _accumulator = nullptr;
}

void SVRDataScan::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    dropPendingOneShots();
    setIsPaused(true, false);
    delete _scan_range;
    _scan_range = nullptr;
    slotClearBufferData();
    deleteResources();
    resetRequestFlags();
}

bool SVRDataScan::loadConnections()
{
    Z_ASSERT((_scan_range) != nullptr);
    qDebug().noquote() << tag() << ">> loadConnections..";
    auto& settings = ZCore::MSettings::instance();
    connectLink();
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, this,
            &SVRDataScan::slotPostDeviceStartup);
    if (_vr_calib) {
        connect(_vr_calib, &SVRCalibration::signalStartedCalibration, this, &SVRDataScan::slotStartedCalibration);
        connect(_vr_calib, &SVRCalibration::signalFinishedCalibration, this, &SVRDataScan::slotFinishedCalibration);
    }
    if (_scan_range)
        connect(_scan_range, &DS::VRRangeSliced::signalUpdated, this, &SVRDataScan::slotClearBufferData);
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &SVRDataScan::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SVRDataScan::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SVRDataScan::restoreSettings);
    return true;
}

bool SVRDataScan::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    auto& settings = ZCore::MSettings::instance();
    disconnectLink();
    disconnect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, this,
               &SVRDataScan::slotPostDeviceStartup);
    if (_vr_calib) {
        disconnect(_vr_calib, &SVRCalibration::signalStartedCalibration, this, &SVRDataScan::slotStartedCalibration);
        disconnect(_vr_calib, &SVRCalibration::signalFinishedCalibration, this, &SVRDataScan::slotFinishedCalibration);
    }
    if (_scan_range)
        disconnect(_scan_range, &DS::VRRangeSliced::signalUpdated, this, &SVRDataScan::slotClearBufferData);
    disconnect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &SVRDataScan::generateDefaultSettings);
    disconnect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SVRDataScan::saveSettings);
    disconnect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SVRDataScan::restoreSettings);
    dropPendingOneShots();
    return true;
}

// ---- hooks of the shared loop ---------------------------------------------------------------------

ZData::DS::ARangeSliced* SVRDataScan::slicedRange() const
{
    return _scan_range;
}

bool SVRDataScan::mayEnqueue()
{
    // Requests are queued only while the device is in its MAINAPP state.
    return ZData::MDevice::instance().deviceInfo().state() == ZData::EDeviceStates::MAINAPP;
}

QByteArray SVRDataScan::buildScanPayload(const QVector<quint64>& slice, quint16& options)
{
    QByteArray payload;
    // Two header bytes plus eight per frequency; three frequencies give 26 bytes.
    payload.reserve(2 + 8 * slice.size());
    payload.append(char(_vr_calib ? _vr_calib->getBandwidthIdx() : 0));
    // The count occupies a single byte.
    payload.append(char(quint8(slice.size())));
    for (quint64 frequency : slice)
        appendFrequency(payload, frequency);
    options = 0;
    return payload;
}

bool SVRDataScan::routeDeviceReply(const ZData::TDeviceReply& device_reply)
{
    const quint16 command = device_reply.header.command();
    if (command == CW_COMMAND)
        return true;
    if (command == SCAN_COMMAND) {
        slotProcessDataScan(device_reply);
        return true;
    }
    // Another service's reply: that service finishes its element.
    return false;
}

void SVRDataScan::parseScanReply(const QByteArray& payload, int start_idx, int count)
{
    if (!_scan_range || !_accumulator)
        return;
    const QVector<quint64>& frequencies = _scan_range->getSliceFrequencies();
    QVector<ZData::TScanPoint> points(count);
    for (int i = 0; i < count; ++i) {
        // The first 8 reply bytes are skipped; each point then takes two floats. Past the end of
        // the slice, value(i) gives a frequency of 0.
        const int offset = 8 + 8 * i;
        points[i] = ZData::TScanPoint(frequencies.value(i), {floatAt(payload, offset), floatAt(payload, offset + 4)});
    }
    _accumulator->addPoints(points, quint16(start_idx), quint16(count));
}

void SVRDataScan::emitParsedScanData(uint start_idx, ushort count)
{
    emit signalParsedScanChannelData(start_idx, count);
}

void SVRDataScan::processScanData(bool set_has_data)
{
    if (!_processor || !_accumulator)
        return; // unloaded
    // The processor works on the accumulator's output, not on the raw points.
    _processor->process(_accumulator->getOutput());
    if (set_has_data && _scan_range)
        _scan_range->setHasData(true);
    emit signalProcessedScanChannelData();
}

void SVRDataScan::rebuildPipelines()
{
    rebuildPipeline();
}

void SVRDataScan::emitChangedPostProcess(quint16 bit, bool on)
{
    emit signalChangedPostProcess(EVRScanPP(bit), on);
}

void SVRDataScan::clearProcessedPoints()
{
    if (_processor)
        _processor->getProcessedPoints().clear();
}

void SVRDataScan::emitClearedBuffers()
{
    emit signalClearedBufferData();
}

bool SVRDataScan::readDeviceScanRange(std::optional<quint64>& min, std::optional<quint64>& max)
{
    Z_ASSERT((_vr_dp) != nullptr);
    if (!_vr_dp)
        return false;
    min = _vr_dp->getScanRangeMin();
    max = _vr_dp->getScanRangeMax();
    return true;
}

// ---- buffers, points, post-processing -----------------------------------------------------------

void SVRDataScan::slotClearBufferData()
{
    qDebug().noquote() << tag() << ">> slotClearBufferData..";
    clearBuffers();
}

bool SVRDataScan::hasScanData() const
{
    return _scan_range && _scan_range->hasData();
}

const QVector<ZData::TScanPoint>& SVRDataScan::getProcessedPoints() const
{
    return _processor ? _processor->getProcessedPoints() : emptyPoints();
}

int SVRDataScan::getProcessedPointsCount() const
{
    return getProcessedPoints().size();
}

bool SVRDataScan::isValidPointIdx(quint16 idx) const
{
    // idx is unsigned, so only the upper bound needs a check.
    return int(idx) < getProcessedPointsCount();
}

ZData::TScanPoint SVRDataScan::getProcessedPoint(int idx) const
{
    const QVector<ZData::TScanPoint>& points = getProcessedPoints();
    if (points.isEmpty())
        return ZData::TScanPoint();
    // Clamped instead of rejected: with 201 points, -3 gives point 0 and 500 gives point 200.
    return points.at(std::max(0, std::min(idx, points.size() - 1)));
}

void SVRDataScan::copyProcessedPoints(int start, quint16 count, QVector<ZData::TScanPoint>* out) const
{
    copyPoints(getProcessedPoints(), start, count, out);
}

const QVector<ZData::TScanPoint>& SVRDataScan::getRawPoints() const
{
    return _accumulator ? _accumulator->getRawPoints() : emptyPoints();
}

void SVRDataScan::copyRawPoints(int start, quint16 count, QVector<ZData::TScanPoint>* out) const
{
    copyPoints(getRawPoints(), start, count, out);
}

float SVRDataScan::getProgressPercent() const
{
    const quint16 slices = _scan_range ? _scan_range->getSlicesCount() : 0;
    // The divisor is at least 1. For example, 3 of 12 slices gives 25 percent.
    return float(_slice_counter) / float(std::max<quint16>(slices, 1)) * 100.0f;
}

void SVRDataScan::setPostProcess(EVRScanPP bit, bool on)
{
    setPostProcessFlag(quint16(bit), on);
}

void SVRDataScan::storeElDelayValue(int ps)
{
    _el_delay_ps = std::max(EL_DELAY_MIN_PS, std::min(EL_DELAY_MAX_PS, ps));
}

void SVRDataScan::storeRefResistValue(quint16 ohm)
{
    _ref_resist_ohm = std::max(REF_RESIST_MIN_OHM, std::min(REF_RESIST_MAX_OHM, ohm));
}

void SVRDataScan::rebuildPipeline()
{
    if (_processor)
        _processor->rebuildPipeline(_post_process);
}

void SVRDataScan::setPipelineEnabled(bool on)
{
    // Switches the pipeline to bypass instead of rebuilding it.
    if (_processor && _processor->getPipeline())
        _processor->getPipeline()->setBypass(!on);
}

// ---- calibration bracket and device -------------------------------------------------------------

void SVRDataScan::slotStartedCalibration()
{
    // During calibration the pipeline, the calibration step and the accumulator are all bypassed,
    // so the standards are not processed with the calibration being replaced.
    _slice_counter = 0;
    setPipelineEnabled(false);
    setPostProcessFlag(PP_CALIBRATION, false);
    if (_accumulator)
        _accumulator->setBypass(true);
}

void SVRDataScan::slotFinishedCalibration()
{
    _slice_counter = 0;
    setPipelineEnabled(true);
    setPostProcessFlag(PP_CALIBRATION, true);
    // Clears every point processed before the change, then resumes the sweep.
    clearProcessedPoints();
    if (_accumulator) {
        _accumulator->setBypass(false);
        _accumulator->clear();
    }
    setIsPaused(false, true);
}

void SVRDataScan::slotPostDeviceStartup()
{
    qDebug().noquote() << tag() << ">> slotPostDeviceStartup: " + flagsText();
    // Takes the slice size from the device once it has started up.
    if (_scan_range)
        _scan_range->setDeviceSliceSize();
    _slice_counter = 0;
}

// ---- CW mode ------------------------------------------------------------------------------------

void SVRDataScan::setUseCWMode(bool on)
{
    // Setting the same value again emits nothing and queues no request.
    if (on == _use_cw_mode)
        return;
    _use_cw_mode = on;
    qInfo().noquote() << tag() << QStringLiteral(">> changed cw mode to: %1").arg(on ? "true" : "false");
    emit signalChangedUseCWMode(on);
    // Leaving CW mode resumes the sweep; no request is sent.
    if (!on) {
        setIsPaused(false, true);
        return;
    }
    // The sweep is paused before the CW request is queued.
    setIsPaused(true, true);
    pushCWRequest();
}

void SVRDataScan::setCWModeValue(ZCommon::TFrequency value)
{
    _cw_value = value;
    qDebug().noquote() << tag() << ">> changed cw value to: " + QString::number(_cw_value.toWholeHz());
    if (_use_cw_mode)
        pushCWRequest();
}

void SVRDataScan::pushCWRequest()
{
    // The payload is built when the queue calls the callback, so it carries the CW value current
    // at that moment.
    ZData::DM::CommandQueue::instance().push(
        CW_COMMAND, [this](const ZData::TCommandHeader& header) { requestCWMode(header); }, 0, false);
}

void SVRDataScan::requestCWMode(const ZData::TCommandHeader& header)
{
    QByteArray payload;
    // The payload is one 8-byte little-endian frequency in whole hertz.
    appendFrequency(payload, _cw_value.toWholeHz());
    qInfo().noquote() << tag() << ">> requesting cw mode for value: " + QString::number(_cw_value.toWholeHz());
    ZData::MDevice::instance().sendRequest(header.command(), payload, 0);
}

} // namespace VR
} // namespace ZData
