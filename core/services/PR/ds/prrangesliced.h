#pragma once

// The frequency range the PR data scan sweeps, cut into slices of at most 255 points, one slice per
// scan request. The window rules and the slice walk are ARangeSliced's; this class adds the PR
// limits (1..8800 MHz until the instrument reports its own) and sizes the slices from the
// instrument's point limits for the scanned channels.
//
// Listeners: the data scan empties its buffers on signalUpdated; chart views follow
// signalRangeChanged. GUI thread only.

#include "core/services/PR/prtypes.h"
#include "core/services/abstract/arangesliced.h"

namespace ZData {
namespace PR {
namespace DS {

class PRRangeSliced : public ZData::DS::ARangeSliced
{
    Q_OBJECT

public:
    // Limits until setLimits is called.
    static constexpr double DEFAULT_MIN_HZ = 1000000.0;
    static constexpr double DEFAULT_MAX_HZ = 8800000000.0;
    // Largest number of points a range holds (the buffers of one sweep hold this many).
    static constexpr int MAX_POINTS = 1000;
    // Largest slice: the request's count byte.
    static constexpr quint16 MAX_SLICE_SIZE = 255;
    // Slice sizes used before any PR instrument has reported its limits (512-byte requests).
    static constexpr quint16 FALLBACK_SLICE_SIZE = 62;
    static constexpr quint16 FALLBACK_SLICE_SIZE_BOTH = 30;

    PRRangeSliced();
    ~PRRangeSliced() override = default;

    static QString tag() { return QStringLiteral("PRRangeSliced"); }

    // Sizes the slices for the channel from the instrument's point limits (at most 255 points).
    void updateSliceSize(EPRScanChannels channel);
};

} // namespace DS
} // namespace PR
} // namespace ZData
