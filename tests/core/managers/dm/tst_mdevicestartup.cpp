// The device manager over a real serial link to a simulated instrument: start-up, class and preset,
// options, verification failures, resends and the disconnect, keep-alive, dispatch rules.

#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/mdevicemessage.h"
#include "core/managers/dm/serialport.h"
#include "core/services/abstract/dpparsebw.h"
#include "core/services/abstract/dpparsepr.h"
#include "core/services/abstract/dpparsesr.h"
#include "core/common/modules/zstring.h"
#include "tests/support/appconfiguratorpeer.h"
#include "tests/support/catalogue.h"
#include "tests/support/messagecapture.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/recordingservices.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace ZData;
using TolvexTest::InstrumentFault;
using TolvexTest::SimulatedInstrument;
namespace Session = TolvexTest::SerialSession;

namespace {

// Command codes the simulated instrument records. startupQueriesAndOptions expects start-up to
// send them in this order: ID, TYPE, FW, OPTIONS.
constexpr quint16 ID = 0xD008;
constexpr quint16 TYPE = 0xD001;
constexpr quint16 FW = 0xD002;
constexpr quint16 OPTIONS = 0xD003;

// Device params of a PR-like class until that class brings its own: SR, BW and PR through the DP
// parsers, every other key fails.
class ParsingDeviceParams : public TolvexTest::RecordingDeviceParams
{
public:
    using RecordingDeviceParams::RecordingDeviceParams;

    // Hashes the key and passes the values to the matching DP parser. Each parser fills local
    // outputs that are thrown away, so MDevice gets only the returned result. Any other key
    // returns option 0 with false. MDevice reports that as a "failed to parse device param"
    // warning, which the tests expect for XX.
    TOptionParseResult parse(const QStringRef& key, const QVector<QStringRef>& values) override
    {
        switch (Utility::ZString::hashStringRef(key)) {
        case uint(EDeviceOptions::SCAN_RANGE): {
            std::optional<quint64> start, stop;
            return DP::DPParseSR().parse(values, start, stop);
        }
        case uint(EDeviceOptions::BANDWIDTH): {
            QVector<float> bandwidths;
            return DP::DPParseBW().parse(values, bandwidths);
        }
        case uint(EDeviceOptions::PRESETS_COUNT): {
            std::optional<quint32> count;
            return DP::DPParsePR().parse(values, count);
        }
        default:
            return {EDeviceOptions(0), false};
        }
    }

    // Counts calls, so startupQueriesAndOptions can check that the params were cleared at least
    // once.
    void clearData() override { ++clears; }
    int clears = 0;
};

} // namespace

// Each test opens a serial session to a SimulatedInstrument. It then observes MDevice through
// signal spies, a recording box presenter and the frames the instrument logged.
class TestMDeviceStartup : public QObject
{
    Q_OBJECT

    MDevice& device() { return MDevice::instance(); }
    DM::SerialPort& port() { return DM::SerialPort::instance(); }

private slots:
    void initTestCase()
    {
        // The warning box texts compared later are English strings, so the English catalogue must
        // be loaded before the managers start.
        _catalogue.reset(new TolvexTest::ScopedCatalogue(QStringLiteral("en")));
        QVERIFY(_catalogue->isLoaded());
        Session::initManagers();
    }

    void cleanupTestCase() { _catalogue.reset(); }

    void init()
    {
        // Every test starts from a reset session with the DEFAULT preset loaded, so a class chosen
        // by one test does not carry into the next.
        Session::reset(150);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    void cleanup()
    {
        Session::reset(0);
    }

    // A test preset for VNA_PR is built from recording services and ParsingDeviceParams. Fulltype
    // 0x0064, the value this test sees on the FW request, selects that class, so its params parse
    // the options.
    void startupQueriesAndOptions()
    {
        TolvexTest::RecordingServiceSet services(QStringLiteral("pr."), nullptr);
        ParsingDeviceParams params(QStringLiteral("pr.dp"), nullptr);
        std::unique_ptr<ZCore::AppConfigPreset> preset(new ZCore::AppConfigPreset(
            &services.cb, &services.ds, &params, &services.su, &services.tr));
        // swapPreset hands back the registered preset so that Restore can put it back.
        ZCore::AppConfigPreset* original = TolvexTest::AppConfiguratorPeer::swapPreset(EDeviceClasses::VNA_PR, preset.get());
        // Whatever happens below, the test preset is unloaded and the original put back before the
        // services die.
        struct Restore
        {
            ZCore::AppConfigPreset* original;
            // Locals declared after restore are destroyed before it, and services, params and
            // preset declared earlier outlive it. Closing the port and reloading DEFAULT first
            // means the test preset is no longer active when it is swapped out.
            ~Restore()
            {
                DM::SerialPort::instance().close();
                ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
                TolvexTest::AppConfiguratorPeer::swapPreset(EDeviceClasses::VNA_PR, original);
            }
        } restore{original};

        TolvexTest::RecordingBoxPresenter boxes;
        SimulatedInstrument instrument;
        // SR, BW and PR reach a DP parser and XX hits the default branch. That gives three
        // signalGotDeviceParam emissions and one warning.
        instrument.setOptions(QStringLiteral("SR=1000000,3000000;BW=1,10,100;PR=4;XX=1"));
        QSignalSpy params_spy(&device(), &MDevice::signalGotDeviceParam);
        QSignalSpy parsed_spy(&device(), &MDevice::signalFinishedParsingDeviceParams);
        QSignalSpy finished_spy(&device(), &MDevice::signalStartupFinished);
        // The ignore must be registered before open(), because the warning is emitted while
        // start-up runs.
        QTest::ignoreMessage(QtWarningMsg, "MDevice >> failed to parse device param: [ XX ] = { 1 }");

        QVERIFY(Session::open(instrument));
        // Both signals are awaited, and their relative order is not checked.
        QTRY_COMPARE(finished_spy.count(), 1);
        QTRY_COMPARE(parsed_spy.count(), 1);

        const auto frames = instrument.frames();
        QCOMPARE(instrument.commands(), (QList<quint16>{ID, TYPE, FW, OPTIONS}));
        QCOMPARE(frames.at(0).frame, quint16(0));
        // Frame numbers step by two per request: 0, 2, 4, 6.
        QCOMPARE(frames.at(1).frame, quint16(2));
        QCOMPARE(frames.at(2).frame, quint16(4));
        // The FW request already carries fulltype 0x0064, the value taken from the TYPE reply.
        QCOMPARE(frames.at(2).fulltype, quint16(0x0064));
        QCOMPARE(frames.at(3).frame, quint16(6));
        // Every start-up request is a bare header: zero payload length, with a valid checksum and
        // CRC.
        for (const auto& frame : frames) {
            QVERIFY(frame.checksum_ok);
            QVERIFY(frame.crc_ok);
            QCOMPARE(frame.length, quint16(0));
        }

        QCOMPARE(ZCore::AppConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::VNA_PR);
        QCOMPARE(params_spy.count(), 3);
        QCOMPARE(params_spy.at(0).at(0).value<EDeviceOptions>(), EDeviceOptions::SCAN_RANGE);
        QCOMPARE(params_spy.at(1).at(0).value<EDeviceOptions>(), EDeviceOptions::BANDWIDTH);
        QCOMPARE(params_spy.at(2).at(0).value<EDeviceOptions>(), EDeviceOptions::PRESETS_COUNT);
        // The check is at least one because clearData may run more than once during start-up.
        QVERIFY(params.clears >= 1); // cleared after the preset load
        QCOMPARE(device().deviceInfo().id(), QStringLiteral("1-2-3"));
        QCOMPARE(device().deviceInfo().firmware(), ZCommon::TVersion(1, 2, 3));
        QCOMPARE(device().deviceInfo().state(), EDeviceStates::MAINAPP);
        QCOMPARE(boxes.count(), 0);
        QVERIFY(port().isOpen());
        QVERIFY(CommandQueue().isEmpty());
    }

    // Type 140 selects ALT. Every key fails, yet signalFinishedParsingDeviceParams is still
    // emitted once and no param signal is sent.
    void nullDeviceParamsFailEveryKey()
    {
        SimulatedInstrument instrument;
        instrument.setFulltype(140); // ALT: a class without a device-parameters service of its own
        instrument.setOptions(QStringLiteral("SR=1,2;BW=1"));
        QSignalSpy params_spy(&device(), &MDevice::signalGotDeviceParam);
        QSignalSpy parsed_spy(&device(), &MDevice::signalFinishedParsingDeviceParams);
        QTest::ignoreMessage(QtWarningMsg, "MDevice >> failed to parse device param: [ SR ] = { 1, 2 }");
        QTest::ignoreMessage(QtWarningMsg, "MDevice >> failed to parse device param: [ BW ] = { 1 }");
        QVERIFY(Session::open(instrument));
        QTRY_COMPARE(parsed_spy.count(), 1);
        QCOMPARE(params_spy.count(), 0);
    }

    // Each text is split at its first '=' only. "K=a=b,,c" gives key K and values "a=b", "" and
    // "c", so empty values are kept. A text with no '=' becomes the key as a whole and is also
    // split at commas into values. MessageCapture is used because only the presence of each
    // warning is checked.
    void optionTextsAreSplitAtTheFirstEqualsSign()
    {
        TolvexTest::MessageCapture capture;
        device().parseOptions({QStringLiteral("NOEQ,2"), QStringLiteral("K=a=b,,c")});
        const QStringList warnings = capture.texts(QtWarningMsg);
        QVERIFY(warnings.contains(QStringLiteral("MDevice >> failed to parse device param: [ NOEQ,2 ] = { NOEQ, 2 }")));
        QVERIFY(warnings.contains(QStringLiteral("MDevice >> failed to parse device param: [ K ] = { a=b, , c }")));
    }

    void classTable_data()
    {
        QTest::addColumn<quint16>("fulltype");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("patch");
        QTest::addColumn<int>("expected_class");
        QTest::addColumn<bool>("update_box");
        QTest::addColumn<bool>("options_asked");

        // Type 8 needs firmware 2.2.0. At 2.1.9 it stays DEFAULT, shows the update box and never
        // asks for options.
        QTest::newRow("Kestrel below minimum") << quint16(8) << 2 << 1 << 9 << int(EDeviceClasses::DEFAULT) << true << false;
        QTest::newRow("Kestrel at minimum") << quint16(8) << 2 << 2 << 0 << int(EDeviceClasses::VNA_VR) << false << true;
        QTest::newRow("Wren") << quint16(104) << 1 << 2 << 1 << int(EDeviceClasses::SSA) << false << true;
        QTest::newRow("type 140") << quint16(140) << 9 << 0 << 0 << int(EDeviceClasses::ALT) << false << true;
        // An unknown type falls back to DEFAULT without a box. A bootloader fulltype does the
        // same.
        QTest::newRow("unknown type") << quint16(10) << 1 << 0 << 0 << int(EDeviceClasses::DEFAULT) << false << false;
        QTest::newRow("bootloader") << SimulatedInstrument::bootloaderFulltype(100) << 1 << 2 << 3
                                    << int(EDeviceClasses::DEFAULT) << false << false;
    }

    void classTable()
    {
        QFETCH(quint16, fulltype);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, patch);
        QFETCH(int, expected_class);
        QFETCH(bool, update_box);
        QFETCH(bool, options_asked);

        TolvexTest::RecordingBoxPresenter boxes;
        SimulatedInstrument instrument;
        instrument.setFulltype(fulltype);
        instrument.setFirmware(quint32(major), quint32(minor), quint32(patch));
        QSignalSpy finished_spy(&device(), &MDevice::signalStartupFinished);
        QVERIFY(Session::open(instrument));
        QTRY_COMPARE(finished_spy.count(), 1);

        QCOMPARE(int(ZCore::AppConfigurator::instance().getActiveDeviceClass()), expected_class);
        // Options are requested exactly in the rows where a class other than DEFAULT is chosen.
        QCOMPARE(instrument.countOf(OPTIONS), options_asked ? 1 : 0);
        QCOMPARE(boxes.count(), update_box ? 1 : 0);
        if (update_box)
            QCOMPARE(boxes.last().text,
                     QStringLiteral("firmware version of connected device is lower than the minimum "
                                    "required one for its module to run properly.\nPlease, update "
                                    "firmware version of this device."));
        // The link stays open in every row, including the one that shows the update box.
        QVERIFY(port().isOpen());
    }

    void verificationFailures_data()
    {
        QTest::addColumn<quint16>("command");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("stays_open");

        // An ID payload of the wrong size shows the ID box and closes the link. A 4-byte firmware
        // payload shows its box, but start-up still finishes with the firmware marked failed.
        QTest::newRow("11-byte id") << ID << QByteArray(11, '\1')
                                    << QStringLiteral("failed to get ID of current device. It'll be disconnected.")
                                    << false;
        QTest::newRow("short firmware") << FW << QByteArray(4, '\1')
                                        << QStringLiteral("failed to get firmware version of current device. It'll be disconnected.")
                                        << true;
    }

    void verificationFailures()
    {
        QFETCH(quint16, command);
        QFETCH(QByteArray, payload);
        QFETCH(QString, box);
        QFETCH(bool, stays_open);

        TolvexTest::RecordingBoxPresenter boxes;
        SimulatedInstrument instrument;
        instrument.setReplyPayload(command, payload);
        QSignalSpy closed_spy(&port(), &DM::SerialPort::signalClosed);
        QSignalSpy finished_spy(&device(), &MDevice::signalStartupFinished);
        QVERIFY(Session::open(instrument));
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, box);
        QCOMPARE(boxes.last().kind, ZCore::EMessageBoxKind::WARNING);
        if (stays_open) {
            QTRY_COMPARE(finished_spy.count(), 1);
            QVERIFY(port().isOpen());
            QVERIFY(device().deviceInfo().firmware().isFailed());
        } else {
            // On disconnect, start-up never finishes and the command queue is emptied.
            QTRY_COMPARE(closed_spy.count(), 1);
            QVERIFY(!port().isOpen());
            QCOMPARE(finished_spy.count(), 0);
            QVERIFY(CommandQueue().isEmpty());
        }
    }

    void missingTypeDisconnects()
    {
        // A type reply that never verifies: resends, then the disconnect closes the link before the
        // verification step can run.
        TolvexTest::RecordingBoxPresenter boxes;
        SimulatedInstrument instrument;
        // With -1, each of the three TYPE requests goes unanswered.
        instrument.addFault(TYPE, InstrumentFault::silence(), -1);
        QSignalSpy closed_spy(&port(), &DM::SerialPort::signalClosed);
        QVERIFY(Session::open(instrument));
        QTRY_VERIFY(instrument.countOf(TYPE) >= 1);
        // The program's wait for this request is 10 s (the test shortens every wait).
        QCOMPARE(MDeviceMessage::instance().stateParams(), QVector<qint32>{10000});
        QTRY_COMPARE(closed_spy.count(), 1);

        const auto frames = instrument.frames();
        // One TYPE request plus two resends, then the disconnect. Each resend takes a new frame
        // number: 2, 4, 6.
        QCOMPARE(instrument.commands(), (QList<quint16>{ID, TYPE, TYPE, TYPE}));
        QCOMPARE(frames.at(1).frame, quint16(2));
        QCOMPARE(frames.at(2).frame, quint16(4));
        QCOMPARE(frames.at(3).frame, quint16(6));
        QVERIFY(!port().isOpen());
        QVERIFY(CommandQueue().isEmpty());
        QCOMPARE(boxes.count(), 0);
        // After the disconnect the resend budget is back at its full value.
        QCOMPARE(MDeviceMessage::instance().resendBudget(), MDeviceMessage::RESEND_BUDGET);
    }

    // Faults that lose or spoil the reply cost one resend, so TYPE is requested twice. Split
    // writes and leading noise are handled within the first reply. Adding 100 to NOISE marks noise
    // sent as its own write.
    void faultyReplyIsRecovered_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type_requests");

        using K = InstrumentFault::EKind;
        QTest::newRow("silence once") << int(K::SILENCE) << 2;
        QTest::newRow("late") << int(K::LATE) << 2;
        QTest::newRow("bad checksum") << int(K::BAD_CHECKSUM) << 2;
        QTest::newRow("bad crc") << int(K::BAD_CRC) << 2;
        QTest::newRow("wrong command") << int(K::WRONG_COMMAND) << 2;
        QTest::newRow("split writes") << int(K::SPLIT) << 1;
        QTest::newRow("noise first, same write") << int(K::NOISE) << 1;
        QTest::newRow("noise first, own write") << int(K::NOISE) + 100 << 1;
    }

    void faultyReplyIsRecovered()
    {
        QFETCH(int, kind);
        QFETCH(int, type_requests);

        using K = InstrumentFault::EKind;
        InstrumentFault fault;
        // kind % 100 recovers the fault kind. For NOISE+100 the same branch runs, and the delay is
        // 30 instead of 0 because kind >= 100.
        switch (K(kind % 100)) {
        case K::LATE: fault = InstrumentFault::late(400); break;
        case K::BAD_CHECKSUM: fault = InstrumentFault::badChecksum(); break;
        case K::BAD_CRC: fault = InstrumentFault::badCrc(); break;
        case K::WRONG_COMMAND: fault = InstrumentFault::wrongCommand(FW); break;
        case K::SPLIT: fault = InstrumentFault::split(4, 20); break;
        case K::NOISE: fault = InstrumentFault::noiseFirst(QByteArray("\x10\x20\x30", 3), kind >= 100 ? 30 : 0); break;
        default: fault = InstrumentFault::silence(); break;
        }

        TolvexTest::RecordingBoxPresenter boxes;
        SimulatedInstrument instrument;
        instrument.addFault(TYPE, fault);
        QSignalSpy finished_spy(&device(), &MDevice::signalStartupFinished);
        QVERIFY(Session::open(instrument));
        // The longer timeout covers the 400 ms late reply plus the resend.
        QTRY_COMPARE_WITH_TIMEOUT(finished_spy.count(), 1, 5000);
        QCOMPARE(instrument.countOf(TYPE), type_requests);
        QCOMPARE(ZCore::AppConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::VNA_PR);
        QCOMPARE(device().deviceInfo().fulltype(), quint16(100));
        QVERIFY(port().isOpen());
        QCOMPARE(boxes.count(), 0);
    }

    void keepAliveNeedsNoReply()
    {
        SimulatedInstrument instrument;
        instrument.setFulltype(140); // ALT: no data-scan service of its own takes the 0xDA00 reply
        QSignalSpy finished_spy(&device(), &MDevice::signalStartupFinished);
        QVERIFY(Session::open(instrument));
        QTRY_COMPARE(finished_spy.count(), 1);
        QTRY_VERIFY(CommandQueue().isEmpty());

        auto& framer = MDeviceMessage::instance();
        const auto state = framer.state();
        const quint16 last = framer.lastSentCommand();
        const TCommandHeader stored = device().storedRequestHeader();
        // A no-reply send must leave the framer state, the last sent command and the stored
        // request header as they were, so the next request is handled normally.
        device().sendRequestNoReply(KEEP_ALIVE_COMMAND, QByteArray(), 0);
        QTRY_COMPARE(instrument.countOf(KEEP_ALIVE_COMMAND), 1);
        QVERIFY(instrument.frames().last().crc_ok);
        QCOMPARE(framer.state(), state);
        QCOMPARE(framer.lastSentCommand(), last);
        QVERIFY(device().storedRequestHeader() == stored);

        // A request after it is answered as usual.
        QSignalSpy reply_spy(&device(), &MDevice::signalExternalProcessDeviceReply);
        QVector<qint32> wait_params;
        // Captures stateParams when the instrument receives the frame, which is the wait armed for
        // the 0xDA00 request.
        connect(&instrument, &SimulatedInstrument::signalFrameReceived, this,
                [&wait_params] { wait_params = MDeviceMessage::instance().stateParams(); });
        // The queued callback sends the request with the header's command and options. Options 7
        // must come back in the reply header.
        CommandQueue().push(0xDA00, [this](const TCommandHeader& header) {
            device().sendRequest(header.command(), QByteArray("\x01", 1), header.options());
        }, 7, false);
        QTRY_COMPARE(reply_spy.count(), 1);
        auto* head = reply_spy.at(0).at(0).value<DM::CommandQueueElem*>();
        const auto reply = reply_spy.at(0).at(1).value<TDeviceReply>();
        QCOMPARE(reply.header.command(), quint16(0xDA00));
        QCOMPARE(reply.header.options(), quint16(7));
        QVERIFY(head);
        QCOMPARE(instrument.frames().last().payload, QByteArray("\x01", 1));
        QCOMPARE(wait_params, QVector<qint32>{15000}); // scan data waits 15 s
        // Nothing else finishes the head element here, so the test emits signalFinishedWork
        // itself, after which the queue is empty.
        emit head->signalFinishedWork(true);
        QVERIFY(CommandQueue().isEmpty());
    }

    void boxOpenWhileLinkCloses()
    {
        // The link goes away while the verification box is open: the verification element is
        // deleted with the queue and nothing touches it afterwards (ASan watches).
        TolvexTest::RecordingBoxPresenter boxes;
        // Closing the port inside the presenter makes the link drop while the verification box is
        // still being shown.
        boxes.setOnPresent([this](const TolvexTest::RecordedBox&) { port().close(); });
        SimulatedInstrument instrument;
        instrument.setReplyPayload(ID, QByteArray(3, '\0'));
        QSignalSpy closed_spy(&port(), &DM::SerialPort::signalClosed);
        QVERIFY(Session::open(instrument));
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(closed_spy.count(), 1);
        QVERIFY(CommandQueue().isEmpty());
        // Lets deferred events run. A second close signal would mean the deleted element was acted
        // on again.
        QTest::qWait(50);
        QCOMPARE(closed_spy.count(), 1);
    }

    void optionsNotAskedInBootloader()
    {
        // Fulltype 0x1064 is a bootloader state, so the OPTIONS command is refused with a warning.
        device().deviceInfo().setFulltype(0x1064);
        QSignalSpy sent_spy(&CommandQueue(), &DM::CommandQueue::signalBecameEmpty);
        QTest::ignoreMessage(QtWarningMsg,
                             "MDevice >> device is NOT in 'app' state => nothing to do with command: "
                             "EDeviceCommands::D_GET_OPTIONS");
        CommandQueue().pushCommand(OPTIONS, false);
        // The refusal is synchronous: the queue is already empty and has signalled so once when
        // pushCommand returns.
        QVERIFY(CommandQueue().isEmpty());
        QCOMPARE(sent_spy.count(), 1);
    }

    void requestWithoutLink()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^MDevice \\[ \\d+ \\] >> tried to sendRequest: EDeviceCommands::D_GET_DEVICE_TYPE$"));
        QTest::ignoreMessage(QtWarningMsg, "MDevice >> no transport is open (serial closed and TCP not connected)");
        // No transport is opened in this test, so the request is dropped with two warnings and the
        // framer stays FREE.
        device().sendRequest(TYPE, QByteArray(), 0);
        QCOMPARE(MDeviceMessage::instance().state(), DMM::EStates::FREE);
    }

    void replyTimeouts_data()
    {
        QTest::addColumn<quint16>("command");
        QTest::addColumn<int>("timeout");
        // Chunk and erase wait 120 s. Scan data, calibration write and ID wait 15 s. OPTIONS and
        // other commands wait 10 s.
        QTest::newRow("chunk") << quint16(0xB005) << 120000;
        QTest::newRow("erase") << quint16(0xB004) << 120000;
        QTest::newRow("scan data") << quint16(0xDA00) << 15000;
        QTest::newRow("calibration write") << quint16(0xFCB1) << 15000;
        QTest::newRow("id") << ID << 15000;
        QTest::newRow("options") << OPTIONS << 10000;
        QTest::newRow("other") << quint16(0xFCA1) << 10000;
    }

    void replyTimeouts()
    {
        QFETCH(quint16, command);
        QFETCH(int, timeout);
        QCOMPARE(MDevice::replyTimeoutFor(command), timeout);
    }

private:
    // Shorthand for the command queue singleton shared by MDevice and the tests.
    static DM::CommandQueue& CommandQueue() { return DM::CommandQueue::instance(); }
    std::unique_ptr<TolvexTest::ScopedCatalogue> _catalogue;
};

TOLVEX_TEST_MAIN(TestMDeviceStartup)
#include "tst_mdevicestartup.moc"
