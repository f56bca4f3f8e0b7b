// Error correction of PR sweeps: the three-term S11 model with ideal and kit standards, the S21
// normalisation, the calibration lookup (interpolation, band edges, integer steps) and the kept
// per-index terms.

#include "core/services/PR/cal/prcalibcorrection.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/tprcalibkit.h"
#include "tests/support/messagecapture.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using namespace ZData::PR::CAL;
using cf = std::complex<float>;

namespace {

// Edge frequencies in Hz handed to applyS21 by the lookup and kept-terms cases; the 100 MHz entry
// falls inside their 95–105 MHz and 90–110 MHz calibrations, so points on either side of it
// resolve differently.
const QVector<quint64> kEdges100 = {3000000ull, 100000000ull, 6200000000ull};

// Scan and calibration ranges of the kit cases: 2000–3000 MHz, 2 points (entry 0 at 2 GHz).
TPRScanGeometry twoGigScan()
{
    // Fields are start, stop, step and points, in the order geometry uses; two points 1 GHz apart
    // put entry 0 exactly at 2 GHz.
    return {2e9, 3e9, 1e9, 2};
}

TPRScanGeometry geometry(double start, double stop, int points)
{
    // The step is the span over points - 1, e.g. 1e9 to 3e9 over 300 points gives about 6.69 MHz;
    // one point or fewer gets step 0 instead of dividing by zero.
    return {start, stop, points > 1 ? (stop - start) / (points - 1) : 0.0, points};
}

QVector<ZData::TScanPoint> pointsOf(const QVector<cf>& values)
{
    QVector<ZData::TScanPoint> points;
    for (const cf& v : values)
        points.append(ZData::TScanPoint(0, v));
    return points;
}

// Calibration whose range 0 (and 1) equals the scan, every entry holding the given standards.
void fillUniform(PRCalibData& data, const TPRScanGeometry& scan, cf o, cf s, cf l, cf t)
{
    // Ranges 0 and 1 both take the scan's own bounds and count, so each scan point lands exactly
    // on a calibration entry. Standard indices are used throughout this file as 0 open, 1 short, 2
    // load and 3 through.
    data.initRange(0, quint64(scan.start_hz), quint64(scan.stop_hz), quint16(scan.points));
    data.initRange(1, quint64(scan.start_hz), quint64(scan.stop_hz), quint16(scan.points));
    for (int i = 0; i < scan.points; ++i) {
        data.setStandardValue(0, i, o);
        data.setStandardValue(1, i, s);
        data.setStandardValue(2, i, l);
        data.setStandardValue(3, i, t);
    }
}

bool close(cf a, cf b, float tol)
{
    // Compares real and imaginary parts separately, not the complex distance; a tolerance of 0
    // demands exact equality.
    return std::abs(a.real() - b.real()) <= tol && std::abs(a.imag() - b.imag()) <= tol;
}

QByteArray labKit()
{
    // Kit text written to disk in initTestCase and parsed by TPRCalibKit::load; its short, open
    // and load values give the model values checked in kitModels at 2 GHz.
    return "Short:\n  L0 (E-12) H: 5\n  Offset delay (ps): 10\n"
           "Open:\n  C0 (E-15) F: 40\n  Offset delay (ps): 12\n"
           "Load:\n  Resistance (Ohm): 50\n"
           "Through:\n  Offset delay (ps): 50\n";
}

} // namespace

// Needed so complex values can be QTest column types in the s11 and s21 case tables.
Q_DECLARE_METATYPE(cf)

class TestPRCalibCorrection : public QObject
{
    Q_OBJECT

private:
    // Holds the kit files for the whole run; kitOf reuses one file name and truncates it on each
    // call.
    QTemporaryDir _dir;
    // Loaded once and shared by several slots; slots that alter coefficients work on copies so the
    // others keep the file's values.
    TPRCalibKit _kit;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        const QString path = _dir.filePath(QStringLiteral("lab.yaml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(labKit());
        file.close();
        QVERIFY(_kit.load(path));
    }

    void s11_data()
    {
        QTest::addColumn<cf>("open");
        QTest::addColumn<cf>("shrt");
        QTest::addColumn<cf>("load");
        QTest::addColumn<cf>("measured");
        QTest::addColumn<bool>("with_kit");
        QTest::addColumn<cf>("expected");
        QTest::addColumn<float>("tolerance");

        // With open +1, short -1 and load 0 the solved terms are the identity, so the point must
        // come back bit for bit, hence tolerance 0.
        QTest::newRow("ideal standards leave the point") << cf(1, 0) << cf(-1, 0) << cf(0, 0) << cf(0.3f, 0.4f)
                                                         << false << cf(0.3f, 0.4f) << 0.0f;
        QTest::newRow("measured standards") << cf(0.9f, 0.2f) << cf(-0.7f, 0.1f) << cf(0.05f, -0.02f)
                                            << cf(0.3f, 0.4f) << false << cf(0.3988727f, 0.4926324f) << 2e-6f;
        // Standards chosen so a 25 ohm load is recovered: its reflection against 50 ohm is (25 -
        // 50) / (25 + 50) = -1/3.
        QTest::newRow("known error box, 25 ohm")
            << cf(1.0530769f, -0.0753846f) << cf(-0.7623711f, 0.1078351f) << cf(0.05f, -0.02f)
            << cf(-0.2397269f, 0.0169311f) << false << cf(-0.3333333f, 0.0f) << 1e-5f;
        // Standards taken through the kit's 2 GHz models recover (0.2, 0.3); the next row feeds
        // the same numbers without the kit and gets a different point, which shows the kit models
        // are actually applied.
        QTest::newRow("kit at 2 GHz") << cf(0.9678924f, -0.4616655f) << cf(-0.7062091f, 0.2868596f)
                                      << cf(0.05f, -0.02f) << cf(0.2506303f, 0.2393218f) << true << cf(0.2f, 0.3f)
                                      << 1e-5f;
        QTest::newRow("same box without the kit")
            << cf(0.9678924f, -0.4616655f) << cf(-0.7062091f, 0.2868596f) << cf(0.05f, -0.02f)
            << cf(0.2506303f, 0.2393218f) << false << cf(0.0979549f, 0.3402988f) << 1e-5f;
    }

    void s11()
    {
        QFETCH(cf, open);
        QFETCH(cf, shrt);
        QFETCH(cf, load);
        QFETCH(cf, measured);
        QFETCH(bool, with_kit);
        QFETCH(cf, expected);
        QFETCH(float, tolerance);

        PRCalibData data;
        const TPRScanGeometry scan = twoGigScan();
        fillUniform(data, scan, open, shrt, load, cf(1, 0));
        // Point 0 lies at 2 GHz, where the kit's models are known.
        QVector<ZData::TScanPoint> points = pointsOf({measured});
        PRCalibCorrection correction;
        // Empty edge list; the kit pointer is null when the row asks for ideal standards.
        correction.applyS11(data, scan, {}, with_kit ? &_kit : nullptr, points, 0, 1);
        for (const ZData::TScanPoint& p : points) {
            QVERIFY2(close(p.value, expected, tolerance),
                     qPrintable(QStringLiteral("(%1, %2)").arg(double(p.value.real()), 0, 'g', 9)
                                    .arg(double(p.value.imag()), 0, 'g', 9)));
        }
    }

    void errorTermsOfMeasuredStandards()
    {
        // Arguments are the measured open, short and load, the frequency, and no kit. With a
        // matched load whose model is 0, ed equals the measured load, here (0.05, -0.02).
        const PRCalibCorrection::TErrorTerms t =
            PRCalibCorrection::solveS11(cf(0.9f, 0.2f), cf(-0.7f, 0.1f), cf(0.05f, -0.02f), 1e9f, nullptr);
        QVERIFY(!t.too_close);
        QVERIFY(close(t.ed, cf(0.05f, -0.02f), 2e-6f));
        QVERIFY(close(t.es, cf(0.0754864f, 0.2077821f), 2e-6f));
        QVERIFY(close(t.er, cf(0.8315487f, 0.0267782f), 2e-6f));
        // Ideal standards must give ed = 0, es = 0 and er = 1 exactly, with no rounding.
        const PRCalibCorrection::TErrorTerms ideal =
            PRCalibCorrection::solveS11(cf(1, 0), cf(-1, 0), cf(0, 0), 1e9f, nullptr);
        QCOMPARE(ideal.ed, cf(0, 0));
        QCOMPARE(ideal.es, cf(0, 0));
        QCOMPARE(ideal.er, cf(1, 0));
    }

    void kitModels()
    {
        // The models are double precision; they are narrowed to float for close.
        QVERIFY(close(cf(PRCalibCorrection::shortModel(_kit, 2e9)), cf(-0.9679551f, 0.2511234f), 1e-6f));
        QVERIFY(close(cf(PRCalibCorrection::openModel(_kit, 2e9)), cf(0.9387375f, -0.3446330f), 1e-6f));
        // The kit's 50 ohm load is matched, so its model is zero.
        QVERIFY(close(cf(PRCalibCorrection::loadModel(_kit, 2e9)), cf(0, 0), 1e-12f));
        // No capacitance: the open is +1 whatever its delay.
        TPRCalibKit ideal_open = _kit;
        ideal_open.open_c0 = 0.0;
        QCOMPARE(PRCalibCorrection::openModel(ideal_open, 2e9), std::complex<double>(1.0, 0.0));
    }

    // A kit coefficient that is not finite reads as 0 with a warning: the point is corrected
    // exactly as with that coefficient written 0.
    void nonFiniteKitCoefficient_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("nan") << QByteArray("nan");
        QTest::newRow("inf") << QByteArray("inf");
        QTest::newRow("-inf") << QByteArray("-inf");
    }
    void nonFiniteKitCoefficient()
    {
        QFETCH(QByteArray, text);
        // Writes a kit holding only a short L0 and a 50 ohm load into one truncated file and loads
        // it; returns false if the file cannot be opened.
        auto kitOf = [this](const QByteArray& l0, TPRCalibKit& kit) {
            const QString path = _dir.filePath(QStringLiteral("l0.yaml"));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            file.write("Short:\n  L0 (E-12) H: " + l0 + "\nLoad:\n  Resistance (Ohm): 50\n");
            file.close();
            return kit.load(path);
        };
        TPRCalibKit zero;
        QVERIFY(kitOf("0", zero));
        TPRCalibKit odd;
        // Has to be set before the load. The text must match exactly, including the quoted token,
        // or QTest reports the warning as unexpected; the test also fails if the warning never
        // comes.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("TPRCalibKit >> Short / L0 (E-12) H: \"%1\" is not "
                                                                     "a number, read as 0")
                                                          .arg(QString::fromLatin1(text))));
        // The non-finite value still loads, and the coefficient is stored as 0.
        QVERIFY(kitOf(text, odd));
        QCOMPARE(odd.short_l0, 0.0);

        PRCalibData data;
        const TPRScanGeometry scan = geometry(1e9, 2e9, 2); // point 0 at 1 GHz
        fillUniform(data, scan, cf(0.9f, 0.2f), cf(-0.7f, 0.1f), cf(0.05f, -0.02f), cf(1, 0));
        QVector<ZData::TScanPoint> expected = pointsOf({cf(0.5f, -0.25f)});
        QVector<ZData::TScanPoint> points = expected;
        // The kit with L0 written 0 corrects into expected, the other kit into points, both from
        // the same measurement.
        PRCalibCorrection().applyS11(data, scan, {}, &zero, expected, 0, 1);
        PRCalibCorrection().applyS11(data, scan, {}, &odd, points, 0, 1);
        // Guards against a pass where neither kit changed the point, which would make the final
        // equality meaningless.
        QVERIFY(expected[0].value != cf(0.5f, -0.25f));
        QCOMPARE(points[0].value, expected[0].value);
    }

    void s21_data()
    {
        QTest::addColumn<bool>("with_kit");
        QTest::addColumn<cf>("expected");
        // Without the kit the measurement is divided by the through: (0.4 - 0.1i) / (0.5 + 0.5i) =
        // 0.3 - 0.5i. With the kit the through's offset delay also applies at 2 GHz and moves the
        // result.
        QTest::newRow("through divides") << false << cf(0.3f, -0.5f);
        QTest::newRow("kit through delay") << true << cf(-0.0511875f, -0.5808441f);
    }

    void s21()
    {
        QFETCH(bool, with_kit);
        QFETCH(cf, expected);
        PRCalibData data;
        // Ideal reflection standards and a through of 0.5 + 0.5i at every entry.
        fillUniform(data, twoGigScan(), cf(1, 0), cf(-1, 0), cf(0, 0), cf(0.5f, 0.5f));
        QVector<ZData::TScanPoint> points = pointsOf({cf(0.4f, -0.1f)});
        PRCalibCorrection correction;
        correction.applyS21(data, twoGigScan(), {}, with_kit ? &_kit : nullptr, points, 0, 1);
        QVERIFY(close(points[0].value, expected, 1e-6f));
    }

    // A zero through or open = short leaves the points and warns only at multiples of 128.
    void unusableCalibrationWarnsSparsely_data()
    {
        QTest::addColumn<bool>("s21");
        QTest::addColumn<bool>("nan_with_kit");
        QTest::addColumn<QString>("warning");
        // Each warning string is the message text up to the index; the slot reads the index that
        // follows it.
        QTest::newRow("S21 through 0") << true << false << QStringLiteral("SPRCalibration >> applyCalibrationS21: divisor is near-zero at idx: ");
        QTest::newRow("S11 open equals short") << false << false << QStringLiteral("SPRCalibration: open/short S11 values are equal or too close at idx ");
        QTest::newRow("S11 kit, standards not finite")
            << false << true << QStringLiteral("SPRCalibration: kit S11 error terms are not finite at idx ");
    }

    void unusableCalibrationWarnsSparsely()
    {
        QFETCH(bool, s21);
        QFETCH(bool, nan_with_kit);
        QFETCH(QString, warning);
        PRCalibData data; // all arrays zero
        // 300 points give indices 0 to 299, so warnings at multiples of 128 can fall only at 0,
        // 128 and 256.
        const TPRScanGeometry scan = geometry(1e9, 3e9, 300);
        data.initRange(0, 1000000000ull, 3000000000ull, 300);
        data.initRange(1, 1000000000ull, 3000000000ull, 300);
        if (nan_with_kit)
            fillUniform(data, scan, cf(std::nanf(""), 0.0f), cf(-1, 0), cf(0, 0), cf(1, 0));
        QVector<cf> values;
        for (int i = 0; i < 300; ++i)
            values.append(cf(0.01f * i, -0.5f));
        QVector<ZData::TScanPoint> points = pointsOf(values);
        // Kept to prove that unusable entries leave every point untouched.
        const QVector<ZData::TScanPoint> before = points;
        PRCalibCorrection correction;
        TolvexTest::MessageCapture capture;
        if (s21)
            correction.applyS21(data, scan, {}, nullptr, points, 0, 300);
        else
            correction.applyS11(data, scan, {}, nan_with_kit ? &_kit : nullptr, points, 0, 300);
        QCOMPARE(points, before);
        QStringList indices;
        for (const QString& text : capture.texts(QtWarningMsg)) {
            QVERIFY2(text.startsWith(warning), qPrintable(text));
            // Takes the text after the prefix up to the first space or comma, dropping any detail
            // printed after the index.
            indices << text.mid(warning.size()).section(QRegularExpression(QStringLiteral("[ ,]")), 0, 0);
        }
        // Exactly three warnings for 300 unusable points, one at each multiple of 128.
        QCOMPARE(indices, (QStringList{QStringLiteral("0"), QStringLiteral("128"), QStringLiteral("256")}));
    }

    void lookup_data()
    {
        QTest::addColumn<quint64>("cal_start");
        QTest::addColumn<quint64>("cal_stop");
        QTest::addColumn<quint16>("cal_points");
        QTest::addColumn<QVector<float>>("through");
        QTest::addColumn<double>("scan_start");
        QTest::addColumn<double>("scan_stop");
        QTest::addColumn<int>("scan_points");
        QTest::addColumn<bool>("edges");
        QTest::addColumn<QVector<float>>("expected");

        // Through 0.5 at 95 MHz and 1.0 at 105 MHz; every measured point is 1, so each expected
        // value is the reciprocal of the looked-up through.
        const QVector<float> half_one{0.5f, 1.0f};
        // At 97 MHz the fraction is 0.2, the through 0.6 and the result 1.6667; at 103 MHz the
        // fraction is 0.8, the through 0.9 and the result 1.1111.
        QTest::newRow("interpolated") << quint64(95000000) << quint64(105000000) << quint16(2) << half_one << 97e6
                                      << 103e6 << 4 << false
                                      << QVector<float>{1.6666666f, 1.4285715f, 1.25f, 1.1111112f};
        // With an edge at 100 MHz no interpolation crosses it: 97 and 99 MHz take the 95 MHz entry
        // (result 2), and 101 and 103 MHz take the 105 MHz entry (result 1).
        QTest::newRow("band edge at 100 MHz") << quint64(95000000) << quint64(105000000) << quint16(2) << half_one
                                              << 97e6 << 103e6 << 4 << true << QVector<float>{2, 2, 1, 1};
        // Points outside the calibration hold the nearest end entry, so 90 MHz gives 2 and 110 MHz
        // gives 1, while 100 MHz sits midway at through 0.75, result 1.3333.
        QTest::newRow("held at both ends") << quint64(95000000) << quint64(105000000) << quint16(2) << half_one
                                           << 90e6 << 110e6 << 5 << false
                                           << QVector<float>{2, 2, 1.3333334f, 1, 1};
        // Step 3 Hz over 4 points: nothing past the 4th point is read.
        QTest::newRow("integer step") << quint64(1000000) << quint64(1000010) << quint16(4)
                                      << QVector<float>{1, 1, 1, 2} << 1000009.5 << 1000009.9 << 2 << false
                                      << QVector<float>{0.5f, 0.5f};
        // A single calibration point has no span, so every scan point takes its through of 0.25,
        // giving 4.
        QTest::newRow("one point") << quint64(95000000) << quint64(95000000) << quint16(1) << QVector<float>{0.25f}
                                   << 90e6 << 110e6 << 3 << false << QVector<float>{4, 4, 4};
    }

    void lookup()
    {
        QFETCH(quint64, cal_start);
        QFETCH(quint64, cal_stop);
        QFETCH(quint16, cal_points);
        QFETCH(QVector<float>, through);
        QFETCH(double, scan_start);
        QFETCH(double, scan_stop);
        QFETCH(int, scan_points);
        QFETCH(bool, edges);
        QFETCH(QVector<float>, expected);

        PRCalibData data;
        // Only range 1 is initialised here, and the S21 lookup works from it alone.
        data.initRange(1, cal_start, cal_stop, cal_points);
        // In the integer step row the entries sit at 1000000, 1000003, 1000006 and 1000009 Hz, so
        // both scan points lie past the last entry and hold its through of 2, giving 0.5; a
        // fractional step of 10/3 Hz would put them between entries 2 and 3 instead.
        for (int i = 0; i < through.size(); ++i)
            data.setStandardValue(3, i, cf(through[i], 0));
        // Entries past the range would change the result if they were read.
        for (int i = through.size(); i < 10; ++i)
            data.setStandardValue(3, i, cf(7.0f, 0));
        const TPRScanGeometry scan = geometry(scan_start, scan_stop, scan_points);
        // Every measured value is 1, so each corrected point equals 1 / through at its frequency.
        QVector<ZData::TScanPoint> points = pointsOf(QVector<cf>(scan_points, cf(1, 0)));
        PRCalibCorrection correction;
        // The point count is passed as the final argument; edges switches between an empty list
        // and kEdges100.
        correction.applyS21(data, scan, edges ? kEdges100 : QVector<quint64>{}, nullptr, points, 0,
                            quint16(scan_points));
        for (int i = 0; i < scan_points; ++i)
            QVERIFY2(qAbs(points[i].value.real() - expected[i]) <= 1e-6f,
                     qPrintable(QStringLiteral("point %1: %2").arg(i).arg(double(points[i].value.real()), 0, 'g', 9)));
    }

    // The kept terms follow every input: the result always equals a fresh correction's.
    void keptTermsFollowEveryChange()
    {
        PRCalibData data;
        TPRScanGeometry scan = geometry(95e6, 105e6, 6);
        data.initRange(0, 90000000ull, 110000000ull, 5);
        data.initRange(1, 90000000ull, 110000000ull, 5);
        for (int i = 0; i < 5; ++i) {
            data.setStandardValue(0, i, cf(0.9f, 0.1f * i));
            data.setStandardValue(1, i, cf(-0.8f, 0.05f));
            data.setStandardValue(2, i, cf(0.02f * i, 0));
            data.setStandardValue(3, i, cf(0.5f + 0.1f * i, 0.2f));
        }
        TPRCalibKit kit = _kit;
        QVector<quint64> edges;
        // Reused across every run, so anything it keeps carries over between calls; fresh is
        // rebuilt inside run each time.
        PRCalibCorrection kept;

        bool same = true;
        // Captures by reference, so each run sees the latest data, kit, edges and scan; a stale
        // kept term shows up as a difference between kept and fresh.
        auto run = [&]() {
            QVector<ZData::TScanPoint> a = pointsOf(QVector<cf>(scan.points, cf(0.3f, -0.2f)));
            QVector<ZData::TScanPoint> b = a;
            QVector<ZData::TScanPoint> a21 = a;
            QVector<ZData::TScanPoint> b21 = a;
            kept.applyS11(data, scan, edges, &kit, a, 0, quint16(scan.points));
            kept.applyS21(data, scan, edges, &kit, a21, 0, quint16(scan.points));
            PRCalibCorrection fresh;
            fresh.applyS11(data, scan, edges, &kit, b, 0, quint16(scan.points));
            fresh.applyS21(data, scan, edges, &kit, b21, 0, quint16(scan.points));
            // Both the S11 and the S21 results must match for the run to count.
            same = a == b && a21 == b21;
            return a;
        };
        const QVector<ZData::TScanPoint> first = run();
        QVERIFY(same);
        // Changes one open entry; the inequality next checks that the change really reaches the
        // output, so equality with fresh proves the kept terms were rebuilt.
        data.setStandardValue(0, 2, cf(0.7f, 0));
        QVERIFY(run() != first);
        QVERIFY2(same, "array");
        // Each later step changes one input at a time: a kit coefficient, the band edges, the scan
        // range, then the calibration range.
        kit.short_l0 *= 2.0;
        run();
        QVERIFY2(same, "kit");
        edges = kEdges100;
        run();
        QVERIFY2(same, "edges");
        scan = geometry(96e6, 104e6, 6);
        run();
        QVERIFY2(same, "scan");
        // Moves range 0's start from 90 to 91 MHz with the same point count, shifting the
        // frequency of every entry.
        data.initRange(0, 91000000ull, 110000000ull, 5);
        run();
        QVERIFY2(same, "range");
    }
};

TOLVEX_TEST_MAIN(TestPRCalibCorrection)
#include "tst_prcalibcorrection.moc"
