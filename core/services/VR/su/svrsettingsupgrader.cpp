/*
 * Loads the VR upgrader's transform chain, 2.6.208 then 2.7.293, before the shared upgrader setup.
 */
#include "core/services/VR/su/svrsettingsupgrader.h"

#include "core/services/VR/su/vrsttransforms.h"

#include <QDebug>

namespace ZCore {
namespace VR {

SVRSettingsUpgrader::SVRSettingsUpgrader()
{
    unloadResources();
}

void SVRSettingsUpgrader::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // Frees the transforms of any earlier load before the new ones replace them.
    qDeleteAll(_transforms);
    _transforms = {new SU::VRStTransform_2_6_208(), new SU::VRStTransform_2_7_293()};
    ASSettingsUpgrader::loadResources();
}

} // namespace VR
} // namespace ZCore
