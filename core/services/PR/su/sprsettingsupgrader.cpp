/*
 * Builds the PR transform chain, oldest first, on loadResources and then hands over to the base
 * upgrader. The constructor starts from the unloaded state.
 */
#include "core/services/PR/su/sprsettingsupgrader.h"

#include "core/services/PR/su/prsttransforms.h"

#include <QDebug>

namespace ZCore {
namespace PR {

SPRSettingsUpgrader::SPRSettingsUpgrader()
{
    unloadResources();
}

void SPRSettingsUpgrader::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // Deleting the previous transforms first keeps a repeated load from leaking them.
    qDeleteAll(_transforms);
    _transforms = {new SU::PRStTransform_2_6_208(), new SU::PRStTransform_2_7_293()};
    ASSettingsUpgrader::loadResources();
}

} // namespace PR
} // namespace ZCore
