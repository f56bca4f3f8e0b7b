// Stand-in for the settings hook-up of MLocalization (mlocalization_settings.cpp.pending) until the
// settings manager is part of the build: the language is then neither stored nor restored.

#include "core/managers/mlocalization.h"

#include <QDebug>

namespace ZCore {

void MLocalization::connectSettings()
{
    qInfo().noquote() << tag() << ">> no settings manager: the language is not kept in the profile";
}

void MLocalization::generateDefaultSettings()
{
}

void MLocalization::saveSettings()
{
}

void MLocalization::restoreSettings()
{
}

} // namespace ZCore
