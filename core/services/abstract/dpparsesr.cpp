/*
 * Reads option SR's first two values as the start and stop frequencies, in hertz.
 */
#include "core/services/abstract/dpparsesr.h"

#include "core/services/abstract/dpparseresult.h"

namespace ZData {
namespace DP {

TOptionParseResult DPParseSR::parse(const QVector<QStringRef>& values,
                                    std::optional<quint64>& start,
                                    std::optional<quint64>& stop) const
{
    if (values.isEmpty())
        return parseFailed();

    start.reset();
    stop.reset();
    // Both outputs were reset before this check, so a single value fails and leaves both empty.
    if (values.size() < 2)
        return parseFailed();

    bool start_ok = false;
    bool stop_ok = false;
    const quint64 start_hz = values.at(0).toULongLong(&start_ok, 10);
    const quint64 stop_hz = values.at(1).toULongLong(&stop_ok, 10);
    // A value is stored only when both numbers parse, so one bad number leaves both empty. The
    // order is not checked, so "5000 100" succeeds.
    if (!start_ok || !stop_ok)
        return parseFailed();

    start = start_hz;
    stop = stop_hz;
    return parseSucceeded(EDeviceOptions::SCAN_RANGE);
}

} // namespace DP
} // namespace ZData
