#pragma once

// One UI preset: what the main window shows while a device class is active — its chart views, its
// page controllers (with the shared ones) and its chart arrangements. The UI configurator builds one
// per class from the repositories and switches between them. It points into the repositories and
// owns nothing.

#include "core/common/enums.h"

#include <QList>
#include <QStringList>

class QObject;
class QWidget;

namespace UI {
namespace UIConfig {

struct UIPreset
{
    ZData::EDeviceClasses device_class = ZData::NO_DEVICE_CLASS;
    QList<QWidget*> chart_views;
    QList<QObject*> page_controllers;
    QStringList arrangements;
};

} // namespace UIConfig
} // namespace UI
