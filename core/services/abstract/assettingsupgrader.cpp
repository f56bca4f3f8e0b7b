#include "core/services/abstract/assettingsupgrader.h"

#include "core/services/abstract/asttransform.h"

#include <QDebug>

namespace ZCore {
namespace Abstract {

ASSettingsUpgrader::~ASSettingsUpgrader()
{
    deleteTransforms();
}

void ASSettingsUpgrader::loadResources()
{
    // Concrete upgraders create their transforms before calling this; completing the last
    // transform's open target with the running version comes with the upgrade chain.
}

void ASSettingsUpgrader::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    deleteTransforms();
}

bool ASSettingsUpgrader::upgrade(ZSettings* settings, const ZCommon::TVersion& target)
{
    Q_UNUSED(target)
    if (!settings) {
        qWarning().noquote() << tag() << ">> target settings is null";
        return false;
    }
    qWarning().noquote() << tag() << ">> no settings upgrade chain available";
    return false;
}

void ASSettingsUpgrader::deleteTransforms()
{
    qDeleteAll(_transforms);
    _transforms.clear();
}

} // namespace Abstract
} // namespace ZCore
