/*
 * Maps each ALT chart type to its translated text, one set for chart titles (toString) and one for
 * switch buttons (toSwitchString), each case looking up its own translation id through qtTrId. Any
 * value without a text, END included, leaves the switch and goes to unknownValue.
 */
#include "charts/ALT/altchartenumprinter.h"

#include "core/common/enumprinterunknown.h"

namespace EnumPrinter {

using ZChart::ALT::EALTChartType;

QString toString(EALTChartType value)
{
    switch (value) {
    //% "Spectr."
    case EALTChartType::SPECTRUM: return qtTrId("nb_chart_type_alt_spectrum");
    //% "Oscill."
    case EALTChartType::OSCILL: return qtTrId("nb_chart_type_alt_oscill");
    //% "Alt."
    case EALTChartType::ALTIMETER: return qtTrId("nb_chart_type_alt");
    //% "Pressure"
    case EALTChartType::PRESSURE: return qtTrId("nb_chart_type_alt_pressure");
    //% "Temperature"
    case EALTChartType::TEMPERATURE: return qtTrId("nb_chart_type_alt_temperature");
    //% "Calibration"
    case EALTChartType::CALIB: return qtTrId("nb_chart_type_alt_calib");
    // END is listed so that the switch names every enumerator; it then prints through unknownValue
    // like any unlisted number.
    case EALTChartType::END: break;
    }
    return unknownValue(value);
}

QString toSwitchString(EALTChartType value)
{
    switch (value) {
    //% "Spectr."
    case EALTChartType::SPECTRUM: return qtTrId("nb_chart_type_switch_alt_spectrum");
    //% "Oscill."
    case EALTChartType::OSCILL: return qtTrId("nb_chart_type_switch_alt_oscill");
    //% "Pressure"
    case EALTChartType::PRESSURE: return qtTrId("nb_chart_type_switch_alt_pressure");
    //% "Temperature"
    case EALTChartType::TEMPERATURE: return qtTrId("nb_chart_type_switch_alt_temperature");
    // ALTIMETER and CALIB have no switch text, so they share END's fallback.
    case EALTChartType::ALTIMETER:
    case EALTChartType::CALIB:
    case EALTChartType::END: break;
    }
    return unknownValue(value);
}

} // namespace EnumPrinter
