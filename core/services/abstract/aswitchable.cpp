/*
 * Keeps the on/off state of a component's active connections. switchOn and switchOff run the
 * hooks, and the state changes only when a hook succeeds, so a failed switch leaves the state
 * where it was.
 */
#include "core/services/abstract/aswitchable.h"

#include <QDebug>

namespace ZCore {
namespace Abstract {

QString ASwitchable::tag() const
{
    return QStringLiteral("ASwitchable");
}

bool ASwitchable::switchOn()
{
    if (loadActiveConnections()) {
        _is_active = true;
        return true;
    }
    qWarning().noquote() << tag() << ">> failed to load active connections";
    return false;
}

bool ASwitchable::switchOff()
{
    if (unloadActiveConnections()) {
        _is_active = false;
        return true;
    }
    qWarning().noquote() << tag() << ">> failed to unload active connections";
    return false;
}

void ASwitchable::setActive(bool on)
{
    // The result of the switch is dropped here; a failure shows only as the warning logged by
    // switchOn or switchOff.
    if (on == _is_active)
        return;
    if (on)
        switchOn();
    else
        switchOff();
}

bool ASwitchable::isActive() const
{
    return _is_active;
}

bool ASwitchable::loadActiveConnections()
{
    // The default hooks have nothing to connect and always succeed.
    return true;
}

bool ASwitchable::unloadActiveConnections()
{
    return true;
}

} // namespace Abstract
} // namespace ZCore
