#pragma once

// The enumerations of the PR chart layer. Everything that speaks of PR chart types, marker types,
// X quantities, loss modes and DTF domains uses these and defines none of its own.

#include <QHashFunctions>
#include <QMetaType>
#include <QtGlobal>

namespace ZChart {
namespace PR {

// The 13 chart types of a PR chart view; END is the count, never a chart type.
enum class EPRChartType : quint16 {
    SMITH = 0,
    POLAR,
    PHASE,
    LIN_MAG,
    LOG_MAG,
    SWR,
    DTF,
    LOSS,
    UNWRAP_PHASE,
    GROUP_DELAY,
    IMP_ABS,
    IMP_RE,
    IMP_IM,
    END
};

// The X quantity of a chart: printed as a unit here, as a caption by EPRChartTargetLabels.
enum class EPRChartTargetUnits : quint16 { FREQUENCY = 0, TIME, DISTANCE };
enum class EPRChartTargetLabels : quint16 { FREQUENCY = 0, TIME, DISTANCE };

// What a marker reads off its trace. DTF_PEAK, MIN_VALUE and MAX_VALUE are placed automatically.
enum class EPRMarkType : quint16 {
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

// A marker's role towards the reference marker; NONE is the all-ones value.
enum class EPRMarkModType : quint16 { REFERENCE = 0, DELTA = 1, NONE = 0xFFFF };

// How the LOSS chart shows cable loss.
enum class EPRLossType : quint16 { DB = 0, DB_PER_METER = 1 };

// The X quantity of the DTF chart.
enum class EPRDTFDomain : quint16 { TIME = 0, DISTANCE = 1 };

// Lets chart types key a QHash.
inline uint qHash(EPRChartType type, uint seed = 0)
{
    return ::qHash(quint16(type), seed);
}

inline bool isCircularChartType(EPRChartType type)
{
    return type == EPRChartType::SMITH || type == EPRChartType::POLAR;
}

} // namespace PR
} // namespace ZChart

Q_DECLARE_METATYPE(ZChart::PR::EPRChartType)
