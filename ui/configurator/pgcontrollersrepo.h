#pragma once

// UI::UIConfig::PgControllersRepo — every page controller, created once by populateLists() right
// after the main window exists, kept by device class, plus the shared ones (device, settings,
// about) that every class shows. The controllers are parentless Qt objects that live until the
// process exits; the destructor releases only the lists.
//
// populateLists(window): for VNA_VR, VNA_PR, LINNET_TEST, SSA, ALT in this order it creates the
// class's controllers in table order (createClassControllers), runs initDependencies() on each, then
// initPage() on each; then the shared ones (createSharedControllers), the settings-to-device theme
// connection, their initDependencies() and initPage(). Each controller's initPage() appends its
// main-menu button, so the menu lists the buttons in this order. A null window builds nothing
// (logged); a second call changes nothing.
//
// Layer boundary: a page subsystem adds one line per controller to createClassControllers or
// createSharedControllers; classes without controllers yet have empty lists.

#include "core/common/enums.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"

#include <QHash>
#include <QVector>

class MainWindow;

namespace Ui {
class MainWindow;
}

namespace Controller {
namespace Abstract {
class APgController;
}
} // namespace Controller

namespace UI {
namespace UIConfig {

class PgControllersRepo : public ZCore::TSingleton<PgControllersRepo>, public ZCore::ITaggable
{
    friend class ZCore::TSingleton<PgControllersRepo>;

public:
    using Controllers = QVector<Controller::Abstract::APgController*>;

    QString tag() const override;

    void populateLists(MainWindow* main_window);

    bool isPopulated() const { return _populated; }
    MainWindow* getMainWindow() const { return _main_window; }
    // A copy of the class's list; empty for DEFAULT and unknown classes.
    Controllers controllersFor(ZData::EDeviceClasses device_class) const;
    // A copy of the shared list: device, settings, about.
    Controllers sharedControllers() const { return _shared_controllers; }

private:
    PgControllersRepo() = default;
    ~PgControllersRepo() override = default;

    Controllers createClassControllers(ZData::EDeviceClasses device_class);
    Controllers createSharedControllers();
    void connectSharedControllers();

    MainWindow* _main_window = nullptr;
    Ui::MainWindow* _ui = nullptr;
    Controllers _shared_controllers;
    QHash<ZData::EDeviceClasses, Controllers> _class_controllers;
    bool _populated = false;
};

} // namespace UIConfig
} // namespace UI
