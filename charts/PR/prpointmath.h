#pragma once

// The PR names of the vector charts' shared arithmetic (charts/common/pointmath.h): the same
// functions and constants, and the loss conversion keyed by the PR loss type.

#include "charts/PR/prchartenums.h"
#include "charts/common/pointmath.h"

namespace ZChart {
namespace PR {
namespace PointMath {

using ZChart::PointMath::DTF_PEAKS_COUNT;
using ZChart::PointMath::PEAK_BLANK;
using ZChart::PointMath::PI;
using ZChart::PointMath::RAD_TO_DEG;
using ZChart::PointMath::SMITH_RADIUS_LIMIT;
using ZChart::PointMath::SPEED_OF_LIGHT;
using ZChart::PointMath::TWO_PI;

using ZChart::PointMath::clampTo;
using ZChart::PointMath::dtfPoints;
using ZChart::PointMath::dtfTimeSpanNs;
using ZChart::PointMath::findDTFPeaks;
using ZChart::PointMath::findMinMax;
using ZChart::PointMath::finiteOr;
using ZChart::PointMath::fitRange;
using ZChart::PointMath::gridRange;
using ZChart::PointMath::groupDelay;
using ZChart::PointMath::impAbs;
using ZChart::PointMath::impedance;
using ZChart::PointMath::impIm;
using ZChart::PointMath::impRe;
using ZChart::PointMath::linMag;
using ZChart::PointMath::logMag;
using ZChart::PointMath::magnitude;
using ZChart::PointMath::phase;
using ZChart::PointMath::smith;
using ZChart::PointMath::swr;
using ZChart::PointMath::swrRange;
using ZChart::PointMath::transformDTF;
using ZChart::PointMath::unwrapPhase;
using ZChart::PointMath::unwrappedPhaseDegrees;

// 10 log10 |z| in dB, or per metre of cable_length for DB_PER_METER.
inline QPointF loss(const ZData::TScanPoint& point, EPRLossType type, double cable_length, double lo, double hi)
{
    return ZChart::PointMath::loss(point, type == EPRLossType::DB_PER_METER, cable_length, lo, hi);
}

} // namespace PointMath
} // namespace PR
} // namespace ZChart
