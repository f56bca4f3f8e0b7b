/*
 * Fills the SSA upgrader's transform list with its one transform, then lets the base class finish
 * loading resources.
 */
#include "core/services/ssa/su/sssasettingsupgrader.h"

#include "core/services/ssa/su/ssasttransforms.h"

#include <QDebug>

namespace ZCore {
namespace SSA {

SSSASettingsUpgrader::SSSASettingsUpgrader()
{
    unloadResources();
}

void SSSASettingsUpgrader::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // Frees the transforms of an earlier load before the list is replaced, so a second load leaves
    // no stray transform allocated.
    qDeleteAll(_transforms);
    _transforms = {new SU::SSAStTransform_2_9_82()};
    ASSettingsUpgrader::loadResources();
}

} // namespace SSA
} // namespace ZCore
