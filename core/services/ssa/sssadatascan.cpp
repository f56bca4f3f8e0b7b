// The SSA data scan's life cycle, settings, reactions to the instrument and the calibration, and
// its accessors.

#include "core/services/ssa/sssadatascan.h"

#include "core/common/enumprinter.h"
#include "core/managers/nm/tsome.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/mnotify.h"
#include "core/managers/nm/uinotifications.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/abstract/devicereplies.h"
#include "core/services/ssa/ds/ssadatascanaccumulator.h"
#include "core/services/ssa/ds/ssadatascanprocessor.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/ds/ssascangenerator.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadeviceparams.h"

#include <QDebug>

#include <algorithm>

namespace ZData {
namespace SSA {

namespace {

// Keys inside the "Scan" group; the ranges are written as an array with one entry per range.
const QString KEY_RANGES = QStringLiteral("ranges");
const QString KEY_START = QStringLiteral("start_hz");
const QString KEY_STOP = QStringLiteral("stop_hz");
const QString KEY_BW_INDEX = QStringLiteral("bw_index");
const QString KEY_SCAN_MODE = QStringLiteral("scan_mode");
const QString KEY_RFI_INDEX = QStringLiteral("rfi_index");

struct DefaultWindow
{
    double start_hz;
    double stop_hz;
};

// The windows a new profile holds, one per range.
const DefaultWindow& defaultWindow(int range)
{
    // Windows in Hz, indexed by range number; the caller passes 0..SSA_RANGES_COUNT - 1, as the
    // index is not checked here.
    static const DefaultWindow windows[SSA_RANGES_COUNT] = {
        {24000000.0, 1000000000.0},
        {1200000000.0, 4000000000.0},
        {4100000000.0, 7200000000.0},
        {7500000000.0, 9000000000.0},
    };
    return windows[range];
}

// The RF input index every range gets in a new profile.
constexpr quint32 DEFAULT_RFI_INDEX = 1;

// The settings group name, taken from the printer of the settings-group enum.
QString group()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::Scan);
}

// One shared empty vector, so the accessors can return a reference also for a range without an
// accumulator.
const QVector<DS::SSAScanPoint>& emptyPoints()
{
    static const QVector<DS::SSAScanPoint> empty;
    return empty;
}

} // namespace

SSSADataScan::SSSADataScan()
{
    // Starts unloaded: paused, with no generator, accumulators or processor and no post-processing
    // flags.
    unloadResources();
}

SSSADataScan::~SSSADataScan()
{
    deleteResources();
}

// ---- life cycle ---------------------------------------------------------------------------------

void SSSADataScan::resolveServices()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::SSA);
    _ssa_calib = preset ? qobject_cast<SSSACalibration*>(preset->getCalibration()) : nullptr;
    _ssa_dp = preset ? qobject_cast<SSSADeviceParams*>(preset->getDeviceParams()) : nullptr;
    Z_ASSERT((_ssa_calib) != nullptr);
    Z_ASSERT((_ssa_dp) != nullptr);
}

void SSSADataScan::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // Frees any earlier set first, so a second load does not duplicate the accumulators.
    deleteResources();
    // No range is shown yet, so the rotation falls back to FIRST alone (rotationRanges).
    _shown_ranges = 0;
    _current_range = ESSARangeNo::FIRST;
    _next_range = ESSARangeNo::FIRST;
    // Uses the device params from resolveServices, so that must run before this.
    _scan_generator = new DS::SSAScanGenerator(this, _ssa_dp);
    _accumulators.reserve(SSA_RANGES_COUNT);
    for (int i = 0; i < SSA_RANGES_COUNT; ++i)
        _accumulators.append(new DS::SSADataScanAccumulator(this, ESSARangeNo(i)));
    // Per-range generation counters, all 0; slotClearBuffersData bumps the one of a range whose
    // window changed.
    _range_generations = QVector<quint32>(SSA_RANGES_COUNT, 0);
    _data_scan_processor = new DS::SSADataScanProcessor();
    // The pipeline is built from the current flags, which are NONE after an unload.
    _data_scan_processor->rebuildPipeline(_post_process);
}

void SSSADataScan::deleteResources()
{
    delete _scan_generator;
    _scan_generator = nullptr;
    // Empties the list as well, so getAccumulator returns null until the next load.
    qDeleteAll(_accumulators);
    _accumulators.clear();
    delete _data_scan_processor;
    _data_scan_processor = nullptr;
}

void SSSADataScan::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    _boundary_actions.clear();
    // Paused before the generator and the accumulators are deleted.
    setIsPaused(true, false);
    _current_range = ESSARangeNo::FIRST;
    deleteResources();
    _post_process = ESSAScanPP::NONE;
    resetRequestFlags();
    _range_finished = false;
}

bool SSSADataScan::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    auto& device = ZData::MDevice::instance();
    auto& settings = ZCore::MSettings::instance();
    connect(&device, &ZData::MDevice::signalGotDeviceParam, this, &SSSADataScan::slotGotDeviceParams);
    // Kept as a handle because a lambda connection can only be dropped through its handle;
    // unloadConnections uses it.
    _reply_connection = ZData::DS::connectDeviceReplies(
        this, [this](ZData::DM::CommandQueueElem* current_process, const ZData::TDeviceReply& device_reply) {
            slotProcessDeviceReply(current_process, device_reply);
        });
    if (_ssa_calib) {
        connect(_ssa_calib, &SSSACalibration::signalStartedCalibration, this, &SSSADataScan::slotStartedCalibration);
        connect(_ssa_calib, &SSSACalibration::signalFinishedCalibration, this, &SSSADataScan::slotFinishedCalibration);
    }
    connect(&device, &ZData::MDevice::signalFinishedParsingDeviceParams, this,
            &SSSADataScan::slotFinishedParsingDeviceParams);
    connect(&device, &ZData::MDevice::signalStartupFinished, this, &SSSADataScan::slotPostDeviceStartup);
    connect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
            &SSSADataScan::slotSerialPortClosed);
    // An instrument reached over TCP is handled exactly like one on the serial port.
    connect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this,
            &SSSADataScan::slotSerialPortClosed);
    // The generator exists only after loadResources; connecting before that skips the three
    // generator slots.
    if (_scan_generator) {
        connect(_scan_generator, &DS::SSAScanGenerator::signalModeChanged, this,
                &SSSADataScan::slotScanGeneratorModeChanged);
        connect(_scan_generator, &DS::SSAScanGenerator::signalRFOIndexChanged, this,
                &SSSADataScan::slotScanGeneratorRFOIndexChanged);
        connect(_scan_generator, &DS::SSAScanGenerator::signalTargetFreqChanged, this,
                &SSSADataScan::slotScanGeneratorTargetFreqChanged);
    }
    // Each range's end and update signals. The update lambda captures the range number, so its
    // handle is stored for unloadConnections.
    for (DS::SSADataScanAccumulator* accumulator : qAsConst(_accumulators)) {
        DS::SSARangeSliced* range = accumulator->getScanRange();
        const ESSARangeNo range_no = accumulator->getRangeNo();
        _range_connections.append(
            connect(range, &DS::SSARangeSliced::signalReachedEnd, this, &SSSADataScan::slotScanRangeReachedEnd));
        _range_connections.append(connect(range, &DS::SSARangeSliced::signalUpdated, this,
                                          [this, range_no] { slotClearBuffersData(range_no); }));
    }
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &SSSADataScan::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SSSADataScan::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SSSADataScan::restoreSettings);
    return true;
}

bool SSSADataScan::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    auto& device = ZData::MDevice::instance();
    auto& settings = ZCore::MSettings::instance();
    disconnect(&device, &ZData::MDevice::signalGotDeviceParam, this, &SSSADataScan::slotGotDeviceParams);
    disconnect(_reply_connection);
    _reply_connection = QMetaObject::Connection();
    if (_ssa_calib) {
        disconnect(_ssa_calib, &SSSACalibration::signalStartedCalibration, this,
                   &SSSADataScan::slotStartedCalibration);
        disconnect(_ssa_calib, &SSSACalibration::signalFinishedCalibration, this,
                   &SSSADataScan::slotFinishedCalibration);
    }
    disconnect(&device, &ZData::MDevice::signalFinishedParsingDeviceParams, this,
               &SSSADataScan::slotFinishedParsingDeviceParams);
    disconnect(&device, &ZData::MDevice::signalStartupFinished, this, &SSSADataScan::slotPostDeviceStartup);
    disconnect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
               &SSSADataScan::slotSerialPortClosed);
    disconnect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this,
               &SSSADataScan::slotSerialPortClosed);
    if (_scan_generator) {
        // Pending mode changes are one-shot connections waiting for this scan's iteration
        // boundary. Dropping them first keeps one from applying after unload.
        _scan_generator->dropPendingModeChanges();
        // Drops every generator-to-scan connection at once, including the three slots connected in
        // loadConnections.
        disconnect(_scan_generator, nullptr, this, nullptr);
    }
    for (const QMetaObject::Connection& connection : qAsConst(_range_connections))
        disconnect(connection);
    _range_connections.clear();
    disconnect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
               &SSSADataScan::generateDefaultSettings);
    disconnect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SSSADataScan::saveSettings);
    disconnect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SSSADataScan::restoreSettings);
    _boundary_actions.clear();
    return true;
}

// ---- settings -----------------------------------------------------------------------------------

void SSSADataScan::generateDefaultSettings()
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    // Without a current profile nothing is written.
    if (!settings) {
        qCritical().noquote() << tag() << ">> " + qtTrId("nb_err_cant_write_default_settings");
        return;
    }
    Z_ASSERT((_scan_generator) != nullptr);
    settings->beginGroup(group());
    // The generator writes its own "generator" sub-group inside "Scan", before the ranges array.
    if (_scan_generator)
        _scan_generator->generateDefaultSettings(*settings);
    settings->beginWriteArray(KEY_RANGES);
    // Every entry gets its range's default window and the same bandwidth index 0, SPEED mode and
    // input index. The range's own generateDefaultSettings then writes into the same entry when
    // its accumulator exists.
    for (int i = 0; i < SSA_RANGES_COUNT; ++i) {
        settings->setArrayIndex(i);
        settings->setValue(KEY_START, defaultWindow(i).start_hz);
        settings->setValue(KEY_STOP, defaultWindow(i).stop_hz);
        settings->setValue(KEY_BW_INDEX, quint32(0));
        settings->setValue(KEY_SCAN_MODE, quint32(ESSAScanMode::SPEED));
        settings->setValue(KEY_RFI_INDEX, DEFAULT_RFI_INDEX);
        if (DS::SSARangeSliced* range = getScanRange(ESSARangeNo(i)))
            range->generateDefaultSettings(*settings);
    }
    settings->endArray();
    settings->endGroup();
}

void SSSADataScan::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">> " + qtTrId("nb_err_cant_write_settings");
        return;
    }
    Z_ASSERT((_scan_generator) != nullptr);
    settings->beginGroup(group());
    if (_scan_generator)
        _scan_generator->saveSettings(*settings);
    settings->beginWriteArray(KEY_RANGES);
    // Only existing ranges are written, so an unloaded scan stores an empty array.
    for (int i = 0; i < _accumulators.size(); ++i) {
        settings->setArrayIndex(i);
        _accumulators.at(i)->getScanRange()->saveSettings(*settings);
    }
    settings->endArray();
    settings->endGroup();
}

void SSSADataScan::restoreSettings()
{
    // The ranges are applied only once the instrument's limits are known.
    if (!_options_parsed)
        return;
    qInfo().noquote() << tag() << ">> restoreSettings..";
    // Works on a copy of the current profile.
    ZCore::ZSettings local;
    if (!ZCore::MSettings::instance().copyCurrentSettings(local)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    const ZCore::ZSettings& reader = local;
    Z_ASSERT((_scan_generator) != nullptr);
    reader.beginGroup(group());
    if (_scan_generator)
        _scan_generator->restoreSettings(reader);
    // Restores at most as many entries as there are ranges. Surplus entries are ignored, and with
    // fewer entries the remaining ranges keep their state.
    const int ranges_settings_count = std::min(reader.beginReadArray(KEY_RANGES), int(_accumulators.size()));
    Z_ASSERT(ranges_settings_count > 0);
    for (int i = 0; i < ranges_settings_count; ++i) {
        reader.setArrayIndex(i);
        _accumulators.at(i)->getScanRange()->restoreSettings(reader);
    }
    reader.endArray();
    reader.endGroup();
    // A mode the restore stored as it is takes its effects here, once; a change the generator
    // deferred takes them when it applies.
    if (_scan_generator && !_scan_generator->hasPendingModeChange())
        applyGeneratorModeEffects();
    // The restored input and output indexes are pulled into what the instrument reported before
    // the generator state is sent.
    clampDeviceIndexes();
    // Sends the generator state here once, since the generator's restore emits nothing.
    enqueueRequestSetGenerator();
}

void SSSADataScan::clampDeviceIndexes()
{
    if (!_ssa_dp)
        return;
    // Every range's input index is clamped against the count of RF inputs the instrument reported.
    const int inputs = _ssa_dp->getRFInputs().size();
    for (DS::SSADataScanAccumulator* accumulator : qAsConst(_accumulators))
        accumulator->getScanRange()->clampRFIIndex(inputs);
    if (_scan_generator)
        _scan_generator->clampRFOIndex();
}

// ---- reactions ----------------------------------------------------------------------------------

void SSSADataScan::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    switch (option) {
    // Accepted without any action.
    case ZData::EDeviceOptions::MAX_SLICE_POINTS:
        break;
    case ZData::EDeviceOptions::RF_OUTPUT:
        // rebuildAllowedRFOIndexes also clamps the output index while the target is below 6200
        // MHz.
        if (_scan_generator)
            _scan_generator->rebuildAllowedRFOIndexes();
        break;
    case ZData::EDeviceOptions::SCAN_RANGE:
        slotProcessScanRange();
        break;
    default:
        qDebug().noquote() << tag() << ">> ignored option: " + EnumPrinter::toString(option);
        break;
    }
}

void SSSADataScan::slotProcessScanRange()
{
    Z_ASSERT((_ssa_dp) != nullptr);
    if (!_ssa_dp)
        return;
    ZCommon::TFrequency min;
    ZCommon::TFrequency max;
    // Returns when the reported limits cannot be converted; the ranges and the generator then keep
    // their old limits.
    if (!ZData::Abstract::toScanLimits(tag(), _ssa_dp->getScanRangeMin(), _ssa_dp->getScanRangeMax(), min, max))
        return;
    Z_ASSERT((_scan_generator) != nullptr);
    if (_scan_generator)
        _scan_generator->setFreqMinMax(min, max);
    for (DS::SSADataScanAccumulator* accumulator : qAsConst(_accumulators)) {
        accumulator->getScanRange()->setLimits(min, max);
        accumulator->getScanRange()->revalidate(true);
    }
    emit signalProcessedScanRange();
}

void SSSADataScan::slotFinishedParsingDeviceParams()
{
    // Set before restoreSettings, which returns at once while this is false.
    _options_parsed = true;
    // Runs before the restore, so the allowed range count matches the generator's current mode.
    updateMaxRanges();
    restoreSettings();
    // Also when no profile was restored: no request carries an index the instrument did not report.
    clampDeviceIndexes();
}

void SSSADataScan::slotStartedCalibration()
{
    // During a calibration the pipeline only copies points and the normalisation flag is off, so
    // FIRST's shown points stay unnormalised while the through is measured.
    if (_data_scan_processor && _data_scan_processor->getPipeline())
        _data_scan_processor->getPipeline()->setBypass(true);
    setPostProcessFlag(false);
}

void SSSADataScan::slotFinishedCalibration()
{
    if (_data_scan_processor && _data_scan_processor->getPipeline())
        _data_scan_processor->getPipeline()->setBypass(false);
    // Also reached after removeCalibration, which ends with the same signal.
    setPostProcessFlag(true);
    // Processed points and FIRST's accumulated data from the calibration pass are dropped, so the
    // next sweep of FIRST starts from empty buffers.
    clearDataScanProcessorData();
    if (DS::SSADataScanAccumulator* first = getAccumulator(ESSARangeNo::FIRST)) {
        first->clear();
        setIsPaused(false, true);
    }
}

void SSSADataScan::slotClearBuffersData(ESSARangeNo range_no)
{
    qDebug().noquote() << tag() << ">> slotClearBuffersData..";
    // A range number without an accumulator, for example while unloaded, is ignored.
    DS::SSADataScanAccumulator* accumulator = getAccumulator(range_no);
    if (!accumulator)
        return;
    // A reply asked for before this change belongs to the old window.
    ++_range_generations[int(range_no)];
    accumulator->clear();
    // Only FIRST feeds the processor, so only a change of FIRST clears the processed points.
    if (range_no == ESSARangeNo::FIRST)
        clearDataScanProcessorData();
    emit signalClearedBuffersData(range_no);
}

void SSSADataScan::clearDataScanProcessorData()
{
    qDebug().noquote() << tag() << ">> clearDataScanProcessorData..";
    if (_data_scan_processor)
        _data_scan_processor->clearProcessed();
}

void SSSADataScan::clearDataScanAccumulatorsData()
{
    qDebug().noquote() << tag() << ">> clearDataScanAccumulatorsData..";
    for (DS::SSADataScanAccumulator* accumulator : qAsConst(_accumulators))
        accumulator->clear();
}

void SSSADataScan::updateActiveRangesCount(ESSARangeNo range_no, bool switched_on)
{
    // Range numbers outside 0..3 have no bit in the shown mask.
    if (quint8(range_no) >= SSA_RANGES_COUNT) {
        qWarning().noquote() << tag() << QStringLiteral(">> no view shows range %1, ignoring").arg(quint8(range_no));
        return;
    }
    // The XOR below would flip the bit the wrong way on a repeated on or off, so a repeat is
    // refused.
    if (isRangeShown(range_no) == switched_on) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> the view of %1 is already switched %2, ignoring")
                                    .arg(EnumPrinter::toString(range_no),
                                         switched_on ? QStringLiteral("on") : QStringLiteral("off"));
        return;
    }
    // Toggles the range's bit. For example, mask 0b0001 with THIRD switched on gives 0b0101.
    _shown_ranges = quint8(_shown_ranges ^ (1u << quint8(range_no)));
    // A reply still out for a range switched off is stored in its range; the requests after it go
    // to the ranges shown.
    if (!mayRequestRange(_current_range))
        _current_range = firstRotationRange();
    // The next range is recomputed from the new mask in every case.
    updateNextRange();
}

bool SSSADataScan::isRangeShown(ESSARangeNo range_no) const
{
    return quint8(range_no) < SSA_RANGES_COUNT && (_shown_ranges & (1u << quint8(range_no))) != 0;
}

quint8 SSSADataScan::rotationRanges() const
{
    // Falls back to FIRST alone when only one range may run (S21) or when no view shows any range.
    const quint8 first = 1u << quint8(ESSARangeNo::FIRST);
    if (_max_ranges <= 1 || _shown_ranges == 0)
        return first;
    return _shown_ranges;
}

bool SSSADataScan::isInRotation(ESSARangeNo range_no) const
{
    // Membership is tested against the effective rotation mask, not the shown mask.
    return quint8(range_no) < SSA_RANGES_COUNT && (rotationRanges() & (1u << quint8(range_no))) != 0;
}

bool SSSADataScan::mayRequestRange(ESSARangeNo range_no) const
{
    // Also true for a shown range outside the rotation. For example, THIRD shown while S21 limits
    // the rotation to FIRST, so a switch-on under S21 does not move the current range.
    return isInRotation(range_no) || isRangeShown(range_no);
}

ESSARangeNo SSSADataScan::rotationRangeAfter(ESSARangeNo range_no) const
{
    const quint8 ranges = rotationRanges();
    // Walks forward with wrap-around and tests the start range itself last. With rotation mask
    // 0b1010, SECOND is followed by FOURTH and FOURTH by SECOND.
    for (int step = 1; step <= SSA_RANGES_COUNT; ++step) {
        const int candidate = (int(quint8(range_no)) + step) % SSA_RANGES_COUNT;
        if (ranges & (1u << candidate))
            return ESSARangeNo(candidate);
    }
    // A fallback for a mask with none of the four bits set.
    return ESSARangeNo::FIRST;
}

ESSARangeNo SSSADataScan::firstRotationRange() const
{
    // Starting after the last range makes the search begin at FIRST, so this gives the
    // lowest-numbered range in rotation.
    return rotationRangeAfter(ESSARangeNo(SSA_RANGES_COUNT - 1));
}

void SSSADataScan::dropRangesNotShown()
{
    // When the current range left the rotation, the walk restarts at the lowest range in it.
    // Otherwise only a next range that may no longer be requested is replaced.
    if (!isInRotation(_current_range)) {
        _current_range = firstRotationRange();
        updateNextRange();
    } else if (!mayRequestRange(_next_range)) {
        updateNextRange();
    }
}

void SSSADataScan::updateMaxRanges()
{
    const bool s21 = _scan_generator && _scan_generator->getMode() == quint8(ESSAGeneratorMode::S21);
    // S21 allows one range; every other mode allows all four.
    _max_ranges = s21 ? 1 : SSA_RANGES_COUNT;
    dropRangesNotShown();
}

void SSSADataScan::applyGeneratorModeEffects()
{
    Z_ASSERT((_scan_generator) != nullptr);
    if (!_scan_generator)
        return;
    const auto mode = ESSAGeneratorMode(_scan_generator->getMode());
    DS::SSARangeSliced* first_scan_range = getScanRange(ESSARangeNo::FIRST);
    Z_ASSERT((first_scan_range) != nullptr);
    // FIRST takes the point count and slicing of the mode before the rotation is narrowed or
    // widened.
    if (first_scan_range)
        first_scan_range->applyGeneratorMode(mode);
    updateMaxRanges();
    if (mode != ESSAGeneratorMode::S21) {
        // Normalisation is switched off in every mode but S21.
        setPostProcessFlag(false);
        return;
    }
    // Under S21 the UI is notified to rearrange the charts, with UIUpdateChartArrange carrying 0.
    ZCore::MNotify::instance().notify(UI::Ntf::uiUpdateChartArrangeKey(),
                                      ZCore::TSome(UI::Ntf::UIUpdateChartArrange{0}));
    if (first_scan_range)
        first_scan_range->resetSlices(true);
    // Normalisation turns on only when the calibration service is loaded and its table calibrated.
    // Otherwise the flag keeps the value it had.
    if (_ssa_calib && _ssa_calib->isLoaded() && _ssa_calib->isCalibrated())
        setPostProcessFlag(true);
}

void SSSADataScan::slotScanGeneratorModeChanged()
{
    // The instrument gets the new mode before the local effects run.
    enqueueRequestSetGenerator();
    applyGeneratorModeEffects();
}

void SSSADataScan::slotScanGeneratorRFOIndexChanged()
{
    enqueueRequestSetGenerator();
}

void SSSADataScan::slotScanGeneratorTargetFreqChanged()
{
    enqueueRequestSetGenerator();
}

// ---- post-processing ----------------------------------------------------------------------------

void SSSADataScan::rebuildPipeline()
{
    if (_data_scan_processor)
        _data_scan_processor->rebuildPipeline(_post_process);
}

void SSSADataScan::setPostProcessFlag(bool enabled)
{
    setPostProcess(ESSAScanPP::CALIBRATION, enabled);
}

void SSSADataScan::setPostProcess(ESSAScanPP pp, bool enabled)
{
    // For example, NONE with CALIBRATION switched on gives 1, and switching it off again gives 0.
    _post_process = enabled ? ESSAScanPP(quint16(_post_process) | quint16(pp))
                            : ESSAScanPP(quint16(_post_process) & ~quint16(pp));
    // Rebuilds and emits on every call, also when the bit already had that state.
    rebuildPipeline();
    emit signalChangedPostProcess(pp, enabled);
}

void SSSADataScan::setCalibrationEnabled(ESSARangeNo range_no, bool enabled)
{
    setPostProcessFlag(enabled);
    processRangeData(range_no);
}

void SSSADataScan::reapplyPostProcess()
{
    // Rebuilds from the unchanged flags without emitting signalChangedPostProcess.
    rebuildPipeline();
}

void SSSADataScan::setPipelineEnabled(bool enabled)
{
    // Only the bypass changes; the flags and the steps stay as they are.
    if (_data_scan_processor && _data_scan_processor->getPipeline())
        _data_scan_processor->getPipeline()->setBypass(!enabled);
}

// ---- accessors ----------------------------------------------------------------------------------

DS::SSARangeSliced* SSSADataScan::getScanRange(ESSARangeNo range_no) const
{
    DS::SSADataScanAccumulator* accumulator = getAccumulator(range_no);
    return accumulator ? accumulator->getScanRange() : nullptr;
}

DS::SSADataScanAccumulator* SSSADataScan::getAccumulator(ESSARangeNo range_no) const
{
    // QList::value returns null for a range number without an accumulator.
    return _accumulators.value(int(range_no), nullptr);
}

const QVector<DS::SSAScanPoint>& SSSADataScan::getCurrentPoints(ESSARangeNo range_no) const
{
    DS::SSADataScanAccumulator* accumulator = getAccumulator(range_no);
    if (!accumulator)
        return emptyPoints();
    // FIRST is read from the processor's output, the other ranges straight from their
    // accumulators.
    if (range_no == ESSARangeNo::FIRST)
        return _data_scan_processor ? _data_scan_processor->getProcessedPoints() : emptyPoints();
    return accumulator->getPoints();
}

void SSSADataScan::copyProcessedPoints(ESSARangeNo range_no, QVector<DS::SSAScanPoint>* out) const
{
    // A null output is ignored.
    if (out)
        *out = getCurrentPoints(range_no);
}

const QVector<DS::SSAScanPoint>& SSSADataScan::getRawPoints(ESSARangeNo range_no) const
{
    DS::SSADataScanAccumulator* accumulator = getAccumulator(range_no);
    // Unlike getCurrentPoints, FIRST is read from its accumulator here, before any pipeline step.
    return accumulator ? accumulator->getRawPoints() : emptyPoints();
}

void SSSADataScan::copyRawPoints(ESSARangeNo range_no, QVector<DS::SSAScanPoint>* out) const
{
    if (out)
        *out = getRawPoints(range_no);
}

int SSSADataScan::getPointsCount(ESSARangeNo range_no) const
{
    return getCurrentPoints(range_no).size();
}

bool SSSADataScan::isValidPointIdx(ESSARangeNo range_no, quint16 idx) const
{
    // For FIRST the count checked is that of the processor's points.
    return int(idx) < getPointsCount(range_no);
}

DS::SSAScanPoint SSSADataScan::getProcessedPoint(ESSARangeNo range_no, int idx) const
{
    const QVector<DS::SSAScanPoint>& points = getCurrentPoints(range_no);
    if (points.isEmpty())
        return DS::SSAScanPoint();
    // The index is clamped into the points. For example, -5 gives point 0, and 1200 on 1000 points
    // gives point 999.
    return points.at(std::max(0, std::min(idx, points.size() - 1)));
}

bool SSSADataScan::hasScanData(ESSARangeNo range_no) const
{
    DS::SSADataScanAccumulator* accumulator = getAccumulator(range_no);
    return accumulator && accumulator->hasData();
}

void SSSADataScan::setTraceHolderData(const QVector<QPointF>& points)
{
    // An empty list leaves the earlier holder points in place.
    if (points.isEmpty())
        return;
    _trace_holder_points.resize(points.size());
    // The QPointF doubles are narrowed to float, with x going to the frequency and y to the level.
    for (int i = 0; i < points.size(); ++i)
        _trace_holder_points[i] = DS::SSAScanPoint{float(points.at(i).x()), float(points.at(i).y())};
}

} // namespace SSA
} // namespace ZData
