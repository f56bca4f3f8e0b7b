// The vector classes' data scan: link connections, buffers, post-processing controls and the
// device's scan range.

#include "core/services/VNA/avnadatascan.h"

#include "core/common/enumprinter.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/services/VNA/ds/ascanaccumulator.h"
#include "core/services/abstract/arangesliced.h"
#include "core/services/abstract/asrangedeviceparams.h"
#include "core/services/abstract/devicereplies.h"

#include <QDebug>

#include <algorithm>

namespace ZData {
namespace VNA {

AVNADataScan::AVNADataScan() = default;

AVNADataScan::~AVNADataScan() = default;

// ---- link ---------------------------------------------------------------------------------------

void AVNADataScan::connectLink()
{
    auto& device = ZData::MDevice::instance();
    connect(&device, &ZData::MDevice::signalGotDeviceParam, this, &AVNADataScan::slotGotDeviceParams);
    // The lambda connection is kept as a handle because disconnectLink cannot remove it by member
    // pointer.
    _reply_connection = ZData::DS::connectDeviceReplies(
        this, [this](ZData::DM::CommandQueueElem* current_process, const ZData::TDeviceReply& device_reply) {
            slotProcessDeviceReply(current_process, device_reply);
        });
    // Both the serial and the TCP link closing run the same slot.
    connect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
            &AVNADataScan::slotSerialPortClosed);
    // An instrument reached over TCP is handled exactly like one on the serial port.
    connect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this,
            &AVNADataScan::slotSerialPortClosed);
}

void AVNADataScan::disconnectLink()
{
    auto& device = ZData::MDevice::instance();
    // Mirrors connectLink step for step, so connecting after a disconnect leaves no duplicate
    // connections.
    disconnect(&device, &ZData::MDevice::signalGotDeviceParam, this, &AVNADataScan::slotGotDeviceParams);
    disconnect(_reply_connection);
    // The spent handle is replaced by an empty one, so a later disconnect of it does nothing.
    _reply_connection = QMetaObject::Connection();
    disconnect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
               &AVNADataScan::slotSerialPortClosed);
    disconnect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this,
               &AVNADataScan::slotSerialPortClosed);
}

// ---- buffers and post-processing ------------------------------------------------------------------

void AVNADataScan::clearBuffers()
{
    // Restarts the slice counting, so progress counts from the range's start again.
    _slice_counter = 0;
    // Whatever reply is on its way was measured for the range before this change: it is dropped
    // and its slice requested again.
    _is_expecting = false;
    for (DS::AScanAccumulator* accumulator : qAsConst(_accumulators))
        accumulator->clear();
    // The accumulators are emptied before the processed points, then the class announces the
    // clear.
    clearProcessedPoints();
    emitClearedBuffers();
}

void AVNADataScan::setPostProcessFlag(quint16 bit, bool on)
{
    // Sets or clears one bit; with 5 (calibration and reference on), clearing bit 4 leaves 1.
    _post_process = on ? quint16(_post_process | bit) : quint16(_post_process & ~bit);
    // Pipelines are rebuilt before the change is emitted, so listeners see the new processing
    // chain.
    rebuildPipelines();
    emitChangedPostProcess(bit, on);
}

void AVNADataScan::setCalibrationEnabled(bool on)
{
    setPostProcessFlag(PP_CALIBRATION, on);
    // Reprocesses the data already accumulated, so the switch shows without waiting for a new
    // sweep.
    processScanData(true);
}

void AVNADataScan::setElDelayValue(int ps)
{
    // Clamped in 64 bits so any int is safe: 12000 becomes 9999 and -20000 becomes -9999.
    _el_delay_ps = qint32(std::max<qint64>(EL_DELAY_MIN_PS, std::min<qint64>(EL_DELAY_MAX_PS, ps)));
    processScanData(true);
    emit signalChangedElDelayValue();
}

void AVNADataScan::setElDelayEnabled(bool on)
{
    setPostProcessFlag(PP_EL_DELAY, on);
    processScanData(true);
}

void AVNADataScan::setRefResistValue(quint16 ohm)
{
    // Clamped into 25..100 ohm: 10 becomes 25 and 200 becomes 100.
    _ref_resist_ohm = std::max(REF_RESIST_MIN_OHM, std::min(REF_RESIST_MAX_OHM, ohm));
    processScanData(true);
    emit signalChangedRefResistValue();
}

void AVNADataScan::setRefResistEnabled(bool on)
{
    setPostProcessFlag(PP_REF_RESIST, on);
    processScanData(true);
}

float AVNADataScan::getEffectiveRefResist() const
{
    // A stored value that is switched off does not count; the system 50 ohm applies.
    return isRefResistEnabled() ? float(_ref_resist_ohm) : float(SYSTEM_REF_RESIST_OHM);
}

void AVNADataScan::setTimeAvgWindowSize(quint16 n)
{
    // Every accumulator gets the same window, which lets the getters read only the first one.
    for (DS::AScanAccumulator* accumulator : qAsConst(_accumulators))
        accumulator->setWindowSize(n);
    // false: the range's has-data flag is left as it is.
    processScanData(false);
}

quint16 AVNADataScan::getTimeAvgWindowSize() const
{
    // Without accumulators the window reads 1 and averaging reads off.
    return _accumulators.isEmpty() ? 1 : _accumulators.first()->getWindowSize();
}

void AVNADataScan::setTimeAvgEnabled(bool on)
{
    for (DS::AScanAccumulator* accumulator : qAsConst(_accumulators))
        accumulator->setAveragingEnabled(on);
    processScanData(false);
}

bool AVNADataScan::isTimeAvgEnabled() const
{
    return !_accumulators.isEmpty() && _accumulators.first()->isAveragingEnabled();
}

// ---- device -------------------------------------------------------------------------------------

void AVNADataScan::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    // Only the scan range is handled here; every other option is just logged.
    if (option == ZData::EDeviceOptions::SCAN_RANGE)
        slotProcessScanRange();
    else
        qDebug().noquote() << tag() << ">> ignored option: " + EnumPrinter::toString(option);
}

void AVNADataScan::slotProcessScanRange()
{
    std::optional<quint64> low;
    std::optional<quint64> high;
    ZData::DS::ARangeSliced* range = slicedRange();
    // Stops silently when the class has no device parameters or no range yet.
    if (!readDeviceScanRange(low, high) || !range)
        return;
    ZCommon::TFrequency min;
    ZCommon::TFrequency max;
    // Stops when the device's values do not form usable limits; the range and CW value stay as
    // they were.
    if (!ZData::Abstract::toScanLimits(tag(), low, high, min, max))
        return;
    // The CW frequency is pulled into the new limits: with limits 100..200, 50 becomes 100 and 250
    // becomes 200.
    if (_cw_value < min)
        _cw_value = min;
    if (_cw_value > max)
        _cw_value = max;
    // The limits are set before the range is fitted into them, so the clamp uses the new bounds.
    range->setLimits(min, max);
    range->clampToLimits(true);
    // Emitted only when the limits were read, accepted and applied.
    emit signalProcessedScanRange();
}

} // namespace VNA
} // namespace ZData
