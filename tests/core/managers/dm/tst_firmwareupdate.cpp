// Firmware update through the device manager to a simulated instrument in its bootloader, and the
// handling of the server client's results.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/mdevicemessage.h"
#include "core/managers/dm/serialport.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

using namespace ZData;
using TolvexTest::FakeServer;
using TolvexTest::InstrumentFault;
using TolvexTest::SimulatedInstrument;
namespace Session = TolvexTest::SerialSession;

namespace {

constexpr quint16 INIT_UPDATE = 0xB004;
constexpr quint16 CHUNK = 0xB005;
constexpr quint16 S_GET_ACTUAL_VERSION = 0xFFF1;
constexpr quint16 S_GET_UPDATE = 0xFFF2;
constexpr quint16 S_CLEAR_UPDATE_CACHE = 0xFFF3;
constexpr quint16 S_UPDATE_ACTUAL_VERSION = 0xFFF4;

// Random bytes, so comparing the flashed image with this one catches a lost, repeated or reordered
// chunk; a size of 0 gives an empty array.
QByteArray randomImage(int size)
{
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char(QRandomGenerator::global()->bounded(256));
    return image;
}

// Collects the first argument of each signalUpdateProgress emission, in emission order, as
// percentages.
QList<int> progressValues(const QSignalSpy& spy)
{
    QList<int> values;
    for (const auto& args : spy)
        values << args.at(0).toInt();
    return values;
}

} // namespace

// Each test runs the update or a server result through the MDevice singleton, with a FakeServer
// taking the place of the server client and a SimulatedInstrument on the serial link; the queue
// and port singletons are reset around every test.
class TestFirmwareUpdate : public QObject
{
    Q_OBJECT

    MDevice& device() { return MDevice::instance(); }
    DM::SerialPort& port() { return DM::SerialPort::instance(); }
    DM::CommandQueue& queue() { return DM::CommandQueue::instance(); }

    // An instrument in its bootloader, opened after the device page set the update marker for it.
    bool openForUpdate(SimulatedInstrument& instrument)
    {
        // Type 100 in its bootloader form, so the start-up ends in the bootloader state. With an
        // id and the update marker set, opening alone starts the update: the silent-update test
        // never pushes START_UPDATE.
        instrument.setFulltype(SimulatedInstrument::bootloaderFulltype(100));
        TDeviceInfo info;
        info.setId(QStringLiteral("1-2-3"));
        info.setUpdateMarker(true);
        device().setDeviceInfo(info);
        return Session::open(instrument);
    }

private slots:
    void initTestCase() { Session::initManagers(); }
    // The session is reset with 150 before each test, which keeps the resend tests short; cleanup
    // resets it with 0.
    void init() { Session::reset(150); }
    void cleanup() { Session::reset(0); }

    // 1025 bytes split into 512, 512 and 1, with progress after each chunk of (index + 1) * 100 /
    // 3, truncated: 33, 66, 100. 1024 bytes fill exactly two chunks, with no empty third. The
    // INIT_UPDATE payload is the size as a little-endian 32-bit number: 1025 = 0x401 gives 01 04
    // 00 00.
    void silentUpdateFlashesTheImage_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("init_payload");
        QTest::addColumn<QList<int>>("chunk_sizes");
        QTest::addColumn<QList<int>>("progress");
        QTest::newRow("1025 bytes") << 1025 << QByteArray::fromHex("01040000") << QList<int>{512, 512, 1}
                                    << QList<int>{33, 66, 100};
        QTest::newRow("1024 bytes") << 1024 << QByteArray::fromHex("00040000") << QList<int>{512, 512}
                                    << QList<int>{50, 100};
    }

    void silentUpdateFlashesTheImage()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, init_payload);
        QFETCH(QList<int>, chunk_sizes);
        QFETCH(QList<int>, progress);

        const QByteArray image = randomImage(size);
        FakeServer server;
        server.setUpdateResult(EServerCommands::GET_UPDATE, image);
        SimulatedInstrument instrument;
        QSignalSpy started(&device(), &MDevice::signalUpdateStarted);
        QSignalSpy erasing(&device(), &MDevice::signalStartedErasingFirmware);
        QSignalSpy erased(&device(), &MDevice::signalFinishedErasingFirmware);
        QSignalSpy progress_spy(&device(), &MDevice::signalUpdateProgress);
        QSignalSpy failed(&device(), &MDevice::signalUpdateFailed);
        QSignalSpy closed(&port(), &DM::SerialPort::signalClosed);
        QVector<qint32> waits;
        // The handler runs as each frame reaches the instrument, so it reads the device message
        // state that was in force when that INIT_UPDATE or CHUNK was sent.
        connect(&instrument, &SimulatedInstrument::signalFrameReceived, this,
                [&waits](const TolvexTest::ReceivedFrame& frame) {
                    if (frame.command == INIT_UPDATE || frame.command == CHUNK)
                        waits << MDeviceMessage::instance().stateParams().value(0);
                });

        QVERIFY(openForUpdate(instrument));
        // The port closing marks the end of the update, so the checks below wait for it.
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, TolvexTest::HANG_MS);

        QCOMPARE(started.count(), 1);
        QCOMPARE(erasing.count(), 1);
        QCOMPARE(erased.count(), 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(progressValues(progress_spy), progress);
        // After a successful update the marker is cleared.
        QVERIFY(!device().deviceInfo().updateMarker());

        QList<TolvexTest::ReceivedFrame> update_frames;
        for (const auto& frame : instrument.frames())
            if (frame.command == INIT_UPDATE || frame.command == CHUNK)
                update_frames << frame;
        // The frames are one INIT_UPDATE, whose options hold the chunk count, then one CHUNK per
        // chunk, whose options hold its index.
        QCOMPARE(update_frames.size(), 1 + chunk_sizes.size());
        QCOMPARE(update_frames.at(0).command, INIT_UPDATE);
        QCOMPARE(int(update_frames.at(0).options), chunk_sizes.size());
        QCOMPARE(update_frames.at(0).payload, init_payload);
        for (int i = 0; i < chunk_sizes.size(); ++i) {
            const auto& frame = update_frames.at(1 + i);
            QCOMPARE(frame.command, CHUNK);
            QCOMPARE(int(frame.options), i);
            QCOMPARE(frame.payload.size(), chunk_sizes.at(i));
            QCOMPARE(frame.fulltype, SimulatedInstrument::bootloaderFulltype(100));
            QVERIFY(frame.crc_ok);
        }
        QCOMPARE(instrument.flashedImage(), image);
        // Every update frame went out with the same first state parameter, 120000.
        for (int wait : waits)
            QCOMPARE(wait, 120000);
        // Only these two go through the queue as server commands; the version request at the
        // bootloader start-up is a direct call.
        QCOMPARE(server.servedCommands(), (QList<quint16>{S_GET_UPDATE, S_CLEAR_UPDATE_CACHE}));
        // Bootloader start-up: only the newest version is asked for directly.
        QCOMPARE(server.directCalls(), QStringList{"requestActualVersion"});
        QVERIFY(queue().isEmpty());
        QVERIFY(!port().isOpen());
    }

    // 1500 bytes make three chunks (512, 512, 476). The fault is added while the first copy of
    // chunk 1 arrives, when the CHUNK count has just reached 2, so that copy and both resends go
    // unanswered: indexes 0, 1, 1, 1.
    void chunkFailingThreeTimesStopsTheUpdate()
    {
        FakeServer server;
        server.setUpdateResult(EServerCommands::GET_UPDATE, randomImage(1500));
        SimulatedInstrument instrument;
        connect(&instrument, &SimulatedInstrument::signalFrameReceived, this,
                [&instrument](const TolvexTest::ReceivedFrame& frame) {
                    if (frame.command == CHUNK && frame.options == 1 && instrument.countOf(CHUNK) == 2)
                        instrument.addFault(CHUNK, InstrumentFault::silence(), -1);
                });
        QSignalSpy progress_spy(&device(), &MDevice::signalUpdateProgress);
        QSignalSpy failed(&device(), &MDevice::signalUpdateFailed);
        QSignalSpy closed(&port(), &DM::SerialPort::signalClosed);

        QVERIFY(openForUpdate(instrument));
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, TolvexTest::HANG_MS);

        QList<int> chunk_indexes;
        for (const auto& frame : instrument.frames())
            if (frame.command == CHUNK)
                chunk_indexes << frame.options;
        QCOMPARE(chunk_indexes, (QList<int>{0, 1, 1, 1}));
        // Only chunk 0 was acknowledged: 1 * 100 / 3 = 33.
        QCOMPARE(progressValues(progress_spy), QList<int>{33});
        QCOMPARE(failed.count(), 1);
        // A failed update leaves the update cache uncleared.
        QVERIFY(!server.servedCommands().contains(S_CLEAR_UPDATE_CACHE));
        QVERIFY(queue().isEmpty());
        // After the wait no fifth CHUNK has been sent, so the failure stopped the resends.
        QTest::qWait(300);
        QCOMPARE(instrument.countOf(CHUNK), 4);
    }

    // The port goes away at 30 % of a 137-chunk update: the update ends as failed, once, and
    // nothing is left waiting for a reply.
    void linkClosedDuringTheUpdateFailsIt()
    {
        // 137 * 512 = 70144 bytes, exactly 137 full chunks.
        FakeServer server;
        server.setUpdateResult(EServerCommands::GET_UPDATE, randomImage(137 * 512));
        SimulatedInstrument instrument;
        bool closed_by_test = false;
        connect(&instrument, &SimulatedInstrument::signalFrameReceived, this, [&](const TolvexTest::ReceivedFrame& frame) {
            // The flag makes the port close only once, when chunk 41 first arrives.
            if (frame.command == CHUNK && frame.options == 41 && !closed_by_test) {
                closed_by_test = true;
                port().close();
            }
        });
        QSignalSpy failed(&device(), &MDevice::signalUpdateFailed);
        QSignalSpy progress_spy(&device(), &MDevice::signalUpdateProgress);

        QVERIFY(openForUpdate(instrument));
        QTRY_VERIFY_WITH_TIMEOUT(closed_by_test, TolvexTest::HANG_MS);
        QCOMPARE(failed.count(), 1);
        QVERIFY(!device().isUpdateRunning());
        // The message layer is back to FREE with its reply timer stopped, so no reply is still
        // awaited.
        QCOMPARE(MDeviceMessage::instance().state(), DMM::EStates::FREE);
        QVERIFY(!MDeviceMessage::instance().isReplyTimerActive());
        // Chunk 41 is never acknowledged, so the last progress comes from chunk 40: 41 * 100 / 137
        // = 29.9, truncated to 29.
        QCOMPARE(progressValues(progress_spy).last(), 29);
        // The wait shows that the failure is not reported a second time later.
        QTest::qWait(200);
        QCOMPARE(failed.count(), 1);
        QVERIFY(queue().isEmpty());
    }

    // The rows show which results count as a missing binary, which as a failure, and that "no
    // update" raises neither signal. The too-large image is one byte past 65535 full 512-byte
    // chunks.
    void unusableServerResults_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("image_size");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("failed");
        QTest::newRow("empty image") << int(EServerCommands::GET_UPDATE) << 0 << true << false;
        QTest::newRow("image too large") << int(EServerCommands::GET_UPDATE) << 65535 * 512 + 1 << false << true;
        QTest::newRow("binary not found") << int(EServerCommands::E_BIN_NOT_FOUND) << 0 << true << false;
        QTest::newRow("no update") << int(EServerCommands::E_UPDATE_NOT_AVAILABLE) << 0 << false << false;
        QTest::newRow("lost connection") << int(EServerCommands::E_LOST_CONNECTION) << 0 << false << true;
        QTest::newRow("request time-out") << int(EServerCommands::E_REQUEST_TIMEOUT) << 0 << false << true;
    }

    void unusableServerResults()
    {
        QFETCH(int, result);
        QFETCH(int, image_size);
        QFETCH(bool, missing);
        QFETCH(bool, failed);

        FakeServer server;
        // Only the image's size matters here; its bytes are all 0x5A.
        server.setUpdateResult(EServerCommands(result), QByteArray(image_size, '\x5A'));
        SimulatedInstrument instrument;
        QSignalSpy missing_spy(&device(), &MDevice::signalFirmwareBinaryMissing);
        QSignalSpy failed_spy(&device(), &MDevice::signalUpdateFailed);
        QSignalSpy started(&device(), &MDevice::signalUpdateStarted);
        QVERIFY(openForUpdate(instrument));
        QTRY_COMPARE(started.count(), 1);
        QTRY_VERIFY(server.servedCommands().contains(S_GET_UPDATE));
        // An empty queue means the S_GET_UPDATE element was finished by the result.
        QTRY_VERIFY(queue().isEmpty()); // the S_GET_UPDATE element was finished
        QTest::qWait(50);
        QCOMPARE(missing_spy.count(), missing ? 1 : 0);
        QCOMPARE(failed_spy.count(), failed ? 1 : 0);
        // With none of these results is anything erased, and the link stays open.
        QCOMPARE(instrument.countOf(INIT_UPDATE), 0);
        QVERIFY(port().isOpen());
    }

    // An image that arrived outside an update is kept as firmwareImage, but it is not flashed when
    // the update's own fetch fails, and a bare INIT_UPDATE is refused.
    void imageKeptFromAnotherRequestIsNeverFlashed()
    {
        FakeServer server;
        SimulatedInstrument instrument;
        instrument.setFulltype(SimulatedInstrument::bootloaderFulltype(100));
        QSignalSpy finished(&device(), &MDevice::signalStartupFinished);
        QVERIFY(Session::open(instrument));
        QTRY_COMPARE(finished.count(), 1);
        QTRY_VERIFY(queue().isEmpty());

        // An image arrives outside any update (the direct request at the end of a start-up).
        const QByteArray cached = randomImage(600);
        // The image is delivered without a queue element, as a direct call's result is.
        server.deliver(EServerCommands::GET_UPDATE, cached);
        QCOMPARE(device().firmwareImage(), cached);
        QVERIFY(queue().isEmpty());

        // The update's own fetch has nothing: nothing is flashed.
        server.setUpdateResult(EServerCommands::E_UPDATE_NOT_AVAILABLE);
        queue().pushCommand(MDevice::START_UPDATE, false);
        QTRY_VERIFY(server.servedCommands().contains(S_GET_UPDATE));
        QTRY_VERIFY(queue().isEmpty());
        QTest::qWait(50);
        QCOMPARE(instrument.countOf(INIT_UPDATE), 0);

        // Nor is an erase asked for directly, without a fetch for this update.
        queue().pushCommand(INIT_UPDATE, false);
        // The queue is empty right after the push: the INIT_UPDATE is dropped at once and never
        // reaches the instrument.
        QVERIFY(queue().isEmpty());
        QCOMPARE(instrument.countOf(INIT_UPDATE), 0);
    }

    void startUpdateOutsideBootloaderOnlyWarns()
    {
        FakeServer server;
        // Type 100 without its bootloader form, so START_UPDATE is refused at once with the
        // warning, and no server command is queued.
        device().deviceInfo().setFulltype(100);
        QSignalSpy started(&device(), &MDevice::signalUpdateStarted);
        QTest::ignoreMessage(QtWarningMsg,
                             "MDevice >> tried to start update process but device is not in the bootloader mode");
        queue().pushCommand(MDevice::START_UPDATE, false);
        QVERIFY(queue().isEmpty());
        QCOMPARE(started.count(), 0);
        QVERIFY(server.servedCommands().isEmpty());
    }

    // Every row delivers the matching result for an element, error results included, and the
    // element is finished. The last row delivers the same result with no element attached, and its
    // element stays in the queue.
    void serverResultsFinishTheirElement_data()
    {
        QTest::addColumn<quint16>("command");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("finished");
        QTest::newRow("version") << S_GET_ACTUAL_VERSION << int(EServerCommands::GET_ACTUAL_VERSION) << true;
        QTest::newRow("version, lost connection") << S_GET_ACTUAL_VERSION << int(EServerCommands::E_LOST_CONNECTION) << true;
        QTest::newRow("version, time-out") << S_GET_ACTUAL_VERSION << int(EServerCommands::E_REQUEST_TIMEOUT) << true;
        QTest::newRow("version, signature") << S_GET_ACTUAL_VERSION << int(EServerCommands::E_SIGNATURE) << true;
        QTest::newRow("report version") << S_UPDATE_ACTUAL_VERSION << int(EServerCommands::SEND_ACTUAL_VERSION) << true;
        QTest::newRow("update, no update") << S_GET_UPDATE << int(EServerCommands::E_UPDATE_NOT_AVAILABLE) << true;
        QTest::newRow("update, unknown") << S_GET_UPDATE << int(EServerCommands::E_UNKNOWN) << true;
        QTest::newRow("direct call's result") << S_GET_ACTUAL_VERSION << int(EServerCommands::GET_ACTUAL_VERSION) << false;
    }

    void serverResultsFinishTheirElement()
    {
        QFETCH(quint16, command);
        QFETCH(int, result);
        QFETCH(bool, finished);

        // No FakeServer exists yet, so the element stays at the head, waiting.
        queue().pushServerCommand(command, false); // nobody serves it
        QVERIFY(!queue().isEmpty());
        FakeServer server;
        QSignalSpy version_spy(&device(), &MDevice::signalGotActualVersion);
        // The last row's result comes from a direct call: it served no element.
        const bool direct = QByteArray(QTest::currentDataTag()) == "direct call's result";
        // The head element is passed as the element this result answers; nullptr marks a direct
        // call's result.
        server.deliver(EServerCommands(result), QByteArray(), QStringLiteral("2.0.0"),
                       direct ? nullptr : queue().head());
        // Straight after delivery the element is still queued, because finishing it goes through
        // the event loop.
        QVERIFY(!queue().isEmpty()); // finished through the event loop, not inside the signal
        QTest::qWait(20);
        QCOMPARE(queue().isEmpty(), finished);
        if (result == int(EServerCommands::GET_ACTUAL_VERSION)) {
            QCOMPARE(version_spy.count(), 1);
            QCOMPARE(version_spy.at(0).at(0).toString(), QStringLiteral("2.0.0"));
        }
        // Cleared, because the direct-call row leaves its element in the queue.
        queue().clear();
    }

    // A main-application start-up makes three direct calls in this order: it reports firmware
    // 1.2.3, requests the update, then asks for the newest version.
    void mainAppStartupCallsTheServer()
    {
        FakeServer server;
        SimulatedInstrument instrument;
        QSignalSpy finished(&device(), &MDevice::signalStartupFinished);
        QVERIFY(Session::open(instrument));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(server.directCalls(),
                 (QStringList{"sendActualVersion 1.2.3", "requestUpdate", "requestActualVersion"}));
    }
};

TOLVEX_TEST_MAIN(TestFirmwareUpdate)
#include "tst_firmwareupdate.moc"
