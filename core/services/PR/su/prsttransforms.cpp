/*
 * Implements the two PR settings transforms. Each constructor registers its source and target
 * versions with init, and each transform runs the shared base step first. The 2.7.293 step then
 * returns 1 when the profile lacks the Scan group or Charts/UL/scan_channel. Otherwise it stamps
 * General/app_module with the active class and adds the reference-resistance keys to Scan.
 */
#include "core/services/PR/su/prsttransforms.h"

#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/stm/zsettings.h"

#include <QDebug>

namespace ZCore {
namespace PR {
namespace SU {

PRStTransform_2_6_208::PRStTransform_2_6_208()
{
    init(ZCommon::TVersion(2, 6, 208), ZCommon::TVersion(2, 7, 293));
}

quint16 PRStTransform_2_6_208::transform(ZSettings* settings)
{
    qDebug().noquote() << tag() << ">> transform..";
    return AStTransform::transform(settings);
}

PRStTransform_2_7_293::PRStTransform_2_7_293()
{
    init(ZCommon::TVersion(2, 7, 293), unsetVersion());
}

quint16 PRStTransform_2_7_293::transform(ZSettings* settings)
{
    qDebug().noquote() << tag() << ">> transform..";
    const quint16 result = AStTransform::transform(settings);
    // A non-zero result from the base step is passed on without any of the PR checks.
    if (result != 0)
        return result;

    const QString scan = EnumPrinter::toString(ZCore::ESettingsGroups::Scan);
    // Group lookups are relative to the open group, so every group is closed first and the Scan
    // check is made at the top level.
    settings->endAllGroups();
    if (!settings->contains(scan))
        return 1;

    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    if (!settings->contains(QStringLiteral("UL"))) {
        // Each early return closes the groups it opened, so the caller always gets the settings
        // back at the top level.
        settings->endAllGroups();
        return 1;
    }
    settings->beginGroup(QStringLiteral("UL"));
    const bool has_channel = settings->contains(QStringLiteral("scan_channel"));
    settings->endAllGroups();
    if (!has_channel)
        return 1;

    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::General));
    settings->setValue(QStringLiteral("app_module"),
                       EnumPrinter::toString(ZCore::AppConfigurator::instance().getActiveDeviceClass()));
    settings->endGroup();

    settings->beginGroup(scan);
    settings->setValueIfMissing(QStringLiteral("ref_resist_value"), 50);
    settings->setValueIfMissing(QStringLiteral("ref_resist_enabled"), false);
    settings->endGroup();
    return 0;
}

} // namespace SU
} // namespace PR
} // namespace ZCore
