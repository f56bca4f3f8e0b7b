// The VR calibration service with its resources: owned objects while the class is loaded, the
// calibration table and the boundary list at every device start-up, the device directory once the
// scan range is applied, and the correction run through the service.

#include "core/common/modules/path.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/VR/cal/vrcalibadjust.h"
#include "core/services/VR/cal/vrcalibdata.h"
#include "core/services/VR/cal/vrcalibformatter.h"
#include "core/services/VR/cal/vrcalibstore.h"
#include "core/services/VR/cal/vrcalibtransfer.h"
#include "core/services/VR/ds/vrdatascanprocessor.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "tests/support/catalogue.h"
#include "tests/support/messagecapture.h"
#include "tests/support/serialsession.h"
#include "tests/support/testmain.h"

#include <QFile>

using namespace ZData;
using ZData::VR::SVRCalibration;
using cf = std::complex<float>;
namespace Session = TolvexTest::SerialSession;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file fails the comparison it
// feeds instead of stopping the test.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The slots run in declaration order against one shared service, so each test starts from whatever
// the previous one left. The device id and preset set in initTestCase, the scan range and the kit
// state all carry over.
class TestSVRCalibration : public QObject
{
    Q_OBJECT

    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    // Every call returns the same instance, which is why each test restores what it changes
    // (bandwidth index, kit, calibration record).
    SVRCalibration& calib() { return SVRCalibration::instance(); }

    // The device start-up's work with no instrument to answer: the factory read it starts is
    // dropped again (queue emptied, transfer abandoned).
    void startupWithoutInstrument()
    {
        // The start-up queues commands and starts a factory transfer that no instrument will
        // answer. Emptying the queue and abandoning the transfer keeps either from reaching a
        // later test.
        calib().slotPostDeviceStartup();
        DM::CommandQueue::instance().clear();
        calib().getCalibTransfer()->abandon();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The id "1-2-3" set here is the name deviceDirOnScanRange expects for the device
        // directory and in the "CALIB_1-2-3" message.
        Session::initManagers();
        Session::reset(300);
        MDevice::instance().deviceInfo().setId(QStringLiteral("1-2-3"));
        // Loading the VNA_VR preset is what creates the service's resources;
        // resourcesFollowTheClass shows them vanishing under the DEFAULT preset.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
    }

    void cleanupTestCase()
    {
        // The DEFAULT preset releases the resources again, so nothing of this class outlives the
        // test case.
        Session::reset(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    void resourcesFollowTheClass()
    {
        // The store's directory is derived from the application data directory and the device
        // class; the adjuster's standards directory sits one level below it.
        const QString calibs = TolvexTest::appDataDir() + QStringLiteral("/calibs/VNA_VR");
        QVERIFY(calib().getCalibData());
        QVERIFY(calib().getFactoryCalibData());
        QVERIFY(calib().getCalibFormatter());
        QCOMPARE(calib().getCalibStore()->getCalibsDir(), calibs);
        QVERIFY(Utility::Path::isExistingDir(calibs));
        QCOMPARE(calib().getCalibAdjust()->getStandardsDir(), calibs + QStringLiteral("/standards"));
        // No calibration table exists until a device start-up has run; boundariesAtStartup relies
        // on the start-up creating it.
        QVERIFY(calib().getCalibStore()->getCalibTable() == nullptr);

        calib().setBandwidthIdx(5);
        QCOMPARE(int(calib().getCalibData()->getBandwidthIdx()), 5);

        // Switching away from VNA_VR must drop every resource, and applyCalibration must then
        // leave points untouched rather than fail.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!calib().getCalibData());
        QVERIFY(!calib().getFactoryCalibData());
        QVERIFY(!calib().getCalibStore());
        QVERIFY(!calib().getCalibAdjust());
        QVERIFY(!calib().getCalibFormatter());
        QVERIFY(calib().getInterpBoundaries().isEmpty());
        QCOMPARE(int(calib().getBandwidthIdx()), 5); // the index outlives the resources
        QVector<TScanPoint> points(2, TScanPoint(0, cf(0.5f, 0)));
        // Geometry here is 1 to 2 GHz with a 1 GHz step over two points; with no calibration data
        // the 0.5 value passes through unchanged.
        calib().applyCalibration(points, VNA::CAL::TScanGeometry{1e9, 2e9, 1e9, 2}, 0, 2);
        QCOMPARE(points[1].value, cf(0.5f, 0));
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
        QVERIFY(calib().getCalibData());
        // Puts the index back to 0 so later tests start from the default bandwidth.
        calib().setBandwidthIdx(0);
    }

    // The boundary list set at start-up keeps the two sides of 100 MHz apart.
    void boundariesAtStartup()
    {
        VR::CAL::VRCalibData* data = calib().getCalibData();
        // Ideal open (+1) and short (−1) at 90 and 110 MHz, with a load of 0 at 90 MHz and 0.2 at
        // 110 MHz. With ideal open and short, a load L gives the corrected value (m − L) / (1 −
        // L·m).
        const auto fill = [data] {
            data->initRange(90000000ull, 110000000ull, 2);
            for (int i = 0; i < 2; ++i) {
                data->setStandardValue(VR::CAL::EVRCalibrationType::OPEN, i, cf(1, 0));
                data->setStandardValue(VR::CAL::EVRCalibrationType::SHORT, i, cf(-1, 0));
            }
            data->setStandardValue(VR::CAL::EVRCalibrationType::LOAD, 0, cf(0, 0));
            data->setStandardValue(VR::CAL::EVRCalibrationType::LOAD, 1, cf(0.2f, 0));
        };
        fill();
        // The scan range of the data scan places the points: 95, 100 and 105 MHz.
        VR::DS::VRRangeSliced* range = calib().getDataScan()->getScanRange();
        // The false arguments are passed for all three settings; the calibration reads its point
        // frequencies from this range.
        range->setStart(ZCommon::TFrequency::fromHz(95e6), false);
        range->setStop(ZCommon::TFrequency::fromHz(105e6), false);
        range->setPoints(3, false);
        auto run = [&]() {
            QVector<TScanPoint> points(3, TScanPoint(0, cf(0.5f, 0)));
            calib().applyCalibration(points, 0, 3);
            return QVector<float>{points[0].value.real(), points[1].value.real(), points[2].value.real()};
        };
        // The 2e-6 tolerance absorbs float rounding in the correction; the expected values are
        // rounded to seven digits.
        auto close = [](const QVector<float>& a, const QVector<float>& b) {
            for (int i = 0; i < a.size(); ++i)
                if (qAbs(a[i] - b[i]) > 2e-6f)
                    return false;
            return true;
        };
        QVERIFY(calib().getInterpBoundaries().isEmpty());
        // Without a boundary, the load is interpolated linearly: 95 MHz gets 0.05, so (0.5 − 0.05)
        // / (1 − 0.025) = 0.4615385. 100 MHz gets 0.1 (giving 0.4210526), and 105 MHz gets 0.15
        // (giving 0.3783784).
        QVERIFY(close(run(), {0.4615385f, 0.4210526f, 0.3783784f}));

        const QString table = TolvexTest::appDataDir() + QStringLiteral("/calibs/VNA_VR/calib_table.yaml");
        // Removing the table first means the start-up must write a fresh one; after it, the file
        // holds only its header line.
        QFile::remove(table);
        startupWithoutInstrument();
        // The filled values are needed again because the start-up's factory read emptied the
        // record.
        fill(); // the start-up's factory read cleared the current calibration
        QCOMPARE(calib().getInterpBoundaries(), QVector<quint64>{99999999ull});
        QCOMPARE(readAll(table), QByteArray("desc: device_id = path of last used calib file\n"));
        // With the boundary, 95 and 100 MHz take the 90 MHz load of 0 and keep 0.5. 105 MHz takes
        // the 110 MHz load of 0.2: (0.5 − 0.2) / (1 − 0.1) = 0.3333333.
        QVERIFY(close(run(), {0.5f, 0.5f, 0.3333333f}));

        // A kit in use applies its models (its open's capacitance moves every point).
        const QString kit = TolvexTest::testRoot() + QStringLiteral("/kit.yaml");
        QFile file(kit);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A 400 fF open capacitance is large enough to shift every corrected point away from the
        // ideal-kit values.
        file.write("Open:\n  C0 (E-15) F: 400\nLoad:\n  Resistance (Ohm): 50\n");
        file.close();
        QVERIFY(calib().getCalibAdjust()->loadCalibKitFile(kit));
        QVERIFY(!close(run(), {0.5f, 0.5f, 0.3333333f}));
        std::complex<double> e00, e11, de;
        // The test checks two things: the returned value is the de term, and e00 comes out as the
        // 0.2 load value passed in.
        const std::complex<double> returned =
            calib().computeErrorTerms(cf(-1, 0), cf(1, 0), cf(0.2f, 0), e00, e11, de, 1e8f);
        QCOMPARE(returned, de);
        QVERIFY(std::abs(e00 - std::complex<double>(0.2, 0)) < 1e-6);
        calib().getCalibAdjust()->unloadCalibKit();
        // Once the kit is unloaded, the ideal results return exactly, so the kit leaves no trace
        // in the service.
        QVERIFY(close(run(), {0.5f, 0.5f, 0.3333333f}));
        // Clearing the record keeps these standards from feeding the next test.
        data->clear();
    }

    // A processor that reruns only the changed points gives the whole-range result after every
    // change of the points, the calibration, the kit, the boundary list or the scan range.
    void processorFollowsEveryChange()
    {
        // Scan from 90 to 190 MHz in 11 points (10 MHz apart), corrected against a calibration
        // from 80 to 200 MHz in 7 points (20 MHz apart). The scan points therefore fall both on
        // and between calibration points.
        VR::SVRDataScan& ds = *calib().getDataScan();
        VR::DS::VRRangeSliced* range = ds.getScanRange();
        range->setStart(ZCommon::TFrequency::fromHz(90e6), false);
        range->setStop(ZCommon::TFrequency::fromHz(190e6), false);
        range->setPoints(11, false);
        VR::CAL::VRCalibData* data = calib().getCalibData();
        data->initRange(80000000ull, 200000000ull, 7);
        for (int i = 0; i < 7; ++i) {
            data->setStandardValue(VR::CAL::EVRCalibrationType::OPEN, i, cf(0.9f, 0.01f * i));
            data->setStandardValue(VR::CAL::EVRCalibrationType::SHORT, i, cf(-0.9f, 0.02f));
            data->setStandardValue(VR::CAL::EVRCalibrationType::LOAD, i, cf(0.01f * i, 0));
        }
        QVector<TScanPoint> src;
        for (int i = 0; i < 11; ++i)
            src.append(TScanPoint(90000000ull + 10000000ull * quint64(i), cf(0.1f * i, -0.05f * i)));
        VR::DS::VRDataScanProcessor kept;
        kept.rebuildPipeline(7);
        // The kept processor only reruns what it thinks changed, while a fresh one computes
        // everything. Equal outputs after each step show that no change is missed; the step name
        // is printed on a mismatch.
        auto check = [&](const char* step) {
            kept.process(src);
            VR::DS::VRDataScanProcessor fresh;
            fresh.rebuildPipeline(7);
            fresh.process(src);
            QVERIFY2(kept.getProcessedPoints() == fresh.getProcessedPoints(), step);
        };
        check("first");
        src[3].value = cf(0.5f, 0.5f);
        check("one point");
        data->setStandardValue(VR::CAL::EVRCalibrationType::LOAD, 2, cf(0.3f, 0.1f));
        check("calibration");
        const QString kit = TolvexTest::testRoot() + QStringLiteral("/kit2.yaml");
        QFile file(kit);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Short:\n  L0 (E-12) H: 5\nLoad:\n  Resistance (Ohm): 50\n");
        file.close();
        QVERIFY(calib().getCalibAdjust()->loadCalibKitFile(kit));
        check("kit");
        // The start-up sets the boundary list and clears the record. Refilling with the same
        // values, including the changed load at index 2, leaves the boundary list as the only
        // difference from the "kit" step.
        startupWithoutInstrument();
        data->initRange(80000000ull, 200000000ull, 7);
        for (int i = 0; i < 7; ++i) {
            data->setStandardValue(VR::CAL::EVRCalibrationType::OPEN, i, cf(0.9f, 0.01f * i));
            data->setStandardValue(VR::CAL::EVRCalibrationType::SHORT, i, cf(-0.9f, 0.02f));
            data->setStandardValue(VR::CAL::EVRCalibrationType::LOAD, i, cf(0.01f * i, 0));
        }
        data->setStandardValue(VR::CAL::EVRCalibrationType::LOAD, 2, cf(0.3f, 0.1f));
        check("boundary list");
        // Same 11 points over 90 to 180 MHz, so the step becomes 9 MHz and most points move.
        range->setStop(ZCommon::TFrequency::fromHz(180e6), false);
        check("scan range");
        calib().getCalibAdjust()->unloadCalibKit();
        check("no kit");
        data->clear();
    }

    void deviceDirOnScanRange()
    {
        // The directory name is the device id set in initTestCase, placed under the class's
        // calibration directory.
        const QString dir = TolvexTest::appDataDir() + QStringLiteral("/calibs/VNA_VR/1-2-3");
        // Info messages emitted while the capture object is alive are collected so the device
        // directory message can be checked.
        TolvexTest::MessageCapture messages;
        // Emitting the data scan's processed-range signal is what makes the store create the
        // device directory and set the autosave path inside it.
        emit calib().getDataScan()->signalProcessedScanRange();
        QVERIFY(Utility::Path::isExistingDir(dir));
        QCOMPARE(calib().getCalibStore()->getCalibDeviceDir(), dir);
        QCOMPARE(calib().getCalibStore()->getAutosavePath(), dir + QStringLiteral("/autosave.cbinx"));
        QVERIFY(messages.texts(QtInfoMsg).join(QLatin1Char('\n')).contains(QStringLiteral("CALIB_1-2-3")));
    }
};

TOLVEX_TEST_MAIN(TestSVRCalibration)
#include "tst_svrcalibration.moc"
