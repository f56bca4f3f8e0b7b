/*
 * Base behaviour of a settings transform. It holds its base and target versions and names itself
 * from them. It stamps the target version into a document as General/"app_ver", which concrete
 * transforms do first before making their own changes.
 */
#include "core/services/abstract/asttransform.h"

#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/zassert.h"
#include "core/managers/stm/zsettings.h"

namespace ZCore {
namespace Abstract {
namespace SU {

AStTransform::AStTransform()
    : _base_version(unsetVersion()), _target_version(unsetVersion())
{
}

AStTransform::AStTransform(const ZCommon::TVersion& base, const ZCommon::TVersion& target)
{
    init(base, target);
}

const ZCommon::TVersion& AStTransform::unsetVersion()
{
    // Built once, on first use, and shared by every transform as the unset marker.
    static const ZCommon::TVersion unset{QString()};
    return unset;
}

void AStTransform::init(const ZCommon::TVersion& base, const ZCommon::TVersion& target)
{
    _base_version = base;
    _target_version = target;
    // Only the target may be unset; the base must be a real version for the upgrader's range
    // search.
    Z_ASSERT(!_base_version.isFailed());
}

QString AStTransform::tag() const
{
    const QString target = _target_version.isFailed() ? QStringLiteral("latest") : _target_version.toString();
    return QStringLiteral("StTransform-%1-%2").arg(_base_version.toString(), target);
}

quint16 AStTransform::transform(ZSettings* settings)
{
    // A null document gives code 2, a failure that is only logged; code 1 is reserved for a
    // profile of another device class.
    if (!settings)
        return 2;
    settings->endAllGroups();
    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::General));
    // For example, target 1.4.0 writes "1.4.0", which upgrade() later reads back as the document's
    // version.
    settings->setValue(QStringLiteral("app_ver"), QStringLiteral("%1.%2.%3")
                                                      .arg(_target_version.major())
                                                      .arg(_target_version.minor())
                                                      .arg(_target_version.patch()));
    settings->endGroup();
    return 0;
}

} // namespace SU
} // namespace Abstract
} // namespace ZCore
