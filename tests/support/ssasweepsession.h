#pragma once

// Fixture for tests that sweep a SimulatedInstrument with the real SSA services over a serial link
// (built on SerialSession), as PRSweepSession does for the PR class:
//
//   _env.reset(new TolvexTest::PRSweepSession::Environment()); // in initTestCase
//   TolvexTest::SSASweepSession::resetForTest();             // in init()
//   TolvexTest::SimulatedInstrument instrument;
//   instrument.enableSSAScan();                              // type 104 with SSA options
//   QVERIFY(TolvexTest::SSASweepSession::openAndAwaitStartup(instrument));
//   QVERIFY(TolvexTest::SSASweepSession::pauseAndDrain());   // paused, nothing in flight
//   ...
//   TolvexTest::PRSweepSession::closeAfterTest();            // in cleanup()

#include "core/services/ssa/ds/ssascanpoint.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace TolvexTest {

class SimulatedInstrument;

namespace SSASweepSession {

// Before a test: SerialSession::reset(reply_timeout_ms) and no saved SSA profile (the class comes up
// with its defaults), or the given YAML text as the saved profile.
void resetForTest(int reply_timeout_ms = 2000, const QString& profile_yaml = QString());
// Opens the instrument and waits for the device start-up. True when it finished with the SSA class
// active and its data scan loaded.
bool openAndAwaitStartup(SimulatedInstrument& instrument);
// Pauses the SSA data scan and waits for the command queue to empty. True when it is empty.
bool pauseAndDrain();
// Resumes the sweep until n more slices were parsed, then pauses and drains. True when the queue is
// then empty.
bool sweepSlices(int n);
// Puts the tracking generator in S21 (applied at once while paused, at the iteration's end while
// sweeping) and waits until it applied; the sweep then runs. True when the mode is S21.
bool switchToS21();
// The generator page's through calibration: a one-shot handler on the data scan's
// signalFinishedIteration that calls setupCalibration, then requestRewind(FIRST); waits for
// signalFinishedCalibration. True when the calibration service then reports a calibration.
bool recordThrough();
// The payload of a 0xDA00 reply carrying these points: n float32 MHz, then n float32 dBm
// (little-endian), for a test's own responder.
QByteArray scanPayload(const QVector<ZData::SSA::DS::SSAScanPoint>& points);

} // namespace SSASweepSession
} // namespace TolvexTest
