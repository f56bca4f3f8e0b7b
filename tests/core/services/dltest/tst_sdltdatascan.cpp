// The LINNET_TEST data scan: its "Scan" settings, the parsing of 0xDA0D replies into the three
// channel buffers, and the sweep behind the real device manager, command queue and serial or TCP
// link, talking to the simulated instrument's DLT scan personality on a pseudo-terminal.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/commandqueueelem.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/dltest/dltrangesliced.h"
#include "core/services/dltest/sdltdatascan.h"
#include "tests/support/instrumenthttpbridge.h"
#include "tests/support/messagecapture.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/supporteddevicespeer.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtEndian>

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace ZData;
using ZData::DLT::EDLTScanChannels;
using ZData::DLT::SDLTDataScan;
using ZData::DLT::DS::DLTRangeSliced;
using TolvexTest::InstrumentFault;
using TolvexTest::SimulatedInstrument;
namespace Session = TolvexTest::SerialSession;

namespace {

// Exercises the data scan singleton for the LINNET_TEST class. Loading the class builds the scan's
// range from the profile's Scan group, each request asks for the next slice of that range under
// this command, and each reply is parsed into the Reflected, Incident and Transmitted buffers at
// the slice's positions. The unit tests feed built replies straight into slotProcessScanData or
// slotProcessDeviceReply. The sweep tests open a simulated instrument over serial or TCP and check
// the requests it received, the single queued element, pauses, refused replies and link closes.
// init removes current.yaml and resets the class-wide points per request, so every test starts
// from the class defaults.
constexpr quint16 DBG = 0xDA0D;

QString profileDir()
{
    return ZCore::MSettings::instance().getProfilesRootDir() + QStringLiteral("/LINNET_TEST");
}

// Three float columns per record, little-endian.
QByteArray records(int count, float base = 0.0f)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        // Record i holds base + i, base + i + 0.25 and base + i + 0.5, in the order the tests read
        // back as Reflected, Incident and Transmitted.
        for (float value : {base + float(i), base + float(i) + 0.25f, base + float(i) + 0.5f}) {
            quint32 bits = 0;
            // memcpy takes the float's bit pattern without a numeric conversion, so it can be
            // written out as a little-endian integer.
            std::memcpy(&bits, &value, 4);
            char bytes[4];
            qToLittleEndian<quint32>(bits, bytes);
            out.append(bytes, 4);
        }
    }
    return out;
}

// The records with one value replaced.
QByteArray withValue(QByteArray payload, int record, int channel, float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, 4);
    // The value sits at byte 12 * record + 4 * channel; record and channel must lie inside the
    // payload.
    qToLittleEndian<quint32>(bits, payload.data() + 12 * record + 4 * channel);
    return payload;
}

TDeviceReply reply(quint16 command, quint16 options, const QByteArray& payload)
{
    TDeviceReply r;
    // options carries the announced point count that the parser checks against the slice, and the
    // size field carries the payload length in bytes.
    r.header = TCommandHeader(command, TolvexTest::SupportedDevicesPeer::TEST_CLASS_TYPE, options,
                              quint16(payload.size()), 0, 0);
    r.data = payload;
    return r;
}

QList<TolvexTest::ReceivedFrame> dbgFrames(const SimulatedInstrument& instrument)
{
    QList<TolvexTest::ReceivedFrame> frames;
    for (const auto& frame : instrument.frames())
        if (frame.command == DBG)
            frames << frame;
    return frames;
}

int queuedDbgElements()
{
    int n = 0;
    for (auto* element : DM::CommandQueue::instance().elements())
        if (element->header().command() == DBG)
            ++n;
    return n;
}

} // namespace

class TestSDLTDataScan : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::PRSweepSession::Environment> _env;
    // The scan is a singleton, so its state carries from test to test; init, cleanup and loadClass
    // bring it back to a known state.
    SDLTDataScan& scan() { return SDLTDataScan::instance(); }
    DLTRangeSliced* range() { return scan().getScanRange(); }

    // Loading the LINNET_TEST preset is what loads the scan and gives it a range.
    static void loadClass() { ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::LINNET_TEST); }

    // Rewrites keys of the current profile's Scan group (a null value removes the key), then restores.
    static void restoreWith(const QList<QPair<QString, QString>>& keys)
    {
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        settings->beginGroup(QStringLiteral("Scan"));
        for (const auto& key : keys) {
            // isNull tells a key to remove apart from a key set to text.
            if (key.second.isNull())
                settings->remove(key.first);
            else
                settings->setValue(key.first, key.second);
        }
        settings->endGroup();
        // The immediate restore applies the rewritten group to the scan and its range at once.
        ZCore::MSettings::instance().requestImmediateRestore();
    }

    // Opens the instrument as a test-class device and waits for the start-up; the sweep starts by
    // itself.
    bool open(SimulatedInstrument& instrument)
    {
        instrument.setFulltype(TolvexTest::SupportedDevicesPeer::TEST_CLASS_TYPE);
        instrument.enableDLTScan();
        QSignalSpy finished(&MDevice::instance(), &MDevice::signalStartupFinished);
        if (!Session::open(instrument))
            return false;
        // The start-up may already have finished inside Session::open, so the spy is checked
        // before waiting up to 5 s.
        if (finished.isEmpty() && !finished.wait(5000))
            return false;
        // Success also needs the active class switched to LINNET_TEST and the scan loaded.
        return ZCore::AppConfigurator::instance().getActiveDeviceClass() == EDeviceClasses::LINNET_TEST
               && scan().isLoaded();
    }

    void pauseAndDrain()
    {
        // After pausing, the queue is waited on until it is empty, so no request is left in flight
        // for the next step.
        scan().setIsPaused(true, true);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
    }

private Q_SLOTS:
    void initTestCase()
    {
        _env.reset(new TolvexTest::PRSweepSession::Environment());
        QVERIFY(_env->isReady());
        // Adds the test-class device row whose type open and reply() use.
        TolvexTest::SupportedDevicesPeer::addTestClassRow();
    }
    void cleanupTestCase()
    {
        Session::reset(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        _env.reset();
    }
    void init()
    {
        Session::reset(2000);
        // Each test starts from the class's defaults.
        QFile::remove(profileDir() + QStringLiteral("/current.yaml"));
        DLTRangeSliced::setPointsPerRequest(40);
    }
    void cleanup()
    {
        // Both links are closed and the class is reset to DEFAULT, which unloads the scan.
        DM::TcpLink::instance().close();
        Session::reset(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    void channelTexts()
    {
        QCOMPARE(EnumPrinter::toString(EDLTScanChannels::REFLECTED), QStringLiteral("Reflected"));
        QCOMPARE(EnumPrinter::toString(EDLTScanChannels::INCIDENT), QStringLiteral("Incident"));
        QCOMPARE(EnumPrinter::toString(EDLTScanChannels::TRANSMITTED), QStringLiteral("Transmitted"));
        // A value outside the three channels prints as its number, with a warning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^EnumPrinter >> got unknown value of \\[ .+ \\]: 3$"));
        QCOMPARE(EnumPrinter::toString(EDLTScanChannels(3)), QStringLiteral("3"));
    }

    // The generated profile holds the five Scan keys in order; the range follows them.
    void defaultProfile()
    {
        // Removing default.yaml makes the class load write it anew.
        QFile::remove(profileDir() + QStringLiteral("/default.yaml"));
        QVERIFY(!scan().isLoaded());
        QVERIFY(scan().isPaused());
        loadClass();
        QVERIFY(scan().isLoaded());
        // yaml-cpp iterates a map in file order, so the collected lines also check the key order,
        // the comment key included.
        const YAML::Node group = YAML::LoadFile((profileDir() + QStringLiteral("/default.yaml")).toStdString())["Scan"];
        QStringList lines;
        for (const auto& entry : group)
            lines << QString::fromStdString(entry.first.as<std::string>() + ": " + entry.second.as<std::string>());
        QCOMPARE(lines, (QStringList{"start_hz: 1000000", "end_hz: 8800000000", "points_amount: 1000",
                                     "COMMENT_points_per_request: Values should be in range of 1-41",
                                     "points_per_request: 40"}));
        QCOMPARE(range()->getStart().toWholeHz(), quint64(1000000));
        QCOMPARE(range()->getStop().toWholeHz(), quint64(8800000000));
        QCOMPARE(range()->getPoints(), 1000);
        QCOMPARE(DLTRangeSliced::getPointsPerRequest(), quint16(40));
        // A freshly loaded scan holds no data until a reply is parsed.
        QVERIFY(!scan().hasScanData());
        QCOMPARE(scan().getChannelPointsCount(EDLTScanChannels::REFLECTED), 0);

        // A save writes what is in force, in the same order.
        range()->setStart(ZCommon::TFrequency::fromHz(2.5e6), false);
        // The save goes to current.yaml and includes the start set without notifying above.
        ZCore::MSettings::instance().requestImmediateSave();
        const YAML::Node saved = YAML::LoadFile((profileDir() + QStringLiteral("/current.yaml")).toStdString())["Scan"];
        QCOMPARE(QString::fromStdString(saved["start_hz"].as<std::string>()), QStringLiteral("2500000"));
        QCOMPARE(QString::fromStdString(saved["points_per_request"].as<std::string>()), QStringLiteral("40"));
    }

    // Profile values as the restore applies them.
    void restoreValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ppr");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("warning");
        // ppr and points are the stored values after the restore; a non-empty warning is the
        // message the restore must print.
        QTest::newRow("ppr 0 -> 1") << "points_per_request" << "0" << 1 << 1000
                                    << "DLTRangeSliced >> points per request 0 is outside 1..5461, using 1";
        QTest::newRow("ppr 100") << "points_per_request" << "100" << 100 << 1000 << QString();
        QTest::newRow("ppr 60000 -> 5461") << "points_per_request" << "60000" << 5461 << 1000
                                           << "DLTRangeSliced >> points per request 60000 is outside 1..5461, using 5461";
        // A missing or non-numeric points_per_request falls back to 10, not to the profile's 40.
        QTest::newRow("ppr missing -> 10") << "points_per_request" << QString() << 10 << 1000 << QString();
        QTest::newRow("ppr not a number -> 10") << "points_per_request" << "many" << 10 << 1000 << QString();
        // 1 point is raised to 2 without a warning.
        QTest::newRow("points 1 -> 2") << "points_amount" << "1" << 40 << 2 << QString();
        QTest::newRow("points 50000 -> 10000") << "points_amount" << "50000" << 40 << 10000
                                               << "DLTRangeSliced >> points amount 50000 is above 10000, using 10000";
        QTest::newRow("points missing -> 1000") << "points_amount" << QString() << 40 << 1000 << QString();
    }
    void restoreValues()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, ppr);
        QFETCH(int, points);
        QFETCH(QString, warning);
        loadClass();
        // The spy is attached after loadClass, so only the restore's own update is counted.
        QSignalSpy updated(range(), &DLTRangeSliced::signalUpdated);
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        restoreWith({{key, text}});
        QCOMPARE(updated.count(), 1); // only setPoints notifies
        QCOMPARE(int(DLTRangeSliced::getPointsPerRequest()), ppr);
        QCOMPARE(range()->getPoints(), points);
        // The walk follows: a sweep is ceil(points / ppr) slices and the index advances.
        const int slices = (points + ppr - 1) / ppr;
        QSignalSpy reached(range(), &DLTRangeSliced::signalReachedEnd);
        // For example, 1000 points at 100 per request is 10 slices: after 9 calls the last slice
        // began at 8 * 100 = 800 and no end is reported yet. With 2 points at 40 per request there
        // is one slice, the loop runs no times and the index is 0.
        for (int i = 0; i < slices - 1; ++i)
            range()->getNextSlice();
        QCOMPARE(reached.count(), 0);
        QCOMPARE(range()->getLastPointIndex(), slices >= 2 ? (slices - 2) * ppr : 0);
        range()->getNextSlice();
        QCOMPARE(reached.count(), 1);
    }

    // One reply of a slice: taken only when it answers the slice in full - the slice's count, one
    // record per point, every value finite. Anything else stores nothing and reverts the walk, so
    // the same slice is asked for next.
    void replyParsing_data()
    {
        QTest::addColumn<int>("announced");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("refusal");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // The first rows vary the announced count with a matching payload, and the next rows vary
        // the payload with a correct count, so each row breaks one rule only.
        QTest::newRow("40 for 40") << 40 << records(40, 1.0f) << QString();
        QTest::newRow("announced 41") << 41 << records(41, 1.0f) << "41 points announced for a slice of 40";
        QTest::newRow("announced 39") << 39 << records(39, 1.0f) << "39 points announced for a slice of 40";
        QTest::newRow("announced 0") << 0 << records(40, 1.0f) << "0 points announced for a slice of 40";
        // 100 bytes is 8 whole records and 4 bytes of a ninth; the length must be exactly 40 * 12
        // = 480.
        QTest::newRow("100-byte payload") << 40 << records(40, 1.0f).left(100) << "100 bytes held for 40 records of 12 bytes";
        QTest::newRow("empty payload") << 40 << QByteArray() << "0 bytes held for 40 records of 12 bytes";
        // 41 records, 492 bytes, are refused even though the first 480 bytes would do.
        QTest::newRow("41 records") << 40 << records(41, 1.0f) << "492 bytes held for 40 records of 12 bytes";
        QTest::newRow("a stray byte") << 40 << records(40, 1.0f) + QByteArray(1, '\0')
                                      << "481 bytes held for 40 records of 12 bytes";
        // The refusal names the point's index within the slice and its channel. Record 0 column 0
        // is point 0 of Reflected, and record 39 column 2 is point 39 of Transmitted.
        QTest::newRow("NaN") << 40 << withValue(records(40, 1.0f), 0, 0, nan)
                             << "point 0 holds a value that is not finite in channel Reflected";
        QTest::newRow("infinity") << 40 << withValue(records(40, 1.0f), 39, 2, inf)
                                  << "point 39 holds a value that is not finite in channel Transmitted";
        QTest::newRow("minus infinity") << 40 << withValue(records(40, 1.0f), 17, 1, -inf)
                                        << "point 17 holds a value that is not finite in channel Incident";
    }
    void replyParsing()
    {
        QFETCH(int, announced);
        QFETCH(QByteArray, payload);
        QFETCH(QString, refusal);
        loadClass();
        // The second slice, so the positions start at 40.
        scan().takeNextSliceForReply();
        // The second call hands out indices 40..79, leaving the last point index at 40 and the
        // point index at 80, which a refusal reverts to 40.
        const QVector<quint64> slice = scan().takeNextSliceForReply();
        QCOMPARE(range()->getLastPointIndex(), 40);
        QSignalSpy parsed_spy(&scan(), &SDLTDataScan::signalParsedScanData);
        if (!refusal.isEmpty()) {
            // Each refusal prints two warnings: the reason with "asking again", then the range's
            // revert.
            QTest::ignoreMessage(QtWarningMsg, qPrintable("SDLTDataScan >> refusing scan reply: " + refusal
                                                          + "; asking again"));
            QTest::ignoreMessage(QtWarningMsg, "DLTRangeSliced >> reverting from point index: 80 to last point index: 40");
        }
        scan().slotProcessScanData(reply(DBG, quint16(announced), payload));
        // Parsing, whether the reply is taken or refused, clears the sent flag and sets replied.
        QVERIFY(scan().wasReplied() && !scan().wasSent());
        if (!refusal.isEmpty()) {
            QCOMPARE(parsed_spy.count(), 0);
            QVERIFY(!scan().hasScanData());
            for (auto channel : {EDLTScanChannels::REFLECTED, EDLTScanChannels::INCIDENT, EDLTScanChannels::TRANSMITTED})
                QCOMPARE(scan().getChannelPointsCount(channel), 0);
            // Paused: nothing is queued, and the next request asks for the same slice.
            QCOMPARE(queuedDbgElements(), 0);
            // After the revert, the next request is for the same slice.
            QCOMPARE(scan().takeNextSliceForReply(), slice);
            scan().setIsPaused(true, false);
            return;
        }
        QCOMPARE(parsed_spy.count(), 1);
        QVERIFY(scan().hasScanData());
        for (auto channel : {EDLTScanChannels::REFLECTED, EDLTScanChannels::INCIDENT, EDLTScanChannels::TRANSMITTED})
            QCOMPARE(scan().getChannelPointsCount(channel), 80);
        for (int i = 0; i < 40; ++i) {
            const float base = 1.0f + float(i);
            // Point 40 + i pairs slice frequency i with record i's values.
            QCOMPARE(scan().getChannelPoint(EDLTScanChannels::REFLECTED, 40 + i), TScanScalarPoint(slice.at(i), base));
            QCOMPARE(scan().getChannelPoint(EDLTScanChannels::INCIDENT, 40 + i),
                     TScanScalarPoint(slice.at(i), base + 0.25f));
            QCOMPARE(scan().getChannelPoint(EDLTScanChannels::TRANSMITTED, 40 + i),
                     TScanScalarPoint(slice.at(i), base + 0.5f));
        }
        // Positions before the slice were never measured: zero points, no invented frequency.
        QCOMPARE(scan().getChannelPoint(EDLTScanChannels::REFLECTED, 0), TScanScalarPoint());
        scan().setIsPaused(true, false);
    }

    // Element handling, other commands, copies and the channel limit.
    void elementsAndCopies()
    {
        loadClass();
        scan().setIsPaused(true, false);
        DM::CommandQueueElem element(TCommandHeader(DBG, 0xFFFF, 0, 0, 0, 0), nullptr, false);
        QSignalSpy finished(&element, &DM::CommandQueueElem::signalFinishedWork);
        QSignalSpy parsed(&scan(), &SDLTDataScan::signalParsedScanData);

        // Another command's reply: ignored, the element stays unfinished.
        const QVector<quint64> slice = scan().takeNextSliceForReply();
        // Command 0xDA00 is not DBG, so the reply is neither parsed nor finishes the element, and
        // the request still counts as sent.
        scan().slotProcessDeviceReply(&element, reply(0xDA00, 40, records(40)));
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
        QCOMPARE(parsed.count(), 0);
        QVERIFY(scan().wasSent());

        // Its own reply: parsed, then the element finished in a later turn.
        scan().slotProcessDeviceReply(&element, reply(DBG, 40, records(40, 7.0f)));
        QCOMPARE(parsed.count(), 1);
        // The element is finished in a later event-loop turn, so QTRY waits for it; the signal's
        // argument is true.
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), true);

        // out starts with one point and room for 64; copyChannelPoints replaces its content and
        // keeps the capacity.
        QVector<TScanScalarPoint> out{TScanScalarPoint(5, 5.0f)};
        out.reserve(64);
        scan().copyChannelPoints(EDLTScanChannels::INCIDENT, 0, 0, out);
        QVERIFY(out.isEmpty());
        QVERIFY(out.capacity() >= 64);
        // Only 40 points are held, so a copy of 10 from 38 yields points 38 and 39. Point 39's
        // Incident value is 7 + 39 + 0.25 = 46.25.
        scan().copyChannelPoints(EDLTScanChannels::INCIDENT, 38, 10, out);
        QCOMPARE(out.size(), 2);
        QCOMPARE(out.at(1), TScanScalarPoint(slice.at(39), 46.25f));
        // Starting the copy at the point count copies nothing.
        scan().copyChannelPoints(EDLTScanChannels::INCIDENT, 40, 10, out);
        QVERIFY(out.isEmpty());
        // Channel 5 reads as the last channel, Transmitted: 7 + 0 + 0.5.
        QCOMPARE(scan().getChannelPoint(EDLTScanChannels(5), 0), TScanScalarPoint(slice.at(0), 7.5f));
        QCOMPARE(scan().getChannelPointsCount(EDLTScanChannels(5)), 40);
        // Index 100 reads as the last point, 39, whose Reflected value is 7 + 39 = 46.
        QCOMPARE(scan().getChannelPoint(EDLTScanChannels::REFLECTED, 100), TScanScalarPoint(slice.at(39), 46.0f));
        QVERIFY(scan().isValidPointIdx(EDLTScanChannels::REFLECTED, 39));
        QVERIFY(!scan().isValidPointIdx(EDLTScanChannels::REFLECTED, 40));
        QVERIFY(!scan().isValidPointIdx(EDLTScanChannels::REFLECTED, -1));

        // A range change empties the buffers and the data flag.
        range()->setPoints(500, true);
        QCOMPARE(scan().getChannelPointsCount(EDLTScanChannels::REFLECTED), 0);
        QVERIFY(!scan().hasScanData());
        QCOMPARE(scan().getChannelPoint(EDLTScanChannels::REFLECTED, 3), TScanScalarPoint());

        // Unloaded: no range and no buffers.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!scan().getScanRange());
        QVERIFY(!scan().hasScanData());
        QCOMPARE(scan().getChannelPointsCount(EDLTScanChannels::REFLECTED), 0);
        QVERIFY(scan().isPaused());
    }

    // The default profile's sweep: every request 0xDA0D with 40 frequencies, the walk's frequencies
    // in order, the sweep continuous and never two requests in the queue.
    void sweepDefaultProfile()
    {
        SimulatedInstrument instrument;
        int max_queued = 0;
        QObject context;
        // Each push samples how many DBG elements the queue holds; the sweep must never hold more
        // than one.
        connect(&DM::CommandQueue::instance(), &DM::CommandQueue::signalPushedNewCommand, &context,
                [&] { max_queued = std::max(max_queued, queuedDbgElements()); });
        QSignalSpy paused(&scan(), &SDLTDataScan::signalScanPause);
        QVERIFY(open(instrument));
        // Opening starts the sweep: one pause signal, carrying false.
        QCOMPARE(paused.count(), 1);
        QCOMPARE(paused.first().first().toBool(), false);
        // 27 requests pass one full 25-slice sweep and its wrap, with 15 s allowed.
        QTRY_VERIFY_WITH_TIMEOUT(instrument.dltScanRequests().size() >= 27, 15000);
        pauseAndDrain();

        const QList<TolvexTest::ReceivedFrame> frames = dbgFrames(instrument);
        QVERIFY(frames.size() >= 27);
        for (const auto& frame : frames) {
            QCOMPARE(frame.options, quint16(40));
            // 320 bytes is 40 frequencies of 8 bytes each.
            QCOMPARE(frame.payload.size(), 320);
            QVERIFY(frame.crc_ok);
        }
        QCOMPARE(frames.first().payload.left(24),
                 QByteArray::fromHex("40420F0000000000BFA79500000000003F0D1C0100000000"));
        const auto& requests = instrument.dltScanRequests();
        // Request 24, the 25th, is the final slice 960..999, and request 25 repeats the first.
        QCOMPARE(requests.at(24).frequencies.first(), quint64(8456495495));
        QCOMPARE(requests.at(24).frequencies.last(), quint64(8800000000));
        QCOMPARE(requests.at(25).frequencies, requests.at(0).frequencies);
        QCOMPARE(max_queued, 1);

        // The buffers hold the instrument's values at the walk's frequencies.
        QCOMPARE(scan().getChannelPointsCount(EDLTScanChannels::TRANSMITTED), 1000);
        QCOMPARE(scan().getChannelPoint(EDLTScanChannels::REFLECTED, 0), TScanScalarPoint(1000000, 0.01f));
        QCOMPARE(scan().getChannelPoint(EDLTScanChannels::INCIDENT, 999), TScanScalarPoint(8800000000, 0.001f));
        // Point 113 is at 1000000 + 113 * 8807807.8 = 996282282 Hz, and the instrument answers
        // Transmitted with f / 1e10.
        QCOMPARE(scan().getChannelPoint(EDLTScanChannels::TRANSMITTED, 113),
                 TScanScalarPoint(996282282, float(996282282.0 / 1e10)));
    }

    // A second enqueue while one element waits in the queue or for its reply is refused.
    void oneRequestAtATime()
    {
        SimulatedInstrument instrument;
        // addFault holds DBG replies back, so the request is still out when the second enqueue is
        // tried.
        instrument.addFault(DBG, InstrumentFault::late(300), -1);
        QVERIFY(open(instrument));
        QTRY_VERIFY(scan().wasSent());
        TolvexTest::MessageCapture capture;
        scan().enqueueRequestScan();
        // The refused enqueue is logged with both flags, and the queue keeps just the one element.
        QVERIFY(capture.texts(QtWarningMsg).contains(QStringLiteral("SDLTDataScan >> enq: req replied: false, req sent: true")));
        QCOMPARE(queuedDbgElements(), 1);
        // The held-back replies are released before draining, so the outstanding reply can arrive.
        instrument.clearFaults();
        pauseAndDrain();
    }

    // A pause while a request is out drops its reply; the resume asks for the same slice again.
    void pauseWhileOut()
    {
        SimulatedInstrument instrument;
        QVERIFY(open(instrument));
        QTRY_VERIFY_WITH_TIMEOUT(instrument.dltScanRequests().size() >= 3, 10000);
        instrument.addFault(DBG, InstrumentFault::late(300), -1);
        // The first request received from now on has its reply held back.
        const int out_index = instrument.countOf(DBG);
        QTRY_VERIFY(instrument.countOf(DBG) > out_index);
        QVERIFY(scan().wasSent() && !scan().wasReplied());
        const QList<quint64> out_slice = instrument.dltScanRequests().at(out_index).frequencies;
        // Pausing drops the held request, logs it as failed and reverts the walk, so the resume
        // repeats its slice.
        QTest::ignoreMessage(QtWarningMsg, "SDLTDataScan >> dropping scan request");
        QTest::ignoreMessage(QtInfoMsg, "SDLTDataScan >> enqueued failed request scan; reverting to last point index");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^DLTRangeSliced >> reverting from point index: \\d+ to "
                                                              "last point index: \\d+$"));
        QSignalSpy parsed(&scan(), &SDLTDataScan::signalParsedScanData);
        scan().setUserPause(true);
        QTRY_VERIFY(scan().wasReplied());
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        QCOMPARE(parsed.count(), 0);
        // No further request was sent while paused.
        QCOMPARE(instrument.countOf(DBG), out_index + 1);
        instrument.clearFaults();
        scan().setUserPause(false);
        QTRY_VERIFY(instrument.dltScanRequests().size() >= out_index + 2);
        // The first request after the resume asks for the same frequencies as the dropped one.
        QCOMPARE(instrument.dltScanRequests().at(out_index + 1).frequencies, out_slice);
        QTRY_VERIFY(parsed.count() >= 1);
        pauseAndDrain();
    }

    // A damaged first reply over the wire, with 2 points per request over 4 points: refused, the
    // same slice asked for again, and at every parsed reply each channel holds only points of the
    // range, at their own positions, with the instrument's finite values.
    void damagedReplyAskedAgain_data()
    {
        QTest::addColumn<int>("announced");
        QTest::addColumn<int>("records");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("refusal");
        const float none = 0.0f;
        // announced and records of -1, and a value of 0, leave that part of the reply as the
        // instrument builds it.
        QTest::newRow("M 1") << 1 << -1 << none << "1 points announced for a slice of 2";
        QTest::newRow("one record") << -1 << 1 << none << "12 bytes held for 2 records of 12 bytes";
        QTest::newRow("NaN") << -1 << -1 << std::numeric_limits<float>::quiet_NaN()
                             << "point 1 holds a value that is not finite in channel Incident";
        QTest::newRow("infinity") << -1 << -1 << std::numeric_limits<float>::infinity()
                                  << "point 1 holds a value that is not finite in channel Incident";
    }
    void damagedReplyAskedAgain()
    {
        QFETCH(int, announced);
        QFETCH(int, records);
        QFETCH(float, value);
        QFETCH(QString, refusal);
        SimulatedInstrument instrument;
        QVERIFY(open(instrument));
        pauseAndDrain();
        // 4 points at 2 per request give slices 0..1 and 2..3, at 1000000, 2934000000, 5867000000
        // and 8800000000 Hz, with a step of 8799000000 / 3.
        restoreWith({{QStringLiteral("points_amount"), QStringLiteral("4")},
                     {QStringLiteral("points_per_request"), QStringLiteral("2")}});
        QCOMPARE(range()->getPoints(), 4);

        SimulatedInstrument::DLTReplyDamage damage;
        if (announced >= 0)
            damage.announced = quint16(announced);
        if (records >= 0)
            damage.records = records;
        // NaN compares unequal to 0, so the NaN row also takes this branch.
        if (value != 0.0f) {
            damage.value = value;
            // Record 1 column 1 is reported as point 1 of channel Incident.
            damage.record = 1;
            damage.channel = 1;
        }
        instrument.damageDLTScanReplies(damage);
        // Clearing the recorded requests makes request 0 the damaged one.
        instrument.clearDLTScanRequests();

        // What the three buffers hold each time a reply has been parsed.
        QList<QVector<QVector<TScanScalarPoint>>> snapshots;
        QObject context;
        connect(&scan(), &SDLTDataScan::signalParsedScanData, &context, [&] {
            QVector<QVector<TScanScalarPoint>> buffers;
            for (auto channel : {EDLTScanChannels::REFLECTED, EDLTScanChannels::INCIDENT, EDLTScanChannels::TRANSMITTED})
                buffers << scan().getChannelPoints(channel);
            snapshots << buffers;
        });
        // Only one refusal and one revert, from 2 back to 0, are expected over the whole run.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("SDLTDataScan >> refusing scan reply: " + refusal
                                                      + "; asking again"));
        QTest::ignoreMessage(QtWarningMsg, "DLTRangeSliced >> reverting from point index: 2 to last point index: 0");
        scan().setIsPaused(false, true);
        // 4 parsed replies cover the rest of the sweep and a wrap; the walk resumes only after the
        // expected messages are registered.
        QTRY_VERIFY_WITH_TIMEOUT(snapshots.size() >= 4, 10000);
        pauseAndDrain();

        // The refused slice asked for again, then the walk goes on.
        const auto& requests = instrument.dltScanRequests();
        QVERIFY(requests.size() >= 5);
        // Request 1 repeats the refused request 0. Requests 1 and 2 together make up the whole
        // range, and request 3 starts the next sweep.
        QCOMPARE(requests.at(1).frequencies, requests.at(0).frequencies);
        const QList<quint64> frequencies = requests.at(1).frequencies + requests.at(2).frequencies;
        QCOMPARE(frequencies.size(), 4);
        QCOMPARE(frequencies.first(), quint64(1000000));
        QCOMPARE(frequencies.last(), quint64(8800000000));
        QCOMPARE(requests.at(3).frequencies, requests.at(1).frequencies);

        // Every point that was ever in a buffer is a point of the range at its own position, with
        // the instrument's value.
        const auto expected = [](int channel, quint64 f) {
            // The instrument's values per channel are 0.01 for Reflected, 0.001 for Incident and f
            // / 1e10 for Transmitted.
            return channel == 0 ? 0.01f : channel == 1 ? 0.001f : float(double(f) / 1e10);
        };
        QStringList faults;
        for (int n = 0; n < snapshots.size(); ++n) {
            for (int k = 0; k < 3; ++k) {
                const QVector<TScanScalarPoint>& points = snapshots.at(n).at(k);
                // The first parsed reply fills only positions 0..1; from then on the buffers span
                // all 4 points.
                QCOMPARE(points.size(), n == 0 ? 2 : 4);
                for (int i = 0; i < points.size(); ++i) {
                    // Mismatches are collected rather than failing at once, so every misplaced
                    // point is listed.
                    if (points.at(i) != TScanScalarPoint(frequencies.at(i), expected(k, frequencies.at(i))))
                        faults << QStringLiteral("reply %1, channel %2, point %3: %4 Hz, %5")
                                      .arg(n)
                                      .arg(k)
                                      .arg(i)
                                      .arg(points.at(i).frequency_hz)
                                      .arg(double(points.at(i).value));
                }
            }
        }
        QCOMPARE(faults, QStringList());
    }

    // A reply held back across a profile load: nothing of the old range lands in the buffers.
    void lateReplyAcrossProfileLoad()
    {
        SimulatedInstrument instrument;
        QVERIFY(open(instrument));
        QTRY_VERIFY_WITH_TIMEOUT(scan().hasScanData(), 10000);
        const QString path = TolvexTest::testRoot() + QStringLiteral("/other.yaml");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The other profile moves the range to 2..3 GHz with 200 points.
            file.write("General:\n  app_module: LINNET_TEST\nScan:\n  start_hz: 2000000000\n  end_hz: 3000000000\n"
                       "  points_amount: 200\n  points_per_request: 40\n");
        }
        // addFault holds the next reply back, so it is still out when the profile loads.
        instrument.addFault(DBG, InstrumentFault::late(500), -1);
        const int held = instrument.countOf(DBG);
        QTRY_VERIFY(instrument.countOf(DBG) > held);
        QVERIFY(scan().wasSent() && !scan().wasReplied());
        // Loading the profile changes the range and empties the buffers before the held reply
        // arrives.
        ZCore::MSettings::instance().loadUserSettingsFrom(path);
        QCOMPARE(range()->getStart().toWholeHz(), quint64(2000000000));
        QVERIFY(!scan().hasScanData());
        QTRY_VERIFY_WITH_TIMEOUT(scan().hasScanData(), 10000);
        instrument.clearFaults();
        pauseAndDrain();
        // Any stored point of the old range would show here as a frequency outside 2..3 GHz.
        for (auto channel : {EDLTScanChannels::REFLECTED, EDLTScanChannels::INCIDENT, EDLTScanChannels::TRANSMITTED})
            for (const TScanScalarPoint& point : scan().getChannelPoints(channel))
                QVERIFY2(point.frequency_hz >= 2000000000 && point.frequency_hz <= 3000000000,
                         qPrintable(QString::number(point.frequency_hz)));
    }

    // Closing the serial port mid-sweep: paused, buffers empty, the next start at the first slice.
    void serialPortClosed()
    {
        SimulatedInstrument instrument;
        QVERIFY(open(instrument));
        QTRY_VERIFY_WITH_TIMEOUT(instrument.dltScanRequests().size() >= 3, 10000);
        QSignalSpy paused(&scan(), &SDLTDataScan::signalScanPause);
        QSignalSpy updated(range(), &DLTRangeSliced::signalUpdated);
        // Closing the port pauses the scan, updates the range, and clears the buffers and every
        // request flag.
        DM::SerialPort::instance().close();
        QTRY_COMPARE(paused.count(), 1);
        QCOMPARE(paused.first().first().toBool(), true);
        QVERIFY(updated.count() >= 1);
        QCOMPARE(scan().getChannelPointsCount(EDLTScanChannels::REFLECTED), 0);
        QVERIFY(!scan().hasScanData());
        QVERIFY(!scan().isScanRunning() && !scan().wasSent() && !scan().wasReplied() && !scan().isRequestQueued());

        SimulatedInstrument second;
        QVERIFY(open(second));
        QTRY_VERIFY_WITH_TIMEOUT(!second.dltScanRequests().isEmpty(), 10000);
        // A new device starts again at the first slice, 1 MHz.
        QCOMPARE(second.dltScanRequests().first().frequencies.first(), quint64(1000000));
        pauseAndDrain();
    }

    // The TCP link's close is handled like the serial port's, and a pending rewind is dropped.
    void tcpLinkClosed()
    {
        SimulatedInstrument instrument;
        instrument.setFulltype(TolvexTest::SupportedDevicesPeer::TEST_CLASS_TYPE);
        instrument.enableDLTScan();
        // The bridge serves the instrument's pseudo-terminal over TCP at bridge.address().
        TolvexTest::InstrumentHttpBridge bridge(instrument.slavePath());
        QVERIFY(bridge.start());
        QSignalSpy finished(&MDevice::instance(), &MDevice::signalStartupFinished);
        DM::TcpLink::instance().open(bridge.address());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        QVERIFY(scan().isLoaded());
        QSignalSpy parsed(&scan(), &SDLTDataScan::signalParsedScanData);
        QTRY_VERIFY_WITH_TIMEOUT(parsed.count() >= 2, 10000);
        // Asked for while the sweep runs, the rewind waits for the next parsed reply.
        scan().requestRewind();
        QSignalSpy paused(&scan(), &SDLTDataScan::signalScanPause);
        DM::TcpLink::instance().close();
        QTRY_COMPARE(paused.count(), 1);
        QCOMPARE(paused.first().first().toBool(), true);
        QCOMPARE(scan().getChannelPointsCount(EDLTScanChannels::TRANSMITTED), 0);
        // The close resets the walk to index 0.
        QCOMPARE(range()->getLastPointIndex(), 0);
        // The rewind asked for in that connection does not fire later.
        QSignalSpy rewound(range(), &DLTRangeSliced::signalUpdated);
        // Emitting signalPreparingNextIteration by hand causes no range update, so the rewind
        // asked for before the close is gone.
        emit scan().signalPreparingNextIteration();
        QCOMPARE(rewound.count(), 0);
    }

    // requestRewind: at once when paused, else after the next parsed reply.
    void requestRewind()
    {
        loadClass();
        QSignalSpy finished(&scan(), &SDLTDataScan::signalFinishedIteration);
        QSignalSpy updated(range(), &DLTRangeSliced::signalUpdated);
        QTest::ignoreMessage(QtWarningMsg, "SDLTDataScan >> slotRewind..");
        // With the scan paused after loadClass, the rewind runs at once: one range update and one
        // finished iteration.
        scan().requestRewind();
        QCOMPARE(updated.count(), 1);
        QCOMPARE(finished.count(), 1);

        SimulatedInstrument instrument;
        QVERIFY(open(instrument));
        QSignalSpy parsed(&scan(), &SDLTDataScan::signalParsedScanData);
        QTRY_VERIFY_WITH_TIMEOUT(parsed.count() >= 1, 10000);
        QSignalSpy rewound(range(), &DLTRangeSliced::signalUpdated);
        QTest::ignoreMessage(QtWarningMsg, "SDLTDataScan >> slotRewind..");
        // While the sweep runs, the rewind waits for a parsed reply and then leaves the scan
        // paused without data.
        scan().requestRewind();
        QTRY_COMPARE_WITH_TIMEOUT(rewound.count(), 1, 10000);
        QVERIFY(scan().isPaused());
        QVERIFY(!scan().hasScanData());
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        // There is still one update after the queue drains, so the rewind ran only once.
        QCOMPARE(rewound.count(), 1);
    }
};

TOLVEX_TEST_MAIN(TestSDLTDataScan)
#include "tst_sdltdatascan.moc"
