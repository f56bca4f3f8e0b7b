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

    // Completes the last transform's unset target with the running version. A concrete upgrader
    // replaces the list by new transforms first and then calls this.
    void loadResources() override;
    void unloadResources() override;

    // Brings the document to target (the settings manager passes the running version): reads
    // General/"app_ver" and runs, in list order, the transforms from the last one whose base does
    // not exceed that version through the last one that ends at target. True when the document is
    // at target afterwards (also when it already was). False, with a warning and the document left
    // to be discarded, for a null or unversioned document, a version newer than the application,
    // an empty list, no start or end transform, or a transform that fails.
    virtual bool upgrade(ZSettings* settings, const ZCommon::TVersion& target);

    // Logs a failed transform; code 1 (a profile of another device class) also tells the user in a
    // blocking warning box.
    void reportTransformFailure(SU::AStTransform* transform, quint16 code, const QString& tag);

    const QVector<SU::AStTransform*>& transforms() const { return _transforms; }

protected:
    // Owned; deleted by unloadResources() and by the destructor.
    QVector<SU::AStTransform*> _transforms;

private:
    void deleteTransforms();
};

} // namespace Abstract
} // namespace ZCore
