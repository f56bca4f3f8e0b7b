#pragma once

// Axis titles the vector charts share, "%1 (%2)" from the translation registry's texts, built anew at
// every call so they follow the loaded language.

#include <QString>

namespace ZChart {
namespace AxisTitles {

// "<quantity> (<unit>)".
QString titled(const QString& quantity, const QString& unit);
// Frequency (MHz).
QString frequencyMHz();
// Level (dB).
QString levelDb();
// Angle (°).
QString angleDegrees();
// R (Ohm).
QString resistanceOhm();

} // namespace AxisTitles
} // namespace ZChart
