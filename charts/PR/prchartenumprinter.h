#pragma once

// Printers of the PR chart enumerations: the text the user sees. Unit and caption texts are read
// from the translated-units registry at the call, so they follow the current language. An unknown
// value logs the printers' warning and prints as its unsigned number.

#include "charts/PR/prchartenums.h"

#include <QString>

namespace EnumPrinter {

QString toString(ZChart::PR::EPRChartType value);
QString toString(ZChart::PR::EPRChartTargetUnits value);
QString toString(ZChart::PR::EPRChartTargetLabels value);
QString toString(ZChart::PR::EPRMarkType value);
QString toString(ZChart::PR::EPRMarkModType value);
// The loss unit: dB or dB/m.
QString toString(ZChart::PR::EPRLossType value);
// The domain's name ("Time", "Distance").
QString toString(ZChart::PR::EPRDTFDomain value);
// The domain's unit ("ns", "m").
QString toUnitString(ZChart::PR::EPRDTFDomain value);

} // namespace EnumPrinter
