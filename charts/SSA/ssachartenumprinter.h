#pragma once

// Printers of the SSA chart enumerations. Chart and mark types are translated at every call; the X
// unit and caption are copies of the translated-units registry, refreshed at each language load. The
// mark modifiers have fixed, untranslated texts ("ESSAMarkModType::NONE"). A value without text logs
// the printers' warning and prints as its unsigned 16-bit number.

#include "charts/SSA/ssachartenums.h"

#include <QString>

namespace EnumPrinter {

QString toString(ZChart::SSA::ESSAChartType value);
QString toString(ZChart::SSA::ESSAChartTargetUnits value);
QString toString(ZChart::SSA::ESSAChartTargetLabels value);
QString toString(ZChart::SSA::ESSAMarkType value);
QString toString(ZChart::SSA::ESSAMarkModType value);

} // namespace EnumPrinter
