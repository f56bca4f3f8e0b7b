// The shared pipeline templates, the PR pipeline and its builder, the three PR steps and the
// per-channel processor.

#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/services/PR/ds/prdatascanprocessor.h"
#include "core/services/PR/ds/prpipelinesteps.h"
#include "core/services/PR/ds/prscanpipeline.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/abstract/apipeline.h"
#include "core/services/abstract/apipelinebuilder.h"
#include "tests/support/testmain.h"

#include <typeinfo>

using ZData::TScanPoint;
using ZData::PR::EPRScanChannels;
using ZData::PR::EPRScanPP;
using ZData::PR::SPRDataScan;
using namespace ZData::PR::DS;

// Registers std::complex<float> with the meta-type system so QTest::addColumn and QFETCH can carry
// it in the data tables below.
Q_DECLARE_METATYPE(std::complex<float>)

namespace {

// A step that multiplies every real part by its factor and records how often it ran; counts its
// destructions.
class ScaleStep : public ZData::IPipelineStep<TScanPoint>
{
public:
    // deleted may be null; when set, the destructor increments the counter it points to, which
    // shows when a pipeline or builder frees its steps.
    explicit ScaleStep(float factor, int* deleted = nullptr) : _factor(factor), _deleted(deleted) {}
    ~ScaleStep() override
    {
        if (_deleted)
            ++*_deleted;
    }
    // Scales only the real part and keeps the imaginary part and frequency, so the output's real
    // part is the product of the factors of the steps that ran.
    void process(QVector<TScanPoint>& data) override
    {
        for (TScanPoint& p : data)
            p.value = {p.value.real() * _factor, p.value.imag()};
    }

private:
    float _factor;
    // Counter owned by the test; it must outlive the step.
    int* _deleted;
};

using Pipeline = ZData::APipeline<TScanPoint>;

// Adds ScaleSteps to the product the base builder holds in _product; templateExecute calls reset
// before adding to it.
class TestBuilder : public ZData::APipelineBuilder<Pipeline>
{
public:
    TestBuilder& addScale(float factor, int* deleted)
    {
        _product->addStep(new ScaleStep(factor, deleted));
        return *this;
    }
};

// Builds points at consecutive frequencies from 1000 Hz, all with imaginary part 0.5, so inputs
// differ only in their real parts.
QVector<TScanPoint> points(std::initializer_list<float> reals)
{
    QVector<TScanPoint> out;
    quint64 f = 1000;
    for (float re : reals)
        out.append(TScanPoint(f++, {re, 0.5f}));
    return out;
}

// Names each step by its PR class and adds "wrong owner" when a step's back-pointer is not this
// pipeline, so one list comparison checks kind, order and ownership; a step of any other type adds
// nothing.
QStringList stepKinds(const PRScanPipeline* pipeline)
{
    QStringList kinds;
    for (int i = 0; i < pipeline->getStepsCount(); ++i) {
        auto* step = pipeline->getStep(i);
        if (dynamic_cast<PRPSCalibration*>(step))
            kinds << "cal";
        else if (dynamic_cast<PRPSElDelay*>(step))
            kinds << "delay";
        else if (dynamic_cast<PRPSRefResist*>(step))
            kinds << "ref";
        if (step->getPipeline() != pipeline)
            kinds << "wrong owner";
    }
    return kinds;
}

} // namespace

class TestPRPipeline : public QObject
{
    Q_OBJECT

    SPRDataScan& scan() { return SPRDataScan::instance(); }

private Q_SLOTS:
    void initTestCase()
    {
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_PR);
        QVERIFY(scan().isLoaded());
        scan().setActiveChannel(EPRScanChannels::S11);
    }

    void templateExecute()
    {
        int deleted = 0;
        {
            auto* pipeline = new Pipeline();
            pipeline->addStep(new ScaleStep(2.0f, &deleted));
            pipeline->addStep(new ScaleStep(3.0f, &deleted));
            const QVector<TScanPoint> src = points({1.0f, -2.0f});
            QVector<TScanPoint> dst;
            // Steps run in the order added: 1 × 2 × 3 = 6 and -2 × 2 × 3 = -12.
            pipeline->execute(src, dst);
            QCOMPARE(dst, points({6.0f, -12.0f}));

            // An empty source keeps the previous result.
            QTest::ignoreMessage(QtDebugMsg, "APipeline >> source data is empty, skipping execution..");
            // With an empty source the debug message is logged and dst keeps the previous result.
            pipeline->execute({}, dst);
            QCOMPARE(dst, points({6.0f, -12.0f}));

            // With bypass set the output is the source unchanged, even though both steps remain.
            pipeline->setBypass(true);
            pipeline->execute(src, dst);
            QCOMPARE(dst, src);
            pipeline->setBypass(false);

            // Indices -1 and 2 are out of range and are ignored: both steps stay and none is
            // deleted.
            pipeline->removeStep(-1);
            pipeline->removeStep(2);
            QCOMPARE(pipeline->getStepsCount(), 2);
            QCOMPARE(deleted, 0);
            // Removing a step deletes it, leaving only the ×3 step.
            pipeline->removeStep(0); // the x2 step
            QCOMPARE(deleted, 1);
            pipeline->execute(src, dst);
            QCOMPARE(dst, points({3.0f, -6.0f}));
            // clear deletes the remaining step, and an empty pipeline passes the source through
            // unchanged.
            pipeline->clear();
            QCOMPARE(deleted, 2);
            pipeline->execute(src, dst);
            QCOMPARE(dst, src);
            pipeline->addStep(new ScaleStep(1.0f, &deleted));
            // Deleting the pipeline deletes the step it still owns, which brings the count to 3.
            delete pipeline;
            QCOMPARE(deleted, 3);
        }

        // A product handed out outlives its builder and a later reset; one never handed out dies
        // with the builder.
        Pipeline* product = nullptr;
        {
            TestBuilder builder;
            builder.reset();
            builder.addScale(2.0f, &deleted);
            // getResult hands this product to the caller, so the reset that follows starts a new
            // product without deleting it.
            product = builder.getResult();
            builder.reset();
            builder.addScale(5.0f, &deleted);
        }
        // Only the ×5 step of the product never handed out died with the builder; the handed-out
        // product still holds its ×2 step.
        QCOMPARE(deleted, 4);
        QCOMPARE(product->getStepsCount(), 1);
        delete product;
        QCOMPARE(deleted, 5);
    }

    void builderFlags_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("kinds");
        // Each of the low three bits adds one step, in the order cal, delay, ref; 8 and the higher
        // bits of 0xFFFF add none.
        QTest::newRow("0") << 0 << QStringList{};
        QTest::newRow("1") << 1 << QStringList{"cal"};
        QTest::newRow("6") << 6 << QStringList{"delay", "ref"};
        QTest::newRow("7") << 7 << QStringList{"cal", "delay", "ref"};
        QTest::newRow("8 ignored") << 8 << QStringList{};
        QTest::newRow("0xFFFF") << 0xFFFF << QStringList{"cal", "delay", "ref"};
    }
    void builderFlags()
    {
        QFETCH(int, flags);
        QFETCH(QStringList, kinds);
        std::unique_ptr<PRScanPipeline> pipeline(PRScanPipelineBuilder::build(EPRScanPP(flags)));
        QCOMPARE(stepKinds(pipeline.get()), kinds);
        // A freshly built pipeline has channel 0xFFFF and bypass off.
        QCOMPARE(quint16(pipeline->getChannel()), quint16(0xFFFF));
        QVERIFY(!pipeline->isBypass());
    }

    void processor_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("stored");
        // Channels 0 and 1 are stored as 1 and channels 2 and 3 as 2, both in the processor and in
        // the pipeline it builds.
        QTest::newRow("0 is S11") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3 is S21") << 3 << 2;
    }
    void processor()
    {
        QFETCH(int, channel);
        QFETCH(int, stored);
        PRDataScanProcessor processor{EPRScanChannels(channel)};
        QCOMPARE(int(processor.getChannel()), stored);
        // No pipeline exists until rebuildPipeline is called.
        QVERIFY(!processor.getPipeline());
        PRScanPipeline* first = processor.rebuildPipeline(EPRScanPP(0));
        QCOMPARE(int(first->getChannel()), stored);
        const QVector<TScanPoint> src = points({0.25f, 0.75f});
        // With flags 0 the pipeline has no steps, so the processed points equal the source.
        processor.process(src);
        QCOMPARE(processor.getProcessedPoints(), src);

        // A rebuild keeps the bypass flag.
        first->setBypass(true);
        PRScanPipeline* second = processor.rebuildPipeline(EPRScanPP(6));
        QVERIFY(second->isBypass());
        QCOMPARE(stepKinds(second), (QStringList{"delay", "ref"}));
        // An empty source leaves the earlier processed points in place, as APipeline::execute does
        // in templateExecute.
        processor.process({});
        QCOMPARE(processor.getProcessedPoints(), src);
    }

    // The delay step through a pipeline, by the data scan's delay (tolerance 2e-6).
    void electricalDelay_data()
    {
        QTest::addColumn<int>("delay_ps");
        QTest::addColumn<quint64>("frequency");
        QTest::addColumn<std::complex<float>>("value");
        QTest::addColumn<std::complex<float>>("expected");
        // The expected values match a rotation by e^(j·2π·f·τ): 1000 ps at 500 MHz is half a turn,
        // giving −(0.5 + 0.25j); 250 ps at 1 GHz is a quarter turn, (0.5 + 0.25j)·j = −0.25 +
        // 0.5j; a negative delay turns the other way.
        QTest::newRow("1000 ps, 500 MHz") << 1000 << quint64(500000000) << std::complex<float>(0.5f, 0.25f)
                                          << std::complex<float>(-0.5000001f, -0.2499999f);
        QTest::newRow("250 ps, 1 GHz") << 250 << quint64(1000000000) << std::complex<float>(0.5f, 0.25f)
                                       << std::complex<float>(-0.25f, 0.5f);
        QTest::newRow("-123 ps, 2.5 GHz") << -123 << quint64(2500000000) << std::complex<float>(0.6f, -0.2f)
                                          << std::complex<float>(-0.3991738f, -0.4905714f);
        QTest::newRow("0 ps") << 0 << quint64(2500000000) << std::complex<float>(0.6f, -0.2f)
                              << std::complex<float>(0.6f, -0.2f);
    }
    void electricalDelay()
    {
        QFETCH(int, delay_ps);
        QFETCH(quint64, frequency);
        QFETCH(std::complex<float>, value);
        QFETCH(std::complex<float>, expected);
        // The delay comes from the data scan singleton, so it is set before the pipeline runs and
        // put back to 0 afterwards for later tests.
        scan().setElDelayValue(delay_ps);
        std::unique_ptr<PRScanPipeline> pipeline(PRScanPipelineBuilder::build(EPRScanPP::EL_DELAY));
        pipeline->setChannel(EPRScanChannels::S21); // S21 points go through it like S11 points
        QVector<TScanPoint> out;
        pipeline->execute({TScanPoint(frequency, value)}, out);
        QCOMPARE(out.first().frequency_hz, frequency);
        QVERIFY2(std::abs(out.first().value.real() - expected.real()) <= 2e-6f, qPrintable(QString::number(out.first().value.real(), 'g', 9)));
        QVERIFY2(std::abs(out.first().value.imag() - expected.imag()) <= 2e-6f, qPrintable(QString::number(out.first().value.imag(), 'g', 9)));
        scan().setElDelayValue(0);
    }

    void referenceResistance_data()
    {
        QTest::addColumn<int>("ohm");
        QTest::addColumn<std::complex<float>>("gamma");
        QTest::addColumn<std::complex<float>>("expected");
        // The expected values renormalise from 50 Ω to R: Z = 50(1 + Γ)/(1 − Γ) and Γ' = (Z −
        // R)/(Z + R); Γ = 0 gives Z = 50 and, at R = 25, Γ' = 25/75 ≈ 0.333, while Γ = 0.2 gives Z
        // = 75, which matches R = 75 and yields 0.
        QTest::newRow("0, 25") << 25 << std::complex<float>(0.0f, 0.0f) << std::complex<float>(0.3333333f, 0.0f);
        QTest::newRow("0.2, 75") << 75 << std::complex<float>(0.2f, 0.0f) << std::complex<float>(0.0f, 0.0f);
        QTest::newRow("0.3+0.4j, 100") << 100 << std::complex<float>(0.3f, 0.4f)
                                       << std::complex<float>(-0.1006711f, 0.4295302f);
        QTest::newRow("0.5-0.25j, 75") << 75 << std::complex<float>(0.5f, -0.25f)
                                       << std::complex<float>(0.3169231f, -0.2953846f);
        // Open and short stay at +1 and −1 for any resistance, and at 50 Ω any value comes back
        // unchanged.
        QTest::newRow("open, 75") << 75 << std::complex<float>(1.0f, 0.0f) << std::complex<float>(1.0f, 0.0f);
        QTest::newRow("open, 50") << 50 << std::complex<float>(1.0f, 0.0f) << std::complex<float>(1.0f, 0.0f);
        QTest::newRow("50 unchanged") << 50 << std::complex<float>(0.3f, -0.7f) << std::complex<float>(0.3f, -0.7f);
        QTest::newRow("short, 100") << 100 << std::complex<float>(-1.0f, 0.0f) << std::complex<float>(-1.0f, 0.0f);
    }
    void referenceResistance()
    {
        QFETCH(int, ohm);
        QFETCH(std::complex<float>, gamma);
        QFETCH(std::complex<float>, expected);
        // The resistance is set on the singleton and restored to 50 Ω at the end so later tests
        // see the usual value.
        scan().setRefResistValue(quint16(ohm));
        std::unique_ptr<PRScanPipeline> pipeline(PRScanPipelineBuilder::build(EPRScanPP::REF_RESIST));
        QVector<TScanPoint> out;
        pipeline->execute({TScanPoint(1000, gamma)}, out);
        QVERIFY2(std::abs(out.first().value.real() - expected.real()) <= 1e-6f, qPrintable(QString::number(out.first().value.real(), 'g', 9)));
        QVERIFY2(std::abs(out.first().value.imag() - expected.imag()) <= 1e-6f, qPrintable(QString::number(out.first().value.imag(), 'g', 9)));
        scan().setRefResistValue(50);
    }
};

TOLVEX_TEST_MAIN(TestPRPipeline)
#include "tst_prpipeline.moc"
