#pragma once

// Fixture of the VR widget tests: the real main window with the real UI configurator, page
// controllers, VR services and VR chart views, connected over a pseudo-terminal to a simulated VR
// instrument (options SR=1..6200 MHz, BW=1,10,100 kHz, four calibration slots; slot 0 the factory
// calibration over 1..6200 MHz, slot 1 a stored calibration over the same range). After
// connectInstrument() the class runs its default profile (1000..3000 MHz, 1000 points), paused with
// an empty queue.
//
//   VRSweptWindow bench;                    // in the test class
//   QVERIFY(bench.start());                 // initTestCase: managers, window, repositories
//   QVERIFY(bench.connectInstrument());     // the VR class loads with the instrument
//   QVERIFY(bench.sweepOnce());             // one whole sweep, then paused
//   ...
//   bench.stop();                           // cleanupTestCase
//
// Header only, as the PR widgets' fixture.

#include "charts/VR/zvrchartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrdeviceparams.h"
#include "core/services/VR/svrtraces.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "tests/support/hangbound.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/simulatedvrcalibslots.h"
#include "tests/support/vrsweepsession.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/forms/mainwindow.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace TolvexTest {

class VRSweptWindow
{
public:
    MainWindow* window = nullptr;
    std::unique_ptr<RecordingBoxPresenter> boxes;
    std::unique_ptr<SimulatedInstrument> instrument;
    std::unique_ptr<SimulatedVRCalibSlots> calib_slots;

    static ZData::VR::SVRDataScan& scan() { return ZData::VR::SVRDataScan::instance(); }
    static ZData::VR::SVRCalibration& calib() { return ZData::VR::SVRCalibration::instance(); }
    static ZData::VR::SVRDeviceParams& params() { return ZData::VR::SVRDeviceParams::instance(); }
    static ZData::VR::SVRTraces& traces() { return ZData::VR::SVRTraces::instance(); }

    bool start()
    {
        if (!ZCore::MLocalization::instance().init())
            return false;
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        boxes.reset(new RecordingBoxPresenter());
        SerialSession::initManagers();
        SerialSession::reset(2000);
        if (!ZCore::MSettings::instance().init())
            return false;
        if (!UI::UIConfig::PFCharts::instance().init() || !UI::UIConfig::ChartsRepo::instance().init())
            return false;
        window = new MainWindow();
        UI::UIConfig::PgControllersRepo::instance().populateLists(window);
        if (!UI::UIConfigurator::instance().init())
            return false;
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        window->resize(1400, 900);
        window->show();
        return true;
    }

    void stop()
    {
        SerialSession::reset(0);
        calib_slots.reset();
        instrument.reset();
        UI::UIConfigurator::instance().releaseControllers();
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        delete window;
        window = nullptr;
        boxes.reset();
    }

    ZChart::VR::ZVRChartView* view(int corner) const
    {
        return qobject_cast<ZChart::VR::ZVRChartView*>(window->chartViews().value(corner));
    }

    bool connectInstrument()
    {
        VRSweepSession::resetForTest();
        instrument.reset(new SimulatedInstrument());
        instrument->setOptions(QStringLiteral("SR=1000000,6200000000;BW=1,10,100;PR=4"));
        instrument->enableVRScan();
        calib_slots.reset(new SimulatedVRCalibSlots(*instrument));
        calib_slots->setSlot(0, SimulatedVRCalibSlots::ideal(1000000, 6200000000, 1000));
        calib_slots->setSlot(1, SimulatedVRCalibSlots::ideal(1000000, 6200000000, 1000, 7));
        return VRSweepSession::openAndAwaitStartup(*instrument) && VRSweepSession::pauseAndDrain();
    }

    // One whole sweep of the range in force, then paused with an empty queue.
    static bool sweepOnce() { return !VRSweepSession::sweepOnce().isEmpty() && VRSweepSession::pauseAndDrain(); }

    // Selects the view through the window, as a click on it does.
    void select(int corner) const
    {
        if (window->selectedChartView() == view(corner))
            view((corner + 1) % 4)->select();
        view(corner)->select();
    }
};

} // namespace TolvexTest
