#pragma once

// The one-port (three-term) error correction of the vector classes, reachable without a running
// sweep: a calibration service hands it a view of its current calibration (range, OPEN, SHORT and
// LOAD arrays, revision), the scan geometry, the band edges and the kit in use (null when none);
// tests and the benchmarks drive the same object.
//
// The terms are solved from the three measured standards, taken as ideal without a kit (open +1,
// short -1, load 0) and as the kit's models with one. A point whose terms are degenerate (no kit,
// open and short closer than 1e-6, a kit system without a finite determinant) or whose corrected
// value is not finite keeps its measured value,
// with a warning at indices that are multiples of 128. The per-index terms depend only on the
// inputs, so they are kept between calls and rebuilt whenever any input differs (revision, range,
// geometry, band edges, kit coefficients); the results are the same bits as computing them afresh.

#include "core/common/tscanpoint.h"
#include "core/services/VNA/cal/tcalibkit.h"
#include "core/services/VNA/cal/tcalibrange.h"
#include "core/services/VNA/cal/tscangeometry.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <complex>

namespace ZData {
namespace VNA {
namespace CAL {

// What the correction reads of a calibration. The revision must move on with every change of the
// range or the arrays (the calibration records do it).
struct TOnePortView
{
    const TCalibRange* range = nullptr;
    const std::complex<float>* open = nullptr;
    const std::complex<float>* short_ = nullptr;
    const std::complex<float>* load = nullptr;
    quint64 revision = 0;
};

class OnePortCorrection
{
public:
    // tag: the first word of the warnings (the calibration service's tag).
    explicit OnePortCorrection(const QString& tag);

    // Corrects points [start_idx, start_idx + count) in place (end taken in 16 bits, cut to the
    // vector); an empty range leaves every point as measured.
    void apply(const TOnePortView& data, const TScanGeometry& scan, const QVector<quint64>& band_edges,
               const TCalibKit* kit, QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 count);

    // Drops the kept terms (the next call rebuilds them).
    void invalidate() { _key.valid = false; }

    // Error terms at one frequency: directivity ed, source match es, reflection tracking er.
    struct TErrorTerms
    {
        std::complex<float> ed;
        std::complex<float> es;
        std::complex<float> er;
        bool too_close = false;  // ideal standards with open and short closer than 1e-6
        bool not_finite = false; // kit standards whose system has no finite determinant
    };
    static TErrorTerms solve(std::complex<float> o, std::complex<float> s, std::complex<float> l, float f,
                             const TCalibKit* kit);
    // The kit solution in double precision: e00, e11 and Δe = e00·e11 - e10e01 (also returned).
    // A singular system, or one whose determinant is not finite (then *not_finite is set), gives
    // e00 = e11 = 0, Δe = -1, which leave a corrected value as measured.
    static std::complex<double> solveKit(const std::complex<double>& ms, const std::complex<double>& mo,
                                         const std::complex<double>& ml, const TCalibKit& kit, double f,
                                         std::complex<double>& e00, std::complex<double>& e11,
                                         std::complex<double>& delta_e, bool* not_finite = nullptr);
    // Model reflection of the kit's standards at f (double precision).
    static std::complex<double> shortModel(const TCalibKit& kit, double f);
    static std::complex<double> openModel(const TCalibKit& kit, double f);
    static std::complex<double> loadModel(const TCalibKit& kit, double f);
    // e^(-j·turns·π·f·delay)
    static std::complex<double> delayFactor(double f, double delay, double turns);

private:
    struct TKey
    {
        bool valid = false;
        quint64 revision = 0;
        TCalibRange range;
        TScanGeometry scan;
        QVector<quint64> band_edges;
        bool has_kit = false;
        TCalibKit kit;
        int size = 0;
    };
    struct TTerm
    {
        float f = 0.0f;
        std::complex<float> o, s;
        std::complex<float> ed, es, er, es_ed;
        bool too_close = false;
        bool not_finite = false;
    };

    bool keyMatches(const TOnePortView& data, const TScanGeometry& scan, const QVector<quint64>& band_edges,
                    const TCalibKit* kit, int size) const;
    void rebuild(const TOnePortView& data, const TScanGeometry& scan, const QVector<quint64>& band_edges,
                 const TCalibKit* kit, int size);

    QByteArray _prefix; // "<tag>:"
    TKey _key;
    QVector<TTerm> _terms;
};

} // namespace CAL
} // namespace VNA
} // namespace ZData
