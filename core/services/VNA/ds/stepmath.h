#pragma once

// The point arithmetic of the vector classes' processing steps (PR and VR), single precision
// throughout. Each step reads its value from its data-scan service and applies one of these per
// point.

#include <QtGlobal>

#include <complex>

namespace ZData {
namespace VNA {
namespace DS {
namespace StepMath {

// Electrical delay: value turned by 2π·f·τ with τ = delay_ps / 1e12 s (no factor 2 for a two-way
// path), 2π taken as 6.2831855; a positive delay turns the phase forward.
std::complex<float> elDelay(std::complex<float> value, quint64 frequency_hz, qint32 delay_ps);

// Reference resistance: Γ measured against 50 Ω renormalised to R,
// Γ' = (50 (1 + Γ) − R (1 − Γ)) / (50 (1 + Γ) + R (1 − Γ)), the same as (Z − R) / (Z + R) with
// Z = 50 (1 + Γ) / (1 − Γ) within float error, but an ideal open (Γ = 1) stays 1 instead of NaN.
std::complex<float> refResist(std::complex<float> gamma, float resistance_ohm);

} // namespace StepMath
} // namespace DS
} // namespace VNA
} // namespace ZData
