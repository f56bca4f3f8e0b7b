/*
 * Builds the shared axis captions by fetching a translated quantity and a translated unit from the
 * registry singleton and joining them with titled(). Nothing is cached, so each call reflects
 * whatever texts the registry holds at that moment.
 */
#include "charts/common/axistitles.h"

#include "core/managers/translateregistry.h"

namespace ZChart {
namespace AxisTitles {

using ZCore::LM::TranslateRegistry;

QString titled(const QString& quantity, const QString& unit)
{
    // Both arguments are filled in one pass, so a quantity text that itself contains "%2" is not
    // substituted again; for example "Level" and "dB" give "Level (dB)".
    return QStringLiteral("%1 (%2)").arg(quantity, unit);
}

QString frequencyMHz()
{
    const TranslateRegistry& tr = TranslateRegistry::instance();
    return titled(tr.axis_titles.frequency, tr.derived_units.mega_hertz);
}

QString levelDb()
{
    const TranslateRegistry& tr = TranslateRegistry::instance();
    return titled(tr.axis_titles.level, tr.units.decibel);
}

QString angleDegrees()
{
    const TranslateRegistry& tr = TranslateRegistry::instance();
    return titled(tr.axis_titles.angle, tr.units.degree);
}

QString resistanceOhm()
{
    const TranslateRegistry& tr = TranslateRegistry::instance();
    return titled(tr.axis_titles.resistance_short, tr.units.ohm);
}

} // namespace AxisTitles
} // namespace ZChart
