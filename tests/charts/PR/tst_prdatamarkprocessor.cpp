/*
 * Tests the PR chart view's data-mark processor, which turns a scan point into readout values and
 * those values into fixed-width text lines. One ZPRChartView is built once, after localization,
 * services, configurator and settings are set up with the VNA_PR preset, and every test reaches
 * the processor through it. show() switches the channel and chart type first, and state set by one
 * test function stays for the next. The data-driven rows pair a chart type and a mark type with a
 * cursor position and the expected text, mostly for the reflection 0.5∠30° at 100 MHz with a 50
 * ohm reference. Other functions cover configured units, missing rules, impedance and admittance
 * edge cases, the equivalent-element line, infinite SWR, signed deltas and switching language.
 */
#include "charts/PR/config/prconfigdtf.h"
#include "charts/PR/config/prconfigloss.h"
#include "charts/PR/prdatamarkprocessor.h"
#include "charts/PR/prpointmath.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/services/PR/sprdatascan.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>

#include <cmath>
#include <complex>
#include <limits>

using namespace ZChart::PR;
using ZData::EDeviceClasses;
using ZData::TScanPoint;

namespace {

TScanPoint polarPoint(double frequency_hz, double magnitude, double degrees)
{
    // Converts degrees to radians, then stores the Cartesian parts as floats. For example, 0.5 at
    // 30° gives 0.433 + 0.25i. The quint64 conversion truncates the frequency to whole hertz.
    const double a = degrees * PointMath::PI / 180.0;
    return TScanPoint(quint64(frequency_hz),
                      std::complex<float>(float(magnitude * std::cos(a)), float(magnitude * std::sin(a))));
}

// Γ = 0.5∠30° at 100 MHz: the point every readout of the table reads.
TScanPoint samplePoint()
{
    return polarPoint(100e6, 0.5, 30.0);
}

// A cursor position whose x flags the value point as missing. Types that read the value point
// expect "No data." for it, while IMP_RE still prints its y of 3.
const QPointF MISSING(-1e9, 3.0);

} // namespace

// Lets EPRMarkType be stored in QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(ZChart::PR::EPRMarkType)

class TestPRDataMarkProcessor : public QObject
{
    Q_OBJECT

private:
    // Owned by the test: created in initTestCase and deleted in cleanupTestCase. Test functions
    // that don't call show() run on whatever chart the previous function left.
    ZPRChartView* _view = nullptr;

    // Dereferenced without a check; initTestCase verifies the pointer is non-null before any test
    // function runs.
    PRDataMarkProcessor& processor() { return *_view->getDataMarkProcessor(); }

    // Every line whose label fits is exactly 20 characters.
    static void checkWidths(const QString& text)
    {
        // For example, "LMg:" plus padding plus "-6.02 dB" fills exactly 20 characters.
        for (const QString& line : text.split(QLatin1Char('\n')))
            QCOMPARE(line.size(), 20);
    }

    // Shows the chart type on a channel that offers it.
    void show(EPRChartType chart)
    {
        using ZData::PR::EPRScanChannels;
        // S11 is used when it offers the chart type; otherwise S21 is used.
        const bool s11 = ZPRChartConfig::getChartTypes(EPRScanChannels::S11).contains(chart);
        _view->setScanChannel(s11 ? EPRScanChannels::S11 : EPRScanChannels::S21);
        _view->setChartType(chart);
        // Confirms the view took the chart type instead of keeping an earlier one.
        QCOMPARE(_view->getChartType(), chart);
    }

    QString readout(EPRChartType chart, EPRMarkType mark, const TScanPoint& point, const QPointF& pos,
                    bool force_sign = false)
    {
        show(chart);
        // The values come from the point for this mark; the text then takes them together with
        // pos, which supplies the number for types that read the cursor position (loss,
        // IMP_ABS/IMP_IM, unwrap, group delay, DTF).
        return processor().getText(processor().getValues(point, mark), pos, force_sign, mark);
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        QVERIFY(ZCore::MSettings::instance().init());
        // The view logs this info message on its first arrangement; declaring it before
        // construction keeps it from counting as unexpected output.
        QTest::ignoreMessage(QtInfoMsg, "ZPRChartView [ UL ] >> first setChartArrange(UL)");
        _view = new ZPRChartView(nullptr);
        _view->setChartArrange(0);
        // The preset is loaded before load() so that the view reads the VNA_PR configuration.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        _view->load();
        QVERIFY(_view->isLoaded());
        QVERIFY(_view->getDataMarkProcessor());
        // Every Ohm, mS and element value in the tables below assumes this 50 ohm reference.
        QCOMPARE(ZData::PR::SPRDataScan::instance().getEffectiveRefResist(), 50.0f);
    }

    void cleanupTestCase()
    {
        // The view is unloaded while the VNA_PR preset is still active, then the default preset is
        // restored before the view is deleted.
        _view->unload();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        delete _view;
    }

    // TRACE readouts by chart type, and the typed readouts, of the sample point (R0 50, 2 decimals).
    void readouts_data()
    {
        QTest::addColumn<EPRChartType>("chart");
        QTest::addColumn<EPRMarkType>("mark");
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<QString>("expected");
        // LOSS reads this y as -3.010 dB; the point-based charts ignore pos and read the sample
        // point.
        const QPointF pos(100.0, -3.0103);
        QTest::newRow("log mag") << EPRChartType::LOG_MAG << EPRMarkType::TRACE << pos
                                 << "LMg:        -6.02 dB\nPh:           30.00°";
        QTest::newRow("phase") << EPRChartType::PHASE << EPRMarkType::TRACE << pos
                               << "LMg:        -6.02 dB\nPh:           30.00°";
        // Z = 50·(1+Γ)/(1−Γ) = 50·(0.75+0.5i)/0.384 = 97.66 + 65.11i. The element line is X/(2πf)
        // = 65.11/6.283e8 = 103.62 nH.
        QTest::newRow("smith") << EPRChartType::SMITH << EPRMarkType::TRACE << pos
                               << "R:         97.66 Ohm\nX:         65.11 Ohm\nL:         103.62 nH";
        // Re and Im print 1000 times Γ's parts: 0.433 becomes 433.01 and 0.25 becomes 250.00.
        QTest::newRow("polar") << EPRChartType::POLAR << EPRMarkType::TRACE << pos
                               << "Re:           433.01\nIm:           250.00";
        QTest::newRow("lin mag") << EPRChartType::LIN_MAG << EPRMarkType::TRACE << pos
                                 << "Mg:             0.50\nPh:           30.00°";
        // SWR = (1+|Γ|)/(1−|Γ|) = 1.5/0.5 = 3.
        QTest::newRow("swr") << EPRChartType::SWR << EPRMarkType::TRACE << pos << "SWR:            3.00";
        QTest::newRow("loss") << EPRChartType::LOSS << EPRMarkType::TRACE << pos << "Loss:      -3.010 dB";
        // The IMP_ABS and IMP_IM lines print the cursor's y, not a value derived from the sample
        // point.
        QTest::newRow("imp abs") << EPRChartType::IMP_ABS << EPRMarkType::TRACE << QPointF(100.0, 117.38)
                                 << "R:        117.38 Ohm";
        QTest::newRow("imp im") << EPRChartType::IMP_IM << EPRMarkType::TRACE << QPointF(100.0, -5.0)
                                << "R:         -5.00 Ohm";
        QTest::newRow("unwrap") << EPRChartType::UNWRAP_PHASE << EPRMarkType::TRACE << QPointF(100.0, -721.5)
                                << "Ph:         -721.50°";
        QTest::newRow("group delay") << EPRChartType::GROUP_DELAY << EPRMarkType::TRACE << QPointF(100.0, 1.25)
                                     << "GD:          1.25 ns";
        QTest::newRow("dtf") << EPRChartType::DTF << EPRMarkType::TRACE << QPointF(12.5, -20.0)
                             << "Time:       12.50 ns\nLMg:       -20.00 dB";
        // Y = 1/Z = (97.66 − 65.11i)/13776 gives G = 7.09 mS and B = −4.73 mS. Negative B gives L
        // = 1/(2πf·|B|) = 336.78 nH.
        QTest::newRow("admit") << EPRChartType::LOG_MAG << EPRMarkType::ADMIT << pos
                               << "G:           7.09 mS\nB:          -4.73 mS\nL:         336.78 nH";
        QTest::newRow("imped on log mag") << EPRChartType::LOG_MAG << EPRMarkType::IMPED << pos
                                          << "R:         97.66 Ohm\nX:         65.11 Ohm\nL:         103.62 nH";
        QTest::newRow("re im on smith") << EPRChartType::SMITH << EPRMarkType::RE_IM << pos
                                        << "Re:           433.01\nIm:           250.00";
        QTest::newRow("lmag on swr") << EPRChartType::SWR << EPRMarkType::LMAG << pos
                                     << "LMg:        -6.02 dB\nPh:           30.00°";
        QTest::newRow("mag on polar") << EPRChartType::POLAR << EPRMarkType::MAG << pos
                                      << "Mg:             0.50\nPh:           30.00°";
        QTest::newRow("swr on smith") << EPRChartType::SMITH << EPRMarkType::SWR << pos << "SWR:            3.00";
        QTest::newRow("min on smith") << EPRChartType::SMITH << EPRMarkType::MIN_VALUE << pos
                                      << "R:         97.66 Ohm\nX:         65.11 Ohm\nL:         103.62 nH";
        QTest::newRow("max on log mag") << EPRChartType::LOG_MAG << EPRMarkType::MAX_VALUE << pos
                                        << "LMg:        -6.02 dB\nPh:           30.00°";
        QTest::newRow("loss mark") << EPRChartType::LOSS << EPRMarkType::LOSS << pos << "Loss:      -3.010 dB";
        QTest::newRow("dtf peak") << EPRChartType::DTF << EPRMarkType::DTF_PEAK << QPointF(12.5, -20.0)
                                  << "Time:       12.50 ns\nLMg:       -20.00 dB";
        QTest::newRow("dtf point") << EPRChartType::DTF << EPRMarkType::DTF_POINT << QPointF(12.5, -20.0)
                                   << "Time:       12.50 ns\nLMg:       -20.00 dB";
        // A value point left of -1e9 is a missing point on the types that read the value point.
        for (EPRChartType chart : {EPRChartType::LOSS, EPRChartType::DTF, EPRChartType::UNWRAP_PHASE,
                                   EPRChartType::GROUP_DELAY}) {
            // The row names carry the chart's integer value.
            QTest::addRow("missing on %d", int(chart)) << chart << EPRMarkType::TRACE << MISSING << "No data.";
        }
        QTest::newRow("missing on imp re") << EPRChartType::IMP_RE << EPRMarkType::TRACE << MISSING
                                           << "R:          3.00 Ohm";
    }

    void readouts()
    {
        QFETCH(EPRChartType, chart);
        QFETCH(EPRMarkType, mark);
        QFETCH(QPointF, pos);
        QFETCH(QString, expected);
        const QString text = readout(chart, mark, samplePoint(), pos);
        QCOMPARE(text, expected);
        // "No data." is not padded, so the width check applies only to real readouts.
        if (expected != QLatin1String("No data."))
            checkWidths(text);
    }

    // The loss and DTF lines follow the configuration's loss type and DTF domain.
    void configuredUnits()
    {
        show(EPRChartType::LOSS);
        Config::PRConfigLoss* loss = _view->getChartConfig()->getConfigLoss();
        loss->setLossType(EPRLossType::DB_PER_METER);
        // With no values, the loss line prints the cursor's y with three decimals, followed by the
        // configured unit.
        QCOMPARE(processor().getText({}, QPointF(1.0, -0.25), false, EPRMarkType::LOSS), "Loss:    -0.250 dB/m");
        // Set back to plain dB so that later functions see the same loss unit as readouts.
        loss->setLossType(EPRLossType::DB);

        Config::PRConfigDTF* dtf = _view->getChartConfig()->getConfigDTF();
        const EPRDTFDomain old_domain = dtf->getDomain();
        dtf->setDomain(EPRDTFDomain::DISTANCE);
        // In the distance domain, x becomes metres and y the level in dB.
        QCOMPARE(processor().getText({}, QPointF(3.5, -12.0), false, EPRMarkType::DTF_POINT),
                 "Distance:     3.50 m\nLMg:       -12.00 dB");
        dtf->setDomain(old_domain);
    }

    // Types and chart types without a rule read as no data and give no values.
    void noRule()
    {
        show(EPRChartType::LOSS);
        QVERIFY(processor().getValues(samplePoint(), EPRMarkType::TRACE).isEmpty());
        QVERIFY(processor().getValues(samplePoint(), EPRMarkType::LOSS).isEmpty());
        QVERIFY(processor().getDeltaValues(samplePoint(), samplePoint(), EPRMarkType::DTF_PEAK).isEmpty());
        // A mark type value with no rule reads "No data." even when a value is supplied.
        QCOMPARE(processor().getText({1.0f}, QPointF(), false, EPRMarkType(12)), "No data.");
        // Types that need values print "No data." when the vector is empty.
        QCOMPARE(processor().getText({}, QPointF(), false, EPRMarkType::SWR), "No data.");
        QCOMPARE(processor().getText({}, QPointF(), false, EPRMarkType::IMPED), "No data.");
        QCOMPARE(PRDataMarkProcessor::getNoDataText(), "No data.");
    }

    void impedanceEdges()
    {
        show(EPRChartType::SMITH);
        // A perfect match: 50 ohm, no reactance, so no finite equivalent capacitance.
        const TScanPoint match(100000000, std::complex<float>(0.0f, 0.0f));
        // The third value is the frequency. Zero reactance has no finite equivalent capacitance,
        // so the C line reads Inf.
        QCOMPARE(processor().getValues(match, EPRMarkType::IMPED), (QVector<float>{50.0f, 0.0f, 1e8f}));
        QCOMPARE(readout(EPRChartType::SMITH, EPRMarkType::TRACE, match, QPointF()),
                 "R:         50.00 Ohm\nX:          0.00 Ohm\nC:              Inf.");

        // An open: clamped below |Γ| = 1, a large but finite resistance.
        const TScanPoint open(100000000, std::complex<float>(1.0f, 0.0f));
        // The expected warning must be declared before the call that logs it.
        QTest::ignoreMessage(QtWarningMsg,
                             "PRDataMarkProcessor: dataImpedance: |S| is near 1 (1), clamping to avoid overflow");
        const QVector<float> z = processor().getValues(open, EPRMarkType::IMPED);
        QCOMPARE(z.size(), 3);
        // Only the bounds are checked, since the exact figure depends on the clamp threshold.
        QVERIFY(std::isfinite(z[0]) && z[0] > 1e7f);

        // Invalid input reads zeros and keeps the frequency.
        const TScanPoint garbled(5000, std::complex<float>(std::numeric_limits<float>::quiet_NaN(), 0.0f));
        QTest::ignoreMessage(QtWarningMsg, "PRDataMarkProcessor: dataImpedance: invalid input, returning zeros");
        // The frequency of 5000 is kept as the third value even when R and X are zeroed.
        QCOMPARE(processor().getValues(garbled, EPRMarkType::IMPED), (QVector<float>{0.0f, 0.0f, 5000.0f}));
    }

    // The admittance readout takes the same input check and clamp; a short has no finite admittance.
    void admittanceEdges()
    {
        const TScanPoint open(1000000, std::complex<float>(1.0f, 0.0f));
        QTest::ignoreMessage(QtWarningMsg,
                             "PRDataMarkProcessor: dataAdmittance: |S| is near 1 (1), clamping to avoid overflow");
        const QVector<float> y = processor().getValues(open, EPRMarkType::ADMIT);
        // An open clamped below |Γ| = 1 leaves a tiny but positive conductance.
        QVERIFY(std::isfinite(y[0]) && y[0] > 0.0f && y[0] < 1e-7f);

        const TScanPoint garbled(1000000, std::complex<float>(0.0f, std::numeric_limits<float>::infinity()));
        QTest::ignoreMessage(QtWarningMsg, "PRDataMarkProcessor: dataAdmittance: invalid input, returning zeros");
        QCOMPARE(processor().getValues(garbled, EPRMarkType::ADMIT), (QVector<float>{0.0f, 0.0f, 1e6f}));

        const TScanPoint short_circuit(1000000, std::complex<float>(-1.0f, 0.0f));
        QTest::ignoreMessage(QtWarningMsg,
                             "PRDataMarkProcessor: dataAdmittance: computed admittance is non-finite, returning zeros");
        const QVector<float> zeros = processor().getValues(short_circuit, EPRMarkType::ADMIT);
        QCOMPARE(zeros, (QVector<float>{0.0f, 0.0f, 1e6f}));
        // Zero susceptance then reads as an infinite equivalent inductance.
        QCOMPARE(processor().getText(zeros, QPointF(), false, EPRMarkType::ADMIT),
                 "G:           0.00 mS\nB:           0.00 mS\nL:              Inf.");
    }

    // The equivalent-element line of given readout values (R, X, f) or (G, B, f).
    void elementLine_data()
    {
        QTest::addColumn<EPRMarkType>("mark");
        QTest::addColumn<float>("part");
        QTest::addColumn<float>("frequency");
        QTest::addColumn<QString>("expected");
        // X/(2πf) = 100/6.283e7 = 1.59 μH.
        QTest::newRow("100 ohm at 10 MHz") << EPRMarkType::IMPED << 100.0f << 1e7f << "L:           1.59 μH";
        // The unit stays μH at large values: 1591.55 μH, not mH.
        QTest::newRow("10 kohm at 1 MHz") << EPRMarkType::IMPED << 10000.0f << 1e6f << "L:        1591.55 μH";
        // Negative X gives C = 1/(2πf·|X|) = 1/6.283e9 = 159.15 pF.
        QTest::newRow("-10 ohm at 100 MHz") << EPRMarkType::IMPED << -10.0f << 1e8f << "C:         159.15 pF";
        // 1/(6.283e8·0.1) = 15.92 nF, so the unit moves up from pF.
        QTest::newRow("-0.1 ohm at 100 MHz") << EPRMarkType::IMPED << -0.1f << 1e8f << "C:          15.92 nF";
        // Zero reactance of either sign reads as an infinite capacitance.
        QTest::newRow("+0 ohm") << EPRMarkType::IMPED << 0.0f << 1e8f << "C:              Inf.";
        QTest::newRow("-0 ohm") << EPRMarkType::IMPED << -0.0f << 1e8f << "C:              Inf.";
        // At 0 Hz, a positive reactance has no finite inductance.
        QTest::newRow("inductive at 0 Hz") << EPRMarkType::IMPED << 10.0f << 0.0f << "L:              Inf.";
        QTest::newRow("+0 S") << EPRMarkType::ADMIT << 0.0f << 1e8f << "L:              Inf.";
        QTest::newRow("-0 S") << EPRMarkType::ADMIT << -0.0f << 1e8f << "L:              Inf.";
        // Positive B gives C = B/(2πf) = 0.01/6.283e8 = 15.92 pF.
        QTest::newRow("0.01 S at 100 MHz") << EPRMarkType::ADMIT << 0.01f << 1e8f << "C:          15.92 pF";
        // Negative B gives L = 1/(2πf·|B|) = 1/6283 = 159.15 μH.
        QTest::newRow("-1 S at 1 kHz") << EPRMarkType::ADMIT << -1.0f << 1e3f << "L:         159.15 μH";
    }

    void elementLine()
    {
        QFETCH(EPRMarkType, mark);
        QFETCH(float, part);
        QFETCH(float, frequency);
        QFETCH(QString, expected);
        // The vector is read as (R, X, f) or (G, B, f). Section 2 picks out the third line, the
        // element line, which depends only on part and frequency.
        const QString text = processor().getText({1.0f, part, frequency}, QPointF(), false, mark);
        QCOMPARE(text.section(QLatin1Char('\n'), 2, 2), expected);
        checkWidths(text);
    }

    // A reflection of 1 or more has an infinite standing-wave ratio, never a negative one.
    void swrOfFullReflection()
    {
        for (float mag : {1.0f, 1.2f}) {
            // |Γ| of exactly 1 and above 1 both give +inf.
            const QVector<float> v = processor().getValues(TScanPoint(1000, {mag, 0.0f}), EPRMarkType::SWR);
            QCOMPARE(v.size(), 1);
            QVERIFY(std::isinf(v[0]) && v[0] > 0.0f);
            // The SWR line prints a lowercase "inf", unlike the "Inf." of the element lines.
            QCOMPARE(processor().getText(v, QPointF(), false, EPRMarkType::SWR), "SWR:             inf");
        }
    }

    // Delta readouts carry a sign; the impedance readout keeps the mark's own frequency.
    void deltas()
    {
        show(EPRChartType::LOG_MAG);
        const TScanPoint a = polarPoint(100e6, 0.5, 30.0);
        const TScanPoint b = polarPoint(120e6, 0.5, 10.0);
        // The delta is a minus b: equal magnitudes give 0 dB, and the phases give 30° − 10° =
        // +20°.
        const QVector<float> delta = processor().getDeltaValues(a, b, EPRMarkType::TRACE);
        QCOMPARE(processor().getText(delta, QPointF(), true, EPRMarkType::TRACE),
                 "LMg:        +0.00 dB\nPh:          +20.00°");
        // force_sign adds "+" to non-negative numbers only; −3.00 keeps its minus.
        QCOMPARE(processor().getText({0.5f, -3.0f}, QPointF(), true, EPRMarkType::LMAG),
                 "LMg:        +0.50 dB\nPh:           -3.00°");
        QCOMPARE(processor().getText({0.5f, -3.0f}, QPointF(), false, EPRMarkType::LMAG),
                 "LMg:         0.50 dB\nPh:           -3.00°");
        show(EPRChartType::LOSS);
        // On LOSS, the signed loss comes from the cursor's y.
        QCOMPARE(processor().getText({}, QPointF(0.0, 0.25), true, EPRMarkType::TRACE), "Loss:      +0.250 dB");

        // R and X are differences; the equivalent element is computed at the mark's own 100 MHz.
        const TScanPoint match(120000000, std::complex<float>(0.0f, 0.0f));
        const QVector<float> dz = processor().getDeltaValues(samplePoint(), match, EPRMarkType::IMPED);
        QCOMPARE(dz.size(), 3);
        // The frequency is taken from the first point (100 MHz), not from the second (120 MHz).
        QCOMPARE(dz[2], 1e8f);
        // R is 97.66 − 50 = 47.66 and X is 65.11 − 0. The element line comes from X = 65.11 at 100
        // MHz, giving 103.62 nH.
        QCOMPARE(processor().getText(dz, QPointF(), true, EPRMarkType::IMPED),
                 "R:        +47.66 Ohm\nX:        +65.11 Ohm\nL:        +103.62 nH");
    }

    // Texts follow the installed language at each call.
    void followsLanguage()
    {
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
        const QString ru = processor().getText({0.5f, 1.0f}, QPointF(), false, EPRMarkType::LMAG);
        // English is restored before the comparison, so this check and later tests read English
        // text. The Russian text is only checked to differ.
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        QCOMPARE(processor().getText({0.5f, 1.0f}, QPointF(), false, EPRMarkType::LMAG),
                 "LMg:         0.50 dB\nPh:            1.00°");
        QVERIFY(ru != processor().getText({0.5f, 1.0f}, QPointF(), false, EPRMarkType::LMAG));
    }
};

TOLVEX_TEST_MAIN(TestPRDataMarkProcessor)
#include "tst_prdatamarkprocessor.moc"
