/*
 * Turns the PR chart enumerations into display text. Chart, mark and domain names go through
 * qtTrId with a translation id, with the //% line above each case carrying the source text. Units
 * and axis captions are read from the translation registry at each call. Mark modification types
 * print as their enumerator names without translation. Every switch lists its enumerators with no
 * default, and any value outside them falls through to unknownValue.
 */
#include "charts/PR/prchartenumprinter.h"

#include "core/common/enumprinterunknown.h"
#include "core/managers/translateregistry.h"

namespace EnumPrinter {

using namespace ZChart::PR;
using ZCore::LM::TranslateRegistry;

QString toString(EPRChartType value)
{
    // Each id is looked up at call time, so the text follows the language loaded when the printer
    // runs.
    switch (value) {
    //% "Smith"
    case EPRChartType::SMITH: return qtTrId("nb_chart_type_smith");
    //% "Polar"
    case EPRChartType::POLAR: return qtTrId("nb_chart_type_polar");
    //% "Phase"
    case EPRChartType::PHASE: return qtTrId("nb_chart_type_phase");
    //% "Lin. mag."
    case EPRChartType::LIN_MAG: return qtTrId("nb_chart_type_lin_mag");
    //% "Log. mag."
    case EPRChartType::LOG_MAG: return qtTrId("nb_chart_type_log_mag");
    //% "SWR"
    case EPRChartType::SWR: return qtTrId("nb_chart_type_swr");
    //% "DTF"
    case EPRChartType::DTF: return qtTrId("nb_chart_type_dtf");
    //% "Loss"
    case EPRChartType::LOSS: return qtTrId("nb_chart_type_loss");
    //% "Unwrap. phase"
    case EPRChartType::UNWRAP_PHASE: return qtTrId("nb_chart_type_unwrap_phase");
    //% "Group delay"
    case EPRChartType::GROUP_DELAY: return qtTrId("nb_chart_type_group_delay");
    //% "Imp"
    case EPRChartType::IMP_ABS: return qtTrId("nb_chart_type_imp_abs");
    //% "Re Imp"
    case EPRChartType::IMP_RE: return qtTrId("nb_chart_type_imp_re");
    //% "Im Imp"
    case EPRChartType::IMP_IM: return qtTrId("nb_chart_type_imp_im");
    // END has no name of its own and prints through unknownValue, like a value outside the
    // enumeration.
    case EPRChartType::END: break;
    }
    return unknownValue(value);
}

QString toString(EPRChartTargetUnits value)
{
    const TranslateRegistry& tr = TranslateRegistry::instance();
    switch (value) {
    // Frequency prints as megahertz, time as nanoseconds and distance as metres, taken from the
    // registry's units.
    case EPRChartTargetUnits::FREQUENCY: return tr.derived_units.mega_hertz;
    case EPRChartTargetUnits::TIME: return tr.derived_units.nano_second;
    case EPRChartTargetUnits::DISTANCE: return tr.units.meter;
    }
    return unknownValue(value);
}

QString toString(EPRChartTargetLabels value)
{
    const TranslateRegistry& tr = TranslateRegistry::instance();
    switch (value) {
    // Labels print as the registry's axis titles, not as units.
    case EPRChartTargetLabels::FREQUENCY: return tr.axis_titles.frequency;
    case EPRChartTargetLabels::TIME: return tr.axis_titles.time;
    case EPRChartTargetLabels::DISTANCE: return tr.axis_titles.distance;
    }
    return unknownValue(value);
}

QString toString(EPRMarkType value)
{
    // Several mark captions name the quantities and units shown, and two carry a line break, so a
    // caller laying them out on one line must allow for it.
    switch (value) {
    //% "Auto"
    case EPRMarkType::TRACE: return qtTrId("nb_mark_type_trace");
    //% "Re, Im"
    case EPRMarkType::RE_IM: return qtTrId("nb_mark_type_re_im");
    //% "Mag, Phase[°]"
    case EPRMarkType::MAG: return qtTrId("nb_mark_type_mag");
    //% "Log. Mag[dB], Phase[°]"
    case EPRMarkType::LMAG: return qtTrId("nb_mark_type_lmag");
    //% "SWR"
    case EPRMarkType::SWR: return qtTrId("nb_mark_type_swr");
    //% "Imp. R[Ohm], X[Ohm]\nL[nH] / C[pF]"
    case EPRMarkType::IMPED: return qtTrId("nb_mark_type_imped");
    //% "Adm. G[mS], B[mS]\nL[nH] / C[pF]"
    case EPRMarkType::ADMIT: return qtTrId("nb_mark_type_admit");
    //% "Loss (trace)"
    case EPRMarkType::LOSS: return qtTrId("nb_mark_type_loss");
    //% "DTF Point"
    case EPRMarkType::DTF_POINT: return qtTrId("nb_mark_type_dtf_point");
    //% "DTF Peak"
    case EPRMarkType::DTF_PEAK: return qtTrId("nb_mark_type_dtf_peak");
    //% "Min."
    case EPRMarkType::MIN_VALUE: return qtTrId("nb_mark_type_min_value");
    //% "Max."
    case EPRMarkType::MAX_VALUE: return qtTrId("nb_mark_type_max_value");
    }
    return unknownValue(value);
}

QString toString(EPRMarkModType value)
{
    switch (value) {
    // These are fixed enumerator names, not user text, so they do not change with the language.
    case EPRMarkModType::REFERENCE: return QStringLiteral("EPRMarkModType::REFERENCE");
    case EPRMarkModType::DELTA: return QStringLiteral("EPRMarkModType::DELTA");
    case EPRMarkModType::NONE: return QStringLiteral("EPRMarkModType::NONE");
    }
    return unknownValue(value);
}

QString toString(EPRLossType value)
{
    // lossUnitText of the axes transformer prints the configured loss type through this.
    const TranslateRegistry& tr = TranslateRegistry::instance();
    switch (value) {
    case EPRLossType::DB: return tr.units.decibel;
    case EPRLossType::DB_PER_METER: return tr.derived_units.decibel_per_meter;
    }
    return unknownValue(value);
}

QString toString(EPRDTFDomain value)
{
    switch (value) {
    //% "Time"
    case EPRDTFDomain::TIME: return qtTrId("nb_dtf_time");
    //% "Distance"
    case EPRDTFDomain::DISTANCE: return qtTrId("nb_dtf_distance");
    }
    return unknownValue(value);
}

QString toUnitString(EPRDTFDomain value)
{
    const TranslateRegistry& tr = TranslateRegistry::instance();
    switch (value) {
    // dtfDomainTitle pairs this unit with the domain's name from toString to build the DTF axis
    // title.
    case EPRDTFDomain::TIME: return tr.derived_units.nano_second;
    case EPRDTFDomain::DISTANCE: return tr.units.meter;
    }
    return unknownValue(value);
}

} // namespace EnumPrinter
