#include "tests/support/vrsweepsession.h"

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/stm/msettings.h"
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
    if (!SerialSession::open(instrument))
        return false;
    if (!finished.wait(HANG_MS) && finished.isEmpty())
        return false;
    return ZCore::AppConfigurator::instance().getActiveDeviceClass() == ZData::EDeviceClasses::VNA_VR
        && ZData::VR::SVRDataScan::instance().isLoaded();
}

bool pauseAndDrain()
{
    ZData::VR::SVRDataScan::instance().setIsPaused(true, true);
    return PRSweepSession::drain();
}

} // namespace VRSweepSession
} // namespace TolvexTest
