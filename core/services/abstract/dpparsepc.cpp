/*
 * Reads option PC's first value as a decimal unsigned 16-bit count.
 */
#include "core/services/abstract/dpparsepc.h"

#include "core/services/abstract/dpparseresult.h"

namespace ZData {
namespace DP {

TOptionParseResult DPParsePC::parse(const QVector<QStringRef>& values,
                                    std::optional<quint16>& max_slice_points) const
{
    if (values.isEmpty())
        return parseFailed();

    // The reset comes after the empty check, so an empty list keeps the previous value. For
    // example, "70000" overflows 16 bits, fails, and leaves the output empty.
    max_slice_points.reset();
    bool ok = false;
    const quint16 count = values.first().toUShort(&ok, 10);
    if (!ok)
        return parseFailed();
    max_slice_points = count;
    return parseSucceeded(EDeviceOptions::MAX_SLICE_POINTS);
}

} // namespace DP
} // namespace ZData
