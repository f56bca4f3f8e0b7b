/*
 * Drives the real PR services against a SimulatedInstrument through SerialSession. Environment
 * prepares the catalogue, the box presenter and the managers once per test case, and resetForTest
 * and closeAfterTest bracket each test. The waiting helpers block on signals, on the calibration
 * state or on the command queue, each bounded by HANG_MS, and pauseAndDrain and
 * awaitCalibrationAndPause both finish through drain.
 */
#include "tests/support/prsweepsession.h"

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/stm/msettings.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "tests/support/catalogue.h"
#include "tests/support/prcalibrationpeer.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/hangbound.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace TolvexTest {
namespace PRSweepSession {

Environment::Environment()
    : _catalogue(new ScopedCatalogue(QStringLiteral("en"))), _boxes(new RecordingBoxPresenter())
{
    SerialSession::initManagers();
    const bool settings = ZCore::MSettings::instance().init();
    const bool tcp = ZData::DM::TcpLink::instance().init();
    // The settings and TCP init calls run even when the catalogue failed to load; _ready is true
    // only if all three succeeded.
    _ready = _catalogue->isLoaded() && settings && tcp;
}

Environment::~Environment()
{
    _boxes.reset();
    _catalogue.reset();
}

void resetForTest(int reply_timeout_ms)
{
    SerialSession::reset(reply_timeout_ms);
    QFile::remove(ZCore::MSettings::instance().getProfilesRootDir() + QStringLiteral("/VNA_PR/current.yaml"));
    PRCalibrationPeer::setCalibState(ZData::PR::SPRCalibration::ECalibrationState::Idle);
}

void closeAfterTest()
{
    ZData::DM::TcpLink::instance().close();
    SerialSession::reset(0);
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
}

bool openAndAwaitStartup(SimulatedInstrument& instrument)
{
    // Both spies exist before the open, so signals emitted while the open is still running are
    // recorded.
    QSignalSpy finished(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    QSignalSpy calibrated(&ZData::PR::SPRCalibration::instance(), &ZData::PR::SPRCalibration::signalFinishedCalibration);
    if (!SerialSession::open(instrument))
        return false;
    // wait waits for a new emission, so a start-up signal already caught during the open still
    // counts through the isEmpty check.
    if (!finished.wait(TolvexTest::HANG_MS) && finished.isEmpty())
        return false;
    if (ZCore::AppConfigurator::instance().getActiveDeviceClass() != ZData::EDeviceClasses::VNA_PR
        || !ZData::PR::SPRDataScan::instance().isLoaded())
        return false;
    // A missing calibration finish only logs a warning; it does not make the start-up fail.
    if (calibrated.isEmpty() && !calibrated.wait(TolvexTest::HANG_MS))
        qWarning("calibration start-up did not finish");
    return true;
}

bool drain()
{
    QElapsedTimer clock;
    clock.start();
    // Polls every 5 ms while processing events, which lets replies arrive and the queue empty; the
    // loop gives up after HANG_MS.
    while (!ZData::DM::CommandQueue::instance().isEmpty() && clock.elapsed() < TolvexTest::HANG_MS)
        QTest::qWait(5);
    return ZData::DM::CommandQueue::instance().isEmpty();
}

bool awaitCalibrationAndPause()
{
    const bool calibrated = QTest::qWaitFor(
        [] {
            return ZData::PR::SPRCalibration::instance().getCalibState()
                   == ZData::PR::SPRCalibration::ECalibrationState::Success;
        },
        TolvexTest::HANG_MS);
    // The sweep is paused and drained even when calibration never reached Success, and both
    // results must hold for true.
    return pauseAndDrain() && calibrated;
}

bool pauseAndDrain()
{
    ZData::PR::SPRDataScan::instance().setIsPaused(true, true);
    return drain();
}

} // namespace PRSweepSession
} // namespace TolvexTest
