/*
 * Maps each VR chart enumeration value to text. Chart types, mark types and DTF domain names go
 * through qtTrId catalogue ids. Units and captions are read from the translated-units registry.
 * Mark modifiers get fixed strings. Every switch returns from each case, and a value that matches
 * no case falls through to unknownValue.
 */
#include "charts/VR/vrchartenumprinter.h"

#include "core/common/enumprinterunknown.h"
#include "core/managers/translateregistry.h"

namespace EnumPrinter {

using namespace ZChart::VR;
using ZCore::LM::TranslateRegistry;

QString toString(EVRChartType value)
{
    // No default label, so the compiler's switch warnings catch any enumerator left unlisted; each
    // listed case returns at once.
    switch (value) {
    case EVRChartType::SMITH: return qtTrId("nb_chart_type_smith");
    case EVRChartType::POLAR: return qtTrId("nb_chart_type_polar");
    case EVRChartType::LIN_PHASE: return qtTrId("nb_chart_type_phase");
    case EVRChartType::LIN_MAG: return qtTrId("nb_chart_type_lin_mag");
    case EVRChartType::LOG_MAG: return qtTrId("nb_chart_type_log_mag");
    case EVRChartType::SWR: return qtTrId("nb_chart_type_swr");
    case EVRChartType::DTF: return qtTrId("nb_chart_type_dtf");
    case EVRChartType::LOSS: return qtTrId("nb_chart_type_loss");
    case EVRChartType::IMP_ABS: return qtTrId("nb_chart_type_imp_abs");
    case EVRChartType::IMP_RE: return qtTrId("nb_chart_type_imp_re");
    case EVRChartType::IMP_IM: return qtTrId("nb_chart_type_imp_im");
    // END is the count of chart types, not a chart type, so it falls through to the unknown-value
    // text.
    case EVRChartType::END: break;
    }
    return unknownValue(value);
}

QString toString(EVRChartTargetUnits value)
{
    // The registry is read at each call, so the text follows the current language.
    const TranslateRegistry& tr = TranslateRegistry::instance();
    switch (value) {
    case EVRChartTargetUnits::MHZ: return tr.derived_units.mega_hertz;
    case EVRChartTargetUnits::NS: return tr.derived_units.nano_second;
    case EVRChartTargetUnits::METER: return tr.units.meter;
    }
    // A value outside the enumerators, such as a bad number cast to this enum, reaches
    // unknownValue.
    return unknownValue(value);
}

QString toString(EVRChartTargetLabels value)
{
    const TranslateRegistry& tr = TranslateRegistry::instance();
    switch (value) {
    // The X caption of each chart: frequency, time or distance, matching the unit printer above.
    case EVRChartTargetLabels::FREQUENCY: return tr.axis_titles.frequency;
    case EVRChartTargetLabels::TIME: return tr.axis_titles.time;
    case EVRChartTargetLabels::DISTANCE: return tr.axis_titles.distance;
    }
    return unknownValue(value);
}

QString toString(EVRMarkType value)
{
    switch (value) {
    // Catalogue ids only; the visible text comes from the loaded translation.
    case EVRMarkType::TRACE: return qtTrId("nb_mark_type_trace");
    case EVRMarkType::RE_IM: return qtTrId("nb_mark_type_re_im");
    case EVRMarkType::MAG: return qtTrId("nb_mark_type_mag");
    case EVRMarkType::LMAG: return qtTrId("nb_mark_type_lmag");
    case EVRMarkType::SWR: return qtTrId("nb_mark_type_swr");
    case EVRMarkType::IMPED: return qtTrId("nb_mark_type_imped");
    case EVRMarkType::ADMIT: return qtTrId("nb_mark_type_admit");
    case EVRMarkType::LOSS: return qtTrId("nb_mark_type_loss");
    case EVRMarkType::DTF_POINT: return qtTrId("nb_mark_type_dtf_point");
    case EVRMarkType::DTF_PEAK: return qtTrId("nb_mark_type_dtf_peak");
    case EVRMarkType::MIN_VALUE: return qtTrId("nb_mark_type_min_value");
    case EVRMarkType::MAX_VALUE: return qtTrId("nb_mark_type_max_value");
    }
    return unknownValue(value);
}

QString toString(EVRMarkModType value)
{
    switch (value) {
    // Untranslated enumerator names, not text meant for the user.
    case EVRMarkModType::REFERENCE: return QStringLiteral("EVRMarkModType::REFERENCE");
    case EVRMarkModType::DELTA: return QStringLiteral("EVRMarkModType::DELTA");
    // NONE is 0xFFFF, not the next value after DELTA.
    case EVRMarkModType::NONE: return QStringLiteral("EVRMarkModType::NONE");
    }
    return unknownValue(value);
}

QString toString(EVRLossType value)
{
    const TranslateRegistry& tr = TranslateRegistry::instance();
    switch (value) {
    // Both loss units come from the units registry.
    case EVRLossType::DB: return tr.units.decibel;
    case EVRLossType::DB_PER_METER: return tr.derived_units.decibel_per_meter;
    }
    return unknownValue(value);
}

QString toString(EVRDTFDomain value)
{
    switch (value) {
    // The name half of a DTF axis title; toUnitString gives the unit half.
    case EVRDTFDomain::TIME: return qtTrId("nb_dtf_time");
    case EVRDTFDomain::DISTANCE: return qtTrId("nb_dtf_distance");
    }
    return unknownValue(value);
}

QString toUnitString(EVRDTFDomain value)
{
    const TranslateRegistry& tr = TranslateRegistry::instance();
    switch (value) {
    // The registry unit text for the domain: nano_second for TIME and meter for DISTANCE.
    case EVRDTFDomain::TIME: return tr.derived_units.nano_second;
    case EVRDTFDomain::DISTANCE: return tr.units.meter;
    }
    return unknownValue(value);
}

} // namespace EnumPrinter
