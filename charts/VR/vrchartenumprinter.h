#pragma once

// Printers of the VR chart enumerations: the text the user sees, from the same catalogue ids as the
// PR printers. Unit and caption texts are copied from the translated-units registry at the call, so
// they follow the current language. An unknown value logs the printers' warning and prints as its
// unsigned number.

#include "charts/VR/vrchartenums.h"

#include <QString>

namespace EnumPrinter {

QString toString(ZChart::VR::EVRChartType value);
QString toString(ZChart::VR::EVRChartTargetUnits value);
QString toString(ZChart::VR::EVRChartTargetLabels value);
QString toString(ZChart::VR::EVRMarkType value);
// Fixed, untranslated texts ("EVRMarkModType::NONE").
QString toString(ZChart::VR::EVRMarkModType value);
// The loss unit: dB or dB/m.
QString toString(ZChart::VR::EVRLossType value);
// The domain's name ("Time", "Distance").
QString toString(ZChart::VR::EVRDTFDomain value);
// The domain's unit ("ns", "m").
QString toUnitString(ZChart::VR::EVRDTFDomain value);

} // namespace EnumPrinter
