#pragma once

#include <QtGlobal>

namespace Utility {

// A position that runs through a given count and then starts again at 0 (the calibration data
// walk their parts with it). A new counter holds value 0 and count 0.
class TCycleCounter
{
public:
    TCycleCounter() = default;
    TCycleCounter(quint32 start_value, quint32 cycle_count) : value(start_value), count(cycle_count) {}

    void reset() { value = 0; }
    void setValue(quint32 new_value) { value = new_value; }
    // The value is kept.
    void setCount(quint32 new_count) { count = new_count; }
    quint32 getValue() const { return value; }
    quint32 getCount() const { return count; }

    // Moves to the next position; true when the counter wrapped to 0. With a count of 0 or 1 every
    // step stays at 0 and wraps.
    bool advance();

    quint32 value = 0; // current position
    quint32 count = 0; // length of one cycle
};

} // namespace Utility
