#pragma once

// Header-only fixture for the VR page tests: the real main window with every page controller and
// the UI configurator, as the application builds them, and a VR instrument (type 8) whose slot 0
// holds its factory calibration.
//
//   _window = TolvexTest::VRPageWindow::create();                // initTestCase (English, DEFAULT)
//   TolvexTest::VRSweepSession::resetForTest(3000);              // init
//   QVERIFY(TolvexTest::VRPageWindow::startInstrument(_device, _slots, options));
//   ...
//   TolvexTest::VRPageWindow::destroy(_window);                   // cleanupTestCase
//
// Every message box must be answered by a RecordingBoxPresenter the test holds.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "tests/support/hangbound.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/simulatedvrcalibslots.h"
#include "tests/support/vrsweepsession.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/forms/mainwindow.h"

#include <QComboBox>
#include <QStringList>
#include <QTest>

#include <memory>

namespace TolvexTest {
namespace VRPageWindow {

// The shown main window with the DEFAULT class active; null when a manager did not start.
inline MainWindow* create()
{
    if (!ZCore::MLocalization::instance().init())
        return nullptr;
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    SerialSession::initManagers();
    if (!ZCore::MSettings::instance().init() || !ZData::DM::TcpLink::instance().init()
        || !UI::UIConfig::PFCharts::instance().init() || !UI::UIConfig::ChartsRepo::instance().init())
        return nullptr;
    auto* window = new MainWindow();
    UI::UIConfig::PgControllersRepo::instance().populateLists(window);
    if (!UI::UIConfigurator::instance().init())
        return nullptr;
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
    window->resize(1400, 900);
    window->show();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    return window;
}

inline void destroy(MainWindow* window)
{
    SerialSession::reset(0);
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
    UI::UIConfigurator::instance().releaseControllers();
    delete window;
}

// A new instrument with options and its slots (slot 0: an ideal 1..6200 MHz, 1000-point
// calibration), opened; true once the start-up has ended with the VNA_VR class active.
inline bool startInstrument(std::unique_ptr<SimulatedInstrument>& device,
                            std::unique_ptr<SimulatedVRCalibSlots>& calib_slots, const QString& options)
{
    calib_slots.reset();
    device.reset(new SimulatedInstrument());
    device->setOptions(options);
    device->enableVRScan();
    calib_slots.reset(new SimulatedVRCalibSlots(*device));
    calib_slots->setSlot(0, SimulatedVRCalibSlots::ideal(1000000, 6200000000, 1000));
    if (!VRSweepSession::openAndAwaitStartup(*device))
        return false;
    return QTest::qWaitFor(
        [] { return UI::UIConfigurator::instance().getActiveDeviceClass() == ZData::EDeviceClasses::VNA_VR; },
        HANG_MS);
}

inline QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace VRPageWindow
} // namespace TolvexTest
