#pragma once

#include "core/common/tsingleton.h"
#include "core/services/abstract/assettingsupgrader.h"

namespace ZCore {
namespace NullImpl {

// Stands in the settings-upgrader role of a device class that has none, so a preset is always
// complete. One instance serves every class that needs it.
class SNullSettingsUpgrader : public ZCore::Abstract::ASSettingsUpgrader,
                         public ZCore::TSingleton<SNullSettingsUpgrader>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SNullSettingsUpgrader>;

public:
    QString tag() const override { return QStringLiteral("SNullSettingsUpgrader"); }

    // Accepts a document of any version: true at once, nothing read, changed or logged.
    bool upgrade(ZSettings* settings, const ZCommon::TVersion& target) override;

private:
    SNullSettingsUpgrader();
    ~SNullSettingsUpgrader() override = default;
};

} // namespace NullImpl
} // namespace ZCore
