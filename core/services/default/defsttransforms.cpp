/*
 * Defines the two upgrade steps of the default settings chain. Each step first runs the base
 * transform and returns its nonzero result unchanged. The later step also checks the top-level
 * groups and stamps the active class.
 */
#include "core/services/default/defsttransforms.h"

#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/stm/zsettings.h"

#include <QDebug>

namespace ZCore {
namespace Default {
namespace SU {

DefStTransform_2_6_208::DefStTransform_2_6_208()
{
    // This step covers profiles from 2.6.208 up to 2.7.293.
    init(ZCommon::TVersion(2, 6, 208), ZCommon::TVersion(2, 7, 293));
}

quint16 DefStTransform_2_6_208::transform(ZSettings* settings)
{
    qDebug().noquote() << tag() << ">> transform..";
    // The step adds nothing beyond the base transform.
    return AStTransform::transform(settings);
}

DefStTransform_2_7_293::DefStTransform_2_7_293()
{
    // unsetVersion() is the target here, in place of a fixed version.
    init(ZCommon::TVersion(2, 7, 293), unsetVersion());
}

quint16 DefStTransform_2_7_293::transform(ZSettings* settings)
{
    qDebug().noquote() << tag() << ">> transform..";
    const quint16 result = AStTransform::transform(settings);
    if (result != 0)
        return result;

    // All groups are closed first, so the check below looks at top-level keys only.
    settings->endAllGroups();
    if (settings->contains(EnumPrinter::toString(ZCore::ESettingsGroups::Scan)))
        return 1;

    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::General));
    settings->setValue(QStringLiteral("app_module"),
                       EnumPrinter::toString(ZCore::AppConfigurator::instance().getActiveDeviceClass()));
    settings->endGroup();
    return 0;
}

} // namespace SU
} // namespace Default
} // namespace ZCore
