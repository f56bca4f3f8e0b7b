// The serial device probe against a simulated instrument on a pseudo-terminal: the request frames,
// the identification record and its text, and every way a run can fail.

#include "core/common/tcommandheader.h"
#include "core/managers/dmi/iddeviceinfo.h"
#include "core/managers/dmi/serialdeviceid.h"
#include "tests/support/catalogue.h"
#include "tests/support/protocolframes.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using ZData::DMI::IDDeviceInfo;
using ZData::DMI::SerialDeviceID;
using TolvexTest::InstrumentFault;
using TolvexTest::SimulatedInstrument;
using Result = SerialDeviceID::EResult;
using Setup = std::function<void(SimulatedInstrument&)>;

// Lets a std::function travel as a QTest data column (`addColumn<Setup>`) so each runOutcomes row
// can bring its own instrument setup.
Q_DECLARE_METATYPE(Setup)

namespace {

// The probe sends ID, then FIRMWARE once the id reply is in, as identifiesTheInstrument checks;
// faults and payloads below are keyed on these codes.
constexpr quint16 ID = 0xD008;
constexpr quint16 FIRMWARE = 0xD002;
// Never requested by the probe; used to build replies it does not expect.
constexpr quint16 TYPE = 0xD001;

// Only the port name is set; every other serial setting keeps its default.
ZData::Transport::TSerialPortSettings settingsFor(const QString& port_name)
{
    ZData::Transport::TSerialPortSettings settings;
    settings.port_name = port_name;
    return settings;
}

// Three 32-bit values in little-endian order, 12 bytes in all. For example, triple(1, 2, 3) is the
// id payload that the probe reads as device id "1-2-3".
QByteArray triple(quint32 a, quint32 b, quint32 c)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << a << b << c;
    return bytes;
}

// The instrument stays silent to the id request and writes `bytes` instead.
Setup answerIdWith(const QByteArray& bytes)
{
    // Silencing the instrument's own reply lets the test write any bytes instead, including broken
    // frames and extra data the instrument would never produce itself.
    return [bytes](SimulatedInstrument& instrument) {
        instrument.addFault(ID, InstrumentFault::silence());
        // The connection's context is the instrument, so the connection ends when the instrument
        // is destroyed at the end of the row.
        QObject::connect(&instrument, &SimulatedInstrument::signalFrameReceived, &instrument,
                         [&instrument, bytes](const TolvexTest::ReceivedFrame& frame) {
                             if (frame.command == ID)
                                 instrument.writeRaw(bytes);
                         });
    };
}

// Takes the first argument of the at-th emission as an EResult. Indexes out of range are not
// guarded.
Result resultOf(const QSignalSpy& spy, int at = 0)
{
    return spy.at(at).at(0).value<Result>();
}

} // namespace

class TestSerialDeviceID : public QObject
{
    Q_OBJECT

    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};

private slots:
    void initTestCase()
    {
        // A failed load would turn every compared message into untranslated text, so it is checked
        // once up front.
        QVERIFY(_catalogue.isLoaded());
        TolvexTest::SerialSession::initManagers();
    }

    void identifiesTheInstrument()
    {
        SimulatedInstrument instrument;
        SerialDeviceID probe(0);
        // Before a port is set, the tag holds the probe's index and an empty pair of brackets;
        // setPortSettings puts the port name inside.
        QCOMPARE(probe.tag(), QStringLiteral("SerialDeviceID#0 [  ]"));
        probe.setTimeout(1800);
        probe.setPortSettings(settingsFor(instrument.slavePath()));
        QCOMPARE(probe.tag(), QStringLiteral("SerialDeviceID#0 [ %1 ]").arg(instrument.slavePath()));
        QSignalSpy results(&probe, &SerialDeviceID::signalGotResult);

        // Resets the shared frame counter so the raw bytes of the first request can be compared
        // exactly. The firmware request that follows carries counter 1.
        ZData::TCommandHeader::resetFrameCounter();
        probe.start();
        // start opens the port synchronously; the port is closed again by the time the result is
        // reported.
        QVERIFY(probe.isPortOpen());
        QVERIFY(results.wait(TolvexTest::HANG_MS));
        QCOMPARE(results.count(), 1);
        QCOMPARE(resultOf(results), Result::OK);
        QVERIFY(!probe.isPortOpen());

        QCOMPARE(instrument.commands(), (QList<quint16>{ID, FIRMWARE}));
        QCOMPARE(instrument.frames().at(0).raw,
                 QByteArray::fromHex("AA 08 D0 00 00 00 00 00 00 00 00 F7 2F 09 12 AA 82"));
        QCOMPARE(instrument.frames().at(1).frame, quint16(1));
        QVERIFY(instrument.frames().at(1).crc_ok);

        // The instrument's default type is 100 in state 0, which maps to class VNA_PR; toString
        // prints the text that the manager later logs.
        const IDDeviceInfo info = probe.deviceInfo();
        QCOMPARE(info.identified, quint16(1));
        QCOMPARE(info.port_name, instrument.slavePath());
        QCOMPARE(info.device_id, QStringLiteral("1-2-3"));
        QCOMPARE(info.device_type, quint16(100));
        QCOMPARE(info.device_state, quint8(0));
        QCOMPARE(info.device_class, quint32(ZData::EDeviceClasses::VNA_PR));
        QCOMPARE(info.firmware_version, ZCommon::TVersion(1, 2, 3));
        QCOMPARE(info.toString(),
                 QStringLiteral("\nID:      1-2-3\nClass:   Tolvex VNA PR\nType:    Tolvex Plover 1 [ 0x64 ]"
                                "\nState:   Main app\nVersion: 1.2.3\n"));

        // The pool's reset: port closed, record empty but for the mark, tag still names the port.
        probe.resetItem();
        const IDDeviceInfo reset = probe.deviceInfo();
        // resetItem empties the record but keeps the identified mark at 1; only the probe's result
        // decides the mark.
        QCOMPARE(reset.identified, quint16(1));
        QVERIFY(reset.port_name.isEmpty() && reset.device_id.isEmpty());
        QCOMPARE(reset.device_type, quint16(0xFFFF));
        QCOMPARE(probe.tag(), QStringLiteral("SerialDeviceID#0 [ %1 ]").arg(instrument.slavePath()));
    }

    // In the full type, the low 12 bits give the type and the bits above give the state. 0x1064
    // gives type 100 in state 1 (bootloader), and 0x0321 gives type 0x321 in state 0. Types 100
    // and 104 map to classes 2 and 4; an unsupported type gets class 0. The id numbers print as
    // unsigned decimals, so 0xFFFFFFFF shows as 4294967295. Only the first 12 bytes of a longer
    // payload are read.
    void readsIdentity_data()
    {
        QTest::addColumn<QByteArray>("id_payload");
        QTest::addColumn<quint16>("fulltype");
        QTest::addColumn<QString>("device_id");
        QTest::addColumn<quint16>("type");
        QTest::addColumn<quint8>("state");
        QTest::addColumn<quint32>("device_class");
        QTest::newRow("largest numbers") << QByteArray::fromHex("01000000FFFFFFFF2A000000") << quint16(100)
                                         << "1-4294967295-42" << quint16(100) << quint8(0) << quint32(2);
        QTest::newRow("16-byte payload uses 12") << (triple(7, 8, 9) + QByteArray(4, '\x55')) << quint16(104)
                                                 << "7-8-9" << quint16(104) << quint8(0) << quint32(4);
        QTest::newRow("bootloader") << triple(1, 2, 3) << quint16(0x1064) << "1-2-3" << quint16(100)
                                    << quint8(1) << quint32(2);
        QTest::newRow("unsupported type") << triple(1, 2, 3) << quint16(0x0321) << "1-2-3" << quint16(0x321)
                                          << quint8(0) << quint32(0);
    }

    void readsIdentity()
    {
        QFETCH(QByteArray, id_payload);
        QFETCH(quint16, fulltype);
        QFETCH(QString, device_id);
        QFETCH(quint16, type);
        QFETCH(quint8, state);
        QFETCH(quint32, device_class);

        SimulatedInstrument instrument;
        instrument.setFulltype(fulltype);
        instrument.setReplyPayload(ID, id_payload);
        // A firmware version different from the default shows that the version comes from the
        // second reply, not the id payload.
        instrument.setFirmware(4, 5, 6);
        SerialDeviceID probe(3);
        probe.setTimeout(1500);
        probe.setPortSettings(settingsFor(instrument.slavePath()));
        QSignalSpy results(&probe, &SerialDeviceID::signalGotResult);
        probe.start();
        QVERIFY(results.wait(TolvexTest::HANG_MS));
        QCOMPARE(resultOf(results), Result::OK);
        const IDDeviceInfo info = probe.deviceInfo();
        QCOMPARE(info.device_id, device_id);
        QCOMPARE(info.device_type, type);
        QCOMPARE(info.device_state, state);
        QCOMPARE(info.device_class, device_class);
        QCOMPARE(info.firmware_version, ZCommon::TVersion(4, 5, 6));
    }

    void runOutcomes_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("result");
        // The device_id column is the id left in the record. It survives failures after the id
        // reply, such as a bad firmware CRC, even though identified stays 0.
        QTest::addColumn<QStringList>("warnings"); // after "<tag> "
        QTest::addColumn<QString>("device_id");

        const QByteArray id_frame = TolvexTest::makeFrame(ID, 100, 0, triple(1, 2, 3));
        const QByteArray firmware_frame = TolvexTest::makeFrame(FIRMWARE, 100, 0, triple(1, 2, 3));
        const int ok = int(Result::OK);

        QTest::newRow("reply in two writes 20 ms apart")
            << Setup([](SimulatedInstrument& i) { i.addFault(ID, InstrumentFault::split(2, 20)); })
            << ok << QStringList() << "1-2-3";
        QTest::newRow("replies in three pieces each")
            << Setup([](SimulatedInstrument& i) {
                   i.addFault(ID, InstrumentFault::split(3, 15));
                   i.addFault(FIRMWARE, InstrumentFault::split(3, 15));
               })
            << ok << QStringList() << "1-2-3";
        QTest::newRow("noise in a separate write before the frame")
            << Setup([](SimulatedInstrument& i) {
                   i.addFault(ID, InstrumentFault::noiseFirst(QByteArray("\x01\x02\x03", 3), 20));
               })
            << ok << QStringList() << "1-2-3";
        QTest::newRow("noise in the same write")
            << Setup([](SimulatedInstrument& i) {
                   i.addFault(FIRMWARE, InstrumentFault::noiseFirst(QByteArray("\x10\x11", 2)));
               })
            << ok << QStringList() << "1-2-3";
        QTest::newRow("reply followed by extra bytes")
            << answerIdWith(id_frame + QByteArray("\x05\x06\x07", 3)) << ok << QStringList() << "1-2-3";
        QTest::newRow("second frame in the same write is handled on its own")
            << answerIdWith(id_frame + TolvexTest::makeFrame(TYPE, 100, 0, QByteArray(2, '\0')))
            << ok << QStringList{">> ignored command: EDeviceCommands::D_GET_DEVICE_TYPE"} << "1-2-3";
        // Both replies are needed: a firmware reply alone is no identification, one that comes
        // before the id reply waits for it.
        QTest::newRow("firmware reply instead of the id reply")
            << answerIdWith(firmware_frame) << int(Result::REPLY_TIMEOUT) << QStringList{">> reply timeout"} << "";
        QTest::newRow("firmware reply before the id reply")
            << answerIdWith(firmware_frame + id_frame) << ok << QStringList() << "1-2-3";
        QTest::newRow("silent device")
            << Setup([](SimulatedInstrument& i) { i.addFault(ID, InstrumentFault::silence()); })
            << int(Result::REPLY_TIMEOUT) << QStringList{">> reply timeout"} << "";
        // With the 350 ms timeout of runOutcomes, the id reply at 220 ms arrives in time. The
        // firmware reply, another 220 ms after its request, lands near 440 ms, so a single timer
        // covers both replies and is not restarted between them.
        QTest::newRow("one time-out for both replies")
            << Setup([](SimulatedInstrument& i) {
                   i.addFault(ID, InstrumentFault::late(220));
                   i.addFault(FIRMWARE, InstrumentFault::late(220));
               })
            << int(Result::REPLY_TIMEOUT) << QStringList{">> reply timeout"} << "1-2-3";
        QTest::newRow("unexpected reply only")
            << Setup([](SimulatedInstrument& i) { i.addFault(ID, InstrumentFault::wrongCommand(TYPE)); })
            << int(Result::REPLY_TIMEOUT)
            << QStringList{">> ignored command: EDeviceCommands::D_GET_DEVICE_TYPE", ">> reply timeout"} << "";
        QTest::newRow("bytes but no start byte")
            << answerIdWith(QByteArray("\x01\x02\x03\x04", 4)) << int(Result::NO_FRAME_START)
            << QStringList{">> parsing failed: cannot find FRAME_START"} << "";
        // Nine bytes fall short of a reply header; twenty bytes hold a full header but not the
        // 12-byte payload.
        QTest::newRow("header cut short")
            << answerIdWith(id_frame.left(9)) << int(Result::SHORT_HEADER)
            << QStringList{">> parsing failed: not enough data to read reply header"} << "";
        QTest::newRow("payload cut short")
            << answerIdWith(id_frame.left(20)) << int(Result::SHORT_PAYLOAD)
            << QStringList{">> parsing failed: not enough data to read reply raw data"} << "";
        QTest::newRow("bad header checksum")
            << Setup([](SimulatedInstrument& i) { i.addFault(ID, InstrumentFault::badChecksum()); })
            << int(Result::BAD_HEADER_CHECKSUM) << QStringList{">> parsing failed: invalid header checksum"}
            << "";
        QTest::newRow("bad frame CRC")
            << Setup([](SimulatedInstrument& i) { i.addFault(FIRMWARE, InstrumentFault::badCrc()); })
            << int(Result::BAD_FRAME_CHECKSUM) << QStringList{">> parsing failed: invalid frame checksum"}
            << "1-2-3";
        // One byte short of the 12 bytes the id needs.
        QTest::newRow("11-byte device id")
            << Setup([](SimulatedInstrument& i) { i.setReplyPayload(ID, QByteArray(11, '\x01')); })
            << int(Result::SHORT_DEVICE_ID) << QStringList{">> failed to process device id: not enough data"}
            << "";
        QTest::newRow("11-byte firmware version")
            << Setup([](SimulatedInstrument& i) { i.setReplyPayload(FIRMWARE, QByteArray(11, '\x01')); })
            << int(Result::SHORT_FIRMWARE_VERSION)
            << QStringList{">> failed to process device firmware version: not enough data"} << "1-2-3";
    }

    void runOutcomes()
    {
        QFETCH(Setup, setup);
        QFETCH(int, result);
        QFETCH(QStringList, warnings);
        QFETCH(QString, device_id);

        SimulatedInstrument instrument;
        // Runs before the probe exists, so faults and handlers are in place before the first
        // request arrives.
        setup(instrument);
        SerialDeviceID probe(1);
        probe.setTimeout(350);
        probe.setPortSettings(settingsFor(instrument.slavePath()));
        // Expected warnings start with the probe's tag and a space, so they are registered after
        // the tag is known and before start.
        for (const QString& warning : warnings)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(probe.tag() + QLatin1Char(' ') + warning));
        QSignalSpy results(&probe, &SerialDeviceID::signalGotResult);
        probe.start();
        QVERIFY(results.wait(TolvexTest::HANG_MS));
        QTest::qWait(30); // nothing more is reported
        QCOMPARE(results.count(), 1);
        QCOMPARE(int(resultOf(results)), result);
        // Whatever the outcome, the run ends with the port closed and the probe no longer running.
        QVERIFY(!probe.isPortOpen());
        QVERIFY(!probe.isRunning());
        QCOMPARE(probe.deviceInfo().device_id, device_id);
        // Only an OK result sets the identified mark; every failing row leaves it at 0.
        QCOMPARE(probe.deviceInfo().identified, quint16(result == int(Result::OK) ? 1 : 0));
    }

    void silentDeviceTimesOutAfterTheProgramTimeout()
    {
        SimulatedInstrument instrument;
        instrument.addFault(ID, InstrumentFault::silence());
        SerialDeviceID probe(2);
        probe.setTimeout(1800);
        probe.setPortSettings(settingsFor(instrument.slavePath()));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(probe.tag() + QStringLiteral(" >> reply timeout")));
        QSignalSpy results(&probe, &SerialDeviceID::signalGotResult);
        // The clock starts before start, so the elapsed time includes the whole run and cannot
        // undercount the 1800 ms timeout.
        QElapsedTimer clock;
        clock.start();
        probe.start();
        // A precise timer: a coarse one may end the wait up to 5 % early.
        QCOMPARE(probe.replyTimer().timerType(), Qt::PreciseTimer);
        QVERIFY(results.wait(TolvexTest::HANG_MS));
        QVERIFY2(clock.elapsed() >= 1800 && clock.elapsed() < TolvexTest::HANG_MS, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(resultOf(results), Result::REPLY_TIMEOUT);
    }

    // No setTimeout call, so the probe gets no reply timer: after 300 ms of silence it still
    // reports nothing and stays open and running.
    void noTimeoutWaitsUntilReset()
    {
        SimulatedInstrument instrument;
        instrument.addFault(ID, InstrumentFault::silence());
        SerialDeviceID probe(4);
        probe.setPortSettings(settingsFor(instrument.slavePath()));
        QSignalSpy results(&probe, &SerialDeviceID::signalGotResult);
        probe.start();
        QTest::qWait(300);
        QCOMPARE(results.count(), 0);
        QVERIFY(probe.isRunning() && probe.isPortOpen());
        // Reset is the only way out. It closes the port and stops the run without emitting a
        // result.
        probe.resetItem();
        QVERIFY(!probe.isRunning() && !probe.isPortOpen());
        QCOMPARE(results.count(), 0);
    }

    void resetDuringAnExchangeStillReportsTheTimeout()
    {
        // The pool's reset leaves the timer running; the late report is ignored by the manager.
        SimulatedInstrument instrument;
        instrument.addFault(ID, InstrumentFault::silence());
        SerialDeviceID probe(5);
        // The 150 ms timer started by start keeps running through resetItem and fires afterwards.
        probe.setTimeout(150);
        probe.setPortSettings(settingsFor(instrument.slavePath()));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(probe.tag() + QStringLiteral(" >> reply timeout")));
        QSignalSpy results(&probe, &SerialDeviceID::signalGotResult);
        probe.start();
        probe.resetItem();
        QVERIFY(results.wait(TolvexTest::HANG_MS));
        QCOMPARE(resultOf(results), Result::REPLY_TIMEOUT);
    }

    // An unopenable port produces two results synchronously inside start: the port error first,
    // then the open failure.
    void portThatCannotOpenReportsTwice()
    {
        SerialDeviceID probe(6);
        probe.setTimeout(200);
        probe.setPortSettings(settingsFor(QStringLiteral("/dev/pts/no-such-port")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^SerialDeviceID#6 \\[ /dev/pts/no-such-port \\] "
                                                               ">> got error: QSerialPort::\\w+\nError text: ")));
        QTest::ignoreMessage(QtWarningMsg, "SerialDeviceID#6 [ /dev/pts/no-such-port ] >> failed to open port");
        QSignalSpy results(&probe, &SerialDeviceID::signalGotResult);
        probe.start();
        QCOMPARE(results.count(), 2);
        QCOMPARE(resultOf(results, 0), Result::PORT_ERROR);
        QCOMPARE(resultOf(results, 1), Result::PORT_OPEN_FAILED);
        // Waits past the 200 ms timeout to show that no timeout report follows the failed open.
        QTest::qWait(250);
        QCOMPARE(results.count(), 2);
    }

    void emptyRecord()
    {
        // A default record is unidentified, with version 0.0.0. Its text prints an empty id and
        // the default class, type and state names, with the type as 0xffff.
        IDDeviceInfo info;
        QCOMPARE(info.identified, quint16(0));
        QCOMPARE(info.firmware_version, ZCommon::TVersion(0, 0, 0));
        QCOMPARE(info.toString(), QStringLiteral("\nID:      \nClass:   Default\nType:    Default [ 0xffff ]"
                                                 "\nState:   Undefined\nVersion: 0.0.0\n"));
        // 0x1FFF splits into type 0xFFF from the low 12 bits and state 1 from the bits above.
        info.setFullType(0x1FFF);
        QCOMPARE(info.device_type, quint16(0xFFF));
        QCOMPARE(info.device_state, quint8(1));
        info.identified = 1;
        info.device_id = QStringLiteral("%1-%2");
        // reset restores the default type and state and empties the id, but leaves the identified
        // mark as it was.
        info.reset();
        QCOMPARE(info.identified, quint16(1));
        QCOMPARE(info.device_type, quint16(0xFFFF));
        QCOMPARE(info.device_state, quint8(0xFF));
        QVERIFY(info.device_id.isEmpty());
    }
};

TOLVEX_TEST_MAIN(TestSerialDeviceID)
#include "tst_serialdeviceid.moc"
