#pragma once

// Fixture for tests that sweep a SimulatedInstrument with the real PR services over a serial link
// (built on SerialSession):
//
//   _env.reset(new TolvexTest::PRSweepSession::Environment()); // in initTestCase
//   QVERIFY(_env->isReady());
//   TolvexTest::PRSweepSession::resetForTest();              // in init()
//   TolvexTest::SimulatedInstrument instrument;              // options and enablePRScan(...) set
//   QVERIFY(TolvexTest::PRSweepSession::openAndAwaitStartup(instrument));
//   QVERIFY(TolvexTest::PRSweepSession::pauseAndDrain());    // paused, nothing in flight
//   ...
//   TolvexTest::PRSweepSession::closeAfterTest();            // in cleanup()
//   _env.reset();                                            // in cleanupTestCase

#include <memory>

namespace TolvexTest {

class RecordingBoxPresenter;
class ScopedCatalogue;
class SimulatedInstrument;

namespace PRSweepSession {

// What a test case of PR sweeps needs around it for its whole run: the English catalogue installed,
// every box answered by a recording presenter (no test blocks on one), and the managers, the
// settings store and the TCP link initialised (SerialSession::initManagers). Destroying it removes
// the presenter and the catalogue again.
class Environment
{
public:
    Environment();
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // The catalogue was found and every manager initialised.
    bool isReady() const { return _ready; }

private:
    std::unique_ptr<ScopedCatalogue> _catalogue;
    std::unique_ptr<RecordingBoxPresenter> _boxes;
    bool _ready = false;
};

// Before a test: SerialSession::reset(reply_timeout_ms), no saved VNA_PR profile (the class comes up
// with its defaults, not with what the previous test saved), calibration state Idle.
void resetForTest(int reply_timeout_ms = 2000);
// After a test: the TCP link closed, SerialSession::reset(0), the DEFAULT class loaded.
void closeAfterTest();
// Opens the instrument and waits for the device start-up, then for the
// calibration's start-up work (whose successful finish resumes the sweep; a warning when it does not
// finish). True when the start-up finished with the VNA_PR class active and its data scan loaded.
bool openAndAwaitStartup(SimulatedInstrument& instrument);
// Pauses the PR data scan and waits for the command queue to empty (the request in flight
// comes back). True when the queue is empty.
bool pauseAndDrain();
// For tests of the layers below that need a PR instrument at rest: waits for the calibration
// start-up of the PR class (whose end starts the sweep, also without a scan range among the options),
// then pauses the sweep and drains the queue. True when the queue is empty.
bool awaitCalibrationAndPause();
// Waits for the command queue to empty, without pausing (bounds: hangbound.h). True when it is empty.
bool drain();

} // namespace PRSweepSession
} // namespace TolvexTest
