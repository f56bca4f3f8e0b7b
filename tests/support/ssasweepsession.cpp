#include "tests/support/ssasweepsession.h"

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/stm/msettings.h"
#include "core/services/ssa/sssadatascan.h"
#include "tests/support/hangbound.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace TolvexTest {
namespace SSASweepSession {

void resetForTest(int reply_timeout_ms, const QString& profile_yaml)
{
    SerialSession::reset(reply_timeout_ms);
    const QString dir = ZCore::MSettings::instance().getProfilesRootDir() + QStringLiteral("/SSA");
    const QString path = dir + QStringLiteral("/current.yaml");
    QFile::remove(path);
    if (profile_yaml.isEmpty())
        return;
    QDir().mkpath(dir);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(profile_yaml.toUtf8());
}

bool openAndAwaitStartup(SimulatedInstrument& instrument)
{
    QSignalSpy finished(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    if (!SerialSession::open(instrument))
        return false;
    if (!finished.wait(TolvexTest::HANG_MS) && finished.isEmpty())
        return false;
    return ZCore::AppConfigurator::instance().getActiveDeviceClass() == ZData::EDeviceClasses::SSA
        && ZData::SSA::SSSADataScan::instance().isLoaded();
}

bool pauseAndDrain()
{
    ZData::SSA::SSSADataScan::instance().setIsPaused(true, true);
    return PRSweepSession::drain();
}

} // namespace SSASweepSession
} // namespace TolvexTest
