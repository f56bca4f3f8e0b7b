// The PR scan settings (group "Scan") and the post-processing controls of the scan page.

#include "core/services/PR/sprdatascan.h"

#include "core/common/enumprinter.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/ds/prdatascanaccumulator.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/ds/prscanchannelcounter.h"

#include <QDebug>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>

namespace ZData {
namespace PR {

namespace {

// Keys under the Scan settings group. Frequencies are stored in whole Hz and the electrical delay
// in ps.
const QString KEY_START = QStringLiteral("start_hz");
const QString KEY_END = QStringLiteral("end_hz");
const QString KEY_POINTS = QStringLiteral("points_amount");
const QString KEY_EL_DELAY_VALUE = QStringLiteral("el_delay_value");
const QString KEY_EL_DELAY_ENABLED = QStringLiteral("el_delay_enabled");
const QString KEY_CW_VALUE = QStringLiteral("cw_mode_value_hz");
const QString KEY_AVG_NOTE = QStringLiteral("time_avg_window_size_NOTE");
const QString KEY_AVG_WINDOW = QStringLiteral("time_avg_window_size");
const QString KEY_AVG_ENABLED = QStringLiteral("time_avg_enabled");
const QString KEY_REF_RESIST_VALUE = QStringLiteral("ref_resist_value");
const QString KEY_REF_RESIST_ENABLED = QStringLiteral("ref_resist_enabled");
// Stored next to the window size as a readable note. Its text is rewritten on every save.
const QString AVG_NOTE = QStringLiteral("Amount of scan passes to calculate an average series (1-100)");

// Defaults are a 1 GHz to 3 GHz sweep with 1000 points and CW at 123 MHz.
constexpr quint64 DEFAULT_START_HZ = 1000000000ull;
constexpr quint64 DEFAULT_END_HZ = 3000000000ull;
constexpr quint32 DEFAULT_POINTS = 1000;
constexpr quint64 DEFAULT_CW_HZ = 123000000ull;

QString group()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::Scan);
}

// Clamps in 64 bits to [EL_DELAY_MIN_PS, EL_DELAY_MAX_PS] before narrowing, so an out-of-range
// input cannot wrap around in qint32.
qint32 clampDelay(qint64 ps)
{
    return qint32(std::max<qint64>(SPRDataScan::EL_DELAY_MIN_PS, std::min<qint64>(SPRDataScan::EL_DELAY_MAX_PS, ps)));
}

// Clamps in 32 bits to [REF_RESIST_MIN_OHM, REF_RESIST_MAX_OHM] before narrowing to quint16.
quint16 clampResist(quint32 ohm)
{
    return quint16(std::max<quint32>(SPRDataScan::REF_RESIST_MIN_OHM, std::min<quint32>(SPRDataScan::REF_RESIST_MAX_OHM, ohm)));
}

} // namespace

void SPRDataScan::generateDefaultSettings()
{
    // Defaults are written only while the device reports the MAINAPP state. Otherwise the call
    // does nothing.
    if (ZData::MDevice::instance().deviceInfo().state() != ZData::EDeviceStates::MAINAPP)
        return;
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">> " + qtTrId("nb_err_cant_write_default_settings");
        return;
    }
    settings->beginGroup(group());
    settings->setValue(KEY_START, DEFAULT_START_HZ);
    settings->setValue(KEY_END, DEFAULT_END_HZ);
    settings->setValue(KEY_POINTS, qint32(DEFAULT_POINTS));
    settings->setValue(KEY_EL_DELAY_VALUE, qint32(0));
    settings->setValue(KEY_EL_DELAY_ENABLED, false);
    settings->setValue(KEY_CW_VALUE, DEFAULT_CW_HZ);
    settings->setValue(KEY_AVG_NOTE, AVG_NOTE);
    settings->setValue(KEY_AVG_WINDOW, qint32(1));
    settings->setValue(KEY_AVG_ENABLED, false);
    settings->setValue(KEY_REF_RESIST_VALUE, qint32(SYSTEM_REF_RESIST_OHM));
    settings->setValue(KEY_REF_RESIST_ENABLED, false);
    settings->endGroup();
}

void SPRDataScan::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">> " + qtTrId("nb_err_cant_write_settings");
        return;
    }
    settings->beginGroup(group());
    // Range keys are written only while a range is loaded, so without one the values stored
    // earlier stay as they are.
    if (_scan_range) {
        settings->setValue(KEY_START, _scan_range->getStart().toWholeHz());
        settings->setValue(KEY_END, _scan_range->getStop().toWholeHz());
        settings->setValue(KEY_POINTS, qint32(_scan_range->getPoints()));
    }
    settings->setValue(KEY_EL_DELAY_VALUE, _el_delay_ps);
    settings->setValue(KEY_EL_DELAY_ENABLED, isElDelayEnabled());
    settings->setValue(KEY_CW_VALUE, _cw_value.toWholeHz());
    settings->setValue(KEY_AVG_NOTE, AVG_NOTE);
    settings->setValue(KEY_AVG_WINDOW, qint32(getTimeAvgWindowSize()));
    settings->setValue(KEY_AVG_ENABLED, isTimeAvgEnabled());
    settings->setValue(KEY_REF_RESIST_VALUE, qint32(_ref_resist_ohm));
    settings->setValue(KEY_REF_RESIST_ENABLED, isRefResistEnabled());
    settings->endGroup();
}

void SPRDataScan::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
    ZCore::ZSettings local;
    // Reads from a copy of the current settings. If no copy can be made, nothing is changed.
    if (!ZCore::MSettings::instance().copyCurrentSettings(local)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    const ZCore::ZSettings& reader = local;
    reader.beginGroup(group());

    // Every restore starts from the S11 channel.
    setActiveChannel(EPRScanChannels::S11);
    if (_scan_range) {
        // Start and stop are set with false and the point count last with true. Points are capped
        // at the int maximum before the cast.
        _scan_range->setStart(ZCommon::TFrequency::fromHz(double(reader.value(KEY_START).as<quint64>(DEFAULT_START_HZ))), false);
        _scan_range->setStop(ZCommon::TFrequency::fromHz(double(reader.value(KEY_END).as<quint64>(DEFAULT_END_HZ))), false);
        const quint32 points = reader.value(KEY_POINTS).as<quint32>(DEFAULT_POINTS);
        _scan_range->setPoints(int(std::min<quint32>(points, quint32(std::numeric_limits<int>::max()))), true);
    }
    _el_delay_ps = clampDelay(reader.value(KEY_EL_DELAY_VALUE).as<qint32>(0));
    setPostProcessFlag(EPRScanPP::EL_DELAY, reader.value(KEY_EL_DELAY_ENABLED).as<bool>(false));
    // Goes through setCWModeValue, so a CW request is pushed when CW mode is already on.
    setCWModeValue(ZCommon::TFrequency::fromHz(double(reader.value(KEY_CW_VALUE).as<quint64>(DEFAULT_CW_HZ))));
    {
        // This object's signals are blocked while the stored averaging window and flag are
        // applied.
        const QSignalBlocker blocker(this);
        setTimeAvgWindowSize(reader.value(KEY_AVG_WINDOW).as<quint16>(1));
    }
    {
        const QSignalBlocker blocker(this);
        setTimeAvgEnabled(reader.value(KEY_AVG_ENABLED).as<bool>(false));
    }
    // Read as quint16, then clamped to the allowed resistance range.
    _ref_resist_ohm = clampResist(reader.value(KEY_REF_RESIST_VALUE).as<quint16>(SYSTEM_REF_RESIST_OHM));
    setPostProcessFlag(EPRScanPP::REF_RESIST, reader.value(KEY_REF_RESIST_ENABLED).as<bool>(false));
    reader.endGroup();

    // Charts registered before this restore keep their channel swept.
    if (_channel_counter)
        _channel_counter->announceTarget();
}

// ---- post-processing controls -------------------------------------------------------------------

void SPRDataScan::setElDelayValue(int ps)
{
    // Stored clamped, for example a value above EL_DELAY_MAX_PS is kept as EL_DELAY_MAX_PS. The
    // data is reprocessed before the change is announced.
    _el_delay_ps = clampDelay(ps);
    processChannelsData(true);
    emit signalChangedElDelayValue();
}

void SPRDataScan::setElDelayEnabled(bool on)
{
    setPostProcessFlag(EPRScanPP::EL_DELAY, on);
    processChannelsData(true);
}

void SPRDataScan::setRefResistValue(quint16 ohm)
{
    _ref_resist_ohm = clampResist(ohm);
    processChannelsData(true);
    emit signalChangedRefResistValue();
}

void SPRDataScan::setRefResistEnabled(bool on)
{
    setPostProcessFlag(EPRScanPP::REF_RESIST, on);
    processChannelsData(true);
}

float SPRDataScan::getEffectiveRefResist() const
{
    // Uses the user's value only when the reference resistance flag is on, otherwise
    // SYSTEM_REF_RESIST_OHM.
    return isRefResistEnabled() ? float(_ref_resist_ohm) : float(SYSTEM_REF_RESIST_OHM);
}

void SPRDataScan::setTimeAvgWindowSize(quint16 n)
{
    // Every accumulator gets the same window size, which is why the getter reads only the first
    // one.
    for (DS::PRDataScanAccumulator* accumulator : qAsConst(_accumulators))
        accumulator->setWindowSize(n);
    processChannelsData(false);
}

quint16 SPRDataScan::getTimeAvgWindowSize() const
{
    // With no accumulators the window size reads as 1.
    return _accumulators.isEmpty() ? 1 : _accumulators.first()->getWindowSize();
}

void SPRDataScan::setTimeAvgEnabled(bool on)
{
    for (DS::PRDataScanAccumulator* accumulator : qAsConst(_accumulators))
        accumulator->setAveragingEnabled(on);
    processChannelsData(false);
}

bool SPRDataScan::isTimeAvgEnabled() const
{
    // Reads the first accumulator only, and returns false when there are none.
    return !_accumulators.isEmpty() && _accumulators.first()->isAveragingEnabled();
}

} // namespace PR
} // namespace ZData
