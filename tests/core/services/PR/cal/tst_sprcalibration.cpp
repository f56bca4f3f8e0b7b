// The PR calibration service with its resources: owned objects while loaded, band edges and the
// calibration table at device start-up, and the correction run through the service.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/PR/cal/prcalibadjust.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/prcalibformatter.h"
#include "core/services/PR/cal/prcalibstore.h"
#include "core/services/PR/cal/prcalibtransfer.h"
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

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSPRCalibration : public QObject
{
    Q_OBJECT

    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    SPRCalibration& calib() { return SPRCalibration::instance(); }

private Q_SLOTS:
    void initTestCase()
    {
        Session::initManagers();
        Session::reset(300);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
    }

    void cleanupTestCase()
    {
        Session::reset(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    void resourcesFollowTheClass()
    {
        QVERIFY(calib().getCalibData());
        QVERIFY(calib().getFactoryCalibData());
        QVERIFY(calib().getCalibFormatter());
        QVERIFY(calib().getCalibTransfer());
        QVERIFY(calib().getCalibAdjust());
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
        const QVector<float> blended{1.6666666f, 1.4285715f, 1.25f, 1.1111112f};
        QTest::newRow("107") << 107 << 3 << QVector<float>{2, 2, 1, 1};
        QTest::newRow("23") << 23 << 9 << blended;
        QTest::newRow("100") << 100 << 3 << QVector<float>{2, 2, 1, 1};
        QTest::newRow("other type") << 5 << 0 << blended;
    }

    void bandEdgesAtStartup()
    {
        QFETCH(int, device_type);
        QFETCH(int, edges);
        QFETCH(QVector<float>, expected);

        MDevice::instance().deviceInfo().setType(quint16(device_type));
        calib().slotPostDeviceStartup();
        QCOMPARE(calib().getBandEdges().size(), edges);
        if (device_type == 23)
            QCOMPARE(calib().getBandEdges(),
                     (QVector<quint64>{2500000ull, 140000000ull, 2000000000ull, 4400000000ull, 4500000000ull,
                                       6500000000ull, 8000000000ull, 8400000000ull, 8800000000ull}));

        PR::CAL::PRCalibData* data = calib().getCalibData();
        data->initRange(1, 95000000ull, 105000000ull, 2);
        data->setStandardValue(3, 0, cf(0.5f, 0));
        data->setStandardValue(3, 1, cf(1.0f, 0));
        PR::DS::PRRangeSliced* range = calib().getDataScan()->getScanRange();
        range->setStart(ZCommon::TFrequency::fromHz(97e6), false);
        range->setStop(ZCommon::TFrequency::fromHz(103e6), false);
        range->setPoints(4, false);

        QVector<TScanPoint> points(4, TScanPoint(0, cf(1, 0)));
        calib().applyCalibrationS21(points, 0, 4);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(qAbs(points[i].value.real() - expected[i]) <= 1e-6f, qPrintable(QString::number(i)));
    }

    void tableAtStartup()
    {
        const QString table = TolvexTest::appDataDir() + QStringLiteral("/calibs/VNA_PR/calib_table.yaml");
        QFile::remove(table);
        calib().slotPostDeviceStartup();
        QCOMPARE(readAll(table), QByteArray("desc: device_id = path of last used calib file\n"));
    }
};

TOLVEX_TEST_MAIN(TestSPRCalibration)
#include "tst_sprcalibration.moc"
