/*
 * Drives the loaded SSA data scan as if 0xDA00 replies were arriving. sweep asks the scan for its
 * current range and next slice, cuts that slice out of a spectrum the test supplies, encodes it
 * with scanReply and passes it to processScanReply. Before each slice, fitsRange checks whether
 * the range's window matches the spectrum; if it does not, placeWindow moves the window onto it.
 * The loop stops once enough distinct ranges have had a slice that reaches their last point, or
 * after a fixed number of slices.
 */
#include "tests/support/ssareplyfeed.h"

#include "core/common/tcommandheader.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"

#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

using ZData::SSA::ESSARangeNo;
using ZData::SSA::DS::SSAScanPoint;

namespace TolvexTest {
namespace SSAReplyFeed {

namespace {

// Writes the float's bits little-endian at offset; bytes must already hold offset + 4 bytes.
void putFloat(QByteArray& bytes, int offset, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    qToLittleEndian(bits, bytes.data() + offset);
}

// True when the spectrum holds every point of the range, each within its slice (half a step of
// tolerance), so that the scan stores every reply.
bool fitsRange(const ZData::SSA::DS::SSARangeSliced& range, const QVector<SSAScanPoint>& all)
{
    const int points = range.getPoints();
    const int slice = std::max<int>(range.getSliceSize(), 1);
    if (all.size() < points)
        return false;
    const double start = range.getStart().toHz();
    const double step = range.getStep().toHz();
    for (int i = 0; i < points; ++i) {
        // Point i belongs to the slice [first, last]; with slice 10 and 25 points, point 23 has
        // first 20 and last 24. It must lie within half a step outside those bounds, with the
        // frequency converted from MHz to Hz.
        const int first = i - i % slice;
        const int last = std::min(first + slice, points) - 1;
        const double low = start + double(first) * step - step / 2.0;
        const double high = start + double(last) * step + step / 2.0;
        const double hz = double(all.at(i).frequency) * 1e6;
        // The check is negated so that a NaN frequency fails too.
        if (!(hz >= low && hz <= high))
            return false;
    }
    return true;
}

// Moves the range's window onto the spectrum's first and last point, as a test would set it.
void placeWindow(ZData::SSA::DS::SSARangeSliced& range, const QVector<SSAScanPoint>& all)
{
    // Only the first getPoints() points of the spectrum matter; a spectrum of fewer than 2 points
    // leaves the window unchanged.
    const int points = std::min(range.getPoints(), all.size());
    if (points < 2)
        return;
    const auto start = ZCommon::TFrequency::fromHz(double(all.first().frequency) * 1e6);
    const auto stop = ZCommon::TFrequency::fromHz(double(all.at(points - 1).frequency) * 1e6);
    // When the new start is not below the current stop, stop is moved first so that start stays
    // below stop between the two calls; only the second call passes true.
    if (!(start < range.getStop())) {
        range.setStop(stop, false);
        range.setStart(start, true);
    } else {
        range.setStart(start, false);
        range.setStop(stop, true);
    }
}

} // namespace

ZData::TDeviceReply scanReply(const QVector<SSAScanPoint>& points)
{
    const int n = points.size();
    ZData::TDeviceReply reply;
    // The header length and the data size are both 8n bytes: the frequency of point i at byte 4i,
    // its level at 4(n + i).
    reply.header = ZData::TCommandHeader(0xDA00, 0, 0, quint16(8 * n), 0, 0);
    reply.data = QByteArray(8 * n, '\0');
    for (int i = 0; i < n; ++i) {
        putFloat(reply.data, 4 * i, points.at(i).frequency);
        putFloat(reply.data, 4 * (n + i), points.at(i).level);
    }
    return reply;
}

bool sweep(int ranges, const std::function<QVector<SSAScanPoint>(ESSARangeNo)>& spectrum)
{
    ZData::SSA::SSSADataScan& scan = ZData::SSA::SSSADataScan::instance();
    QSet<int> completed;
    // Bounded by the slices of four 1000-point ranges in the smallest slices, many times over.
    for (int k = 0; k < 4096 && completed.size() < ranges; ++k) {
        const ESSARangeNo range_no = scan.getCurrentRangeNo();
        ZData::SSA::DS::SSARangeSliced* range = scan.getScanRange(range_no);
        if (!range)
            return false;
        const QVector<SSAScanPoint> all = spectrum(range_no);
        if (!fitsRange(*range, all))
            placeWindow(*range, all);
        quint16 start = 0;
        quint16 count = 0;
        if (!scan.takeNextSliceForReply(&start, &count))
            return false;
        // A slice that starts past the spectrum's end gets an empty reply, and mid clips a slice
        // that runs past it.
        const QVector<SSAScanPoint> part = start < all.size() ? all.mid(start, count) : QVector<SSAScanPoint>();
        scan.processScanReply(scanReply(part));
        // Ranges go into a set, so several complete sweeps of one range count only once toward
        // ranges.
        if (int(start) + int(count) >= range->getPoints())
            completed.insert(int(range_no));
    }
    return completed.size() >= ranges;
}

} // namespace SSAReplyFeed
} // namespace TolvexTest
