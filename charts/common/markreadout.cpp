/*
 * Turns one measured reflection point into the value vectors and fixed-width text lines of a
 * mark's readout. The values functions derive Re/Im, magnitude and phase, log magnitude, SWR,
 * impedance or admittance from the complex Γ, and deltaValues subtracts a reference mark's vector.
 * The text functions format a vector or a chart point into lines through makeLine and
 * makeTextLine. They fall back to the no-data text when the vector is too short or the point is
 * missing. Labels and units are fetched from the translation registry on every call.
 */
#include "charts/common/markreadout.h"

#include "charts/common/pointmath.h"
#include "core/managers/translateregistry.h"

#include <QDebug>

#include <cmath>
#include <complex>
#include <limits>

namespace ZChart {
namespace MarkReadout {

namespace {

using Registry = ZCore::LM::TranslateRegistry;

const Registry& texts()
{
    return Registry::instance();
}

// The whole number of hertz of a readout's frequency value; 0 for anything not positive and finite.
double wholeHertz(float f)
{
    // Truncation drops the fraction, so 99.9 becomes 99. A result of 0 makes the
    // equivalent-element denominators zero, and the element line then reads the infinity text.
    return std::isfinite(f) && f > 0.0f ? std::trunc(double(f)) : 0.0;
}

// Z = r0 (1 + Γ) / (1 − Γ) with the input check and the clamp near |Γ| = 1; false (after the
// warning) when the input is invalid.
bool checkedImpedance(const ZData::TScanPoint& point, float r0, const QString& owner, const char* caller, float& re,
                      float& im)
{
    std::complex<float> gamma = point.value;
    if (!std::isfinite(gamma.real()) || !std::isfinite(gamma.imag()) || !std::isfinite(r0)) {
        qWarning().noquote() << QStringLiteral("%1: %2: invalid input, returning zeros").arg(owner, QLatin1String(caller));
        return false;
    }
    std::complex<float> d = 1.0f - gamma;
    const float mag = std::abs(gamma);
    // The clamp acts only when Γ lies within 1e-6 of 1 and its magnitude is about 1. It rescales Γ
    // to magnitude 0.999999 at the same angle, so 1 − Γ stays small but nonzero.
    if (std::abs(d) < 1e-6f && mag > 0.999999f) {
        qWarning().noquote() << QStringLiteral("%1: %2: |S| is near 1 (%3), clamping to avoid overflow")
                                    .arg(owner, QLatin1String(caller))
                                    .arg(double(mag));
        gamma = std::complex<float>(gamma.real() / mag * 0.999999f, gamma.imag() / mag * 0.999999f);
        d = 1.0f - gamma;
    }
    // True is returned even if z overflows, so each caller checks re and im for finiteness itself.
    const std::complex<float> z = r0 * (1.0f + gamma) / d;
    re = z.real();
    im = z.imag();
    return true;
}

} // namespace

QString noDataText()
{
    return texts().mark_no_data;
}

QString formatValue(double value, int decimals, bool force_sign)
{
    if (force_sign) {
        // The %+ flag prints a sign on positive values too, so 3.5 with 2 decimals gives +3.50.
        const QByteArray format = "%+." + QByteArray::number(decimals) + "f";
        return QString::asprintf(format.constData(), value);
    }
    return QString::number(value, 'f', decimals);
}

QString makeTextLine(const QString& label, const QString& value_text, const QString& unit)
{
    QString unit_text;
    // A degree unit attaches directly to the value; any other unit gets a leading blank.
    if (!unit.isEmpty())
        unit_text = unit == texts().units.degree ? unit : QLatin1Char(' ') + unit;
    // Example: a 5-character value and a 3-character unit text pad the label to 12 characters.
    // leftJustified never truncates, so a longer label makes the line longer than 20.
    const int width = 20 - (value_text.size() + unit_text.size());
    return label.leftJustified(width, QLatin1Char(' ')) + value_text + unit_text;
}

QString makeLine(const QString& label, double value, int decimals, const QString& unit, bool force_sign)
{
    return makeTextLine(label, formatValue(value, decimals, force_sign), unit);
}

QVector<float> valuesReIm(const ZData::TScanPoint& point)
{
    // Both parts are multiplied by 1000, so Γ = 0.0123 − 0.004j reads 12.3 and −4.
    return {point.value.real() * 1000.0f, point.value.imag() * 1000.0f};
}

QVector<float> valuesMag(const ZData::TScanPoint& point)
{
    // std::arg gives radians within ±π, so the phase lies within ±180 degrees.
    return {std::abs(point.value), std::arg(point.value) * PointMath::RAD_TO_DEG};
}

QVector<float> valuesLogMag(const ZData::TScanPoint& point)
{
    const float mag = std::abs(point.value);
    // A zero magnitude gives log10(0), which is minus infinity, and that value passes through
    // unchanged.
    return {float(20.0 * std::log10(double(mag))), std::arg(point.value) * PointMath::RAD_TO_DEG};
}

QVector<float> valuesSWR(const ZData::TScanPoint& point)
{
    const float mag = std::abs(point.value);
    // A reflection of 1 or more has no finite standing-wave ratio (never a negative one).
    if (!(mag < 1.0f))
        return {std::numeric_limits<float>::infinity()};
    // Example: |Γ| = 0.5 gives 1.5 / 0.5 = 3.
    return {(1.0f + mag) / (1.0f - mag)};
}

QVector<float> valuesImpedance(const ZData::TScanPoint& point, float r0, const QString& owner)
{
    // The frequency is returned as the third element even when the calculation fails, so the text
    // functions still have a frequency for the equivalent element.
    const float f = float(point.frequency_hz);
    float re = 0.0f;
    float im = 0.0f;
    if (!checkedImpedance(point, r0, owner, "dataImpedance", re, im))
        return {0.0f, 0.0f, f};
    if (!std::isfinite(re) || !std::isfinite(im)) {
        qWarning().noquote() << owner + QStringLiteral(": dataImpedance: computed impedance is non-finite, returning zeros");
        return {0.0f, 0.0f, f};
    }
    return {re, im, f};
}

QVector<float> valuesAdmittance(const ZData::TScanPoint& point, float r0, const QString& owner)
{
    const float f = float(point.frequency_hz);
    float re = 0.0f;
    float im = 0.0f;
    if (!checkedImpedance(point, r0, owner, "dataAdmittance", re, im))
        return {0.0f, 0.0f, f};
    // Y = 1 / Z. A Z of zero yields a non-finite result, which the next check turns into zeros.
    const std::complex<float> y = 1.0f / std::complex<float>(re, im);
    if (!std::isfinite(y.real()) || !std::isfinite(y.imag())) {
        qWarning().noquote() << owner + QStringLiteral(": dataAdmittance: computed admittance is non-finite, returning zeros");
        return {0.0f, 0.0f, f};
    }
    return {y.real(), y.imag(), f};
}

QVector<float> deltaValues(const QVector<float>& own, const QVector<float>& ref)
{
    // Starting from a copy of own keeps own's length, and a shorter ref subtracts 0 for its
    // missing elements.
    QVector<float> delta = own;
    for (int i = 0; i < own.size(); ++i)
        delta[i] = own[i] - (i < ref.size() ? ref[i] : 0.0f);
    // This puts back the frequency that the loop subtracted. Otherwise an own frequency of 2e6 and
    // a reference frequency of 1e6 would give 1e6.
    if (own.size() == 3)
        delta[2] = own[2];
    return delta;
}

QString textReIm(const QVector<float>& values, bool force_sign)
{
    if (values.size() < 2)
        return noDataText();
    const auto& m = texts().marks;
    return makeLine(m.complex_real, values[0], 2, QString(), force_sign) + QLatin1Char('\n')
           + makeLine(m.complex_imag, values[1], 2, QString(), force_sign);
}

QString textMag(const QVector<float>& values, bool force_sign)
{
    if (values.size() < 2)
        return noDataText();
    const auto& m = texts().marks;
    return makeLine(m.mag, values[0], 2, QString(), force_sign) + QLatin1Char('\n')
           + makeLine(m.ph, values[1], 2, texts().units.degree, force_sign);
}

QString textLogMag(const QVector<float>& values, bool force_sign)
{
    if (values.size() < 2)
        return noDataText();
    const auto& m = texts().marks;
    return makeLine(m.lmag, values[0], 2, texts().units.decibel, force_sign) + QLatin1Char('\n')
           + makeLine(m.ph, values[1], 2, texts().units.degree, force_sign);
}

QString textSWR(const QVector<float>& values, bool force_sign)
{
    if (values.isEmpty())
        return noDataText();
    return makeLine(texts().marks.swr, values[0], 2, QString(), force_sign);
}

QString inductanceLine(float nano_henry, bool force_sign)
{
    const auto& r = texts();
    if (!std::isfinite(nano_henry))
        return makeTextLine(r.marks.ind_l, r.mark_inf, QString());
    if (nano_henry < 1000.0f)
        return makeLine(r.marks.ind_l, nano_henry, 2, r.derived_units.nano_henry, force_sign);
    return makeLine(r.marks.ind_l, nano_henry / 1000.0f, 2, r.derived_units.micro_henry, force_sign);
}

QString capacitanceLine(float pico_farad, bool force_sign)
{
    const auto& r = texts();
    if (!std::isfinite(pico_farad))
        return makeTextLine(r.marks.cap_c, r.mark_inf, QString());
    if (pico_farad < 1000.0f)
        return makeLine(r.marks.cap_c, pico_farad, 2, r.derived_units.pico_farad, force_sign);
    return makeLine(r.marks.cap_c, pico_farad / 1000.0f, 2, r.derived_units.nano_farad, force_sign);
}

QString textImpedance(const QVector<float>& values, bool force_sign)
{
    if (values.size() < 3)
        return noDataText();
    const auto& r = texts();
    const float x = values[1];
    const double f = wholeHertz(values[2]);
    QString element;
    // A reactance of zero (either sign) has no finite equivalent capacitance: "C: Inf.".
    if (x > 0.0f) {
        // L = X / (2πf) in henries, scaled by 1e9 to nanohenries. Example: X = 50 Ω at 1e6 Hz
        // gives about 7958 nH, which is printed in microhenries as 7.96.
        const float den = float(f * PointMath::TWO_PI);
        element = inductanceLine((x * 1e9f) / den, force_sign);
    } else {
        // C = 1 / (2πf|X|); for a negative x, −2x equals 2|X|. Example: X = −100 Ω at 1e6 Hz gives
        // about 1592 pF, which is printed in nanofarads as 1.59.
        const float den = float(f * (double(-2.0f * x) * PointMath::PI));
        element = capacitanceLine(x == 0.0f ? std::numeric_limits<float>::infinity() : 1e12f / den, force_sign);
    }
    return makeLine(r.marks.imp_r, values[0], 2, r.units.ohm, force_sign) + QLatin1Char('\n')
           + makeLine(r.marks.imp_x, x, 2, r.units.ohm, force_sign) + QLatin1Char('\n') + element;
}

QString textAdmittance(const QVector<float>& values, bool force_sign)
{
    if (values.size() < 3)
        return noDataText();
    const auto& r = texts();
    const float b = values[1];
    const double f = wholeHertz(values[2]);
    QString element;
    // A susceptance of zero (either sign) has no finite equivalent inductance: "L: Inf.".
    if (b > 0.0f) {
        const float den = float(f * PointMath::TWO_PI);
        // C = B / (2πf), with B in siemens, scaled by 1e12 to picofarads.
        element = capacitanceLine((b * 1e12f) / den, force_sign);
    } else {
        const float den = float(f * (double(-2.0f * b) * PointMath::PI));
        // L = 1 / (2πf|B|), scaled by 1e9 to nanohenries; for a negative b, −2b equals 2|B|.
        element = inductanceLine(b == 0.0f ? std::numeric_limits<float>::infinity() : 1e9f / den, force_sign);
    }
    // G and B are stored in siemens and shown in millisiemens, so 0.02 reads 20.00.
    return makeLine(r.marks.adm_g, 1000.0 * double(values[0]), 2, r.derived_units.milli_siemens, force_sign)
           + QLatin1Char('\n')
           + makeLine(r.marks.adm_b, 1000.0 * double(values[1]), 2, r.derived_units.milli_siemens, force_sign)
           + QLatin1Char('\n') + element;
}

QString textLoss(const QPointF& pos, const QString& loss_unit, bool force_sign)
{
    if (isMissing(pos))
        return noDataText();
    return makeLine(texts().marks.loss, pos.y(), 3, loss_unit, force_sign);
}

QString textDTF(const QPointF& pos, const QString& domain_label, const QString& domain_unit, bool force_sign)
{
    if (isMissing(pos))
        return noDataText();
    // The domain line shows pos.x(), and the second line shows pos.y() as log magnitude in
    // decibels.
    return makeLine(domain_label + QLatin1Char(':'), pos.x(), 2, domain_unit, force_sign) + QLatin1Char('\n')
           + makeLine(texts().marks.lmag, pos.y(), 2, texts().units.decibel, force_sign);
}

QString textPhase(const QPointF& pos, bool force_sign)
{
    if (isMissing(pos))
        return noDataText();
    return makeLine(texts().marks.ph, pos.y(), 2, texts().units.degree, force_sign);
}

QString textGroupDelay(const QPointF& pos, bool force_sign)
{
    if (isMissing(pos))
        return noDataText();
    return makeLine(texts().marks.group_delay, pos.y(), 2, texts().derived_units.nano_second, force_sign);
}

QString textResistance(const QPointF& pos, bool force_sign)
{
    // Unlike the other chart-point texts, this one has no missing-point check, so it always prints
    // pos.y().
    return makeLine(texts().marks.resistance_short, pos.y(), 2, texts().units.ohm, force_sign);
}

} // namespace MarkReadout
} // namespace ZChart
