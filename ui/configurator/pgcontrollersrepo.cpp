/*
 * Builds the page controllers once the main window exists. populateLists() takes the window and
 * its ui, then creates each device class's controllers in page order, followed by the shared ones.
 * It runs initDependencies() over a whole group before any initPage() in that group, and wires the
 * settings page's theme signal to the device page. controllersFor() then hands out a class's list,
 * and _populated keeps later calls from building again.
 */
#include "ui/configurator/pgcontrollersrepo.h"

#include "core/common/zassert.h"
#include "ui/controllers/ALT/pcaltcharts.h"
#include "ui/controllers/abstract/apgcontroller.h"
#include "ui/controllers/PR/pcprscan.h"
#include "ui/controllers/PR/pcprtraces.h"
#include "ui/controllers/PR/pcprmarkers.h"
#include "ui/controllers/shared/pcshabout.h"
#include "ui/controllers/shared/pcshdevice.h"
#include "ui/controllers/shared/pcshsettings.h"
#include "ui/controllers/PR/pcprcharts.h"
#include "ui/controllers/PR/pcprcalib.h"
#include "ui/controllers/dlt/pcdltsettings.h"
#include "ui/controllers/VR/pcvrcalib.h"
#include "ui/controllers/VR/pcvrscan.h"
#include "ui/controllers/SSA/pcssacharts.h"
#include "ui/controllers/SSA/pcssagenerator.h"
#include "ui/controllers/SSA/pcssamarkers.h"
#include "ui/controllers/SSA/pcssascan.h"
#include "ui/controllers/SSA/pcssatraces.h"
#include "ui/controllers/VR/pcvrcharts.h"
#include "ui/controllers/VR/pcvrmarkers.h"
#include "ui/controllers/VR/pcvrtraces.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDebug>

namespace UI {
namespace UIConfig {

// Built once and reused for every log line.
QString PgControllersRepo::tag() const
{
    static const QString text = QStringLiteral("PgControllersRepo");
    return text;
}

// The controllers of one class in page order: one line per controller, as the classes' pages
// arrive.
PgControllersRepo::Controllers PgControllersRepo::createClassControllers(ZData::EDeviceClasses device_class)
{
    // Each controller receives the main window, its page widget from the generated ui, and a name
    // string; a class left out of the switch returns an empty list.
    Controllers controllers;
    switch (device_class) {
    case ZData::EDeviceClasses::VNA_VR:
        // Table order: scan, charts, traces, markers, calibration.
        controllers << new Controller::VR::PCVRScan(_main_window, _ui->p_vr_scan, QStringLiteral("nb_pmain_scan"));
        controllers << new Controller::VR::PCVRCharts(_main_window, _ui->p_vr_charts, QStringLiteral("nb_pmain_charts"));
        controllers << new Controller::VR::PCVRTraces(_main_window, _ui->p_vr_traces, QStringLiteral("nb_pmain_traces"));
        controllers << new Controller::VR::PCVRMarkers(_main_window, _ui->p_vr_markers, QStringLiteral("nb_pmain_markers"));
        controllers << new Controller::VR::PCVRCalib(_main_window, _ui->p_vr_calibration,
                                                     QStringLiteral("nb_pmain_calibration"));
        break;
    case ZData::EDeviceClasses::VNA_PR:
        // Table order: scan, charts, traces, markers, calibration.
        controllers << new Controller::PR::PCPRScan(_main_window, _ui->p_pr_scan, QStringLiteral("nb_pmain_scan"));
        controllers << new Controller::PR::PCPRCharts(_main_window, _ui->p_pr_charts, QStringLiteral("nb_pmain_charts"));
        controllers << new Controller::PR::PCPRTraces(_main_window, _ui->p_pr_traces, QStringLiteral("nb_pmain_traces"));
        controllers << new Controller::PR::PCPRMarkers(_main_window, _ui->p_pr_markers, QStringLiteral("nb_pmain_markers"));
        controllers << new Controller::PR::PCPRCalib(_main_window, _ui->p_pr_calibration, QStringLiteral("nb_pmain_calibration"));
        break;
    // A single settings controller; this class has no scan, traces or markers pages here.
    case ZData::EDeviceClasses::LINNET_TEST:
        controllers << new Controller::DLT::PCDLTSettings(_main_window, _ui->p_dlt_settings,
                                                          QStringLiteral("nb_pdlt_settings"));
        break;
    case ZData::EDeviceClasses::SSA:
        // Table order: scan, generator, charts, traces, markers.
        controllers << new Controller::SSA::PCSSAScan(_main_window, _ui->p_ssa_scan, QStringLiteral("nb_pmain_scan"));
        controllers << new Controller::SSA::PCSSAGenerator(_main_window, _ui->p_ssa_generator,
                                                           QStringLiteral("nb_pmain_generator"));
        controllers << new Controller::SSA::PCSSACharts(_main_window, _ui->p_ssa_charts, QStringLiteral("nb_pmain_charts"));
        controllers << new Controller::SSA::PCSSATraces(_main_window, _ui->p_ssa_traces, QStringLiteral("nb_pmain_traces"));
        controllers << new Controller::SSA::PCSSAMarkers(_main_window, _ui->p_ssa_markers,
                                                         QStringLiteral("nb_pmain_markers"));
        break;
    // Only the charts page for this class.
    case ZData::EDeviceClasses::ALT:
        controllers << new Controller::ALT::PCALTCharts(_main_window, _ui->p_alt_charts, QStringLiteral("nb_pmain_charts"));
        break;
    // DEFAULT and any other unlisted class land here with no controllers.
    default:
        break;
    }
    return controllers;
}

// Device, settings, about.
PgControllersRepo::Controllers PgControllersRepo::createSharedControllers()
{
    Controllers controllers;
    controllers << new Controller::Shared::PCShDevice(_main_window, _ui->p_sh_device, QStringLiteral("nb_pmain_device"));
    controllers << new Controller::Shared::PCShSettings(_main_window, _ui->p_sh_settings,
                                                        QStringLiteral("nb_pmain_settings"));
    controllers << new Controller::Shared::PCShAbout(_main_window, _ui->p_sh_about, QStringLiteral("nb_pmain_about"));
    return controllers;
}

// Links between the shared controllers (the settings page's theme reaches the device page).
void PgControllersRepo::connectSharedControllers()
{
    // Takes the first controller of each type; any further one of the same type stays unconnected.
    Controller::Shared::PCShDevice* device = nullptr;
    Controller::Shared::PCShSettings* settings = nullptr;
    for (Controller::Abstract::APgController* controller : qAsConst(_shared_controllers)) {
        if (!device)
            device = qobject_cast<Controller::Shared::PCShDevice*>(controller);
        if (!settings)
            settings = qobject_cast<Controller::Shared::PCShSettings*>(controller);
    }
    Z_ASSERT((device) != nullptr);
    Z_ASSERT((settings) != nullptr);
    // Checked again after the asserts, so a missing page skips the connection instead of passing
    // null to connect().
    if (device && settings)
        QObject::connect(settings, &Controller::Shared::PCShSettings::signalThemeChanged, device,
                         &Controller::Shared::PCShDevice::slotThemeChanged);
}

void PgControllersRepo::populateLists(MainWindow* main_window)
{
    // Logs on every call, including the repeated ones that the guard below turns away.
    qDebug().noquote() << tag() << ">> populateLists..";
    // _populated is set only after a full build, so a call that failed for lack of a window can be
    // retried later.
    if (_populated)
        return;
    _main_window = main_window;
    Z_ASSERT((_main_window) != nullptr);
    // A null window leaves _ui null too, which the check below catches.
    _ui = _main_window ? _main_window->ui() : nullptr;
    Z_ASSERT((_ui) != nullptr);
    if (!_main_window || !_ui) {
        qWarning().noquote() << tag() << ">> no main window: page controllers are not built";
        // Both pointers are cleared so that no half-set state survives the failed call.
        _main_window = nullptr;
        _ui = nullptr;
        return;
    }

    // DEFAULT is not in this list, so controllersFor(DEFAULT) stays empty.
    for (ZData::EDeviceClasses device_class :
         {ZData::EDeviceClasses::VNA_VR, ZData::EDeviceClasses::VNA_PR, ZData::EDeviceClasses::LINNET_TEST,
          ZData::EDeviceClasses::SSA, ZData::EDeviceClasses::ALT}) {
        Controllers controllers = createClassControllers(device_class);
        // Two passes: every controller of the class gets initDependencies() before any of them
        // runs initPage(). Merging them into one loop would let an earlier page initialise before
        // a later sibling has its dependencies.
        for (Controller::Abstract::APgController* controller : qAsConst(controllers))
            controller->initDependencies();
        for (Controller::Abstract::APgController* controller : qAsConst(controllers))
            controller->initPage();
        // Stored only after both passes, so the map never holds a class whose pages are half
        // initialised.
        _class_controllers.insert(device_class, controllers);
    }

    // The shared pages are created after all five classes have their controllers.
    _shared_controllers = createSharedControllers();
    // Connecting before initPage() means a theme change emitted while the settings page
    // initialises already reaches the device page.
    connectSharedControllers();
    // Same two-pass order as for the class controllers.
    for (Controller::Abstract::APgController* controller : qAsConst(_shared_controllers))
        controller->initDependencies();
    for (Controller::Abstract::APgController* controller : qAsConst(_shared_controllers))
        controller->initPage();
    _populated = true;
}

PgControllersRepo::Controllers PgControllersRepo::controllersFor(ZData::EDeviceClasses device_class) const
{
    // Returns an empty list for a class that was not built, and for every class before
    // populateLists() succeeds.
    return _class_controllers.value(device_class);
}

} // namespace UIConfig
} // namespace UI
