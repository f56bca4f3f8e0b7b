#pragma once

#include "core/common/tsingleton.h"
#include "core/services/abstract/assettingsupgrader.h"

namespace ZCore {
namespace VR {

// Settings upgrader of the VNA_VR class. Its chain (vrsttransforms.h): 2.6.208 -> 2.7.293, then
// 2.7.293 -> the running version, which refuses a profile of the two-channel class and stamps
// "app_module". The transforms exist while the VR preset is loaded.
class SVRSettingsUpgrader : public ZCore::Abstract::ASSettingsUpgrader,
                            public ZCore::TSingleton<SVRSettingsUpgrader>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SVRSettingsUpgrader>;

public:
    QString tag() const override { return QStringLiteral("SVRSettingsUpgrader"); }

    void loadResources() override;

private:
    SVRSettingsUpgrader();
    ~SVRSettingsUpgrader() override = default;
};

} // namespace VR
} // namespace ZCore
