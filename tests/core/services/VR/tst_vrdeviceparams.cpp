// The VR device-parameters service behind the real device manager: options reported by a simulated
// VR instrument (type 8) on a pseudo-terminal, the values kept, and their end with the class.

#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/VR/svrdeviceparams.h"
#include "tests/support/assertexpect.h"
#include "tests/support/catalogue.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>

#include <memory>

using namespace ZData;
using ZData::VR::SVRDeviceParams;
namespace Session = TolvexTest::SerialSession;

namespace {

// A VR instrument at its class's minimum firmware, reporting the given options.
void setupInstrument(TolvexTest::SimulatedInstrument& instrument, const QString& options)
{
    instrument.setFulltype(8);
    instrument.setFirmware(2, 2, 0);
    instrument.setOptions(options);
}

} // namespace

class TestVRDeviceParams : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::ScopedCatalogue> _catalogue;
    // The service is a singleton, so every test function reads and changes the same object; init
    // and cleanup return the active class to DEFAULT so that each function starts with the service
    // unloaded and empty.
    SVRDeviceParams& params() { return SVRDeviceParams::instance(); }

private Q_SLOTS:
    // Loads the English catalogue, checks it loaded, then sets up the managers once for all test
    // functions in this class.
    void initTestCase()
    {
        _catalogue.reset(new TolvexTest::ScopedCatalogue(QStringLiteral("en")));
        QVERIFY(_catalogue->isLoaded());
        Session::initManagers();
    }
    void cleanupTestCase() { _catalogue.reset(); }

    void init()
    {
        // Each test starts from a reset serial session and the DEFAULT class; servicesRow and
        // unloadedParsesNothing depend on the VR service being unloaded at this point.
        Session::reset(300);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }
    void cleanup()
    {
        // Returning to DEFAULT after each test unloads the VR service, and classSwitchForgets
        // shows that this drops every stored value, so no test sees values left by an earlier one.
        Session::reset(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    // The repository row for VNA_VR returns this same singleton, and before any VR device appears
    // it is unloaded and holds no value.
    void servicesRow()
    {
        QCOMPARE(ServicesRepo::getDeviceParams(int(EDeviceClasses::VNA_VR)), &params());
        QCOMPARE(params().tag(), QStringLiteral("SVRDeviceParams"));
        QVERIFY(!params().isLoaded());
        QVERIFY(!params().getScanRangeMin().has_value());
        QVERIFY(!params().getPresetsCount().has_value());
    }

    // What the instrument reports, what the service keeps and which codes the manager announces.
    void reportedOptions_data()
    {
        QTest::addColumn<QString>("options");
        // One announced option code per accepted key, in the order the keys arrive; the numbers
        // are only compared with what the manager emits.
        QTest::addColumn<QList<uint>>("codes");
        QTest::addColumn<QStringList>("failed"); // option texts the manager logs as not parsed
        QTest::addColumn<qint64>("min");          // -1: empty
        QTest::addColumn<qint64>("max");
        QTest::addColumn<QVector<float>>("bandwidths");
        // Same rule as min: -1 means the presets count must have no value.
        QTest::addColumn<qint64>("presets");
        // The baseline row: SR supplies the minimum and maximum in Hz, each BW value is stored as
        // a float a thousand times larger (1 becomes 1000.0 and 100 becomes 100000.0), and PR=4 is
        // kept as 4.
        QTest::newRow("SR, BW, PR") << "SR=1000000,6200000000;BW=1,10,100;PR=4" << QList<uint>{1410, 1143, 1362}
                                    << QStringList{} << qint64(1000000) << qint64(6200000000)
                                    << QVector<float>{1000.0f, 10000.0f, 100000.0f} << qint64(4);
        // A malformed SR after a good one is logged, and only the first SR is announced, yet the
        // range ends up with no value at all, so the failed key clears what the earlier key
        // stored.
        QTest::newRow("SR=5 after a good SR") << "SR=1000000,6200000000;SR=5" << QList<uint>{1410}
                                              << QStringList{"[ SR ] = { 5 }"} << qint64(-1) << qint64(-1)
                                              << QVector<float>{} << qint64(-1);
        // The same as the row above, with a non-numeric second value in place of a one-value SR.
        QTest::newRow("SR=5,x after a good SR") << "SR=1000000,6200000000;SR=5,x" << QList<uint>{1410}
                                                << QStringList{"[ SR ] = { 5, x }"} << qint64(-1) << qint64(-1)
                                                << QVector<float>{} << qint64(-1);
        // A bad BW after a good BW clears the bandwidth list, while PR=2 after it is still
        // accepted and announced.
        QTest::newRow("BW=1,x after a good BW") << "BW=1,10;BW=1,x;PR=2" << QList<uint>{1143, 1362}
                                                << QStringList{"[ BW ] = { 1, x }"} << qint64(-1) << qint64(-1)
                                                << QVector<float>{} << qint64(2);
        // Two good BW keys are both announced, and the list holds only the last one: 5 becomes
        // {5000.0}.
        QTest::newRow("a later BW replaces the list") << "BW=1,10,100;BW=5" << QList<uint>{1143, 1143}
                                                      << QStringList{} << qint64(-1) << qint64(-1)
                                                      << QVector<float>{5000.0f} << qint64(-1);
        // A non-numeric PR and two unknown keys are each logged as not parsed and none is
        // announced, so the code list stays empty.
        QTest::newRow("PR=x and unknown keys") << "PR=x;RFI=1;PC=255" << QList<uint>{}
                                               << QStringList{"[ PR ] = { x }", "[ RFI ] = { 1 }", "[ PC ] = { 255 }"}
                                               << qint64(-1) << qint64(-1) << QVector<float>{} << qint64(-1);
    }
    void reportedOptions()
    {
        QFETCH(QString, options);
        QFETCH(QList<uint>, codes);
        QFETCH(QStringList, failed);
        QFETCH(qint64, min);
        QFETCH(qint64, max);
        QFETCH(QVector<float>, bandwidths);
        QFETCH(qint64, presets);

        TolvexTest::RecordingBoxPresenter boxes;
        TolvexTest::SimulatedInstrument instrument;
        setupInstrument(instrument, options);
        // QTest fails the test if any of these ignored warnings is never logged, so each failed
        // text must appear word for word, spaces and braces included.
        for (const QString& text : failed)
            QTest::ignoreMessage(QtWarningMsg, qPrintable("MDevice >> failed to parse device param: " + text));
        // The spies are attached before the session opens so that they catch every signal from the
        // connect sequence.
        QSignalSpy got(&MDevice::instance(), &MDevice::signalGotDeviceParam);
        QSignalSpy parsed(&MDevice::instance(), &MDevice::signalFinishedParsingDeviceParams);
        QVERIFY(Session::open(instrument));
        // Waits, within QTRY_COMPARE's timeout, until the manager has finished parsing exactly
        // once.
        QTRY_COMPARE(parsed.count(), 1);

        // The simulated fulltype switches the active class to VNA_VR, and that switch is what
        // loads the service.
        QCOMPARE(ZCore::AppConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::VNA_VR);
        QVERIFY(params().isLoaded());
        QList<uint> got_codes;
        // The first argument of each signalGotDeviceParam is the EDeviceOptions value; it is cast
        // to uint so it can be compared with the table.
        for (const auto& args : got)
            got_codes << uint(args.first().value<EDeviceOptions>());
        QCOMPARE(got_codes, codes);
        // The -1 sentinel in the table means the optional value is expected to be empty.
        QCOMPARE(params().getScanRangeMin().has_value(), min >= 0);
        QCOMPARE(params().getScanRangeMax().has_value(), max >= 0);
        if (min >= 0) {
            QCOMPARE(qint64(*params().getScanRangeMin()), min);
            QCOMPARE(qint64(*params().getScanRangeMax()), max);
        }
        QCOMPARE(params().getBandwidths(), bandwidths);
        QCOMPARE(params().getPresetsCount().has_value(), presets >= 0);
        if (presets >= 0)
            QCOMPARE(qint64(*params().getPresetsCount()), presets);
        // Even the rows with unparsed options must not show any message box.
        QCOMPARE(boxes.count(), 0);
    }

    // Leaving the class forgets every value; coming back does not bring them back.
    void classSwitchForgets()
    {
        TolvexTest::RecordingBoxPresenter boxes;
        TolvexTest::SimulatedInstrument instrument;
        setupInstrument(instrument, QStringLiteral("SR=1000000,6200000000;BW=1,10,100;PR=4"));
        QSignalSpy parsed(&MDevice::instance(), &MDevice::signalFinishedParsingDeviceParams);
        QVERIFY(Session::open(instrument));
        QTRY_COMPARE(parsed.count(), 1);
        QVERIFY(params().getScanRangeMin().has_value());
        QCOMPARE(params().getBandwidths().size(), 3);

        // Switching to another class unloads the service.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        QVERIFY(!params().isLoaded());
        // Loading the VR class again marks the service loaded, but the values read from the
        // instrument are not restored.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
        QVERIFY(params().isLoaded());
        QVERIFY(!params().getScanRangeMin().has_value());
        QVERIFY(!params().getScanRangeMax().has_value());
        QVERIFY(!params().getPresetsCount().has_value());
        QVERIFY(params().getBandwidths().isEmpty());

        // Loaded again, it parses again.
        const QString text = QStringLiteral("PR=7");
        // parse takes the key and a list of value refs: leftRef(2) of "PR=7" is "PR" and midRef(3)
        // is "7"; it returns the option code together with a success flag.
        const auto result = params().parse(text.leftRef(2), {text.midRef(3)});
        QVERIFY(result.second);
        QCOMPARE(result.first, EDeviceOptions::PRESETS_COUNT);
        QCOMPARE(*params().getPresetsCount(), quint32(7));
    }

    // Unloaded, the service has no parsers: a known key is reported and not stored.
    void unloadedParsesNothing()
    {
        // This relies on init having left the class at DEFAULT.
        QVERIFY(!params().isLoaded());
        const QString text = QStringLiteral("PR=3");
        // While unloaded the PR parser pointer is null, so parse trips this assertion and the test
        // declares it expected.
        TolvexTest::expectAssert(QStringLiteral("(_p_pr) != nullptr"));
        const auto result = params().parse(text.leftRef(2), {text.midRef(3)});
        QVERIFY(!result.second);
        QVERIFY(!params().getPresetsCount().has_value());
        const QString empty = QStringLiteral("=1");
        // An empty key also returns false, and here no assertion is declared expected.
        QVERIFY(!params().parse(empty.leftRef(0), {empty.midRef(1)}).second);
    }
};

TOLVEX_TEST_MAIN(TestVRDeviceParams)
#include "tst_vrdeviceparams.moc"
