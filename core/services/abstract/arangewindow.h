#pragma once

// A frequency window of a sweep: start, stop, center, span, the number of points and the step
// between them, inside the limits the instrument allows. Shared by the sweep ranges of every
// device class; a class's range sets its defaults through the constructor.
//
// Setters keep min <= start <= stop <= max, span = stop - start, center = start + span / 2 and
// step = max(span / (points - 1), 0.001 Hz):
// - setStart: a start past the stop takes the stop along at the same span (cut at the maximum);
// - setStop: a stop at or below the start takes the start along at the same span (cut at the
//   minimum);
// - setCenter: the center stays where it is put and the span shrinks to fit the limits;
// - setSpan: the span stays as set (at most max - min) and the center moves to fit;
// - setPoints: below 3 stores 2, above the class's maximum stores the maximum.
// setLimits alone never clamps the window; clampToLimits pulls it into the current limits.
//
// With notify true a setter then emits signalUpdated, calls resetOnRangeChange() (a subclass
// rewinds what depends on the window there) and emits signalRangeChanged. GUI thread only.

#include "core/common/tfrequency.h"

#include <QObject>
#include <QString>
#include <QVector>

namespace ZData {
namespace DS {

class ARangeWindow : public QObject
{
    Q_OBJECT

public:
    // Smallest step between two points.
    static constexpr double MIN_STEP_HZ = 0.001;
    // Fewest points a window holds once its points are set.
    static constexpr int MIN_POINTS = 2;

    ~ARangeWindow() override = default;

    // The prefix of the window's log lines (the subclass's tag).
    const QString& logTag() const { return _log_tag; }

    void setStart(const ZCommon::TFrequency& start, bool notify);
    void setStop(const ZCommon::TFrequency& stop, bool notify);
    void setCenter(const ZCommon::TFrequency& center, bool notify);
    void setSpan(const ZCommon::TFrequency& span, bool notify);
    void setPoints(int points, bool notify);

    // Stores the limits and max span = max - min; neither clamps the window nor signals. Refused
    // with a warning naming both when min > max.
    void setLimits(const ZCommon::TFrequency& min, const ZCommon::TFrequency& max);
    // Re-clamps the window into the limits (the start silently, then the stop with notify).
    void clampToLimits(bool notify);
    void getStartLimits(ZCommon::TFrequency& min, ZCommon::TFrequency& max) const;
    void getStopLimits(ZCommon::TFrequency& min, ZCommon::TFrequency& max) const;
    void getCenterLimits(ZCommon::TFrequency& min, ZCommon::TFrequency& max) const;
    // (0 Hz, max span).
    void getSpanLimits(ZCommon::TFrequency& min, ZCommon::TFrequency& max) const;
    // The span from one frequency to another, at most the max span.
    ZCommon::TFrequency clampSpan(const ZCommon::TFrequency& from, const ZCommon::TFrequency& to) const;

    const ZCommon::TFrequency& getStart() const { return _start; }
    const ZCommon::TFrequency& getStop() const { return _stop; }
    const ZCommon::TFrequency& getCenter() const { return _center; }
    const ZCommon::TFrequency& getSpan() const { return _span; }
    const ZCommon::TFrequency& getStep() const { return _step; }
    const ZCommon::TFrequency& getMin() const { return _min; }
    const ZCommon::TFrequency& getMax() const { return _max; }
    const ZCommon::TFrequency& getMaxSpan() const { return _max_span; }
    int getPoints() const { return _points; }
    int getMaxPoints() const { return _max_points; }
    // Every point's frequency in whole Hz (never past the stop).
    void getFrequencies(QVector<quint64>& out) const;
    // The span is below 1 Hz.
    bool isZeroSpan() const;

signals:
    void signalUpdated();
    void signalRangeChanged();

protected:
    // min and max are the limits until setLimits; max_points caps setPoints.
    ARangeWindow(const QString& log_tag, const ZCommon::TFrequency& min, const ZCommon::TFrequency& max,
                 int max_points, QObject* parent = nullptr);

    // Called by a notifying change between signalUpdated and signalRangeChanged.
    virtual void resetOnRangeChange() {}
    // Called by setPoints after the points are stored, before the step and the notification.
    virtual void onPointsChanged() {}

    // Recomputes the step from the span and the points (every setter does).
    void updateStep();

private:
    void notifyChanged(bool notify);
    ZCommon::TFrequency clampToLimitsValue(const ZCommon::TFrequency& value) const;

    QString _log_tag;
    int _max_points;
    ZCommon::TFrequency _min;
    ZCommon::TFrequency _max;
    ZCommon::TFrequency _start;
    ZCommon::TFrequency _stop;
    ZCommon::TFrequency _center;
    ZCommon::TFrequency _span;
    ZCommon::TFrequency _max_span;
    int _points = 0;
    ZCommon::TFrequency _step;
};

} // namespace DS
} // namespace ZData
