#include "core/services/abstract/dpparsebw.h"

#include "core/services/abstract/dpparseresult.h"

#include <cmath>

namespace ZData {
namespace DP {

TOptionParseResult DPParseBW::parse(const QVector<QStringRef>& values,
                                    QVector<float>& bandwidths) const
{
    if (values.isEmpty())
        return parseFailed();

    bandwidths.clear();
    for (const QStringRef& value : values) {
        bool ok = false;
        const float khz = value.toFloat(&ok);
        const float hz = khz * 1000.0f;
        // "nan", "inf" and values that overflow once in hertz are not bandwidths.
        if (!ok || !std::isfinite(khz) || !std::isfinite(hz)) {
            bandwidths.clear();
            return parseFailed();
        }
        bandwidths.append(hz);
    }
    return parseSucceeded(EDeviceOptions::BANDWIDTH);
}

} // namespace DP
} // namespace ZData
