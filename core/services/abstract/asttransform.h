#pragma once

#include "core/common/itaggable.h"
#include "core/common/tversion.h"

#include <QtGlobal>

namespace ZCore {

class ZSettings;

namespace Abstract {
namespace SU {

// One step of a settings upgrade chain: turns a profile of its base version (or a later one below
// its target) into a profile of its target version. An upgrader owns its transforms and deletes them
// through this base.
//
// The target is the unset version (TVersion parsed from "", all fields 0xFFFFFFFF) while it stands
// for the running application version; the upgrader fills it in when it loads its resources.
//
// A concrete transform calls init(base, target) in its constructor and overrides transform(): it
// logs "<tag> >> transform..", calls the base transform() first (which stamps "app_ver"), returns at
// once on a non-zero result, then makes its own changes. Result codes: 0 success, 1 the document
// belongs to another device class (the user is told), anything else a failure that is only logged.
class AStTransform : public ZCore::ITaggable
{
public:
    AStTransform();
    AStTransform(const ZCommon::TVersion& base, const ZCommon::TVersion& target);
    ~AStTransform() override = default;

    // "StTransform-<base>-<target>", the target written "latest" while unset.
    QString tag() const override;

    // Leaves all groups, writes General/"app_ver" = the target version and returns 0.
    virtual quint16 transform(ZSettings* settings);

    void init(const ZCommon::TVersion& base, const ZCommon::TVersion& target);

    const ZCommon::TVersion& getBaseVersion() const { return _base_version; }
    const ZCommon::TVersion& getTargetVersion() const { return _target_version; }
    void setTargetVersion(const ZCommon::TVersion& target) { _target_version = target; }

    static const ZCommon::TVersion& unsetVersion();

private:
    ZCommon::TVersion _base_version;
    ZCommon::TVersion _target_version;
};

} // namespace SU
} // namespace Abstract
} // namespace ZCore
