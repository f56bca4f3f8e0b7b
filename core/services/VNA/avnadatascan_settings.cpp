// The vector classes' scan settings, group "Scan": the range, the post-processing values and
// switches, the CW frequency and the time averaging.

#include "core/services/VNA/avnadatascan.h"

#include "core/common/enumprinter.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/abstract/arangesliced.h"

#include <QDebug>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>

namespace ZData {
namespace VNA {

namespace {

// Keys inside the settings group from group(). saveSettings and restoreSettings must use the same
// key for each value.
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
const QString AVG_NOTE = QStringLiteral("Amount of scan passes to calculate an average series (1-100)");

// These defaults are written by generateDefaultSettings and are also the fallbacks restoreSettings
// uses when a key is absent.
constexpr quint64 DEFAULT_START_HZ = 1000000000ull;
constexpr quint64 DEFAULT_END_HZ = 3000000000ull;
constexpr quint32 DEFAULT_POINTS = 1000;
constexpr quint64 DEFAULT_CW_HZ = 123000000ull;

QString group()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::Scan);
}

qint32 clampDelay(qint64 ps)
{
    // The value is clamped in 64 bits before narrowing, so it always ends up within
    // EL_DELAY_MIN_PS to EL_DELAY_MAX_PS.
    return qint32(std::max<qint64>(AVNADataScan::EL_DELAY_MIN_PS, std::min<qint64>(AVNADataScan::EL_DELAY_MAX_PS, ps)));
}

quint16 clampResist(quint32 ohm)
{
    // A value above REF_RESIST_MAX_OHM becomes that maximum, and one below REF_RESIST_MIN_OHM
    // becomes the minimum, before the cast to quint16.
    return quint16(std::max<quint32>(AVNADataScan::REF_RESIST_MIN_OHM,
                                     std::min<quint32>(AVNADataScan::REF_RESIST_MAX_OHM, ohm)));
}

} // namespace

void AVNADataScan::generateDefaultSettings()
{
    // Outside the MAINAPP device state nothing is written at all.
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
    // The note text is stored next to the window size and rewritten on every save.
    settings->setValue(KEY_AVG_NOTE, AVG_NOTE);
    settings->setValue(KEY_AVG_WINDOW, qint32(1));
    settings->setValue(KEY_AVG_ENABLED, false);
    settings->setValue(KEY_REF_RESIST_VALUE, qint32(SYSTEM_REF_RESIST_OHM));
    settings->setValue(KEY_REF_RESIST_ENABLED, false);
    settings->endGroup();
}

void AVNADataScan::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">> " + qtTrId("nb_err_cant_write_settings");
        return;
    }
    settings->beginGroup(group());
    // Without a loaded range, the three range keys keep whatever they last held.
    if (ZData::DS::ARangeSliced* range = slicedRange()) {
        settings->setValue(KEY_START, range->getStart().toWholeHz());
        settings->setValue(KEY_END, range->getStop().toWholeHz());
        settings->setValue(KEY_POINTS, qint32(range->getPoints()));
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

void AVNADataScan::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
    ZCore::ZSettings local;
    // All reads below go to this local copy. If the copy fails, the method returns before
    // beforeRestoreSettings, so neither bracket call runs.
    if (!ZCore::MSettings::instance().copyCurrentSettings(local)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    const ZCore::ZSettings& reader = local;
    reader.beginGroup(group());

    beforeRestoreSettings();
    if (ZData::DS::ARangeSliced* range = slicedRange()) {
        range->setStart(ZCommon::TFrequency::fromHz(double(reader.value(KEY_START).as<quint64>(DEFAULT_START_HZ))), false);
        range->setStop(ZCommon::TFrequency::fromHz(double(reader.value(KEY_END).as<quint64>(DEFAULT_END_HZ))), false);
        const quint32 points = reader.value(KEY_POINTS).as<quint32>(DEFAULT_POINTS);
        // Points above the int range are capped instead of wrapping negative. For example,
        // 3000000000 becomes 2147483647. Only this last range setter passes true.
        range->setPoints(int(std::min<quint32>(points, quint32(std::numeric_limits<int>::max()))), true);
    }
    // A stored delay outside the allowed range is clamped rather than refused.
    _el_delay_ps = clampDelay(reader.value(KEY_EL_DELAY_VALUE).as<qint32>(0));
    setPostProcessFlag(PP_EL_DELAY, reader.value(KEY_EL_DELAY_ENABLED).as<bool>(false));
    setCWModeValue(ZCommon::TFrequency::fromHz(double(reader.value(KEY_CW_VALUE).as<quint64>(DEFAULT_CW_HZ))));
    {
        // Each blocker silences this object's signals only for its own setter, so restoring the
        // averaging values emits nothing.
        const QSignalBlocker blocker(this);
        setTimeAvgWindowSize(reader.value(KEY_AVG_WINDOW).as<quint16>(1));
    }
    {
        const QSignalBlocker blocker(this);
        setTimeAvgEnabled(reader.value(KEY_AVG_ENABLED).as<bool>(false));
    }
    // Read as quint16 and then clamped into the allowed resistor range.
    _ref_resist_ohm = clampResist(reader.value(KEY_REF_RESIST_VALUE).as<quint16>(SYSTEM_REF_RESIST_OHM));
    setPostProcessFlag(PP_REF_RESIST, reader.value(KEY_REF_RESIST_ENABLED).as<bool>(false));
    reader.endGroup();

    // Runs only after every value, the range included, has been set.
    afterRestoreSettings();
}

} // namespace VNA
} // namespace ZData
