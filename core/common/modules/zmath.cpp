/*
 * Engineering splitting turns a double into an index into an eleven-entry SI-prefix table and a
 * mantissa. engineeringSplit handles zero, non-finite and negative values and passes the magnitude
 * to splitPositive; that index also selects the translated text in unitPrefixText and
 * toEngineering. The file also holds byte swaps, power-of-two rounding, an epsilon comparison,
 * linear interpolation of complex scan values over frequency, chart-point spreading and decimal
 * flooring. Apart from the prefix table, none of them share state.
 */
#include "core/common/modules/zmath.h"

#include <QtEndian>

#include <array>
#include <cmath>
#include <limits>

namespace Utility {
namespace ZMath {

QString tag()
{
    static const QString text = QStringLiteral("Utility::ZMath");
    return text;
}

namespace {

// Translation ids of the prefixes; index 4 has none (no prefix).
const std::array<const char*, UNIT_PREFIX_COUNT>& unitPrefixIds()
{
    // Positions match the indices: pico at 0, the null entry at UNIT_PREFIX_NONE, exa at 10;
    // qtTrId shows an id without a translation as the id text itself.
    static const std::array<const char*, UNIT_PREFIX_COUNT> ids = {
        "nb_units_pico", "nb_units_nano", "nb_units_micro", "nb_units_milli", nullptr,
        "nb_units_kilo", "nb_units_mega", "nb_units_giga",  "nb_units_tera",  "nb_units_peta",
        "nb_units_exa",
    };
    return ids;
}

// Split of a positive finite value.
int splitPositive(double x, double* mantissa)
{
    // The decimal exponent picks the prefix: 1.5e9 gives p = 9 and round(20 / 3) = 7 (giga) with
    // mantissa 1.5; 2.5e4 gives p = 4 and round(15 / 3) = 5 (kilo) with mantissa 10 × 2.5 = 25.
    const int p = static_cast<int>(std::floor(std::log10(x)));
    // A negative sum is raised to 0, so every value below about 10^-11 lands on pico.
    const int raw_index = static_cast<int>(std::round(std::max(p + 11, 0) / 3.0));
    // Above exa, raw_index passes 10 and is clamped; that mismatch sends the mantissa to the else
    // branch, for example p = 21 giving x / 10^18.
    const int index = std::min(raw_index, UNIT_PREFIX_COUNT - 1);
    if (mantissa) {
        if (p >= -14 && raw_index == index) {
            // Within the table: 10^r × (x / 10^p), r = (p + 12) mod 3, which is x / 10^(3 × (index - 4))
            // (pico units below 10^-12).
            const int r = (p + 12) % 3;
            *mantissa = std::pow(10.0, r) * (x / std::pow(10.0, p));
        } else {
            // Beyond the table's ends the mantissa stays in the units of the clamped prefix.
            *mantissa = x / std::pow(10.0, 3 * (index - UNIT_PREFIX_NONE));
        }
    }
    return index;
}

} // namespace

QString unitPrefixText(quint16 index)
{
    // An index past exa gives an empty text instead of reading outside the table.
    if (index >= UNIT_PREFIX_COUNT)
        return QString();
    const char* id = unitPrefixIds()[index];
    return id ? qtTrId(id) : QString();
}

int engineeringSplit(double value, double* mantissa)
{
    // log10 of zero or of a non-finite value yields no usable exponent, so these never reach
    // splitPositive.
    if (value == 0.0 || !std::isfinite(value)) {
        if (mantissa)
            *mantissa = value;
        return UNIT_PREFIX_NONE;
    }
    // The split runs on the magnitude, because log10 of a negative number is NaN; only the
    // mantissa gets the sign back, so -2.5e4 gives index 5 and -25.
    if (value < 0.0) {
        const int index = splitPositive(-value, mantissa);
        if (mantissa)
            *mantissa = -*mantissa;
        return index;
    }
    return splitPositive(value, mantissa);
}

QString toEngineering(double value, double* mantissa)
{
    // engineeringSplit only returns 0 to 10, so the cast keeps the index intact.
    return unitPrefixText(static_cast<quint16>(engineeringSplit(value, mantissa)));
}

quint16 swapBytes16(quint16 value)
{
    return qbswap(value);
}

quint32 swapBytes32(quint32 value)
{
    return qbswap(value);
}

int nextPowerOfTwo(int n)
{
    // 2^30 is the largest power of two an int holds, so a larger n could not be reached by
    // doubling; n = 5 steps through 1, 2, 4, 8 and returns 8, and a power of two returns itself.
    if (n <= 0 || n > (1 << 30))
        return 0;
    int power = 1;
    while (power < n)
        power <<= 1;
    return power;
}

qint64 nextPowerOfTwo64(qint64 n)
{
    // The same bound, with 2^62 as the largest power of two a qint64 holds.
    if (n <= 0 || n > (qint64(1) << 62))
        return 0;
    qint64 power = 1;
    while (power < n)
        power <<= 1;
    return power;
}

bool fuzzyCompare(double a, double b, double epsilon)
{
    // An infinite epsilon accepts any finite pair, but two equal infinities differ by NaN and
    // compare false.
    if (std::isnan(a) || std::isnan(b) || std::isnan(epsilon))
        return false;
    return std::fabs(a - b) <= epsilon;
}

void interpolateScanPoint(const QVector<ZData::TScanPoint>& points, ZData::TScanPoint& target,
                          bool extrapolate)
{
    const int n = points.size();
    if (n < 2)
        return;
    const quint64 f = target.frequency_hz;

    int upper = n - 1;
    // A frequency at or above the second-to-last point takes the last segment directly, which also
    // covers extrapolating to the right. Otherwise the first point at or above f closes the
    // segment, and a frequency below all points stops at index 1.
    if (f < points.at(n - 2).frequency_hz) {
        for (int i = 1; i < n; ++i) {
            if (points.at(i).frequency_hz >= f) {
                upper = i;
                break;
            }
        }
    }
    const ZData::TScanPoint& lo = points.at(upper - 1);
    const ZData::TScanPoint& hi = points.at(upper);

    // Equal end frequencies would make span zero, so the division below is skipped.
    if (hi.frequency_hz == lo.frequency_hz) {
        target.value = lo.value;
        return;
    }
    if (!extrapolate) {
        if (f < lo.frequency_hz) {
            target.value = lo.value;
            return;
        }
        if (f > hi.frequency_hz) {
            target.value = hi.value;
            return;
        }
    }
    // Signed differences: the target may lie left of the segment when extrapolating.
    const float span = static_cast<float>(static_cast<qint64>(hi.frequency_hz - lo.frequency_hz));
    const float offset = static_cast<float>(static_cast<qint64>(f - lo.frequency_hz));
    // Example: 100 Hz at 1+0i and 200 Hz at 3+2i give 2+1i at 150 Hz; extrapolating to 50 Hz uses
    // offset -50 and gives 0-1i.
    const float re = lo.value.real() + (hi.value.real() - lo.value.real()) / span * offset;
    const float im = lo.value.imag() + (hi.value.imag() - lo.value.imag()) / span * offset;
    target.value = std::complex<float>(re, im);
}

void scaleAndSpreadX(QVector<QPointF>& points, quint64 divisor, double step)
{
    const double d = static_cast<double>(divisor);
    double offset = 0.0;
    for (QPointF& point : points) {
        // Two x values of 5e6 with divisor 1e6 and step 1e-9 become 5 and 5 + 1e-9.
        point.setX(point.x() / d + offset);
        offset += step;
    }
}

double floorToDecimals(int decimals, double value)
{
    // This floors rather than rounds: (2, 1.239) gives 1.23 and (2, -1.231) gives -1.24; negative
    // decimals floor to tens, hundreds and so on.
    const double scale = std::pow(10.0, decimals);
    return std::floor(value * scale) / scale;
}

int lastIndex(int count)
{
    return count > 0 ? count - 1 : 0;
}

} // namespace ZMath
} // namespace Utility
