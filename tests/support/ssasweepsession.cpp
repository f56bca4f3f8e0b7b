/*
 * Steps a test through an SSA session on the simulated serial link, using the real singleton
 * services. resetForTest clears the serial session and the saved profile, and openAndAwaitStartup
 * opens the instrument and waits for start-up. The other helpers pause, resume, switch the
 * generator or record a through calibration, each waiting on a signal for at most HANG_MS. They
 * return false on a timeout rather than failing the test, so the caller checks the result with
 * QVERIFY.
 */
#include "tests/support/ssasweepsession.h"

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/stm/msettings.h"
#include "core/services/ssa/ds/ssascangenerator.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadatascan.h"
#include "tests/support/hangbound.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"

#include <QDataStream>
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
    // The old profile is removed first, so an empty profile_yaml leaves the class with no saved
    // profile and it starts with its defaults.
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
    // The spy may already hold the signal if start-up finished during open; a timeout then still
    // counts as success.
    if (!finished.wait(TolvexTest::HANG_MS) && finished.isEmpty())
        return false;
    // Success also needs SSA to be the active class and the data scan loaded, not just a finished
    // start-up.
    return ZCore::AppConfigurator::instance().getActiveDeviceClass() == ZData::EDeviceClasses::SSA
        && ZData::SSA::SSSADataScan::instance().isLoaded();
}

bool pauseAndDrain()
{
    ZData::SSA::SSSADataScan::instance().setIsPaused(true, true);
    return PRSweepSession::drain();
}

bool sweepSlices(int n)
{
    auto& scan = ZData::SSA::SSSADataScan::instance();
    QSignalSpy parsed(&scan, &ZData::SSA::SSSADataScan::signalParsedScanRangeData);
    scan.setIsPaused(false, true);
    // Only slices parsed after the spy was created count; each wait is bounded, so a stalled sweep
    // returns false.
    while (parsed.count() < n)
        if (!parsed.wait(TolvexTest::HANG_MS))
            return false;
    return pauseAndDrain();
}

bool switchToS21()
{
    ZData::SSA::DS::SSAScanGenerator* generator = ZData::SSA::SSSADataScan::instance().getScanGenerator();
    if (!generator)
        return false;
    const quint8 s21 = quint8(ZData::SSA::ESSAGeneratorMode::S21);
    QSignalSpy changed(generator, &ZData::SSA::DS::SSAScanGenerator::signalModeChanged);
    generator->setMode(s21);
    // setMode can emit at once while paused, so the spy is checked before waiting.
    if (changed.isEmpty() && !changed.wait(TolvexTest::HANG_MS))
        return false;
    return generator->getMode() == s21;
}

bool recordThrough()
{
    auto& scan = ZData::SSA::SSSADataScan::instance();
    auto& calib = ZData::SSA::SSSACalibration::instance();
    QSignalSpy finished(&calib, &ZData::SSA::SSSACalibration::signalFinishedCalibration);
    // The connection lives on the heap so the handler can disconnect itself: setupCalibration runs
    // once, at the first finished iteration after this point.
    auto* connection = new QMetaObject::Connection;
    *connection = QObject::connect(&scan, &ZData::SSA::SSSADataScan::signalFinishedIteration, &calib,
                                   [connection, &calib] {
                                       QObject::disconnect(*connection);
                                       delete connection;
                                       calib.setupCalibration();
                                   });
    // The handler is connected before the rewind, so the iteration's finish cannot be missed.
    scan.requestRewind(ZData::SSA::ESSARangeNo::FIRST);
    if (finished.isEmpty() && !finished.wait(TolvexTest::HANG_MS))
        return false;
    return calib.isCalibrated();
}

// Produces the same byte layout as SSAReplyFeed::scanReply without the header: all frequencies as
// float MHz, then all levels.
QByteArray scanPayload(const QVector<ZData::SSA::DS::SSAScanPoint>& points)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
    for (const ZData::SSA::DS::SSAScanPoint& p : points)
        stream << p.frequency;
    for (const ZData::SSA::DS::SSAScanPoint& p : points)
        stream << p.level;
    return payload;
}

} // namespace SSASweepSession
} // namespace TolvexTest
