/*
 * Builds the default class's transform chain, oldest step first, and then lets the base upgrader
 * load.
 */
#include "core/services/default/sdefsettingsupgrader.h"

#include "core/services/default/defsttransforms.h"

#include <QDebug>

namespace ZCore {
namespace Default {

SDefSettingsUpgrader::SDefSettingsUpgrader()
{
    // The constructor only calls unloadResources. The transforms are created later, in
    // loadResources.
    unloadResources();
}

void SDefSettingsUpgrader::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // The previous transforms are deleted first, so repeated loads do not accumulate objects.
    qDeleteAll(_transforms);
    _transforms = {new SU::DefStTransform_2_6_208(), new SU::DefStTransform_2_7_293()};
    ASSettingsUpgrader::loadResources();
}

} // namespace Default
} // namespace ZCore
