#include "core/services/PR/sprdatascan.h"

#include "core/common/enumprinter.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/stm/msettings.h"
#include "core/services/PR/ds/prdatascanaccumulator.h"
#include "core/services/PR/ds/prdatascanprocessor.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/ds/prscanchannelcounter.h"
#include "core/services/PR/ds/prscanpipeline.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdeviceparams.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>

#include <algorithm>

namespace ZData {
namespace PR {

namespace {

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

// Copies up to length points from start_idx, never past the last point.
void copyPoints(const QVector<ZData::TScanPoint>& source, int start_idx, int length, QVector<ZData::TScanPoint>& out)
{
    out.clear();
    if (length <= 0 || start_idx < 0 || start_idx >= source.size())
        return;
    const int n = std::min(length, source.size() - start_idx);
    out.resize(n);
    std::copy(source.cbegin() + start_idx, source.cbegin() + start_idx + n, out.begin());
}

const QVector<ZData::TScanPoint>& emptyPoints()
{
    static const QVector<ZData::TScanPoint> empty;
    return empty;
}

} // namespace

SPRDataScan::SPRDataScan()
{
    unloadResources();
}

SPRDataScan::~SPRDataScan()
{
    dropPendingOneShots();
    deleteResources();
}

// ---- life cycle ---------------------------------------------------------------------------------

void SPRDataScan::resolveServices()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    _pr_calib = preset ? qobject_cast<SPRCalibration*>(preset->getCalibration()) : nullptr;
    _pr_dp = preset ? qobject_cast<SPRDeviceParams*>(preset->getDeviceParams()) : nullptr;
    Z_ASSERT((_pr_calib) != nullptr);
    Z_ASSERT((_pr_dp) != nullptr);
}

void SPRDataScan::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    deleteResources();
    _scan_range = new DS::PRRangeSliced();
    _scan_range->updateSliceSize(_active_channel);
    _channel_counter = new DS::PRScanChannelCounter();
    _processors = {new DS::PRDataScanProcessor(EPRScanChannels::S11),
                   new DS::PRDataScanProcessor(EPRScanChannels::S21)};
    for (DS::PRDataScanProcessor* processor : qAsConst(_processors))
        processor->rebuildPipeline(_post_process);
    _accumulators = {new DS::PRDataScanAccumulator(this), new DS::PRDataScanAccumulator(this)};
}

void SPRDataScan::deleteResources()
{
    delete _scan_range;
    _scan_range = nullptr;
    delete _channel_counter;
    _channel_counter = nullptr;
    qDeleteAll(_processors);
    _processors.clear();
    qDeleteAll(_accumulators);
    _accumulators.clear();
}

void SPRDataScan::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    dropPendingOneShots();
    setIsPaused(true, false);
    // Both channels until a profile restore or a chart view says otherwise: every request carries
    // a channel the instrument knows.
    _active_channel = EPRScanChannels::S11_S21;
    delete _scan_range;
    _scan_range = nullptr;
    slotClearBuffersData();
    deleteResources();
    _cw_enabled_notice = false;
    _cw_request_active = false;
    resetRequestFlags();
}

bool SPRDataScan::loadConnections()
{
    Z_ASSERT((_scan_range) != nullptr);
    qDebug().noquote() << tag() << ">> loadConnections..";
    ZData::TDeviceReply::registerMetaType();
    auto& device = ZData::MDevice::instance();
    auto& settings = ZCore::MSettings::instance();
    connect(&device, &ZData::MDevice::signalGotDeviceParam, this, &SPRDataScan::slotGotDeviceParams);
    // Replies are handled in a later turn of the event loop. The element travels as a guarded
    // pointer: the queue may delete it (a closed link clears the queue) before the handler runs.
    _reply_connection = connect(
        &device, &ZData::MDevice::signalExternalProcessDeviceReply, this,
        [this](ZData::DM::CommandQueueElem* current_process, const ZData::TDeviceReply& device_reply) {
            const QPointer<ZData::DM::CommandQueueElem> element(current_process);
            QMetaObject::invokeMethod(
                this, [this, element, device_reply] { slotProcessDeviceReply(element.data(), device_reply); },
                Qt::QueuedConnection);
        });
    if (_pr_calib) {
        connect(_pr_calib, &SPRCalibration::signalStartedCalibration, this, &SPRDataScan::slotStartedCalibration);
        connect(_pr_calib, &SPRCalibration::signalFinishedCalibration, this, &SPRDataScan::slotFinishedCalibration);
    }
    connect(&device, &ZData::MDevice::signalStartupFinished, this, &SPRDataScan::slotPostDeviceStartup);
    connect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
            &SPRDataScan::slotSerialPortClosed);
    // An instrument reached over TCP is handled exactly like one on the serial port.
    connect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this, &SPRDataScan::slotSerialPortClosed);
    if (_scan_range)
        connect(_scan_range, &DS::PRRangeSliced::signalUpdated, this, &SPRDataScan::slotClearBuffersData);
    if (_channel_counter)
        connect(_channel_counter, &DS::PRScanChannelCounter::signalChangedTargetChannel, this,
                &SPRDataScan::setActiveChannel);
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &SPRDataScan::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SPRDataScan::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SPRDataScan::restoreSettings);
    return true;
}

bool SPRDataScan::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    auto& device = ZData::MDevice::instance();
    auto& settings = ZCore::MSettings::instance();
    disconnect(&device, &ZData::MDevice::signalGotDeviceParam, this, &SPRDataScan::slotGotDeviceParams);
    disconnect(_reply_connection);
    _reply_connection = QMetaObject::Connection();
    if (_pr_calib) {
        disconnect(_pr_calib, &SPRCalibration::signalStartedCalibration, this, &SPRDataScan::slotStartedCalibration);
        disconnect(_pr_calib, &SPRCalibration::signalFinishedCalibration, this, &SPRDataScan::slotFinishedCalibration);
    }
    disconnect(&device, &ZData::MDevice::signalStartupFinished, this, &SPRDataScan::slotPostDeviceStartup);
    disconnect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
               &SPRDataScan::slotSerialPortClosed);
    disconnect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this,
               &SPRDataScan::slotSerialPortClosed);
    if (_scan_range)
        disconnect(_scan_range, &DS::PRRangeSliced::signalUpdated, this, &SPRDataScan::slotClearBuffersData);
    if (_channel_counter)
        disconnect(_channel_counter, &DS::PRScanChannelCounter::signalChangedTargetChannel, this,
                   &SPRDataScan::setActiveChannel);
    disconnect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &SPRDataScan::generateDefaultSettings);
    disconnect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SPRDataScan::saveSettings);
    disconnect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SPRDataScan::restoreSettings);
    dropPendingOneShots();
    return true;
}

// ---- channel and buffers ------------------------------------------------------------------------

void SPRDataScan::setActiveChannel(EPRScanChannels channel)
{
    if (quint16(channel) > quint16(EPRScanChannels::S21))
        channel = EPRScanChannels::S21;
    qWarning().noquote() << tag() << ">> trying to set active channel: " + EnumPrinter::toString(channel);
    if (channel == _active_channel)
        return;
    _active_channel = channel;
    qInfo().noquote() << tag() << ">> set active channel: " + EnumPrinter::toString(channel);
    if (_scan_range) {
        _scan_range->updateSliceSize(channel);
        _scan_range->rewind(true);
    }
    emit signalChangedActiveScanChannel(channel);
}

void SPRDataScan::slotClearBuffersData()
{
    qDebug().noquote() << tag() << ">> slotClearBuffersData..";
    _slice_counter = 0;
    // Whatever reply is on its way was measured for the range or channel before this change: it is
    // dropped and its slice requested again.
    _is_expecting = false;
    for (DS::PRDataScanAccumulator* accumulator : qAsConst(_accumulators))
        accumulator->clear();
    for (DS::PRDataScanProcessor* processor : qAsConst(_processors))
        processor->getProcessedPoints().clear();
    emit signalClearedBuffersData();
}

void SPRDataScan::processChannelsData(bool set_has_data)
{
    if (_processors.size() < 2 || _accumulators.size() < 2)
        return; // unloaded
    switch (_active_channel) {
    case EPRScanChannels::S11:
        _processors.at(0)->process(_accumulators.at(0)->getOutput());
        break;
    case EPRScanChannels::S21:
        _processors.at(1)->process(_accumulators.at(1)->getOutput());
        break;
    case EPRScanChannels::S11_S21:
        _processors.at(0)->process(_accumulators.at(0)->getOutput());
        _processors.at(1)->process(_accumulators.at(1)->getOutput());
        break;
    default:
        Z_ASSERT(false);
        break;
    }
    if (set_has_data && _scan_range)
        _scan_range->setHasData(true);
    emit signalProcessedScanChannelData(_active_channel);
}

void SPRDataScan::updatePipelines()
{
    for (DS::PRDataScanProcessor* processor : qAsConst(_processors))
        processor->rebuildPipeline(_post_process);
}

void SPRDataScan::setPostProcessFlag(EPRScanPP flag, bool on)
{
    _post_process = withFlag(_post_process, flag, on);
    updatePipelines();
    emit signalChangedPostProcess(flag, on);
}

bool SPRDataScan::hasScanData() const
{
    return _scan_range && _scan_range->hasData();
}

void SPRDataScan::setIsCalibrationScanActive(bool active)
{
    qDebug().noquote() << tag() << QStringLiteral(">> setIsCalibrationScanActive(%1)").arg(boolText(active));
    _is_calibration_scan_active = active;
}

void SPRDataScan::setCalibrationEnabled(bool on)
{
    setPostProcessFlag(EPRScanPP::CALIBRATION, on);
    processChannelsData(true);
}

quint16 SPRDataScan::getScanProgress() const
{
    const quint16 slices = _scan_range ? _scan_range->getSlicesCount() : 0;
    return quint16(_slice_counter * 100 / (slices == 0 ? 1 : slices));
}

// ---- calibration bracket ------------------------------------------------------------------------

void SPRDataScan::slotStartedCalibration()
{
    _slice_counter = 0;
    for (DS::PRDataScanProcessor* processor : qAsConst(_processors))
        processor->getPipeline()->setBypass(true);
    setPostProcessFlag(EPRScanPP::CALIBRATION, false);
    for (DS::PRDataScanAccumulator* accumulator : qAsConst(_accumulators))
        accumulator->setBypass(true);
}

void SPRDataScan::slotFinishedCalibration()
{
    qDebug().noquote() << tag() << ">> [TRACE] slotFinishedCalibration called at "
                                 + QString::number(QDateTime::currentMSecsSinceEpoch());
    qDebug().noquote() << tag() << ">> slotFinishedCalibration..";
    _slice_counter = 0;
    const bool good = _pr_calib && _pr_calib->getCalibState() == SPRCalibration::ECalibrationState::Success;
    qDebug().noquote() << tag()
                       << QStringLiteral(">> slotFinishedCalibration: calib_state=%1 calib_ok=%2")
                              .arg(_pr_calib ? int(_pr_calib->getCalibState()) : -1)
                              .arg(boolText(good));
    if (good) {
        for (DS::PRDataScanProcessor* processor : qAsConst(_processors))
            processor->getPipeline()->setBypass(false);
        setPostProcessFlag(EPRScanPP::CALIBRATION, true);
        for (DS::PRDataScanProcessor* processor : qAsConst(_processors))
            processor->getProcessedPoints().clear();
        for (DS::PRDataScanAccumulator* accumulator : qAsConst(_accumulators)) {
            accumulator->setBypass(false);
            accumulator->clear();
        }
        qDebug().noquote() << tag() << ">> calling setIsPaused(false, true)";
        setIsPaused(false, true);
        qDebug().noquote() << tag() << ">> calling enqueueRequestScan()";
        enqueueRequestScan();
    } else {
        qWarning().noquote() << tag() << ">> calibration not finished successfully, keeping scanner paused";
    }
    _is_calibration_scan_active = false;
    qDebug().noquote() << tag() << ">> [TRACE] slotFinishedCalibration finished at "
                                 + QString::number(QDateTime::currentMSecsSinceEpoch());
}

// ---- device -------------------------------------------------------------------------------------

void SPRDataScan::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    if (option == ZData::EDeviceOptions::SCAN_RANGE)
        slotProcessScanRange();
    else
        qDebug().noquote() << tag() << ">> ignored option: " + EnumPrinter::toString(option);
}

void SPRDataScan::slotProcessScanRange()
{
    Z_ASSERT((_pr_dp) != nullptr);
    if (!_pr_dp || !_scan_range)
        return;
    const auto& low = _pr_dp->getScanRangeMin();
    const auto& high = _pr_dp->getScanRangeMax();
    if (!low.has_value() || !high.has_value())
        return;
    if (*low > *high) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> ignoring device scan range, lowest %1 Hz is above highest %2 Hz")
                                    .arg(*low)
                                    .arg(*high);
        return;
    }
    const auto min = ZCommon::TFrequency::fromHz(double(*low));
    const auto max = ZCommon::TFrequency::fromHz(double(*high));
    if (_cw_value < min)
        _cw_value = min;
    if (_cw_value > max)
        _cw_value = max;
    _scan_range->setLimits(min, max);
    _scan_range->clampToLimits(true);
    emit signalProcessedScanRange();
}

void SPRDataScan::slotPostDeviceStartup()
{
    qDebug().noquote() << tag() << ">> slotPostDeviceStartup: " + flagsText();
    updateScanLimits(ZData::MDevice::instance().deviceInfo().type());
    if (_scan_range)
        _scan_range->updateSliceSize(_active_channel);
    _slice_counter = 0;
    if (isPaused())
        return;
    qDebug().noquote() << tag() << ">> slotPostDeviceStartup: resuming scan — clearing request flags";
    resetRequestFlags();
    enqueueRequestScan();
}

// ---- points -------------------------------------------------------------------------------------

DS::PRDataScanAccumulator* SPRDataScan::accumulatorOf(EPRScanChannels channel) const
{
    return _accumulators.value(channelIndex(channel), nullptr);
}

DS::PRDataScanProcessor* SPRDataScan::processorOf(EPRScanChannels channel) const
{
    return _processors.value(channelIndex(channel), nullptr);
}

const QVector<ZData::TScanPoint>& SPRDataScan::getProcessedPoints(EPRScanChannels channel) const
{
    DS::PRDataScanProcessor* processor = processorOf(channel);
    return processor ? processor->getProcessedPoints() : emptyPoints();
}

int SPRDataScan::getProcessedPointsCount(EPRScanChannels channel) const
{
    return getProcessedPoints(channel).size();
}

bool SPRDataScan::isValidPointIdx(EPRScanChannels channel, int idx) const
{
    return quint32(idx) < quint32(getProcessedPointsCount(channel));
}

ZData::TScanPoint SPRDataScan::getProcessedPoint(EPRScanChannels channel, int idx) const
{
    const QVector<ZData::TScanPoint>& points = getProcessedPoints(channel);
    if (points.isEmpty())
        return ZData::TScanPoint();
    return points.at(std::max(0, std::min(idx, points.size() - 1)));
}

void SPRDataScan::copyProcessedPoints(EPRScanChannels channel, int start_idx, int length,
                                      QVector<ZData::TScanPoint>& out) const
{
    copyPoints(getProcessedPoints(channel), start_idx, length, out);
}

const QVector<ZData::TScanPoint>& SPRDataScan::getRawPoints(EPRScanChannels channel) const
{
    DS::PRDataScanAccumulator* accumulator = accumulatorOf(channel);
    return accumulator ? accumulator->getRawPoints() : emptyPoints();
}

void SPRDataScan::copyRawPoints(EPRScanChannels channel, int start_idx, int length,
                                QVector<ZData::TScanPoint>& out) const
{
    copyPoints(getRawPoints(channel), start_idx, length, out);
}

QString SPRDataScan::flagsText() const
{
    return QStringLiteral("flags is_paused=%1 is_expecting=%2 was_sent=%3 was_replied=%4")
        .arg(boolText(isPaused()), boolText(_is_expecting), boolText(_was_sent), boolText(_was_replied));
}

} // namespace PR
} // namespace ZData
