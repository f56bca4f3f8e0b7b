#pragma once

// Fixture for tests that sweep a SimulatedInstrument with the real VR services over a serial link
// (built on SerialSession), as PRSweepSession does for the PR class:
//
//   _env.reset(new TolvexTest::PRSweepSession::Environment()); // in initTestCase
//   TolvexTest::VRSweepSession::resetForTest();              // in init()
//   TolvexTest::SimulatedInstrument instrument;              // options and enableVRScan(...) set
//   QVERIFY(TolvexTest::VRSweepSession::openAndAwaitStartup(instrument));
//   QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());    // paused, nothing in flight
//   ...
//   TolvexTest::PRSweepSession::closeAfterTest();            // in cleanup()

#include "core/common/tscanpoint.h"
#include "core/services/VR/cal/evrcalibrationtype.h"

#include <QVector>

#include <complex>

namespace TolvexTest {

class SimulatedInstrument;

namespace VRSweepSession {

// The reflection an instrument reports for a device of reflection g behind the error box
// Ed (0.05, -0.02), Es (0.1, 0.05), Er (0.9, -0.1).
std::complex<float> throughErrorBox(std::complex<float> g);

// Before a test: SerialSession::reset(reply_timeout_ms) and no saved VNA_VR profile (the class comes
// up with its defaults).
void resetForTest(int reply_timeout_ms = 2000);
// Opens the instrument and waits for the device start-up, then for the calibration start-up
// (factory read, last used file) that lets the sweep run (bounds: hangbound.h). True when both
// finished with the VNA_VR class active and its data scan loaded.
bool openAndAwaitStartup(SimulatedInstrument& instrument);
// Pauses the VR data scan and waits for the command queue to empty (bounds: hangbound.h), then
// rewinds the range (progress 0). True when the queue emptied.
bool pauseAndDrain();
// As the calibration page does: waits for the end of the running iteration (requestRewind), then
// measures one standard. Returns the scan requests the instrument received for its sweep (counted
// when signalFinishedCalibType comes), -1 when it did not finish.
int measureStandard(SimulatedInstrument& instrument, ZData::VR::CAL::EVRCalibrationType type);
// One whole sweep from the range's start, the scan running afterwards; the processed points (empty
// when it did not finish).
QVector<ZData::TScanPoint> sweepOnce();

} // namespace VRSweepSession
} // namespace TolvexTest
