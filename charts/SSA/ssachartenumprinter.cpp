/*
 * Maps each SSA chart enumeration to its display text. Chart and mark types go through translation
 * ids, the X unit and caption come from the TranslateRegistry singleton, and mark modifiers return
 * literals naming the enumerator.
 */
#include "charts/SSA/ssachartenumprinter.h"

#include "core/common/enumprinterunknown.h"
#include "core/managers/translateregistry.h"

namespace EnumPrinter {

using namespace ZChart::SSA;
using ZCore::LM::TranslateRegistry;

QString toString(ESSAChartType value)
{
    // Each switch names every enumerator and has no default, so a compiler warning can flag a new
    // enumerator that has no text.
    switch (value) {
    case ESSAChartType::SPECTRUM: return qtTrId("nb_chart_type_ssa_spectrum");
    // END counts the chart types and is not one, so it gets no text and takes the same fallback as
    // an out-of-range number.
    case ESSAChartType::END: break;
    }
    return unknownValue(value);
}

QString toString(ESSAChartTargetUnits value)
{
    switch (value) {
    case ESSAChartTargetUnits::FREQUENCY: return TranslateRegistry::instance().derived_units.mega_hertz;
    }
    return unknownValue(value);
}

QString toString(ESSAChartTargetLabels value)
{
    switch (value) {
    case ESSAChartTargetLabels::FREQUENCY: return TranslateRegistry::instance().axis_titles.frequency;
    }
    return unknownValue(value);
}

QString toString(ESSAMarkType value)
{
    switch (value) {
    case ESSAMarkType::TRACE: return qtTrId("nb_mark_type_trace");
    case ESSAMarkType::MIN_VALUE: return qtTrId("nb_mark_type_min_value");
    case ESSAMarkType::MAX_VALUE: return qtTrId("nb_mark_type_max_value");
    }
    return unknownValue(value);
}

QString toString(ESSAMarkModType value)
{
    switch (value) {
    case ESSAMarkModType::REFERENCE: return QStringLiteral("ESSAMarkModType::REFERENCE");
    case ESSAMarkModType::DELTA: return QStringLiteral("ESSAMarkModType::DELTA");
    case ESSAMarkModType::NONE: return QStringLiteral("ESSAMarkModType::NONE");
    }
    return unknownValue(value);
}

} // namespace EnumPrinter
