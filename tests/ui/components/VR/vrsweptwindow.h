#pragma once

// Fixture of the VR widget tests: the window of the PR widgets' fixture (the real main window with
// the real UI configurator, page controllers and services), connected over a pseudo-terminal to a
// simulated VR instrument instead (options SR=1..6200 MHz, BW=1,10,100 kHz, four calibration slots;
// slot 0 the factory calibration over 1..6200 MHz, slot 1 a stored calibration over the same range).
// After connectInstrument() the VR class runs its default profile (1000..3000 MHz, 1000 points),
// paused with an empty queue.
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
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrdeviceparams.h"
#include "core/services/VR/svrtraces.h"
#include "tests/support/simulatedvrcalibslots.h"
#include "tests/support/vrsweepsession.h"
#include "tests/ui/components/PR/prsweptwindow.h"

namespace TolvexTest {

class VRSweptWindow : public PRSweptWindow
{
public:
    std::unique_ptr<SimulatedVRCalibSlots> calib_slots;

    static ZData::VR::SVRDataScan& scan() { return ZData::VR::SVRDataScan::instance(); }
    static ZData::VR::SVRCalibration& calib() { return ZData::VR::SVRCalibration::instance(); }
    static ZData::VR::SVRDeviceParams& params() { return ZData::VR::SVRDeviceParams::instance(); }
    static ZData::VR::SVRTraces& traces() { return ZData::VR::SVRTraces::instance(); }

    void stop()
    {
        calib_slots.reset();
        PRSweptWindow::stop();
    }

    ZChart::VR::ZVRChartView* view(int corner) const
    {
        return qobject_cast<ZChart::VR::ZVRChartView*>(window->chartViews().value(corner));
    }

    bool connectInstrument()
    {
        VRSweepSession::resetForTest();
        calib_slots.reset();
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
};

} // namespace TolvexTest
