#pragma once

// The enumerations of the SSA chart layer: chart type, the unit and caption of the chart's X
// quantity, mark type and mark modifier. Everything that speaks of SSA chart types and marks uses
// these; settings profiles store them as numbers. Printers: ssachartenumprinter.h.

#include <QHashFunctions>
#include <QMetaType>
#include <QtGlobal>

namespace ZChart {
namespace SSA {

// The SSA chart has the one type SPECTRUM; END is the count, never a chart type.
enum class ESSAChartType : quint16 { SPECTRUM = 0, END };

// The unit and the caption of the chart's X quantity: always the frequency in MHz.
enum class ESSAChartTargetUnits : quint16 { FREQUENCY = 0 };
enum class ESSAChartTargetLabels : quint16 { FREQUENCY = 0 };

// What a mark reads: TRACE stays where it was put; MIN_VALUE and MAX_VALUE follow the lowest and
// the highest point of their series.
enum class ESSAMarkType : quint16 { TRACE = 0, MIN_VALUE = 1, MAX_VALUE = 2 };

// A mark's role in a reference/delta pair; NONE is a plain mark.
enum class ESSAMarkModType : qint16 { REFERENCE = 0, DELTA = 1, NONE = -1 };

// Lets chart and mark types key a QHash.
inline uint qHash(ESSAChartType type, uint seed = 0)
{
    return ::qHash(quint16(type), seed);
}

inline uint qHash(ESSAMarkType type, uint seed = 0)
{
    return ::qHash(quint16(type), seed);
}

} // namespace SSA
} // namespace ZChart

// Signals carry the chart type under the name "ZChart::SSA::ESSAChartType" (registered by
// ZSSAChartConfig).
Q_DECLARE_METATYPE(ZChart::SSA::ESSAChartType)
