// The SSA sweep end to end: the data-scan service behind the real device manager, command queue and
// serial link (or TCP link), talking to a simulated SSA instrument on a pseudo-terminal: request
// layouts, range rotation, replies of every size, pauses and range changes while a reply is held,
// the generator's modes, the "Scan" profile and a closed link.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/commandqueueelem.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/mnotify.h"
#include "core/managers/nm/anotificationlistener.h"
#include "core/managers/nm/uinotifications.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/ssa/ds/ssadatascanaccumulator.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/ds/ssascangenerator.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadatascan.h"
#include "tests/support/hangbound.h"
#include "tests/support/instrumenthttpbridge.h"
#include "tests/support/messagecapture.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/ssasweepsession.h"
#include "tests/support/testmain.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <cmath>
#include <limits>

#include <memory>

using namespace ZData;
using TolvexTest::InstrumentFault;
using TolvexTest::SimulatedInstrument;
using ZCommon::TFrequency;
using ZData::SSA::ESSAGeneratorMode;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::SSSACalibration;
using ZData::SSA::SSSADataScan;
using ZData::SSA::DS::SSAScanPoint;
namespace Session = TolvexTest::SSASweepSession;

namespace {

constexpr quint16 SCAN = 0xDA00;
constexpr quint16 GENERATOR = 0xDA01;

TFrequency mhz(double value)
{
    return TFrequency::fromHz(value * 1e6);
}

int queuedScanElements()
{
    int n = 0;
    for (auto* element : DM::CommandQueue::instance().elements())
        if (element->header().command() == SCAN)
            ++n;
    return n;
}

// The most 0xDA00 elements the queue held at any frame the instrument received.
struct QueueWatch
{
    int most = 0;
    QMetaObject::Connection connection;
    explicit QueueWatch(SimulatedInstrument& instrument)
    {
        connection = QObject::connect(&instrument, &SimulatedInstrument::signalFrameReceived,
                                      [this] { most = std::max(most, queuedScanElements()); });
    }
    ~QueueWatch() { QObject::disconnect(connection); }
    void sample() { most = std::max(most, queuedScanElements()); }
};

// The chart-arrangement notifications posted.
class ArrangeListener : public ZCore::ANotificationListener
{
public:
    ArrangeListener() { ZCore::MNotify::instance().subscribe(UI::Ntf::uiUpdateChartArrangeKey(), this); }
    ~ArrangeListener() override { unsubscribeAll(); }
    void onNotification(const ZCore::NM::ZNotification&, const ZCore::TSome& payload) override
    {
        indexes << payload.get<UI::Ntf::UIUpdateChartArrange>().index;
    }
    QList<quint32> indexes;
};

const QString PROFILE_HEAD = QStringLiteral("General:\n  app_ver: 2.11.10\n  app_module: SSA\n");

} // namespace

Q_DECLARE_METATYPE(TolvexTest::SimulatedInstrument::SSAReplyEdit)

class TestSSADataScan : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::PRSweepSession::Environment> _env;
    SSSADataScan& scan() { return SSSADataScan::instance(); }
    SSA::DS::SSARangeSliced* range(ESSARangeNo no) { return scan().getScanRange(no); }
    SSA::DS::SSAScanGenerator* generator() { return scan().getScanGenerator(); }

    // An SSA instrument (with options, if given) started up with the saved profile, then paused and
    // drained, no frames recorded.
    bool start(SimulatedInstrument& instrument, const QString& options = QString())
    {
        instrument.enableSSAScan();
        if (!options.isEmpty())
            instrument.setOptions(options);
        if (!Session::openAndAwaitStartup(instrument) || !Session::pauseAndDrain())
            return false;
        instrument.clearFrames();
        instrument.clearSSARequests();
        return scan().isPaused() && range(ESSARangeNo::FIRST);
    }

    bool pauseAndDrain() { return Session::pauseAndDrain(); }
    // The views of ranges FIRST .. FIRST + n - 1 switched on, as the chart views do.
    void showFirst(int n)
    {
        for (int i = 0; i < n; ++i)
            scan().updateActiveRangesCount(ESSARangeNo(i), true);
    }

private Q_SLOTS:
    void initTestCase()
    {
        _env.reset(new TolvexTest::PRSweepSession::Environment());
        QVERIFY(_env->isReady());
    }
    void cleanupTestCase() { _env.reset(); }
    void init() { Session::resetForTest(); }
    void cleanup() { TolvexTest::PRSweepSession::closeAfterTest(); }

    // The default profile with no chart view on: the generator's state goes out first, then range
    // FIRST alone, 1000 points in one request; the points are the instrument's.
    void defaultSweep()
    {
        SimulatedInstrument instrument;
        instrument.enableSSAScan();
        QSignalSpy parsed(&scan(), &SSSADataScan::signalParsedScanRangeData);
        QSignalSpy last(&scan(), &SSSADataScan::signalProcessedLastRangeSlice);
        QVERIFY(Session::openAndAwaitStartup(instrument));
        QTRY_VERIFY(parsed.count() >= 3);
        QVERIFY(pauseAndDrain());

        const QList<quint16> commands = instrument.commands();
        QVERIFY(commands.contains(GENERATOR));
        QVERIFY(commands.indexOf(GENERATOR) < commands.indexOf(SCAN));
        const auto generator_request = instrument.ssaGeneratorRequests().first();
        QCOMPARE(generator_request.length, 10);
        QCOMPARE(generator_request.target_hz, qint64(2000000000));
        QCOMPARE(generator_request.rfo_index, qint8(2));
        QCOMPARE(generator_request.mode, qint8(ESSAGeneratorMode::DISABLED));
        for (const auto& request : instrument.ssaScanRequests()) {
            QCOMPARE(request.options, quint16(0));
            QCOMPARE(request.length, 21);
            QCOMPARE(request.start_hz, qint64(24000000));
            QCOMPARE(request.stop_hz, qint64(1000000000));
            QCOMPARE(request.count, qint16(1000));
            QCOMPARE(request.bw_index, qint8(0));
            QCOMPARE(request.scan_mode, qint8(0));
            QCOMPARE(request.rfi_index, qint8(1));
        }
        for (const auto& args : parsed) {
            QCOMPARE(args.at(0).value<ESSARangeNo>(), ESSARangeNo::FIRST);
            QCOMPARE(args.at(1).value<quint16>(), quint16(0));
            QCOMPARE(args.at(2).value<quint16>(), quint16(1000));
        }
        QCOMPARE(last.count(), parsed.count());
        for (const auto& args : last)
            QCOMPARE(args.at(0).value<ESSARangeNo>(), ESSARangeNo::FIRST);
        for (ESSARangeNo other : {ESSARangeNo::SECOND, ESSARangeNo::THIRD, ESSARangeNo::FOURTH})
            QVERIFY(!scan().hasScanData(other));

        const QVector<SSAScanPoint>& points = scan().getCurrentPoints(ESSARangeNo::FIRST);
        QCOMPARE(points.size(), 1000);
        QCOMPARE(points.at(1).frequency, 24.97599983215332f);
        QCOMPARE(points.at(1).level, -49.750240325927734f);
        QCOMPARE(points.at(500).frequency, 512.0f);
        QCOMPARE(points.at(500).level, -44.880001068115234f);
        QCOMPARE(scan().getProcessedPoint(ESSARangeNo::FIRST, -5).frequency, points.at(0).frequency);
        QCOMPARE(scan().getProcessedPoint(ESSARangeNo::FIRST, 10000).frequency, points.at(999).frequency);

        // The new profile's "Scan" group.
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        settings->beginGroup(QStringLiteral("Scan"));
        settings->beginGroup(QStringLiteral("generator"));
        QCOMPARE(settings->value(QStringLiteral("mode")).as<int>(-1), 0);
        QCOMPARE(settings->value(QStringLiteral("target_freq")).as<quint64>(0), quint64(2000000000));
        QCOMPARE(settings->value(QStringLiteral("rfo_index")).as<int>(-1), 2);
        settings->endGroup();
        const double windows[4][2] = {{24e6, 1e9}, {1.2e9, 4e9}, {4.1e9, 7.2e9}, {7.5e9, 9e9}};
        QCOMPARE(settings->beginReadArray(QStringLiteral("ranges")), 4);
        for (int i = 0; i < 4; ++i) {
            settings->setArrayIndex(i);
            QCOMPARE(settings->value(QStringLiteral("start_hz")).as<double>(0), windows[i][0]);
            QCOMPARE(settings->value(QStringLiteral("stop_hz")).as<double>(0), windows[i][1]);
            QCOMPARE(settings->value(QStringLiteral("bw_index")).as<int>(-1), 0);
            QCOMPARE(settings->value(QStringLiteral("scan_mode")).as<int>(-1), 0);
            QCOMPARE(settings->value(QStringLiteral("rfi_index")).as<int>(-1), 1);
        }
        settings->endArray();
        settings->endGroup();
    }

    // Both requests' bytes, from the range's and the generator's settings at send time.
    void requestLayouts()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        SSA::DS::SSARangeSliced* first = range(ESSARangeNo::FIRST);
        first->setStart(mhz(100), false);
        first->setStop(mhz(200), true);
        first->setBWIndex(2);
        first->setScanMode(1);
        first->setRFIIndex(0);
        generator()->setTargetFreq(TFrequency::fromHz(433920000.0));
        generator()->setRFOIndex(1);
        generator()->setMode(quint8(ESSAGeneratorMode::POINT));
        QVERIFY(TolvexTest::PRSweepSession::drain());
        QCOMPARE(instrument.countOf(GENERATOR), 3);
        QCOMPARE(instrument.frames().last().payload, QByteArray::fromHex("0018DD19000000000101"));
        QCOMPARE(instrument.frames().last().options, quint16(0));

        scan().setIsPaused(false, true);
        QTRY_VERIFY(instrument.countOf(SCAN) >= 1);
        QVERIFY(pauseAndDrain());
        for (const auto& frame : instrument.frames()) {
            if (frame.command == SCAN) {
                QCOMPARE(frame.payload, QByteArray::fromHex("00E1F5050000000000C2EB0B00000000E8030201" "00"));
                break;
            }
        }
    }

    // Three views on: the ranges take turns. A view switched on or off twice, or a range no view
    // shows, changes nothing. Two views on and one switched off while range SECOND's request is out:
    // its reply still lands in SECOND, then FIRST alone is asked for.
    void rotation()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        QueueWatch watch(instrument);
        showFirst(3);
        QCOMPARE(scan().getActiveViewsCount(), quint16(3));
        QTest::ignoreMessage(QtWarningMsg, "SSSADataScan >> the view of ESSARangeNo::SECOND is already switched on, ignoring");
        scan().updateActiveRangesCount(ESSARangeNo::SECOND, true);
        QTest::ignoreMessage(QtWarningMsg, "SSSADataScan >> no view shows range 4, ignoring");
        scan().updateActiveRangesCount(ESSARangeNo(4), true);
        QCOMPARE(scan().getActiveViewsCount(), quint16(3));
        scan().updateActiveRangesCount(ESSARangeNo::FOURTH, true);
        QCOMPARE(scan().getActiveViewsCount(), quint16(4));
        scan().updateActiveRangesCount(ESSARangeNo::FOURTH, false);
        QVERIFY(!scan().isRangeShown(ESSARangeNo::FOURTH));
        QVERIFY(scan().isRangeShown(ESSARangeNo::THIRD));
        scan().setIsPaused(false, true);
        QTRY_VERIFY(instrument.ssaScanRequests().size() >= 4);
        QVERIFY(pauseAndDrain());
        const qint64 windows[4][2] = {{24000000, 1000000000}, {1200000000, 4000000000}, {4100000000, 7200000000},
                                      {24000000, 1000000000}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(instrument.ssaScanRequests().at(i).start_hz, windows[i][0]);
            QCOMPARE(instrument.ssaScanRequests().at(i).stop_hz, windows[i][1]);
        }

        // Every view off; switching off a view already off is refused.
        for (ESSARangeNo no : {ESSARangeNo::THIRD, ESSARangeNo::FIRST, ESSARangeNo::SECOND})
            scan().updateActiveRangesCount(no, false);
        QTest::ignoreMessage(QtWarningMsg, "SSSADataScan >> the view of ESSARangeNo::FIRST is already switched off, ignoring");
        QTest::ignoreMessage(QtWarningMsg, "SSSADataScan >> the view of ESSARangeNo::FOURTH is already switched off, ignoring");
        scan().updateActiveRangesCount(ESSARangeNo::FIRST, false);
        scan().updateActiveRangesCount(ESSARangeNo::FOURTH, false);
        QCOMPARE(scan().getActiveViewsCount(), quint16(0));
        QCOMPARE(scan().getCurrentRangeNo(), ESSARangeNo::FIRST);

        // Two views, the current range back at FIRST.
        showFirst(2);
        QCOMPARE(scan().getCurrentRangeNo(), ESSARangeNo::FIRST);
        QCOMPARE(scan().getNextRangeNo(), ESSARangeNo::SECOND);
        instrument.clearSSARequests();
        instrument.addFault(SCAN, InstrumentFault::late(0));
        instrument.addFault(SCAN, InstrumentFault::late(400));
        QSignalSpy parsed(&scan(), &SSSADataScan::signalParsedScanRangeData);
        scan().setIsPaused(false, true);
        QTRY_COMPARE(instrument.ssaScanRequests().size(), 2);
        QCOMPARE(instrument.ssaScanRequests().at(1).start_hz, qint64(1200000000));
        scan().updateActiveRangesCount(ESSARangeNo::SECOND, false);
        QCOMPARE(scan().getCurrentRangeNo(), ESSARangeNo::FIRST);
        QTRY_VERIFY(instrument.ssaScanRequests().size() >= 5);
        QVERIFY(pauseAndDrain());
        QCOMPARE(parsed.at(1).at(0).value<ESSARangeNo>(), ESSARangeNo::SECOND);
        QVERIFY(scan().hasScanData(ESSARangeNo::SECOND));
        QCOMPARE(scan().getCurrentPoints(ESSARangeNo::SECOND).first().frequency, 1200.0f);
        for (int i = 2; i < instrument.ssaScanRequests().size(); ++i)
            QCOMPARE(instrument.ssaScanRequests().at(i).start_hz, qint64(24000000));
        QVERIFY(watch.most <= 1);
    }

    // Three views on (24, 1200 and 4100 MHz) and the 4100 MHz view switched off while its request
    // is out: that reply is stored in its range, then the two ranges still shown take turns,
    // beginning with the one after it, and the range switched off is never asked for again.
    void viewSwitchedOffWhileItsRequestIsOut()
    {
        Session::resetForTest(0); // the program's reply time-out: the reply is held as long as needed
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        showFirst(3);
        instrument.addFault(SCAN, InstrumentFault::late(0), 2); // FIRST and SECOND answered at once
        instrument.addFault(SCAN, InstrumentFault::hold());     // THIRD's reply kept
        QSignalSpy parsed(&scan(), &SSSADataScan::signalParsedScanRangeData);
        scan().setIsPaused(false, true);
        QTRY_COMPARE(instrument.heldReplies(), 1);
        QCOMPARE(instrument.ssaScanRequests().size(), 3);
        QCOMPARE(instrument.ssaScanRequests().at(2).start_hz, qint64(4100000000));

        scan().updateActiveRangesCount(ESSARangeNo::THIRD, false);
        instrument.releaseHeldReplies();
        QTRY_VERIFY(instrument.ssaScanRequests().size() >= 8);
        QVERIFY(pauseAndDrain());

        QCOMPARE(parsed.at(2).at(0).value<ESSARangeNo>(), ESSARangeNo::THIRD);
        QCOMPARE(scan().getCurrentPoints(ESSARangeNo::THIRD).first().frequency, 4100.0f);
        QList<qint64> starts;
        for (const auto& request : instrument.ssaScanRequests().mid(3))
            starts << request.start_hz;
        for (int i = 0; i < starts.size(); ++i)
            QCOMPARE(starts.at(i), i % 2 == 0 ? qint64(1200000000) : qint64(24000000));
    }

    void rotationOverShownRanges_data()
    {
        QTest::addColumn<QList<int>>("switches"); // range + 1 switched on, -(range + 1) switched off
        QTest::addColumn<bool>("s21");
        QTest::addColumn<QList<int>>("rotation"); // the ranges asked for, in ascending order
        const char* corners[4] = {"UL", "UR", "BL", "BR"};
        for (int shown = 0; shown < 16; ++shown) {
            QList<int> expected;
            QStringList names;
            QList<int> descending;
            QList<int> others_off = {1, 2, 3, 4};
            for (int r = 0; r < 4; ++r) {
                if (shown & (1 << r)) {
                    expected << r;
                    names << QLatin1String(corners[r]);
                    descending.prepend(r + 1);
                    others_off.removeOne(r + 1);
                }
            }
            for (int r : others_off)
                others_off.replace(others_off.indexOf(r), -r);
            const QString set = names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1Char(' '));
            // Switched on from the highest range down; and all four on, then the others off.
            QTest::newRow(qPrintable(set + QStringLiteral(", on from BR up")))
                << descending << false << (expected.isEmpty() ? QList<int>{0} : expected);
            QTest::newRow(qPrintable(set + QStringLiteral(", all on, others off")))
                << (QList<int>{1, 2, 3, 4} + others_off) << false << (expected.isEmpty() ? QList<int>{0} : expected);
        }
        QTest::newRow("BR on, off, on again, UL on") << QList<int>{4, -4, 4, 1} << false << QList<int>{0, 3};
        QTest::newRow("UL UR BL, BL off, BR on") << QList<int>{1, 2, 3, -3, 4} << false << QList<int>{0, 1, 3};
        QTest::newRow("UR BR in S21") << QList<int>{2, 4} << true << QList<int>{0};
        QTest::newRow("all four in S21") << QList<int>{1, 2, 3, 4} << true << QList<int>{0};
    }
    // The views switched on and off in the given order: the requests go to exactly the ranges whose
    // view is on, in ascending order, round after round; FIRST alone when none is on or in S21.
    void rotationOverShownRanges()
    {
        QFETCH(QList<int>, switches);
        QFETCH(bool, s21);
        QFETCH(QList<int>, rotation);
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        for (int step : switches)
            scan().updateActiveRangesCount(ESSARangeNo(std::abs(step) - 1), step > 0);
        int views_on = 0;
        for (int step : switches)
            views_on += step > 0 ? 1 : -1;
        QCOMPARE(int(scan().getActiveViewsCount()), views_on);
        if (s21) {
            QVERIFY(Session::switchToS21());
            QVERIFY(pauseAndDrain());
            instrument.clearSSARequests();
        }
        const int slices = s21 ? 5 : 1;
        const int wanted = 2 * rotation.size() * slices;
        scan().setIsPaused(false, true);
        QTRY_VERIFY(instrument.ssaScanRequests().size() >= wanted);
        QVERIFY(pauseAndDrain());
        const qint64 starts[4] = {24000000, 1200000000, 4100000000, 7500000000};
        const qint64 stops[4] = {1000000000, 4000000000, 7200000000, 9000000000};
        QList<int> asked;
        for (const auto& request : instrument.ssaScanRequests()) {
            int range = -1;
            for (int r = 0; r < 4; ++r)
                if (request.start_hz >= starts[r] && request.stop_hz <= stops[r])
                    range = r;
            asked << range;
        }
        // Round after round from the range the rotation stood at.
        const int first = rotation.indexOf(asked.value(0));
        QVERIFY2(first >= 0, qPrintable(QStringLiteral("first request for range %1").arg(asked.value(0))));
        QList<int> expected;
        for (int i = 0; i < asked.size(); ++i)
            expected << rotation.at((first + i / slices) % rotation.size());
        QCOMPARE(asked, expected);
    }

    void viewSwitchedOffWithItsReplyUnread_data()
    {
        QTest::addColumn<bool>("read_by_link"); // the link has read the reply, the scan has not handled it
        QTest::addColumn<int>("rewound");       // the range of a change waiting for the reply (-1: none)
        QTest::addColumn<qint64>("then");       // the window start of the request after the reply
        QTest::newRow("reply written") << false << -1 << qint64(1200000000);
        QTest::newRow("reply written, its range's change waiting") << false << 2 << qint64(1200000000);
        QTest::newRow("reply read by the link, its range's change waiting") << true << 2 << qint64(1200000000);
        QTest::newRow("reply written, FIRST's change waiting") << false << 0 << qint64(24000000);
    }
    // Three views on (24, 1200 and 4100 MHz); the instrument has written its reply to the 4100 MHz
    // request and the application has not handled it when that view is switched off, possibly with
    // a change of a range waiting for the sweep to rest (as the scan page's bandwidth, RF input and
    // scan mode do). The reply lands in its range; then the two ranges still shown take turns and
    // the range switched off is never asked for again.
    void viewSwitchedOffWithItsReplyUnread()
    {
        QFETCH(bool, read_by_link);
        QFETCH(int, rewound);
        QFETCH(qint64, then);
        Session::resetForTest(0); // the program's reply time-out: the reply is held as long as needed
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        showFirst(3);
        instrument.addFault(SCAN, InstrumentFault::late(0), 2); // FIRST and SECOND answered at once
        instrument.addFault(SCAN, InstrumentFault::hold());     // THIRD's reply kept until written below
        QSignalSpy parsed(&scan(), &SSSADataScan::signalParsedScanRangeData);
        scan().setIsPaused(false, true);
        QTRY_COMPARE(instrument.heldReplies(), 1);
        QCOMPARE(instrument.ssaScanRequests().size(), 3);
        QCOMPARE(instrument.ssaScanRequests().at(2).start_hz, qint64(4100000000));
        if (rewound >= 0) {
            // As the scan page does: the change is applied once the sweep rests, then it resumes.
            auto handle = std::make_shared<QMetaObject::Connection>();
            *handle = connect(&scan(), &SSSADataScan::signalFinishedIteration, this, [this, handle] {
                disconnect(*handle);
                scan().setIsPaused(false, true);
            });
            scan().requestRewind(ESSARangeNo(rewound));
        }
        QMetaObject::Connection switch_off;
        if (read_by_link) {
            // The device manager hands the reply on; the scan handles it in a later turn.
            switch_off = connect(&MDevice::instance(), &MDevice::signalExternalProcessDeviceReply, this, [&] {
                disconnect(switch_off);
                scan().updateActiveRangesCount(ESSARangeNo::THIRD, false);
            });
            instrument.releaseHeldReplies();
            QTRY_VERIFY(!scan().isRangeShown(ESSARangeNo::THIRD));
        } else {
            // Written to the line; the event loop has not run since, so nothing of it was read.
            instrument.releaseHeldReplies();
            scan().updateActiveRangesCount(ESSARangeNo::THIRD, false);
        }
        QTRY_VERIFY(instrument.ssaScanRequests().size() >= 8);
        QVERIFY(pauseAndDrain());

        QCOMPARE(parsed.at(2).at(0).value<ESSARangeNo>(), ESSARangeNo::THIRD);
        QCOMPARE(parsed.at(2).at(2).value<quint16>(), quint16(1000));
        if (rewound != 2)
            QCOMPARE(scan().getCurrentPoints(ESSARangeNo::THIRD).first().frequency, 4100.0f);
        QList<qint64> starts;
        for (const auto& request : instrument.ssaScanRequests().mid(3))
            starts << request.start_hz;
        const qint64 other = then == 24000000 ? qint64(1200000000) : qint64(24000000);
        for (int i = 0; i < starts.size(); ++i)
            QCOMPARE(starts.at(i), i % 2 == 0 ? then : other);
    }

    void replySizes_data()
    {
        QTest::addColumn<int>("reply_points");
        QTest::addColumn<int>("extra_bytes");
        QTest::addColumn<bool>("s21");
        QTest::addColumn<int>("stored");
        QTest::newRow("800 bytes for an S21 slice of 100") << 100 << 0 << true << 100;
        QTest::newRow("804 bytes for an S21 slice of 100") << 100 << 4 << true << 100;
        QTest::newRow("1000 points cut mid-float") << 1000 << 5 << false << 1000;
        QTest::newRow("1100 points for 1000") << 1100 << 0 << false << 1000;
        QTest::newRow("1000 points for an S21 slice of 100") << 1000 << 0 << true << 100;
    }
    // n = payload / 8 points, at most as many as asked for, stored at the slice's index; the range
    // never grows past its points.
    void replySizes()
    {
        QFETCH(int, reply_points);
        QFETCH(int, extra_bytes);
        QFETCH(bool, s21);
        QFETCH(int, stored);
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        range(ESSARangeNo::FIRST)->resetSlices(true); // no points of the start-up's sweep
        QVERIFY(scan().getRawPoints(ESSARangeNo::FIRST).isEmpty());
        instrument.setSSAScanReply(reply_points, extra_bytes);
        QSignalSpy parsed(&scan(), &SSSADataScan::signalParsedScanRangeData);
        const int slices = s21 ? 5 : 1;
        if (s21)
            generator()->setMode(quint8(ESSAGeneratorMode::S21)); // paused: applies now and resumes
        else
            scan().setIsPaused(false, true);
        QTRY_VERIFY(parsed.count() >= slices);
        QVERIFY(pauseAndDrain());
        for (int i = 0; i < slices; ++i) {
            QCOMPARE(parsed.at(i).at(1).value<quint16>(), quint16(i * 100 * (s21 ? 1 : 0)));
            QCOMPARE(parsed.at(i).at(2).value<quint16>(), quint16(stored));
        }
        const QVector<SSAScanPoint>& points = scan().getRawPoints(ESSARangeNo::FIRST);
        QCOMPARE(points.size(), stored * slices);
        // The first point of each slice is the first point of its reply.
        for (int i = 0; i < slices; ++i) {
            const auto& request = instrument.ssaScanRequests().at(i);
            QCOMPARE(points.at(i * stored).frequency, float(double(request.start_hz) / 1e6));
            QCOMPARE(points.at(i * stored).level, float(-50.0 + double(request.start_hz) / 1e8));
        }
    }

    void refusedReplies_data()
    {
        using Edit = SimulatedInstrument::SSAReplyEdit;
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("warning"); // a pattern
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // The first S21 slice: points 0..99 of 24..1000 MHz in 500 points.
        const double slice_top_hz = 24e6 + 99 * (976e6 / 499.0);
        QTest::newRow("10 points of 100") << Edit{10, -1, {}, {}}
                                          << QStringLiteral("short scan reply: 10 points for a slice of 100");
        QTest::newRow("third frequency NaN") << Edit{{}, 2, nan, {}}
                                             << QStringLiteral("scan reply point 2 is not a finite number");
        QTest::newRow("third frequency 50 MHz above the slice")
            << Edit{{}, 2, slice_top_hz + 50e6, {}} << QStringLiteral("scan reply point 2 at 26\\d\\.\\d+ MHz lies outside the slice");
        QTest::newRow("first frequency below the slice")
            << Edit{{}, 0, 20e6, {}} << QStringLiteral("scan reply point 0 at 20\\.0+ MHz lies outside the slice");
        QTest::newRow("level NaN") << Edit{{}, 7, {}, float(nan)} << QStringLiteral("scan reply point 7 is not a finite number");
        QTest::newRow("level -infinity") << Edit{{}, 99, {}, -inf} << QStringLiteral("scan reply point 99 is not a finite number");
    }
    // A reply that does not carry every point of its slice as finite numbers within the slice is
    // not stored: a warning, and the same slice is asked for again. No point of the range's buffer
    // is ever one no reply carried.
    void refusedReplies()
    {
        QFETCH(SimulatedInstrument::SSAReplyEdit, edit);
        QFETCH(QString, warning);
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        instrument.queueSSAReplyEdit(edit);
        QSignalSpy parsed(&scan(), &SSSADataScan::signalParsedScanRangeData);
        int made_up = 0;
        const QMetaObject::Connection check = connect(&scan(), &SSSADataScan::signalParsedScanRangeData, this, [&] {
            for (const SSAScanPoint& point : scan().getRawPoints(ESSARangeNo::FIRST))
                if (!(point.frequency >= 23.99f && point.frequency <= 1000.01f) || !std::isfinite(point.level)
                    || point.level == 0.0f)
                    ++made_up;
        });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^SSSADataScan >> ") + warning + QStringLiteral(".*; asking again$")));
        QTest::ignoreMessage(QtWarningMsg, "SSARangeSliced >> reverting from point index: 100 to last point index: 0");
        generator()->setMode(quint8(ESSAGeneratorMode::S21)); // paused: applies now and resumes
        QTRY_VERIFY(parsed.count() >= 5);
        QVERIFY(pauseAndDrain());
        disconnect(check);

        QCOMPARE(made_up, 0);
        const auto& requests = instrument.ssaScanRequests();
        QVERIFY(requests.size() >= 6);
        QCOMPARE(requests.at(0).start_hz, qint64(24000000));
        QCOMPARE(requests.at(1).start_hz, qint64(24000000));
        QCOMPARE(requests.at(1).count, qint16(100));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(parsed.at(i).at(1).value<quint16>(), quint16(100 * i));
        const QVector<SSAScanPoint>& points = scan().getRawPoints(ESSARangeNo::FIRST);
        QCOMPARE(points.size(), 500);
        QCOMPARE(points.first().frequency, 24.0f);
        QCOMPARE(points.last().frequency, float(double(requests.at(5).start_hz + 99 * (requests.at(5).stop_hz - requests.at(5).start_hz) / 100) / 1e6));
    }

    // The range's buffer emptied in the middle of a pass (a calibration announced finished or
    // removed): the next slice would leave the points before it unmeasured, so the pass starts over
    // at point 0.
    void bufferEmptiedMidPass()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        QVERIFY(Session::switchToS21());
        SSA::DS::SSARangeSliced* first = range(ESSARangeNo::FIRST);
        for (int i = 0; i < 10 && first->getNextPointIndex() == 0; ++i)
            QVERIFY(Session::sweepSlices(1));
        QVERIFY(Session::pauseAndDrain());
        QVERIFY(first->getNextPointIndex() > 0);
        const int walk = first->getNextPointIndex();
        instrument.clearSSARequests();

        QSignalSpy parsed(&scan(), &SSSADataScan::signalParsedScanRangeData);
        int made_up = 0;
        const QMetaObject::Connection check = connect(&scan(), &SSSADataScan::signalParsedScanRangeData, this, [&] {
            for (const SSAScanPoint& point : scan().getRawPoints(ESSARangeNo::FIRST))
                if (point.frequency < 23.99f || point.level == 0.0f)
                    ++made_up;
        });
        scan().slotFinishedCalibration(); // empties FIRST's buffer and resumes
        QTRY_VERIFY(parsed.count() >= 5);
        QVERIFY(pauseAndDrain());
        disconnect(check);
        QCOMPARE(made_up, 0);
        const auto& requests = instrument.ssaScanRequests();
        QVERIFY(requests.size() >= 2);
        QCOMPARE(requests.at(0).start_hz, qint64(24e6 + walk * (976e6 / 499.0)));
        QCOMPARE(requests.at(1).start_hz, qint64(24000000));
        QCOMPARE(parsed.first().at(1).value<quint16>(), quint16(0));
        QCOMPARE(scan().getRawPoints(ESSARangeNo::FIRST).size(), 500);
    }

    void deviceIndexes_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<int>("profile_rfo");        // the saved profile's output index, -1 for a new profile
        QTest::addColumn<int>("rfi_warnings");       // one per range whose input index was clamped
        QTest::addColumn<QString>("rfo_warning");    // "" for none
        QTest::addColumn<int>("rfi");
        QTest::addColumn<int>("rfo");
        QTest::newRow("one input, one level, new profile")
            << QStringLiteral("SR=24000000,6200000000;BW=3,30,300;PC=500;RFI=0;RFO=-14") << -1 << 4
            << QStringLiteral("output index 2 is not one the instrument allows, using 0") << 0 << 0;
        QTest::newRow("two levels, output index 2 in the profile")
            << QStringLiteral("SR=24000000,12000000000;BW=3,30,300;RFI=0,-10;RFO=0,-10") << 2 << 0
            << QStringLiteral("output index 2 is not one the instrument allows, using 1") << 1 << 1;
        QTest::newRow("every index reported")
            << QStringLiteral("SR=24000000,12000000000;RFI=0,-10,-20;RFO=-5,-10,-14,-20") << -1 << 0 << QString()
            << 1 << 2;
    }
    // After the option list and after a profile restore, every range's RF input index lies in the
    // instrument's input list and the generator's output index in its allowed outputs: no request
    // carries an index the instrument did not report.
    void deviceIndexes()
    {
        QFETCH(QString, options);
        QFETCH(int, profile_rfo);
        QFETCH(int, rfi_warnings);
        QFETCH(QString, rfo_warning);
        QFETCH(int, rfi);
        QFETCH(int, rfo);
        if (profile_rfo >= 0) {
            QString profile = PROFILE_HEAD
                              + QStringLiteral("Scan:\n  generator:\n    mode: 0\n    target_freq: 2000000000\n"
                                               "    rfo_index: %1\n  ranges:\n").arg(profile_rfo);
            for (int i = 0; i < 4; ++i)
                profile += QStringLiteral("    \"%1\":\n      start_hz: %2\n      stop_hz: %3\n      bw_index: 0\n"
                                          "      scan_mode: 0\n      rfi_index: 1\n")
                               .arg(i)
                               .arg(24000000 + i * 1000000000ll)
                               .arg(1000000000 + i * 1000000000ll);
            Session::resetForTest(2000, profile);
        }
        for (int i = 0; i < rfi_warnings; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                "^SSARangeSliced \\[ ESSARangeNo::\\w+ \\] >> RF input index 1 is not one the instrument reported, using 0$")));
        if (!rfo_warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("SSAScanGenerator >> ") + rfo_warning));
        SimulatedInstrument instrument;
        instrument.enableSSAScan();
        instrument.setOptions(options);
        QSignalSpy parsed(&scan(), &SSSADataScan::signalParsedScanRangeData);
        QVERIFY(Session::openAndAwaitStartup(instrument));
        showFirst(3);
        QTRY_VERIFY(parsed.count() >= 4);
        QVERIFY(pauseAndDrain());
        QVERIFY(!instrument.ssaGeneratorRequests().isEmpty());
        for (const auto& request : instrument.ssaGeneratorRequests())
            QCOMPARE(int(request.rfo_index), rfo);
        for (const auto& request : instrument.ssaScanRequests())
            QCOMPARE(int(request.rfi_index), rfi);

        // A profile restored later holding indexes the instrument did not report.
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        settings->beginGroup(QStringLiteral("Scan"));
        settings->beginGroup(QStringLiteral("generator"));
        settings->setValue(QStringLiteral("rfo_index"), quint32(9));
        settings->endGroup();
        settings->remove(QStringLiteral("ranges"));
        settings->beginWriteArray(QStringLiteral("ranges"));
        settings->setArrayIndex(0);
        settings->setValue(QStringLiteral("start_hz"), 100e6);
        settings->setValue(QStringLiteral("stop_hz"), 200e6);
        settings->setValue(QStringLiteral("rfi_index"), quint32(7));
        settings->endArray();
        settings->endGroup();
        const int inputs = options.section(QStringLiteral("RFI="), 1).section(QLatin1Char(';'), 0, 0).count(QLatin1Char(',')) + 1;
        const int levels = options.section(QStringLiteral("RFO="), 1).section(QLatin1Char(';'), 0, 0).count(QLatin1Char(',')) + 1;
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral(
            "SSARangeSliced [ ESSARangeNo::FIRST ] >> RF input index 7 is not one the instrument reported, using %1").arg(inputs - 1)));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral(
            "SSAScanGenerator >> output index 9 is not one the instrument allows, using %1").arg(levels - 1)));
        instrument.clearSSARequests();
        scan().restoreSettings();
        QVERIFY(TolvexTest::PRSweepSession::drain());
        QCOMPARE(range(ESSARangeNo::FIRST)->getRFIIndex(), quint8(inputs - 1));
        QCOMPARE(generator()->getRFOIndex(), quint8(levels - 1));
        QVERIFY(!instrument.ssaGeneratorRequests().isEmpty());
        for (const auto& request : instrument.ssaGeneratorRequests())
            QCOMPARE(int(request.rfo_index), levels - 1);
    }

    // Paused while a reply is held: the reply is dropped and the slice is asked for again after the
    // resume; pausing and resuming during held replies never queues a second request.
    void pauseWhileReplyHeld()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        QueueWatch watch(instrument);
        instrument.addFault(SCAN, InstrumentFault::late(0));
        instrument.addFault(SCAN, InstrumentFault::late(300));
        QSignalSpy parsed(&scan(), &SSSADataScan::signalParsedScanRangeData);
        generator()->setMode(quint8(ESSAGeneratorMode::S21)); // applies now and resumes
        QTRY_COMPARE(instrument.ssaScanRequests().size(), 2);
        TolvexTest::MessageCapture capture;
        scan().setIsPaused(true, true);
        QTRY_VERIFY(capture.texts(QtWarningMsg).contains(QStringLiteral("SSSADataScan >> dropping scan request")));
        QVERIFY(capture.texts(QtWarningMsg)
                    .contains(QStringLiteral("SSARangeSliced >> reverting from point index: 200 to last point index: 100")));
        QVERIFY(capture.texts(QtInfoMsg).contains(
            QStringLiteral("SSSADataScan >> enqueued redundant request scan; reverting to last point index")));
        QCOMPARE(parsed.count(), 1);
        QVERIFY(TolvexTest::PRSweepSession::drain());
        QCOMPARE(instrument.ssaScanRequests().size(), 2);

        scan().setIsPaused(false, true);
        QTRY_VERIFY(instrument.ssaScanRequests().size() >= 3);
        QCOMPARE(instrument.ssaScanRequests().at(2).start_hz, instrument.ssaScanRequests().at(1).start_hz);
        QTRY_VERIFY(parsed.count() >= 2);
        QCOMPARE(parsed.at(1).at(1).value<quint16>(), quint16(100));

        // Three pauses and resumes while replies are held.
        instrument.addFault(SCAN, InstrumentFault::late(300), 3);
        for (int i = 0; i < 3; ++i) {
            const int asked = instrument.ssaScanRequests().size();
            QTRY_VERIFY(instrument.ssaScanRequests().size() > asked);
            scan().setIsPaused(true, true);
            watch.sample();
            scan().setIsPaused(false, true);
            watch.sample();
            QVERIFY(scan().isRequestAwaited());
            QVERIFY(!scan().isRequestQueued());
        }
        QVERIFY(pauseAndDrain());
        QVERIFY(watch.most <= 1);
    }

    // The window changes while a reply is held: nothing of the old window is stored.
    void windowChangedWhileReplyHeld()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        instrument.addFault(SCAN, InstrumentFault::late(300));
        QSignalSpy parsed(&scan(), &SSSADataScan::signalParsedScanRangeData);
        TolvexTest::MessageCapture capture;
        scan().setIsPaused(false, true);
        QTRY_COMPARE(instrument.ssaScanRequests().size(), 1);
        range(ESSARangeNo::FIRST)->setStart(mhz(500), false);
        range(ESSARangeNo::FIRST)->setStop(mhz(600), true);
        QTRY_VERIFY(parsed.count() >= 2);
        QVERIFY(pauseAndDrain());
        QVERIFY(capture.texts(QtWarningMsg).contains(QStringLiteral("SSSADataScan >> dropping scan request")));
        const QVector<SSAScanPoint>& points = scan().getCurrentPoints(ESSARangeNo::FIRST);
        QCOMPARE(points.size(), 1000);
        for (const SSAScanPoint& point : points)
            QVERIFY2(point.frequency >= 499.999f && point.frequency <= 600.001f, qPrintable(QString::number(point.frequency)));
        QCOMPARE(instrument.ssaScanRequests().at(1).start_hz, qint64(500000000));
    }

    // S21 while sweeping: one 0xDA01 before the next scan request, then FIRST alone in five slices of
    // 100 points, the first arrangement asked for once, the scan running.
    void s21WhileRunning()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        ArrangeListener arrange;
        QSignalSpy parsed(&scan(), &SSSADataScan::signalParsedScanRangeData);
        int parsed_before_mode = -1;
        const QMetaObject::Connection mode_changed = connect(
            generator(), &SSA::DS::SSAScanGenerator::signalModeChanged, this,
            [&parsed, &parsed_before_mode] { parsed_before_mode = parsed.count(); });
        scan().setIsPaused(false, true);
        QTRY_VERIFY(parsed.count() >= 1);
        generator()->setMode(quint8(ESSAGeneratorMode::S21));
        QCOMPARE(generator()->getMode(), quint8(ESSAGeneratorMode::DISABLED));
        QTRY_COMPARE(generator()->getMode(), quint8(ESSAGeneratorMode::S21));
        disconnect(mode_changed);
        QTRY_VERIFY(parsed.count() >= parsed_before_mode + 10);
        QVERIFY(!scan().isPaused());
        QVERIFY(pauseAndDrain());

        QCOMPARE(instrument.countOf(GENERATOR), 1);
        QCOMPARE(instrument.ssaGeneratorRequests().first().mode, qint8(2));
        QCOMPARE(arrange.indexes, QList<quint32>{0});
        QCOMPARE(scan().getMaxRanges(), quint16(1));
        QCOMPARE(range(ESSARangeNo::FIRST)->getPoints(), 500);
        // After the 0xDA01, passes of five requests over FIRST.
        QList<TolvexTest::ReceivedFrame> after;
        bool generator_seen = false;
        for (const auto& frame : instrument.frames()) {
            if (frame.command == GENERATOR)
                generator_seen = true;
            else if (frame.command == SCAN && generator_seen)
                after << frame;
        }
        QVERIFY(after.size() >= 10);
        const double step = (1e9 - 24e6) / 499.0;
        for (int i = 0; i < 10; ++i) {
            const auto request = SimulatedInstrument::parseSSAScanRequest(after.at(i));
            const int index = (i % 5) * 100;
            QCOMPARE(request.count, qint16(100));
            QCOMPARE(request.start_hz, qint64(24e6 + index * step));
            if (i % 5 == 4)
                QCOMPARE(request.stop_hz, qint64(1000000000));
            const auto& args = parsed.at(parsed_before_mode + i);
            QCOMPARE(args.at(0).value<ESSARangeNo>(), ESSARangeNo::FIRST);
            QCOMPARE(args.at(1).value<quint16>(), quint16(index));
            QCOMPARE(args.at(2).value<quint16>(), quint16(100));
        }
    }

    // A profile with the generator in S21: restored at the option list without resuming, the
    // generator's state out before the first scan request, FIRST in its S21 profile.
    void s21ProfileAtConnection()
    {
        QString profile = PROFILE_HEAD
                          + QStringLiteral("Scan:\n  generator:\n    mode: 2\n    target_freq: 2000000000\n"
                                           "    rfo_index: 2\n  ranges:\n");
        for (int i = 0; i < 4; ++i)
            profile += QStringLiteral("    \"%1\":\n      start_hz: %2\n      stop_hz: %3\n      bw_index: 0\n"
                                      "      scan_mode: 0\n      rfi_index: 1\n")
                           .arg(i)
                           .arg(24000000 + i * 1000000000ll)
                           .arg(1000000000 + i * 1000000000ll);
        Session::resetForTest(2000, profile);
        SimulatedInstrument instrument;
        instrument.enableSSAScan();
        QStringList order;
        QMetaObject::Connection startup = connect(&MDevice::instance(), &MDevice::signalStartupFinished, this,
                                                  [&order] { order << QStringLiteral("startup"); });
        QMetaObject::Connection pause = connect(&scan(), &SSSADataScan::signalScanPause, this,
                                                [&order](bool paused) { order << (paused ? "pause" : "resume"); });
        QSignalSpy parsed(&scan(), &SSSADataScan::signalParsedScanRangeData);
        QVERIFY(Session::openAndAwaitStartup(instrument));
        QTRY_VERIFY(parsed.count() >= 1);
        QVERIFY(pauseAndDrain());
        disconnect(startup);
        disconnect(pause);
        QVERIFY(order.indexOf(QStringLiteral("resume")) > order.indexOf(QStringLiteral("startup")));
        QCOMPARE(generator()->getMode(), quint8(ESSAGeneratorMode::S21));
        QCOMPARE(scan().getMaxRanges(), quint16(1));
        QCOMPARE(range(ESSARangeNo::FIRST)->getPoints(), 500);
        QCOMPARE(range(ESSARangeNo::FIRST)->getSliceSize(), quint16(100));
        const QList<quint16> commands = instrument.commands();
        QVERIFY(commands.indexOf(GENERATOR) < commands.indexOf(SCAN));
        QCOMPARE(instrument.ssaGeneratorRequests().first().mode, qint8(2));
        QCOMPARE(instrument.ssaScanRequests().first().count, qint16(100));
    }

    void instrumentScanRange_data()
    {
        QTest::addColumn<QString>("range_option");
        QTest::addColumn<QList<double>>("windows"); // start, stop of each range, MHz
        QTest::addColumn<double>("generator_max");
        QTest::addColumn<int>("announced");
        QTest::newRow("50 MHz to 3 GHz") << QStringLiteral("SR=50000000,3000000000")
                                         << QList<double>{50, 1000, 1200, 3000, 3000, 3000, 3000, 3000} << 3000.0 << 1;
        QTest::newRow("bounds reversed: not applied")
            << QStringLiteral("SR=3000000000,50000000")
            << QList<double>{24, 1000, 1200, 4000, 4100, 7200, 7500, 9000} << 12000.0 << 0;
    }
    // The instrument's scan range clamps the windows of the profile; a range whose lower bound is
    // above its upper one is refused.
    void instrumentScanRange()
    {
        QFETCH(QString, range_option);
        QFETCH(QList<double>, windows);
        QFETCH(double, generator_max);
        QFETCH(int, announced);
        SimulatedInstrument instrument;
        QSignalSpy processed(&scan(), &SSSADataScan::signalProcessedScanRange);
        TolvexTest::MessageCapture capture;
        QVERIFY(start(instrument, range_option + QStringLiteral(";RFO=-5,-10,-14,-20")));
        QCOMPARE(processed.count(), announced);
        QCOMPARE(capture.texts(QtWarningMsg).contains(QStringLiteral(
                     "SSSADataScan >> ignoring device scan range, lowest 3000000000 Hz is above highest 50000000 Hz")),
                 announced == 0);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(range(ESSARangeNo(i))->getStart().toMHz(), windows.at(2 * i));
            QCOMPARE(range(ESSARangeNo(i))->getStop().toMHz(), windows.at(2 * i + 1));
        }
        QCOMPARE(generator()->getFreqMax().toMHz(), generator_max);
    }

    // A profile whose "ranges" holds two elements restores those two; the others stay. The restore
    // sends the generator's state.
    void partialRangesRestore()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        range(ESSARangeNo::THIRD)->setStart(mhz(5000), false);
        range(ESSARangeNo::THIRD)->setStop(mhz(5100), true);
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        settings->beginGroup(QStringLiteral("Scan"));
        settings->remove(QStringLiteral("ranges"));
        settings->beginWriteArray(QStringLiteral("ranges"));
        for (int i = 0; i < 2; ++i) {
            settings->setArrayIndex(i);
            settings->setValue(QStringLiteral("start_hz"), 300e6 + i * 1e9);
            settings->setValue(QStringLiteral("stop_hz"), 400e6 + i * 1e9);
        }
        settings->endArray();
        settings->endGroup();
        scan().restoreSettings();
        QVERIFY(TolvexTest::PRSweepSession::drain());
        QCOMPARE(range(ESSARangeNo::FIRST)->getStart().toMHz(), 300.0);
        QCOMPARE(range(ESSARangeNo::SECOND)->getStop().toMHz(), 1400.0);
        QCOMPARE(range(ESSARangeNo::THIRD)->getStart().toMHz(), 5000.0);
        QCOMPARE(range(ESSARangeNo::THIRD)->getStop().toMHz(), 5100.0);
        QCOMPARE(instrument.countOf(GENERATOR), 1);
        QCOMPARE(instrument.countOf(SCAN), 0);
    }

    // A rewind or a system stop while paused, or while nothing is queued or awaited, acts at once.
    void boundaryRequestsWhenIdle()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        showFirst(2);
        QSignalSpy finished(&scan(), &SSSADataScan::signalFinishedIteration);
        scan().requestRewind(ESSARangeNo::SECOND);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(scan().getCurrentRangeNo(), ESSARangeNo::SECOND);
        scan().requestSystemStop();
        QCOMPARE(finished.count(), 2);
        QVERIFY(TolvexTest::PRSweepSession::drain());
        QCOMPARE(instrument.frames().size(), 0);
        TolvexTest::PRSweepSession::closeAfterTest();

        // Loaded with no instrument: resuming queues nothing, so the rewind is at once too.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::SSA);
        QVERIFY(scan().isLoaded());
        scan().setIsPaused(false, true);
        QVERIFY(DM::CommandQueue::instance().isEmpty());
        scan().requestRewind(ESSARangeNo::FIRST);
        QCOMPARE(finished.count(), 3);
        QVERIFY(scan().isPaused());
    }

    // A rewind asked for while sweeping waits for the reply in flight, then pauses.
    void rewindWhileRunning()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        instrument.addFault(SCAN, InstrumentFault::late(200));
        QSignalSpy parsed(&scan(), &SSSADataScan::signalParsedScanRangeData);
        QSignalSpy finished(&scan(), &SSSADataScan::signalFinishedIteration);
        scan().setIsPaused(false, true);
        QTRY_COMPARE(instrument.ssaScanRequests().size(), 1);
        scan().requestRewind(ESSARangeNo::FIRST);
        QCOMPARE(finished.count(), 0);
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(parsed.count(), 1);
        QVERIFY(scan().isPaused());
        QVERIFY(TolvexTest::PRSweepSession::drain());
        QCOMPARE(instrument.ssaScanRequests().size(), 1);
    }

    void linkClosed_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("serial port") << false;
        QTest::newRow("TCP link") << true;
    }
    // The link closes mid-sweep: paused, buffers cleared, options forgotten, one range; a restore
    // before the next option list changes nothing. After the next start-up the sweep begins again
    // at the first slice.
    void linkClosed()
    {
        QFETCH(bool, tcp);
        SimulatedInstrument instrument;
        instrument.enableSSAScan();
        std::unique_ptr<TolvexTest::InstrumentHttpBridge> bridge;
        QSignalSpy parsed(&scan(), &SSSADataScan::signalParsedScanRangeData);
        if (tcp) {
            bridge.reset(new TolvexTest::InstrumentHttpBridge(instrument.slavePath()));
            QVERIFY(bridge->start());
            QSignalSpy finished(&MDevice::instance(), &MDevice::signalStartupFinished);
            DM::TcpLink::instance().open(bridge->address());
            QTRY_COMPARE(finished.count(), 1);
        } else {
            QVERIFY(Session::openAndAwaitStartup(instrument));
        }
        QVERIFY(scan().isLoaded());
        generator()->setMode(quint8(ESSAGeneratorMode::S21));
        QTRY_VERIFY(parsed.count() >= 3);
        if (tcp)
            DM::TcpLink::instance().close();
        else
            DM::SerialPort::instance().close();
        QTRY_VERIFY(scan().isPaused());
        QVERIFY(!scan().isExpecting() && !scan().isRequestAwaited() && !scan().isRequestQueued());
        QVERIFY(!scan().isOptionsParsed());
        QCOMPARE(scan().getMaxRanges(), quint16(1));
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!scan().hasScanData(ESSARangeNo(i)));
            QCOMPARE(range(ESSARangeNo(i))->getNextPointIndex(), quint16(0));
        }
        QCOMPARE(scan().getPointsCount(ESSARangeNo::FIRST), 0);
        QVERIFY(!SSSACalibration::instance().isCalibrated());

        // The profile waits for the next option list.
        range(ESSARangeNo::FIRST)->setStart(mhz(700), false);
        scan().restoreSettings();
        QCOMPARE(range(ESSARangeNo::FIRST)->getStart().toMHz(), 700.0);
        QVERIFY(DM::CommandQueue::instance().isEmpty());
        if (tcp)
            return;

        instrument.clearFrames();
        instrument.clearSSARequests();
        parsed.clear();
        // A request written just before the close may still wait in the pseudo-terminal: the new
        // session's requests are those after its start-up.
        int before_startup = -1;
        const QMetaObject::Connection startup = connect(&MDevice::instance(), &MDevice::signalStartupFinished, this,
                                                        [&] { before_startup = instrument.ssaScanRequests().size(); });
        QVERIFY(Session::openAndAwaitStartup(instrument));
        disconnect(startup);
        QVERIFY(before_startup >= 0);
        QTRY_VERIFY(parsed.count() >= 1);
        QVERIFY(pauseAndDrain());
        // The state saved at the class's reload comes back (S21, 700 MHz); the walk starts at 0.
        QCOMPARE(parsed.first().at(1).value<quint16>(), quint16(0));
        QVERIFY(instrument.ssaScanRequests().size() > before_startup);
        QCOMPARE(instrument.ssaScanRequests().at(before_startup).start_hz, qint64(700000000));
        QCOMPARE(instrument.ssaScanRequests().at(before_startup).count, qint16(100));
    }

    // Unloaded: the accessors answer null, empty, false or the zero point; the trace-holder buffer
    // keeps its last curve over an empty one.
    void unloadedAccessorsAndHolder()
    {
        QVERIFY(!scan().isLoaded());
        QVERIFY(!scan().getScanRange(ESSARangeNo::FIRST));
        QVERIFY(!scan().getAccumulator(ESSARangeNo::FOURTH));
        QVERIFY(!scan().getScanGenerator());
        QVERIFY(scan().getCurrentPoints(ESSARangeNo::FIRST).isEmpty());
        QVERIFY(scan().getRawPoints(ESSARangeNo::SECOND).isEmpty());
        QVERIFY(!scan().hasScanData(ESSARangeNo::FIRST));
        QVERIFY(!scan().isValidPointIdx(ESSARangeNo::FIRST, 0));
        const SSAScanPoint zero = scan().getProcessedPoint(ESSARangeNo::FIRST, 3);
        QCOMPARE(zero.frequency, 0.0f);
        QCOMPARE(zero.level, 0.0f);
        QVERIFY(!scan().getScanRange(ESSARangeNo(7)));

        scan().setTraceHolderData({QPointF(100.5, -40.25), QPointF(101.5, -41.0)});
        scan().setTraceHolderData({});
        QCOMPARE(scan().getTraceHolderData().size(), 2);
        QCOMPARE(scan().getTraceHolderData().at(1).frequency, 101.5f);
        QCOMPARE(scan().getTraceHolderData().at(0).level, -40.25f);
    }
};

TOLVEX_TEST_MAIN(TestSSADataScan)
#include "tst_ssadatascan.moc"
