#pragma once

#include "core/common/tsingleton.h"
#include "core/services/abstract/assettingsupgrader.h"

namespace ZCore {
namespace Default {

// Settings upgrader of the DEFAULT and ALT classes (one instance serves both rows). Its chain:
// 2.6.208 -> 2.7.293, then 2.7.293 -> the running version, which refuses a profile with scan settings
// (it belongs to a measuring class) and stamps "app_module" with the active class.
class SDefSettingsUpgrader : public ZCore::Abstract::ASSettingsUpgrader,
                             public ZCore::TSingleton<SDefSettingsUpgrader>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SDefSettingsUpgrader>;

public:
    QString tag() const override { return QStringLiteral("SDefSettingsUpgrader"); }

    void loadResources() override;

private:
    SDefSettingsUpgrader();
    ~SDefSettingsUpgrader() override = default;
};

} // namespace Default
} // namespace ZCore
