// The PR calibration service with its resources: owned objects while loaded, band edges and the
// calibration table at device start-up, and the correction run through the service.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/PR/cal/prcalibadjust.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/prcalibformatter.h"
#include "core/services/PR/cal/prcalibstore.h"
#include "core/services/PR/cal/prcalibtransfer.h"
#include "core/services/PR/ds/prdatascanprocessor.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "tests/support/catalogue.h"
#include "tests/support/serialsession.h"
#include "tests/support/testmain.h"

#include <QFile>

using namespace ZData;
using ZData::PR::SPRCalibration;
using cf = std::complex<float>;
namespace Session = TolvexTest::SerialSession;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty expected content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every slot works on the SPRCalibration singleton, so the device type, band edges and calibration
// ranges one slot sets can still be in place for the next.
class TestSPRCalibration : public QObject
{
    Q_OBJECT

    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    SPRCalibration& calib() { return SPRCalibration::instance(); }

private Q_SLOTS:
    // Loads the VNA_PR preset once so the calibration service holds its resources for every slot
    // that follows.
    void initTestCase()
    {
        Session::initManagers();
        Session::reset(3000);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
    }

    // Going back to the DEFAULT preset makes the service drop the resources it owns, as
    // resourcesFollowTheClass checks.
    void cleanupTestCase()
    {
        Session::reset(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    // Expects the owned objects and the per-class directories to exist only while the VNA_PR
    // preset is loaded: DEFAULT nulls the data, store and transfer, and reloading VNA_PR brings
    // them back.
    void resourcesFollowTheClass()
    {
        QVERIFY(calib().getCalibData());
        QVERIFY(calib().getFactoryCalibData());
        QVERIFY(calib().getCalibFormatter());
        QVERIFY(calib().getCalibTransfer());
        QVERIFY(calib().getCalibAdjust());
        // Both directories sit under the application data dir in calibs/VNA_PR, the standards
        // directory one level below.
        QCOMPARE(calib().getCalibStore()->getCalibsDir(), TolvexTest::appDataDir() + QStringLiteral("/calibs/VNA_PR"));
        QCOMPARE(calib().getCalibAdjust()->getStandardsDir(),
                 TolvexTest::appDataDir() + QStringLiteral("/calibs/VNA_PR/standards"));

        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!calib().getCalibData());
        QVERIFY(!calib().getCalibStore());
        QVERIFY(!calib().getCalibTransfer());
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        QVERIFY(calib().getCalibData());
    }

    // After each start-up the band edges of the type decide the lookup around 100 MHz.
    void bandEdgesAtStartup_data()
    {
        QTest::addColumn<int>("device_type");
        QTest::addColumn<int>("edges");
        QTest::addColumn<QVector<float>>("expected");
        // These equal 1 divided by the standard interpolated linearly between 0.5 at 95 MHz and
        // 1.0 at 105 MHz: at 97 MHz 0.5 + 0.5 × 0.2 = 0.6 and 1 / 0.6 ≈ 1.6666666, then 0.7, 0.8
        // and 0.9 at 99, 101 and 103 MHz.
        const QVector<float> blended{1.6666666f, 1.4285715f, 1.25f, 1.1111112f};
        // With three edges there is no blending: the two points below 100 MHz get 1 / 0.5 = 2 and
        // the two above get 1 / 1.0 = 1.
        QTest::newRow("107") << 107 << 3 << QVector<float>{2, 2, 1, 1};
        QTest::newRow("23") << 23 << 9 << blended;
        QTest::newRow("100") << 100 << 3 << QVector<float>{2, 2, 1, 1};
        // A type with no edge table ends up with zero edges and gets the same blended values as
        // type 23 with its nine.
        QTest::newRow("other type") << 5 << 0 << blended;
    }

    void bandEdgesAtStartup()
    {
        QFETCH(int, device_type);
        QFETCH(int, edges);
        QFETCH(QVector<float>, expected);

        // The type is set before the start-up slot, which reads it to choose the band edges.
        MDevice::instance().deviceInfo().setType(quint16(device_type));
        calib().slotPostDeviceStartup();
        QCOMPARE(calib().getBandEdges().size(), edges);
        if (device_type == 23)
            QCOMPARE(calib().getBandEdges(),
                     (QVector<quint64>{2500000ull, 140000000ull, 2000000000ull, 4400000000ull, 4500000000ull,
                                       6500000000ull, 8000000000ull, 8400000000ull, 8800000000ull}));

        PR::CAL::PRCalibData* data = calib().getCalibData();
        // Range 1 spans 95–105 MHz in two points, so the whole 97–103 MHz scan lies inside it; the
        // expected outputs are the input 1 divided by these standard 3 values.
        data->initRange(1, 95000000ull, 105000000ull, 2);
        data->setStandardValue(3, 0, cf(0.5f, 0));
        data->setStandardValue(3, 1, cf(1.0f, 0));
        PR::DS::PRRangeSliced* range = calib().getDataScan()->getScanRange();
        range->setStart(ZCommon::TFrequency::fromHz(97e6), false);
        range->setStop(ZCommon::TFrequency::fromHz(103e6), false);
        range->setPoints(4, false);

        // The points carry frequency 0; the scan range set above places them at 97, 99, 101 and
        // 103 MHz in 2 MHz steps.
        QVector<TScanPoint> points(4, TScanPoint(0, cf(1, 0)));
        // Corrects in place the four points that start at index 0.
        calib().applyCalibrationS21(points, 0, 4);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(qAbs(points[i].value.real() - expected[i]) <= 1e-6f, qPrintable(QString::number(i)));
    }

    // A processor that reruns only the changed points gives the whole-range result after every
    // change of the points, the delay, the resistance, the calibration, the kit or the band edges.
    void processorFollowsEveryChange()
    {
        // Delay and resistance are changed on this shared data scan, which both processors use
        // when they run.
        PR::SPRDataScan& ds = *calib().getDataScan();
        PR::DS::PRRangeSliced* range = ds.getScanRange();
        range->setStart(ZCommon::TFrequency::fromHz(1e9), false);
        range->setStop(ZCommon::TFrequency::fromHz(2e9), false);
        range->setPoints(11, false);
        PR::CAL::PRCalibData* data = calib().getCalibData();
        // Ranges 0 and 1 cover 0.9–2.1 GHz in 7 points, so every point of the 1–2 GHz, 11-point
        // scan lies inside both.
        data->initRange(0, 900000000ull, 2100000000ull, 7);
        data->initRange(1, 900000000ull, 2100000000ull, 7);
        for (int i = 0; i < 7; ++i) {
            data->setStandardValue(0, i, cf(0.9f, 0.01f * i));
            data->setStandardValue(1, i, cf(-0.9f, 0.02f));
            data->setStandardValue(2, i, cf(0.01f * i, 0));
            data->setStandardValue(3, i, cf(0.7f, 0.05f * i));
        }
        // Flags 7 build the pipeline with all three steps: calibration, delay and reference
        // resistance.
        const PR::EPRScanPP all = PR::EPRScanPP(7);
        QVector<TScanPoint> src;
        for (int i = 0; i < 11; ++i)
            src.append(TScanPoint(1000000000ull + 100000000ull * quint64(i), cf(0.1f * i, -0.05f * i)));

        for (const PR::EPRScanChannels channel : {PR::EPRScanChannels::S11, PR::EPRScanChannels::S21}) {
            // kept lives across every change, while each check builds a fresh processor; equal
            // output shows that kept picked up the change instead of reusing earlier results.
            PR::DS::PRDataScanProcessor kept(channel);
            kept.rebuildPipeline(all);
            auto check = [&](const char* step) {
                kept.process(src);
                PR::DS::PRDataScanProcessor fresh(channel);
                fresh.rebuildPipeline(all);
                fresh.process(src);
                QVERIFY2(kept.getProcessedPoints() == fresh.getProcessedPoints(), step);
            };
            check("first");
            // Only one source point changes, so any rerun limited to changed points must still
            // include it.
            src[3].value = cf(0.5f, 0.5f);
            check("one point");
            ds.setElDelayValue(250);
            check("delay");
            ds.setRefResistValue(60);
            check("resistance");
            data->setStandardValue(0, 2, cf(0.8f, 0.1f));
            check("calibration");
            const QString kit = TolvexTest::testRoot() + QStringLiteral("/kit.yaml");
            QFile file(kit);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A minimal kit with one value for each of the short, load and through standards.
            file.write("Short:\n  L0 (E-12) H: 5\nLoad:\n  Resistance (Ohm): 50\nThrough:\n  Offset delay (ps): 20\n");
            file.close();
            QVERIFY(calib().getCalibAdjust()->loadCalibKitFile(kit));
            check("kit");
            MDevice::instance().deviceInfo().setType(23);
            calib().slotPostDeviceStartup();
            check("band edges");
            // Unloading the kit and restoring 0 ps and 50 Ω lets the second channel start from the
            // first channel's settings; the device type stays 23.
            calib().getCalibAdjust()->unloadCalibKit();
            ds.setElDelayValue(0);
            ds.setRefResistValue(50);
        }
    }

    void tableAtStartup()
    {
        const QString table = TolvexTest::appDataDir() + QStringLiteral("/calibs/VNA_PR/calib_table.yaml");
        // Removing the table first makes start-up write it anew, and the expected content is the
        // header line alone with no device entries.
        QFile::remove(table);
        calib().slotPostDeviceStartup();
        QCOMPARE(readAll(table), QByteArray("desc: device_id = path of last used calib file\n"));
    }
};

TOLVEX_TEST_MAIN(TestSPRCalibration)
#include "tst_sprcalibration.moc"
