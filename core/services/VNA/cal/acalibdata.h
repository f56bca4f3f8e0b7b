#pragma once

#include "core/common/modules/tcyclecounter.h"

namespace ZData {
namespace VNA {
namespace CAL {

// Abstract base of the calibration data sets moved part by part to and from the instrument. Two
// part counters walk the replies of a transfer cycle: a class uses counter 0 only, or counter 0 for
// the replies of a read and counter 1 for the requests of a write.
class ACalibData
{
public:
    virtual ~ACalibData() = default;

    virtual void clear() = 0;
    // Counter `which` (0 or 1) one step on; true when it wrapped to 0. Any other value: false.
    virtual bool advancePartCounter(int which = 0);
    // The value of counter 0 or 1; 0xFFFFFFFF for any other value.
    virtual quint32 getPartCounter(int which) const;
    virtual void resetTransferCursor() = 0;
    virtual void clearData() = 0;

    // value >= count, so a count of 0 is always done.
    bool isPartCounterDone(int which = 0) const;
    const Utility::TCycleCounter& getPartCounter() const { return _part_counters[0]; }
    const Utility::TCycleCounter& partCounter(int which) const { return _part_counters[which == 1 ? 1 : 0]; }
    // Restarts counter `which` with a new count (the read-back sizes each cycle by what it queued).
    void setPartCount(quint32 count, int which = 0)
    {
        Utility::TCycleCounter& counter = _part_counters[which == 1 ? 1 : 0];
        counter.reset();
        counter.setCount(count);
    }

protected:
    Utility::TCycleCounter _part_counters[2];
};

} // namespace CAL
} // namespace VNA
} // namespace ZData
