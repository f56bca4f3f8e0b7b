// PR calibration data: ranges and their matches, type mask and part counter, source and display
// name, standard arrays, resampling, copying parts between calibrations, and the VCO tables.

#include "core/common/tscanpoint.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/prcalibvco.h"
#include "tests/support/assertexpect.h"
#include "tests/support/catalogue.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QFile>

using namespace ZData::PR::CAL;
using cf = std::complex<float>;

namespace {

// Casts a raw int to the mask type, so the tests can pass combined values such as 7 or 15 that no
// single enumerator names.
EPRCalibrationType type(int value)
{
    return static_cast<EPRCalibrationType>(value);
}

// Collects only the real parts of the first n values, so that one QCOMPARE against a
// QVector<float> checks a whole array prefix and ignores the imaginary parts.
QVector<float> realsOf(const std::complex<float>* values, int n)
{
    QVector<float> out;
    for (int i = 0; i < n; ++i)
        out.append(values[i].real());
    return out;
}

} // namespace

class TestPRCalibData : public QObject
{
    Q_OBJECT

private:
    // Every expected text below, such as "none" or "slot #3", is the English one; the catalogue
    // object lives as long as the test object does.
    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};

private Q_SLOTS:
    // The step is (stop - start) / (points - 1) in integer arithmetic: 2000000000 / 1000 =
    // 2000000, a single point gives 0 rather than a division by zero, and 10 / 3 truncates to 3.
    void rangeStep()
    {
        TPRCalibRange range;
        range.init(1000000000ull, 3000000000ull, 1001);
        QCOMPARE(range.step_hz, quint64(2000000));
        range.init(1000000000ull, 3000000000ull, 1);
        QCOMPARE(range.step_hz, quint64(0));
        range.init(1000000ull, 1000010ull, 4);
        QCOMPARE(range.step_hz, quint64(3));
    }

    // The expected match code is 1 for the same start, stop and points, 2 for the same span with
    // other points or a scan inside the range, and 3 for a scan reaching below or above the range.
    void rangeMatch_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("match");
        QTest::newRow("same") << 1e9 << 3e9 << 1000 << 1;
        QTest::newRow("same, other points") << 1e9 << 3e9 << 500 << 2;
        QTest::newRow("inside") << 1.5e9 << 2.5e9 << 1000 << 2;
        QTest::newRow("below") << 0.5e9 << 2e9 << 1000 << 3;
        QTest::newRow("above") << 2e9 << 3.5e9 << 1000 << 3;
    }

    void rangeMatch()
    {
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(int, points);
        QFETCH(int, match);
        PRCalibData data;
        data.initRange(0, 1000000000ull, 3000000000ull, 1000);
        // The step is derived from the row's values; for "same" it is 2e9 / 999, which matches
        // range 0 built with 1000 points.
        const TPRScanGeometry scan{start, stop, (stop - start) / (points - 1), points};
        data.updateRangeMatches(scan);
        QCOMPARE(int(data.getRange(0).getRangeMatch()), match);
        // An empty range is never evaluated.
        QCOMPARE(int(data.getRange(1).getRangeMatch()), 0);
    }

    void typeMaskAndPartCount()
    {
        PRCalibData data;
        QCOMPARE(data.displayName(), QStringLiteral("none"));
        QVERIFY(data.hasCalibrationType(EPRCalibrationType::FACTORY));
        QVERIFY(!data.isAutoSaveable());
        QVERIFY(data.isPartCounterDone());

        // Each pair is a mask and the expected part count: 7 gives 3, 15 gives 4, and 8 and 1 give
        // 1 each, which equals the number of set bits in each of these masks.
        const QList<QPair<int, int>> counts{{7, 3}, {15, 4}, {8, 1}, {1, 1}};
        for (const auto& c : counts) {
            data.setCalibrationType(type(c.first));
            QCOMPARE(int(data.getPartCounter().getCount()), c.second);
        }
        // Masks 7, 8 and 15 allow autosave, while 9, 3 and the empty mask 0 do not.
        const QList<QPair<int, bool>> saveable{{7, true}, {8, true}, {15, true}, {9, false}, {3, false}, {0, false}};
        for (const auto& s : saveable) {
            data.setCalibrationType(type(s.first));
            QCOMPARE(data.isAutoSaveable(), s.second);
        }
        // BASIC without OPEN leaves 6, and hasCalibrationType(BASIC) then fails, so the check
        // needs every bit of BASIC. Adding THROUGH then gives 6 | 8 = 14.
        data.setCalibrationType(EPRCalibrationType::BASIC);
        data.removeCalibrationType(EPRCalibrationType::OPEN);
        QCOMPARE(int(data.getCalibrationType()), 6);
        QVERIFY(!data.hasCalibrationType(EPRCalibrationType::BASIC));
        data.addCalibrationType(EPRCalibrationType::THROUGH);
        QCOMPARE(int(data.getCalibrationType()), 14);
        // The addresses are compared, so getRangeByType returns a reference to the stored range:
        // FULL maps to range 1 and LOAD to range 0.
        QCOMPARE(&data.getRangeByType(EPRCalibrationType::FULL), &data.getRange(1));
        QCOMPARE(&data.getRangeByType(EPRCalibrationType::LOAD), &data.getRange(0));
    }

    void sourceAndDisplayName()
    {
        PRCalibData data;
        // Preset 0 reads as no source at all. A loaded file resets the preset to -1 and shows only
        // its file name, without the directory.
        data.setLoadedPreset(3);
        QCOMPARE(data.displayName(), QStringLiteral("slot #3"));
        data.setLoadedPreset(0);
        QCOMPARE(data.displayName(), QStringLiteral("none"));
        data.setLoadedFile(QFile(QStringLiteral("/tmp/lab.cbinx")));
        QCOMPARE(data.displayName(), QStringLiteral("lab.cbinx"));
        QCOMPARE(data.getLoadedPreset(), -1);
        data.clearLoadedSource();
        QCOMPARE(data.displayName(), QStringLiteral("none"));
    }

    void standardArrays()
    {
        PRCalibData data;
        QVector<ZData::TScanPoint> points;
        for (int i = 0; i < 5; ++i)
            points.append(ZData::TScanPoint(quint64(i), cf(float(i), -float(i))));
        // Standard 1 holds SHORT. Writing 5 points from index 997 into the 1000-entry array keeps
        // only points 0 to 2 at indices 997 to 999, so index 997 gets (0,0) and index 999 gets
        // (2,-2).
        data.storeStandardPoints(EPRCalibrationType::SHORT, points, 997, 5); // cut at the array's end
        QCOMPARE(data.getStandard(1)[997], cf(0, 0));
        QCOMPARE(data.getStandard(1)[999], cf(2, -2));

        // Four little-endian single-precision floats are read as two (re, im) values into standard
        // 3 at indices 10 and 11, which the stream settings on both sides must agree on.
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out.setFloatingPointPrecision(QDataStream::SinglePrecision);
        out << 0.5f << -0.25f << 1.5f << 2.5f;
        QDataStream in(bytes);
        in.setByteOrder(QDataStream::LittleEndian);
        in.setFloatingPointPrecision(QDataStream::SinglePrecision);
        data.readStandardPart(in, 10, 2, 3);
        QCOMPARE(data.getStandard(3)[10], cf(0.5f, -0.25f));
        QCOMPARE(data.getStandard(3)[11], cf(1.5f, 2.5f));

        // Standard index 4 and the combined BASIC type both reach a null array and trip the
        // assert. Neither call may bump the revision.
        const quint64 before = data.revision();
        TolvexTest::expectAssert(QStringLiteral("(data_arr) != nullptr"));
        data.readStandardPart(in, 0, 1, 4);
        TolvexTest::expectAssert(QStringLiteral("(data_arr) != nullptr"));
        data.storeStandardPoints(EPRCalibrationType::BASIC, points, 0, 1);
        QCOMPARE(data.revision(), before);

        // clear() zeroes the mask, the standards and the ranges and leaves the kit name null, but
        // the part counter keeps the count of 4 that FULL set.
        data.setCalibrationType(EPRCalibrationType::FULL);
        data.initRange(0, 1, 2, 3);
        data.clear();
        QCOMPARE(int(data.getCalibrationType()), 0);
        QCOMPARE(data.getStandard(3)[10], cf(0, 0));
        QVERIFY(data.getRange(0).isEmpty());
        QVERIFY(data.getCalibKitName().isNull());
        QCOMPARE(int(data.getPartCounter().getCount()), 4); // the counter is not touched
    }

    void transferCursor()
    {
        PRCalibData data;
        // A range of 1000 points is sent in chunks of at most 508: first 0 to 507, then 492 from
        // 508. After the second chunk the range reports the transfer done, and reset clears that
        // flag.
        data.initRange(0, 1, 1000, 1000);
        quint16 start = 0;
        quint16 count = 0;
        data.advanceTransferCursor(0, start, count, 508);
        QCOMPARE(start, quint16(0));
        QCOMPARE(count, quint16(508));
        data.advanceTransferCursor(0, start, count, 508);
        QCOMPARE(start, quint16(508));
        QCOMPARE(count, quint16(492));
        QVERIFY(data.getRange(0).isTransferDone());
        data.resetTransferCursor();
        QVERIFY(!data.getRange(0).isTransferDone());
    }

    void resample()
    {
        const cf src[3] = {cf(1, 10), cf(3, 30), cf(7, 70)};
        std::array<cf, 1000> dst;
        dst.fill(cf(9, 9));
        // Three source points spread over five destination points interpolate linearly to 1, 2, 3,
        // 5 and 7, and the imaginary part follows (dst[3] = (5,50)). Index 5, which held 9, is
        // zeroed, so entries past the destination count are cleared.
        PRCalibData::resampleScanReplyArray(src, 3, dst.data(), 5);
        QCOMPARE(realsOf(dst.data(), 6), (QVector<float>{1, 2, 3, 5, 7, 0}));
        QCOMPARE(dst[3], cf(5, 50));

        // A single source point is repeated across the destination, and a null source zeroes the
        // destination.
        PRCalibData::resampleScanReplyArray(src, 1, dst.data(), 4);
        QCOMPARE(realsOf(dst.data(), 5), (QVector<float>{1, 1, 1, 1, 0}));
        PRCalibData::resampleScanReplyArray(nullptr, 3, dst.data(), 4);
        QCOMPARE(realsOf(dst.data(), 4), (QVector<float>{0, 0, 0, 0}));

        // Asking for 1200 destination points exceeds the 1000-entry capacity, so both counts are
        // clamped to 1000 with a warning. The copy is then one to one, and dst[999] = 999.
        std::array<cf, 1000> many;
        for (int i = 0; i < 1000; ++i)
            many[size_t(i)] = cf(float(i), 0);
        QTest::ignoreMessage(QtWarningMsg,
                             "PRCalibData::resampleScanReplyArray: clamped src/dst points from 1000/1200 to 1000/1000");
        PRCalibData::resampleScanReplyArray(many.data(), 1000, dst.data(), 1200);
        QCOMPARE(dst[999], cf(999, 0));
    }

    void copyPartFromFactory()
    {
        PRCalibData factory;
        // The factory's ranges span 1 to 3 GHz with 3 points, that is 1, 2 and 3 GHz. Standard 0
        // holds 1 to 3, standard 2 holds 10 to 30, and standard 3 holds 100 to 300.
        factory.initRange(0, 1000000000ull, 3000000000ull, 3);
        factory.initRange(1, 1000000000ull, 3000000000ull, 3);
        for (int i = 0; i < 3; ++i) {
            factory.setStandardValue(0, i, cf(float(i + 1), 0));
            factory.setStandardValue(2, i, cf(float(10 * (i + 1)), 0));
            factory.setStandardValue(3, i, cf(float(100 * (i + 1)), 0));
        }

        // Other frequencies: resampled by frequency.
        PRCalibData user;
        // The user's points at 1.5, 2 and 2.5 GHz interpolate by frequency from the factory's 1, 2
        // and 3 to 1.5, 2.0 and 2.5, while index 3 stays 0. The user's range and its SHORT mask
        // (2) are kept.
        user.initRange(0, 1500000000ull, 2500000000ull, 3);
        user.setCalibrationType(EPRCalibrationType::SHORT);
        user.copyCalibrationFrom(factory, EPRCalibrationType::OPEN);
        QCOMPARE(realsOf(user.getStandard(0), 4), (QVector<float>{1.5f, 2.0f, 2.5f, 0}));
        QCOMPARE(user.getRange(0).start_hz, quint64(1500000000));
        QCOMPARE(int(user.getCalibrationType()), 2); // the mask is the caller's

        // Same frequencies, other points: resampled by index.
        PRCalibData denser;
        // Over the same span, 5 points resample by index from 10, 20 and 30 to 10, 15, 20, 25 and
        // 30.
        denser.initRange(0, 1000000000ull, 3000000000ull, 5);
        denser.copyCalibrationFrom(factory, EPRCalibrationType::LOAD);
        QCOMPARE(realsOf(denser.getStandard(2), 5), (QVector<float>{10, 15, 20, 25, 30}));

        // An empty range takes the factory's.
        PRCalibData empty;
        empty.copyCalibrationFrom(factory, EPRCalibrationType::OPEN);
        QCOMPARE(empty.getRange(0).points, quint16(3));
        QCOMPARE(realsOf(empty.getStandard(0), 3), (QVector<float>{1, 2, 3}));

        // BASIC and THROUGH take the factory's ranges.
        user.copyCalibrationFrom(factory, EPRCalibrationType::BASIC);
        // A BASIC copy replaces the user's range 0 with the factory's, so the start moves back to
        // 1 GHz and the values are copied one to one.
        QCOMPARE(user.getRange(0).start_hz, quint64(1000000000));
        QCOMPARE(realsOf(user.getStandard(0), 3), (QVector<float>{1, 2, 3}));
        user.copyCalibrationFrom(factory, EPRCalibrationType::THROUGH);
        // THROUGH uses range 1 and standard 3, both taken from the factory unchanged.
        QCOMPARE(user.getRange(1).points, quint16(3));
        QCOMPARE(realsOf(user.getStandard(3), 3), (QVector<float>{100, 200, 300}));

        // A part copied from the same object stays as it is.
        const quint64 before = factory.revision();
        factory.copyCalibrationFrom(factory, EPRCalibrationType::OPEN);
        QCOMPARE(realsOf(factory.getStandard(0), 3), (QVector<float>{1, 2, 3}));
        QCOMPARE(factory.revision(), before);
    }

    void vcoTables()
    {
        PRCalibVCO vco;
        // Each table holds 2037 + 1220 = 3257 points, sent in two chunks. Only tables 0 and 1
        // exist, so table 2 is null.
        QVERIFY(!vco.isTransferDone());
        quint16 start = 0;
        quint16 count = 0;
        vco.advanceTransferCursor(start, count, 2037);
        QCOMPARE(start, quint16(0));
        QCOMPARE(count, quint16(2037));
        vco.advanceTransferCursor(start, count, 2037);
        QCOMPARE(start, quint16(2037));
        QCOMPARE(count, quint16(1220));
        QVERIFY(vco.isTransferDone());
        QVERIFY(vco.getTable(2) == nullptr);

        // The bytes hold four interleaved pairs, (1,-1) through (4,-4), with each point read as a
        // table 0 byte followed by a table 1 byte.
        QByteArray bytes;
        for (int i = 0; i < 4; ++i)
            bytes.append(char(i + 1)).append(char(-(i + 1)));
        QDataStream in(bytes);
        TolvexTest::expectAssert(QStringLiteral("(start_idx + length) <= POINTS_CAPACITY"));
        // Starting two points before capacity with length 4 asserts and is cut to two points, so
        // the last entry gets the second pair: 2 and -2.
        vco.readPart(in, PRCalibVCO::POINTS_CAPACITY - 2, 4); // cut to the tables
        QCOMPARE(int(vco.getTable(0)[PRCalibVCO::POINTS_CAPACITY - 1]), 2);
        QCOMPARE(int(vco.getTable(1)[PRCalibVCO::POINTS_CAPACITY - 1]), -2);

        // clear() zeroes both tables and resets the transfer-done flag.
        vco.clear();
        QVERIFY(!vco.isTransferDone());
        QCOMPARE(int(vco.getTable(0)[PRCalibVCO::POINTS_CAPACITY - 1]), 0);
    }
};

TOLVEX_TEST_MAIN(TestPRCalibData)
#include "tst_prcalibdata.moc"
