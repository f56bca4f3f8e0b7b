/*
 * Runs the PR class's sweep on top of the shared vector data scan. loadResources builds a new
 * sliced range, a channel counter, and one processor and one accumulator per channel, with S11 at
 * index 0 and S21 at index 1; loadConnections then wires them to the calibration service, the
 * device manager and the settings manager. Calibration brackets the sweep: its start bypasses
 * pipelines and accumulators, and only a Success state at its end turns them back on, unpauses and
 * enqueues a scan. Unloading frees everything, so the point accessors fall back to a shared empty
 * vector.
 */
#include "core/services/PR/sprdatascan.h"

#include "core/common/enumprinter.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/stm/msettings.h"
#include "core/services/PR/ds/prdatascanaccumulator.h"
#include "core/services/PR/ds/prdatascanprocessor.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/ds/prscanchannelcounter.h"
#include "core/services/PR/ds/prscanpipeline.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdeviceparams.h"
#include "core/services/abstract/arangesliced.h"

#include <QDateTime>
#include <QDebug>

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
    // out is cleared first, so a rejected request leaves it empty instead of holding earlier
    // points.
    out.clear();
    if (length <= 0 || start_idx < 0 || start_idx >= source.size())
        return;
    // For 10 points, start 7 and length 5, n = min(5, 10 - 7) = 3, so indices 7 to 9 are copied.
    const int n = std::min(length, source.size() - start_idx);
    out.resize(n);
    std::copy(source.cbegin() + start_idx, source.cbegin() + start_idx + n, out.begin());
}

const QVector<ZData::TScanPoint>& emptyPoints()
{
    // A function-local static gives the accessors a reference that stays valid when no processor
    // or accumulator exists; a local empty vector would dangle.
    static const QVector<ZData::TScanPoint> empty;
    return empty;
}

} // namespace

SPRDataScan::SPRDataScan()
{
    // Starts the object paused, on both channels and without resources; loadResources builds on
    // that state.
    unloadResources();
}

SPRDataScan::~SPRDataScan()
{
    // Pending one-shots are dropped before the owned range, counter, processors and accumulators
    // are deleted.
    dropPendingOneShots();
    deleteResources();
}

// ---- life cycle ---------------------------------------------------------------------------------

void SPRDataScan::resolveServices()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    // qobject_cast yields null when the preset holds another type; the assertions below report
    // that case.
    _pr_calib = preset ? qobject_cast<SPRCalibration*>(preset->getCalibration()) : nullptr;
    _pr_dp = preset ? qobject_cast<SPRDeviceParams*>(preset->getDeviceParams()) : nullptr;
    Z_ASSERT((_pr_calib) != nullptr);
    Z_ASSERT((_pr_dp) != nullptr);
}

void SPRDataScan::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // Freeing first makes a reload replace the previous objects rather than keep them alongside.
    deleteResources();
    _scan_range = new DS::PRRangeSliced();
    // Slice size depends on the channel, so the new range is sized for whichever channel is active
    // at load time.
    _scan_range->updateSliceSize(_active_channel);
    _channel_counter = new DS::PRScanChannelCounter();
    _processors = {new DS::PRDataScanProcessor(EPRScanChannels::S11),
                   new DS::PRDataScanProcessor(EPRScanChannels::S21)};
    // Each pipeline is built from the post-process bits current at load time.
    for (DS::PRDataScanProcessor* processor : qAsConst(_processors))
        processor->rebuildPipeline(EPRScanPP(_post_process));
    _accumulators = {new DS::PRDataScanAccumulator(this), new DS::PRDataScanAccumulator(this)};
}

void SPRDataScan::deleteResources()
{
    // Pointers are nulled after each delete, so the constructor, loadResources, unloadResources
    // and the destructor can all call this without a double delete.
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
    // Pauses the sweep before the resources it uses are taken away.
    setIsPaused(true, false);
    // Both channels until a profile restore or a chart view says otherwise: every request carries
    // a channel the instrument knows.
    _active_channel = EPRScanChannels::S11_S21;
    delete _scan_range;
    _scan_range = nullptr;
    slotClearBuffersData();
    deleteResources();
    // CW and request flags are reset so a later load starts with no CW notice or request
    // outstanding.
    _cw_enabled_notice = false;
    _cw_request_active = false;
    resetRequestFlags();
}

bool SPRDataScan::loadConnections()
{
    // loadResources must run first: the range and counter connections below need their objects.
    Z_ASSERT((_scan_range) != nullptr);
    qDebug().noquote() << tag() << ">> loadConnections..";
    auto& device = ZData::MDevice::instance();
    auto& settings = ZCore::MSettings::instance();
    connectLink();
    if (_pr_calib) {
        connect(_pr_calib, &SPRCalibration::signalStartedCalibration, this, &SPRDataScan::slotStartedCalibration);
        connect(_pr_calib, &SPRCalibration::signalFinishedCalibration, this, &SPRDataScan::slotFinishedCalibration);
    }
    connect(&device, &ZData::MDevice::signalStartupFinished, this, &SPRDataScan::slotPostDeviceStartup);
    // The range is a new object on every load, so this connection has to be made again each time;
    // any range change clears the buffers.
    if (_scan_range)
        connect(_scan_range, &DS::PRRangeSliced::signalUpdated, this, &SPRDataScan::slotClearBuffersData);
    // Chart views register channels with the counter; its target channel drives setActiveChannel.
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
    // Mirrors loadConnections. It must run before unloadResources frees the range and counter, or
    // their disconnects are skipped for null pointers.
    disconnectLink();
    if (_pr_calib) {
        disconnect(_pr_calib, &SPRCalibration::signalStartedCalibration, this, &SPRDataScan::slotStartedCalibration);
        disconnect(_pr_calib, &SPRCalibration::signalFinishedCalibration, this, &SPRDataScan::slotFinishedCalibration);
    }
    disconnect(&device, &ZData::MDevice::signalStartupFinished, this, &SPRDataScan::slotPostDeviceStartup);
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
    // The enum is compared by its underlying value; anything above S21's value is taken as S21.
    if (quint16(channel) > quint16(EPRScanChannels::S21))
        channel = EPRScanChannels::S21;
    qWarning().noquote() << tag() << ">> trying to set active channel: " + EnumPrinter::toString(channel);
    // Returning early keeps a repeated registration of the same channel from rewinding the range.
    if (channel == _active_channel)
        return;
    _active_channel = channel;
    qInfo().noquote() << tag() << ">> set active channel: " + EnumPrinter::toString(channel);
    // The point size differs by channel (8 bytes per point for one, 16 for both), so slices are
    // resized and the range rewound from its start.
    if (_scan_range) {
        _scan_range->updateSliceSize(channel);
        _scan_range->rewind(true);
    }
    emit signalChangedActiveScanChannel(channel);
}

void SPRDataScan::slotClearBuffersData()
{
    qDebug().noquote() << tag() << ">> slotClearBuffersData..";
    clearBuffers();
}

void SPRDataScan::clearProcessedPoints()
{
    for (DS::PRDataScanProcessor* processor : qAsConst(_processors))
        processor->getProcessedPoints().clear();
}

void SPRDataScan::emitClearedBuffers()
{
    emit signalClearedBuffersData();
}

void SPRDataScan::processScanData(bool set_has_data)
{
    // Fewer than two processors or accumulators means resources are unloaded; nothing is processed
    // or signalled.
    if (_processors.size() < 2 || _accumulators.size() < 2)
        return; // unloaded
    // Each channel pairs the processor and accumulator at the same index; S11_S21 feeds both
    // pairs.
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
    // set_has_data is what turns hasScanData true for the current range.
    if (set_has_data && _scan_range)
        _scan_range->setHasData(true);
    emit signalProcessedScanChannelData(_active_channel);
}

void SPRDataScan::rebuildPipelines()
{
    for (DS::PRDataScanProcessor* processor : qAsConst(_processors))
        processor->rebuildPipeline(EPRScanPP(_post_process));
}

void SPRDataScan::emitChangedPostProcess(quint16 bit, bool on)
{
    emit signalChangedPostProcess(EPRScanPP(bit), on);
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

quint16 SPRDataScan::getScanProgress() const
{
    return progressPercent();
}

// ---- calibration bracket ------------------------------------------------------------------------

void SPRDataScan::slotStartedCalibration()
{
    // While the calibration service works, the slice counter restarts, pipelines and accumulators
    // are put in bypass and the calibration post-process flag is dropped.
    _slice_counter = 0;
    for (DS::PRDataScanProcessor* processor : qAsConst(_processors))
        processor->getPipeline()->setBypass(true);
    setPostProcessFlag(PP_CALIBRATION, false);
    for (ZData::VNA::DS::AScanAccumulator* accumulator : qAsConst(_accumulators))
        accumulator->setBypass(true);
}

void SPRDataScan::slotFinishedCalibration()
{
    qDebug().noquote() << tag() << ">> [TRACE] slotFinishedCalibration called at "
                                 + QString::number(QDateTime::currentMSecsSinceEpoch());
    qDebug().noquote() << tag() << ">> slotFinishedCalibration..";
    _slice_counter = 0;
    // Only Success resumes the sweep; Failed, Idle or a missing calibration service leave
    // pipelines bypassed and the scanner paused.
    const bool good = _pr_calib && _pr_calib->getCalibState() == SPRCalibration::ECalibrationState::Success;
    qDebug().noquote() << tag()
                       << QStringLiteral(">> slotFinishedCalibration: calib_state=%1 calib_ok=%2")
                              .arg(_pr_calib ? int(_pr_calib->getCalibState()) : -1)
                              .arg(boolText(good));
    if (good) {
        for (DS::PRDataScanProcessor* processor : qAsConst(_processors))
            processor->getPipeline()->setBypass(false);
        setPostProcessFlag(PP_CALIBRATION, true);
        // Points and accumulated data from before calibration are cleared so the first sweep after
        // it starts empty.
        for (DS::PRDataScanProcessor* processor : qAsConst(_processors))
            processor->getProcessedPoints().clear();
        for (ZData::VNA::DS::AScanAccumulator* accumulator : qAsConst(_accumulators)) {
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
    // Cleared on both outcomes, so a failed calibration does not leave the calibration-scan flag
    // set.
    _is_calibration_scan_active = false;
    qDebug().noquote() << tag() << ">> [TRACE] slotFinishedCalibration finished at "
                                 + QString::number(QDateTime::currentMSecsSinceEpoch());
}

// ---- device -------------------------------------------------------------------------------------

bool SPRDataScan::readDeviceScanRange(std::optional<quint64>& min, std::optional<quint64>& max)
{
    // The assertion is followed by a real check so a build without assertions returns false
    // instead of dereferencing null.
    Z_ASSERT((_pr_dp) != nullptr);
    if (!_pr_dp)
        return false;
    // Either bound may be empty when the instrument reported no usable range.
    min = _pr_dp->getScanRangeMin();
    max = _pr_dp->getScanRangeMax();
    return true;
}

ZData::DS::ARangeSliced* SPRDataScan::slicedRange() const
{
    return _scan_range;
}

void SPRDataScan::slotPostDeviceStartup()
{
    qDebug().noquote() << tag() << ">> slotPostDeviceStartup: " + flagsText();
    // Scan limits depend on the device type reported once start-up finishes.
    updateScanLimits(ZData::MDevice::instance().deviceInfo().type());
    if (_scan_range)
        _scan_range->updateSliceSize(_active_channel);
    _slice_counter = 0;
    // A paused scanner, such as one waiting for calibration, is left for slotFinishedCalibration
    // to resume.
    if (isPaused())
        return;
    qDebug().noquote() << tag() << ">> slotPostDeviceStartup: resuming scan — clearing request flags";
    // Request flags from before start-up are cleared before the new request is enqueued.
    resetRequestFlags();
    enqueueRequestScan();
}

// ---- points -------------------------------------------------------------------------------------

DS::PRDataScanAccumulator* SPRDataScan::accumulatorOf(EPRScanChannels channel) const
{
    // QVector::value returns nullptr for an index out of range, such as any index while unloaded;
    // the cast narrows the stored base accumulator type.
    return static_cast<DS::PRDataScanAccumulator*>(_accumulators.value(channelIndex(channel), nullptr));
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
    // The unsigned cast turns a negative index into a huge value, so one comparison rejects both
    // ends: with 10 points, -1 becomes 4294967295 and fails.
    return quint32(idx) < quint32(getProcessedPointsCount(channel));
}

ZData::TScanPoint SPRDataScan::getProcessedPoint(EPRScanChannels channel, int idx) const
{
    const QVector<ZData::TScanPoint>& points = getProcessedPoints(channel);
    if (points.isEmpty())
        return ZData::TScanPoint();
    // The index is clamped rather than rejected: with 10 points, -3 gives point 0 and 50 gives
    // point 9.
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

} // namespace PR
} // namespace ZData
