// The PR device-parameters service behind the real device manager: options reported by a simulated
// PR instrument on a pseudo-terminal, the values kept, and their end with the class.

#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/services/PR/sprdeviceparams.h"
#include "tests/support/catalogue.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>

#include <memory>

using namespace ZData;
using ZData::PR::SPRDeviceParams;
namespace Session = TolvexTest::SerialSession;

class TestPRDeviceParams : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::ScopedCatalogue> _catalogue;
    // Every test talks to the same singleton, so whatever one test leaves in it is still there for
    // the next one. That is why init and cleanup both bring the class back to DEFAULT.
    SPRDeviceParams& params() { return SPRDeviceParams::instance(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The catalogue is created once for the whole case, before the managers are set up. The
        // QVERIFY ends the run if it fails to load.
        _catalogue.reset(new TolvexTest::ScopedCatalogue(QStringLiteral("en")));
        QVERIFY(_catalogue->isLoaded());
        Session::initManagers();
    }
    void cleanupTestCase() { _catalogue.reset(); }

    void init()
    {
        // Before each test the session is reset and the DEFAULT preset is loaded. This way a test
        // starts with the PR service unloaded, as servicesRow expects.
        Session::reset(3000);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }
    void cleanup()
    {
        // The session is also reset after each test, so an instrument opened by that test does not
        // carry into the next one.
        Session::reset(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    void servicesRow()
    {
        // The repository hands out the singleton's own address for the VNA_PR class, not a copy.
        QCOMPARE(ServicesRepo::getDeviceParams(int(EDeviceClasses::VNA_PR)), &params());
        QCOMPARE(params().tag(), QStringLiteral("SPRDeviceParams"));
        QVERIFY(!params().isLoaded());
        QVERIFY(!params().getScanRangeMin().has_value());
    }

    // What the instrument reports, what the service keeps and which codes the manager announces.
    void reportedOptions_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QList<uint>>("codes");
        QTest::addColumn<QStringList>("failed"); // option texts the manager logs as failed
        // A value of -1 stands for an empty optional. reportedOptions compares has_value() against
        // min >= 0, and does the same with presets >= 0.
        QTest::addColumn<qint64>("min");          // -1: empty
        QTest::addColumn<qint64>("max");
        QTest::addColumn<QVector<float>>("bandwidths");
        QTest::addColumn<qint64>("presets");
        // There is one announced code per option, in report order. The bandwidths are kept
        // multiplied by 1000, so 1, 10 and 100 become 1000, 10000 and 100000.
        QTest::newRow("SR, BW, PR") << "SR=1000000,3000000;BW=1,10,100;PR=4" << QList<uint>{1410, 1143, 1362}
                                    << QStringList{} << qint64(1000000) << qint64(3000000)
                                    << QVector<float>{1000.0f, 10000.0f, 100000.0f} << qint64(4);
        // The bad second SR is logged and announces nothing. The scan range ends up empty even
        // though the first SR was good.
        QTest::newRow("SR=5 after a good SR") << "SR=1000000,3000000;SR=5" << QList<uint>{1410}
                                              << QStringList{"[ SR ] = { 5 }"} << qint64(-1) << qint64(-1)
                                              << QVector<float>{} << qint64(-1);
        // The PC, RFI and MSCAN entries are all logged as failed, and only PR announces a code.
        QTest::newRow("PC and unknown keys") << "PC=255;RFI=1;MSCAN=1;PR=2" << QList<uint>{1362}
                                             << QStringList{"[ PC ] = { 255 }", "[ RFI ] = { 1 }", "[ MSCAN ] = { 1 }"}
                                             << qint64(-1) << qint64(-1) << QVector<float>{} << qint64(2);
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
        instrument.setOptions(options);
        // Each listed warning must be registered before the session opens, because parsing prints
        // it then. QTest also fails a test when an ignored message never arrives.
        for (const QString& text : failed)
            QTest::ignoreMessage(QtWarningMsg, qPrintable("MDevice >> failed to parse device param: " + text));
        // The spies are attached before opening so they catch the signals emitted during the open.
        QSignalSpy got(&MDevice::instance(), &MDevice::signalGotDeviceParam);
        QSignalSpy parsed(&MDevice::instance(), &MDevice::signalFinishedParsingDeviceParams);
        QVERIFY(Session::open(instrument));
        // This waits, up to the default QTRY timeout, for exactly one finished-parsing signal.
        QTRY_COMPARE(parsed.count(), 1);

        QCOMPARE(ZCore::AppConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::VNA_PR);
        QVERIFY(params().isLoaded());
        QList<uint> got_codes;
        // The first argument of each signal is an EDeviceOptions value. It is cast to uint so it
        // can be compared in emission order with the codes column.
        for (const auto& args : got)
            got_codes << uint(args.first().value<EDeviceOptions>());
        QCOMPARE(got_codes, codes);
        QCOMPARE(params().getScanRangeMin().has_value(), min >= 0);
        QCOMPARE(params().getScanRangeMax().has_value(), max >= 0);
        // Both optionals are dereferenced only after the has_value checks above have passed.
        if (min >= 0) {
            QCOMPARE(qint64(*params().getScanRangeMin()), min);
            QCOMPARE(qint64(*params().getScanRangeMax()), max);
        }
        QCOMPARE(params().getBandwidths(), bandwidths);
        QCOMPARE(params().getPresetsCount().has_value(), presets >= 0);
        if (presets >= 0)
            QCOMPARE(qint64(*params().getPresetsCount()), presets);
    }

    // Leaving the class forgets every value; coming back does not bring them back.
    void classSwitchForgets()
    {
        TolvexTest::RecordingBoxPresenter boxes;
        TolvexTest::SimulatedInstrument instrument;
        instrument.setOptions(QStringLiteral("SR=1000000,3000000;BW=1,10,100;PR=4"));
        QSignalSpy parsed(&MDevice::instance(), &MDevice::signalFinishedParsingDeviceParams);
        QVERIFY(Session::open(instrument));
        QTRY_COMPARE(parsed.count(), 1);
        QVERIFY(params().getScanRangeMin().has_value());

        // Loading another class's preset unloads the PR service.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
        QVERIFY(!params().isLoaded());
        // Coming back to the class marks the service as loaded again, but every value stays empty.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        QVERIFY(params().isLoaded());
        QVERIFY(!params().getScanRangeMin().has_value());
        QVERIFY(!params().getScanRangeMax().has_value());
        QVERIFY(!params().getPresetsCount().has_value());
        QVERIFY(params().getBandwidths().isEmpty());
    }

    // An empty key fails before any parser is asked.
    void emptyKey()
    {
        const QString text = QStringLiteral("=1");
        // leftRef(0) gives an empty key with "1" as its only value. A false second member of the
        // result means the parse failed.
        const auto result = params().parse(text.leftRef(0), {text.midRef(1)});
        QVERIFY(!result.second);
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so its moc output is included at the end of
// the file.
TOLVEX_TEST_MAIN(TestPRDeviceParams)
#include "tst_prdeviceparams.moc"
