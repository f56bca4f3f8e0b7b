/*
 * Corrects measured reflection values in place, using one-port error terms derived from stored
 * open, short and load measurements. apply is the entry point: it checks whether the cached
 * per-point terms still fit the data revision, ranges, band edges, kit and needed size, and if not
 * lets rebuild compute them again. It then maps each measured value through them. rebuild looks up
 * the three standards at each scan frequency and solves for directivity, source match and
 * reflection tracking, either against ideal standards or against the kit's models.
 */
#include "core/services/VNA/cal/oneportcorrection.h"

#include "core/services/VNA/cal/caliblookup.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace ZData {
namespace VNA {
namespace CAL {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kReferenceOhm = 50.0;

bool isFinite(const std::complex<float>& v)
{
    return std::isfinite(v.real()) && std::isfinite(v.imag());
}

// Indices the call touches: [start, end), within the points given.
int callEnd(const QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 count)
{
    // Example: start 65500 and count 100 wrap to 64, which is below start, so the end becomes
    // 65536 before it is capped at the points' size. Start 10 and count 20 over 25 points give 25.
    const quint16 end16 = quint16(start_idx + count);
    int end = end16 < start_idx ? 0x10000 : int(end16);
    return std::min(end, points.size());
}

// Copies the kit's one-port numbers only (a class's kit may carry more).
TCalibKit onePortCopy(const TCalibKit& kit)
{
    // Only these fields are kept in the cache key.
    TCalibKit copy;
    copy.short_l0 = kit.short_l0;
    copy.short_l1 = kit.short_l1;
    copy.short_l2 = kit.short_l2;
    copy.short_l3 = kit.short_l3;
    copy.short_offset_delay = kit.short_offset_delay;
    copy.open_c0 = kit.open_c0;
    copy.open_c1 = kit.open_c1;
    copy.open_c2 = kit.open_c2;
    copy.open_c3 = kit.open_c3;
    copy.open_offset_delay = kit.open_offset_delay;
    copy.load_resistance = kit.load_resistance;
    copy.load_inductance = kit.load_inductance;
    copy.load_offset_delay = kit.load_offset_delay;
    return copy;
}

} // namespace

OnePortCorrection::OnePortCorrection(const QString& tag) : _prefix((tag + QLatin1Char(':')).toUtf8()) {}

// ---- kit models ----

std::complex<double> OnePortCorrection::delayFactor(double f, double delay, double turns)
{
    // With turns 4 this is exp(-j·2ω·delay), the phase of a two-way pass through the offset delay.
    return std::exp(std::complex<double>(0.0, -turns * kPi * f * delay));
}

std::complex<double> OnePortCorrection::shortModel(const TCalibKit& kit, double f)
{
    const double omega = 2.0 * kPi * f;
    // The short's inductance is a cubic in f; with all coefficients 0 and no delay, z is 0 and the
    // model is the ideal -1.
    const double l = kit.short_l0 + kit.short_l1 * f + kit.short_l2 * f * f + kit.short_l3 * f * f * f;
    const std::complex<double> z(0.0, omega * l / kReferenceOhm);
    return (z - 1.0) / (z + 1.0) * delayFactor(f, kit.short_offset_delay, 4.0);
}

std::complex<double> OnePortCorrection::openModel(const TCalibKit& kit, double f)
{
    const double omega = 2.0 * kPi * f;
    const double c = kit.open_c0 + kit.open_c1 * f + kit.open_c2 * f * f + kit.open_c3 * f * f * f;
    // A zero capacitance, or an f of 0, counts as an ideal open (+1); this also keeps the division
    // below from dividing by zero.
    if (std::abs(omega * c) < 1e-300)
        return {1.0, 0.0};
    const std::complex<double> z(0.0, -1.0 / (kReferenceOhm * omega * c));
    return (z - 1.0) / (z + 1.0) * delayFactor(f, kit.open_offset_delay, 4.0);
}

std::complex<double> OnePortCorrection::loadModel(const TCalibKit& kit, double f)
{
    const double omega = 2.0 * kPi * f;
    const std::complex<double> z =
        std::complex<double>(kit.load_resistance, omega * kit.load_inductance) / kReferenceOhm;
    // With resistance 50 and no inductance or delay, z is 1 and the load is the matched 0; an
    // all-zero kit gives z 0 and so -1.
    return (z - 1.0) / (z + 1.0) * delayFactor(f, kit.load_offset_delay, 4.0);
}

// ---- error terms ----

std::complex<double> OnePortCorrection::solveKit(const std::complex<double>& ms, const std::complex<double>& mo,
                                                 const std::complex<double>& ml, const TCalibKit& kit, double f,
                                                 std::complex<double>& e00, std::complex<double>& e11,
                                                 std::complex<double>& delta_e, bool* not_finite)
{
    const std::complex<double> gs = shortModel(kit, f);
    const std::complex<double> go = openModel(kit, f);
    const std::complex<double> gl = loadModel(kit, f);

    // This is the determinant of the three-standard system built from the modelled reflections gs,
    // go and gl and the measured ms, mo and ml; e00, e11 and delta_e below are divided by it.
    const std::complex<double> delta = gs * (go - gl) * ms + go * gl * (mo - ml) - gs * (go * mo - gl * ml);
    e00 = {0.0, 0.0};
    e11 = {0.0, 0.0};
    // These are the fallback values when the system cannot be solved. With them, solve gives ed 0,
    // es 0 and er 0·0 - (-1) = 1, which leaves a measured value unchanged. A tiny but finite
    // determinant takes this path without being flagged.
    delta_e = {-1.0, 0.0};
    // A determinant that is not finite is as unusable as a singular one, and reported.
    const bool unusable = !std::isfinite(delta.real()) || !std::isfinite(delta.imag());
    if (not_finite)
        *not_finite = unusable;
    if (!unusable && std::abs(delta) > 1e-300) {
        e00 = (ms * (go * gl * (mo - ml) - gs * (gl * mo - go * ml)) - gs * (go - gl) * mo * ml) / delta;
        e11 = ((go - gl) * ms - gs * (mo - ml) + gl * mo - go * ml) / delta;
        delta_e = -(ms * (gs * (mo - ml) - go * mo + gl * ml) + (go - gl) * mo * ml) / delta;
    }
    return delta_e;
}

OnePortCorrection::TErrorTerms OnePortCorrection::solve(std::complex<float> o, std::complex<float> s,
                                                        std::complex<float> l, float f, const TCalibKit* kit)
{
    TErrorTerms terms;
    if (!kit) {
        // Without a kit the standards are taken as ideal (open +1, short -1, load 0); an open and
        // a short measured within 1e-6 of each other leave nothing to divide by.
        const std::complex<float> d = o - s;
        if (std::abs(d) < 1e-6f) {
            terms.too_close = true;
            return terms;
        }
        terms.ed = l;
        // Check: a measured open of 1, short of -1 and load of 0 give ed 0, es 0/2 = 0 and er
        // 2·1/2 = 1, which is the identity correction.
        terms.es = (o + s - 2.0f * l) / d;
        terms.er = 2.0f * (o * l - o * s + s * l - l * l) / d;
        return terms;
    }

    std::complex<double> ed;
    std::complex<double> es;
    std::complex<double> de;
    solveKit({s.real(), s.imag()}, {o.real(), o.imag()}, {l.real(), l.imag()}, *kit, double(f), ed, es, de,
             &terms.not_finite);
    terms.ed = {float(ed.real()), float(ed.imag())};
    terms.es = {float(es.real()), float(es.imag())};
    const std::complex<float> de_f(float(de.real()), float(de.imag()));
    // The kit solve gives delta_e = ed·es - er, so er is recovered from it.
    terms.er = terms.es * terms.ed - de_f;
    return terms;
}

// ---- the kept terms ----

bool OnePortCorrection::keyMatches(const TOnePortView& data, const TScanGeometry& scan,
                                   const QVector<quint64>& band_edges, const TCalibKit* kit, int size) const
{
    // A kept table larger than needed still serves, so a call that needs fewer points does not
    // rebuild it.
    if (!_key.valid || _key.revision != data.revision || _key.size < size || _key.scan != scan)
        return false;
    const TCalibRange& r = _key.range;
    const TCalibRange& range = *data.range;
    if (r.start_hz != range.start_hz || r.stop_hz != range.stop_hz || r.step_hz != range.step_hz
        || r.points != range.points)
        return false;
    // Band edges must match in content and in order, because they change the interpolated entries.
    if (_key.band_edges != band_edges || _key.has_kit != (kit != nullptr))
        return false;
    return !kit || _key.kit.sameOnePortModel(*kit);
}

void OnePortCorrection::rebuild(const TOnePortView& data, const TScanGeometry& scan,
                                const QVector<quint64>& band_edges, const TCalibKit* kit, int size)
{
    const TCalibRange& range = *data.range;
    const bool same = CalibLookup::isSameRange(range, scan);
    // Uses an index lookup when the stored range equals the scan's, and interpolation with band
    // edges otherwise.
    auto lookup = [&](const std::complex<float>* entries, int m, float f) {
        if (same)
            return entries[CalibLookup::sameRangeIndex(range, m)];
        return CalibLookup::valueAt(entries, range, f, band_edges);
    };
    _terms.resize(size);
    for (int m = 0; m < size; ++m) {
        TTerm& term = _terms[m];
        term.f = CalibLookup::scanFrequency(scan, m);
        term.o = lookup(data.open, m, term.f);
        term.s = lookup(data.short_, m, term.f);
        const std::complex<float> l = lookup(data.load, m, term.f);
        const TErrorTerms e = solve(term.o, term.s, l, term.f, kit);
        term.too_close = e.too_close;
        term.not_finite = e.not_finite;
        term.ed = e.ed;
        term.es = e.es;
        term.er = e.er;
        // The product is kept so that apply need not compute it again for every value.
        term.es_ed = e.es * e.ed;
    }
    _key.valid = true;
    _key.revision = data.revision;
    _key.range = range;
    _key.scan = scan;
    _key.band_edges = band_edges;
    _key.has_kit = kit != nullptr;
    _key.kit = kit ? onePortCopy(*kit) : TCalibKit();
    _key.size = size;
}

// ---- correction ----

void OnePortCorrection::apply(const TOnePortView& data, const TScanGeometry& scan,
                              const QVector<quint64>& band_edges, const TCalibKit* kit,
                              QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 count)
{
    if (!data.range || !data.open || !data.short_ || !data.load || data.range->isEmpty())
        return;
    const int end = callEnd(points, start_idx, count);
    if (end <= int(start_idx))
        return;
    // Terms are built for at least the whole scan, so later calls for other parts of the same scan
    // reuse the table.
    const int size = std::max(end, scan.points);
    if (!keyMatches(data, scan, band_edges, kit, size))
        rebuild(data, scan, band_edges, kit, size);

    ZData::TScanPoint* out = points.data();
    for (int m = start_idx; m < end; ++m) {
        const TTerm& term = _terms[m];
        std::complex<float>& value = out[m].value;
        if (term.too_close) {
            // Warning only at every 128th index keeps a bad range from flooding the log; the value
            // stays as measured.
            if (m % 128 == 0)
                qWarning() << _prefix.constData() << "open/short S11 values are equal or too close at idx" << m
                           << "freq" << term.f << "S11_8_real:" << term.o.real() << "S11_8_imag:" << term.o.imag()
                           << "S11_0_real:" << term.s.real() << "S11_0_imag:" << term.s.imag()
                           << "-> skipping calibration for this point";
            continue;
        }
        if (term.not_finite) {
            if (m % 128 == 0)
                qWarning() << _prefix.constData() << "kit S11 error terms are not finite at idx" << m << "freq"
                           << term.f << "-> skipping calibration for this point";
            continue;
        }
        // Gamma = (M - ed) / (es·M + er - es·ed); with ed 0, es 0 and er 1, Gamma is M.
        const std::complex<float> denom = term.es * value + term.er - term.es_ed;
        const std::complex<float> gamma = (value - term.ed) / denom;
        // A result that is not finite, such as one from a zero denominator, leaves the measured
        // value in place.
        if (isFinite(gamma)) {
            value = gamma;
        } else if (m % 128 == 0) {
            qWarning() << _prefix.constData() << "computed scan_result is non-finite at idx" << m << "freq" << term.f
                       << "denom_real:" << denom.real() << "denom_imag:" << denom.imag()
                       << "old_real:" << value.real() << "old_imag:" << value.imag() << "Ed_real:" << term.ed.real()
                       << "Ed_imag:" << term.ed.imag() << "Es_real:" << term.es.real() << "Es_imag:"
                       << term.es.imag() << "Er_real:" << term.er.real() << "Er_imag:" << term.er.imag();
        }
    }
}

} // namespace CAL
} // namespace VNA
} // namespace ZData
