#include "ui/configurator/pgcontrollersrepo.h"

#include <QDebug>

namespace UI {
namespace UIConfig {

PgControllersRepo::PgControllersRepo()
    : QObject(nullptr)
{
}

// The controllers are not ours to delete: only the lists go.
PgControllersRepo::~PgControllersRepo() = default;

QString PgControllersRepo::tag() const
{
    static const QString text = QStringLiteral("PgControllersRepo");
    return text;
}

void PgControllersRepo::populateLists(MainWindow* main_window)
{
    if (!main_window) {
        qWarning().noquote() << tag() << ">> no main window: page controllers are not built";
        return;
    }
    if (_populated)
        return;
    qDebug().noquote() << tag() << ">> populateLists..";
    _main_window = main_window;
    for (int i = 0; i < ZData::DEVICE_CLASSES_COUNT; ++i)
        _controllers.insert(ZData::EDeviceClasses(i), {});
    _populated = true;
}

QList<QObject*> PgControllersRepo::getControllers(ZData::EDeviceClasses device_class) const
{
    return _controllers.value(device_class);
}

void PgControllersRepo::addController(ZData::EDeviceClasses device_class, QObject* controller)
{
    if (!controller)
        return;
    if (device_class == ZData::NO_DEVICE_CLASS)
        _shared_controllers.append(controller);
    else
        _controllers[device_class].append(controller);
}

} // namespace UIConfig
} // namespace UI
