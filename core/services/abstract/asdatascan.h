#pragma once

#include "core/services/abstract/aservice.h"

#include <QObject>

namespace ZData {
namespace Abstract {

// Data-scan role of a device class: the scan loop requests one slice of the frequency range at a
// time.
//   signalProcessedLastSlice     a full sweep is complete (the range reported its end);
//   signalPreparingNextIteration the safe point between two requests (rewinds, range changes);
//   signalFinishedIteration      the loop has come to rest (paused), also at once when a rewind is
//                                requested while paused;
//   signalProcessedScanData      a slice's points have been processed and are ready to show;
//   signalScanPause / signalUserScanPause  emitted only by setIsPaused / setUserPause.
// A data-scan service is built paused; load() and unload() do not touch the pause flag.
class ASDataScan : public QObject, public ZCore::Abstract::AService
{
    Q_OBJECT

public:
    ASDataScan() : QObject(nullptr) {}
    ~ASDataScan() override = default;

    bool isPaused() const { return _is_paused; }

    // Pause or resume on behalf of the program. A change calls slotStop() (pausing) or slotStart()
    // (resuming) with the flag already updated; notify emits signalScanPause even without a change.
    void setIsPaused(bool is_paused, bool notify);

    // Pause or resume on behalf of the user (the main window's pause control); always emits
    // signalUserScanPause.
    void setUserPause(bool is_paused);

public Q_SLOTS:
    virtual void slotStart() {}
    virtual void slotStop() {}
    virtual void slotResetScan() {}

Q_SIGNALS:
    void signalScanPause(bool is_paused);
    void signalUserScanPause(bool is_paused);
    void signalProcessedLastSlice();
    void signalPreparingNextIteration();
    void signalFinishedIteration();
    void signalProcessedScanData();

private:
    // Stores the flag and runs slotStop()/slotStart() on a change.
    void applyPause(bool is_paused);

    bool _is_paused = true;
};

} // namespace Abstract
} // namespace ZData
