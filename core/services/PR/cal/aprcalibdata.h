#pragma once

#include "core/common/modules/tcyclecounter.h"

namespace ZData {
namespace PR {
namespace CAL {

// Abstract base of the calibration data sets filled part by part from the instrument: the part
// counter walks the replies of one transfer cycle.
class APRCalibData
{
public:
    virtual ~APRCalibData() = default;

    virtual void clear() = 0;
    // Counter one step on; true when it wrapped to 0 (a cycle is complete).
    virtual bool advancePartCounter();
    // value >= count, so a count of 0 is always done.
    virtual bool isPartCounterDone() const;
    virtual void resetTransferCursor() = 0;
    virtual void clearData() = 0;

    const Utility::TCycleCounter& getPartCounter() const { return _part_counter; }
    // The read-back sizes each cycle by the requests it actually queued.
    void setPartCount(quint32 count)
    {
        _part_counter.reset();
        _part_counter.setCount(count);
    }

protected:
    Utility::TCycleCounter _part_counter;
};

} // namespace CAL
} // namespace PR
} // namespace ZData
