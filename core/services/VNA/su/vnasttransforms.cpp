/*
 * Two settings transforms for the vector classes: the first only logs and runs the base transform,
 * and the second also checks the settings' layout and adds keys. AVNAStTransform_2_7_293 refuses
 * by returning 1 when the Scan group is missing, when the Charts group has no upper-left chart, or
 * when that chart's scan_channel key disagrees with the two-channel flag. Otherwise it records the
 * active device class and fills in the reference-resistance defaults.
 */
#include "core/services/VNA/su/vnasttransforms.h"

#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/stm/zsettings.h"

#include <QDebug>

namespace ZCore {
namespace VNA {
namespace SU {

AVNAStTransform_2_6_208::AVNAStTransform_2_6_208()
{
    init(ZCommon::TVersion(2, 6, 208), ZCommon::TVersion(2, 7, 293));
}

quint16 AVNAStTransform_2_6_208::transform(ZSettings* settings)
{
    qDebug().noquote() << tag() << ">> transform..";
    return AStTransform::transform(settings);
}

AVNAStTransform_2_7_293::AVNAStTransform_2_7_293(bool two_channel) : _two_channel(two_channel)
{
    init(ZCommon::TVersion(2, 7, 293), unsetVersion());
}

quint16 AVNAStTransform_2_7_293::transform(ZSettings* settings)
{
    qDebug().noquote() << tag() << ">> transform..";
    const quint16 result = AStTransform::transform(settings);
    if (result != 0)
        return result;

    const QString scan = EnumPrinter::toString(ZCore::ESettingsGroups::Scan);
    const QString upper_left = EnumPrinter::toString(ZCommon::EChartArrangeCorners::UL);
    // Every group is closed first, so Scan is looked up at the top level.
    settings->endAllGroups();
    if (!settings->contains(scan))
        return 1;

    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Charts));
    if (!settings->contains(upper_left)) {
        settings->endAllGroups();
        // The hook runs after the groups are closed and before the refusal is returned.
        onMissingUpperLeftChart();
        return 1;
    }
    settings->beginGroup(upper_left);
    const bool has_channel = settings->contains(QStringLiteral("scan_channel"));
    settings->endAllGroups();
    if (has_channel != _two_channel)
        return 1;

    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::General));
    settings->setValue(QStringLiteral("app_module"),
                       EnumPrinter::toString(ZCore::AppConfigurator::instance().getActiveDeviceClass()));
    settings->endGroup();

    settings->beginGroup(scan);
    // Existing values are kept; only missing keys get 50 and false.
    settings->setValueIfMissing(QStringLiteral("ref_resist_value"), 50);
    settings->setValueIfMissing(QStringLiteral("ref_resist_enabled"), false);
    settings->endGroup();
    return 0;
}

} // namespace SU
} // namespace VNA
} // namespace ZCore
