/*
 * Checks TVersion parsing, ordering and text, and the arithmetic and unit conversion of
 * TFrequency, mostly through data-driven rows. A TVersion needs exactly three non-empty
 * dot-separated parts. Text with fewer or more parts, or empty text, gives a failed version whose
 * parts are all 0xFFFFFFFF. A TFrequency is built from a unit in hertz and a count. The rows show
 * how it is compared, added, subtracted, halved and converted, and which doubles toWholeHz
 * truncates and which give 0.
 */
#include "core/common/tfrequency.h"
#include "core/common/tversion.h"
#include "tests/support/testmain.h"

#include <limits>

using ZCommon::TFrequency;
using ZCommon::TVersion;

class TestValueTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void environmentIsPrivate()
    {
        QVERIFY(TolvexTest::appDataDir().startsWith(TolvexTest::testRoot()));
        QVERIFY(TolvexTest::appDataDir().endsWith(QStringLiteral("Peldar/TolvexVL")));
    }

    void versionParsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<quint32>("major");
        QTest::addColumn<quint32>("minor");
        QTest::addColumn<quint32>("patch");

        // All-ones quint32, the value every part of a failed version holds.
        const quint32 f = 0xFFFFFFFFu;
        QTest::newRow("plain") << "2.11.10" << false << 2u << 11u << 10u;
        QTest::newRow("two parts") << "2.11" << true << f << f << f;
        QTest::newRow("four parts") << "2.11.10.1" << true << f << f << f;
        QTest::newRow("letters") << "a.b.c" << false << 0u << 0u << 0u;
        // The doubled dot leaves an empty part that is dropped, so three numbers remain.
        QTest::newRow("empty part skipped") << "2..11.10" << false << 2u << 11u << 10u;
        QTest::newRow("negative major") << "-1.0.0" << false << f << 0u << 0u;
        QTest::newRow("failed text overflows") << "4294967295.4294967295.4294967295" << false << 0u << 0u << 0u;
        // "10-beta" does not read as a number and gives 0 without failing the version.
        QTest::newRow("trailing letters") << "1.2.10-beta" << false << 1u << 2u << 0u;
        QTest::newRow("empty") << "" << true << f << f << f;
    }

    void versionParsing()
    {
        QFETCH(QString, text);
        QFETCH(bool, failed);
        const TVersion v(text);
        QCOMPARE(v.isFailed(), failed);
        QTEST(v.major(), "major");
        QTEST(v.minor(), "minor");
        QTEST(v.patch(), "patch");
    }

    void versionOrderAndText()
    {
        QCOMPARE(TVersion::failed().toString(), QStringLiteral("4294967295.4294967295.4294967295"));
        // "-1" reads as 0xFFFFFFFF, so this version orders above 2.0.0.
        QVERIFY(TVersion(QStringLiteral("-1.0.0")) > TVersion(2, 0, 0));
        QVERIFY(TVersion::failed() > TVersion(99, 99, 99));
        QVERIFY(TVersion::failed() == TVersion::failed());
        QVERIFY(TVersion(QVector<quint32>{1, 2}).isFailed());
        QVERIFY(TVersion(QVector<quint32>{1, 2, 3, 4}).isFailed());
        QCOMPARE(TVersion(QVector<quint32>{1, 2, 3}), TVersion(1, 2, 3));
        // Parts compare in turn, major first, so the minor part decides here.
        QVERIFY(TVersion(2, 10, 5) < TVersion(2, 11, 0));
        QVERIFY(TVersion(2, 11, 10) <= TVersion(2, 11, 10));
        QVERIFY(TVersion::zero().isZero());
    }

    void frequency()
    {
        // The unit in hertz comes first and the count second: 2.5 times 1 000 000 Hz is 2 500 000
        // Hz.
        const TFrequency f(1000000, 2.5);
        QCOMPARE(f.toHz(), 2500000.0);
        QCOMPARE(f.toGHz(), 0.0025);
        QCOMPARE(f.toKHz(), 2500.0);
        // 2 500 000.5 Hz truncates to 2 500 000 whole hertz.
        QCOMPARE((f + TFrequency::fromHz(0.5)).toWholeHz(), quint64(2500000));
        QCOMPARE(f.half().toHz(), 1250000.0);

        const TFrequency nan = TFrequency::fromHz(std::numeric_limits<double>::quiet_NaN());
        QVERIFY(!(nan < f));
        QVERIFY(!(nan > f));
        QVERIFY(!(nan == f));
        // Against NaN, <, > and == are all false, yet <= and >= are true, and the tests pin that.
        QVERIFY(nan <= f);
        QVERIFY(nan >= f);
        QVERIFY(nan != f);
    }

    void frequencyArithmetic()
    {
        const TFrequency ghz(1000000000, 2.5);
        QCOMPARE(ghz.toHz(), 2500000000.0);
        QCOMPARE(ghz.toMHz(), 2500.0);
        // 2.5 GHz minus 500 times 1 MHz leaves 2 GHz.
        QCOMPARE((ghz - TFrequency(1000000, 500.0)).toGHz(), 2.0);
        QVERIFY(TFrequency::zero() == TFrequency::fromHz(0.0));

        TFrequency f = TFrequency::fromHz(100.0);
        f += TFrequency::fromHz(50.0);
        f -= TFrequency::fromHz(20.0);
        QCOMPARE(f.toHz(), 130.0);
        const TFrequency& same = f;
        // Assigning through a reference to itself must leave 130 Hz intact.
        f = same; // self-assignment
        QCOMPARE(f.toHz(), 130.0);
        QCOMPARE(TFrequency::fromHz(3.0).half().toHz(), 1.5);
    }

    void frequencyWholeHz_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<quint64>("whole");
        // In-range values truncate toward zero, so 2.9 gives 2.
        QTest::newRow("truncated") << 2.9 << quint64(2);
        QTest::newRow("exact") << 2500000.0 << quint64(2500000);
        QTest::newRow("negative") << -1.0 << quint64(0);
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << quint64(0);
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << quint64(0);
        // 1e20 exceeds the quint64 maximum of about 1.8e19, so it gives 0, the same as negative,
        // NaN and infinite input.
        QTest::newRow("too large") << 1e20 << quint64(0);
        QTest::newRow("largest double below 2^64") << 18446744073709549568.0 << quint64(18446744073709549568ull);
    }

    void frequencyWholeHz()
    {
        QFETCH(double, hz);
        QTEST(TFrequency::fromHz(hz).toWholeHz(), "whole");
    }
};

TOLVEX_TEST_MAIN(TestValueTypes)
#include "tst_valuetypes.moc"
