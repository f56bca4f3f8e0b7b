#include "core/services/PR/cal/prcalibcorrection.h"

#include "core/services/PR/cal/prcaliblookup.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace ZData {
namespace PR {
namespace CAL {

namespace {

// Indices the call touches: [start, end), within the points given.
int callEnd(const QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 count)
{
    const quint16 end16 = quint16(start_idx + count);
    int end = end16 < start_idx ? 0x10000 : int(end16);
    return std::min(end, points.size());
}

} // namespace

PRCalibCorrection::PRCalibCorrection(const QString& tag) : _tag(tag), _s11(tag) {}

void PRCalibCorrection::invalidate()
{
    _s11.invalidate();
    _s21_key.valid = false;
}

VNA::CAL::TOnePortView PRCalibCorrection::s11View(const PRCalibData& data)
{
    VNA::CAL::TOnePortView view;
    view.range = &data.getRange(0);
    view.open = data.getStandard(0);
    view.short_ = data.getStandard(1);
    view.load = data.getStandard(2);
    view.revision = data.revision();
    return view;
}

// ---- kit models ----

std::complex<float> PRCalibCorrection::throughModel(const TPRCalibKit* kit, float f)
{
    if (!kit)
        return {1.0f, 0.0f};
    const std::complex<double> t =
        VNA::CAL::OnePortCorrection::delayFactor(double(f), kit->through_offset_delay, 2.0);
    return {float(t.real()), float(t.imag())};
}

// ---- the kept terms ----

bool PRCalibCorrection::keyMatches(const TKey& key, const PRCalibData& data, const TPRCalibRange& range,
                                   const TPRScanGeometry& scan, const QVector<quint64>& band_edges,
                                   const TPRCalibKit* kit, int size)
{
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
    key.kit = kit ? *kit : TPRCalibKit();
    key.size = size;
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
        const std::complex<float>* through = data.getStandard(3);
        const std::complex<float> t = same ? through[PRCalibLookup::sameRangeIndex(range, m)]
                                           : PRCalibLookup::valueAt(through, range, f, band_edges);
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
    _s11.apply(s11View(data), scan, band_edges, kit, points, start_idx, count);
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
        out[m].value /= term.d;
    }
}

} // namespace CAL
} // namespace PR
} // namespace ZData
