#pragma once

// Fixture for tests that sweep a SimulatedInstrument with the real PR services over a serial link
// (built on SerialSession):
//
//   TolvexTest::PRSweepSession::resetForTest();              // in init()
//   TolvexTest::SimulatedInstrument instrument;              // options and enablePRScan(...) set
//   QVERIFY(TolvexTest::PRSweepSession::openAndAwaitStartup(instrument));
//   QVERIFY(TolvexTest::PRSweepSession::pauseAndDrain());    // paused, nothing in flight
//   ...
//   TolvexTest::PRSweepSession::closeAfterTest();            // in cleanup()

namespace TolvexTest {

class SimulatedInstrument;

namespace PRSweepSession {

// Before a test: SerialSession::reset(reply_timeout_ms), no saved VNA_PR profile (the class comes up
// with its defaults, not with what the previous test saved), calibration state Idle.
void resetForTest(int reply_timeout_ms = 2000);
// After a test: the TCP link closed, SerialSession::reset(0), the DEFAULT class loaded.
void closeAfterTest();
// Opens the instrument and waits up to 5 s for the device start-up, then up to 10 s for the
// calibration's start-up work (whose successful finish resumes the sweep; a warning when it does not
// finish). True when the start-up finished with the VNA_PR class active and its data scan loaded.
bool openAndAwaitStartup(SimulatedInstrument& instrument);
// Pauses the PR data scan and waits up to 5 s for the command queue to empty (the request in flight
// comes back). True when the queue is empty.
bool pauseAndDrain();
// Waits up to 5 s for the command queue to empty, without pausing. True when it is empty.
bool drain();

} // namespace PRSweepSession
} // namespace TolvexTest
