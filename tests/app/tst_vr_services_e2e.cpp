// The VR services end to end, in the whole start-up inside this process: a type-8 instrument (id
// 1-2-3) on a pseudo-terminal with its VR scan and its calibration slots (slot 0: an ideal 1-6200
// MHz factory calibration). The start-up reads the factory calibration and the sweep runs by itself;
// OPEN, SHORT and LOAD are measured through an error box (autosaved), a 25-ohm device then reads
// -1/3; the calibration is written to slot 1 and read back; the sweep is saved to a ".s1p" file and
// read back, and a memory trace kept; the instrument hangs up and the same instrument appears on
// another port: the factory read runs again, the autosave is restored and the sweep is corrected
// again. Quitting ends with code 0 and leaves the trace file listed in the profile.

#include "app/appinitializer.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dmi/mdeviceid.h"
#include "core/services/VR/cal/vrcalibdata.h"
#include "core/services/VR/cal/vrcalibtransfer.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/hangbound.h"
#include "tests/support/listedports.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/simulatedvrcalibslots.h"
#include "tests/support/testmain.h"
#include "tests/support/vrsweepsession.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <yaml-cpp/yaml.h>

using ZData::EDeviceClasses;
using ZData::VR::SVRCalibration;
using ZData::VR::SVRDataScan;
using ZData::VR::SVRTraces;
using ZData::VR::CAL::EVRCalibrationType;
using cf = std::complex<float>;
using Slots = TolvexTest::SimulatedVRCalibSlots;
namespace Session = TolvexTest::VRSweepSession;

namespace {

constexpr quint16 SCAN = 0xDA00;
const cf DUT_25_OHM(-1.0f / 3.0f, 0.0f);

bool isSlotCommand(quint16 command)
{
    return (command & 0xFFF0u) == 0xFCA0u || (command & 0xFFF0u) == 0xFCB0u;
}

SVRCalibration& calib()
{
    return SVRCalibration::instance();
}

} // namespace

class TestVRServicesE2E : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeVRServices();

private:
    void script();
    void attach();
    void calibrate();
    void writeAndReadBack();
    void traces();
    void unplugAndPlugIn();

    // A type-8 instrument with id 1-2-3 whose slot 0 holds the factory calibration.
    void makeInstrument(std::unique_ptr<TolvexTest::SimulatedInstrument>& device, std::unique_ptr<Slots>& calib_slots);
    // The slot commands the instrument received before its first scan request, by command.
    QMap<quint16, int> commandsBeforeSweep(const TolvexTest::SimulatedInstrument& device) const;
    // Every processed point of one whole sweep is the device's reflection.
    void sweepIsCorrected();

    std::unique_ptr<TolvexTest::SimulatedInstrument> _device;
    std::unique_ptr<Slots> _slots;
    std::unique_ptr<TolvexTest::SimulatedInstrument> _plugged_again;
    std::unique_ptr<Slots> _slots_again;
    std::shared_ptr<TolvexTest::ListedPorts> _ports;
    bool _box = false;
    cf _dut{0.2f, -0.1f};
    QString _trace_path;
};

void TestVRServicesE2E::makeInstrument(std::unique_ptr<TolvexTest::SimulatedInstrument>& device,
                                       std::unique_ptr<Slots>& calib_slots)
{
    device = std::make_unique<TolvexTest::SimulatedInstrument>();
    QVERIFY(device->isValid());
    device->setOptions(QStringLiteral("SR=1000000,6200000000;BW=1,10,100;PR=4"));
    device->enableVRScan([this](quint64) { return _box ? Session::throughErrorBox(_dut) : _dut; });
    calib_slots = std::make_unique<Slots>(*device);
    calib_slots->setSlot(0, Slots::ideal(1000000, 6200000000, 1000));
}

QMap<quint16, int> TestVRServicesE2E::commandsBeforeSweep(const TolvexTest::SimulatedInstrument& device) const
{
    QMap<quint16, int> counts;
    for (const TolvexTest::ReceivedFrame& f : device.frames()) {
        if (f.command == SCAN)
            break;
        if (isSlotCommand(f.command))
            ++counts[f.command];
    }
    return counts;
}

void TestVRServicesE2E::sweepIsCorrected()
{
    _dut = DUT_25_OHM;
    const QVector<ZData::TScanPoint> points = Session::sweepOnce();
    QCOMPARE(points.size(), 1000);
    for (const ZData::TScanPoint& p : points)
        QVERIFY2(std::abs(p.value - DUT_25_OHM) <= 1e-5f,
                 qPrintable(QStringLiteral("%1: %2 %3").arg(p.frequency_hz).arg(p.value.real()).arg(p.value.imag())));
}

// Start-up: the 41 commands of the factory read, then the sweep by itself.
void TestVRServicesE2E::attach()
{
    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    ZData::DM::SerialPort::instance().portName() = _device->slavePath();
    ZData::DM::SerialPort::instance().open(QString());
    QTRY_COMPARE(startup.count(), 1);
    QTRY_COMPARE(ZCore::AppConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::VNA_VR);
    QTRY_VERIFY(_device->countOf(SCAN) >= 3);
    const QMap<quint16, int> expected{{0xFCA0, 1}, {0xFCA1, 25}, {0xFCA2, 7}, {0xFCB3, 8}};
    QCOMPARE(commandsBeforeSweep(*_device), expected);
    QVERIFY(!SVRDataScan::instance().isPaused());
    QCOMPARE(int(calib().getCalibData()->getCalibrationType()), 0);
}

// OPEN, SHORT and LOAD through the error box (each after requestRewind): the autosave, then the
// corrected 25-ohm device.
void TestVRServicesE2E::calibrate()
{
    _box = true;
    const QList<QPair<EVRCalibrationType, cf>> standards{
        {EVRCalibrationType::OPEN, cf(1, 0)}, {EVRCalibrationType::SHORT, cf(-1, 0)}, {EVRCalibrationType::LOAD, cf(0, 0)}};
    for (const auto& standard : standards) {
        _dut = standard.second;
        QCOMPARE(Session::measureStandard(*_device, standard.first), 9);
    }
    QCOMPARE(int(calib().getCalibData()->getCalibrationType()), 7);
    const QString autosave = TolvexTest::appDataDir() + QStringLiteral("/calibs/VNA_VR/1-2-3/autosave.cbinx");
    QCOMPARE(QFileInfo(autosave).size(), qint64(30596));
    sweepIsCorrected();
}

// The calibration written to slot 1 (36 commands) and read back.
void TestVRServicesE2E::writeAndReadBack()
{
    QVERIFY(Session::pauseAndDrain());
    ZData::VR::CAL::VRCalibTransfer* transfer = calib().getCalibTransfer();
    const int from = _device->frames().size();
    QSignalSpy sent(transfer, &ZData::VR::CAL::VRCalibTransfer::signalFinishedSendCalibData);
    transfer->setTargetCalibIdx(1);
    transfer->initSendCalibData();
    QTRY_COMPARE(sent.count(), 1);
    int written = 0;
    for (int i = from; i < _device->frames().size(); ++i)
        if (isSlotCommand(_device->frames().at(i).command)) {
            ++written;
            QCOMPARE(_device->frames().at(i).options, quint16(1));
        }
    QCOMPARE(written, 36);

    QSignalSpy read(transfer, &ZData::VR::CAL::VRCalibTransfer::signalFinishedRequestCalibData);
    transfer->initRequestCalibData();
    QTRY_COMPARE(read.count(), 1);
    QCOMPARE(calib().getCalibData()->displayName(), QStringLiteral("slot #1"));
    QCOMPARE(int(calib().getCalibData()->getCalibrationType()), 7);
    sweepIsCorrected();
}

// The sweep saved as ".s1p" and read back; a memory trace.
void TestVRServicesE2E::traces()
{
    QVERIFY(Session::pauseAndDrain());
    _dut = DUT_25_OHM;
    // One sweep from the range's start, stopped at its end.
    QObject context;
    connect(&SVRDataScan::instance(), &ZData::Abstract::ASDataScan::signalProcessedLastSlice, &context,
            [] { SVRDataScan::instance().setIsPaused(true, true); });
    SVRDataScan::instance().setIsPaused(false, true);
    QTRY_VERIFY(SVRDataScan::instance().isPaused() && SVRDataScan::instance().getProcessedPointsCount() == 1000);
    context.disconnect();
    const QVector<ZData::TScanPoint> processed = SVRDataScan::instance().getProcessedPoints();

    SVRTraces& traces = SVRTraces::instance();
    QVERIFY(traces.saveTraceFile(_trace_path));
    QVERIFY(traces.readTraceFile(_trace_path));
    QVERIFY(traces.saveToMemory());
    ZData::VR::TrM::VRTracesStore* store = traces.getTracesStore();
    QCOMPARE(store->getTracesCount(), 2);
    const ZData::VR::TrM::VRTraceData* file_trace = store->getTrace(0);
    QVERIFY(file_trace->isLoadedFromFile());
    QCOMPARE(file_trace->getChannelData().size(), 1000);
    for (int i = 0; i < 1000; ++i) {
        const ZData::TScanPoint& p = file_trace->getChannelData().at(i);
        QCOMPARE(p.frequency_hz, processed.at(i).frequency_hz);
        QVERIFY2(std::abs(p.value - processed.at(i).value) <= 1e-6f, qPrintable(QString::number(i)));
    }
    QVERIFY(!store->getTrace(1)->isLoadedFromFile());
    SVRDataScan::instance().setIsPaused(false, true);
}

// The line hangs up as an unplugged instrument's does; the same instrument (same id) appears on
// another port and the connection keeper opens it: the factory read again, the autosave restored,
// the sweep corrected again.
void TestVRServicesE2E::unplugAndPlugIn()
{
    auto& link = ZData::DM::SerialPort::instance();
    QSignalSpy lost(&link, &ZData::DM::SerialPort::signalLost);
    _device->hangUp();
    // The port notices the hang-up as a zero-byte read, which it may report as a read error.
    if (!QTest::qWaitFor([&] { return lost.count() > 0; }, 1000))
        link.slotErrorOccurred(QSerialPort::ReadError);
    QTRY_COMPARE(lost.count(), 1);
    QVERIFY(!link.isOpen());

    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    QSignalSpy finished(&calib(), &SVRCalibration::signalFinishedCalibration);
    makeInstrument(_plugged_again, _slots_again);
    _slots_again->setSlot(1, _slots->slot(1));
    _ports->addInstrument(_plugged_again->slavePath());
    QTRY_VERIFY(startup.count() >= 1);
    QTRY_VERIFY(link.isOpen());
    QTRY_VERIFY(_plugged_again->countOf(SCAN) >= 3);
    const QMap<quint16, int> expected{{0xFCA0, 1}, {0xFCA1, 25}, {0xFCA2, 7}, {0xFCB3, 16}};
    QCOMPARE(commandsBeforeSweep(*_plugged_again), expected); // the read, then the restored file's tables
    QVERIFY(!finished.isEmpty());
    QCOMPARE(calib().getCalibData()->displayName(), QStringLiteral("autosave.cbinx"));
    QCOMPARE(int(calib().getCalibData()->getCalibrationType()), 7);
    sweepIsCorrected();
}

void TestVRServicesE2E::script()
{
    QTRY_VERIFY(ZApp::AppInitializer::instance().getMainWindow());
    attach();
    if (QTest::currentTestFailed())
        return;
    calibrate();
    if (QTest::currentTestFailed())
        return;
    writeAndReadBack();
    if (QTest::currentTestFailed())
        return;
    traces();
    if (QTest::currentTestFailed())
        return;
    unplugAndPlugIn();
}

void TestVRServicesE2E::wholeVRServices()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    _trace_path = QDir(dir.path()).filePath(QStringLiteral("sweep.s1p"));
    TolvexTest::RecordingBoxPresenter boxes;
    makeInstrument(_device, _slots);
    // The identification manager lists the ports the test gives it (a pseudo-terminal has no USB ids).
    _ports = std::make_shared<TolvexTest::ListedPorts>();
    ZData::MDeviceID::instance().setPortSource(_ports);

    TolvexTest::InProcessStartup startup;
    startup.setScript([this] { script(); });
    const int result = startup.run(180000);
    QCOMPARE(result, 0);
    QCOMPARE(boxes.count(), 0);

    // Quitting wrote the profile: the file trace is listed in its Traces group.
    const QString current = TolvexTest::appDataDir() + "/profiles/VNA_VR/current.yaml";
    QVERIFY(QFile::exists(current));
    const YAML::Node loaded = YAML::LoadFile(current.toStdString())["Traces"]["loaded"];
    QVERIFY(loaded.IsMap());
    QCOMPARE(int(loaded.size()), 1);
    QCOMPARE(QString::fromStdString(loaded["0"]["path"].as<std::string>()), _trace_path);
    ZData::MDeviceID::instance().setPortSource(nullptr);
}

TOLVEX_TEST_MAIN(TestVRServicesE2E)
#include "tst_vr_services_e2e.moc"
