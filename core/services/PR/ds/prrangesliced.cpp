#include "core/services/PR/ds/prrangesliced.h"

#include <algorithm>

using ZCommon::TFrequency;

namespace ZData {
namespace PR {
namespace DS {

PRRangeSliced::PRRangeSliced()
    : ARangeSliced(tag(), TFrequency::fromHz(DEFAULT_MIN_HZ), TFrequency::fromHz(DEFAULT_MAX_HZ), MAX_POINTS,
                   MAX_SLICE_SIZE)
{
}

void PRRangeSliced::updateSliceSize(EPRScanChannels channel)
{
    const qint32 limit = channel != EPRScanChannels::S11_S21 ? scan_points_limit : scan_points_limit_both;
    if (limit < 2) {
        // No PR instrument has reported its limits yet: the smallest requests any PR type accepts.
        setSliceSize(channel != EPRScanChannels::S11_S21 ? FALLBACK_SLICE_SIZE : FALLBACK_SLICE_SIZE_BOTH);
    } else {
        setSliceSize(quint16(std::min<quint32>(quint16(limit), 256u) - 1u));
    }
}

} // namespace DS
} // namespace PR
} // namespace ZData
