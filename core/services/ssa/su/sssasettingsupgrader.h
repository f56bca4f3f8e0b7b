#pragma once

#include "core/common/tsingleton.h"
#include "core/services/abstract/assettingsupgrader.h"

namespace ZCore {
namespace SSA {

// Settings upgrader of the SSA class. Its chain (ssasttransforms.h) holds one transform, 2.9.82 ->
// the running version, which only stamps the version: an SSA profile older than 2.9.82 is not
// taken over. The transform exists while the SSA preset is loaded.
class SSSASettingsUpgrader : public ZCore::Abstract::ASSettingsUpgrader,
                             public ZCore::TSingleton<SSSASettingsUpgrader>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SSSASettingsUpgrader>;

public:
    QString tag() const override { return QStringLiteral("SSSASettingsUpgrader"); }

    void loadResources() override;

private:
    SSSASettingsUpgrader();
    ~SSSASettingsUpgrader() override = default;
};

} // namespace SSA
} // namespace ZCore
