#pragma once

// Number helpers: SI-prefix (engineering) splitting, powers of two, byte swaps, fuzzy comparison,
// rounding, chart-point preparation and the radix-2 FFT (zmath_fft.cpp). No state beyond the
// prefix table, which is built once; any thread may call them.

#include "core/common/tscanpoint.h"

#include <QPointF>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <complex>

namespace Utility {
namespace ZMath {

QString tag();

// Number of SI prefixes: index 0 (pico) to 10 (exa), 4 being no prefix.
constexpr int UNIT_PREFIX_COUNT = 11;
constexpr int UNIT_PREFIX_NONE = 4;

// The prefix in the current language; empty for index 4 and for indices outside the table.
QString unitPrefixText(quint16 index);

// Splits the value into a prefix index (steps of 10^3, clamped to 0..10) and a mantissa, written
// through mantissa when given. Zero and non-finite values: index 4, mantissa = value. Negative
// values: index from |value|, the mantissa keeps the sign.
int engineeringSplit(double value, double* mantissa);
// The same, returning the translated prefix text.
QString toEngineering(double value, double* mantissa);

quint16 swapBytes16(quint16 value);
quint32 swapBytes32(quint32 value);

// Smallest power of two not below n, for n from 1 to 2^30; 0 for n <= 0 and for n above 2^30.
int nextPowerOfTwo(int n);
// The same over 64 bits, for n from 1 to 2^62; 0 outside.
qint64 nextPowerOfTwo64(qint64 n);

// |a - b| <= epsilon (inclusive); false when any argument is not a number.
bool fuzzyCompare(double a, double b, double epsilon);

// Writes the complex value at target.frequency_hz into target.value, interpolated linearly (per
// component, single precision) on the segment of the ascending points that holds the frequency.
// Without extrapolate the end values are held outside the points. Fewer than two points leave the
// target unchanged; a segment with equal end frequencies gives its left value.
void interpolateScanPoint(const QVector<ZData::TScanPoint>& points, ZData::TScanPoint& target,
                          bool extrapolate);

// x becomes x / divisor + offset, the offset growing by step (repeated addition) from point to
// point, so equal x values become strictly increasing for a chart series. y is unchanged.
void scaleAndSpreadX(QVector<QPointF>& points, quint64 divisor, double step);

// floor(value * 10^decimals) / 10^decimals.
double floorToDecimals(int decimals, double value);

// count - 1, but 0 for counts of 0 and below.
int lastIndex(int count);

// --- FFT over single-precision complex numbers, in place ---------------------------------------

using ComplexVector = QVector<std::complex<float>>;

// Forward transform, not scaled; a size that is not a power of two is zero-padded at the end to the
// next one. An empty vector is left untouched.
void fft(ComplexVector& data);
// Inverse transform (kernel e^(+2πi·k·n/N)); with normalize every element is then multiplied by 1/N.
void ifft(ComplexVector& data, bool normalize);
// Appends copies of pad_value until the size is target_size; a target not above the size is refused
// with a warning and nothing changes.
void padVector(ComplexVector& data, int target_size, std::complex<float> pad_value);
// Reorders the elements into bit-reversed index order (the size must be a power of two).
void bitReverse(ComplexVector& data);
// All butterfly stages over bit-reversed data.
void butterflies(ComplexVector& data, bool inverse);
// Multiplies every element by 1/N, N being the size.
void normalize(ComplexVector& data);

} // namespace ZMath
} // namespace Utility
