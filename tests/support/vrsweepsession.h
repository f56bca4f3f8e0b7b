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

namespace TolvexTest {

class SimulatedInstrument;

namespace VRSweepSession {

// Before a test: SerialSession::reset(reply_timeout_ms) and no saved VNA_VR profile (the class comes
// up with its defaults).
void resetForTest(int reply_timeout_ms = 2000);
// Opens the instrument and waits for the device start-up (bounds: hangbound.h). True when it
// finished with the VNA_VR class active and its data scan loaded.
bool openAndAwaitStartup(SimulatedInstrument& instrument);
// Pauses the VR data scan and waits for the command queue to empty (bounds: hangbound.h). True
// when it is empty.
bool pauseAndDrain();

} // namespace VRSweepSession
} // namespace TolvexTest
