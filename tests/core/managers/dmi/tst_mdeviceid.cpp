// The identification manager over simulated instruments on pseudo-terminals, listed through a test
// port list: the port filters, the probe limit, the device table, removal of lost devices and the
// scanning switch.

#include "core/managers/dm/serialport.h"
#include "core/managers/dmi/mdeviceid.h"
#include "tests/support/catalogue.h"
#include "tests/support/listedports.h"
#include "tests/support/messagecapture.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

using ZData::MDeviceID;
using ZData::DMI::IDDeviceInfo;
using ZData::DMI::TPortCandidate;
using TolvexTest::InstrumentFault;
using TolvexTest::ListedPorts;
using TolvexTest::SimulatedInstrument;
namespace Session = TolvexTest::SerialSession;

namespace {

// Command code of the identification request that each probe sends first. Faults keyed on it make
// an instrument ignore that request, and `countOf(ID)` counts how many such requests it received.
constexpr quint16 ID = 0xD008;
// Scan period that replaces the 2000 ms default checked in initTestCase. The waits below are sized
// in multiples of it, e.g. `3 * SCAN_MS + 1000` = 1900 ms covers two periods with margin.
constexpr int SCAN_MS = 300;
// Probe timeout that replaces the 1800 ms default. Cleanup sets it again because some tests switch
// it to 0.
constexpr uint PROBE_MS = 250;

// The manager's announcements in order: "scan", "identified <port>", "removed <id>".
struct EventLog
{
    // Filled by the lambdas below in emission order, so tests can compare whole sequences, not
    // just counts.
    QStringList events;
    // Kept so the destructor can cut every link. The lambdas capture `this`, and the manager is a
    // singleton that outlives each log, so a left-over connection would write into a destroyed
    // object.
    QList<QMetaObject::Connection> connections;

    // Connects to the singleton at construction, so a log sees only what the manager emits after
    // it was created.
    EventLog()
    {
        auto& manager = MDeviceID::instance();
        connections << QObject::connect(&manager, &MDeviceID::signalPerformingScan,
                                        [this] { events << QStringLiteral("scan"); });
        connections << QObject::connect(&manager, &MDeviceID::signalIdentifiedDevice,
                                        [this](const IDDeviceInfo& info) {
                                            events << QStringLiteral("identified ") + info.port_name;
                                        });
        connections << QObject::connect(&manager, &MDeviceID::signalRemovingDevice,
                                        [this](const IDDeviceInfo& info) {
                                            events << QStringLiteral("removed ") + info.device_id;
                                        });
    }
    // Disconnects each stored connection explicitly, because the connections have no receiver
    // object whose destruction would end them.
    ~EventLog()
    {
        for (const auto& c : connections)
            QObject::disconnect(c);
    }
    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& e : events)
            n += e.startsWith(prefix) ? 1 : 0;
        return n;
    }
};

} // namespace

class TestMDeviceID : public QObject
{
    Q_OBJECT

    MDeviceID& manager() { return MDeviceID::instance(); }
    // Size of the pool's used list, i.e. how many probes are out running against ports at this
    // moment.
    int probesInUse() { return manager().probes()->usedList().size(); }

    // Handed to the manager through setPortSource in initTestCase, so each later add or clear here
    // changes what the manager's next cycle lists.
    std::shared_ptr<ListedPorts> _ports = std::make_shared<ListedPorts>();
    // The instruments of the running test. They live until cleanup has closed the link and reclaimed
    // the probes, so no port of ours stays open (and locked) on a pseudo-terminal that is gone.
    std::vector<std::unique_ptr<SimulatedInstrument>> _instruments;

    // The vector holds unique_ptrs, so an instrument keeps its address when the vector grows. The
    // reference returned here stays valid after later calls, until cleanup clears the vector.
    SimulatedInstrument& newInstrument()
    {
        _instruments.push_back(std::make_unique<SimulatedInstrument>());
        return *_instruments.back();
    }
    // English catalogue for the fixture's lifetime, so the logged texts compared below (class,
    // type and state names) come out in English.
    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};

private slots:
    // Reads the defaults first: no probes before init, 10 free probes, a 2000 ms period, an 1800
    // ms probe timeout and an idle timer. Only then does it attach the test port list and shorten
    // both times, since the setters would hide the defaults.
    void initTestCase()
    {
        Session::initManagers();
        QVERIFY(manager().probes() == nullptr);
        QVERIFY(manager().init());
        QCOMPARE(manager().tag(), QStringLiteral("MDeviceID"));
        QCOMPARE(manager().probes()->freeList().size(), 10);
        QCOMPARE(manager().scanInterval(), 2000);
        QCOMPARE(manager().probes()->freeList().first()->timeout(), 1800u);
        QVERIFY(!manager().isScanTimerActive());
        manager().setPortSource(_ports);
        manager().setScanInterval(SCAN_MS);
        manager().setProbeTimeout(PROBE_MS);
    }

    void init() { Session::reset(200); }

    // startScanning runs one cycle itself and slotPerformScan runs the second. By then any device
    // seen before is gone, whatever the test left in the table.
    void cleanup()
    {
        // Two cycles over an empty list empty the table; then scanning stops.
        _ports->clear();
        // Some tests set a timeout of 0, under which silent probes never finish; restoring it
        // keeps later tests from inheriting stuck probes.
        manager().setProbeTimeout(PROBE_MS);
        manager().startScanning();
        manager().slotPerformScan();
        QVERIFY(manager().devices().isEmpty());
        manager().stopScanning();
        Session::reset(0);
        // Cleared last, after the stop has reclaimed the probes and the session reset, so no port
        // of ours stays open on a pseudo-terminal when it disappears.
        _instruments.clear();
    }

    // Runs first: scanning is on from construction, so the link's signals start the period.
    void linkOpeningStartsTheScanBeforeAnyStart()
    {
        // initTestCase never called startScanning, yet scanning already reports on.
        QVERIFY(manager().isScanning());
        TolvexTest::FakeServer server;
        SimulatedInstrument& instrument = newInstrument();
        _ports->addInstrument(instrument.slavePath());
        QSignalSpy scans(&manager(), &MDeviceID::signalPerformingScan);
        QSignalSpy opened(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalOpened);
        // The instrument is on the port list and also opened by the link. Opening alone triggers
        // exactly one cycle and starts the period timer.
        QVERIFY(Session::open(instrument));
        QVERIFY(opened.wait(TolvexTest::HANG_MS));
        QCOMPARE(scans.count(), 1);
        QVERIFY(manager().isScanTimerActive());
        // The link holds the port: it counts as busy and is not probed.
        QCOMPARE(probesInUse(), 0);

        scans.clear();
        // Closing the link triggers one more cycle. The port is no longer busy, so this time one
        // probe goes out to it.
        ZData::DM::SerialPort::instance().close();
        QCOMPARE(scans.count(), 1);
        QCOMPARE(probesInUse(), 1);
    }

    // A port is probed only with vendor 0x0483, product 0x5740, an accepted manufacturer, not busy
    // and not null; each row breaks one condition. The manufacturer rows show that "stmicro",
    // "PELDAR Ltd" and the Russian Microsoft name pass, while "FTDI" and an empty name do not.
    void portFilters_data()
    {
        QTest::addColumn<quint16>("vendor");
        QTest::addColumn<quint16>("product");
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("is_null");
        QTest::addColumn<bool>("probed");
        const quint16 v = 0x0483;
        const quint16 p = 0x5740;
        QTest::newRow("STMicroelectronics") << v << p << "STMicroelectronics" << false << false << true;
        QTest::newRow("stmicro") << v << p << "stmicro" << false << false << true;
        QTest::newRow("Microsoft Corporation") << v << p << "Microsoft Corporation" << false << false << true;
        QTest::newRow("Peldar") << v << p << "PELDAR Ltd" << false << false << true;
        QTest::newRow("Russian Microsoft") << v << p << "Корпорация Майкрософт" << false << false << true;
        QTest::newRow("other maker") << v << p << "FTDI" << false << false << false;
        QTest::newRow("empty manufacturer") << v << p << "" << false << false << false;
        QTest::newRow("busy") << v << p << "STMicroelectronics" << true << false << false;
        QTest::newRow("product 0x5741") << v << quint16(0x5741) << "STMicroelectronics" << false << false << false;
        QTest::newRow("other vendor") << quint16(0x0484) << p << "STMicroelectronics" << false << false << false;
        QTest::newRow("no USB ids") << quint16(0) << quint16(0) << "STMicroelectronics" << false << false << false;
        QTest::newRow("null port") << v << p << "STMicroelectronics" << false << true << false;
    }

    // Each row lists one port, so a probed port means exactly one probe in use after the first
    // cycle. stopScanning must bring the count back to 0 by reclaiming the running probe.
    void portFilters()
    {
        QFETCH(quint16, vendor);
        QFETCH(quint16, product);
        QFETCH(QString, manufacturer);
        QFETCH(bool, busy);
        QFETCH(bool, is_null);
        QFETCH(bool, probed);

        SimulatedInstrument& instrument = newInstrument();
        _ports->add({is_null, instrument.slavePath(), vendor, product, manufacturer, busy});
        QSignalSpy scans(&manager(), &MDeviceID::signalPerformingScan);
        manager().startScanning();
        QCOMPARE(scans.count(), 1); // the first cycle runs inside startScanning
        QCOMPARE(probesInUse(), probed ? 1 : 0);
        manager().stopScanning();
        QCOMPARE(probesInUse(), 0);
    }

    // Eleven ports meet a pool of 10 probes. The cycle takes the first 10, logs a warning with
    // both numbers, and leaves the eleventh untouched.
    void atMostTenPortsPerCycle()
    {
        for (int i = 0; i < 11; ++i) {
            newInstrument().addFault(ID, InstrumentFault::silence());
            _ports->addInstrument(_instruments.back()->slavePath());
        }
        const auto& instruments = _instruments;
        manager().setProbeTimeout(0); // silent probes wait until they are reclaimed
        QTest::ignoreMessage(QtWarningMsg, "MDeviceID >> got more devices than system may identify: 11, max: 10. "
                                           "Ignoring excess items..");
        manager().startScanning();
        // Checked right after startScanning, since the cycle hands out its probes synchronously.
        QCOMPARE(probesInUse(), 10);
        // QTRY because the requests reach the instruments only once the event loop runs; each of
        // the first ten gets exactly one.
        QTRY_VERIFY(std::all_of(instruments.begin(), instruments.begin() + 10,
                                [](const auto& i) { return i->countOf(ID) == 1; }));
        manager().stopScanning();
        // The eleventh instrument, last on the list, received no frame at all, not even a request
        // that failed.
        QCOMPARE(instruments.back()->frames().size(), 0);
    }

    // The simulated instrument answers with device id "1-2-3" and a firmware version of 2.0.7. The
    // signal, the table and the info log must all carry them.
    void identifiedDeviceIsStoredAndAnnounced()
    {
        SimulatedInstrument& instrument = newInstrument();
        instrument.setFirmware(2, 0, 7);
        _ports->addInstrument(instrument.slavePath());
        TolvexTest::MessageCapture capture;
        QSignalSpy identified(&manager(), &MDeviceID::signalIdentifiedDevice);
        manager().startScanning();
        QVERIFY(identified.wait(TolvexTest::HANG_MS));

        const IDDeviceInfo info = identified.first().at(0).value<IDDeviceInfo>();
        QCOMPARE(info.identified, quint16(1));
        QCOMPARE(info.device_id, QStringLiteral("1-2-3"));
        QCOMPARE(info.port_name, instrument.slavePath());
        QCOMPARE(info.firmware_version, ZCommon::TVersion(2, 0, 7));
        // The table is keyed by device id; the stored record also carries the class derived from
        // the device type.
        const IDDeviceInfo stored = manager().deviceInfo(QStringLiteral("1-2-3"));
        QCOMPARE(stored.port_name, instrument.slavePath());
        QCOMPARE(stored.device_class, quint32(ZData::EDeviceClasses::VNA_PR));
        QVERIFY(capture.texts(QtInfoMsg).contains(
            QStringLiteral("MDeviceID >> identified device: \nID:      1-2-3\nClass:   Tolvex VNA PR\n"
                           "Type:    Tolvex Plover 1 [ 0x64 ]\nState:   Main app\nVersion: 2.0.7\n")));
        // Checked after the result, since a probe is reclaimed as soon as it reports.
        QCOMPARE(probesInUse(), 0); // the probe went back to the pool

        // The next cycles identify it again and announce it again.
        QVERIFY(identified.wait(TolvexTest::HANG_MS));
        QCOMPARE(manager().devices().size(), 1);
    }

    // With a timeout of 0, a probe to a silent instrument never reports, so each later cycle sees
    // the device as not identified.
    void silentDeviceIsRemovedAtTheSecondCycle()
    {
        SimulatedInstrument& instrument = newInstrument();
        _ports->addInstrument(instrument.slavePath());
        manager().setProbeTimeout(0);
        EventLog log;
        QSignalSpy identified(&manager(), &MDeviceID::signalIdentifiedDevice);
        QSignalSpy removed(&manager(), &MDeviceID::signalRemovingDevice);
        manager().startScanning();
        QVERIFY(identified.wait(TolvexTest::HANG_MS));
        // From here the instrument stays silent to id requests, after it was identified once.
        instrument.addFault(ID, InstrumentFault::silence(), -1);
        // Two cycles must pass without a reply before removal, so the wait covers three periods
        // plus margin.
        QVERIFY(removed.wait(3 * SCAN_MS + 1000));
        manager().stopScanning();

        int last_identified = -1;
        for (int i = 0; i < log.events.size(); ++i) {
            if (log.events.at(i).startsWith(QStringLiteral("identified")))
                last_identified = i;
        }
        QVERIFY2(last_identified >= 0, qPrintable(log.events.join(", ")));
        // The cycle after the last identification only announces its scan. The next one removes
        // the device and announces the removal before its own scan.
        QCOMPARE(log.events.mid(last_identified + 1),
                 (QStringList{"scan", "removed 1-2-3", "scan"}));
        QCOMPARE(removed.first().at(0).value<IDDeviceInfo>().port_name, instrument.slavePath());
        // A removed id yields a record with the same defaults as an empty IDDeviceInfo:
        // unidentified, type 0xFFFF, state 0xFF, class 0, version 0.0.0.
        const IDDeviceInfo gone = manager().deviceInfo(QStringLiteral("1-2-3"));
        QCOMPARE(gone.identified, quint16(0));
        QCOMPARE(gone.device_type, quint16(0xFFFF));
        QCOMPARE(gone.device_state, quint8(0xFF));
        QCOMPARE(gone.device_class, quint32(0));
        QCOMPARE(gone.firmware_version, ZCommon::TVersion(0, 0, 0));
    }

    // Both instruments report id "1-2-3"; the second port is listed with an accepted manufacturer
    // other than the default. The table keeps one entry, and the later identification overwrites
    // its port name.
    void sameIdOnTwoPortsIsOneDevice()
    {
        SimulatedInstrument& first = newInstrument();
        SimulatedInstrument& second = newInstrument();
        _ports->addInstrument(first.slavePath());
        _ports->addInstrument(second.slavePath(), QStringLiteral("Peldar"));
        QSignalSpy identified(&manager(), &MDeviceID::signalIdentifiedDevice);
        manager().startScanning();
        QTRY_VERIFY(identified.count() >= 2);
        manager().stopScanning();
        QCOMPARE(manager().devices().size(), 1);
        const QString later = identified.at(1).at(0).value<IDDeviceInfo>().port_name;
        QVERIFY(later != identified.at(0).at(0).value<IDDeviceInfo>().port_name);
        QCOMPARE(manager().deviceInfo(QStringLiteral("1-2-3")).port_name, later);
    }

    void stoppedScanningKeepsTheTable()
    {
        SimulatedInstrument& instrument = newInstrument();
        _ports->addInstrument(instrument.slavePath());
        QSignalSpy identified(&manager(), &MDeviceID::signalIdentifiedDevice);
        manager().startScanning();
        QVERIFY(identified.wait(TolvexTest::HANG_MS));
        // Stopping ends the timer and reclaims every probe but leaves the table as it was.
        manager().stopScanning();
        QVERIFY(!manager().isScanning());
        QVERIFY(!manager().isScanTimerActive());
        QCOMPARE(probesInUse(), 0);

        EventLog log;
        TolvexTest::FakeServer server;
        QSignalSpy opened(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalOpened);
        SimulatedInstrument& other = newInstrument();
        // While stopped, opening and closing the link triggers no cycle. Two full periods then
        // pass with no event and the device still stored.
        QVERIFY(Session::open(other));
        QVERIFY(opened.wait(TolvexTest::HANG_MS));
        ZData::DM::SerialPort::instance().close();
        QTest::qWait(2 * SCAN_MS);
        QVERIFY(log.events.isEmpty());
        QCOMPARE(manager().devices().size(), 1);

        // Back on: the first cycle only clears the mark of the device seen before the stop, the
        // second removes it.
        _ports->clear();
        manager().startScanning();
        // startScanning runs its first cycle synchronously, so the log already holds one "scan"
        // when it returns.
        QCOMPARE(log.events, QStringList{"scan"});
        manager().slotPerformScan();
        QCOMPARE(log.events, (QStringList{"scan", "removed 1-2-3", "scan"}));
    }
};

TOLVEX_TEST_MAIN(TestMDeviceID)
#include "tst_mdeviceid.moc"
