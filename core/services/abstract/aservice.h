#pragma once

#include "core/common/itaggable.h"

namespace ZCore {
namespace Abstract {

// Life cycle of a service. Services are singletons built unloaded at start-up and never destroyed
// during the run; the configurator loads the five services of a device class when the class becomes
// active and unloads them when it is left.
//
// load():   loadResources(), then loadConnections(); loaded when the connections succeeded.
// unload(): unloadConnections(), then (on success) unloadResources().
// Resources are created before connections are made and connections are broken before resources
// are deleted, so no connection ever points at a deleted object.
//
// A concrete service overrides tag() with its class name and, as needed, the hooks below.
// loadResources() must tolerate being called again after a failed load (it runs again on the next
// load()), so a service replaces what it owns instead of adding to it.
class AService : public ZCore::ITaggable
{
public:
    AService() = default;
    ~AService() override = default;

    QString tag() const override;

    virtual bool load();
    virtual bool unload();

    bool isLoaded() const { return _is_loaded; }

    // Called once for every service right after all services exist, before any preset is loaded,
    // and once per row of the services repository that holds the service: look up sibling services
    // of the same class (AppConfigurator::getPreset) and keep typed pointers. Must tolerate repeats.
    virtual void resolveServices();

    // Make and break the service's connections to other components; false reports failure.
    virtual bool loadConnections();
    virtual bool unloadConnections();
    // Create and delete the objects the service owns while it is loaded.
    virtual void loadResources();
    virtual void unloadResources();

private:
    bool _is_loaded = false;
};

} // namespace Abstract
} // namespace ZCore
