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
#include "core/services/VNA/cal/oneportcorrection.h"

#include <QString>
#include <QVector>

#include <complex>

namespace ZData {
namespace PR {
namespace CAL {

class PRCalibCorrection
{
public:
    // tag: the first word of the warnings ("SPRCalibration").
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
    using TErrorTerms = VNA::CAL::OnePortCorrection::TErrorTerms;
    static TErrorTerms solveS11(std::complex<float> o, std::complex<float> s, std::complex<float> l, float f,
                                const TPRCalibKit* kit)
    {
        return VNA::CAL::OnePortCorrection::solve(o, s, l, f, kit);
    }
    // Model reflection of the kit's standards at f (double precision).
    static std::complex<double> shortModel(const TPRCalibKit& kit, double f)
    {
        return VNA::CAL::OnePortCorrection::shortModel(kit, f);
    }
    static std::complex<double> openModel(const TPRCalibKit& kit, double f)
    {
        return VNA::CAL::OnePortCorrection::openModel(kit, f);
    }
    static std::complex<double> loadModel(const TPRCalibKit& kit, double f)
    {
        return VNA::CAL::OnePortCorrection::loadModel(kit, f);
    }
    static std::complex<float> throughModel(const TPRCalibKit* kit, float f);

    // The S11 view of a PR calibration: range 0 and the OPEN, SHORT and LOAD arrays.
    static VNA::CAL::TOnePortView s11View(const PRCalibData& data);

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
    void rebuildS21(const PRCalibData& data, const TPRScanGeometry& scan, const QVector<quint64>& band_edges,
                    const TPRCalibKit* kit, int size);

    QString _tag;
    VNA::CAL::OnePortCorrection _s11;
    TKey _s21_key;
    QVector<TS21Term> _s21;
};

} // namespace CAL
} // namespace PR
} // namespace ZData
