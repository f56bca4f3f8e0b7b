#pragma once

// A PR test signal: n points from f0 to f1 Hz (equally spaced, frequencies rounded to whole Hz) of
// e^(-j 2 pi f delay), a lossless line of the given delay, for tests of phase, group delay and DTF.

#include "core/common/tscanpoint.h"

#include <QVector>

#include <cmath>
#include <complex>

namespace TolvexTest {

inline QVector<ZData::TScanPoint> delayedSweep(double f0, double f1, int n, double delay_s)
{
    constexpr double two_pi = 6.283185307179586;
    QVector<ZData::TScanPoint> points;
    for (int i = 0; i < n; ++i) {
        const double f = f0 + (f1 - f0) * i / (n - 1);
        const double a = -two_pi * f * delay_s;
        points.append(ZData::TScanPoint(quint64(std::llround(f)), std::complex<float>(float(std::cos(a)), float(std::sin(a)))));
    }
    return points;
}

} // namespace TolvexTest
