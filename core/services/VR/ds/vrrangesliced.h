#pragma once

// The frequency range the VR data scan sweeps, cut into slices of at most 124 points, one slice per
// scan request. The window rules and the slice walk are ARangeSliced's; this class adds the VR
// limits (1..6200 MHz until the instrument reports its own), at most 1000 points per pass, and the
// instrument's slice size once it has started (setDeviceSliceSize). Before that, slices are cut
// at 124 points all the same: a request's count never exceeds what the instrument takes.
//
// The data scan owns the only instance (created at load, deleted at unload) and hands it out to
// the calibration, traces, charts and pages. Listeners: the data scan empties its buffers on
// signalUpdated; chart views refit on signalRangeChanged. GUI thread only.

#include "core/services/abstract/arangesliced.h"

namespace ZData {
namespace VR {
namespace DS {

class VRRangeSliced : public ZData::DS::ARangeSliced
{
    Q_OBJECT

public:
    // Limits until setLimits is called.
    static constexpr double DEFAULT_MIN_HZ = 1000000.0;
    static constexpr double DEFAULT_MAX_HZ = 6200000000.0;
    // Largest number of points a range holds (the sweep buffers and calibration arrays hold 1000).
    static constexpr int MAX_POINTS = 1000;
    // Points per scan request of a started instrument.
    static constexpr quint16 DEVICE_SLICE_SIZE = 124;

    VRRangeSliced();
    ~VRRangeSliced() override = default;

    static QString tag() { return QStringLiteral("VRRangeSliced"); }

    // The instrument has started: slices of DEVICE_SLICE_SIZE points.
    void setDeviceSliceSize();
};

} // namespace DS
} // namespace VR
} // namespace ZData
