// VR marks on four real VR chart views over the real VR services and notification bus: readouts of
// every mark type, position lines, index rules, the marks store, chaining across the views, the
// readout panel, keys and mouse. Marks sit on stored traces (the traces store is filled in memory)
// or on live series drawn by the view itself, so no instrument is needed.

#include "charts/VR/avrmarkmove.h"
#include "charts/VR/avrmarkprocess.h"
#include "charts/VR/config/vrconfigdtf.h"
#include "charts/VR/vrchartenums.h"
#include "charts/VR/vrdatamarkprocessor.h"
#include "charts/VR/vrmarkntf.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarksstore.h"
#include "charts/VR/zvrmarkstable.h"
#include "charts/VR/zvrmarkstate.h"
#include "charts/PR/prmarkntf.h"
#include "charts/common/markreadout.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/mnotify.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "tests/support/assertexpect.h"
#include "tests/support/messagecapture.h"
#include "tests/support/prdelayedsweep.h"
#include "tests/support/testmain.h"
#include "tests/support/vrclassviews.h"

#include <QChart>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>

#include <cmath>
#include <complex>
#include <functional>
#include <limits>

// Both types are QTest data columns in readouts.
Q_DECLARE_METATYPE(std::complex<float>)
Q_DECLARE_METATYPE(ZChart::VR::EVRMarkType)

using namespace QtCharts;
using namespace ZChart::VR;
using ZCommon::TFrequency;
using ZData::EDeviceClasses;
using ZData::TScanPoint;
using ZData::VR::SVRTraces;
using ZData::VR::TrM::VRTraceData;
using ZData::VR::TrM::VRTracesStore;

namespace {

// A memory trace of the given points.
VRTraceData* makeTrace(const QVector<TScanPoint>& s11)
{
    // Start and stop come from the first and last points, so the trace spans exactly the
    // frequencies given.
    auto* trace = new VRTraceData(quint32(s11.size()), TFrequency::fromHz(double(s11.value(0).frequency_hz)),
                                  TFrequency::fromHz(double(s11.value(s11.size() - 1).frequency_hz)));
    trace->setBandwidth(1000);
    trace->setRefResist(50);
    trace->getChannelData() = s11;
    trace->setMemoryName();
    return trace;
}

// n points from f0 to f1 MHz; point i is shape(i).
QVector<TScanPoint> sweep(double f0_mhz, double f1_mhz, int n, const std::function<std::complex<float>(int)>& shape)
{
    QVector<TScanPoint> points;
    for (int i = 0; i < n; ++i) {
        // Linear steps from f0 to f1 inclusive: sweep(100, 300, 401, ...) spaces points 0.5 MHz
        // apart, and point 250 falls at 100 + 200·250/400 = 225 MHz.
        const double f = (f0_mhz + (f1_mhz - f0_mhz) * i / (n - 1)) * 1e6;
        // Rounded to whole hertz, so a point such as 212.5 MHz stays exact.
        points.append(TScanPoint(quint64(std::llround(f)), shape(i)));
    }
    return points;
}

std::complex<float> flat(int)
{
    // Γ = 0.3 at every point gives a log magnitude of 20·log10(0.3) = -10.46 dB and a phase of 0°,
    // as readoutPanel expects.
    return {0.3f, 0.0f};
}

// The marks' labels in store order, for example M1, D1, M3.
QStringList labels(const ZVRMarksStore* store)
{
    QStringList out;
    for (const ZVRMark* mark : store->getMarks())
        out << mark->getLabel();
    return out;
}

ZData::VR::DS::VRRangeSliced& scanRange()
{
    // The scan range held by the VR data-scan service; tests change it to move the live sweep.
    return *ZData::VR::SVRDataScan::instance().getScanRange();
}

void setScanRange(double start_mhz, double stop_mhz, int points)
{
    scanRange().setStart(TFrequency::fromHz(start_mhz * 1e6), false);
    scanRange().setStop(TFrequency::fromHz(stop_mhz * 1e6), false);
    scanRange().setPoints(points, true);
}

} // namespace

class TestVRMarks : public QObject
{
    Q_OBJECT

    static constexpr int VIEWS = 4;
    // Four views are created in initTestCase and shared by every test; init resets them between
    // tests.
    TolvexTest::VRClassViews _views;

    // View 0 is the default everywhere; its settings corner is UL, as the expected warnings and
    // the setKey calls show.
    ZVRChartView& view(int i = 0) { return *_views[i]; }
    ZVRMarksStore& marks(int i = 0) { return *_views[i]->getMarksStore(); }
    // Series 0 of a view is the live scan, and each trace added to this store takes the next
    // series index.
    VRTracesStore& traces() { return *SVRTraces::instance().getTracesStore(); }

    // Every view restores its settings and follows the traces store again.
    void restoreAll() { emit ZCore::MSettings::instance().signalRestoreCurrentSettings(); }

    // true places the mark at the target value x; createMark appends, so the new mark is the last
    // one in the store.
    ZVRMark* create(int v, double x)
    {
        marks(v).createMark(true, x);
        return marks(v).getMarks().last();
    }

    // Both read the move strategy: the mark's x value (MHz on frequency charts, ns on DTF) and its
    // point index.
    static double valueOf(const ZVRMark* mark) { return mark->getMoveStrategy()->getValue(); }
    static int idxOf(const ZVRMark* mark) { return mark->getMoveStrategy()->getIdx(); }

    // The viewport position of point idx of a view's series.
    QPoint pixelOf(int v, quint16 series_idx, int idx)
    {
        // The chart position of the point goes to scene coordinates and then to the view's
        // viewport, where QTest sends mouse events.
        const QPointF scene = view(v).chart()->mapToScene(
            view(v).chart()->mapToPosition(view(v).getSeriesPoint(series_idx, idx), view(v).getLiveSeries()));
        return view(v).mapFromScene(scene);
    }

    void writeStoredMarks(const QString& corner, const QList<QList<QPair<QString, QString>>>& elements)
    {
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        settings->beginGroup(QStringLiteral("Charts"));
        settings->beginGroup(corner);
        // Removing the old array first drops elements past the new count; an empty list leaves no
        // stored marks at all.
        settings->remove(QStringLiteral("Marks"));
        settings->beginWriteArray(QStringLiteral("Marks"));
        for (int i = 0; i < elements.size(); ++i) {
            settings->setArrayIndex(i);
            for (const auto& key : elements.at(i))
                settings->setValue(key.first, key.second);
        }
        settings->endArray();
        settings->endAllGroups();
    }

    void setKey(const QString& corner, const QString& key, const QString& value)
    {
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        settings->beginGroup(QStringLiteral("Charts"));
        settings->beginGroup(corner);
        settings->setValue(key, value);
        settings->endAllGroups();
    }

    // Counts opaque pixels (alpha over 200) within 40 of the given colour on each channel; used to
    // tell light text from dark text in the panel.
    static int inkCount(QWidget* widget, const QColor& colour)
    {
        const QImage image = widget->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 200 && qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40
                    && qAbs(c.blue() - colour.blue()) < 40)
                    ++count;
            }
        }
        return count;
    }

    // With TOLVEX_SAVE_GRABS=<folder> set, keeps a picture for a look by eye.
    static void saveGrab(QWidget* widget, const QString& name)
    {
        // Does nothing unless the variable is set, so ordinary runs write no files.
        if (qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
            widget->grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath(name));
    }

    static void key(QWidget* w, QEvent::Type type, Qt::Key k, bool auto_repeat = false)
    {
        // A hand-built event carries the auto-repeat flag, which the keys test needs to imitate a
        // held key.
        QKeyEvent event(type, k, Qt::NoModifier, QString(), auto_repeat);
        QApplication::sendEvent(w, &event);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Registered so spied signals that carry a mark pointer can be recorded.
        qRegisterMetaType<ZChart::VR::ZVRMark*>();
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        QVERIFY(ZCore::MSettings::instance().init());
        // The expectation also fails the test if this info line from the first arrange never
        // comes.
        QTest::ignoreMessage(QtInfoMsg, "ZVRChartView [ -1 ] >> first setChartArrange(UL)");
        _views.create(VIEWS, QSize(640, 480));
        for (ZVRChartView* v : _views)
            v->show();
        // Loading the VR preset gives each view its marks store, table and mark processor; the
        // default preset in cleanupTestCase takes the stores away again.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
        for (ZVRChartView* v : _views) {
            QVERIFY(v->isLoaded());
            QVERIFY(v->getMarksStore());
            QVERIFY(v->getMarksTable());
            QVERIFY(v->getDataMarkProcessor());
        }
    }

    void cleanupTestCase()
    {
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        for (ZVRChartView* v : _views)
            QVERIFY(!v->getMarksStore());
        _views.clear();
    }

    void init()
    {
        // Each test starts with no stored traces, so series 1 is whatever trace the test adds
        // first.
        traces().clearTraces();
        for (int i = 0; i < VIEWS; ++i) {
            // A test may switch a view off (chaining does), so switch it back on before its marks
            // are cleared.
            if (!view(i).isActive())
                view(i).switchOn();
            marks(i).clearMarks();
            marks(i).setMarksVisible(true);
            // Chaining state is kept per store, and a leftover index would chain the marks of the
            // next test.
            QVERIFY2(marks(i).getChainedIdxs().isEmpty(), "a chained index survived the previous test");
        }
        // Restoring settings undoes what a test changed and makes each view follow the traces
        // store again.
        restoreAll();
        // Default range is 100 to 3000 MHz with 101 points; tests that need another range set it
        // themselves.
        setScanRange(100, 3000, 101);
        for (int i = 0; i < VIEWS; ++i) {
            view(i).setChartType(EVRChartType::LOG_MAG);
            view(i).setTargetSeriesIdx(0);
            // An empty live series, so only traces added by the test carry data.
            view(i).updateLiveSeries({});
        }
        // Lets queued work from the resets run before the test body starts.
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        // Unchain in each store first, then broadcast unchaining for any index still recorded,
        // such as one whose mark was already removed, so no chain crosses into the next test.
        for (int i = 0; i < VIEWS; ++i) {
            for (ZVRMark* mark : marks(i).getMarks())
                marks(i).setMarkChained(mark, false);
        }
        for (int i = 0; i < VIEWS; ++i) {
            for (quint16 idx : marks(i).getChainedIdxs()) {
                // The VR payload carries the index and false, so listening stores drop that index.
                ZCore::TSome payload(Ntf::MarkSetChainedMode{idx, false});
                ZCore::MNotify::instance().notify(Ntf::markKey(Ntf::EMarkSubtopic::SET_CHAINED_MODE), payload);
            }
        }
    }

    // The readouts of a mark on a trace of three equal points (the middle one at f), by chart and
    // mark type; every line whose label fits is 20 characters.
    void readouts_data()
    {
        QTest::addColumn<EVRChartType>("chart");
        QTest::addColumn<EVRMarkType>("type");
        QTest::addColumn<std::complex<float>>("gamma");
        QTest::addColumn<double>("f_mhz");
        QTest::addColumn<QString>("text");
        // g has |Γ| = 0.5 at -45°: 20·log10(0.5) = -6.02 dB and SWR (1+0.5)/(1-0.5) = 3; Z =
        // 50·(1+Γ)/(1-Γ) = 69.07 - j65.12 Ohm, with magnitude 94.93 and capacitance at 300 MHz of
        // 1/(2π·3e8·65.12) = 8.15 pF.
        const std::complex<float> g = std::polar(0.5f, float(-M_PI / 4));
        // 0.5j gives Z = 50·(0.75+j)/1.25 = 30 + j40 Ohm, so L = 40/(2π·1e8) = 63.66 nH; its
        // admittance 12 - j16 mS reads as 1/(2π·1e8·0.016) = 99.47 nH.
        const std::complex<float> j(0.0f, 0.5f);
        QTest::newRow("log mag") << EVRChartType::LOG_MAG << EVRMarkType::TRACE << g << 300.0
                                 << "LMg:        -6.02 dB\nPh:          -45.00\u00b0";
        QTest::newRow("lin phase") << EVRChartType::LIN_PHASE << EVRMarkType::TRACE << g << 300.0
                                   << "LMg:        -6.02 dB\nPh:          -45.00\u00b0";
        QTest::newRow("lin mag") << EVRChartType::LIN_MAG << EVRMarkType::TRACE << g << 300.0
                                 << "Mg:             0.50\nPh:          -45.00\u00b0";
        // Polar shows the real and imaginary parts of Γ times 1000, so 0.35355 reads 353.55.
        QTest::newRow("polar") << EVRChartType::POLAR << EVRMarkType::TRACE << g << 300.0
                               << "Re:           353.55\nIm:          -353.55";
        QTest::newRow("swr") << EVRChartType::SWR << EVRMarkType::TRACE << g << 300.0 << "SWR:            3.00";
        QTest::newRow("smith") << EVRChartType::SMITH << EVRMarkType::TRACE << g << 300.0
                               << "R:         69.07 Ohm\nX:        -65.12 Ohm\nC:           8.15 pF";
        // The loss readout is half the log magnitude: -6.02 / 2 = -3.010 dB.
        QTest::newRow("loss") << EVRChartType::LOSS << EVRMarkType::TRACE << g << 300.0 << "Loss:      -3.010 dB";
        QTest::newRow("imp abs") << EVRChartType::IMP_ABS << EVRMarkType::TRACE << g << 300.0 << "R:         94.93 Ohm";
        // Y = 1/Z = (69.07 + j65.12)/9011 = 7.66 + j7.23 mS; the positive susceptance reads as
        // 7.23e-3/(2π·3e8) = 3.83 pF.
        QTest::newRow("admit") << EVRChartType::SMITH << EVRMarkType::ADMIT << g << 300.0
                               << "G:           7.66 mS\nB:           7.23 mS\nC:           3.83 pF";
        QTest::newRow("max on swr") << EVRChartType::SWR << EVRMarkType::MAX_VALUE << g << 300.0 << "SWR:            3.00";
        QTest::newRow("imped j") << EVRChartType::SMITH << EVRMarkType::IMPED << j << 100.0
                                 << "R:         30.00 Ohm\nX:         40.00 Ohm\nL:          63.66 nH";
        QTest::newRow("admit j") << EVRChartType::SMITH << EVRMarkType::ADMIT << j << 100.0
                                 << "G:          12.00 mS\nB:         -16.00 mS\nL:          99.47 nH";
        QTest::newRow("re im") << EVRChartType::LOG_MAG << EVRMarkType::RE_IM << j << 100.0
                               << "Re:             0.00\nIm:           500.00";
        // |Γ| = 1 makes the SWR denominator 1 - |Γ| zero, which prints as inf.
        QTest::newRow("swr of a full reflection") << EVRChartType::SWR << EVRMarkType::TRACE
                                                  << std::complex<float>(1.0f, 0.0f) << 100.0 << "SWR:             inf";
    }

    void readouts()
    {
        QFETCH(EVRChartType, chart);
        QFETCH(EVRMarkType, type);
        QFETCH(std::complex<float>, gamma);
        QFETCH(double, f_mhz);
        QFETCH(QString, text);
        // Three equal points 1 MHz apart with f in the middle, so the mark lands on index 1.
        traces().addTrace(makeTrace(sweep(f_mhz - 1, f_mhz + 1, 3, [gamma](int) { return gamma; })));
        view().setChartType(chart);
        // Series 1 is the trace just added; series 0 is the empty live series.
        view().setTargetSeriesIdx(1);
        ZVRMark* mark = create(0, f_mhz);
        QCOMPARE(idxOf(mark), 1);
        mark->setType(type);
        QCOMPARE(mark->getProcessStrategy()->getText(), text);
        // Every readout line is padded to 20 characters.
        for (const QString& line : text.split(QLatin1Char('\n')))
            QCOMPARE(line.size(), 20);
    }

    // The shared line rules: micro- and nanounits, infinity only for what is not finite, deltas with
    // a forced sign; the impedance of a full reflection is clamped with a warning, never infinite.
    void readoutRules()
    {
        using namespace ZChart::MarkReadout;
        // Inductance comes in nH and capacitance in pF: 1500 nH reads 1.50 μH, 2500 pF reads 2.50
        // nF, and 2,000,000 nH stays in μH as 2000.00.
        QCOMPARE(inductanceLine(1500.0f, false), QStringLiteral("L:           1.50 \u03bcH"));
        QCOMPARE(inductanceLine(2000000.0f, false), QStringLiteral("L:        2000.00 \u03bcH"));
        QCOMPARE(capacitanceLine(2500.0f, false), QStringLiteral("C:           2.50 nF"));
        QCOMPARE(inductanceLine(std::numeric_limits<float>::infinity(), false), QStringLiteral("L:              Inf."));
        // Reactance 0: "C: Inf."; susceptance 0: "L: Inf.".
        QCOMPARE(textImpedance({50.0f, 0.0f, 1e8f}, false).section(QLatin1Char('\n'), 2), QStringLiteral("C:              Inf."));
        QCOMPARE(textAdmittance({0.02f, 0.0f, 1e8f}, false).section(QLatin1Char('\n'), 2), QStringLiteral("L:              Inf."));

        // The view's data mark processor turns scan points into readout values and text.
        VRDataMarkProcessor* processor = view().getDataMarkProcessor();
        // SWR 2.0 (|Γ| = 1/3) against 1.5 (|Γ| = 0.2).
        const TScanPoint swr2(100000000, {1.0f / 3.0f, 0.0f});
        const TScanPoint swr15(100000000, {0.2f, 0.0f});
        // SWR at |Γ| = 1/3 is (4/3)/(2/3) = 2.0 and at 0.2 is 1.2/0.8 = 1.5; the delta is their
        // signed difference +0.50, and equal points give +0.00 with the sign still forced.
        QCOMPARE(processor->getText(processor->getDeltaValues(swr2, swr15, EVRMarkType::SWR), QPointF(), true, EVRMarkType::SWR),
                 QStringLiteral("SWR:           +0.50"));
        QCOMPARE(processor->getText(processor->getDeltaValues(swr2, swr2, EVRMarkType::SWR), QPointF(), true, EVRMarkType::SWR),
                 QStringLiteral("SWR:           +0.00"));
        // The third value of a delta impedance readout is the mark's own frequency.
        QCOMPARE(processor->getDeltaValues(TScanPoint(300000000, {0.0f, 0.5f}), TScanPoint(200000000, {0.0f, 0.0f}),
                                           EVRMarkType::IMPED)
                     .value(2),
                 3e8f);

        // A reflection of exactly 1 makes 1 - Γ zero; the processor warns and clamps instead of
        // returning infinity, so both values must stay finite.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^VRDataMarkProcessor: dataImpedance: \\|S\\| is near 1"));
        const QVector<float> z = processor->getValues(TScanPoint(100000000, {1.0f, 0.0f}), EVRMarkType::IMPED);
        QVERIFY(std::isfinite(z.value(0)) && std::isfinite(z.value(1)));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^VRDataMarkProcessor: dataAdmittance: \\|S\\| is near 1"));
        const QVector<float> y = processor->getValues(TScanPoint(100000000, {1.0f, 0.0f}), EVRMarkType::ADMIT);
        QVERIFY(std::isfinite(y.value(0)) && std::isfinite(y.value(1)));
        // No value function: the no-data text.
        QCOMPARE(processor->getText({}, QPointF(-2e9, 0.0), false, EVRMarkType::DTF_POINT), QStringLiteral("No data."));
        QCOMPARE(processor->getText({}, QPointF(), false, EVRMarkType::IMPED), QStringLiteral("No data."));
    }

    // A mark on the live series whose point the sweep has not measured: the value readouts have no
    // data, the chart-point readout of IMP_RE still reads the chart.
    void liveMarkWithoutMeasuredPoint()
    {
        setScanRange(100, 200, 101);
        view().setChartType(EVRChartType::IMP_RE);
        // Γ = 0.2 everywhere gives R = 50·1.2/0.8 = 75 Ohm.
        view().updateLiveSeries(sweep(100, 200, 101, [](int) { return std::complex<float>(0.2f, 0.0f); }));
        ZVRMark* mark = create(0, 150);
        // The IMP_RE readout takes the value drawn on the chart, so it has text even without a
        // measured point.
        QCOMPARE(mark->getProcessStrategy()->getText(), QStringLiteral("R:         75.00 Ohm"));
        view().setChartType(EVRChartType::LOG_MAG);
        // The log-mag readout needs the measured point, which updateLiveSeries alone does not
        // supply.
        QCOMPARE(mark->getProcessStrategy()->getText(), QStringLiteral("No data."));
    }

    // The title lines: position in MHz, a delta mark's signed difference to the reference.
    void positionLines()
    {
        // 401 points over 100 to 300 MHz are 0.5 MHz apart, so both 200 and 212.5 MHz are points.
        traces().addTrace(makeTrace(sweep(100, 300, 401, flat)));
        view().setTargetSeriesIdx(1);
        ZVRMark* ref = create(0, 200);
        QCOMPARE(ref->getProcessStrategy()->getTitle().section(QLatin1Char('\n'), 0, 0), QStringLiteral("M1        200.00 MHz"));
        ZVRMark* delta = create(0, 212.5);
        // The reference and the delta are set on existing marks, and updatePos then recomputes the
        // delta against the reference.
        marks().setRefMark(ref, true);
        marks().setMarkDelta(delta, true);
        delta->getMoveStrategy()->updatePos();
        // D1 shows 212.5 - 200 = +12.50 MHz; a flat trace gives +0.00 dB and +0.00° differences.
        QCOMPARE(delta->getProcessStrategy()->getTitle().section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("D1        +12.50 MHz"));
        QCOMPARE(delta->getReadoutText(), QStringLiteral("LMg:        +0.00 dB\nPh:           +0.00\u00b0"));
    }

    // The open line at 60 ns on the DTF chart: a DTF_POINT mark at 60 ns sits on the peak.
    void dtfPointOnTheOpenLine()
    {
        setScanRange(100, 900, 201);
        // The delayed sweep over 100 to 900 MHz puts its DTF peak at index 123, which reads as
        // 60.06 ns.
        traces().addTrace(makeTrace(TolvexTest::delayedSweep(100e6, 900e6, 201, 120e-9)));
        view().setChartType(EVRChartType::DTF);
        view().setTargetSeriesIdx(1);
        ZVRMark* mark = create(0, 60.0);
        mark->setType(EVRMarkType::DTF_POINT);
        QCOMPARE(idxOf(mark), 123);
        QCOMPARE(mark->getProcessStrategy()->getText(), QStringLiteral("Time:       60.06 ns\nLMg:        -0.13 dB"));
        // A DTF_POINT title holds only the label, with no frequency line.
        QCOMPARE(mark->getProcessStrategy()->getTitle().section(QLatin1Char('\n'), 0, 0), QStringLiteral("M1"));

        Config::VRConfigDTF* dtf = view().getChartConfig()->getConfigDTF();
        // Distance = time × c × velocity factor: 60.06 ns × 2.998e8 m/s × 0.66 = 11.88 m.
        dtf->setVelocityFactor(0.66);
        dtf->setDomain(EVRDTFDomain::DISTANCE);
        // The config change takes effect after notifyConfigChanged; the mark is put back on index
        // 123 and moved by zero steps to refresh its readout.
        view().getChartConfig()->notifyConfigChanged(EVRChartType::DTF);
        mark->getMoveStrategy()->setIdx(123);
        mark->getMoveStrategy()->moveByStep(0);
        QCOMPARE(mark->getProcessStrategy()->getText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Distance:    11.88 m"));
        // Put the shared DTF config back to time and factor 1, so later tests see the defaults.
        dtf->setDomain(EVRDTFDomain::TIME);
        dtf->setVelocityFactor(1.0);
        view().getChartConfig()->notifyConfigChanged(EVRChartType::DTF);
    }

    // Nearest index, halves away from zero, clamped; zero span; DTF indexes of a 1000-point scan.
    void indexRules_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("idx");
        // 1001 points from 1000 to 2000 MHz are 1 MHz apart, so index = x - 1000 rounded: 1500.4
        // gives 500, 1500.5 rounds half away to 501, out-of-range values clamp to 0 or 1000, and
        // NaN gives 0.
        QTest::newRow("1500.4") << 1500.4 << 500;
        QTest::newRow("1500.5") << 1500.5 << 501;
        QTest::newRow("below") << 900.0 << 0;
        QTest::newRow("above") << 2500.0 << 1000;
        QTest::newRow("not finite") << std::nan("") << 0;
    }

    void indexRules()
    {
        QFETCH(double, x);
        QFETCH(int, idx);
        // A trace of 1001 points (a live sweep has at most 1000).
        traces().addTrace(makeTrace(sweep(1000, 2000, 1001, flat)));
        view().setTargetSeriesIdx(1);
        ZVRMark* mark = create(0, x);
        QCOMPARE(idxOf(mark), idx);
        // At index 500 the mark's value snaps to the point, exactly 1500 MHz.
        if (idx == 500)
            QCOMPARE(valueOf(mark), 1500.0);
    }

    void zeroSpanAndDtfIndexes()
    {
        setScanRange(1000, 2000, 11);
        // Zero span puts all 11 points on one frequency; the mark takes index 0 and relative
        // position 0 instead of dividing by the span.
        scanRange().setSpan(TFrequency::fromHz(0.0), true);
        ZVRMark* mark = create(0, 1500.0);
        QCOMPARE(idxOf(mark), 0);
        QCOMPARE(mark->getMoveStrategy()->getRelativePos(), 0.0);
        marks().clearMarks();

        // On the DTF chart a 1000-point scan gives indexes 0 to 1023: half the full range maps to
        // 512, and a 5000-step move clamps at 1023.
        setScanRange(1000, 2000, 1000);
        view().setChartType(EVRChartType::DTF);
        double start = 0.0;
        double stop = 0.0;
        view().getChartConfig()->getConfigDTF()->getFullRange(start, stop);
        ZVRMark* dtf = create(0, 0.0);
        dtf->setType(EVRMarkType::DTF_POINT);
        dtf->getMoveStrategy()->moveToValue(stop / 2);
        QCOMPARE(idxOf(dtf), 512);
        dtf->getMoveStrategy()->moveByStep(5000);
        QCOMPARE(idxOf(dtf), 1023);
    }

    // The store: ten marks in the palette, the eleventh refused; removal renumbers and keeps the
    // colours; delta numbering; a single reference.
    void storeRules()
    {
        QStringList events;
        // Events are recorded while ten marks are made; mid(8) keeps the last two creations and
        // the full signal that follows the tenth.
        connect(&marks(), &ZVRMarksStore::signalCreated, this, [&](int i) { events << QStringLiteral("created %1").arg(i); });
        connect(&marks(), &ZVRMarksStore::signalBecameFull, this, [&] { events << QStringLiteral("full"); });
        for (int i = 0; i < 10; ++i)
            marks().createMark(false, 0.0);
        disconnect(&marks(), nullptr, this, nullptr);
        QCOMPARE(events.mid(8), QStringList({"created 8", "created 9", "full"}));
        // Outline colours come from a fixed palette in creation order; mark 9 is checked by its
        // default colour.
        QCOMPARE(marks().getMark(0)->getState()->getOutlineColor(), QColor(0, 153, 255));
        QCOMPARE(marks().getMark(1)->getState()->getOutlineColor(), QColor(0, 200, 70));
        QCOMPARE(marks().getMark(9)->getState()->_default_outline_color, QColor(200, 141, 134));
        QCOMPARE(labels(&marks()).last(), QStringLiteral("M10"));
        // An eleventh mark is refused with a warning, leaving ten.
        QTest::ignoreMessage(QtWarningMsg, "ZVRMarksStore >> tried to create mark by target value [1234.50], but repo is full");
        marks().createMark(true, 1234.5);
        QCOMPARE(marks().getMarksCount(), 10);

        marks().clearMarks();
        for (int i = 0; i < 3; ++i)
            marks().createMark(false, 0.0);
        ZVRMark* third = marks().getMark(2);
        // Removing M2 renames the third mark to M2, but it keeps its own palette colour (255, 165,
        // 0), which shows once mark 0 takes the selection.
        marks().removeMark(marks().getMark(1), true);
        QCOMPARE(third->getLabel(), QStringLiteral("M2"));
        marks().selectMark(marks().getMark(0));
        QCOMPARE(third->getState()->getOutlineColor(), QColor(255, 165, 0));

        marks().clearMarks();
        for (int i = 0; i < 4; ++i)
            marks().createMark(false, 0.0);
        // Plain marks are numbered by position and deltas on their own: M1, D1, M3, D2; after D1
        // is removed they read M1, M2, D1.
        marks().setMarkDelta(marks().getMark(1), true);
        marks().setMarkDelta(marks().getMark(3), true);
        QCOMPARE(labels(&marks()), QStringList({"M1", "D1", "M3", "D2"}));
        marks().removeMark(marks().getMark(1), true);
        QCOMPARE(labels(&marks()), QStringList({"M1", "M2", "D1"}));

        // There is only one reference: making mark 1 the reference returns mark 0 to M1.
        marks().setRefMark(marks().getMark(0), true);
        marks().setRefMark(marks().getMark(1), true);
        QCOMPARE(labels(&marks()), QStringList({"M1", "R", "D1"}));
        // A reference cannot become a delta; the call warns and the modifier stays REFERENCE.
        QTest::ignoreMessage(QtWarningMsg, "ZVRMarksStore >> refused to make reference mark [1] a delta mark");
        marks().setMarkDelta(marks().getMark(1), true);
        QCOMPARE(marks().getMark(1)->getModType(), EVRMarkModType::REFERENCE);

        // A mark of another view is not removed.
        marks(1).createMark(false, 0.0);
        QTest::ignoreMessage(QtWarningMsg, "ZVRMarksStore >> refused to remove mark [0]: it is not a mark of this repo");
        // A mark of view 1 passed to view 0's store is refused, and view 0 keeps its three marks.
        marks().removeMark(marks(1).getMark(0), true);
        QCOMPARE(marks().getMarksCount(), 3);

        // A target series that is not there: the new mark goes on the live series.
        marks().clearMarks();
        // Series 5 does not exist, so the mark falls back to the live series 0 with a source
        // strategy attached.
        view().setTargetSeriesIdx(5);
        QTest::ignoreMessage(QtWarningMsg, "ZVRMark [ UL ][ 0 ] >> failed to set series idx: 5");
        marks().createMark(false, 150.0);
        QCOMPARE(marks().getMark(0)->getSeriesIdx(), quint16(0));
        QVERIFY(marks().getMark(0)->getSourceStrategy());
    }

    // Removing trace 1 of 0, 1, 2 removes the marks on series 2 and moves series 3 to 2; clearing
    // the traces keeps only the live-scan marks, renumbered from M1.
    void marksFollowTheTraces()
    {
        // Three traces become series 1 to 3, over 100–200, 200–300 and 300–400 MHz.
        for (int t = 0; t < 3; ++t)
            traces().addTrace(makeTrace(sweep(100 + t * 100, 200 + t * 100, 11, flat)));
        // Six marks go on series 0, 1, 2, 3, 2, 0; each made at 0 MHz lands on the first point of
        // its series.
        for (quint16 s : {0, 1, 2, 3, 2, 0}) {
            view().setTargetSeriesIdx(s);
            marks().createMark(false, 0.0);
        }
        // Removing trace 1 (series 2) drops both marks on it and shifts series 3 down to 2, giving
        // 0, 1, 2, 0; the shifted mark keeps 300 MHz, the first point of its trace.
        traces().removeTrace(1);
        QVector<quint16> after;
        for (const ZVRMark* m : marks().getMarks())
            after << m->getSeriesIdx();
        QCOMPARE(after, QVector<quint16>({0, 1, 2, 0}));
        QCOMPARE(valueOf(marks().getMark(2)), 300.0);
        // With no traces left only the two live-series marks remain, renumbered M1 and M2.
        traces().clearTraces();
        QCOMPARE(labels(&marks()), QStringList({"M1", "M2"}));
    }

    // Chaining on four switched-on views: every store takes the index, the peers go to the same
    // fraction of their own ranges; chaining again does nothing; a view switched on later adopts the
    // set; a chained MAX_VALUE holds its partners.
    void chaining()
    {
        setScanRange(1000, 2000, 101);
        // View 0 targets the live series over 1000–2000 MHz, and views 1 to 3 target the trace
        // over 2000–4000 MHz.
        traces().addTrace(makeTrace(sweep(2000, 4000, 101, flat))); // series 1
        for (int v = 0; v < VIEWS; ++v) {
            view(v).setTargetSeriesIdx(v == 0 ? 0 : 1);
            create(v, 0.0);
            create(v, 0.0);
            create(v, 0.0);
        }
        ZVRMark* lead = marks(0).getMark(2);
        // 1500 MHz is half of view 0's range, so each peer goes to half of its own: 2000 + 0.5 ×
        // 2000 = 3000 MHz.
        lead->getMoveStrategy()->moveToValue(1500);
        // One peer is spied to count moves: chaining moves it once, and chaining again adds none.
        QSignalSpy peer_moved(marks(1).getMark(2), &ZVRMark::signalChangedPos);
        marks(0).setMarkChained(lead, true);
        for (int v = 0; v < VIEWS; ++v) {
            QCOMPARE(marks(v).getChainedIdxs(), QSet<quint16>({2}));
            QVERIFY(marks(v).getMark(2)->isChained());
        }
        for (int v = 1; v < VIEWS; ++v)
            QCOMPARE(valueOf(marks(v).getMark(2)), 3000.0);
        QCOMPARE(peer_moved.count(), 1);
        marks(0).setMarkChained(lead, true);
        QCOMPARE(peer_moved.count(), 1);

        // A switched-off view drops its chained indexes; moving its mark to 2200 meanwhile is
        // undone on switch-on, as the view adopts index 2 and the lead's place at 3000.
        view(3).switchOff();
        QVERIFY(marks(3).getChainedIdxs().isEmpty());
        marks(3).getMark(2)->getMoveStrategy()->moveToValue(2200);
        view(3).switchOn();
        QCOMPARE(marks(3).getChainedIdxs(), QSet<quint16>({2}));
        QCOMPARE(valueOf(marks(3).getMark(2)), 3000.0);

        // A chained MAX_VALUE pulls a stepped TRACE partner back to its own place.
        traces().addTrace(makeTrace(sweep(1000, 2000, 101, [](int i) { return std::complex<float>(i == 70 ? 0.9f : 0.1f, 0.0f); })));
        marks(0).getMark(2)->setSeriesIdx(2, true);
        marks(0).getMark(2)->setType(EVRMarkType::MAX_VALUE);
        QCOMPARE(idxOf(marks(0).getMark(2)), 70);
        marks(0).getMark(2)->notifyChainMove();
        QCOMPARE(valueOf(marks(1).getMark(2)), 3400.0);
        ZVRMark* partner = marks(1).getMark(2);
        marks(1).selectMark(partner);
        // The partner steps three points and announces it, but the MAX_VALUE lead stays at 1700
        // and pulls it back to 3400.
        partner->getMoveStrategy()->moveByStep(3);
        partner->notifyPosChanged();
        QCOMPARE(valueOf(partner), 3400.0);
        QCOMPARE(valueOf(marks(0).getMark(2)), 1700.0);
    }

    // A PR payload on the chain keys is not a VR payload: VR listeners ignore it.
    void foreignPayloadIsIgnored()
    {
        traces().addTrace(makeTrace(sweep(100, 200, 101, flat)));
        for (int v = 0; v < 2; ++v) {
            view(v).setTargetSeriesIdx(1);
            create(v, 150);
        }
        marks(0).setMarkChained(marks(0).getMark(0), true);
        // Payloads of the PR type sent on the VR chain keys: a move to 0.9 and a chain of index 5.
        ZCore::TSome move(ZChart::PR::Ntf::MarkChainMove{nullptr, 0.9, false});
        ZCore::MNotify::instance().notify(Ntf::markKey(Ntf::EMarkSubtopic::CHAIN_MOVE), move);
        ZCore::TSome mode(ZChart::PR::Ntf::MarkSetChainedMode{5, true});
        ZCore::MNotify::instance().notify(Ntf::markKey(Ntf::EMarkSubtopic::SET_CHAINED_MODE), mode);
        // Neither reaches the VR stores: the peer stays at 150 MHz and its chained set stays {0}.
        QCOMPARE(valueOf(marks(1).getMark(0)), 150.0);
        QCOMPARE(marks(1).getChainedIdxs(), QSet<quint16>({0}));
    }

    // Keys on the selected mark: one step per press, acceleration of a held key, no move for a
    // MAX_VALUE mark, and Delete removing the mark from inside its own key handler.
    void keys()
    {
        traces().addTrace(makeTrace(sweep(100, 200, 101, flat)));
        view().setTargetSeriesIdx(1);
        // Key events go to the active window, so the view is activated before keys are sent.
        QApplication::setActiveWindow(&view());
        QVERIFY(QTest::qWaitForWindowActive(&view()));
        create(0, 120);
        // The newer mark is the selected one and receives the keys; 101 points over 100–200 MHz
        // put 150 at index 50.
        ZVRMark* mark = create(0, 150);
        QSignalSpy moved(mark, &ZVRMark::signalChangedPos);
        QTest::keyClick(&view(), Qt::Key_Right);
        QCOMPARE(idxOf(mark), 51);
        QCOMPARE(moved.count(), 1);

        // The default hold delay is 1250 ms; it is shortened to 60 ms so acceleration starts
        // within the test.
        QCOMPARE(mark->getKeyTimerInterval(), 1250);
        mark->setKeyTimerInterval(60);
        // Press, auto-repeat release and auto-repeat press, as a held key sends them, move two
        // steps: 51 to 53.
        key(&view(), QEvent::KeyPress, Qt::Key_Right);
        key(&view(), QEvent::KeyRelease, Qt::Key_Right, true);
        key(&view(), QEvent::KeyPress, Qt::Key_Right, true);
        QCOMPARE(idxOf(mark), 53);
        // Wait until the timer raises the multiplier; the next repeated press then moves that many
        // points at once.
        QTRY_VERIFY(mark->getStepMultiplier() >= 2);
        const int step = mark->getStepMultiplier();
        key(&view(), QEvent::KeyRelease, Qt::Key_Right, true);
        key(&view(), QEvent::KeyPress, Qt::Key_Right, true);
        QCOMPARE(idxOf(mark), 53 + step);
        // A real release, without auto-repeat, resets the multiplier to 1.
        key(&view(), QEvent::KeyRelease, Qt::Key_Right);
        QCOMPARE(mark->getStepMultiplier(), 1);

        // A MAX_VALUE mark ignores arrow keys: its index does not change and no position signal is
        // sent.
        mark->setType(EVRMarkType::MAX_VALUE);
        const int at = idxOf(mark);
        moved.clear();
        QTest::keyClick(&view(), Qt::Key_Left);
        QCOMPARE(idxOf(mark), at);
        QCOMPARE(moved.count(), 0);
        mark->setType(EVRMarkType::TRACE);

        QPointer<ZVRMark> watched(mark);
        QSignalSpy removing(&marks(), &ZVRMarksStore::signalRemoving);
        // Delete removes the mark from inside its own key handler: it leaves the store and the
        // scene at once but is deleted only later, which QTRY waits for, and the selection moves
        // to the remaining mark.
        QTest::keyClick(&view(), Qt::Key_Delete);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(marks().getMarksCount(), 1);
        QVERIFY(watched && !watched->scene());
        QTRY_VERIFY(!watched);
        QCOMPARE(marks().getSelectedMark(), marks().getMark(0));
    }

    // Labels and their geometry: 3 px around the text, 35 px above the tip.
    void labelGeometry()
    {
        // Ten marks, with R, two deltas and seven plain marks, give labels of different widths.
        for (int i = 0; i < 10; ++i)
            marks().createMark(false, 0.0);
        marks().setMarkDelta(marks().getMark(1), true);
        marks().setMarkDelta(marks().getMark(2), true);
        marks().setRefMark(marks().getMark(0), true);
        QCOMPARE(labels(&marks()), QStringList({"R", "D1", "D2", "M4", "M5", "M6", "M7", "M8", "M9", "M10"}));
        const QFontMetrics metrics(marks().getMark(3)->getLabelFont());
        for (const ZVRMark* mark : marks().getMarks()) {
            const int w = metrics.horizontalAdvance(mark->getLabel());
            // The label box is the text width plus 3 px on each side, centred on the tip, with its
            // top 35 px above; the bounding box reaches 2 px below the tip.
            QCOMPARE(mark->getLabelRect(), QRectF((-6 - w) / 2, -35, w + 6, metrics.height()));
            QCOMPARE(mark->boundingRect().bottom(), 2.0);
            QCOMPARE(mark->boundingRect().top(), -35.0);
        }
    }

    // Mouse: a left double click near the tenth point of a Smith view makes a mark at its frequency;
    // a right double click or one on an empty series only runs the default handling; a press on a
    // mark selects it.
    void pressAndDoubleClick()
    {
        // 51 points over 300–400 MHz are 2 MHz apart, so point 10 is 320 MHz.
        traces().addTrace(makeTrace(sweep(300, 400, 51, [](int i) { return std::polar(0.6f, float(-i * 0.1)); })));
        view().setChartType(EVRChartType::SMITH);
        view().setTargetSeriesIdx(1);
        QCoreApplication::processEvents();
        // A left double click near point 10 creates a mark there.
        QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, pixelOf(0, 1, 10));
        QCOMPARE(marks().getMarksCount(), 1);
        QCOMPARE(valueOf(marks().getMark(0)), 320.0);
        // A right double click makes no mark, and neither does a left one while the empty live
        // series is the target.
        QTest::mouseDClick(view().viewport(), Qt::RightButton, Qt::NoModifier, pixelOf(0, 1, 20));
        QCOMPARE(marks().getMarksCount(), 1);
        view().setTargetSeriesIdx(0);
        QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, pixelOf(0, 1, 20));
        QCOMPARE(marks().getMarksCount(), 1);
        view().setTargetSeriesIdx(1);
        // Point 30 gives the second mark, which becomes selected.
        QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, pixelOf(0, 1, 30));
        QCOMPARE(marks().getMarksCount(), 2);
        ZVRMark* first = marks().getMark(0);
        QCOMPARE(marks().getSelectedMark(), marks().getMark(1));
        // 8 px above the first mark's tip is inside its shape, so a press and release there
        // selects it.
        const QPoint on_first = view().mapFromScene(first->scenePos()) + QPoint(0, -8);
        QTest::mousePress(view().viewport(), Qt::LeftButton, Qt::NoModifier, on_first);
        QTest::mouseRelease(view().viewport(), Qt::LeftButton, Qt::NoModifier, on_first);
        QCOMPARE(marks().getSelectedMark(), first);
    }

    // The panel: hidden until the first mark and when the store empties; blocks with one empty line
    // between them; 22 "w" wide; theme colours; restored font size.
    void readoutPanel()
    {
        ZVRMarksTable* table = view().getMarksTable();
        // With no marks yet the panel is hidden; its width is the advance of 22 'w' in its font.
        QVERIFY(!table->isVisible());
        const QFont nine = table->getFont();
        QCOMPARE(table->width(), QFontMetrics(nine).horizontalAdvance(QString(22, QLatin1Char('w'))));
        traces().addTrace(makeTrace(sweep(100, 200, 101, flat)));
        view().setTargetSeriesIdx(1);
        create(0, 150);
        // 175.5 MHz rounds to the 176 MHz point on a 1 MHz grid, and flat Γ = 0.3 reads -10.46 dB
        // and 0°; the two blocks are separated by one empty line.
        create(0, 175.5);
        QVERIFY(table->isVisible());
        QCOMPARE(table->getText().split(QLatin1Char('\n')),
                 QStringList({"M1        150.00 MHz", "LMg:       -10.46 dB", "Ph:            0.00\u00b0", "",
                              "M2        176.00 MHz", "LMg:       -10.46 dB", "Ph:            0.00\u00b0"}));
        // The starting theme draws white text and no black; theme 0 switches to black text with no
        // white.
        QVERIFY(inkCount(table, Qt::white) > 100);
        QCOMPARE(inkCount(table, Qt::black), 0);
        view().slotThemeChanged(0);
        QVERIFY(inkCount(table, Qt::black) > 100);
        QCOMPARE(inkCount(table, Qt::white), 0);
        saveGrab(&view(), QStringLiteral("vr_marks_light.png"));
        view().slotThemeChanged(1);
        saveGrab(&view(), QStringLiteral("vr_marks_dark.png"));

        // Font size 12 is stored for the UL corner and restored, and the width follows the new
        // font; 9 is written back so later tests get the original size.
        setKey(QStringLiteral("UL"), QStringLiteral("marks_table_font_size"), QStringLiteral("12"));
        restoreAll();
        QCOMPARE(table->getFont().pointSize(), 12);
        QCOMPARE(table->width(), QFontMetrics(table->getFont()).horizontalAdvance(QString(22, QLatin1Char('w'))));
        setKey(QStringLiteral("UL"), QStringLiteral("marks_table_font_size"), QStringLiteral("9"));
        restoreAll();
        // Emptying the store hides the panel again.
        marks().clearMarks();
        QVERIFY(!table->isVisible());
    }

    // Automatic marks: DTF peaks in order, the maximum of a trace; an unchanged mark emits nothing.
    void automaticMarks()
    {
        // A product of two cosines gives several DTF peaks; the test needs only three.
        traces().addTrace(makeTrace(sweep(100, 1100, 201, [](int i) {
            return std::complex<float>(float(0.5 + 0.4 * std::cos(i * 0.37) * std::cos(i * 0.05)), 0.0f);
        })));
        view().setChartType(EVRChartType::DTF);
        view().setTargetSeriesIdx(1);
        const QVector<int> peaks = view().getDtfPeaksIdxs().value(1);
        QVERIFY2(peaks.size() >= 3, "the trace gives at least three DTF peaks");
        // DTF_PEAK marks take the peaks in order: the first mark the first peak, and so on.
        for (int i = 0; i < 3; ++i)
            create(0, 0.0)->setType(EVRMarkType::DTF_PEAK);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(idxOf(marks().getMark(i)), peaks.at(i));

        marks().clearMarks();
        view().setChartType(EVRChartType::LOG_MAG);
        // Series 2 peaks at point 30, so a MAX_VALUE mark made at 100 MHz jumps there.
        traces().addTrace(makeTrace(sweep(100, 200, 101, [](int i) { return std::complex<float>(i == 30 ? 0.9f : 0.1f, 0.0f); })));
        view().setTargetSeriesIdx(2);
        ZVRMark* max = create(0, 100);
        max->setType(EVRMarkType::MAX_VALUE);
        QCOMPARE(idxOf(max), 30);
        QSignalSpy moved(max, &ZVRMark::signalChangedPos);
        QSignalSpy updated(view().getMarksTable(), &ZVRMarksTable::signalMarksUpdatedPos);
        // Updating positions emits the table's update once, but a mark already on its maximum
        // sends no move.
        view().getMarksTable()->updateMarksPos();
        QCOMPARE(updated.count(), 1);
        QCOMPARE(moved.count(), 0);
    }

    // After a restore the marks come back once, with the first live data; later data keeps them.
    // Restore checks: more than ten elements, an unknown type and mod type.
    void restoreOnFirstLiveData()
    {
        setScanRange(100, 200, 101);
        using Element = QList<QPair<QString, QString>>;
        QList<Element> elements;
        // Element 0 is type 11 (MAX_VALUE) with an invalid mod_type 7, element 1 an invalid type
        // 12 with mod_type 0, then ten more, two past the limit.
        elements.append(Element{{"freq", "150000000"}, {"type", "11"}, {"mod_type", "7"}});
        elements.append(Element{{"freq", "120000000"}, {"type", "12"}, {"mod_type", "0"}});
        for (int i = 0; i < 10; ++i)
            elements.append(Element{{"freq", "110000000"}, {"mod_type", "0"}});
        writeStoredMarks(QStringLiteral("UL"), elements);
        // Restoring only records the marks; they are created when the first live data arrives.
        restoreAll();
        QSignalSpy cleared(&marks(), &ZVRMarksStore::signalCleared);
        QTest::ignoreMessage(QtWarningMsg, "ZVRMark [ UL ][ 0 ] >> restored \"mod_type\" 7 is not a mark modifier, using 65535");
        QTest::ignoreMessage(QtWarningMsg, "ZVRMark [ UL ][ 1 ] >> restored \"type\" 12 is not a mark type of the chart, using 0");
        for (int i = 0; i < 2; ++i)
            QTest::ignoreMessage(QtWarningMsg, "ZVRMarksStore >> tried to create mark by target value [0.00], but repo is full");
        // On the first live data the store is cleared once and rebuilt from the ten elements that
        // fit; the two extra are refused, 7 becomes NONE (65535) and 12 becomes TRACE (0).
        view().updateLiveSeries(sweep(100, 200, 101, flat));
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(marks().getMarksCount(), 10);
        QCOMPARE(marks().getMark(0)->getType(), EVRMarkType::MAX_VALUE);
        QCOMPARE(marks().getMark(0)->getModType(), EVRMarkModType::NONE);
        QCOMPARE(marks().getMark(1)->getType(), EVRMarkType::TRACE);
        // Element 1, with mod_type 0, is the reference R; element 2, stored the same way, shows as
        // M3, and the last mark made is selected.
        QCOMPARE(labels(&marks()).mid(0, 3), QStringList({"M1", "R", "M3"}));
        QCOMPARE(marks().getSelectedMark(), marks().getMark(9));
        // Later live data keeps the restored marks, with no second clear.
        view().updateLiveSeries(sweep(100, 200, 101, flat));
        QCOMPARE(cleared.count(), 1);
        // Emptying the stored marks lets later restores start with none.
        writeStoredMarks(QStringLiteral("UL"), {});
    }
};

TOLVEX_TEST_MAIN(TestVRMarks)
#include "tst_vrmarks.moc"
