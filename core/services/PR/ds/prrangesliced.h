#pragma once

// The frequency range the PR data scan sweeps, cut into slices of at most 255 points, one slice per
// scan request.
//
// Setters keep start, stop, center and span consistent inside [minimum, maximum] and recompute the
// step (span / (points - 1), at least 0.001 Hz). With notify true a setter then emits
// signalUpdated, restarts the slice walk at point 0, clears has-data and reached-end, and emits
// signalRangeChanged.
//
// Slice walk: getNextSlice() for each request; the reply is matched against getLastPointIndex()
// and getSliceFrequencies(). After the last slice of the range the walk restarts at point 0 and the
// reached-end flag stays set until a notifying setter, rewind(true) or revertToLastPointIndex().
//
// Listeners: the data scan empties its buffers on signalUpdated; chart views follow
// signalRangeChanged. GUI thread only.

#include "core/common/tfrequency.h"
#include "core/services/PR/prtypes.h"

#include <QObject>
#include <QVector>

namespace ZData {
namespace PR {
namespace DS {

class PRRangeSliced : public QObject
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

    void setStart(const ZCommon::TFrequency& start, bool notify);
    void setStop(const ZCommon::TFrequency& stop, bool notify);
    void setCenter(const ZCommon::TFrequency& center, bool notify);
    void setSpan(const ZCommon::TFrequency& span, bool notify);
    // Below 3 stores 2, above MAX_POINTS stores MAX_POINTS.
    void setPoints(int points, bool notify);

    // Stores the limits and max span = max - min; neither clamps the range nor signals. Refused
    // with a warning when min > max.
    void setLimits(const ZCommon::TFrequency& min, const ZCommon::TFrequency& max);
    // Re-clamps the current range into the limits (the stop with notification when asked).
    void clampToLimits(bool notify);
    void getStartLimits(ZCommon::TFrequency& min, ZCommon::TFrequency& max) const;
    void getStopLimits(ZCommon::TFrequency& min, ZCommon::TFrequency& max) const;
    void getCenterLimits(ZCommon::TFrequency& min, ZCommon::TFrequency& max) const;
    // (0 Hz, max span).
    void getSpanLimits(ZCommon::TFrequency& min, ZCommon::TFrequency& max) const;

    // Sizes the slices for the channel from the instrument's point limits (at most 255 points).
    void updateSliceSize(EPRScanChannels channel);
    QVector<quint64> getNextSlice();
    const QVector<quint64>& getSliceFrequencies() const { return _slice_frequencies; }
    int getLastPointIndex() const { return _last_point_index; }
    int getPointIndex() const { return _point_index; }
    quint16 getSliceSize() const { return _slice_size; }
    quint16 getSlicesCount() const { return _slices_count; }
    bool isReachedEnd() const { return _reached_end; }

    // Emits signalUpdated and restarts the walk at point 0; full also clears has-data and
    // reached-end and the last point index.
    void rewind(bool full);
    // The next getNextSlice hands out the slice handed out last again.
    void revertToLastPointIndex();

    void setHasData(bool has_data) { _has_data = has_data; }
    bool hasData() const { return _has_data; }

    const ZCommon::TFrequency& getStart() const { return _start; }
    const ZCommon::TFrequency& getStop() const { return _stop; }
    const ZCommon::TFrequency& getCenter() const { return _center; }
    const ZCommon::TFrequency& getSpan() const { return _span; }
    const ZCommon::TFrequency& getStep() const { return _step; }
    const ZCommon::TFrequency& getMin() const { return _min; }
    const ZCommon::TFrequency& getMax() const { return _max; }
    const ZCommon::TFrequency& getMaxSpan() const { return _max_span; }
    int getPoints() const { return _points; }
    // Every point's frequency in whole Hz.
    void getFrequencies(QVector<quint64>& out) const;
    // The span is below 1 Hz.
    bool isZeroSpan() const;

signals:
    void signalUpdated();
    void signalRangeChanged();
    void signalReachedEnd();

private:
    void updateStep();
    void updateSlicesCount();
    void notifyChanged(bool notify);
    ZCommon::TFrequency clampToRange(const ZCommon::TFrequency& value) const;

    quint16 _slice_size = 0xFFFF;
    ZCommon::TFrequency _min;
    ZCommon::TFrequency _max;
    ZCommon::TFrequency _start;
    ZCommon::TFrequency _stop;
    ZCommon::TFrequency _center;
    ZCommon::TFrequency _span;
    ZCommon::TFrequency _max_span;
    int _points = 0;
    ZCommon::TFrequency _step;
    int _point_index = 0;
    int _last_point_index = 0;
    quint16 _slices_count = 0;
    QVector<quint64> _slice_frequencies;
    bool _has_data = false;
    bool _reached_end = false;
};

} // namespace DS
} // namespace PR
} // namespace ZData
