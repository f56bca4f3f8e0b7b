// The device manager over the TCP link, end to end: the simulated instrument behind a loopback
// raw-HTTP bridge. Start-up frames each in their own POST, the class preset loaded, the reply
// time-outs the transport is given, stray bytes dropped while the framer is idle, and a silent
// instrument resent to and disconnected.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/mdevicemessage.h"
#include "core/managers/dm/tcplink.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/catalogue.h"
#include "tests/support/instrumenthttpbridge.h"
#include "tests/support/messagecapture.h"
#include "tests/support/protocolframes.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <memory>

using namespace ZData;
using TolvexTest::InstrumentFault;
using TolvexTest::InstrumentHttpBridge;
using TolvexTest::SimulatedInstrument;
namespace Session = TolvexTest::SerialSession;

namespace {

constexpr quint16 ID = 0xD008;
constexpr quint16 TYPE = 0xD001;
constexpr quint16 FW = 0xD002;
constexpr quint16 OPTIONS = 0xD003;
constexpr quint16 KEEP_ALIVE = 0xD000;

// Frame number of a frame (start byte, command, frame, ...), 0xFFFF when too short.
quint16 frameOf(const QByteArray& frame)
{
    return frame.size() < 5 ? 0xFFFF : quint16(quint8(frame.at(3)) | (quint16(quint8(frame.at(4))) << 8));
}

DM::TcpLink& link()
{
    return DM::TcpLink::instance();
}

} // namespace

class TestTcpSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        _catalogue.reset(new TolvexTest::ScopedCatalogue(QStringLiteral("en")));
        Session::initManagers();
        QVERIFY(link().init());
    }

    void cleanupTestCase() { _catalogue.reset(); }

    void init()
    {
        link().close();
        Session::reset(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    void cleanup()
    {
        link().close();
        Session::reset(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    // Replies with a Content-Length, and replies ended by the bridge closing the connection.
    void startupOverTcp_data()
    {
        QTest::addColumn<bool>("closeDelimited");
        QTest::newRow("content-length") << false;
        QTest::newRow("close-delimited") << true;
    }

    void startupOverTcp()
    {
        QFETCH(bool, closeDelimited);
        TolvexTest::RecordingBoxPresenter boxes;
        TolvexTest::MessageCapture capture;
        SimulatedInstrument instrument;
        QVERIFY(instrument.isValid());
        InstrumentHttpBridge bridge(instrument.slavePath());
        bridge.setCloseDelimited(closeDelimited);
        QVERIFY(bridge.start());

        // The reply time-out the transport holds when each request reaches the bridge.
        QHash<quint16, int> transport_timeouts;
        connect(&bridge, &InstrumentHttpBridge::signalPostReceived, this, [&](int index) {
            transport_timeouts.insert(bridge.posts().at(index).command, link().transport().timeout());
        });
        QSignalSpy opening(&link(), &DM::TcpLink::signalOpening);
        QSignalSpy opened(&link(), &DM::TcpLink::signalOpened);
        QSignalSpy finished(&MDevice::instance(), &MDevice::signalStartupFinished);

        // Measured from the transport's report of the connection (the clock's ms are truncated).
        QElapsedTimer since_connected;
        const QMetaObject::Connection clock = connect(&link().transport(), &ZData::Transport::TCPTransport::signalOpened,
                                                      this, [&since_connected] { since_connected.start(); });
        link().open(bridge.address());
        QCOMPARE(opening.count(), 1);
        QVERIFY(link().isOpen());
        QVERIFY(opened.wait(TolvexTest::HANG_MS));
        disconnect(clock);
        QVERIFY(since_connected.elapsed() >= DM::TcpLink::OPEN_SETTLE_MS - 1);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);

        // The start-up's own commands; the PR class's calibration read-back follows them.
        QCOMPARE(bridge.postedCommands().mid(0, 4), (QList<quint16>{ID, TYPE, FW, OPTIONS}));
        for (const InstrumentHttpBridge::TPost& post : bridge.posts().mid(0, 4)) {
            QVERIFY2(post.head.startsWith("POST / HTTP/1.1\r\n"), post.head.constData());
            QVERIFY(post.head.contains("\r\nContent-Length: 17"));
            QCOMPARE(post.body.size(), 17);
            QVERIFY(post.answered);
        }
        // Each POST on a connection of its own.
        QSet<int> connections;
        for (const InstrumentHttpBridge::TPost& post : bridge.posts())
            connections.insert(post.connection);
        QCOMPARE(connections.size(), bridge.posts().size());

        const QList<TolvexTest::ReceivedFrame> frames = instrument.frames();
        QCOMPARE(instrument.commands().mid(0, 4), (QList<quint16>{ID, TYPE, FW, OPTIONS}));
        QCOMPARE(frames.at(0).frame, quint16(0));
        QCOMPARE(frames.at(1).frame, quint16(2));
        QCOMPARE(frames.at(2).frame, quint16(4));
        QCOMPARE(frames.at(2).fulltype, quint16(0x0064));
        QCOMPARE(frames.at(3).frame, quint16(6));

        QCOMPARE(transport_timeouts.value(ID), 15000);
        QCOMPARE(transport_timeouts.value(TYPE), 10000);
        QCOMPARE(ZCore::AppConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::VNA_PR);
        QCOMPARE(MDevice::instance().deviceInfo().id(), QStringLiteral("1-2-3"));
        QCOMPARE(boxes.count(), 0);
        QVERIFY(link().isOpen());
        // The PR class sweeps after its calibration start-up; at rest the link is idle.
        QVERIFY(TolvexTest::PRSweepSession::awaitCalibrationAndPause());

        // Stray bytes while the framer is idle: the bridge answers the keep-alive with a whole frame,
        // which the link holds for 25 ms and drops.
        QSignalSpy replies(&MDeviceMessage::instance(), &MDeviceMessage::signalGotReply);
        const int framer_buffer = MDeviceMessage::instance().receiveBufferSize();
        const QByteArray stray = TolvexTest::makeFrame(ID, 0x64, 0, QByteArray(12, '\1'));
        bridge.addNoReplyCommand(KEEP_ALIVE, stray);
        QSignalSpy arrived(&link().transport(), &Transport::TCPTransport::signalDataReady);
        MDevice::instance().sendRequestNoReply(KEEP_ALIVE, QByteArray(), 0);
        QVERIFY(arrived.wait(TolvexTest::HANG_MS));
        QCOMPARE(link().pendingRxSize(), stray.size());
        QTRY_COMPARE(link().pendingRxSize(), 0);
        QTest::qWait(50);
        QCOMPARE(replies.count(), 0);
        QCOMPARE(MDeviceMessage::instance().receiveBufferSize(), framer_buffer);
        QVERIFY(link().isOpen());
    }

    // A silent firmware update of a bootloader instrument over the TCP link: the image the server
    // gives is flashed chunk by chunk and reassembled equal, also when every reply is ended by the
    // bridge closing the connection.
    void firmwareUpdateOverTcp_data()
    {
        QTest::addColumn<bool>("closeDelimited");
        QTest::newRow("content-length") << false;
        QTest::newRow("close-delimited") << true;
    }

    void firmwareUpdateOverTcp()
    {
        QFETCH(bool, closeDelimited);
        TolvexTest::RecordingBoxPresenter boxes;
        TolvexTest::MessageCapture capture;
        QByteArray image(1025, '\0');
        for (int i = 0; i < image.size(); ++i)
            image[i] = char((i * 7 + 3) & 0xFF);
        TolvexTest::FakeServer server;
        server.setUpdateResult(EServerCommands::GET_UPDATE, image);
        SimulatedInstrument instrument;
        instrument.setFulltype(SimulatedInstrument::bootloaderFulltype(100));
        InstrumentHttpBridge bridge(instrument.slavePath());
        bridge.setCloseDelimited(closeDelimited);
        QVERIFY(bridge.start());
        TDeviceInfo info;
        info.setId(QStringLiteral("1-2-3"));
        info.setUpdateMarker(true);
        MDevice::instance().setDeviceInfo(info);
        QSignalSpy failed(&MDevice::instance(), &MDevice::signalUpdateFailed);
        QSignalSpy progress(&MDevice::instance(), &MDevice::signalUpdateProgress);
        QSignalSpy closed(&link(), &DM::TcpLink::signalClosed);

        link().open(bridge.address());
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, TolvexTest::HANG_MS);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(progress.count(), 3);
        QCOMPARE(progress.last().at(0).toInt(), 100);
        QCOMPARE(instrument.countOf(0xB004), 1);
        QCOMPARE(instrument.countOf(0xB005), 3);
        QCOMPARE(instrument.flashedImage(), image);
    }

    // The bridge answers the type request at once with an empty body: the framer waits out the
    // reply time-out (shortened here; the program's value stays 10 s), resends twice, then the
    // disconnect closes the TCP link.
    void silentInstrumentIsDisconnected()
    {
        TolvexTest::RecordingBoxPresenter boxes;
        TolvexTest::MessageCapture capture;
        SimulatedInstrument instrument;
        instrument.addFault(TYPE, InstrumentFault::silence(), -1);
        InstrumentHttpBridge bridge(instrument.slavePath());
        QVERIFY(bridge.start());
        bridge.addNoReplyCommand(TYPE);
        Session::reset(200);

        QSignalSpy closed(&link(), &DM::TcpLink::signalClosed);
        link().open(bridge.address());
        QTRY_VERIFY(instrument.countOf(TYPE) >= 1);
        QCOMPARE(MDeviceMessage::instance().stateParams(), QVector<qint32>{10000});
        QCOMPARE(link().transport().timeout(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, TolvexTest::HANG_MS);

        QCOMPARE(bridge.postedCommands(), (QList<quint16>{ID, TYPE, TYPE, TYPE}));
        const QList<TolvexTest::ReceivedFrame> frames = instrument.frames();
        QCOMPARE(frames.at(1).frame, quint16(2));
        QCOMPARE(frames.at(2).frame, quint16(4));
        QCOMPARE(frames.at(3).frame, quint16(6));
        QVERIFY(!link().isOpen());
        QVERIFY(DM::CommandQueue::instance().isEmpty());
        QCOMPARE(boxes.count(), 0);
    }

    // A reply that comes after the framer gave up on its request: the resend waits in the transport
    // behind the request still in flight, and when the late reply arrives the framer, waiting for
    // the same command, takes it as the answer to the resend (replies are matched by command, not
    // by frame number). The resend's own reply then meets the next request and is refused.
    void lateReplyIsTakenForTheResend()
    {
        TolvexTest::RecordingBoxPresenter boxes;
        TolvexTest::MessageCapture capture;
        SimulatedInstrument instrument;
        instrument.addFault(TYPE, InstrumentFault::late(500));
        InstrumentHttpBridge bridge(instrument.slavePath());
        QVERIFY(bridge.start());
        Session::reset(200);
        QSignalSpy finished(&MDevice::instance(), &MDevice::signalStartupFinished);

        link().open(bridge.address());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);

        const QList<InstrumentHttpBridge::TPost> posts = bridge.posts();
        QCOMPARE(bridge.postedCommands().mid(0, 3), (QList<quint16>{ID, TYPE, TYPE}));
        // The late answer (to frame 2) went back on the first TYPE POST and was taken for the resend
        // (frame 4), whose own answer then arrived while the firmware version was awaited.
        QCOMPARE(frameOf(posts.at(1).answer), quint16(2));
        QCOMPARE(instrument.frames().at(2).frame, quint16(4));
        QVERIFY(bridge.postedCommands().contains(FW));
        QVERIFY(capture.texts(QtWarningMsg).join('\n').contains(QStringLiteral("E_COMMAND_MISMATCH")));
        QCOMPARE(ZCore::AppConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::VNA_PR);
    }

private:
    std::unique_ptr<TolvexTest::ScopedCatalogue> _catalogue;
};

TOLVEX_TEST_MAIN(TestTcpSession)
#include "tst_tcpsession.moc"
