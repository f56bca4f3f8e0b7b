/*
 * Holds the name and display range shared by every per-chart-type settings object, plus the
 * restore helpers that derived classes call after entering their own group. Reading works in two
 * stages. readDouble and readU16 only report whether the key holds a scalar that converts.
 * readFinite and readPositive then refuse values that would break drawing, log a warning naming
 * the object and key, and leave the member untouched.
 */
#include "charts/common/config/chartconfigbase.h"

#include "core/managers/stm/zsettings.h"

#include <QDebug>

#include <cmath>
#include <utility>

namespace ZChart {
namespace Config {

ChartConfigBase::ChartConfigBase(QString name) : _name(std::move(name)) {}

ChartConfigBase::~ChartConfigBase() = default;

void ChartConfigBase::setDisplayRange(double lower, double upper)
{
    _display_lower = lower;
    _display_upper = upper;
}

void ChartConfigBase::getDisplayRange(double& lower, double& upper) const
{
    lower = _display_lower;
    upper = _display_upper;
}

// A missing key, a map or a sequence fails the IsDefined and IsScalar checks before any conversion
// is tried. Parsing into a local means `value` is written only on success.
bool ChartConfigBase::readDouble(const ZCore::ZSettings& settings, const QString& key, double& value)
{
    const YAML::Node node = settings.value(key);
    if (!node.IsDefined() || !node.IsScalar())
        return false;
    double parsed = 0.0;
    if (!YAML::convert<double>::decode(node, parsed))
        return false;
    value = parsed;
    return true;
}

// As with readDouble, the node must be a defined scalar, and `value` changes only when the
// conversion to unsigned short succeeds.
bool ChartConfigBase::readU16(const ZCore::ZSettings& settings, const QString& key, quint16& value)
{
    const YAML::Node node = settings.value(key);
    if (!node.IsDefined() || !node.IsScalar())
        return false;
    unsigned short parsed = 0;
    if (!YAML::convert<unsigned short>::decode(node, parsed))
        return false;
    value = parsed;
    return true;
}

void ChartConfigBase::warnRefused(const QString& key, double value) const
{
    // Prints, for example, `LOG_MAG >> refused restored "grid_step": -1, value kept`.
    qWarning().noquote() << _name << QStringLiteral(">> refused restored \"%1\": %2, value kept")
                                         .arg(key)
                                         .arg(value);
}

void ChartConfigBase::readFinite(const ZCore::ZSettings& settings, const QString& key, double& member) const
{
    // A missing or unconvertible key returns before the check, silently keeping the member.
    double value = 0.0;
    if (!readDouble(settings, key, value))
        return;
    if (!std::isfinite(value)) {
        warnRefused(key, value);
        return;
    }
    member = value;
}

void ChartConfigBase::readPositive(const ZCore::ZSettings& settings, const QString& key, double& member) const
{
    double value = 0.0;
    if (!readDouble(settings, key, value))
        return;
    // The comparison `<= 0.0` also rejects zero, so a grid step, zoom or length of 0 is refused
    // with a warning just like a negative one.
    if (!std::isfinite(value) || value <= 0.0) {
        warnRefused(key, value);
        return;
    }
    member = value;
}

void ChartConfigBase::readPositive(const ZCore::ZSettings& settings, const QString& key, float& member) const
{
    // Seeding with the current member means that, when the double form keeps it, the float
    // assignment below writes the same value back. A value such as 1e39 passes the double check,
    // but float(1e39) is infinite, so it is refused here instead.
    double value = member;
    readPositive(settings, key, value);
    // A value that does not fit a float becomes infinite: refuse it as well.
    if (!std::isfinite(float(value))) {
        warnRefused(key, value);
        return;
    }
    member = float(value);
}

} // namespace Config
} // namespace ZChart
