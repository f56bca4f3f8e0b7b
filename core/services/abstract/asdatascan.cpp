/*
 * Applies a pause change. The flag is stored first, and slotStop or slotStart runs only on a real
 * change. The two public setters differ only in which signal they emit.
 */
#include "core/services/abstract/asdatascan.h"

namespace ZData {
namespace Abstract {

void ASDataScan::applyPause(bool is_paused)
{
    const bool was_paused = _is_paused;
    _is_paused = is_paused;
    if (was_paused == is_paused)
        return;
    if (is_paused)
        slotStop();
    else
        slotStart();
}

void ASDataScan::setIsPaused(bool is_paused, bool notify)
{
    applyPause(is_paused);
    // The signal follows the slot, so listeners see the scan already stopped or started.
    if (notify)
        Q_EMIT signalScanPause(is_paused);
}

void ASDataScan::setUserPause(bool is_paused)
{
    applyPause(is_paused);
    Q_EMIT signalUserScanPause(is_paused);
}

} // namespace Abstract
} // namespace ZData
