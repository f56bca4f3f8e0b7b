/*
 * Default life cycle of a service. load and unload run the hooks in order and track the loaded
 * flag. Every default hook does nothing and reports success.
 */
#include "core/services/abstract/aservice.h"

#include <QDebug>

namespace ZCore {
namespace Abstract {

QString AService::tag() const
{
    return QStringLiteral("AService");
}

bool AService::load()
{
    if (_is_loaded) {
        qWarning().noquote() << tag()
                             << ">> trying to load connections, but connections had been already loaded";
        // A repeated load reruns no hooks and still reports success.
        return true;
    }

    // If the connections fail, the resources stay created and the flag stays clear, so the next
    // load runs loadResources again.
    loadResources();
    if (loadConnections()) {
        _is_loaded = true;
        return true;
    }

    qWarning().noquote() << tag() << ">> failed to load connections";
    return false;
}

bool AService::unload()
{
    // A failed unloadConnections leaves the service loaded with its resources in place.
    if (unloadConnections()) {
        _is_loaded = false;
        unloadResources();
        return true;
    }

    qWarning().noquote() << tag() << ">> failed to unload connections";
    return false;
}

void AService::resolveServices() {}

bool AService::loadConnections()
{
    return true;
}

bool AService::unloadConnections()
{
    return true;
}

void AService::loadResources() {}

void AService::unloadResources() {}

} // namespace Abstract
} // namespace ZCore
