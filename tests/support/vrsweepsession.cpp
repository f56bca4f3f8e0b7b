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

namespace TolvexTest {
namespace VRSweepSession {

void resetForTest(int reply_timeout_ms)
{
    SerialSession::reset(reply_timeout_ms);
    QFile::remove(ZCore::MSettings::instance().getProfilesRootDir() + QStringLiteral("/VNA_VR/current.yaml"));
}

bool openAndAwaitStartup(SimulatedInstrument& instrument)
{
    QSignalSpy finished(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    QSignalSpy calibrated(&ZData::VR::SVRCalibration::instance(), &ZData::VR::SVRCalibration::signalFinishedCalibration);
    if (!SerialSession::open(instrument))
        return false;
    if (!finished.wait(5000) && finished.isEmpty())
        return false;
    if (ZCore::AppConfigurator::instance().getActiveDeviceClass() != ZData::EDeviceClasses::VNA_VR
        || !ZData::VR::SVRDataScan::instance().isLoaded())
        return false;
    // The calibration start-up (factory read, last used file) ends the start-up and lets the sweep run.
    return !calibrated.isEmpty() || calibrated.wait(TolvexTest::HANG_MS) || !calibrated.isEmpty();
}

bool pauseAndDrain()
{
    ZData::VR::SVRDataScan& scan = ZData::VR::SVRDataScan::instance();
    scan.setIsPaused(true, true);
    if (!PRSweepSession::drain())
        return false;
    // The next sweep starts at the range's first slice with its progress at 0.
    scan.requestRewind();
    scan.resetProgress();
    return true;
}

} // namespace VRSweepSession
} // namespace TolvexTest
