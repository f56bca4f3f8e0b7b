#pragma once

#include "core/common/tversion.h"
#include "core/services/abstract/aservice.h"

#include <QObject>
#include <QVector>

namespace ZCore {

class ZSettings;

namespace Abstract {
namespace SU {
class AStTransform;
} // namespace SU

// Settings-upgrader role of a device class: brings a settings profile written by an older version
// of the application to the running version through an ordered chain of transforms.
//
// The upgrader owns its transform list (ascending versions, no null entries). The transforms exist
// only while the upgrader's class is loaded: a concrete upgrader's loadResources() replaces the list
// by newly created transforms and then calls the base; unloadResources() deletes them. Every
// upgrader's constructor calls unloadResources(), so it starts with an empty list.
//
// The settings manager calls upgrade() with the running version after a preset switch.
class ASSettingsUpgrader : public QObject, public ZCore::Abstract::AService
{
    Q_OBJECT

public:
    ASSettingsUpgrader() : QObject(nullptr) {}
    ~ASSettingsUpgrader() override;

    void loadResources() override;
    void unloadResources() override;

    // Upgrades the document to target; true when the document is at target afterwards.
    // The base has no upgrade chain yet: it refuses every document (false, with a warning). The
    // chain (version lookup, transform range, failure report) replaces this body when the settings
    // module brings its document type.
    virtual bool upgrade(ZSettings* settings, const ZCommon::TVersion& target);

    const QVector<SU::AStTransform*>& transforms() const { return _transforms; }

protected:
    // Owned; deleted by unloadResources() and by the destructor.
    QVector<SU::AStTransform*> _transforms;

private:
    void deleteTransforms();
};

} // namespace Abstract
} // namespace ZCore
