/*
 * Drives the shared device-message framer the way the device manager does. Each exchange puts it
 * in SEND_BUSY, builds a request frame, switches to RECEIVE_REPLY with a timeout, then feeds reply
 * bytes through receive() and watches signalGotReply. The rows check built frame bytes and the
 * header checksum and CRC against reference helpers, and how split or noisy input is reassembled.
 * They also check which error state and synthetic RESEND or DISCONNECT header a failed exchange
 * leaves in currentReply(). The framer is a singleton that lives across tests, so init() and
 * cleanup() reset it, the timeout override and the frame counter, and drop lambda connections.
 */
#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/tcommandheader.h"
#include "core/managers/dm/mdevicemessage.h"
#include "tests/support/protocolframes.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <functional>

using ZData::MDeviceMessage;
using ZData::TCommandHeader;
using ZData::DMM::EStates;
using ZData::DMM::TStateEvent;

namespace {

// Command codes compared against header.command(). RESEND and DISCONNECT are the commands the
// framer itself puts into currentReply() after a failed exchange, as failedExchange and
// resendBudget expect.
constexpr quint16 D_GET_DEVICE_ID = 0xD008;
constexpr quint16 D_GET_DEVICE_TYPE = 0xD001;
constexpr quint16 RESEND = 0xC350;
constexpr quint16 DISCONNECT = 0xDEAD;

// D_GET_DEVICE_ID reply of a PLOVER_1 (fulltype 100), id 1-2-3.
const QByteArray GOOD_REPLY = QByteArray::fromHex(
    "AA08D0000064000000" "0C00872F" "010000000200000003000000" "10ACAE01");
// Expected reply.data. It sits between the 13-byte header and the 4-byte CRC of GOOD_REPLY; a
// frame is 17 bytes plus its payload.
const QByteArray GOOD_PAYLOAD = QByteArray::fromHex("010000000200000003000000");

// Every test uses this one instance, so anything a test leaves behind is seen by the next unless
// init() and cleanup() clear it.
MDeviceMessage& framer()
{
    return MDeviceMessage::instance();
}

// What the device manager does for one request: returns the frame it would write.
QByteArray sendRequest(quint16 command, int timeout_ms = 10000,
                       const QByteArray& payload = QByteArray())
{
    // The order matters. With remember=true, buildFrame records lastSentCommand. The TStateEvent
    // then stores timeout_ms as the first state param and starts the reply timer with it, unless a
    // nonzero override is set.
    framer().setState(EStates::SEND_BUSY);
    // Fulltype 0xFFFF and options 0; length is the payload size. The frame number comes from the
    // shared frame counter, not from this header, as framesTwoApartAndWrap shows.
    TCommandHeader header(command, 0xFFFF, 0, static_cast<quint16>(payload.size()), 0, 0);
    QByteArray frame;
    framer().buildFrame(header, payload, frame, true);
    framer().setState(TStateEvent(EStates::RECEIVE_REPLY, {timeout_ms}));
    return frame;
}

// The array is taken by value, so only a copy is corrupted. Index 11 lies inside the 13-byte
// header and gives E_HEADER_FAILED; index 15 is payload and the last index is CRC, and both give
// E_PACKET_FAILED.
QByteArray flipped(QByteArray bytes, int index)
{
    bytes[index] = static_cast<char>(bytes.at(index) ^ 0x01);
    return bytes;
}

// Entering an error state logs "MDeviceMessage [ n ] >> NAME" with any number n; registering the
// pattern makes the test fail if that warning is not logged.
void expectErrorWarning(EStates state)
{
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^MDeviceMessage \\[ \\d+ \\] >> %1$")
                                                .arg(EnumPrinter::toString(state))));
}

} // namespace

class TestMDeviceMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The singleton must initialise once before any test runs.
    void initTestCase() { QVERIFY(framer().init()); }

    void init()
    {
        // An override of 0 lets the state param set the timer interval. Resetting the counter
        // makes the first frame 0, and the budget check shows reset() refilled the resend budget.
        framer().reset();
        framer().setReplyTimeoutOverride(0);
        TCommandHeader::resetFrameCounter();
        QCOMPARE(framer().resendBudget(), MDeviceMessage::RESEND_BUDGET);
    }

    void cleanup()
    {
        // Lambdas connected with this as context would otherwise keep firing in later tests,
        // because the framer outlives each test.
        framer().disconnect(this);
        framer().reset();
    }

    void buildFrame_data()
    {
        QTest::addColumn<quint16>("command");
        QTest::addColumn<quint16>("fulltype");
        QTest::addColumn<quint16>("options");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("device id, no payload")
            << D_GET_DEVICE_ID << quint16(0xFFFF) << quint16(0) << QByteArray() << true
            << QByteArray::fromHex("AA08D00000FFFF00000000F72FDF5ED736");
        QTest::newRow("scan with payload, not remembered")
            << quint16(0xDA00) << quint16(0x0064) << quint16(2) << QByteArray::fromHex("0102030405")
            << false << QByteArray::fromHex("AA00DA000064000200050094250102030405048A86B8");
    }

    void buildFrame()
    {
        QFETCH(quint16, command);
        QFETCH(quint16, fulltype);
        QFETCH(quint16, options);
        QFETCH(QByteArray, payload);
        QFETCH(bool, remember);
        QFETCH(QByteArray, expected);

        TCommandHeader header(command, fulltype, options, static_cast<quint16>(payload.size()), 0, 0);
        QByteArray out;
        // The returned size is 17 plus the payload length. With remember=false, lastSentCommand
        // keeps its reset value 0xFFFF.
        const quint16 size = framer().buildFrame(header, payload, out, remember);
        QCOMPARE(out.toHex(' '), expected.toHex(' '));
        QCOMPARE(int(size), 17 + payload.size());
        QCOMPARE(header.frame(), quint16(0));
        // The reference checksum covers command, frame, fulltype, options and length, with frame 0
        // because the counter was just reset.
        QCOMPARE(header.checksum(),
                 TolvexTest::referenceChecksum(command, 0, fulltype, options, payload.size()));
        QCOMPARE(framer().lastSentCommand(), remember ? command : quint16(0xFFFF));
        QCOMPARE(framer().state(), EStates::FREE); // building alone does not touch the receiver
    }

    void crc32()
    {
        // 0xCBF43926 is the standard CRC-32 check value for "123456789"; empty input must give 0.
        QCOMPARE(MDeviceMessage::crc32(QByteArrayLiteral("123456789")), 0xCBF43926u);
        QCOMPARE(MDeviceMessage::crc32(QByteArray()), 0u);
        QByteArray all_bytes;
        for (int i = 0; i < 256; ++i)
            all_bytes.append(static_cast<char>(i));
        QCOMPARE(MDeviceMessage::crc32(all_bytes), TolvexTest::referenceCrc32(all_bytes));
    }

    void framesTwoApartAndWrap()
    {
        QSignalSpy spy(&framer(), &MDeviceMessage::signalGotReply);
        // One full exchange moves the counter by two, so consecutive requests carry frames 0 and
        // then 2.
        QCOMPARE(MDeviceMessage::parseHeader(sendRequest(D_GET_DEVICE_ID)).frame(), quint16(0));
        framer().receive(GOOD_REPLY);
        QCOMPARE(MDeviceMessage::parseHeader(sendRequest(D_GET_DEVICE_ID)).frame(), quint16(2));
        framer().receive(GOOD_REPLY);
        QCOMPARE(spy.count(), 2);

        // Steps the counter one by one so the wrap can be tested without 65535 exchanges.
        while (TCommandHeader::frameCounter() != 0xFFFE)
            TCommandHeader::advanceFrameCounter();
        // With the counter at 0xFFFE the request carries frame 0xFFFF and the counter wraps to 0;
        // after the reply, the next frame is 1.
        QCOMPARE(MDeviceMessage::parseHeader(sendRequest(D_GET_DEVICE_ID)).frame(), quint16(0xFFFF));
        QCOMPARE(TCommandHeader::frameCounter(), quint16(0)); // the wait advanced it once more
        framer().receive(GOOD_REPLY);
        QCOMPARE(MDeviceMessage::parseHeader(sendRequest(D_GET_DEVICE_ID)).frame(), quint16(1));
    }

    void replyTimeoutValues()
    {
        sendRequest(D_GET_DEVICE_ID);
        QCOMPARE(framer().replyTimerInterval(), 10000);
        // Without params the state keeps the previous params, so the interval stays 10000.
        framer().setState(EStates::RECEIVE_REPLY);
        QCOMPARE(framer().stateParams(), QVector<qint32>{10000});
        QCOMPARE(framer().replyTimerInterval(), 10000);
        sendRequest(D_GET_DEVICE_ID, 120000);
        QCOMPARE(framer().replyTimerInterval(), 120000);
        // A nonzero override wins for the timer (25 ms), while stateParams still record the
        // requested 15000.
        framer().setReplyTimeoutOverride(25);
        sendRequest(D_GET_DEVICE_ID, 15000);
        QCOMPARE(framer().replyTimerInterval(), 25);
        QCOMPARE(framer().stateParams(), QVector<qint32>{15000});
        QVERIFY(framer().isReplyTimerActive());
    }

    // The reply wait is a precise timer: a coarse one ends a 10 s wait up to 500 ms early.
    void replyWaitIsNeverShort()
    {
        QCOMPARE(framer().replyTimerType(), Qt::PreciseTimer);
        QSignalSpy spy(&framer(), &MDeviceMessage::signalGotReply);
        // A timeout logs two warnings, a "reply timeout" detail line and the state warning, and
        // both are expected.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("reply timeout"));
        expectErrorWarning(EStates::E_REPLY_TIMEOUT);
        QElapsedTimer clock;
        clock.start();
        sendRequest(D_GET_DEVICE_ID);
        // HANG_MS must exceed the full 10 s wait; no override is set, so the elapsed time must
        // reach 10000 ms.
        QVERIFY(spy.wait(TolvexTest::HANG_MS));
        QVERIFY2(clock.elapsed() >= 10000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(framer().state(), EStates::E_REPLY_TIMEOUT);
    }

    void goodReplyInChunks_data()
    {
        QTest::addColumn<QByteArray>("noise");
        QTest::addColumn<int>("chunk"); // 0: everything at once
        QTest::addColumn<QByteArray>("trailer");

        // Three bytes without 0xAA, so a chunk made only of them has no frame start.
        const QByteArray noise = QByteArray::fromHex("001357");
        QTest::newRow("whole") << QByteArray() << 0 << QByteArray();
        QTest::newRow("byte by byte") << QByteArray() << 1 << QByteArray();
        QTest::newRow("noise, whole") << noise << 0 << QByteArray();
        QTest::newRow("noise, byte by byte") << noise << 1 << QByteArray();
        QTest::newRow("noise, pairs") << noise << 2 << QByteArray();
        // Chunk 7 splits inside the 13-byte header; chunk 13 splits exactly at its end.
        QTest::newRow("split inside header") << QByteArray() << 7 << QByteArray();
        QTest::newRow("split after header") << QByteArray() << 13 << QByteArray();
        QTest::newRow("bytes after the crc") << QByteArray() << 0 << QByteArray::fromHex("AA0102");
    }

    void goodReplyInChunks()
    {
        QFETCH(QByteArray, noise);
        QFETCH(int, chunk);
        QFETCH(QByteArray, trailer);

        const QByteArray stream = noise + GOOD_REPLY + trailer;
        const int step = chunk > 0 ? chunk : stream.size();
        // One warning for each chunk made only of noise. With 3 noise bytes, step 1 gives 3
        // warnings, and step 2 gives 1 because the second chunk, 57 AA, holds the start byte. A
        // whole-stream step gives 0.
        for (int i = 0; i < noise.size() / step; ++i)
            QTest::ignoreMessage(QtWarningMsg, "MDeviceMessage >> message doesn't contain FRAME_START");

        sendRequest(D_GET_DEVICE_ID);
        QSignalSpy spy(&framer(), &MDeviceMessage::signalGotReply);
        int fed = 0;
        // Checking the spy before every chunk proves no partial frame emits the signal early; only
        // the last chunk of the reply may.
        for (; fed < noise.size() + GOOD_REPLY.size(); fed += step) {
            QCOMPARE(spy.count(), 0);
            framer().receive(stream.mid(fed, step));
        }
        if (fed < stream.size()) {
            QTest::ignoreMessage(QtWarningMsg, "MDeviceMessage >> got data while NOT receiving");
            framer().receive(stream.mid(fed));
        }

        // Exactly one reply, fully parsed, with the framer back in FREE and its timer stopped.
        QCOMPARE(spy.count(), 1);
        const ZData::TDeviceReply& reply = framer().currentReply();
        QCOMPARE(reply.header.command(), D_GET_DEVICE_ID);
        QCOMPARE(reply.header.fulltype(), quint16(100));
        QCOMPARE(reply.header.length(), quint16(12));
        QCOMPARE(reply.data, GOOD_PAYLOAD);
        QCOMPARE(reply.crc, QByteArray::fromHex("10ACAE01"));
        QCOMPARE(framer().state(), EStates::FREE);
        QVERIFY(!framer().isReplyTimerActive());
    }

    void failedExchange_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<EStates>("error");
        QTest::addColumn<QString>("timeout_warning");

        // buffer_len is the count of bytes still held when the timer fires; each timeout row fills
        // it from its own input.
        const QString timeout = QStringLiteral(
            "[MDeviceMessage] reply timeout: last_cmd=EDeviceCommands::D_GET_DEVICE_ID, "
            "frame_index=1, buffer_len=%1");
        QTest::newRow("bad checksum") << flipped(GOOD_REPLY, 11) << EStates::E_HEADER_FAILED << QString();
        QTest::newRow("bad crc") << flipped(GOOD_REPLY, GOOD_REPLY.size() - 1)
                                 << EStates::E_PACKET_FAILED << QString();
        QTest::newRow("bad payload") << flipped(GOOD_REPLY, 15) << EStates::E_PACKET_FAILED << QString();
        // A well-formed frame for a different command than the last one sent ends in
        // E_COMMAND_MISMATCH.
        QTest::newRow("other command")
            << TolvexTest::makeFrame(D_GET_DEVICE_TYPE, 100, 0, GOOD_PAYLOAD)
            << EStates::E_COMMAND_MISMATCH << QString();
        QTest::newRow("silence") << QByteArray() << EStates::E_REPLY_TIMEOUT << timeout.arg(0);
        QTest::newRow("start byte and five bytes")
            << GOOD_REPLY.left(6) << EStates::E_REPLY_TIMEOUT << timeout.arg(6);
        QTest::newRow("header without body")
            << GOOD_REPLY.left(20) << EStates::E_REPLY_TIMEOUT << timeout.arg(20);
        QTest::newRow("noise only")
            << QByteArray::fromHex("0102") << EStates::E_REPLY_TIMEOUT << timeout.arg(2);
    }

    void failedExchange()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(EStates, error);
        QFETCH(QString, timeout_warning);

        // A 30 ms override keeps the timeout rows short.
        framer().setReplyTimeoutOverride(30);
        sendRequest(D_GET_DEVICE_ID);
        QSignalSpy spy(&framer(), &MDeviceMessage::signalGotReply);
        // The FRAME_START warning is expected only for non-empty input with no 0xAA byte in it.
        if (!bytes.isEmpty() && !bytes.contains(char(0xAA)))
            QTest::ignoreMessage(QtWarningMsg, "MDeviceMessage >> message doesn't contain FRAME_START");
        if (!timeout_warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(timeout_warning));
        expectErrorWarning(error);
        if (!bytes.isEmpty())
            framer().receive(bytes);
        // Timeout rows emit from the timer, so the count is polled up to HANG_MS.
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, TolvexTest::HANG_MS);

        const TCommandHeader& header = framer().currentReply().header;
        // After any failure, currentReply holds command RESEND, fulltype 0xFFFF and the error
        // state's value in options, with no payload. The resend budget drops by one to 2.
        QCOMPARE(header, TCommandHeader(RESEND, 0xFFFF, static_cast<quint16>(error), 0, 0, 0));
        QCOMPARE(framer().state(), error);
        QCOMPARE(framer().resendBudget(), quint16(2));
        QVERIFY(!framer().isReplyTimerActive());
        // 60 ms is two timeout periods, so a timer still running would have emitted again.
        QTest::qWait(60); // no second time-out follows
        QCOMPARE(spy.count(), 1);
    }

    void resendBudget()
    {
        QVector<quint16> outcomes;
        connect(&framer(), &MDeviceMessage::signalGotReply, this,
                [&] { outcomes << framer().currentReply().header.command(); });
        const QByteArray bad = flipped(GOOD_REPLY, GOOD_REPLY.size() - 1);
        auto exchange = [&](const QByteArray& reply) {
            sendRequest(D_GET_DEVICE_ID);
            if (reply != GOOD_REPLY)
                expectErrorWarning(EStates::E_PACKET_FAILED);
            framer().receive(reply);
        };

        // Three bad replies in a row give RESEND, RESEND and then DISCONNECT once the budget is
        // spent. After DISCONNECT the budget is back to 3 and options still carry the error state.
        for (int i = 0; i < 3; ++i)
            exchange(bad);
        QCOMPARE(outcomes, (QVector<quint16>{RESEND, RESEND, DISCONNECT}));
        QCOMPARE(framer().currentReply().header.options(), quint16(EStates::E_PACKET_FAILED));
        QCOMPARE(framer().resendBudget(), quint16(3));

        outcomes.clear();
        // The good reply refills the budget, so the three bads after it again give RESEND, RESEND,
        // DISCONNECT.
        for (const QByteArray& reply : {bad, GOOD_REPLY, bad, bad, bad})
            exchange(reply);
        QCOMPARE(outcomes, (QVector<quint16>{RESEND, D_GET_DEVICE_ID, RESEND, RESEND, DISCONNECT}));
    }

    void handlerStartsNextExchange_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint16>("first_reply");
        // "AA01" is a start byte plus one more byte arriving in the same chunk. Those bytes must
        // be dropped when the handler starts a new exchange, so the buffer is empty afterwards.
        QTest::newRow("good reply") << GOOD_REPLY + QByteArray::fromHex("AA01") << D_GET_DEVICE_ID;
        QTest::newRow("failed reply") << flipped(GOOD_REPLY, 11) + QByteArray::fromHex("AA01") << RESEND;
    }

    void handlerStartsNextExchange()
    {
        // The device manager answers inside the signal and sends the next request at once.
        QFETCH(QByteArray, bytes);
        QVector<quint16> seen;
        // sendRequest runs inside the signal, so the framer must already have finished its own
        // state changes for the new exchange to stick.
        connect(&framer(), &MDeviceMessage::signalGotReply, this, [&] {
            seen << framer().currentReply().header.command();
            if (seen.size() == 1)
                sendRequest(D_GET_DEVICE_TYPE, 10000);
        });
        sendRequest(D_GET_DEVICE_ID);
        // Byte 11 differs only in the failed row, which expects the header-failure warning.
        if (seen.isEmpty() && bytes.at(11) != GOOD_REPLY.at(11))
            expectErrorWarning(EStates::E_HEADER_FAILED);
        framer().receive(bytes);

        QCOMPARE(seen.size(), 1);
        QTEST(seen.first(), "first_reply");
        QCOMPARE(framer().state(), EStates::RECEIVE_REPLY);
        QCOMPARE(framer().lastSentCommand(), D_GET_DEVICE_TYPE);
        QCOMPARE(framer().receiveBufferSize(), 0);
        QVERIFY(framer().isReplyTimerActive());

        // A valid reply to the second request restores the full budget, even in the row where the
        // first reply used one resend.
        framer().receive(TolvexTest::makeFrame(D_GET_DEVICE_TYPE, 100, 0));
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen.last(), D_GET_DEVICE_TYPE);
        QCOMPARE(framer().resendBudget(), quint16(3));
    }

    void bytesOutsideReceiving_data()
    {
        QTest::addColumn<EStates>("state");
        QTest::newRow("free") << EStates::FREE;
        QTest::newRow("send busy") << EStates::SEND_BUSY;
        QTest::newRow("header failed") << EStates::E_HEADER_FAILED;
        QTest::newRow("packet failed") << EStates::E_PACKET_FAILED;
        QTest::newRow("command mismatch") << EStates::E_COMMAND_MISMATCH;
    }

    void bytesOutsideReceiving()
    {
        QFETCH(EStates, state);
        // Setting an error state logs its warning; FREE and SEND_BUSY do not.
        if (state != EStates::FREE && state != EStates::SEND_BUSY)
            expectErrorWarning(state);
        framer().setState(state);
        QSignalSpy spy(&framer(), &MDeviceMessage::signalGotReply);
        QTest::ignoreMessage(QtWarningMsg, "MDeviceMessage >> got data while NOT receiving");
        // Outside RECEIVE_REPLY, input is dropped with a warning: no signal, no state change and
        // nothing buffered.
        framer().receive(GOOD_REPLY);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(framer().state(), state);
        QCOMPARE(framer().receiveBufferSize(), 0);
    }

    void lateReplyAfterTimeout()
    {
        framer().setReplyTimeoutOverride(20);
        sendRequest(D_GET_DEVICE_ID);
        // Four bytes are still buffered when the 20 ms timer fires.
        framer().receive(GOOD_REPLY.left(4));
        QSignalSpy spy(&framer(), &MDeviceMessage::signalGotReply);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("reply timeout"));
        expectErrorWarning(EStates::E_REPLY_TIMEOUT);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(framer().state(), EStates::E_REPLY_TIMEOUT);

        // Nobody resent: the late reply is taken as a new one, the stale start is dropped.
        framer().receive(GOOD_REPLY);
        // The late full reply completes a second signal; the earlier partial bytes are not
        // prefixed to it.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(framer().currentReply().header.command(), D_GET_DEVICE_ID);
        QCOMPARE(framer().currentReply().data, GOOD_PAYLOAD);
        QCOMPARE(framer().state(), EStates::FREE);
    }

    void carryFoldedOnceHeaderAccepted()
    {
        sendRequest(0xDA00);
        QSignalSpy spy(&framer(), &MDeviceMessage::signalGotReply);
        // Fixed frame with an empty body. The framer must accept its header checksum and report
        // frame field 0x2600 as read from the bytes.
        framer().receive(QByteArray::fromHex("AA00DA0026FFFF00000000FFFF50D3956D"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(framer().currentReply().header.command(), quint16(0xDA00));
        QCOMPARE(framer().currentReply().header.frame(), quint16(0x2600));
        QVERIFY(framer().currentReply().data.isEmpty());
        QCOMPARE(framer().state(), EStates::FREE);
    }

    void linkClosedAndReset()
    {
        sendRequest(D_GET_DEVICE_ID);
        framer().receive(GOOD_REPLY.left(10));
        // Closing the link mid-reply stops the reply timer, with 10 bytes already buffered.
        framer().slotLinkClosed();
        QVERIFY(!framer().isReplyTimerActive());

        // reset() restores every default: FREE, lastSentCommand 0xFFFF, empty buffer, default
        // header and empty data.
        framer().reset();
        QCOMPARE(framer().state(), EStates::FREE);
        QCOMPARE(framer().lastSentCommand(), quint16(0xFFFF));
        QCOMPARE(framer().receiveBufferSize(), 0);
        QCOMPARE(framer().currentReply().header, TCommandHeader());
        QVERIFY(framer().currentReply().data.isEmpty());
    }

    void probeHelpers()
    {
        const TCommandHeader header = MDeviceMessage::parseHeader(GOOD_REPLY);
        QCOMPARE(header, TCommandHeader(D_GET_DEVICE_ID, 100, 0, 12, 0, 0x2F87));
        QVERIFY(header.verify());
        // parseHeader needs all 13 header bytes; with 12 it returns a default header.
        QCOMPARE(MDeviceMessage::parseHeader(GOOD_REPLY.left(12)), TCommandHeader());

        const QByteArray crc = GOOD_REPLY.right(4);
        QVERIFY(MDeviceMessage::checkCrc(header, GOOD_PAYLOAD, crc));
        // checkCrc covers only header.length() payload bytes, so extra bytes are ignored. A
        // shorter payload or a CRC under 4 bytes fails.
        QVERIFY(MDeviceMessage::checkCrc(header, GOOD_PAYLOAD + "extra", crc)); // only length bytes
        QVERIFY(!MDeviceMessage::checkCrc(header, GOOD_PAYLOAD, crc.left(3)));
        QVERIFY(!MDeviceMessage::checkCrc(header, GOOD_PAYLOAD.left(11), crc));
    }
};

TOLVEX_TEST_MAIN(TestMDeviceMessage)
#include "tst_mdevicemessage.moc"
