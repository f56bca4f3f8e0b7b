// The SSA device-parameters service behind the real device manager: options reported by a simulated
// SSA instrument on a pseudo-terminal, the values kept, the codes announced, and their end with the
// instrument and the class.

#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/ssa/sssadeviceparams.h"
#include "tests/support/assertexpect.h"
#include "tests/support/catalogue.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>

#include <memory>

using namespace ZData;
using ZData::SSA::SSSADeviceParams;
namespace Session = TolvexTest::SerialSession;

namespace {

constexpr quint16 SSA_TYPE = 104;

} // namespace

class TestSSADeviceParams : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::ScopedCatalogue> _catalogue;
    SSSADeviceParams& params() { return SSSADeviceParams::instance(); }

    // Opens a type-104 instrument reporting the options and waits for the end of their parsing;
    // returns the announced option codes.
    QList<uint> startInstrument(TolvexTest::SimulatedInstrument& instrument, const QString& options)
    {
        // Sets the fulltype before the session opens, so the instrument reports type 104 when it
        // opens; reportedOptions then finds SSA as the active device class.
        instrument.setFulltype(SSA_TYPE);
        instrument.setOptions(options);
        // Both spies exist before Session::open, so no signal sent while the session opens is
        // missed.
        QSignalSpy got(&MDevice::instance(), &MDevice::signalGotDeviceParam);
        QSignalSpy parsed(&MDevice::instance(), &MDevice::signalFinishedParsingDeviceParams);
        // On an open failure or a timeout this returns the single code 0xFFFFFFFF, which no row
        // expects, so the caller's QCOMPARE fails and prints both lists.
        if (!Session::open(instrument))
            return {0xFFFFFFFF};
        // The parsing may end while the session is still opening, before wait starts; wait then
        // times out, but the spy already holds the signal, and isEmpty accepts that case.
        if (!parsed.wait(5000) && parsed.isEmpty())
            return {0xFFFFFFFF};
        QList<uint> codes;
        // Gives one code for each signalGotDeviceParam, in the order sent, and keeps duplicates;
        // in "all six", RFI and RFP both announce 22185.
        for (const auto& args : got)
            codes << uint(args.first().value<EDeviceOptions>());
        return codes;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Failing here stops the whole test case before any manager is initialised.
        _catalogue.reset(new TolvexTest::ScopedCatalogue(QStringLiteral("en")));
        QVERIFY(_catalogue->isLoaded());
        Session::initManagers();
    }
    void cleanupTestCase() { _catalogue.reset(); }

    void init()
    {
        // init and cleanup both reload the DEFAULT preset, so each test function begins with the
        // SSA class unloaded; servicesRow and unloadedAndEmptyKey rely on that.
        Session::reset(300);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }
    void cleanup()
    {
        Session::reset(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    void servicesRow()
    {
        // The repo lookup for the SSA class must return the same singleton that every test drives
        // through params().
        QCOMPARE(ServicesRepo::getDeviceParams(int(EDeviceClasses::SSA)), &params());
        QCOMPARE(params().tag(), QStringLiteral("SSSADeviceParams"));
        QVERIFY(!params().isLoaded());
        QVERIFY(!params().getScanRangeMin().has_value());
    }

    // What the instrument reports, what the service keeps and which codes the manager announces.
    void reportedOptions_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QList<uint>>("codes");
        // A text is listed here only if its key fails; a key that fails announces no code.
        QTest::addColumn<QStringList>("failed"); // option texts the manager logs as failed
        // min and max share the -1 sentinel, and reportedOptions compares their values only when
        // min >= 0.
        QTest::addColumn<qint64>("min");          // -1: empty
        QTest::addColumn<qint64>("max");
        QTest::addColumn<int>("slice_points"); // -1: empty
        QTest::addColumn<QVector<float>>("bandwidths");
        QTest::addColumn<QVector<qint8>>("inputs");
        QTest::addColumn<QVector<qint8>>("outputs");
        QTest::addColumn<QVector<qint8>>("ports");

        // BW values are scaled by 1000 when kept, for example 1,3 becomes 1000, 3000; RFI, RFO and
        // RFP stay as reported.
        QTest::newRow("all six") << "SR=24000000,12000000000;PC=1020;BW=1,3,10,30,100,300;RFI=0,-10,-20,-30;"
                                    "RFO=-5,-10,-14,-20;RFP=0,1"
                                 << QList<uint>{1410, 1347, 1143, 22185, 22191, 22185} << QStringList{}
                                 << qint64(24000000) << qint64(12000000000LL) << 1020
                                 << QVector<float>{1000, 3000, 10000, 30000, 100000, 300000}
                                 << QVector<qint8>{0, -10, -20, -30} << QVector<qint8>{-5, -10, -14, -20}
                                 << QVector<qint8>{0, 1};
        // 200 does not fit a qint8 and is kept as its low byte, 200 - 256 = -56, with no failure
        // logged.
        QTest::newRow("RFO low byte") << "RFO=200,-14,0" << QList<uint>{22191} << QStringList{} << qint64(-1)
                                      << qint64(-1) << -1 << QVector<float>{} << QVector<qint8>{}
                                      << QVector<qint8>{-56, -14, 0} << QVector<qint8>{};
        // The second SR fails, but the code from the first SR has already been announced; the
        // expected range is empty, so the failed SR clears the range the first one set.
        QTest::newRow("SR=5 after a good SR") << "SR=24000000,12000000000;SR=5" << QList<uint>{1410}
                                              << QStringList{"[ SR ] = { 5 }"} << qint64(-1) << qint64(-1) << -1
                                              << QVector<float>{} << QVector<qint8>{} << QVector<qint8>{}
                                              << QVector<qint8>{};
        // A bad value empties the list it would have replaced.
        QTest::newRow("bad values") << "RFI=0,-10;RFI=0,x;BW=1;BW=1,;RFP=1;RFP=a"
                                    << QList<uint>{22185, 1143, 22185} << QStringList{"[ RFI ] = { 0, x }", "[ BW ] = { 1,  }", "[ RFP ] = { a }"}
                                    << qint64(-1) << qint64(-1) << -1 << QVector<float>{} << QVector<qint8>{}
                                    << QVector<qint8>{} << QVector<qint8>{};
        // MSCAN and PR are unknown, and PC=70000 is rejected; each of these logs a failure and
        // announces nothing, and only RFP=3 is kept.
        QTest::newRow("unknown keys") << "MSCAN=1;PR=4;PC=70000;RFP=3" << QList<uint>{22185}
                                      << QStringList{"[ MSCAN ] = { 1 }", "[ PR ] = { 4 }", "[ PC ] = { 70000 }"}
                                      << qint64(-1) << qint64(-1) << -1 << QVector<float>{} << QVector<qint8>{}
                                      << QVector<qint8>{} << QVector<qint8>{3};
    }
    void reportedOptions()
    {
        QFETCH(QString, options);
        QFETCH(QList<uint>, codes);
        QFETCH(QStringList, failed);
        QFETCH(qint64, min);
        QFETCH(qint64, max);
        QFETCH(int, slice_points);
        QFETCH(QVector<float>, bandwidths);
        QFETCH(QVector<qint8>, inputs);
        QFETCH(QVector<qint8>, outputs);
        QFETCH(QVector<qint8>, ports);

        TolvexTest::RecordingBoxPresenter boxes;
        TolvexTest::SimulatedInstrument instrument;
        // The ignores must be registered before the instrument opens, since the warnings come
        // during parsing; an expected warning that never comes fails the row.
        for (const QString& text : failed)
            QTest::ignoreMessage(QtWarningMsg, qPrintable("MDevice >> failed to parse device param: " + text));
        QCOMPARE(startInstrument(instrument, options), codes);

        QCOMPARE(ZCore::AppConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::SSA);
        // isLoaded becomes true once the SSA class is active, even for rows where every key
        // failed.
        QVERIFY(params().isLoaded());
        QCOMPARE(params().getScanRangeMin().has_value(), min >= 0);
        QCOMPARE(params().getScanRangeMax().has_value(), max >= 0);
        if (min >= 0) {
            QCOMPARE(qint64(*params().getScanRangeMin()), min);
            QCOMPARE(qint64(*params().getScanRangeMax()), max);
        }
        QCOMPARE(params().getMaxSlicePoints().has_value(), slice_points >= 0);
        if (slice_points >= 0)
            QCOMPARE(int(*params().getMaxSlicePoints()), slice_points);
        // Whole lists are compared, so an empty expected vector also checks that nothing was kept.
        QCOMPARE(params().getBandwidths(), bandwidths);
        QCOMPARE(params().getRFInputs(), inputs);
        QCOMPARE(params().getRFOutputs(), outputs);
        QCOMPARE(params().getRFInputPorts(), ports);
    }

    // The next instrument starts from nothing: what it does not report stays empty, and leaving the
    // class forgets the rest.
    void nextInstrumentAndClassSwitch()
    {
        TolvexTest::RecordingBoxPresenter boxes;
        {
            TolvexTest::SimulatedInstrument first;
            QCOMPARE(startInstrument(first, QStringLiteral("SR=24000000,6000000000;RFI=0,-10;RFP=0,1")),
                     (QList<uint>{1410, 22185, 22185}));
            QCOMPARE(params().getRFInputPorts(), (QVector<qint8>{0, 1}));
            // Ends the first session while its instrument still exists, so the second instrument
            // opens a fresh session.
            Session::reset(300);
        }
        TolvexTest::SimulatedInstrument second;
        QCOMPARE(startInstrument(second, QStringLiteral("RFI=0,-20;BW=10")), (QList<uint>{22185, 1143}));
        // Neither the ports nor the scan range reported by the first instrument carry over to the
        // second.
        QVERIFY(params().getRFInputPorts().isEmpty());
        QVERIFY(!params().getScanRangeMin().has_value());
        QCOMPARE(params().getRFInputs(), (QVector<qint8>{0, -20}));
        QCOMPARE(params().getBandwidths(), QVector<float>{10000});

        // Loading another class's preset unloads the service and empties its lists.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        QVERIFY(!params().isLoaded());
        QVERIFY(params().getRFInputs().isEmpty());
        QVERIFY(params().getBandwidths().isEmpty());
    }

    // Without its parsers (the class unloaded) a known key fails after an assertion; an empty key
    // fails before any parser is asked.
    void unloadedAndEmptyKey()
    {
        QVERIFY(!params().isLoaded());
        const QString text = QStringLiteral("RFO=1");
        // With the class unloaded, the RFO parser pointer is null; the expected assertion is armed
        // before parse runs into it.
        TolvexTest::expectAssert(QStringLiteral("(_p_rfo) != nullptr"));
        // parse takes a key and a list of values, and .second reports success; leftRef(3) gives
        // the key "RFO" and midRef(4) gives the value "1".
        QVERIFY(!params().parse(text.leftRef(3), {text.midRef(4)}).second);
        QVERIFY(params().getRFOutputs().isEmpty());
        // leftRef(0) gives an empty key, which fails before any parser is reached, so no second
        // assertion is armed.
        QVERIFY(!params().parse(text.leftRef(0), {text.midRef(4)}).second);
    }
};

TOLVEX_TEST_MAIN(TestSSADeviceParams)
#include "tst_ssadeviceparams.moc"
