/*
 * Builds frequencies and reads them back as whole hertz.
 */
#include "core/common/tfrequency.h"

#include <cmath>

namespace ZCommon {

TFrequency::TFrequency(quint64 multiplier, double value)
    : _hz(value * static_cast<double>(multiplier))
{
}

TFrequency TFrequency::fromHz(double hz)
{
    TFrequency f;
    f._hz = hz;
    return f;
}

TFrequency TFrequency::zero()
{
    static const TFrequency shared_zero;
    return shared_zero;
}

quint64 TFrequency::toWholeHz() const
{
    // The bound is 2^64. NaN, infinities, negatives and values from 2^64 up give 0 and never reach
    // the cast, whose result would be undefined for them.
    if (!std::isfinite(_hz) || _hz < 0.0 || _hz >= 18446744073709551616.0)
        return 0;
    return static_cast<quint64>(_hz);
}

} // namespace ZCommon
