/*
 * Carries out the upgrader's life cycle and the upgrade itself. Loading fills in the running
 * version on a last transform whose target is unset, and unloading or destruction deletes the
 * owned transforms. upgrade() reads the document's version, rejects documents it cannot handle,
 * picks a run of transforms from the list and applies them in order, stopping at the first
 * failure. The range search relies on the list being in ascending version order, so the chosen
 * start comes before the chosen end.
 */
#include "core/services/abstract/assettingsupgrader.h"

#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/logger.h"
#include "core/common/zassert.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/abstract/asttransform.h"

#include <QDebug>

namespace ZCore {
namespace Abstract {

ASSettingsUpgrader::~ASSettingsUpgrader()
{
    // The upgrader owns the transforms, so they are freed here even if unloadResources() was never
    // called.
    deleteTransforms();
}

void ASSettingsUpgrader::loadResources()
{
    // An empty list has no last transform to complete.
    if (_transforms.isEmpty())
        return;
    SU::AStTransform* last = _transforms.last();
    // An unset target (it reports isFailed) stands for the running version; filling it in here
    // lets upgrade() match it against the target the settings manager passes.
    if (last && last->getTargetVersion().isFailed())
        last->setTargetVersion(ZCore::MSettings::getAppVersion());
}

void ASSettingsUpgrader::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    deleteTransforms();
}

bool ASSettingsUpgrader::upgrade(ZSettings* settings, const ZCommon::TVersion& target)
{
    if (!settings) {
        qWarning().noquote() << tag() << ">> target settings is null";
        return false;
    }

    // Leaves any group a caller left open, so "General" is read from the top level and not nested
    // under another group.
    settings->endAllGroups();
    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::General));
    const QString version_text = settings->value(QStringLiteral("app_ver")).as<QString>(QString());
    settings->endGroup();

    // A missing "app_ver" key reads as the empty default, so an unversioned document stops here.
    if (version_text.isEmpty()) {
        qWarning().noquote() << tag()
                             << ">> could not find app ver in given settings object, thus it is not "
                                "possible to upgrade its data";
        return false;
    }

    const ZCommon::TVersion version(version_text);
    qDebug().noquote() << tag() << ">> extracted app version from given settings object:" << version.toString();

    // An equal version returns true before the list is consulted, so this succeeds even with no
    // transforms loaded.
    if (version == target) {
        qInfo().noquote() << tag()
                          << ">> data of given settings object is already at target version, no upgrade required";
        return true;
    }

    const ZCommon::TVersion& app_version = ZCore::MSettings::getAppVersion();
    // A document written by newer software cannot be brought down to this version.
    if (version > app_version) {
        qWarning().noquote() << tag()
                             << ">> it is not possible to upgrade settings from newer version of software "
                                "using older software.\nApp version: "
                                    + app_version.toString() + QStringLiteral("\nVersion of given settings object: ")
                                    + version.toString();
        return false;
    }

    if (_transforms.isEmpty()) {
        qWarning().noquote() << tag() << ">> transforms list is empty, thus can not transform given settings at all";
        return false;
    }

    qInfo().noquote() << tag() << ">> computing range of transforms for given settings object..";

    // Example: bases 1.0, 1.1, 1.2 with targets 1.1, 1.2, 2.0, a document at 1.1.5 and target 2.0.
    // The base test holds for k=0 and k=1, so start=1. The target matches at k=2, so end=2, and
    // transforms 1 and 2 run.
    int start = -1;
    int end = -1;
    for (int k = 0; k < _transforms.size(); ++k) {
        const SU::AStTransform* transform = _transforms.at(k);
        Z_ASSERT((transform) != nullptr);
        if (!transform)
            continue;
        // Later matches overwrite earlier ones, so start ends as the last transform whose base
        // does not exceed the document's version.
        if (transform->getBaseVersion() <= version)
            start = k;
        // Only an exact match counts, so a target that falls between two transforms' targets
        // leaves end at -1.
        if (transform->getTargetVersion() == target)
            end = k;
    }

    if (start == -1) {
        qWarning().noquote() << tag() << ">> could not find appropriate start transform for given target version:"
                             << target.toString();
        return false;
    }
    if (end == -1) {
        qWarning().noquote() << tag() << ">> could not find appropriate end transform for given target version:"
                             << target.toString();
        return false;
    }

    for (int i = start; i <= end; ++i) {
        SU::AStTransform* target_transformer = _transforms.at(i);
        Z_ASSERT((target_transformer) != nullptr);
        if (!target_transformer)
            return false;
        // Any non-zero code ends the run. Changes written by the earlier steps stay in the
        // document.
        const quint16 code = target_transformer->transform(settings);
        if (code != 0) {
            reportTransformFailure(target_transformer, code, tag());
            return false;
        }
    }

    qInfo().noquote() << tag() << ">> successfully upgraded given settings object to version:" << target.toString();
    return true;
}

void ASSettingsUpgrader::reportTransformFailure(SU::AStTransform* transform, quint16 code, const QString& tag)
{
    // A null transform still gets a log line, with empty version texts.
    const QString base = transform ? transform->getBaseVersion().toString() : QString();
    const QString target = transform ? transform->getTargetVersion().toString() : QString();
    qWarning().noquote() << tag
                         << QStringLiteral(">> transform failed for given settings object.\nBase version: %1\n"
                                           "Target version: %2")
                                .arg(base, target);
    // Code 1 marks a profile of another device class and is the only code that is also shown to
    // the user.
    if (code == 1)
        ZCore::Logger::execWarning(tag + QStringLiteral(" >> ")
                                   + qtTrId("nb_err_load_settings_upgrade_module_mismatch"));
}

void ASSettingsUpgrader::deleteTransforms()
{
    // The list is cleared after the deletions so that no freed pointer stays reachable through
    // transforms() or upgrade().
    qDeleteAll(_transforms);
    _transforms.clear();
}

} // namespace Abstract
} // namespace ZCore
