/*
 * Drives the real VR services against a `SimulatedInstrument` for sweep and calibration tests.
 * Each helper starts an action on the `SVRDataScan` or `SVRCalibration` singleton and then spins
 * the event loop until the matching signal arrives or the `HANG_MS` bound runs out. Tests are
 * expected to call `resetForTest` first, then `openAndAwaitStartup`, and usually `pauseAndDrain`
 * before measuring or sweeping. `throughErrorBox` models the reflection the simulated instrument
 * reports, so tests can compare it with corrected results.
 */
#include "tests/support/vrsweepsession.h"

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/stm/msettings.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "tests/support/hangbound.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace TolvexTest {
namespace VRSweepSession {

void resetForTest(int reply_timeout_ms)
{
    SerialSession::reset(reply_timeout_ms);
    QFile::remove(ZCore::MSettings::instance().getProfilesRootDir() + QStringLiteral("/VNA_VR/current.yaml"));
}

bool openAndAwaitStartup(SimulatedInstrument& instrument)
{
    // Both spies exist before the port is opened, so signals emitted during `open` are recorded.
    QSignalSpy finished(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    QSignalSpy calibrated(&ZData::VR::SVRCalibration::instance(), &ZData::VR::SVRCalibration::signalFinishedCalibration);
    if (!SerialSession::open(instrument))
        return false;
    // A start-up signal already recorded during `open` still counts, even when `wait` then reports
    // a timeout.
    if (!finished.wait(HANG_MS) && finished.isEmpty())
        return false;
    if (ZCore::AppConfigurator::instance().getActiveDeviceClass() != ZData::EDeviceClasses::VNA_VR
        || !ZData::VR::SVRDataScan::instance().isLoaded())
        return false;
    // The calibration start-up (factory read, last used file) ends the start-up and lets the sweep run.
    return !calibrated.isEmpty() || calibrated.wait(TolvexTest::HANG_MS) || !calibrated.isEmpty();
}

std::complex<float> throughErrorBox(std::complex<float> g)
{
    const std::complex<double> ed(0.05, -0.02), es(0.1, 0.05), er(0.9, -0.1);
    const std::complex<double> gd(g.real(), g.imag());
    // One-port error model m = Ed + Er·g/(1 − Es·g). For g = 0, m = Ed = (0.05, −0.02); for g = 1,
    // Er/(1 − Es) ≈ (1.003, −0.055), so m ≈ (1.053, −0.075).
    const std::complex<double> m = ed + er * gd / (1.0 - es * gd);
    return std::complex<float>(float(m.real()), float(m.imag()));
}

int measureStandard(SimulatedInstrument& instrument, ZData::VR::CAL::EVRCalibrationType type)
{
    ZData::VR::SVRDataScan& scan = ZData::VR::SVRDataScan::instance();
    ZData::VR::SVRCalibration& calib = ZData::VR::SVRCalibration::instance();
    QSignalSpy iteration(&scan, &ZData::Abstract::ASDataScan::signalFinishedIteration);
    scan.requestRewind();
    // Waiting for the end of the running iteration keeps requests from that iteration out of the
    // count taken next.
    if (!QTest::qWaitFor([&] { return !iteration.isEmpty(); }, TolvexTest::HANG_MS))
        return -1;
    const int before = instrument.countOf(0xDA00);
    int at_finish = -1;
    // The connection lives only as long as this local object, so the lambda, which captures locals
    // by reference, cannot run after the function returns.
    QObject context;
    QObject::connect(&calib, &ZData::VR::SVRCalibration::signalFinishedCalibType, &context,
                     [&] { at_finish = instrument.countOf(0xDA00); });
    calib.setupCalibration(type);
    // `at_finish` stays −1 until `signalFinishedCalibType` arrives, so reaching 0 or more marks
    // the end of the standard.
    if (!QTest::qWaitFor([&] { return at_finish >= 0; }, TolvexTest::HANG_MS))
        return -1;
    return at_finish - before;
}

QVector<ZData::TScanPoint> sweepOnce()
{
    ZData::VR::SVRDataScan& scan = ZData::VR::SVRDataScan::instance();
    QSignalSpy iteration(&scan, &ZData::Abstract::ASDataScan::signalFinishedIteration);
    scan.requestRewind();
    if (!QTest::qWaitFor([&] { return !iteration.isEmpty(); }, TolvexTest::HANG_MS))
        return {};
    // This spy is created only after the rewind's iteration has ended, so it sees only the last
    // slice of the new sweep.
    QSignalSpy last(&scan, &ZData::Abstract::ASDataScan::signalProcessedLastSlice);
    scan.setIsPaused(false, true);
    if (!QTest::qWaitFor([&] { return !last.isEmpty(); }, TolvexTest::HANG_MS))
        return {};
    return scan.getProcessedPoints();
}

bool pauseAndDrain()
{
    ZData::VR::SVRDataScan& scan = ZData::VR::SVRDataScan::instance();
    scan.setIsPaused(true, true);
    // Returns without rewinding when the queue does not empty in time.
    if (!PRSweepSession::drain())
        return false;
    // The next sweep starts at the range's first slice with its progress at 0.
    scan.requestRewind();
    scan.resetProgress();
    return true;
}

} // namespace VRSweepSession
} // namespace TolvexTest
