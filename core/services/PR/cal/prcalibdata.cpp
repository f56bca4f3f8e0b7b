/*
 * Holds one PR calibration and keeps its revision current: each method here that changes the
 * ranges or the standard arrays ends by drawing a fresh revision, which caches of derived terms
 * compare. The type mask is a set of bits (1, 2 and 4 for the three S11 standards at indices 0 to
 * 2, 8 for THROUGH at index 3). That mask picks the standard array, the range and, for some whole
 * masks, the part count. Copying from another calibration resamples by index, or by frequency when
 * single S11 parts span different frequencies.
 */
#include "core/services/PR/cal/prcalibdata.h"

#include "core/common/enumprinter.h"
#include "core/common/tscanpoint.h"
#include "core/common/zassert.h"
#include "core/services/PR/cal/prcaliblookup.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace ZData {
namespace PR {
namespace CAL {

namespace {

quint64 nextRevision()
{
    // Shared by every PRCalibData in the process and atomic, so concurrent touches still get
    // distinct values; the pre-increment makes the first revision 1.
    static std::atomic<quint64> counter{0};
    return ++counter;
}

quint8 bits(EPRCalibrationType type)
{
    return static_cast<quint8>(type);
}

} // namespace

PRCalibData::PRCalibData() : _version(QStringLiteral("1.0.0"))
{
    // Arrays are zeroed and a revision drawn at once, so even a new object never carries the
    // default revision 0.
    for (TStandard& standard : _standards)
        standard.fill({0.0f, 0.0f});
    touch();
}

void PRCalibData::touch()
{
    _revision = nextRevision();
}

// ---- APRCalibData ----

void PRCalibData::clear()
{
    // Unlike clearData alone, this also resets both ranges, the VCO tables, the bandwidth index
    // and the kit name.
    resetTransferCursor();
    clearData();
    _ranges[0].reset();
    _ranges[1].reset();
    _vco.resetTransferCursor();
    _vco.clearData();
    _bandwidth_idx = 0;
    _calib_kit_name = QString();
    touch();
}

void PRCalibData::resetTransferCursor()
{
    _ranges[0].transfer_cursor = 0;
    _ranges[1].transfer_cursor = 0;
}

void PRCalibData::clearData()
{
    // Zeroes the mask and all four arrays and forgets the loaded source, but leaves both ranges
    // and the VCO tables as they are.
    _calib_type = 0;
    for (TStandard& standard : _standards)
        standard.fill({0.0f, 0.0f});
    _loaded_file_name = QString();
    _loaded_preset = -1;
    touch();
}

// ---- calibration type ----

bool PRCalibData::hasCalibrationType(EPRCalibrationType type) const
{
    // Every bit of type must be present: with mask 5 (indices 0 and 2), a query for 7 is false
    // while queries for 1 and 4 are true.
    return (_calib_type & bits(type)) == bits(type);
}

void PRCalibData::setCalibrationType(EPRCalibrationType type)
{
    // Replaces the whole mask, where add and remove change single bits; all three re-apply the
    // part-count rule.
    _calib_type = bits(type);
    applyPartCountRule();
}

void PRCalibData::addCalibrationType(EPRCalibrationType type)
{
    _calib_type = quint8(_calib_type | bits(type));
    applyPartCountRule();
}

void PRCalibData::removeCalibrationType(EPRCalibrationType type)
{
    _calib_type = quint8(_calib_type & ~bits(type));
    applyPartCountRule();
}

bool PRCalibData::isAutoSaveable() const
{
    // True when bits 1, 2 and 4 are all set, with or without 8, or when 8 is the only one of the
    // low four bits set; e.g. 3 is false, and 7, 8 and 15 are true.
    return (_calib_type & 7) == 7 || (_calib_type & 15) == 8;
}

void PRCalibData::applyPartCountRule()
{
    // Part counter 0 gets one part per standard read together: 3 for the S11 trio, 1 for THROUGH,
    // 4 for both; any other mask leaves the count unchanged.
    switch (_calib_type) {
    case 7:
        _part_counters[0].setCount(3);
        break;
    case 8:
        _part_counters[0].setCount(1);
        break;
    case 15:
        _part_counters[0].setCount(4);
        break;
    default:
        break;
    }
}

// ---- ranges ----

TPRCalibRange& PRCalibData::getRange(quint8 channel)
{
    Z_ASSERT(channel < _ranges.size());
    // A channel above 1 fails the assertion and is then clamped to range 1.
    return _ranges[channel < 2 ? channel : 1];
}

const TPRCalibRange& PRCalibData::getRange(quint8 channel) const
{
    Z_ASSERT(channel < _ranges.size());
    return _ranges[channel < 2 ? channel : 1];
}

TPRCalibRange& PRCalibData::getRangeByType(EPRCalibrationType type)
{
    // Masks above 7 (8, or 15 with all bits) map to range 1; masks 1 to 7 map to range 0.
    return _ranges[bits(type) > 7 ? 1 : 0];
}

const TPRCalibRange& PRCalibData::getRangeByType(EPRCalibrationType type) const
{
    return _ranges[bits(type) > 7 ? 1 : 0];
}

void PRCalibData::initRange(quint8 channel, quint64 start_hz, quint64 stop_hz, quint16 points)
{
    getRange(channel).init(start_hz, stop_hz, points);
    touch();
}

void PRCalibData::updateRangeMatches(const TPRScanGeometry& scan)
{
    _ranges[0].updateRangeMatch(scan);
    _ranges[1].updateRangeMatch(scan);
}

void PRCalibData::advanceTransferCursor(quint8 channel, quint16& start, quint16& count, quint16 max)
{
    TPRCalibRange& range = getRange(channel);
    start = range.transfer_cursor;
    // The sum is taken in 32 bits so a cursor near 65535 cannot wrap; e.g. points 250, cursor 200,
    // max 100 gives start 200, cursor 250, count 50, and the next call gives count 0.
    const quint32 moved = quint32(range.transfer_cursor) + max;
    range.transfer_cursor = quint16(std::min<quint32>(moved, range.points));
    count = quint16(range.transfer_cursor - start);
}

// ---- standard arrays ----

int PRCalibData::standardIndexOf(EPRCalibrationType type)
{
    // Only single-bit masks map to an array; combined masks such as 7 give -1, so the getters
    // return null for them.
    switch (bits(type)) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    default:
        return -1;
    }
}

const std::complex<float>* PRCalibData::getStandardByType(EPRCalibrationType type) const
{
    const int idx = standardIndexOf(type);
    return idx < 0 ? nullptr : _standards[size_t(idx)].data();
}

const std::complex<float>* PRCalibData::getStandard(quint8 standard) const
{
    return standard < STANDARDS_COUNT ? _standards[standard].data() : nullptr;
}

void PRCalibData::setStandardValue(quint8 standard, int index, std::complex<float> value)
{
    // An out-of-range standard or index is ignored and the revision stays.
    if (standard >= STANDARDS_COUNT || index < 0 || index >= STANDARD_POINTS_CAPACITY)
        return;
    _standards[standard][size_t(index)] = value;
    touch();
}

void PRCalibData::storeStandardPoints(EPRCalibrationType type, const QVector<ZData::TScanPoint>& points,
                                      int index, quint16 count)
{
    const int idx = standardIndexOf(type);
    std::complex<float>* data_arr = idx < 0 ? nullptr : _standards[size_t(idx)].data();
    Z_ASSERT((data_arr) != nullptr);
    if (!data_arr || index < 0)
        return;
    // n is clamped by the count asked, the points supplied and the room left from index; an index
    // at or past capacity makes n non-positive, so nothing is written, though the revision still
    // moves.
    const int n = std::min({int(count), points.size(), STANDARD_POINTS_CAPACITY - index});
    for (int i = 0; i < n; ++i)
        data_arr[index + i] = points[i].value;
    touch();
}

void PRCalibData::readStandardPart(QDataStream& stream, quint16 index, quint16 count, quint8 standard)
{
    std::complex<float>* data_arr = standard < STANDARDS_COUNT ? _standards[standard].data() : nullptr;
    Z_ASSERT((data_arr) != nullptr);
    if (!data_arr)
        return;
    // Each entry is two floats, and every pair is read even past capacity so the stream ends after
    // this part; int(index) + i cannot wrap as quint16 would.
    for (int i = 0; i < count; ++i) {
        float re = 0.0f;
        float im = 0.0f;
        stream >> re >> im;
        const int at = int(index) + i;
        if (at < STANDARD_POINTS_CAPACITY)
            data_arr[at] = {re, im};
    }
    touch();
}

void PRCalibData::copyCalibrationFrom(const PRCalibData& src, EPRCalibrationType type,
                                      const QVector<quint64>& band_edges)
{
    // Resampling an array into itself would zero it first.
    if (&src == this)
        return;

    const quint8 t = bits(type);
    // The three single S11 parts share range 0; an empty own range first takes src's, after which
    // start and stop match and the index copy runs.
    if (t == 1 || t == 2 || t == 4) {
        TPRCalibRange& own = _ranges[0];
        const TPRCalibRange& theirs = src._ranges[0];
        if (own.isEmpty())
            own = theirs;
        const int idx = standardIndexOf(type);
        std::complex<float>* dst = _standards[size_t(idx)].data();
        const std::complex<float>* from = src._standards[size_t(idx)].data();
        if (own.start_hz != theirs.start_hz || own.stop_hz != theirs.stop_hz) {
            // The ranges cover other frequencies: each entry takes src's value at its own frequency.
            TStandard resampled;
            resampled.fill({0.0f, 0.0f});
            const TPRScanGeometry at{double(own.start_hz), double(own.stop_hz), double(own.step_hz),
                                     int(own.points)};
            const int held = PRCalibLookup::heldPoints(own);
            for (int i = 0; i < held; ++i)
                resampled[size_t(i)] = PRCalibLookup::valueAt(from, theirs, PRCalibLookup::scanFrequency(at, i),
                                                              band_edges);
            std::copy(resampled.begin(), resampled.end(), dst);
        } else {
            // Same span: index resampling covers different point counts, and equal counts are
            // copied as they are.
            resampleScanReplyArray(from, theirs.points, dst, own.points);
        }
    } else if (t == 7) {
        // Whole masks take src's range too, so the point counts match and the resample becomes a
        // plain copy after zeroing.
        _ranges[0] = src._ranges[0];
        for (int idx = 0; idx < 3; ++idx)
            resampleScanReplyArray(src._standards[size_t(idx)].data(), src._ranges[0].points,
                                   _standards[size_t(idx)].data(), _ranges[0].points);
    } else if (t == 8) {
        _ranges[1] = src._ranges[1];
        resampleScanReplyArray(src._standards[3].data(), src._ranges[1].points, _standards[3].data(),
                               _ranges[1].points);
    } else {
        // Other masks, such as 15 or 3, copy nothing and leave the revision unchanged.
        return;
    }
    touch();
}

void PRCalibData::resampleScanReplyArray(const std::complex<float>* src, quint16 src_points,
                                         std::complex<float>* dst, quint16 dst_points)
{
    if (!dst)
        return;
    // dst is zeroed to full capacity first, so a null src or a zero count leaves only zeros.
    std::fill(dst, dst + STANDARD_POINTS_CAPACITY, std::complex<float>(0.0f, 0.0f));
    if (!src || src_points == 0 || dst_points == 0)
        return;

    const int n = std::min<int>(src_points, STANDARD_POINTS_CAPACITY);
    const int m = std::min<int>(dst_points, STANDARD_POINTS_CAPACITY);
    if (n != src_points || m != dst_points)
        qWarning().noquote() << "PRCalibData::resampleScanReplyArray: clamped src/dst points from"
                             << QStringLiteral("%1/%2").arg(src_points).arg(dst_points) << "to"
                             << QStringLiteral("%1/%2").arg(n).arg(m);

    if (n == m) {
        std::copy(src, src + n, dst);
        return;
    }
    // A single source point fills every destination entry.
    if (n == 1) {
        std::fill(dst, dst + m, src[0]);
        return;
    }
    if (m == 1) {
        dst[0] = src[0];
        return;
    }
    // Linear interpolation by index: for n 3 and m 5, ratio is 0.5; i 3 gives x 1.5, k 1, t 0.5,
    // the mean of src[1] and src[2]; i 4 gives x 2, where k1 is clamped to 2 so src[2] is read
    // without going past the end.
    const double ratio = double(n - 1) / double(m - 1);
    for (int i = 0; i < m; ++i) {
        const double x = i * ratio;
        const int k = int(std::floor(x));
        const int k1 = std::min(k + 1, n - 1);
        const double t = x - k;
        const double re = double(src[k1].real()) * t + double(src[k].real()) * (1.0 - t);
        const double im = double(src[k1].imag()) * t + double(src[k].imag()) * (1.0 - t);
        dst[i] = {float(re), float(im)};
    }
}

// ---- source and identity ----

void PRCalibData::setLoadedFile(const QFile& file)
{
    // Only the file's base name is kept, without its directory.
    setLoadedFileName(QFileInfo(file.fileName()).fileName());
}

void PRCalibData::setLoadedFileName(const QString& name)
{
    // File and preset are exclusive: setting one clears the other.
    _loaded_file_name = name;
    _loaded_preset = -1;
}

void PRCalibData::setLoadedPreset(int preset)
{
    _loaded_file_name = QString();
    _loaded_preset = preset;
}

void PRCalibData::clearLoadedSource()
{
    _loaded_file_name = QString();
    _loaded_preset = -1;
}

QString PRCalibData::displayName() const
{
    // A preset of 1 or more comes first; 0 or -1 falls through to the file name, then to the text
    // for none.
    if (_loaded_preset >= 1)
        return qtTrId("nb_calib_loaded_slot") + QString::number(_loaded_preset);
    if (!_loaded_file_name.isEmpty())
        return _loaded_file_name;
    return qtTrId("nb_calib_loaded_none");
}

QString PRCalibData::toString() const
{
    QString text = QStringLiteral("bw idx: %1, calib type: %2\n")
                       .arg(_bandwidth_idx)
                       .arg(EnumPrinter::toString(static_cast<EPRCalibrationType>(_calib_type)));
    for (const TPRCalibRange& range : _ranges)
        text += QStringLiteral("calib range: ") + range.toString() + QLatin1Char('\n');
    return text;
}

} // namespace CAL
} // namespace PR
} // namespace ZData
