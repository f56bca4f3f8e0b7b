/*
 * Defines the null services: their constructors add nothing to their bases, the device-parameters
 * parser accepts no key, and the settings upgrader reports success without reading or touching the
 * settings.
 */
#include "core/services/default/snullcalibration.h"
#include "core/services/default/snulldatascan.h"
#include "core/services/default/snulldeviceparams.h"
#include "core/services/default/snullsettingsupgrader.h"
#include "core/services/default/snulltraces.h"

namespace ZData {
namespace NullImpl {

SNullCalibration::SNullCalibration() = default;

SNullDataScan::SNullDataScan() = default;

SNullDeviceParams::SNullDeviceParams() = default;

TOptionParseResult SNullDeviceParams::parse(const QStringRef& key,
                                            const QVector<QStringRef>& values)
{
    Q_UNUSED(key)
    Q_UNUSED(values)
    return {EDeviceOptions(0), false};
}

SNullTraces::SNullTraces() = default;

} // namespace NullImpl
} // namespace ZData

namespace ZCore {
namespace NullImpl {

SNullSettingsUpgrader::SNullSettingsUpgrader()
{
    // Starts in the unloaded state.
    unloadResources();
}

bool SNullSettingsUpgrader::upgrade(ZSettings* settings, const ZCommon::TVersion& target)
{
    Q_UNUSED(settings)
    Q_UNUSED(target)
    return true;
}

} // namespace NullImpl
} // namespace ZCore
