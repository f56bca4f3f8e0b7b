/*
 * Reads option PR's first value as a decimal unsigned 32-bit preset count.
 */
#include "core/services/abstract/dpparsepr.h"

#include "core/services/abstract/dpparseresult.h"

namespace ZData {
namespace DP {

TOptionParseResult DPParsePR::parse(const QVector<QStringRef>& values,
                                    std::optional<quint32>& presets_count) const
{
    if (values.isEmpty())
        return parseFailed();

    // Cleared before parsing. For example, "-1" or "abc" fails and leaves no value.
    presets_count.reset();
    bool ok = false;
    const quint32 count = values.first().toUInt(&ok, 10);
    if (!ok)
        return parseFailed();
    presets_count = count;
    return parseSucceeded(EDeviceOptions::PRESETS_COUNT);
}

} // namespace DP
} // namespace ZData
