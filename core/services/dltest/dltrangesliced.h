#pragma once

// The frequency range the LINNET_TEST data scan sweeps: 1 MHz to 8.8 GHz, at most MAX_POINTS
// points, cut into slices of the class-wide points per request (one 0xDA0D request per slice).
//
// Points per request is shared by every instance and survives the range's deletion (the data scan
// makes a new range on every load). setPointsPerRequest stores 1 for 0 (slices of no point would
// hand out the same point forever) and MAX_POINTS_PER_REQUEST for anything whose request
// (8 bytes per frequency) or reply (12 bytes per point) would not fit a frame's 16-bit length,
// each with a warning naming the value given. It is 0 until the first set; slices are then one
// point long.
//
// setPoints stores at most MAX_POINTS (with a warning) and at least 2; the window, the slice walk
// and the reached-end and has-data flags are those of ZData::DS::ARangeSliced. GUI thread only.

#include "core/services/abstract/arangesliced.h"

namespace ZData {
namespace DLT {
namespace DS {

class DLTRangeSliced : public ZData::DS::ARangeSliced
{
    Q_OBJECT

public:
    static constexpr double MIN_HZ = 1000000.0;
    static constexpr double MAX_HZ = 8800000000.0;
    // Largest points_amount: every reply redraws the whole channel on four views.
    static constexpr int MAX_POINTS = 10000;
    // Largest slice whose reply (12 bytes per point) fits the frame's 16-bit length.
    static constexpr quint16 MAX_POINTS_PER_REQUEST = 5461;

    DLTRangeSliced();
    ~DLTRangeSliced() override = default;

    static QString tag() { return QStringLiteral("DLTRangeSliced"); }

    // Below 3 stores 2; above MAX_POINTS stores MAX_POINTS with a warning.
    void setPoints(quint32 points, bool notify);

    // The slice of the next request, at most getPointsPerRequest() points.
    QVector<quint64> getNextSlice();

    static void setPointsPerRequest(quint16 points_per_request);
    static quint16 getPointsPerRequest();

private:
    void syncSliceSize();
};

} // namespace DS
} // namespace DLT
} // namespace ZData
