#pragma once

// Printers of the ALT chart types, translated at the call: the type's name (chart titles) and the
// text that follows "Switch to " on the plots page's switch buttons. Only SPECTRUM, OSCILL,
// PRESSURE and TEMPERATURE have a switch text. A value without text logs the printers' warning and
// prints as its number.

#include "charts/ALT/altchartenums.h"

#include <QString>

namespace EnumPrinter {

QString toString(ZChart::ALT::EALTChartType value);
QString toSwitchString(ZChart::ALT::EALTChartType value);

} // namespace EnumPrinter
