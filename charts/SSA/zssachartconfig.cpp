/*
 * Saves the four level-axis limits of an SSA chart view into settings and restores them, with each
 * limit paired with a note key. The LimitKey constants give each limit its key and note text, and
 * writeLimit and readLimit are the only paths between the limits and the settings. restoreSettings
 * replaces all four limits and only then emits signalConfigChanged, once, with the chart type
 * already held, so a listener sees all four new values together. The mark-type table is static,
 * filled by the first constructed configuration and read by getMarkTypes.
 */
#include "charts/SSA/zssachartconfig.h"

#include "charts/common/settingsscalar.h"
#include "core/common/zassert.h"
#include "core/managers/stm/zsettings.h"

#include <QDebug>

#include <cmath>

namespace ZChart {
namespace SSA {

namespace {

// Both strings are Latin-1 literals with static storage; the key also forms the note's key by
// appending "_NOTE".
struct LimitKey
{
    const char* key;
    const char* note;
};

const LimitKey POWER_MIN{"power_axis_min", "Minimum value of power axis (dBm)"};
const LimitKey POWER_MAX{"power_axis_max", "Maximum value of power axis (dBm)"};
const LimitKey S21_MIN{"s21_power_axis_min", "Minimum value of S21 power axis (dB)"};
const LimitKey S21_MAX{"s21_power_axis_max", "Maximum value of S21 power axis (dB)"};

void writeLimit(ZCore::ZSettings& settings, const LimitKey& limit, double value)
{
    const QString key = QString::fromLatin1(limit.key);
    settings.setValue(key + QStringLiteral("_NOTE"), QString::fromLatin1(limit.note));
    settings.setValue(key, value);
}

// A limit that does not read as a number takes its default quietly; one that reads as infinity or
// NaN would put a non-finite range on the axis, so it takes its default with a warning.
double readLimit(const ZCore::ZSettings& settings, const LimitKey& limit, double fallback)
{
    const double value = readSettingsScalar<double>(settings, QString::fromLatin1(limit.key), fallback);
    if (std::isfinite(value))
        return value;
    qWarning().noquote() << "ZSSAChartConfig >> restored" << limit.key << "is not a finite number, using"
                         << fallback;
    return fallback;
}

} // namespace

QHash<ESSAChartType, QVector<ESSAMarkType>> ZSSAChartConfig::_mark_types;

ZSSAChartConfig::ZSSAChartConfig() : QObject(nullptr)
{
    qRegisterMetaType<ZChart::SSA::ESSAChartType>("ZChart::SSA::ESSAChartType");
    // Filled only while empty, so later configurations leave the shared table as it is. Only
    // SPECTRUM gets a row, so getMarkTypes for any other type returns an empty vector and asserts.
    if (_mark_types.isEmpty())
        _mark_types.insert(ESSAChartType::SPECTRUM,
                           {ESSAMarkType::TRACE, ESSAMarkType::MIN_VALUE, ESSAMarkType::MAX_VALUE});
}

ZSSAChartConfig::~ZSSAChartConfig() = default;

void ZSSAChartConfig::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void ZSSAChartConfig::saveSettings(ZCore::ZSettings& settings)
{
    writeLimit(settings, POWER_MIN, _power_axis_min);
    writeLimit(settings, POWER_MAX, _power_axis_max);
    writeLimit(settings, S21_MIN, _s21_power_axis_min);
    writeLimit(settings, S21_MAX, _s21_power_axis_max);
}

void ZSSAChartConfig::restoreSettings(const ZCore::ZSettings& settings)
{
    _power_axis_min = readLimit(settings, POWER_MIN, DEFAULT_POWER_AXIS_MIN);
    _power_axis_max = readLimit(settings, POWER_MAX, DEFAULT_POWER_AXIS_MAX);
    _s21_power_axis_min = readLimit(settings, S21_MIN, DEFAULT_S21_POWER_AXIS_MIN);
    _s21_power_axis_max = readLimit(settings, S21_MAX, DEFAULT_S21_POWER_AXIS_MAX);
    // The type sent is whatever was set before the restore; the view sets it first, so the signal
    // carries the restored type.
    Q_EMIT signalConfigChanged(_chart_type);
}

void ZSSAChartConfig::notifyConfigChanged(ESSAChartType chart_type)
{
    Q_EMIT signalConfigChanged(chart_type);
}

QVector<ESSAMarkType> ZSSAChartConfig::getMarkTypes(ESSAChartType type)
{
    const QVector<ESSAMarkType> mark_types = _mark_types.value(type);
    Z_ASSERT(!mark_types.isEmpty());
    return mark_types;
}

} // namespace SSA
} // namespace ZChart
