#pragma once

#include "core/common/tsingleton.h"
#include "core/services/abstract/assettingsupgrader.h"

namespace ZCore {
namespace PR {

// Settings upgrader of the VNA_PR class. Its chain (prsttransforms.h): 2.6.208 -> 2.7.293, then
// 2.7.293 -> the running version, which refuses a profile of another class and stamps
// "app_module". The transforms exist while the PR preset is loaded.
class SPRSettingsUpgrader : public ZCore::Abstract::ASSettingsUpgrader,
                            public ZCore::TSingleton<SPRSettingsUpgrader>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SPRSettingsUpgrader>;

public:
    QString tag() const override { return QStringLiteral("SPRSettingsUpgrader"); }

    void loadResources() override;

private:
    SPRSettingsUpgrader();
    ~SPRSettingsUpgrader() override = default;
};

} // namespace PR
} // namespace ZCore
