#include "tests/support/ssareplyfeed.h"

#include "core/common/tcommandheader.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"

#include <QSet>
#include <QtEndian>

#include <cstring>

using ZData::SSA::ESSARangeNo;
using ZData::SSA::DS::SSAScanPoint;

namespace TolvexTest {
namespace SSAReplyFeed {

namespace {

void putFloat(QByteArray& bytes, int offset, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    qToLittleEndian(bits, bytes.data() + offset);
}

} // namespace

ZData::TDeviceReply scanReply(const QVector<SSAScanPoint>& points)
{
    const int n = points.size();
    ZData::TDeviceReply reply;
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
        const ZData::SSA::DS::SSARangeSliced* range = scan.getScanRange(range_no);
        quint16 start = 0;
        quint16 count = 0;
        if (!range || !scan.takeNextSliceForReply(&start, &count))
            return false;
        const QVector<SSAScanPoint> all = spectrum(range_no);
        const QVector<SSAScanPoint> part = start < all.size() ? all.mid(start, count) : QVector<SSAScanPoint>();
        scan.processScanReply(scanReply(part));
        if (int(start) + int(count) >= range->getPoints())
            completed.insert(int(range_no));
    }
    return completed.size() >= ranges;
}

} // namespace SSAReplyFeed
} // namespace TolvexTest
