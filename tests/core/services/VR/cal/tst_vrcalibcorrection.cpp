// The one-port error correction over VR calibration records: ideal standards, an error box, a kit
// with non-ideal standards, the grid mapping (interpolation, band edges, the top of the range), the
// degenerate points that keep their measured values, and the kept terms following every change.

#include "core/common/tscanpoint.h"
#include "core/services/VNA/cal/oneportcorrection.h"
#include "core/services/VR/cal/tvrcalibkit.h"
#include "core/services/VR/cal/vrcalibdata.h"
#include "tests/support/messagecapture.h"
#include "tests/support/testmain.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace ZData::VR::CAL;
using ZData::VNA::CAL::OnePortCorrection;
using ZData::VNA::CAL::TScanGeometry;
using cf = std::complex<float>;

// Registers the float complex type with Qt's meta-type system so it and QVector of it can be used
// as test data columns.
Q_DECLARE_METATYPE(cf)

namespace {

TScanGeometry geometry(double start, double stop, int points)
{
    // The step is (stop − start) / (points − 1), and 0 for one or no points to avoid dividing by
    // zero; 1 to 3 GHz with 3 points gives a 1 GHz step.
    return {start, stop, points > 1 ? (stop - start) / (points - 1) : 0.0, points};
}

// Fills a standard: one value for every point, or one value per point.
void fill(VRCalibData& data, EVRCalibrationType type, const QVector<cf>& values, int points)
{
    // A single value is repeated for every point. A short list leaves the points past its end at
    // QVector::value's default of (0, 0).
    for (int i = 0; i < points; ++i)
        data.setStandardValue(type, i, values.size() == 1 ? values[0] : values.value(i));
}

// Every point gets frequency 0; the correction places points only through the geometry passed with
// them.
QVector<ZData::TScanPoint> pointsOf(const QVector<cf>& values, int n)
{
    QVector<ZData::TScanPoint> points;
    for (int i = 0; i < n; ++i)
        points.append(ZData::TScanPoint(0, values.size() == 1 ? values[0] : values.value(i)));
    return points;
}

// Real and imaginary parts are compared separately against the same absolute tolerance; a
// tolerance of 0 demands exact equality.
bool close(cf a, cf b, float tol)
{
    return std::abs(a.real() - b.real()) <= tol && std::abs(a.imag() - b.imag()) <= tol;
}

// Short "L0 (E-12) H": 5, "Offset delay (ps)": 10; Open "C0 (E-15) F": 40, "Offset delay (ps)": 12;
// Load 50 Ω.
TVRCalibKit labKit()
{
    TVRCalibKit kit;
    kit.short_l0 = 5e-12;
    kit.short_offset_delay = 10e-12;
    kit.open_c0 = 40e-15;
    kit.open_offset_delay = 12e-12;
    kit.load_resistance = 50.0;
    return kit;
}

} // namespace

class TestVRCalibCorrection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void correction_data()
    {
        QTest::addColumn<double>("cal_start");
        QTest::addColumn<double>("cal_stop");
        QTest::addColumn<int>("cal_points");
        QTest::addColumn<QVector<cf>>("open");
        QTest::addColumn<QVector<cf>>("short_");
        QTest::addColumn<QVector<cf>>("load");
        QTest::addColumn<double>("scan_start");
        QTest::addColumn<double>("scan_stop");
        QTest::addColumn<int>("scan_points");
        QTest::addColumn<QVector<cf>>("measured");
        QTest::addColumn<QVector<quint64>>("edges");
        QTest::addColumn<bool>("with_kit");
        QTest::addColumn<QVector<cf>>("expected");
        QTest::addColumn<float>("tol");

        const QVector<quint64> none;
        const QVector<quint64> edge100 = {99999999};
        // Single values are repeated over all points of both the calibration and the scan, so
        // every point expects the same result.
        QTest::newRow("ideal") << 1e9 << 3e9 << 3 << QVector<cf>{{0.9f, 0.2f}} << QVector<cf>{{-0.7f, 0.1f}}
                               << QVector<cf>{{0.05f, -0.02f}} << 1e9 << 3e9 << 3 << QVector<cf>{{0.3f, 0.4f}}
                               << none << false << QVector<cf>{{0.3988727f, 0.4926324f}} << 2e-6f;
        // Ideal standards (open +1, short −1, load 0) leave each measured value unchanged.
        QTest::newRow("identity") << 1e9 << 3e9 << 3 << QVector<cf>{{1, 0}} << QVector<cf>{{-1, 0}}
                                  << QVector<cf>{{0, 0}} << 1e9 << 3e9 << 3
                                  << QVector<cf>{{0.3f, 0.4f}, {-0.9f, 0.1f}, {0.0f, -0.25f}} << none << false
                                  << QVector<cf>{{0.3f, 0.4f}, {-0.9f, 0.1f}, {0.0f, -0.25f}} << 2e-6f;
        // The standards and measured value come from one error box applied to a true value of
        // −1/3, and correction must undo it.
        QTest::newRow("error box") << 1e9 << 3e9 << 3 << QVector<cf>{{1.0530769f, -0.0753846f}}
                                   << QVector<cf>{{-0.7623711f, 0.1078351f}} << QVector<cf>{{0.05f, -0.02f}} << 1e9
                                   << 3e9 << 3 << QVector<cf>{{-0.2397269f, 0.0169311f}} << none << false
                                   << QVector<cf>{{-0.3333333f, 0.0f}} << 1e-5f;
        // The kit cases read the calibration's first point (2 GHz) for a one-point scan at 2 GHz.
        QTest::newRow("kit at 2 GHz") << 2e9 << 3e9 << 2 << QVector<cf>{{0.9678923f, -0.4616655f}}
                                      << QVector<cf>{{-0.7062091f, 0.2868596f}} << QVector<cf>{{0.05f, -0.02f}} << 2e9
                                      << 3e9 << 1 << QVector<cf>{{0.2506303f, 0.2393218f}} << none << true
                                      << QVector<cf>{{0.2f, 0.3f}} << 1e-5f;
        QTest::newRow("same, no kit") << 2e9 << 3e9 << 2 << QVector<cf>{{0.9678923f, -0.4616655f}}
                                      << QVector<cf>{{-0.7062091f, 0.2868596f}} << QVector<cf>{{0.05f, -0.02f}} << 2e9
                                      << 3e9 << 1 << QVector<cf>{{0.2506303f, 0.2393218f}} << none << false
                                      << QVector<cf>{{0.0979549f, 0.3402988f}} << 2e-6f;
        // A record with no points must leave the measured value exactly as it was, hence the
        // tolerance of 0.
        QTest::newRow("no calibration points") << 0.0 << 0.0 << 0 << QVector<cf>{{0.9f, 0.2f}}
                                               << QVector<cf>{{-0.7f, 0.1f}} << QVector<cf>{{0.05f, -0.02f}} << 1e9
                                               << 3e9 << 3 << QVector<cf>{{0.3f, 0.4f}} << none << false
                                               << QVector<cf>{{0.3f, 0.4f}} << 0.0f;
        // Same numbers as the service test: the 100 MHz boundary stops interpolation across it, so
        // 95 and 100 MHz use the 90 MHz load and 105 MHz uses the 110 MHz load.
        QTest::newRow("band edge") << 90e6 << 110e6 << 2 << QVector<cf>{{1, 0}} << QVector<cf>{{-1, 0}}
                                   << QVector<cf>{{0, 0}, {0.2f, 0}} << 95e6 << 105e6 << 3
                                   << QVector<cf>{{0.5f, 0}} << edge100 << false
                                   << QVector<cf>{{0.5f, 0}, {0.5f, 0}, {0.3333333f, 0}} << 2e-6f;
        QTest::newRow("no band edge") << 90e6 << 110e6 << 2 << QVector<cf>{{1, 0}} << QVector<cf>{{-1, 0}}
                                      << QVector<cf>{{0, 0}, {0.2f, 0}} << 95e6 << 105e6 << 3
                                      << QVector<cf>{{0.5f, 0}} << none << false
                                      << QVector<cf>{{0.4615385f, 0}, {0.4210526f, 0}, {0.3783784f, 0}} << 2e-6f;
        // The whole-hertz step is 10/3 = 3, so stored points sit at 1000000, 1000003, 1000006 and
        // 1000009 Hz. Both scan points lie above the last stored point, below the stop, and take
        // its load of 0.2: 0.3/0.9 = 0.3333333.
        QTest::newRow("top of the range") << 1000000.0 << 1000010.0 << 4 << QVector<cf>{{1, 0}}
                                          << QVector<cf>{{-1, 0}} << QVector<cf>{{0, 0}, {0, 0}, {0, 0}, {0.2f, 0}}
                                          << 1000009.5 << 1000009.9 << 2 << QVector<cf>{{0.5f, 0}} << none << false
                                          << QVector<cf>{{0.3333333f, 0}, {0.3333333f, 0}} << 2e-6f;
        // A 1 GHz point below the range is held at the first point (load 0, value kept); a 4 GHz
        // point above it is held at the last (load 0.2, giving 0.3333333).
        QTest::newRow("outside the range") << 2e9 << 3e9 << 2 << QVector<cf>{{1, 0}} << QVector<cf>{{-1, 0}}
                                           << QVector<cf>{{0, 0}, {0.2f, 0}} << 1e9 << 4e9 << 2
                                           << QVector<cf>{{0.5f, 0}} << none << false
                                           << QVector<cf>{{0.5f, 0}, {0.3333333f, 0}} << 2e-6f;
    }

    void correction()
    {
        QFETCH(double, cal_start);
        QFETCH(double, cal_stop);
        QFETCH(int, cal_points);
        QFETCH(QVector<cf>, open);
        QFETCH(QVector<cf>, short_);
        QFETCH(QVector<cf>, load);
        QFETCH(double, scan_start);
        QFETCH(double, scan_stop);
        QFETCH(int, scan_points);
        QFETCH(QVector<cf>, measured);
        QFETCH(QVector<quint64>, edges);
        QFETCH(bool, with_kit);
        QFETCH(QVector<cf>, expected);
        QFETCH(float, tol);

        VRCalibData data;
        // At least one entry is always filled, so the zero-point row still writes index 0 into its
        // arrays.
        data.initRange(quint64(cal_start), quint64(cal_stop), quint16(cal_points));
        fill(data, EVRCalibrationType::OPEN, open, std::max(cal_points, 1));
        fill(data, EVRCalibrationType::SHORT, short_, std::max(cal_points, 1));
        fill(data, EVRCalibrationType::LOAD, load, std::max(cal_points, 1));
        const TVRCalibKit kit = labKit();
        QVector<ZData::TScanPoint> points = pointsOf(measured, scan_points);
        OnePortCorrection correction(QStringLiteral("SVRCalibration"));
        TolvexTest::MessageCapture messages;
        // The kit pointer is null unless the row asks for it, so the "same, no kit" row differs
        // from "kit at 2 GHz" only in that pointer.
        correction.apply(data.onePortView(), geometry(scan_start, scan_stop, scan_points), edges,
                         with_kit ? &kit : nullptr, points, 0, quint16(points.size()));
        // No row may log anything; a warning here would mean a point was treated as degenerate.
        QVERIFY(messages.isEmpty());
        for (int i = 0; i < points.size(); ++i) {
            const cf want = expected.size() == 1 ? expected[0] : expected[i];
            // Nine significant digits are printed so a near miss can be read against the
            // tolerance.
            QVERIFY2(close(points[i].value, want, tol),
                     qPrintable(QStringLiteral("point %1: (%2, %3), expected (%4, %5)")
                                    .arg(i)
                                    .arg(double(points[i].value.real()), 0, 'g', 9)
                                    .arg(double(points[i].value.imag()), 0, 'g', 9)
                                    .arg(double(want.real()))
                                    .arg(double(want.imag()))));
        }
    }

    void degeneratePointsKeepTheirValues()
    {
        // Open equal to short without a kit: every point keeps its value, one warning per 128 indices.
        VRCalibData data;
        data.initRange(1000000000, 3000000000, 300);
        fill(data, EVRCalibrationType::OPEN, {cf(0.5f, 0.5f)}, 300);
        fill(data, EVRCalibrationType::SHORT, {cf(0.5f, 0.5f)}, 300);
        QVector<ZData::TScanPoint> points = pointsOf({cf(0.25f, -0.75f)}, 300);
        OnePortCorrection correction(QStringLiteral("SVRCalibration"));
        // Equal open and short leave the system unsolvable at every point, but the warning appears
        // only at indices 0, 128 and 256 of the 300. That makes three expected messages.
        const QRegularExpression warning(QStringLiteral("^SVRCalibration: open/short S11 values are equal or too "
                                                        "close at idx (0|128|256) "));
        for (int i = 0; i < 3; ++i)
            QTest::ignoreMessage(QtWarningMsg, warning);
        correction.apply(data.onePortView(), geometry(1e9, 3e9, 300), {}, nullptr, points, 0, 300);
        for (const ZData::TScanPoint& p : points)
            QCOMPARE(p.value, cf(0.25f, -0.75f));

        // A corrected value that is not finite keeps the measured one too.
        fill(data, EVRCalibrationType::OPEN, {cf(1, 0)}, 300);
        fill(data, EVRCalibrationType::SHORT, {cf(-1, 0)}, 300);
        fill(data, EVRCalibrationType::LOAD, {cf(0, 0)}, 300);
        QVector<ZData::TScanPoint> odd = pointsOf({cf(std::numeric_limits<float>::infinity(), 0)}, 2);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^SVRCalibration: computed scan_result is non-finite at idx 0 ")));
        correction.apply(data.onePortView(), geometry(1e9, 3e9, 300), {}, nullptr, odd, 0, 2);
        QVERIFY(std::isinf(odd[0].value.real()));

        // A kit system whose determinant is not finite (a NaN standard) keeps the measured values.
        fill(data, EVRCalibrationType::OPEN, {cf(std::nanf(""), 0)}, 300);
        const TVRCalibKit kit = labKit();
        QVector<ZData::TScanPoint> kept = pointsOf({cf(0.25f, -0.75f)}, 300);
        for (int i = 0; i < 3; ++i)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^SVRCalibration: kit S11 error terms are not "
                                                                   "finite at idx (0|128|256) ")));
        correction.apply(data.onePortView(), geometry(1e9, 3e9, 300), {}, &kit, kept, 0, 300);
        for (const ZData::TScanPoint& p : kept)
            QCOMPARE(p.value, cf(0.25f, -0.75f));
    }

    void keptTermsFollowChanges()
    {
        VRCalibData data;
        data.initRange(1000000000, 3000000000, 3);
        // The load array starts at zeros, so the first run is an identity correction of 0.5+0.1j.
        fill(data, EVRCalibrationType::OPEN, {cf(1, 0)}, 3);
        fill(data, EVRCalibrationType::SHORT, {cf(-1, 0)}, 3);
        const TScanGeometry scan = geometry(1e9, 3e9, 3);
        OnePortCorrection kept(QStringLiteral("SVRCalibration"));
        // The same kept correction object is reused across every change, while fresh builds a new
        // one each time.
        auto run = [&](OnePortCorrection& correction, const TVRCalibKit* kit, const QVector<quint64>& edges) {
            QVector<ZData::TScanPoint> points = pointsOf({cf(0.5f, 0.1f)}, 3);
            correction.apply(data.onePortView(), scan, edges, kit, points, 0, 3);
            return points;
        };
        auto fresh = [&](const TVRCalibKit* kit, const QVector<quint64>& edges) {
            OnePortCorrection correction(QStringLiteral("SVRCalibration"));
            return run(correction, kit, edges);
        };
        // Values are compared bit for bit, so terms kept from an earlier run must match a fresh
        // computation exactly, not just within a tolerance.
        auto same = [](const QVector<ZData::TScanPoint>& a, const QVector<ZData::TScanPoint>& b) {
            for (int i = 0; i < a.size(); ++i)
                if (std::memcmp(&a[i].value, &b[i].value, sizeof(cf)) != 0)
                    return false;
            return true;
        };
        const QVector<ZData::TScanPoint> first = run(kept, nullptr, {});
        // Changing the arrays must alter the result, proving the kept terms are not reused
        // blindly.
        fill(data, EVRCalibrationType::LOAD, {cf(0.2f, 0)}, 3); // arrays changed
        const QVector<ZData::TScanPoint> second = run(kept, nullptr, {});
        QVERIFY(!same(first, second));
        QVERIFY(same(second, fresh(nullptr, {})));
        TVRCalibKit kit = labKit(); // kit in use, then changed in place
        QVERIFY(same(run(kept, &kit, {}), fresh(&kit, {})));
        // The kit is changed in place at the same address, so the kept terms must follow the kit's
        // contents, not just its pointer.
        kit.open_c0 = 80e-15;
        QVERIFY(same(run(kept, &kit, {}), fresh(&kit, {})));
        // The range is edited through the reference the record hands out, and the step is
        // recomputed. The boundary at 2 GHz is also new, so both changes reach the kept terms at
        // once.
        data.getRange().setStop(2500000000); // range changed through the reference
        data.getRange().updateStep();
        QVERIFY(same(run(kept, nullptr, {2000000000}), fresh(nullptr, {2000000000})));
    }

    void kitSolution()
    {
        // The kit describing ideal standards gives the ideal correction; a singular system keeps values.
        TVRCalibKit ideal;
        // Only the load resistance is set; the zero capacitance, inductance and delays make the
        // open and short models +1 and −1. That should reproduce the ideal-standards solution.
        ideal.load_resistance = 50.0;
        const cf o(0.9f, 0.2f), s(-0.7f, 0.1f), l(0.05f, -0.02f);
        const OnePortCorrection::TErrorTerms with_kit = OnePortCorrection::solve(o, s, l, 1e9f, &ideal);
        const OnePortCorrection::TErrorTerms without = OnePortCorrection::solve(o, s, l, 1e9f, nullptr);
        QVERIFY(close(with_kit.ed, without.ed, 1e-6f));
        QVERIFY(close(with_kit.es, without.es, 1e-6f));
        QVERIFY(close(with_kit.er, without.er, 1e-6f));

        std::complex<double> e00, e11, de;
        const std::complex<double> m(0.3, 0.3);
        // Three equal measurements give a singular system. The solver then returns −1 and zeroes
        // e00 and e11 instead of producing non-finite terms.
        QCOMPARE(OnePortCorrection::solveKit(m, m, m, ideal, 1e9, e00, e11, de), std::complex<double>(-1.0, 0.0));
        QCOMPARE(e00, std::complex<double>(0.0, 0.0));
        QCOMPARE(e11, std::complex<double>(0.0, 0.0));

        // All-zero kit: open exactly +1, short and load -1.
        const TVRCalibKit zero;
        QCOMPARE(OnePortCorrection::openModel(zero, 1e9), std::complex<double>(1.0, 0.0));
        // A zero load resistance models the load as −1, the same value as the short.
        QCOMPARE(OnePortCorrection::loadModel(zero, 1e9), std::complex<double>(-1.0, 0.0));
        QCOMPARE(OnePortCorrection::shortModel(zero, 1e9), std::complex<double>(-1.0, 0.0));
    }
};

TOLVEX_TEST_MAIN(TestVRCalibCorrection)
#include "tst_vrcalibcorrection.moc"
