// Radix-2 FFT of Utility::ZMath: in place, single precision, twiddle factors by the trigonometric
// recurrence (two sine calls per stage).

#include "core/common/modules/zmath.h"

#include <QDebug>

#include <cmath>

namespace Utility {
namespace ZMath {

namespace {

// This is shared by fft and ifft. The size is padded first because bitReverse and butterflies need
// a power of two; n & (n - 1) is zero exactly for powers of two, so 6 (6 & 5 = 4) grows to 8.
void transform(ComplexVector& data, bool inverse)
{
    const int n = data.size();
    if (n == 0)
        return;
    if ((n & (n - 1)) != 0)
        padVector(data, nextPowerOfTwo(n), std::complex<float>(0.0f, 0.0f));
    bitReverse(data);
    butterflies(data, inverse);
}

} // namespace

void fft(ComplexVector& data)
{
    transform(data, false);
}

void ifft(ComplexVector& data, bool normalize_result)
{
    if (data.isEmpty())
        return;
    transform(data, true);
    if (normalize_result)
        normalize(data);
}

void padVector(ComplexVector& data, int target_size, std::complex<float> pad_value)
{
    const int size = data.size();
    if (size < target_size) {
        // Reserving the final size first stops the appends from reallocating one at a time.
        data.reserve(target_size);
        for (int i = size; i < target_size; ++i)
            data.append(pad_value);
        return;
    }
    // Equal sizes land here too, so a call with a target equal to the size only logs.
    qWarning().noquote() << tag() << ">> padVector..";
    qWarning().noquote() << tag()
                         << QStringLiteral(">> vector size must be smaller than target size: %1 > %2")
                                .arg(size)
                                .arg(target_size);
}

void bitReverse(ComplexVector& data)
{
    const int n = data.size();
    if (n < 2)
        return;
    std::complex<float>* x = data.data();
    // j tracks the bit-reversed counterpart of i: each step adds one to j from its top bit down,
    // clearing carried bits. For n = 8, j runs 0, 4, 2, 6, 1, 5, 3, 7; swapping only when i < j
    // exchanges each pair once.
    int j = 0;
    for (int i = 0; i < n; ++i) {
        if (i < j)
            std::swap(x[i], x[j]);
        int b = n >> 1;
        while (b & j) {
            j &= ~b;
            b >>= 1;
        }
        j |= b;
    }
}

void butterflies(ComplexVector& data, bool inverse)
{
    const int n = data.size();
    if (n < 2)
        return;
    std::complex<float>* x = data.data();
    // The forward and inverse kernels differ only in the sign of this angle, ±π.
    const float theta0 = inverse ? 3.1415927f : -3.1415927f;
    for (int half = 1; half < n; half <<= 1) {
        const float theta = theta0 / static_cast<float>(half);
        const float a = std::sin(theta * 0.5f);
        const float s = std::sin(theta);
        const float alpha = (a * -2.0f) * a; // cos(theta) - 1
        float w_re = 1.0f;
        float w_im = 0.0f;
        for (int k = 0; k < half; ++k) {
            const std::complex<float> w(w_re, w_im);
            // Each m starts a group of 2·half elements, and every pair (m, m + half) at the same k
            // shares one twiddle.
            for (int m = k; m < n; m += 2 * half) {
                const std::complex<float> t = w * x[m + half];
                x[m + half] = x[m] - t;
                x[m] = x[m] + t;
            }
            // This recurrence rotates w by theta without a trig call per k; for half = 2 the
            // forward w goes from 1 to -i.
            const float next_re = w_re + (alpha * w_re - s * w_im);
            const float next_im = w_im + (s * w_re + alpha * w_im);
            w_re = next_re;
            w_im = next_im;
        }
    }
}

void normalize(ComplexVector& data)
{
    const int n = data.size();
    if (n == 0)
        return;
    // One reciprocal is multiplied into both parts instead of dividing each part.
    const float scale = 1.0f / static_cast<float>(n);
    for (std::complex<float>& value : data)
        value = std::complex<float>(value.real() * scale, value.imag() * scale);
}

} // namespace ZMath
} // namespace Utility
