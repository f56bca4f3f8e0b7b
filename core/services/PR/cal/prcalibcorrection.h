#pragma once

// The error correction of PR sweeps, reachable without a running sweep: the calibration service's
// applyCalibrationS11/S21 hand it their current calibration, the scan geometry, the band edges and
// the kit in use (null when none); tests and the benchmark drive the same object.
//
// S11: one-port three-term model solved from OPEN, SHORT and LOAD (ideal standards without a kit,
// the kit's models with one); S21: division by THROUGH (over the kit's through delay). The
// per-index terms depend only on those inputs, so they are kept between calls and rebuilt whenever
// any input differs (calibration revision or ranges, geometry, band edges, kit coefficients); the
// results are the same bits as computing them afresh.

#include "core/common/tscanpoint.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/tprcalibkit.h"
#include "core/services/PR/cal/tprscangeometry.h"

#include <QString>
#include <QVector>

#include <complex>

namespace ZData {
namespace PR {
namespace CAL {

class PRCalibCorrection
{
public:
    // tag: the first word of the S21 warning ("SPRCalibration").
    explicit PRCalibCorrection(const QString& tag = QStringLiteral("SPRCalibration"));

    void applyS11(const PRCalibData& data, const TPRScanGeometry& scan, const QVector<quint64>& band_edges,
                  const TPRCalibKit* kit, QVector<ZData::TScanPoint>& points, quint16 start_idx,
                  quint16 count);
    void applyS21(const PRCalibData& data, const TPRScanGeometry& scan, const QVector<quint64>& band_edges,
                  const TPRCalibKit* kit, QVector<ZData::TScanPoint>& points, quint16 start_idx,
                  quint16 count);

    // Drops the kept terms (the next call rebuilds them).
    void invalidate();

    // Error terms at one frequency, as the correction solves them (tests read them).
    struct TErrorTerms
    {
        std::complex<float> ed;
        std::complex<float> es;
        std::complex<float> er;
        bool too_close = false; // ideal standards with open and short closer than 1e-6
        bool not_finite = false; // kit standards whose system has no finite determinant
    };
    static TErrorTerms solveS11(std::complex<float> o, std::complex<float> s, std::complex<float> l, float f,
                                const TPRCalibKit* kit);
    // Model reflection of the kit's standards at f (double precision).
    static std::complex<double> shortModel(const TPRCalibKit& kit, double f);
    static std::complex<double> openModel(const TPRCalibKit& kit, double f);
    static std::complex<double> loadModel(const TPRCalibKit& kit, double f);
    static std::complex<float> throughModel(const TPRCalibKit* kit, float f);

private:
    struct TKey
    {
        bool valid = false;
        quint64 revision = 0;
        TPRCalibRange range;
        TPRScanGeometry scan;
        QVector<quint64> band_edges;
        bool has_kit = false;
        TPRCalibKit kit;
        int size = 0;
    };
    struct TS11Term
    {
        float f = 0.0f;
        std::complex<float> o, s;
        std::complex<float> ed, es, er, es_ed;
        bool too_close = false;
        bool not_finite = false;
    };
    struct TS21Term
    {
        std::complex<float> d;
        bool near_zero = false;
    };

    static bool keyMatches(const TKey& key, const PRCalibData& data, const TPRCalibRange& range,
                           const TPRScanGeometry& scan, const QVector<quint64>& band_edges, const TPRCalibKit* kit,
                           int size);
    static void setKey(TKey& key, const PRCalibData& data, const TPRCalibRange& range, const TPRScanGeometry& scan,
                       const QVector<quint64>& band_edges, const TPRCalibKit* kit, int size);
    // The values of array `standard` for scan points 0..size-1.
    static std::complex<float> lookup(const PRCalibData& data, quint8 standard, const TPRCalibRange& range,
                                      bool same_range, const TPRScanGeometry& scan, int m, float f,
                                      const QVector<quint64>& band_edges);
    void rebuildS11(const PRCalibData& data, const TPRScanGeometry& scan, const QVector<quint64>& band_edges,
                    const TPRCalibKit* kit, int size);
    void rebuildS21(const PRCalibData& data, const TPRScanGeometry& scan, const QVector<quint64>& band_edges,
                    const TPRCalibKit* kit, int size);

    QString _tag;
    TKey _s11_key;
    TKey _s21_key;
    QVector<TS11Term> _s11;
    QVector<TS21Term> _s21;
};

} // namespace CAL
} // namespace PR
} // namespace ZData
