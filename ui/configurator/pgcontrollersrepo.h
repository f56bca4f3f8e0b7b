#pragma once

// UI::UIConfig::PgControllersRepo — the page controllers of every device class and the shared ones
// (device, settings, about), kept in lists by class. The start-up calls populateLists() once, right
// after the main window exists: it creates every controller and initialises it against the window.
// The controllers live with the main window's pages; the repository only lists them, so its
// destructor (at process exit) frees the lists and never a controller.
//
// Layer boundary: a device class that brings page controllers creates them in populateLists() and
// files them with addController(); the UI configurator reads getControllers(class) and
// getSharedControllers() when it switches the UI preset. Until the page subsystems exist the lists
// are empty.

#include "core/common/enums.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"

#include <QHash>
#include <QList>
#include <QObject>

class MainWindow;

namespace UI {
namespace UIConfig {

class PgControllersRepo : public QObject, public ZCore::TSingleton<PgControllersRepo>, public ZCore::ITaggable
{
    Q_OBJECT
    friend class ZCore::TSingleton<PgControllersRepo>;

public:
    QString tag() const override;

    // Creates and initialises every page controller against the main window. A null window is
    // refused (logged) and nothing is built; a second call changes nothing.
    void populateLists(MainWindow* main_window);

    bool isPopulated() const { return _populated; }
    MainWindow* getMainWindow() const { return _main_window; }
    // Controllers of one class, in page order; empty for a class without its own pages.
    QList<QObject*> getControllers(ZData::EDeviceClasses device_class) const;
    // Controllers shown for every class.
    const QList<QObject*>& getSharedControllers() const { return _shared_controllers; }

    // Files a controller under its class, or among the shared ones for NO_DEVICE_CLASS.
    void addController(ZData::EDeviceClasses device_class, QObject* controller);

private:
    PgControllersRepo();
    ~PgControllersRepo() override;

    QHash<ZData::EDeviceClasses, QList<QObject*>> _controllers;
    QList<QObject*> _shared_controllers;
    MainWindow* _main_window = nullptr;
    bool _populated = false;
};

} // namespace UIConfig
} // namespace UI
