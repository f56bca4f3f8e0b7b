// TcpLink against a scripted loopback HTTP peer: opening (configuration, 350 ms settling, cancelled
// by close or a new open), frames out and replies into the framer, bytes held while the framer is not
// receiving, the held-bytes cap, and transport errors as signalLost.

#include "core/common/tcommandheader.h"
#include "core/managers/dm/mdevicemessage.h"
#include "core/managers/dm/tcplink.h"
#include "tests/support/protocolframes.h"
#include "tests/support/scriptedtcpserver.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>

#include <memory>

using TolvexTest::ScriptedTcpServer;
using ZData::MDeviceMessage;
using ZData::TCommandHeader;
using ZData::DM::TcpLink;
using ZData::DMM::EStates;
using ZData::DMM::TStateEvent;
using Reply = ScriptedTcpServer::TReply;

namespace {

// Command code of the request, and of the reply idReply builds, so the framer's match by command
// can be checked.
constexpr quint16 D_GET_DEVICE_ID = 0xD008;
// The payload the server returns; currentReply().data must equal it byte for byte.
const QByteArray ID_PAYLOAD = QByteArray::fromHex("010000000200000003000000");

// Both accessors return singletons whose state carries over between test functions, which is why
// cleanup resets them.
TcpLink& link()
{
    return TcpLink::instance();
}

MDeviceMessage& framer()
{
    return MDeviceMessage::instance();
}

// What the device manager does for one request: returns the frame to write.
QByteArray frameRequest(quint16 command, int timeout_ms = 5000)
{
    // SEND_BUSY while the frame is built, then RECEIVE_REPLY with timeout_ms as its parameter, so
    // the framer accepts the reply that follows.
    framer().setState(EStates::SEND_BUSY);
    // Frame number 0xFFFF and all other header fields zero.
    TCommandHeader header(command, 0xFFFF, 0, 0, 0, 0);
    QByteArray frame;
    framer().buildFrame(header, QByteArray(), frame, true);
    framer().setState(TStateEvent(EStates::RECEIVE_REPLY, {timeout_ms}));
    return frame;
}

QByteArray idReply()
{
    return TolvexTest::makeFrame(D_GET_DEVICE_ID, 0x0064, 0, ID_PAYLOAD);
}

// Opens the link to the server and waits for signalOpened.
bool openLink(ScriptedTcpServer& server)
{
    // The spy exists before open, so an early signalOpened is still counted; wait returns false
    // after 2000 ms without it.
    QSignalSpy opened(&link(), &TcpLink::signalOpened);
    link().open(server.address());
    return opened.wait(2000);
}

} // namespace

class TestTcpLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        framer().init();
        QVERIFY(link().init());
    }

    void cleanup()
    {
        // Some tests shorten or lengthen the hold, so the program's delay is restored here; the
        // framer reset clears states and buffers the test left behind.
        link().close();
        link().setPendingDeliveryDelay(TcpLink::PENDING_DELIVERY_MS);
        framer().reset();
    }

    void openConfiguresAndSettles()
    {
        ScriptedTcpServer server;
        QVERIFY(server.start());
        QSignalSpy opening(&link(), &TcpLink::signalOpening);
        QSignalSpy opened(&link(), &TcpLink::signalOpened);
        // A second init neither re-parents nor connects again.
        QVERIFY(link().init());

        // Advancing the counter and leaving the framer busy means the 0xFFFF and FREE checks after
        // opening show that opening resets both.
        TCommandHeader::advanceFrameCounter();
        framer().setState(EStates::SEND_BUSY);
        // Measured from the transport's report of the connection (the clock's ms are truncated).
        QElapsedTimer since_connected;
        // The clock starts when the transport reports the connection rather than at open, so only
        // the link's own settling is measured.
        const QMetaObject::Connection clock = connect(&link().transport(), &ZData::Transport::TCPTransport::signalOpened,
                                                      this, [&since_connected] { since_connected.start(); });
        link().open(server.address());
        QCOMPARE(opening.count(), 1);
        QVERIFY(link().isOpen());
        QCOMPARE(link().tag(), QStringLiteral("TcpLink[%1]").arg(server.address()));
        // Opened is never emitted inside open, even with a loopback peer that connects at once.
        QCOMPARE(opened.count(), 0);
        QVERIFY(opened.wait(TolvexTest::HANG_MS));
        disconnect(clock);
        // One millisecond is allowed for truncation: a settle of OPEN_SETTLE_MS can read as one ms
        // less.
        QVERIFY2(since_connected.elapsed() >= TcpLink::OPEN_SETTLE_MS - 1, qPrintable(QString::number(since_connected.elapsed())));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opening.count(), 1);
        QCOMPARE(TCommandHeader::frameCounter(), quint16(0xFFFF));
        QCOMPARE(framer().state(), EStates::FREE);

        // Defaults the link writes into its config on open: kind 1, endpoint "/", 20000 ms
        // timeout, 30000 ms keep-alive, payload key "data", HTTP in raw wire mode.
        const QVariantMap params = link().config().params;
        QCOMPARE(link().config().kind, quint8(1));
        QCOMPARE(params.value(QStringLiteral("endpoint")).toString(), QStringLiteral("/"));
        QCOMPARE(params.value(QStringLiteral("timeout")).toInt(), 20000);
        QCOMPARE(params.value(QStringLiteral("keep_alive_interval")).toInt(), 30000);
        QCOMPARE(params.value(QStringLiteral("payload_key")).toString(), QStringLiteral("data"));
        QCOMPARE(params.value(QStringLiteral("protocol")).toString(), QStringLiteral("http"));
        QCOMPARE(params.value(QStringLiteral("http_wire")).toString(), QStringLiteral("raw"));
        QCOMPARE(link().transport().timeout(), 20000);
        QCOMPARE(link().transport().wireMode(), ZData::Transport::TCPTransport::EWireMode::RAW_HTTP);

        // setTimeout updates both the transport and the config, but a close and reopen brings back
        // 20000: open rebuilds the config.
        link().setTimeout(15000);
        QCOMPARE(link().transport().timeout(), 15000);
        QCOMPARE(link().config().params.value(QStringLiteral("timeout")).toInt(), 15000);
        link().close();
        QVERIFY(openLink(server));
        QCOMPARE(link().config().params.value(QStringLiteral("timeout")).toInt(), 20000);
        QCOMPARE(link().transport().timeout(), 20000);
    }

    void settlingIsCancelled_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::newRow("close") << false;
        QTest::newRow("new open") << true;
    }

    void settlingIsCancelled()
    {
        QFETCH(bool, reopen);
        ScriptedTcpServer server;
        QVERIFY(server.start());
        QSignalSpy opened(&link(), &TcpLink::signalOpened);
        QSignalSpy closed(&link(), &TcpLink::signalClosed);
        link().open(server.address());
        // 20 ms in, the link is still settling.
        QTest::qWait(20);
        if (reopen) {
            link().close();
            link().open(server.address());
            QVERIFY(opened.wait(TolvexTest::HANG_MS));
            // Another full settle period after the reopen's opened still leaves one: the first
            // open's timer was cancelled.
            QTest::qWait(TcpLink::OPEN_SETTLE_MS + 100);
            QCOMPARE(opened.count(), 1);
        } else {
            link().close();
            // Close emits closed synchronously.
            QCOMPARE(closed.count(), 1);
            QTest::qWait(TcpLink::OPEN_SETTLE_MS + 100);
            QCOMPARE(opened.count(), 0);
        }
    }

    void frameExchange()
    {
        ScriptedTcpServer server;
        QVERIFY(server.start());
        // The reply is queued before opening; the server answers the next request with it.
        server.enqueue(Reply::http(idReply(), "application/octet-stream"));
        QVERIFY(openLink(server));

        QSignalSpy got(&framer(), &MDeviceMessage::signalGotReply);
        const QByteArray frame = frameRequest(D_GET_DEVICE_ID);
        link().setTimeout(15000);
        // write returns the full frame length, 17 bytes for a header with an empty payload.
        QCOMPARE(link().write(frame), qint64(17));
        QVERIFY(got.wait(TolvexTest::HANG_MS));
        QCOMPARE(framer().currentReply().header.command(), D_GET_DEVICE_ID);
        QCOMPARE(framer().currentReply().data, ID_PAYLOAD);

        // The frame goes out as a raw HTTP POST to "/" with a Content-Length of 17, its bytes as
        // the body after the blank line.
        const QByteArray request = server.requests().last().bytes;
        QVERIFY2(request.startsWith("POST / HTTP/1.1\r\n"), request.constData());
        QVERIFY(request.contains("\r\nContent-Length: 17\r\n"));
        QVERIFY(request.endsWith("\r\n\r\n" + frame));
        // Nothing is left held once the framer has taken the reply.
        QCOMPARE(link().pendingRxSize(), 0);
    }

    // Bytes arriving while the framer does not wait are held 25 ms: delivered if it has begun to wait
    // by then, dropped otherwise.
    void heldBytes_data()
    {
        QTest::addColumn<bool>("framerWaitsSoon");
        QTest::newRow("framer waits within 25 ms") << true;
        QTest::newRow("framer stays idle") << false;
    }

    void heldBytes()
    {
        QFETCH(bool, framerWaitsSoon);
        ScriptedTcpServer server;
        QVERIFY(server.start());
        server.enqueue(Reply::http(idReply(), "application/octet-stream"));
        QVERIFY(openLink(server));
        // The framer begins to wait 5 ms after the arrival; a longer hold keeps that inside it even
        // on a loaded machine. Without the wait the program's 25 ms apply.
        if (framerWaitsSoon)
            link().setPendingDeliveryDelay(200);

        QSignalSpy got(&framer(), &MDeviceMessage::signalGotReply);
        QSignalSpy arrived(&link().transport(), &ZData::Transport::TCPTransport::signalDataReady);
        const QByteArray frame = frameRequest(D_GET_DEVICE_ID);
        // frameRequest left the framer waiting; setting SEND_BUSY again makes the reply arrive
        // while nothing waits.
        framer().setState(EStates::SEND_BUSY); // the request went out, the wait has not begun
        bool held_on_arrival = false;
        connect(&link().transport(), &ZData::Transport::TCPTransport::signalDataReady, this, [&] {
            // Checked in the slot, at arrival: the whole reply is held, not yet passed to the
            // framer.
            held_on_arrival = link().pendingRxSize() == idReply().size();
            if (framerWaitsSoon)
                QTimer::singleShot(5, this, [] { framer().setState(TStateEvent(EStates::RECEIVE_REPLY, {5000})); });
        });
        QCOMPARE(link().write(frame), qint64(17));
        QVERIFY(arrived.wait(TolvexTest::HANG_MS));
        QVERIFY(held_on_arrival);
        if (framerWaitsSoon) {
            QVERIFY(got.wait(TolvexTest::HANG_MS));
            QCOMPARE(framer().currentReply().header.command(), D_GET_DEVICE_ID);
        } else {
            // With no wait the held bytes are dropped: the hold empties, no reply is emitted and
            // the framer's buffer stays empty.
            QTRY_COMPARE(link().pendingRxSize(), 0);
            QTest::qWait(50);
            QCOMPARE(got.count(), 0);
            QCOMPARE(framer().receiveBufferSize(), 0);
        }
        // The lambda captures locals and the transport is a singleton, so it must not outlive this
        // test.
        disconnect(&link().transport(), nullptr, this, nullptr);
    }

    void closeDropsHeldBytes()
    {
        ScriptedTcpServer server;
        QVERIFY(server.start());
        server.enqueue(Reply::http(idReply(), "application/octet-stream"));
        QVERIFY(openLink(server));
        // A 300 ms hold keeps the reply held long enough for the close to come first.
        link().setPendingDeliveryDelay(300);
        QSignalSpy arrived(&link().transport(), &ZData::Transport::TCPTransport::signalDataReady);
        QSignalSpy got(&framer(), &MDeviceMessage::signalGotReply);
        QCOMPARE(link().write(frameRequest(D_GET_DEVICE_ID)), qint64(17));
        framer().setState(EStates::SEND_BUSY);
        QVERIFY(arrived.wait(TolvexTest::HANG_MS));
        QCOMPARE(link().pendingRxSize(), idReply().size());
        link().close();
        QCOMPARE(link().pendingRxSize(), 0);
        link().open(server.address());
        framer().setState(TStateEvent(EStates::RECEIVE_REPLY, {5000}));
        // 400 ms is beyond the 300 ms hold: had close kept the bytes, the waiting framer would
        // have got them by now.
        QTest::qWait(400);
        QCOMPARE(got.count(), 0);
    }

    // Two chunks held together: their sum up to the cap is kept whole, beyond it the first is dropped.
    void heldBytesCap_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("kept");
        // 300000 + 300000 = 600000 exceeds the cap, so the first chunk is cleared and 300000
        // remain; 262144 + 262144 = 524288, which the row names as the cap, is kept whole; 600000
        // alone is over, leaving only the 10 bytes.
        QTest::newRow("300000 + 300000") << 300000 << 300000 << 300000;
        QTest::newRow("exactly the cap") << 262144 << 262144 << 524288;
        QTest::newRow("one chunk above the cap") << 600000 << 10 << 10;
    }

    void heldBytesCap()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, kept);
        ScriptedTcpServer server;
        QVERIFY(server.start());
        server.enqueue(Reply::http(QByteArray(first, 'x'), "application/octet-stream"));
        server.enqueue(Reply::http(QByteArray(second, 'y'), "application/octet-stream"));
        QVERIFY(openLink(server));
        // Both answers must arrive while the first is still held.
        link().setPendingDeliveryDelay(3000);
        QSignalSpy arrived(&link().transport(), &ZData::Transport::TCPTransport::signalDataReady);
        // Same condition as the rows' expectations; only then must the overflow warning appear,
        // and ignoreMessage makes it required.
        const bool overflow = first + second > TcpLink::MAX_PENDING_RX;
        if (overflow)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^TcpLink\\[.*\\] \\[TcpLink\\] pendingRx overflow — clearing buffer$")));
        // The two requests just trigger the two queued replies in order.
        QCOMPARE(link().write(QByteArray("\xAA\x01", 2)), qint64(2));
        QCOMPARE(link().write(QByteArray("\xAA\x02", 2)), qint64(2));
        QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 2, TolvexTest::HANG_MS);
        QCOMPARE(link().pendingRxSize(), kept);
    }

    void transportErrorIsLost()
    {
        auto server = std::make_unique<ScriptedTcpServer>();
        QVERIFY(server->start());
        QVERIFY(openLink(*server));
        QSignalSpy lost(&link(), &TcpLink::signalLost);
        QSignalSpy closed(&link(), &TcpLink::signalClosed);
        // Destroying the server leaves the write without a peer.
        server.reset();
        // The short time-out bounds the failing write at 200 ms instead of 20000.
        link().setTimeout(200);
        QCOMPARE(link().write(QByteArray("\xAA\x01", 2)), qint64(-1));
        // lost is emitted once, synchronously, yet the link neither emits closed nor stops
        // reporting open.
        QCOMPARE(lost.count(), 1);
        QCOMPARE(closed.count(), 0);
        QVERIFY(link().isOpen());
    }

    void writeWhileClosed()
    {
        // The previous test's cleanup closed the link, so no server is needed for the write to
        // fail with -1.
        QVERIFY(!link().isOpen());
        QCOMPARE(link().write(QByteArray("\xAA\x01", 2)), qint64(-1));
    }
};

TOLVEX_TEST_MAIN(TestTcpLink)
#include "tst_tcplink.moc"
