// VR calibration records: type bits and their printer, the range (step, match, transfer parts), the
// VCO tables, copying standards between records of equal and different ranges, and the stream
// operations that never store outside the arrays.

#include "core/common/tscanpoint.h"
#include "core/services/VR/cal/vrcalibdata.h"
#include "tests/support/assertexpect.h"
#include "tests/support/catalogue.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>

using namespace ZData::VR::CAL;
using ZData::VNA::CAL::TScanGeometry;
using cf = std::complex<float>;

namespace {

// Reads only the real parts of the first n entries; the tests store real-only values.
QVector<float> realsOf(const std::complex<float>* entries, int n)
{
    QVector<float> reals;
    for (int i = 0; i < n; ++i)
        reals.append(entries[i].real());
    return reals;
}

QVector<ZData::TScanPoint> pointsOf(const QVector<float>& reals)
{
    QVector<ZData::TScanPoint> points;
    for (const float r : reals)
        points.append(ZData::TScanPoint(0, cf(r, 0.0f)));
    return points;
}

// Little-endian byte order and 4-byte floats must be set the same way on the writer and the
// reader, or the values are misread.
void setupStream(QDataStream& stream)
{
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
}

} // namespace

class TestVRCalibData : public QObject
{
    Q_OBJECT

private:
    // The expected printer and display texts below are English.
    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};

private Q_SLOTS:
    void newRecordAndTypeBits()
    {
        VRCalibData data;
        // A new record prints as factory type over an empty range.
        QCOMPARE(data.toString(), QStringLiteral("bw idx: 0, calib type: EVRCalibrationType::FACTORY\n"
                                                 "calib range: start: 0, stop: 0, points: 0\n"));
        QCOMPARE(data.displayName(), QStringLiteral("none"));
        QCOMPARE(data.getVersion().toString(), QStringLiteral("1.0.0"));
        // Part counter 0 starts at 0 and part counter 1 holds a count of 3, while the VCO's two
        // counters hold 1 and 2. Index 2 does not exist: reading it gives 0xFFFFFFFF and advancing
        // it fails.
        QCOMPARE(data.getPartCounter(0), 0u);
        QCOMPARE(data.partCounter(1).getCount(), 3u);
        QCOMPARE(data.getVCO().partCounter(0).getCount(), 1u);
        QCOMPARE(data.getVCO().partCounter(1).getCount(), 2u);
        QCOMPARE(data.getPartCounter(2), 0xFFFFFFFFu);
        QVERIFY(!data.advancePartCounter(2));

        // FACTORY reads as present for every mask from 0 to 7, FULL and isFullCalibration only for
        // 7 (all three bits), and isFactory only for 0.
        for (quint8 mask = 0; mask < 8; ++mask) {
            data.setCalibrationType(mask);
            QVERIFY(data.hasCalibrationType(EVRCalibrationType::FACTORY));
            QCOMPARE(data.hasCalibrationType(EVRCalibrationType::FULL), mask == 7);
            QCOMPARE(data.isFullCalibration(), mask == 7);
            QCOMPARE(data.isFactory(), mask == 0);
        }
        data.setCalibrationType(EVRCalibrationType::OPEN);
        data.addCalibrationType(EVRCalibrationType::SHORT);
        QCOMPARE(data.getCalibrationType(), quint8(3));
        // OPEN plus SHORT makes 3, which matches no enumerator, so the printer warns and prints
        // the bare number.
        QTest::ignoreMessage(QtWarningMsg,
                             "EnumPrinter >> got unknown value of [ N5ZData2VR3CAL18EVRCalibrationTypeE ]: 3");
        QVERIFY(data.toString().startsWith(QStringLiteral("bw idx: 0, calib type: 3\n")));
        // Removing OPEN leaves 2, so OPEN is bit 1 and SHORT bit 2.
        data.removeCalibrationType(EVRCalibrationType::OPEN);
        QCOMPARE(data.getCalibrationType(), quint8(2));

        QCOMPARE(EnumPrinter::toString(VRCalibVCO::EVCOType::RF), QStringLiteral("EVCOType::RF"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^EnumPrinter >> got unknown value of .*EVCOType.*: 5$")));
        // An out-of-range VCO type also prints as its number after a warning.
        QCOMPARE(EnumPrinter::toString(VRCalibVCO::EVCOType(5)), QStringLiteral("5"));
    }

    void displayNameFollowsSource()
    {
        VRCalibData data;
        // Slot 0 counts as no slot, so the name stays "none".
        data.setLoadedSlot(0);
        QCOMPARE(data.displayName(), QStringLiteral("none"));
        data.setLoadedSlot(2);
        QCOMPARE(data.displayName(), QStringLiteral("slot #2"));
        // Setting a file resets the slot to −1 and names the record after the file name only.
        // Setting a slot afterwards clears the file name again, so the two sources never coexist.
        data.setLoadedFile(QFile(QStringLiteral("/some/dir/lab.cbinx")));
        QCOMPARE(data.displayName(), QStringLiteral("lab.cbinx"));
        QCOMPARE(data.getLoadedSlot(), -1);
        data.setLoadedSlot(3);
        QVERIFY(data.getLoadedFileName().isEmpty());
        data.clearLoadedSource();
        QCOMPARE(data.displayName(), QStringLiteral("none"));
    }

    void rangeStep_data()
    {
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("stop");
        QTest::addColumn<int>("points");
        QTest::addColumn<quint64>("step");
        // 2 GHz over 1000 intervals gives 2 MHz; one or no points give a step of 0. 10 Hz over 3
        // intervals gives 3, whole hertz rounded down.
        QTest::newRow("1001 points") << quint64(1000000000) << quint64(3000000000) << 1001 << quint64(2000000);
        QTest::newRow("one point") << quint64(1000000000) << quint64(3000000000) << 1 << quint64(0);
        QTest::newRow("no points") << quint64(0) << quint64(0) << 0 << quint64(0);
        QTest::newRow("whole hertz") << quint64(1000000) << quint64(1000010) << 4 << quint64(3);
    }

    void rangeStep()
    {
        QFETCH(quint64, start);
        QFETCH(quint64, stop);
        QFETCH(int, points);
        QFETCH(quint64, step);
        VRCalibData data;
        data.initRange(start, stop, quint16(points));
        QCOMPARE(data.getRange().getStep(), step);
        QCOMPARE(data.getRange().isEmpty(), points == 0);
    }

    void rangeMatch_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("match");
        // 1 means the scan equals the calibration range, 2 that it lies within it with different
        // points or bounds, and 3 that it reaches below or above it.
        QTest::newRow("same scan") << 1e9 << 3e9 << 1000 << 1;
        QTest::newRow("other points") << 1e9 << 3e9 << 500 << 2;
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
        VRCalibData data;
        QCOMPARE(int(data.getRange().getRangeMatch()), 0);
        // Before a range exists the match is not evaluated and stays 0.
        data.updateRangeMatch(TScanGeometry{start, stop, 0.0, points}); // no range yet: not evaluated
        QCOMPARE(int(data.getRange().getRangeMatch()), 0);
        data.initRange(1000000000, 3000000000, 1000);
        data.updateRangeMatch(TScanGeometry{start, stop, (stop - start) / (points - 1), points});
        QCOMPARE(int(data.getRange().getRangeMatch()), match);
        data.clear();
        QVERIFY(data.getRange().isEmpty());
        // Clearing empties the range but keeps the last match value.
        QCOMPARE(int(data.getRange().getRangeMatch()), match);
    }

    void clearAndClearData()
    {
        VRCalibData data;
        data.initRange(1000000000, 3000000000, 3);
        data.setBandwidthIdx(4);
        data.setCalibrationType(EVRCalibrationType::FULL);
        data.setStandardValue(EVRCalibrationType::LOAD, 2, cf(0.5f, 0.5f));
        data.getVCO().getTable(VRCalibVCO::EVCOType::LO)[10] = 9;
        data.setLoadedSlot(2);

        // clearData resets the type bits, the standards and the loaded source, but keeps the
        // range, the bandwidth index and the VCO tables. clear resets those as well.
        data.clearData();
        QCOMPARE(data.getCalibrationType(), quint8(0));
        QCOMPARE(data.getStandardData(EVRCalibrationType::LOAD)[2], cf(0, 0));
        QCOMPARE(data.getLoadedSlot(), -1);
        QCOMPARE(int(data.getRange().getPoints()), 3);
        QCOMPARE(int(data.getBandwidthIdx()), 4);
        QCOMPARE(int(data.getVCO().getTable(VRCalibVCO::EVCOType::LO)[10]), 9);

        data.clear();
        QCOMPARE(int(data.getRange().getPoints()), 0);
        QCOMPARE(int(data.getBandwidthIdx()), 0);
        QCOMPARE(int(data.getVCO().getTable(VRCalibVCO::EVCOType::LO)[10]), 0);
    }

    void transferParts_data()
    {
        QTest::addColumn<bool>("vco");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("part_size");
        QTest::addColumn<QVector<int>>("lengths"); // lengths of the parts until done, then one more call
        // 250 points in parts of 40: six full parts and a last one of 10, then a zero-length part
        // once done. Both VCO rows add up to 3257 entries, whatever the calibration's point count.
        QTest::newRow("data 250/40") << false << 250 << 40 << QVector<int>{40, 40, 40, 40, 40, 40, 10, 0};
        QTest::newRow("vco 1002") << true << 0 << 1002 << QVector<int>{1002, 1002, 1002, 251, 0};
        QTest::newRow("vco 501") << true << 0 << 501 << QVector<int>{501, 501, 501, 501, 501, 501, 251, 0};
    }

    void transferParts()
    {
        QFETCH(bool, vco);
        QFETCH(int, points);
        QFETCH(int, part_size);
        QFETCH(QVector<int>, lengths);
        VRCalibData data;
        data.initRange(1000000000, 3000000000, quint16(points));
        int expected_start = 0;
        for (int k = 0; k < lengths.size(); ++k) {
            // The done flag is false before every call except the final one, which follows the
            // part that reached the end.
            const bool done_before = vco ? data.getVCO().isTransferDone() : data.getRange().isTransferDone();
            QCOMPARE(done_before, k == lengths.size() - 1);
            // 0xFFFF sentinels show that each call writes both outputs.
            quint16 start = 0xFFFF;
            quint16 length = 0xFFFF;
            if (vco)
                data.getVCO().nextTransferPart(start, length, quint16(part_size));
            else
                data.nextTransferPart(start, length, quint16(part_size));
            // Each part starts where the previous one ended, so the starts are running sums of the
            // lengths.
            QCOMPARE(int(start), expected_start);
            QCOMPARE(int(length), lengths[k]);
            expected_start += length;
        }
        data.resetTransferCursor();
        data.getVCO().resetTransferCursor();
        QCOMPARE(int(data.getRange().getCursor()), 0);
        QCOMPARE(int(data.getVCO().getCursor()), 0);
    }

    void copyFrom_data()
    {
        QTest::addColumn<quint64>("own_start");
        QTest::addColumn<quint64>("own_stop");
        QTest::addColumn<int>("own_points");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<float>>("open");
        QTest::addColumn<QVector<float>>("load");
        QTest::addColumn<int>("points_after");
        // The user range of 1.5 to 2.5 GHz interpolates the source's 1, 2, 3 (at 1, 2, 3 GHz) to
        // 1.5, 2, 2.5. Type 1 copies only the open, so the load stays 0.
        QTest::newRow("other range, resampled") << quint64(1500000000) << quint64(2500000000) << 3 << 1
                                                << QVector<float>{1.5f, 2.0f, 2.5f} << QVector<float>{0, 0, 0} << 3;
        QTest::newRow("empty range takes src's") << quint64(0) << quint64(0) << 0 << 1
                                                 << QVector<float>{1, 2, 3} << QVector<float>{0, 0, 0} << 3;
        QTest::newRow("same range by index") << quint64(1000000000) << quint64(3000000000) << 3 << 1
                                             << QVector<float>{1, 2, 3} << QVector<float>{0, 0, 0} << 3;
        // 0.5 to 3.5 GHz in 1 GHz steps: the outer points are held at 1 and 3, and the inner ones
        // interpolate to 1.5 and 2.5.
        QTest::newRow("more points, held at the ends")
            << quint64(500000000) << quint64(3500000000) << 4 << 1 << QVector<float>{1, 1.5f, 2.5f, 3}
            << QVector<float>{0, 0, 0, 0} << 4;
        // A full copy takes the source's range (3 points instead of 5), every standard and the VCO
        // tables; mask 3 matches no single type and copies nothing.
        QTest::newRow("full takes everything") << quint64(1500000000) << quint64(2500000000) << 5 << 7
                                               << QVector<float>{1, 2, 3} << QVector<float>{7, 8, 9} << 3;
        QTest::newRow("mask 3 copies nothing") << quint64(1500000000) << quint64(2500000000) << 3 << 3
                                               << QVector<float>{0, 0, 0} << QVector<float>{0, 0, 0} << 3;
        QTest::newRow("factory copies nothing") << quint64(0) << quint64(0) << 0 << 0 << QVector<float>{}
                                                << QVector<float>{} << 0;
    }

    void copyFrom()
    {
        QFETCH(quint64, own_start);
        QFETCH(quint64, own_stop);
        QFETCH(int, own_points);
        QFETCH(int, type);
        QFETCH(QVector<float>, open);
        QFETCH(QVector<float>, load);
        QFETCH(int, points_after);

        VRCalibData factory;
        // Source record from 1 to 3 GHz in 3 points, with open 1, 2, 3 and load 7, 8, 9. It also
        // has a VCO entry, a bandwidth index and a kit name, so that each can be checked as copied
        // or not.
        factory.initRange(1000000000, 3000000000, 3);
        factory.setStandardDataPart(EVRCalibrationType::OPEN, pointsOf({1, 2, 3}), 0, 3);
        factory.setStandardDataPart(EVRCalibrationType::LOAD, pointsOf({7, 8, 9}), 0, 3);
        factory.getVCO().getTable(VRCalibVCO::EVCOType::RF)[5] = -4;
        factory.setBandwidthIdx(6);
        factory.setCalibKitName(QStringLiteral("kit"));

        VRCalibData user;
        user.initRange(own_start, own_stop, quint16(own_points));
        user.setCalibrationType(EVRCalibrationType::SHORT);
        user.copyFrom(factory, EVRCalibrationType(type));
        QCOMPARE(int(user.getRange().getPoints()), points_after);
        QCOMPARE(realsOf(user.getStandardData(EVRCalibrationType::OPEN), open.size()), open);
        QCOMPARE(realsOf(user.getStandardData(EVRCalibrationType::LOAD), load.size()), load);
        // Only a full copy (7) brings the VCO tables across.
        QCOMPARE(int(user.getVCO().getTable(VRCalibVCO::EVCOType::RF)[5]), type == 7 ? -4 : 0);
        // The SHORT bit set before the copy survives; bandwidth index and kit name are never
        // copied either.
        QCOMPARE(user.getCalibrationType(), quint8(2)); // the type bits are never copied
        QCOMPARE(int(user.getBandwidthIdx()), 0);
        QVERIFY(user.getCalibKitName().isEmpty());

        // A record copied from itself stays as it is.
        const quint64 before = factory.revision();
        // A self-copy must neither change the values nor bump the revision.
        factory.copyFrom(factory, EVRCalibrationType::OPEN);
        QCOMPARE(realsOf(factory.getStandardData(EVRCalibrationType::OPEN), 3), (QVector<float>{1, 2, 3}));
        QCOMPARE(factory.revision(), before);
    }

    void standardArrays()
    {
        VRCalibData data;
        data.initRange(1000000000, 3000000000, 3);
        const quint64 before = data.revision();
        // Two values into a 3-point record fill the first two and leave the third at 0. The write
        // bumps the revision and sets the SHORT bit.
        data.setStandardData(EVRCalibrationType::SHORT, pointsOf({-1, -2}));
        QVERIFY(data.revision() != before);
        QCOMPARE(data.getCalibrationType(), quint8(2));
        QCOMPARE(realsOf(data.getStandardData(EVRCalibrationType::SHORT), 3), (QVector<float>{-1, -2, 0}));

        // A part reaching past the array stores what fits.
        data.setStandardDataPart(EVRCalibrationType::OPEN, pointsOf({4, 5, 6}), 998, 3);
        QCOMPARE(data.getStandardData(EVRCalibrationType::OPEN)[999], cf(5, 0));
        QCOMPARE(data.getCalibrationType(), quint8(2));

        // Clearing a standard also clears its type bit.
        data.clearStandardData(EVRCalibrationType::SHORT);
        QCOMPARE(data.getCalibrationType(), quint8(0));
        QCOMPARE(data.getStandardData(EVRCalibrationType::SHORT)[0], cf(0, 0));

        // A type that names no array stores nothing.
        QVERIFY(data.getStandardData(EVRCalibrationType::FULL) == nullptr);
        TolvexTest::expectAssert(QStringLiteral("(data_arr) != nullptr"));
        data.setStandardDataPart(EVRCalibrationType::FULL, pointsOf({1}), 0, 1);
        TolvexTest::expectAssert(QStringLiteral("(data_arr) != nullptr"));
        data.setStandardData(EVRCalibrationType(3), pointsOf({1}));
        QCOMPARE(data.getCalibrationType(), quint8(0));
    }

    void streamParts()
    {
        VRCalibData data;
        data.initRange(1000000000, 3000000000, 1000);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            setupStream(out);
            // The stream holds 6 floats per point (open, short, load as real and imaginary pairs),
            // then LO/RF byte pairs and a 77 tail.
            for (int i = 0; i < 3; ++i)
                for (int v = 0; v < 6; ++v)
                    out << float(10 * i + v);
            out << qint8(1) << qint8(-1) << qint8(2) << qint8(-2) << qint8(3) << qint8(-3) << qint8(77);
        }
        QDataStream in(bytes);
        setupStream(in);
        // Three points from 998: the third lies past the arrays, is read and dropped.
        TolvexTest::expectAssert(QStringLiteral("(start_idx+length) <= _range.getPoints()"));
        // Point 998 takes floats 0 to 5, so open is (0, 1). Point 999 takes 10 to 15, giving a
        // short of (12, 13) and a load of (14, 15). Floats 20 to 25 are read and discarded.
        data.readStandardsPart(in, 998, 3);
        QCOMPARE(data.getStandardData(EVRCalibrationType::OPEN)[998], cf(0, 1));
        QCOMPARE(data.getStandardData(EVRCalibrationType::SHORT)[999], cf(12, 13));
        QCOMPARE(data.getStandardData(EVRCalibrationType::LOAD)[999], cf(14, 15));
        // VCO pairs past the tables are read and dropped too: the stream stays aligned.
        TolvexTest::expectAssert(QStringLiteral("(start_idx + length) <= POINTS_CAPACITY"));
        // The pairs (1, −1) and (2, −2) land in the last two table entries, and (3, −3) is
        // consumed and dropped. Reading 77 next proves the stream stayed aligned.
        data.getVCO().readPart(in, VRCalibVCO::POINTS_CAPACITY - 2, 3);
        QCOMPARE(int(data.getVCO().getTable(VRCalibVCO::EVCOType::LO)[VRCalibVCO::POINTS_CAPACITY - 1]), 2);
        QCOMPARE(int(data.getVCO().getTable(VRCalibVCO::EVCOType::RF)[VRCalibVCO::POINTS_CAPACITY - 1]), -2);
        qint8 tail = 0;
        in >> tail;
        QCOMPARE(int(tail), 77);

        QByteArray written;
        {
            QDataStream out(&written, QIODevice::WriteOnly);
            setupStream(out);
            // Index 999's load goes out as 14 and 15, and index 1000 as two zeros.
            data.writeStandardPart(out, 999, 2, EVRCalibrationType::LOAD); // the entry past the array goes out as 0
            data.getVCO().writePart(out, VRCalibVCO::POINTS_CAPACITY - 1, 1, VRCalibVCO::EVCOType::RF);
            TolvexTest::expectAssert(QStringLiteral("(vco_arr) != nullptr"));
            // Type 2 names no VCO table, so nothing is written; atEnd confirms that the RF byte −2
            // was the last thing in the stream.
            data.getVCO().writePart(out, 0, 1, VRCalibVCO::EVCOType(2));
        }
        QDataStream check(written);
        setupStream(check);
        float v[4] = {};
        qint8 rf = 0;
        check >> v[0] >> v[1] >> v[2] >> v[3] >> rf;
        QCOMPARE(v[0], 14.0f);
        QCOMPARE(v[1], 15.0f);
        QCOMPARE(v[2], 0.0f);
        QCOMPARE(v[3], 0.0f);
        QCOMPARE(int(rf), -2);
        QVERIFY(check.atEnd());
    }
};

TOLVEX_TEST_MAIN(TestVRCalibData)
#include "tst_vrcalibdata.moc"
