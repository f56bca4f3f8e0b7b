/*
 * Applies PR calibration to scan points: applyS11 corrects reflection with one-port error terms
 * from the OPEN, SHORT and LOAD records, and applyS21 divides by a normalised THROUGH record. Each
 * apply compares a key of data revision, range, scan geometry, band edges, kit and size with the
 * one stored at that side's last rebuild and rebuilds the per-point terms only on a mismatch, so
 * calls on slices of one scan reuse them. invalidate forces the next apply of each side to
 * rebuild. Without a kit the standards are taken as ideal.
 */
#include "core/services/PR/cal/prcalibcorrection.h"

#include "core/services/PR/cal/prcaliblookup.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace ZData {
namespace PR {
namespace CAL {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Reference impedance the kit impedances are divided by before they become reflection
// coefficients.
constexpr double kReferenceOhm = 50.0;

bool isFinite(const std::complex<float>& v)
{
    return std::isfinite(v.real()) && std::isfinite(v.imag());
}

// With ω = 2πf, turns 4 gives the phase 2ωτ used by the reflect models and turns 2 the phase ωτ
// used by the through.
std::complex<double> delayFactor(double f, double delay, double turns)
{
    // e^(-j * turns·π·f·delay)
    return std::exp(std::complex<double>(0.0, -turns * kPi * f * delay));
}

// Indices the call touches: [start, end), within the points given.
int callEnd(const QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 count)
{
    // The sum is taken in 16 bits: start 65000 with count 1000 wraps to 464, below start, so the
    // end becomes 65536 before the clip to points.size(); a count of 0 gives end = start, which
    // the callers skip.
    const quint16 end16 = quint16(start_idx + count);
    int end = end16 < start_idx ? 0x10000 : int(end16);
    return std::min(end, points.size());
}

} // namespace

PRCalibCorrection::PRCalibCorrection(const QString& tag) : _tag(tag) {}

void PRCalibCorrection::invalidate()
{
    // Only the flags are cleared; the next apply rebuilds its side whatever the other key fields
    // hold.
    _s11_key.valid = false;
    _s21_key.valid = false;
}

// ---- kit models ----

std::complex<double> PRCalibCorrection::shortModel(const TPRCalibKit& kit, double f)
{
    const double omega = 2.0 * kPi * f;
    // Inductance is a cubic in f; z = jωL/50 and Γ = (z-1)/(z+1), so L = 0 gives -1, an ideal
    // short, before the delay rotates it.
    const double l = kit.short_l0 + kit.short_l1 * f + kit.short_l2 * f * f + kit.short_l3 * f * f * f;
    const std::complex<double> z(0.0, omega * l / kReferenceOhm);
    return (z - 1.0) / (z + 1.0) * delayFactor(f, kit.short_offset_delay, 4.0);
}

std::complex<double> PRCalibCorrection::openModel(const TPRCalibKit& kit, double f)
{
    const double omega = 2.0 * kPi * f;
    const double c = kit.open_c0 + kit.open_c1 * f + kit.open_c2 * f * f + kit.open_c3 * f * f * f;
    // At f = 0 or zero capacitance the impedance would divide by zero, so the ideal open +1 is
    // returned, without delay.
    if (std::abs(omega * c) < 1e-300)
        return {1.0, 0.0};
    const std::complex<double> z(0.0, -1.0 / (kReferenceOhm * omega * c));
    return (z - 1.0) / (z + 1.0) * delayFactor(f, kit.open_offset_delay, 4.0);
}

std::complex<double> PRCalibCorrection::loadModel(const TPRCalibKit& kit, double f)
{
    const double omega = 2.0 * kPi * f;
    // R = 50 and L = 0 give z = 1 and Γ = 0, an ideal load.
    const std::complex<double> z =
        std::complex<double>(kit.load_resistance, omega * kit.load_inductance) / kReferenceOhm;
    return (z - 1.0) / (z + 1.0) * delayFactor(f, kit.load_offset_delay, 4.0);
}

std::complex<float> PRCalibCorrection::throughModel(const TPRCalibKit* kit, float f)
{
    // Without a kit the through is ideal, 1, so the S21 divisor is the measured record itself.
    if (!kit)
        return {1.0f, 0.0f};
    const std::complex<double> t = delayFactor(double(f), kit->through_offset_delay, 2.0);
    return {float(t.real()), float(t.imag())};
}

// ---- S11 error terms ----

PRCalibCorrection::TErrorTerms PRCalibCorrection::solveS11(std::complex<float> o, std::complex<float> s,
                                                           std::complex<float> l, float f,
                                                           const TPRCalibKit* kit)
{
    TErrorTerms terms;
    // Ideal standards +1, -1 and 0: the measured load is the directivity and the formulas divide
    // by open minus short; a too-close pair keeps default terms and applyS11 skips the point.
    if (!kit) {
        const std::complex<float> d = o - s;
        if (std::abs(d) < 1e-6f) {
            terms.too_close = true;
            return terms;
        }
        terms.ed = l;
        terms.es = (o + s - 2.0f * l) / d;
        terms.er = 2.0f * (o * l - o * s + s * l - l * l) / d;
        return terms;
    }

    const double fd = double(f);
    const std::complex<double> gs = shortModel(*kit, fd);
    const std::complex<double> go = openModel(*kit, fd);
    const std::complex<double> gl = loadModel(*kit, fd);
    const std::complex<double> ms(s.real(), s.imag());
    const std::complex<double> mo(o.real(), o.imag());
    const std::complex<double> ml(l.real(), l.imag());

    const std::complex<double> delta = gs * (go - gl) * ms + go * gl * (mo - ml) - gs * (go * mo - gl * ml);
    std::complex<double> ed(0.0, 0.0);
    std::complex<double> es(0.0, 0.0);
    std::complex<double> de(-1.0, 0.0);
    // A determinant that is not finite is as unusable as a singular one, and reported.
    terms.not_finite = !std::isfinite(delta.real()) || !std::isfinite(delta.imag());
    // A finite but tiny determinant keeps ed = es = 0 and de = -1, so er = 1 and applyS11 returns
    // the measured value unchanged.
    if (!terms.not_finite && std::abs(delta) > 1e-300) {
        ed = (ms * (go * gl * (mo - ml) - gs * (gl * mo - go * ml)) - gs * (go - gl) * mo * ml) / delta;
        es = ((go - gl) * ms - gs * (mo - ml) + gl * mo - go * ml) / delta;
        de = -(ms * (gs * (mo - ml) - go * mo + gl * ml) + (go - gl) * mo * ml) / delta;
    }
    terms.ed = {float(ed.real()), float(ed.imag())};
    terms.es = {float(es.real()), float(es.imag())};
    const std::complex<float> de_f(float(de.real()), float(de.imag()));
    // er is recovered as es·ed - de, matching the denominator es·value + er - es·ed in applyS11.
    terms.er = terms.es * terms.ed - de_f;
    return terms;
}

// ---- the kept terms ----

bool PRCalibCorrection::keyMatches(const TKey& key, const PRCalibData& data, const TPRCalibRange& range,
                                   const TPRScanGeometry& scan, const QVector<quint64>& band_edges,
                                   const TPRCalibKit* kit, int size)
{
    // A key built for a larger size still matches, so a shorter call reuses longer terms; a larger
    // request forces a rebuild.
    if (!key.valid || key.revision != data.revision() || key.size < size || key.scan != scan)
        return false;
    const TPRCalibRange& r = key.range;
    if (r.start_hz != range.start_hz || r.stop_hz != range.stop_hz || r.step_hz != range.step_hz
        || r.points != range.points)
        return false;
    if (key.band_edges != band_edges || key.has_kit != (kit != nullptr))
        return false;
    return !kit || key.kit.sameModel(*kit);
}

void PRCalibCorrection::setKey(TKey& key, const PRCalibData& data, const TPRCalibRange& range,
                               const TPRScanGeometry& scan, const QVector<quint64>& band_edges,
                               const TPRCalibKit* kit, int size)
{
    key.valid = true;
    key.revision = data.revision();
    key.range = range;
    key.scan = scan;
    key.band_edges = band_edges;
    key.has_kit = kit != nullptr;
    // A default kit is stored when none is given, so the key never keeps an earlier kit's values.
    key.kit = kit ? *kit : TPRCalibKit();
    key.size = size;
}

std::complex<float> PRCalibCorrection::lookup(const PRCalibData& data, quint8 standard,
                                              const TPRCalibRange& range, bool same_range,
                                              const TPRScanGeometry& scan, int m, float f,
                                              const QVector<quint64>& band_edges)
{
    Q_UNUSED(scan);
    const std::complex<float>* entries = data.getStandard(standard);
    // When the calibration range matches the scan, entries are taken by index; otherwise by
    // frequency, with the band edges passed on to PRCalibLookup.
    if (same_range)
        return entries[PRCalibLookup::sameRangeIndex(range, m)];
    return PRCalibLookup::valueAt(entries, range, f, band_edges);
}

void PRCalibCorrection::rebuildS11(const PRCalibData& data, const TPRScanGeometry& scan,
                                   const QVector<quint64>& band_edges, const TPRCalibKit* kit, int size)
{
    const TPRCalibRange& range = data.getRange(0);
    const bool same = PRCalibLookup::isSameRange(range, scan);
    // Terms cover every index below size, so the apply loop can index _s11 directly for any slice
    // of this scan.
    _s11.resize(size);
    for (int m = 0; m < size; ++m) {
        TS11Term& term = _s11[m];
        term.f = PRCalibLookup::scanFrequency(scan, m);
        term.o = lookup(data, 0, range, same, scan, m, term.f, band_edges);
        term.s = lookup(data, 1, range, same, scan, m, term.f, band_edges);
        const std::complex<float> l = lookup(data, 2, range, same, scan, m, term.f, band_edges);
        const TErrorTerms e = solveS11(term.o, term.s, l, term.f, kit);
        term.too_close = e.too_close;
        term.not_finite = e.not_finite;
        term.ed = e.ed;
        term.es = e.es;
        term.er = e.er;
        // es·ed is kept per point to save a multiplication in each correction.
        term.es_ed = e.es * e.ed;
    }
    setKey(_s11_key, data, range, scan, band_edges, kit, size);
}

void PRCalibCorrection::rebuildS21(const PRCalibData& data, const TPRScanGeometry& scan,
                                   const QVector<quint64>& band_edges, const TPRCalibKit* kit, int size)
{
    const TPRCalibRange& range = data.getRange(1);
    const bool same = PRCalibLookup::isSameRange(range, scan);
    _s21.resize(size);
    for (int m = 0; m < size; ++m) {
        TS21Term& term = _s21[m];
        const float f = PRCalibLookup::scanFrequency(scan, m);
        const std::complex<float> t = lookup(data, 3, range, same, scan, m, f, band_edges);
        // d is the measured through divided by the kit's through model; applyS21 divides scan
        // values by it, and a d whose parts are both under 1e-12 is flagged instead.
        term.d = t / throughModel(kit, f);
        term.near_zero = std::abs(term.d.real()) < 1e-12f && std::abs(term.d.imag()) < 1e-12f;
    }
    setKey(_s21_key, data, range, scan, band_edges, kit, size);
}

// ---- corrections ----

void PRCalibCorrection::applyS11(const PRCalibData& data, const TPRScanGeometry& scan,
                                 const QVector<quint64>& band_edges, const TPRCalibKit* kit,
                                 QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 count)
{
    if (data.getRange(0).isEmpty())
        return;
    const int end = callEnd(points, start_idx, count);
    if (end <= int(start_idx))
        return;
    // Terms are built for the whole scan even when the call covers a slice: a 201-point scan
    // called with start 0 and count 50 builds 201 terms, and the next slice reuses them.
    const int size = std::max(end, scan.points);
    if (!keyMatches(_s11_key, data, data.getRange(0), scan, band_edges, kit, size))
        rebuildS11(data, scan, band_edges, kit, size);

    ZData::TScanPoint* out = points.data();
    for (int m = start_idx; m < end; ++m) {
        const TS11Term& term = _s11[m];
        std::complex<float>& value = out[m].value;
        if (term.too_close) {
            // Only every 128th index is logged, to bound the log; other skipped points pass
            // silently.
            if (m % 128 == 0)
                qWarning() << "SPRCalibration: open/short S11 values are equal or too close at idx" << m << "freq"
                           << term.f << "S11_8_real:" << term.o.real() << "S11_8_imag:" << term.o.imag()
                           << "S11_0_real:" << term.s.real() << "S11_0_imag:" << term.s.imag()
                           << "-> skipping calibration for this point";
            continue;
        }
        if (term.not_finite) {
            if (m % 128 == 0)
                qWarning() << "SPRCalibration: kit S11 error terms are not finite at idx" << m << "freq" << term.f
                           << "-> skipping calibration for this point";
            continue;
        }
        // Γ = (M - ed) / (es·(M - ed) + er) with es·ed precomputed; a non-finite result leaves the
        // measured value in place.
        const std::complex<float> denom = term.es * value + term.er - term.es_ed;
        const std::complex<float> gamma = (value - term.ed) / denom;
        if (isFinite(gamma)) {
            value = gamma;
        } else if (m % 128 == 0) {
            qWarning() << "SPRCalibration: computed scan_result is non-finite at idx" << m << "freq" << term.f
                       << "denom_real:" << denom.real() << "denom_imag:" << denom.imag()
                       << "old_real:" << value.real() << "old_imag:" << value.imag() << "Ed_real:" << term.ed.real()
                       << "Ed_imag:" << term.ed.imag() << "Es_real:" << term.es.real() << "Es_imag:"
                       << term.es.imag() << "Er_real:" << term.er.real() << "Er_imag:" << term.er.imag();
        }
    }
}

void PRCalibCorrection::applyS21(const PRCalibData& data, const TPRScanGeometry& scan,
                                 const QVector<quint64>& band_edges, const TPRCalibKit* kit,
                                 QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 count)
{
    if (data.getRange(1).isEmpty())
        return;
    const int end = callEnd(points, start_idx, count);
    if (end <= int(start_idx))
        return;
    const int size = std::max(end, scan.points);
    if (!keyMatches(_s21_key, data, data.getRange(1), scan, band_edges, kit, size))
        rebuildS21(data, scan, band_edges, kit, size);

    ZData::TScanPoint* out = points.data();
    for (int m = start_idx; m < end; ++m) {
        const TS21Term& term = _s21[m];
        if (term.near_zero) {
            if (m % 128 == 0)
                qWarning().noquote() << _tag
                                     << QStringLiteral(">> applyCalibrationS21: divisor is near-zero at idx: %1, skipping")
                                            .arg(m);
            continue;
        }
        // Each value is divided in place; indices outside [start, end) keep their values.
        out[m].value /= term.d;
    }
}

} // namespace CAL
} // namespace PR
} // namespace ZData
