// TCPDeviceID against a scripted raw TCP peer: identification, replies in pieces and together,
// corrupt frames skipped, short payloads, silence, transport failures, pool reuse.

#include "core/common/objectpool.h"
#include "core/managers/dm/mdevicemessage.h"
#include "core/managers/dmi/tcpdeviceid.h"
#include "tests/support/instrumenthttpbridge.h"
#include "tests/support/messagecapture.h"
#include "tests/support/protocolframes.h"
#include "tests/support/scriptedtcpserver.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>

using TolvexTest::makeFrame;
using TolvexTest::ScriptedTcpServer;
using ZData::DMI::IDDeviceInfo;
using ZData::DMI::TCPDeviceID;
using Reply = ScriptedTcpServer::TReply;
using EResult = TCPDeviceID::EResult;

// Registers the script type with the meta-type system so QTest::addColumn and QFETCH can carry a
// QList of replies through a QVariant in the data-driven tests.
Q_DECLARE_METATYPE(QList<ScriptedTcpServer::TReply>)

namespace {

// Command codes of the requests the probe sends and of the replies the scripted server returns.
// The request headers are compared against the first two, while D_GET_DEVICE_TYPE only serves as a
// reply nobody asked for.
constexpr quint16 D_GET_DEVICE_ID = 0xD008;
constexpr quint16 D_GET_FIRMWARE_VERSION = 0xD002;
constexpr quint16 D_GET_DEVICE_TYPE = 0xD001;

// Twelve-byte default payloads that the identification checks read back as the expected device id
// and firmware string. The failure rows cut them to 11 and 8 bytes to get replies that are too
// short.
const QByteArray ID_PAYLOAD = QByteArray::fromHex("01000000ffffffff2a000000");
const QByteArray FW_PAYLOAD = QByteArray::fromHex("010000000200000003000000");

// Builds a complete device-id reply frame. The default fulltype 0x0064 is read back as device type
// 100 with state 0; pooledReuse passes another fulltype to get a different state.
QByteArray idReply(const QByteArray& payload = ID_PAYLOAD, quint16 fulltype = 0x0064)
{
    return makeFrame(D_GET_DEVICE_ID, fulltype, 0, payload);
}

QByteArray fwReply(const QByteArray& payload = FW_PAYLOAD)
{
    return makeFrame(D_GET_FIRMWARE_VERSION, 0x0064, 0, payload);
}

// Transport settings for a plain TCP connection to address. The "timeout" entry belongs to the
// transport; the identification deadline is set on the probe through setTimeout, or left at its
// default as in silenceTimesOut.
ZData::Transport::TTransportConfig rawConfig(const QString& address)
{
    ZData::Transport::TTransportConfig config;
    config.kind = 1;
    config.name = address;
    config.params = {{QStringLiteral("protocol"), QStringLiteral("raw")}, {QStringLiteral("timeout"), 1000}};
    return config;
}

// Splits a frame into at most pieces parts of equal size, rounding the size up so no byte is lost.
// A 29-byte frame in 3 pieces gives a size of 10 and parts of 10, 10 and 9 bytes, spaced by
// part_delay_ms.
Reply inPieces(const QByteArray& frame, int pieces)
{
    Reply reply;
    const int size = (frame.size() + pieces - 1) / pieces;
    for (int i = 0; i < frame.size(); i += size)
        reply.parts << frame.mid(i, size);
    reply.part_delay_ms = 20;
    return reply;
}

// Runs one probe against the server and returns its single result.
struct Run
{
    // The constructor argument appears in the tag as "#0", which identifies checks. The spy is
    // declared after the probe because members are built in declaration order, so the probe must
    // exist before the spy connects to it.
    TCPDeviceID probe{0};
    QSignalSpy results{&probe, &TCPDeviceID::signalGotResult};

    Run(const ScriptedTcpServer& server, uint timeout_ms = 1000)
    {
        probe.setTransportConfig(rawConfig(server.address()));
        probe.setTimeout(timeout_ms);
    }

    // Counts an already emitted result first, because the probe can emit inside start() itself, as
    // connectionRefused shows; a wait begun after that emission would only time out.
    bool finished(int wait_ms = 3000) { return results.count() == 1 || results.wait(wait_ms); }
    // First argument of the first emission; only meaningful after finished() returned true.
    EResult result() const { return results.at(0).at(0).value<EResult>(); }
};

} // namespace

class TestTcpDeviceID : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The device manager's supported-device table tells the class of a found device.
    void initTestCase() { TolvexTest::SerialSession::initManagers(); }

    // Each row gives the server's replies in order and how many 17-byte requests the probe must
    // send; every row must end in the same identified record.
    void identifies_data()
    {
        QTest::addColumn<QList<Reply>>("script");
        QTest::addColumn<int>("requests");

        QTest::newRow("one write each") << QList<Reply>{Reply::bytes(idReply()), Reply::bytes(fwReply())} << 2;
        QTest::newRow("id reply in three writes") << QList<Reply>{inPieces(idReply(), 3), inPieces(fwReply(), 3)} << 2;
        // Both frames arrive in one read, so the probe has to keep the bytes after the first frame
        // and handle them as the second reply.
        QTest::newRow("both replies in one write") << QList<Reply>{Reply::bytes(idReply() + fwReply())} << 2;
        // Bytes before the id frame and after the firmware frame must be skipped without any
        // warning, since identifies requires none.
        QTest::newRow("noise before the frame") << QList<Reply>{Reply::bytes("\x01\x02noise" + idReply()),
                                                                 Reply::bytes(fwReply() + "tail")}
                                                << 2;
        // The firmware reply waits for the id reply; the version is then not asked for again.
        QTest::newRow("firmware reply first") << QList<Reply>{Reply::bytes(fwReply() + idReply())} << 1;
    }

    void identifies()
    {
        QFETCH(QList<Reply>, script);
        QFETCH(int, requests);
        ScriptedTcpServer server(ScriptedTcpServer::EMode::RAW);
        QVERIFY(server.start());
        for (const Reply& reply : script)
            server.enqueue(reply);
        Run run(server);
        // The tag already holds the endpoint once the transport config is set, before start().
        QCOMPARE(run.probe.tag(), QStringLiteral("TCPDeviceID#0 [ %1 ]").arg(server.address()));
        // Created before start() so every warning the probe logs during the run is caught.
        TolvexTest::MessageCapture capture;
        run.probe.start();
        QVERIFY(run.finished());
        QCOMPARE(run.results.count(), 1);
        QCOMPARE(run.result(), EResult::OK);
        QVERIFY(capture.texts(QtWarningMsg).isEmpty());

        const IDDeviceInfo info = run.probe.deviceInfo();
        // The record combines both replies and the address; the device class comes from the
        // supported-device table loaded in initTestCase.
        QCOMPARE(info.identified, quint16(1));
        QCOMPARE(info.port_name, server.address());
        QCOMPARE(info.device_id, QStringLiteral("1-4294967295-42"));
        QCOMPARE(info.device_type, quint16(100));
        QCOMPARE(info.device_state, quint8(0));
        QCOMPARE(info.firmware_version.toString(), QStringLiteral("1.2.3"));
        QCOMPARE(info.device_class, quint32(ZData::EDeviceClasses::VNA_PR));

        // The 17-byte requests, device id first.
        QTRY_COMPARE(server.receivedBytes().size(), 17 * requests);
        // Requests are only parsed after all of them have reached the server; in the "firmware
        // reply first" row only one header exists, so the second is skipped.
        const QByteArray sent = server.receivedBytes();
        const ZData::TCommandHeader first = ZData::MDeviceMessage::parseHeader(sent.left(17));
        QCOMPARE(first.command(), D_GET_DEVICE_ID);
        QVERIFY(first.verify());
        if (requests == 2) {
            const ZData::TCommandHeader second = ZData::MDeviceMessage::parseHeader(sent.mid(17));
            QCOMPARE(second.command(), D_GET_FIRMWARE_VERSION);
            QVERIFY(second.verify());
        }
        // The probe closes its connection once it has a result, so the server sees exactly one
        // disconnect.
        QTRY_COMPARE(server.disconnectionCount(), 1);
    }

    void corruptFramesAreSkipped_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<QString>("warning");
        // Changing bits of the last byte breaks the frame checksum while the header stays valid.
        QByteArray bad_crc = idReply();
        bad_crc[bad_crc.size() - 1] = char(bad_crc.at(bad_crc.size() - 1) ^ 0x5A);
        QByteArray bad_header = idReply();
        // Flipping one bit at offset 11 must trip the header check instead, as the expected
        // warning shows.
        bad_header[11] = char(bad_header.at(11) ^ 0x01);
        QTest::newRow("bad CRC") << bad_crc << QStringLiteral(">> Invalid frame checksum");
        QTest::newRow("bad header checksum") << bad_header << QStringLiteral(">> Invalid header checksum");
    }

    void corruptFramesAreSkipped()
    {
        QFETCH(QByteArray, bad);
        QFETCH(QString, warning);
        ScriptedTcpServer server(ScriptedTcpServer::EMode::RAW);
        QVERIFY(server.start());
        // The corrupt frame and a good id reply come in one write, so after rejecting the first
        // the probe has to find the second in the same buffer.
        server.enqueue(Reply::bytes(bad + idReply()));
        server.enqueue(Reply::bytes(fwReply()));
        Run run(server);
        TolvexTest::MessageCapture capture;
        run.probe.start();
        QVERIFY(run.finished());
        QCOMPARE(run.result(), EResult::OK);
        const QStringList warnings = capture.texts(QtWarningMsg);
        QVERIFY(!warnings.isEmpty());
        // Every captured warning must be the expected one: the skipped frame may warn, but nothing
        // else, such as a time-out, may appear.
        for (const QString& text : warnings)
            QCOMPARE(text, run.probe.tag() + QLatin1Char(' ') + warning);
        QCOMPARE(run.probe.deviceInfo().device_id, QStringLiteral("1-4294967295-42"));
    }

    void failures_data()
    {
        QTest::addColumn<QList<Reply>>("script");
        QTest::addColumn<uint>("timeout");
        QTest::addColumn<EResult>("expected");
        QTest::addColumn<QString>("warning");

        // ID_PAYLOAD has 12 bytes, so 11 is one byte short of a full device id.
        QTest::newRow("short id") << QList<Reply>{Reply::bytes(idReply(ID_PAYLOAD.left(11)))} << 1000u
                                  << EResult::SHORT_DEVICE_ID
                                  << QStringLiteral(">> failed to process device id: not enough data");
        QTest::newRow("short firmware version")
            << QList<Reply>{Reply::bytes(idReply()), Reply::bytes(fwReply(FW_PAYLOAD.left(8)))} << 1000u
            << EResult::SHORT_FIRMWARE_VERSION
            << QStringLiteral(">> failed to process device firmware version: not enough data");
        // A reply to a command the probe never sent is logged and dropped. The 300 ms deadline
        // keeps the rows that end in waiting fast.
        QTest::newRow("other command ignored, then time-out")
            << QList<Reply>{Reply::bytes(makeFrame(D_GET_DEVICE_TYPE, 0x64, 0))} << 300u
            << EResult::IDENTIFICATION_TIMEOUT << QStringLiteral(">> ignored command: EDeviceCommands::D_GET_DEVICE_TYPE");
        QTest::newRow("firmware reply only")
            << QList<Reply>{Reply::bytes(fwReply())} << 300u << EResult::IDENTIFICATION_TIMEOUT
            << QStringLiteral(">> Device identification timeout");
        // The 300-byte payload makes the probe reject the frame once it has read the header, so
        // the payload is never parsed and the probe times out waiting.
        QTest::newRow("header of an over-long reply dropped unread")
            << QList<Reply>{Reply::bytes(makeFrame(D_GET_DEVICE_ID, 0x64, 0, QByteArray(300, '\x01')))} << 300u
            << EResult::IDENTIFICATION_TIMEOUT << QStringLiteral(">> reply too long: 300");
        // Only the first 20 bytes of a valid frame arrive, so the probe keeps waiting for the rest
        // until its deadline.
        QTest::newRow("half a frame, then time-out") << QList<Reply>{Reply::bytes(idReply().left(20))} << 300u
                                                     << EResult::IDENTIFICATION_TIMEOUT
                                                     << QStringLiteral(">> Device identification timeout");
        // Ends in a transport error, not a time-out, although the deadline is 1000 ms.
        QTest::newRow("peer closes") << QList<Reply>{Reply::bytes("x", true)} << 1000u << EResult::TRANSPORT_ERROR
                                     << QStringLiteral(">> Transport error:");
    }

    void failures()
    {
        QFETCH(QList<Reply>, script);
        QFETCH(uint, timeout);
        QFETCH(EResult, expected);
        QFETCH(QString, warning);
        ScriptedTcpServer server(ScriptedTcpServer::EMode::RAW);
        QVERIFY(server.start());
        for (const Reply& reply : script)
            server.enqueue(reply);
        Run run(server, timeout);
        TolvexTest::MessageCapture capture;
        run.probe.start();
        QVERIFY(run.finished());
        // Waits a little longer so that a second result signal would show up before the count is
        // checked.
        QTest::qWait(100);
        QCOMPARE(run.results.count(), 1);
        QCOMPARE(run.result(), expected);
        bool found = false;
        for (const QString& text : capture.texts(QtWarningMsg))
            found = found || text.startsWith(run.probe.tag() + QLatin1Char(' ') + warning);
        QVERIFY2(found, qPrintable(capture.texts(QtWarningMsg).join('\n')));
        // A failed probe also closes its connection exactly once.
        QTRY_COMPARE(server.disconnectionCount(), 1);
    }

    // A flood where every position looks like a header: the probe resynchronises in bounded work
    // (the event loop keeps running) and gives up after a run of bad frames.
    void floodOfFrameStarts()
    {
        ScriptedTcpServer server(ScriptedTcpServer::EMode::RAW);
        QVERIFY(server.start());
        server.enqueue(Reply::bytes(QByteArray(256 * 1024, char(0xAA))));
        Run run(server);
        TolvexTest::MessageCapture capture;

        QElapsedTimer since_tick;
        qint64 longest_gap = 0;
        QTimer ticker;
        // A zero-interval timer fires on every pass of the event loop. The longest gap between
        // ticks is therefore the longest time the probe blocked the loop, and it must stay under
        // 200 ms.
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, this, [&] {
            longest_gap = qMax(longest_gap, since_tick.restart());
        });
        since_tick.start();
        ticker.start();
        run.probe.start();
        QVERIFY(run.finished());
        ticker.stop();
        QVERIFY2(longest_gap < 200, qPrintable(QString::number(longest_gap)));
        QCOMPARE(run.result(), EResult::TRANSPORT_ERROR);
        // One warning per rejected frame plus the final "too many bad frames" gives MAX_BAD_FRAMES
        // + 1. The probe gives up with a transport error and identifies nothing.
        const QStringList warnings = capture.texts(QtWarningMsg);
        QCOMPARE(warnings.last(), run.probe.tag() + QStringLiteral(" >> too many bad frames"));
        QCOMPARE(warnings.size(), TCPDeviceID::MAX_BAD_FRAMES + 1);
        QCOMPARE(run.probe.deviceInfo().identified, quint16(0));
    }

    // An instrument behind a raw-HTTP bridge that ends every reply by closing the connection: both
    // requests go out, each on its own connection, within the probe's own time-out.
    void identifiesOverCloseDelimitedHttp()
    {
        TolvexTest::SimulatedInstrument instrument;
        TolvexTest::InstrumentHttpBridge bridge(instrument.slavePath());
        bridge.setCloseDelimited(true);
        QVERIFY(bridge.start());
        TCPDeviceID probe(4);
        QSignalSpy results(&probe, &TCPDeviceID::signalGotResult);
        ZData::Transport::TTransportConfig config;
        config.kind = 1;
        config.name = bridge.address();
        config.params = {{QStringLiteral("protocol"), QStringLiteral("http")},
                         {QStringLiteral("http_wire"), QStringLiteral("raw")},
                         {QStringLiteral("timeout"), 1000}};
        probe.setTransportConfig(config);
        TolvexTest::MessageCapture capture;
        probe.start();
        // No probe timeout is set here, so the wait is bounded by the probe's default deadline.
        QVERIFY(results.count() == 1 || results.wait(int(TCPDeviceID::DEFAULT_TIMEOUT_MS)));
        QCOMPARE(results.at(0).at(0).value<EResult>(), EResult::OK);
        QCOMPARE(probe.deviceInfo().device_id, QStringLiteral("1-2-3"));
        QCOMPARE(probe.deviceInfo().firmware_version.toString(), QStringLiteral("1.2.3"));
        // Exactly one device-id post and one firmware post, in that order, show that neither
        // request was repeated.
        QCOMPARE(bridge.postedCommands(), (QList<quint16>{D_GET_DEVICE_ID, D_GET_FIRMWARE_VERSION}));
    }

    // One time-out of 3000 ms, counted from the connection.
    void silenceTimesOut()
    {
        ScriptedTcpServer server(ScriptedTcpServer::EMode::RAW);
        QVERIFY(server.start());
        TCPDeviceID probe(3);
        QSignalSpy results(&probe, &TCPDeviceID::signalGotResult);
        probe.setTransportConfig(rawConfig(server.address()));
        QElapsedTimer clock;
        // The expected warning must be registered before it can occur, so it comes before start().
        QTest::ignoreMessage(QtWarningMsg, qPrintable(probe.tag() + " >> Device identification timeout"));
        clock.start();
        probe.start();
        // Confirms the probe did connect, so the time-out below comes from a silent peer and not
        // from a failed connection.
        QTRY_COMPARE(server.connectionCount(), 1);
        QVERIFY(results.wait(TolvexTest::HANG_MS));
        // The bound allows 10 ms of timer slack below the 3000 ms default.
        QVERIFY2(clock.elapsed() >= 2990, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(results.at(0).at(0).value<EResult>(), EResult::IDENTIFICATION_TIMEOUT);
        // 17 bytes is the single device-id request: nothing is resent while the probe waits.
        QCOMPARE(server.receivedBytes().size(), 17);
    }

    void connectionRefused()
    {
        TCPDeviceID probe(1);
        QSignalSpy results(&probe, &TCPDeviceID::signalGotResult);
        // closedPort gives a port with nothing listening, so the connect fails at once.
        probe.setTransportConfig(rawConfig(QStringLiteral("127.0.0.1:%1").arg(ScriptedTcpServer::closedPort())));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^TCPDeviceID#1 \\[ .* \\] >> Transport error:Connect failed: ")));
        probe.start();
        // Checked without waiting, because the refusal is reported during start() itself.
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).value<EResult>(), EResult::TRANSPORT_ERROR);
    }

    // Pooled probes run again after a reset; the record starts empty but the endpoint stays in the tag.
    void pooledReuse()
    {
        ScriptedTcpServer server(ScriptedTcpServer::EMode::RAW);
        QVERIFY(server.start());
        // A pool of one, so the second acquire has to hand back the same released object.
        ObjectPool<TCPDeviceID> pool(1);
        TCPDeviceID* probe = pool.acquire();
        QSignalSpy results(probe, &TCPDeviceID::signalGotResult);
        probe->setTransportConfig(rawConfig(server.address()));
        server.enqueue(Reply::bytes(idReply()));
        server.enqueue(Reply::bytes(fwReply()));
        probe->start();
        QVERIFY(results.wait(TolvexTest::HANG_MS));
        // Releasing resets the probe: the device id is cleared, while the tag keeps the endpoint
        // of the last config.
        pool.release(probe);
        QCOMPARE(probe->deviceInfo().device_id, QString());
        QCOMPARE(probe->deviceInfo().identified, quint16(1));
        QCOMPARE(probe->tag(), QStringLiteral("TCPDeviceID#0 [ %1 ]").arg(server.address()));

        TCPDeviceID* again = pool.acquire();
        QCOMPARE(again, probe);
        // A different fulltype than in the first run, so the state of 1 checked below can only
        // come from the new reply.
        server.enqueue(Reply::bytes(idReply(ID_PAYLOAD, 0x1064)));
        server.enqueue(Reply::bytes(fwReply()));
        // A fresh spy, so the first run's result does not count toward the second.
        QSignalSpy second(again, &TCPDeviceID::signalGotResult);
        again->setTransportConfig(rawConfig(server.address()));
        again->start();
        QVERIFY(second.wait(TolvexTest::HANG_MS));
        QCOMPARE(second.at(0).at(0).value<EResult>(), EResult::OK);
        QCOMPARE(again->deviceInfo().device_state, quint8(1));
        QCOMPARE(again->deviceInfo().device_type, quint16(100));
    }
};

TOLVEX_TEST_MAIN(TestTcpDeviceID)
#include "tst_tcpdeviceid.moc"
