/*
 * Rotates a point by its electrical delay and renormalises a reflection to another reference
 * resistance, in single precision.
 */
#include "core/services/VNA/ds/stepmath.h"

#include <cmath>

namespace ZData {
namespace VNA {
namespace DS {
namespace StepMath {

std::complex<float> elDelay(std::complex<float> value, quint64 frequency_hz, qint32 delay_ps)
{
    const float tau = float(delay_ps) / 1e12f;
    const float k = 6.2831855f * tau;
    // 1 GHz with 250 ps gives θ = π/2, which turns 1 into j.
    const float theta = float(frequency_hz) * k;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    return {value.real() * c - value.imag() * s, value.real() * s + value.imag() * c};
}

std::complex<float> refResist(std::complex<float> gamma, float resistance_ohm)
{
    const std::complex<float> one(1.0f, 0.0f);
    const std::complex<float> a = 50.0f * (one + gamma);
    // R = 50 gives back Γ, and Γ = -1 gives -1 for any nonzero R.
    const std::complex<float> b = resistance_ohm * (one - gamma);
    return (a - b) / (a + b);
}

} // namespace StepMath
} // namespace DS
} // namespace VNA
} // namespace ZData
