#pragma once

#include "core/common/itaggable.h"

namespace ZCore {
namespace Abstract {

// A second on/off switch for a component's "active" connections, independent of the service load
// and unload life cycle. Chart views combine it with AService; marker stores use it alone. The
// configurator switches nothing.
class ASwitchable : public ZCore::ITaggable
{
public:
    ASwitchable() = default;
    ~ASwitchable() override = default;

    QString tag() const override;

    // Run the hook whatever the current state; the state follows the hook's result.
    virtual bool switchOn();
    virtual bool switchOff();

    virtual bool loadActiveConnections();
    virtual bool unloadActiveConnections();

    // Switch only when the requested state differs from the current one.
    virtual void setActive(bool on);
    virtual bool isActive() const;

private:
    bool _is_active = false;
};

} // namespace Abstract
} // namespace ZCore
