// The SSA services end to end, in the whole start-up inside this process: a type-104 instrument on a
// pseudo-terminal is attached and sweeps by itself; four ranges are swept in turn; the generator
// goes to S21 and a through is recorded, after which a device under test reads in dB relative to
// it; a memory trace is kept, the sweep and the trace holder are written to files and read back; the
// instrument hangs up and appears again on another port (the through is gone, the file traces are
// read again); a PR instrument takes the line (the SSA class leaves) and the SSA instrument comes
// back: its file traces are reloaded from the profile in their order. Quitting ends with code 0, no box shown.

#include "app/appinitializer.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dmi/mdeviceid.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/ds/ssascangenerator.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatraceholderdata.h"
#include "core/services/ssa/trm/ssatracesstore.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/hangbound.h"
#include "tests/support/listedports.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/simulatedcalibpresets.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/ssasweepsession.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <yaml-cpp/yaml.h>

using ZData::EDeviceClasses;
using ZData::SSA::ESSAGeneratorMode;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::SSSACalibration;
using ZData::SSA::SSSADataScan;
using ZData::SSA::SSSATraces;
using ZData::SSA::DS::SSAScanPoint;
using ZData::SSA::TrM::SSATraceData;
using ZData::SSA::TrM::SSATracesStore;
namespace Session = TolvexTest::SSASweepSession;

namespace {

constexpr quint16 SCAN = 0xDA00;

float throughLevel(double f_hz)
{
    return float(-12.0 + f_hz / 2e9);
}

float deviceLevel(double f_hz)
{
    return float(-40.0 + f_hz / 1e9);
}

SSSADataScan& scan()
{
    return SSSADataScan::instance();
}

SSSACalibration& calib()
{
    return SSSACalibration::instance();
}

SSSATraces& traces()
{
    return SSSATraces::instance();
}

// The names of the store's entries, in order.
QStringList storeNames()
{
    QStringList names;
    SSATracesStore* store = traces().getTracesStore();
    for (int i = 0; store && i < store->getTracesCount(); ++i)
        names << store->getTrace(i)->getName();
    return names;
}

} // namespace

class TestSSAServicesE2E : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeSSAServices();

private:
    void script();
    void attach();
    void fourRanges();
    void throughCalibration();
    void traceFiles();
    void unplugAndPlugIn();
    void toPRClassAndBack();

    // An SSA instrument (type 104, id 1-2-3) sending the given levels.
    std::unique_ptr<TolvexTest::SimulatedInstrument> makeSSA(TolvexTest::SimulatedInstrument::LevelFunction level);
    // Hangs the serial line up as an unplugged instrument does; true when the link noticed.
    bool hangUp(TolvexTest::SimulatedInstrument& device);
    // Opens the port of the device as the connector dialog does and waits for the start-up of the class.
    void open(TolvexTest::SimulatedInstrument& device, EDeviceClasses device_class);

    std::unique_ptr<TolvexTest::SimulatedInstrument> _device;
    std::unique_ptr<TolvexTest::SimulatedInstrument> _plugged_again;
    std::unique_ptr<TolvexTest::SimulatedInstrument> _pr_device;
    std::unique_ptr<TolvexTest::SimulatedCalibPresets> _pr_presets;
    std::unique_ptr<TolvexTest::SimulatedInstrument> _back_again;
    std::shared_ptr<TolvexTest::ListedPorts> _ports;
    QString _sweep_path;
    QString _holder_path;
};

std::unique_ptr<TolvexTest::SimulatedInstrument>
TestSSAServicesE2E::makeSSA(TolvexTest::SimulatedInstrument::LevelFunction level)
{
    auto device = std::make_unique<TolvexTest::SimulatedInstrument>();
    device->enableSSAScan(std::move(level));
    return device;
}

bool TestSSAServicesE2E::hangUp(TolvexTest::SimulatedInstrument& device)
{
    auto& link = ZData::DM::SerialPort::instance();
    QSignalSpy lost(&link, &ZData::DM::SerialPort::signalLost);
    device.hangUp();
    // The port notices the hang-up as a zero-byte read, which it may report as a read error.
    if (!QTest::qWaitFor([&] { return lost.count() > 0; }, 1000))
        link.slotErrorOccurred(QSerialPort::ReadError);
    return QTest::qWaitFor([&] { return lost.count() > 0 && !link.isOpen(); }, TolvexTest::HANG_MS);
}

void TestSSAServicesE2E::open(TolvexTest::SimulatedInstrument& device, EDeviceClasses device_class)
{
    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    ZData::DM::SerialPort::instance().portName() = device.slavePath();
    ZData::DM::SerialPort::instance().open(QString());
    QTRY_COMPARE(startup.count(), 1);
    QTRY_COMPARE(ZCore::AppConfigurator::instance().getActiveDeviceClass(), device_class);
}

// Start-up: the SSA class comes up and sweeps range FIRST by itself.
void TestSSAServicesE2E::attach()
{
    open(*_device, EDeviceClasses::SSA);
    QTRY_VERIFY(_device->countOf(SCAN) >= 3);
    QVERIFY(!scan().isPaused());
    QVERIFY(scan().isOptionsParsed());
    QVERIFY(traces().getTracesStore());
    QVERIFY(!calib().isCalibrated());
}

// All four views on: the four ranges take turns, each in its own window.
void TestSSAServicesE2E::fourRanges()
{
    for (int r = 0; r < 4; ++r)
        if (!scan().isRangeShown(ESSARangeNo(r)))
            scan().updateActiveRangesCount(ESSARangeNo(r), true);
    QTRY_VERIFY(scan().hasScanData(ESSARangeNo::SECOND) && scan().hasScanData(ESSARangeNo::THIRD)
                && scan().hasScanData(ESSARangeNo::FOURTH));
    QVERIFY(Session::pauseAndDrain());
    const double windows[4][2] = {{24, 1000}, {1200, 4000}, {4100, 7200}, {7500, 9000}};
    for (int r = 0; r < 4; ++r) {
        const QVector<SSAScanPoint>& points = scan().getCurrentPoints(ESSARangeNo(r));
        QCOMPARE(points.size(), 1000);
        QCOMPARE(double(points.first().frequency), windows[r][0]);
        QVERIFY(points.last().frequency < windows[r][1] && points.last().frequency > windows[r][1] - 5.0);
    }
    scan().setIsPaused(false, true);
}

// S21 while sweeping, then the generator page's through: the next sweeps of a device under test
// read in dB relative to the through.
void TestSSAServicesE2E::throughCalibration()
{
    QVERIFY(Session::switchToS21());
    QCOMPARE(scan().getMaxRanges(), quint16(1));
    QVERIFY(Session::recordThrough());
    QVERIFY(scan().isCalibrationEnabled());
    QVERIFY(Session::pauseAndDrain());
    _device->setSSALevel(deviceLevel);
    QVERIFY(Session::sweepSlices(5));
    const QVector<SSAScanPoint>& processed = scan().getCurrentPoints(ESSARangeNo::FIRST);
    QCOMPARE(processed.size(), 500);
    QCOMPARE(processed.at(0).level, -27.98800277709961f);
    QCOMPARE(processed.at(499).level, -27.50096893310547f);
    QCOMPARE(scan().getRawPoints(ESSARangeNo::FIRST).at(0).level, deviceLevel(24e6));
}

// A memory trace; the sweep of FIRST to a file and back; the holder in the store and its curve to a
// file and back.
void TestSSAServicesE2E::traceFiles()
{
    SSATracesStore* store = traces().getTracesStore();
    QVERIFY(store);
    QVERIFY(traces().saveToMemory(ESSARangeNo::FIRST));
    const QVector<SSAScanPoint> processed = scan().getCurrentPoints(ESSARangeNo::FIRST);
    QVERIFY(traces().saveTraceFile(_sweep_path, ESSARangeNo::FIRST));
    QVERIFY(traces().readTraceFile(_sweep_path));
    scan().setTraceHolderData({QPointF(300.0, -71.5), QPointF(450.25, -62.75), QPointF(600.0, -66.0625)});
    traces().createTraceHolder();
    QVERIFY(traces().getTraceHolder());
    QVERIFY(traces().saveTraceHolderFile(_holder_path));
    QVERIFY(traces().readTraceFile(_holder_path));

    QCOMPARE(store->getTracesCount(), 4);
    QVERIFY(store->getTrace(0)->getName().startsWith(QStringLiteral("mem_")));
    QCOMPARE(store->getTrace(1)->getName(), QStringLiteral("sweep"));
    QCOMPARE(store->getTrace(2), static_cast<SSATraceData*>(traces().getTraceHolder()));
    QCOMPARE(store->getTrace(3)->getName(), QStringLiteral("holder"));
    const QVector<SSAScanPoint>& from_file = store->getTrace(1)->getData();
    QCOMPARE(from_file.size(), 500);
    // Levels are written with six decimals.
    for (int i = 0; i < from_file.size(); ++i)
        QVERIFY2(qAbs(from_file.at(i).level - processed.at(i).level) <= 1e-5f, qPrintable(QString::number(i)));
    const QVector<SSAScanPoint>& holder = store->getTrace(3)->getData();
    QCOMPARE(holder.size(), 3);
    QCOMPARE(holder.at(1).level, -62.75f);
    scan().setIsPaused(false, true);
}

// The line hangs up as an unplugged instrument's does and the same instrument appears on another
// port: the connection keeper opens it, the through is gone and the sweep runs on; the profile's
// restore reads the file traces again (the memory trace and the holder are not kept).
void TestSSAServicesE2E::unplugAndPlugIn()
{
    QVERIFY(hangUp(*_device));
    QVERIFY(!calib().isCalibrated());

    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    _plugged_again = makeSSA(deviceLevel);
    _ports->addInstrument(_plugged_again->slavePath());
    QTRY_VERIFY(startup.count() >= 1);
    QTRY_VERIFY(ZData::DM::SerialPort::instance().isOpen());
    QTRY_VERIFY(_plugged_again->countOf(SCAN) >= 6);
    QCOMPARE(ZCore::AppConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::SSA);
    QCOMPARE(scan().getScanGenerator()->getMode(), quint8(ESSAGeneratorMode::S21));
    QVERIFY(!calib().isCalibrated());
    QCOMPARE(storeNames(), (QStringList{"sweep", "holder"}));
    _ports->clear();
}

// A PR instrument takes the line: the SSA class leaves (its profile saved). The SSA instrument comes
// back: the traces files of the profile are read again, in their order; the memory trace and the
// holder are gone.
void TestSSAServicesE2E::toPRClassAndBack()
{
    QVERIFY(hangUp(*_plugged_again));
    _pr_device = std::make_unique<TolvexTest::SimulatedInstrument>();
    _pr_device->setDeviceId(4, 5, 6);
    _pr_device->setOptions(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=3"));
    _pr_device->enablePRScan();
    _pr_presets = std::make_unique<TolvexTest::SimulatedCalibPresets>(*_pr_device);
    _pr_presets->setPreset(0, TolvexTest::SimulatedCalibPresets::ideal(1000000, 8800000000, 1000));
    open(*_pr_device, EDeviceClasses::VNA_PR);
    QVERIFY(!traces().getTracesStore());
    QVERIFY(!scan().isLoaded());

    QVERIFY(hangUp(*_pr_device));
    _back_again = makeSSA(deviceLevel);
    open(*_back_again, EDeviceClasses::SSA);
    QTRY_VERIFY(_back_again->countOf(SCAN) >= 3);
    QCOMPARE(storeNames(), (QStringList{"sweep", "holder"}));
    QVERIFY(traces().getIgnoredTraceIndexes().isEmpty());
    QCOMPARE(traces().getTracesStore()->getTrace(0)->getData().size(), 500);
    QVERIFY(!traces().getTraceHolder());
}

void TestSSAServicesE2E::script()
{
    QTRY_VERIFY(ZApp::AppInitializer::instance().getMainWindow());
    attach();
    if (QTest::currentTestFailed())
        return;
    fourRanges();
    if (QTest::currentTestFailed())
        return;
    throughCalibration();
    if (QTest::currentTestFailed())
        return;
    traceFiles();
    if (QTest::currentTestFailed())
        return;
    unplugAndPlugIn();
    if (QTest::currentTestFailed())
        return;
    toPRClassAndBack();
}

void TestSSAServicesE2E::wholeSSAServices()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    _sweep_path = QDir(dir.path()).filePath(QStringLiteral("sweep.txt"));
    _holder_path = QDir(dir.path()).filePath(QStringLiteral("holder.txt"));
    TolvexTest::RecordingBoxPresenter boxes;
    _device = makeSSA(throughLevel);
    // The identification manager lists the ports the test gives it (a pseudo-terminal has no USB ids).
    _ports = std::make_shared<TolvexTest::ListedPorts>();
    ZData::MDeviceID::instance().setPortSource(_ports);

    TolvexTest::InProcessStartup startup;
    startup.setScript([this] { script(); });
    const int result = startup.run(180000);
    QCOMPARE(result, 0);
    QCOMPARE(boxes.count(), 0);

    // Quitting wrote the profile: both files listed in its Traces group, in order.
    const QString current = TolvexTest::appDataDir() + "/profiles/SSA/current.yaml";
    QVERIFY(QFile::exists(current));
    const YAML::Node loaded = YAML::LoadFile(current.toStdString())["Traces"]["loaded"];
    QVERIFY(loaded.IsMap());
    QCOMPARE(int(loaded.size()), 2);
    QCOMPARE(QString::fromStdString(loaded["0"]["path"].as<std::string>()), _sweep_path);
    QCOMPARE(QString::fromStdString(loaded["1"]["path"].as<std::string>()), _holder_path);
    ZData::MDeviceID::instance().setPortSource(nullptr);
}

TOLVEX_TEST_MAIN(TestSSAServicesE2E)
#include "tst_ssa_services_e2e.moc"
