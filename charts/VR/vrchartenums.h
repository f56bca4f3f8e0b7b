#pragma once

// The enumerations of the VR chart layer, all 16-bit: chart type, the unit and caption of a chart's
// X quantity, mark type and modifier, loss unit and DTF domain. Everything that speaks of VR chart
// types, marks, loss modes and DTF domains uses these and defines none of its own; settings profiles
// store them as numbers. Printers: vrchartenumprinter.h.

#include <QHashFunctions>
#include <QMetaType>
#include <QtGlobal>

namespace ZChart {
namespace VR {

// The 11 chart types of a VR chart view; END is the count, never a chart type. SMITH and POLAR are
// the circular charts; DTF has a time or distance X axis, the others a frequency axis.
enum class EVRChartType : quint16 {
    SMITH = 0,
    POLAR,
    LIN_PHASE,
    LIN_MAG,
    LOG_MAG,
    SWR,
    DTF,
    LOSS,
    IMP_ABS,
    IMP_RE,
    IMP_IM,
    END
};

// The unit of the X value that marks show: MHz on frequency charts, ns or m on the DTF chart.
enum class EVRChartTargetUnits : quint16 { MHZ = 0, NS, METER };
// The caption of that X value, chosen by the same rule.
enum class EVRChartTargetLabels : quint16 { FREQUENCY = 0, TIME, DISTANCE };

// What a mark reads off its trace. DTF_PEAK, MIN_VALUE and MAX_VALUE are placed automatically.
enum class EVRMarkType : quint16 {
    TRACE = 0,
    RE_IM,
    MAG,
    LMAG,
    SWR,
    IMPED,
    ADMIT,
    LOSS,
    DTF_POINT,
    DTF_PEAK,
    MIN_VALUE,
    MAX_VALUE
};

// A mark's role in a reference/delta pair; NONE (a plain mark) is the all-ones value.
enum class EVRMarkModType : quint16 { REFERENCE = 0, DELTA = 1, NONE = 0xFFFF };

// The unit of the LOSS chart.
enum class EVRLossType : quint16 { DB = 0, DB_PER_METER = 1 };

// The X quantity of the DTF chart.
enum class EVRDTFDomain : quint16 { TIME = 0, DISTANCE = 1 };

// Lets chart types key a QHash.
inline uint qHash(EVRChartType type, uint seed = 0)
{
    return ::qHash(quint16(type), seed);
}

inline bool isCircularChartType(EVRChartType type)
{
    return type == EVRChartType::SMITH || type == EVRChartType::POLAR;
}

} // namespace VR
} // namespace ZChart

// Signals carry the chart type under the name "EVRChartType" (registered by ZVRChartConfig).
Q_DECLARE_METATYPE(ZChart::VR::EVRChartType)
