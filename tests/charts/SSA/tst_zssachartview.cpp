// The SSA chart views over the real SSA services, profiles and chart toolkit: start-up binding,
// life cycle with the class, axes and titles, mark readouts, the profile, and the live spectrum and
// trace holder fed by the real SSA data scan sweeping a simulated instrument on a pseudo-terminal
// (a 0xDA00 responder answers with the points each case needs).

#include "charts/SSA/ssachartaxestransformer.h"
#include "charts/SSA/ssachartscandataprocessor.h"
#include "charts/SSA/ssadatamarkprocessor.h"
#include "charts/SSA/zssachartconfig.h"
#include "charts/SSA/zssachartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/ds/ssascangenerator.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"
#include "tests/support/assertexpect.h"
#include "tests/support/hangbound.h"
#include "tests/support/messagecapture.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/ssaclassviews.h"
#include "tests/support/ssasweepsession.h"
#include "tests/support/testmain.h"

#include <QChart>
#include <QDir>
#include <QLineSeries>
#include <QSignalSpy>
#include <QValueAxis>

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace QtCharts;
using namespace ZChart::SSA;
using ZCommon::TFrequency;
using ZData::EDeviceClasses;
using ZData::SSA::ESSAGeneratorMode;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::SSSADataScan;
using ZData::SSA::SSSATraces;
using ZData::SSA::DS::SSAScanPoint;
using TolvexTest::SimulatedInstrument;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr double DBL_LOWEST = -1.7976931348623157e308;

void switchClass(EDeviceClasses device_class)
{
    ZCore::AppConfigurator::instance().loadPreset(device_class);
}

void language(const char* code)
{
    ZCore::MLocalization::instance().loadLanguageByCode(QString::fromLatin1(code));
}

SSSADataScan& scan()
{
    return SSSADataScan::instance();
}

SSSATraces& traces()
{
    return SSSATraces::instance();
}

// Levels at 100, 101, ... MHz; a single level at 100 and 101 MHz (a range holds two points at
// least).
QVector<SSAScanPoint> levelsAt100(const QVector<float>& levels)
{
    QVector<SSAScanPoint> points;
    for (int i = 0; i < std::max(levels.size(), 2); ++i)
        points.append(SSAScanPoint{float(100 + i), levels.at(std::min(i, levels.size() - 1))});
    return points;
}

QVector<double> ys(const QVector<QPointF>& points)
{
    QVector<double> out;
    for (const QPointF& p : points)
        out.append(p.y());
    return out;
}

QVector<double> levels(const QVector<SSAScanPoint>& points)
{
    QVector<double> out;
    for (const SSAScanPoint& p : points)
        out.append(double(p.level));
    return out;
}

bool allFinite(const QVector<double>& values)
{
    for (double v : values)
        if (!std::isfinite(v) || std::fabs(v) > 1e300)
            return false;
    return true;
}

// What a view showed right after one processed event of its range.
struct Snapshot
{
    QVector<QPointF> spectrum;
    QVector<QPointF> holder;
    QVector<SSAScanPoint> buffer;
    QColor holder_series_color;
    QColor holder_color;
};

using Sweeps = QVector<QVector<float>>;

} // namespace

Q_DECLARE_METATYPE(Sweeps)

class TestZSSAChartView : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::PRSweepSession::Environment> _env;
    TolvexTest::SSAClassViews _views;
    TolvexTest::MessageCapture* _startup_messages = nullptr;

    ZSSAChartView& ul() { return *_views[0]; }

    // An SSA instrument started up with its defaults, then paused and drained.
    bool start(SimulatedInstrument& instrument)
    {
        instrument.enableSSAScan();
        return TolvexTest::SSASweepSession::openAndAwaitStartup(instrument) && ul().isLoaded()
               && TolvexTest::SSASweepSession::pauseAndDrain();
    }

    // Only the UL view switched on: range FIRST alone is swept.
    void onlyUL()
    {
        for (int i = 1; i < 4; ++i)
            _views[i]->setActive(false);
        QCOMPARE(scan().getActiveViewsCount(), quint16(1));
    }

    // Serves sweep k to the k-th scan request (the last one again after them), resumes the scan and
    // takes a snapshot of the UL view after each of the first sweeps.size() events of range FIRST;
    // `after` runs after snapshot k. Pauses and drains before returning.
    QVector<Snapshot> run(SimulatedInstrument& instrument, const QVector<QVector<SSAScanPoint>>& sweeps,
                          const std::function<void(int)>& after = {})
    {
        fitFirstRange(sweeps.first().size());
        auto served = std::make_shared<int>(0);
        instrument.setResponder(0xDA00, [sweeps, served](const TolvexTest::ReceivedFrame&) {
            const int k = std::min(*served, int(sweeps.size()) - 1);
            ++*served;
            return TolvexTest::SSASweepSession::scanPayload(sweeps.at(k));
        });
        QVector<Snapshot> snapshots;
        QObject context;
        connect(&scan(), &SSSADataScan::signalProcessedScanRangeData, &context, [&](ESSARangeNo range) {
            if (range != ESSARangeNo::FIRST || snapshots.size() >= sweeps.size())
                return;
            Snapshot s;
            s.spectrum = ul().getSpectrumSeries()->pointsVector();
            s.holder = ul().getHolderSeries()->pointsVector();
            s.buffer = scan().getTraceHolderData();
            s.holder_series_color = ul().getHolderSeries()->color();
            s.holder_color = ul().getHolderColor();
            snapshots.append(s);
            if (after)
                after(snapshots.size() - 1);
        });
        scan().setIsPaused(false, true);
        [&] { QTRY_VERIFY(snapshots.size() >= sweeps.size()); }();
        TolvexTest::SSASweepSession::pauseAndDrain();
        // After a failed wait the checks fail on empty snapshots rather than reading past the end.
        snapshots.resize(sweeps.size());
        return snapshots;
    }

    // With TOLVEX_SAVE_GRABS=<folder> set, keeps a picture of the view for a look by eye.
    void saveGrab(ZSSAChartView& view, const QString& name)
    {
        if (!qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
            return;
        view.show();
        QTest::qWait(50); // let the chart lay itself out, as the event loop does in the program
        view.grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath(name));
        view.hide();
    }

    // A range change: the holder starts over and its next minimum or maximum sweep is thrown away.
    // Range FIRST set to `points` points at 100, 101, ... MHz (unless it is), so that a sweep of
    // that many points at those frequencies is one whole reply the scan stores.
    void fitFirstRange(int points)
    {
        ZData::SSA::DS::SSARangeSliced* range = scan().getScanRange(ESSARangeNo::FIRST);
        const TFrequency start = TFrequency::fromHz(100e6);
        const TFrequency stop = TFrequency::fromHz((100.0 + double(points - 1)) * 1e6);
        if (range->getPoints() == points && range->getStart() == start && range->getStop() == stop)
            return;
        range->setStart(start, false);
        range->setStop(stop, false);
        range->setPoints(points, true);
    }

    void changeRange()
    {
        ZData::SSA::DS::SSARangeSliced* range = scan().getScanRange(ESSARangeNo::FIRST);
        range->setPoints(range->getPoints() == 1000 ? 999 : 1000, true);
    }

private Q_SLOTS:
    void initTestCase()
    {
        _env.reset(new TolvexTest::PRSweepSession::Environment());
        QVERIFY(_env->isReady());
        _startup_messages = new TolvexTest::MessageCapture();
        QTest::ignoreMessage(QtInfoMsg, "ZSSAChartView [ UL ] >> first setChartArrange(UL)");
        _views.create(4, QSize(800, 600));
    }

    void cleanupTestCase()
    {
        delete _startup_messages;
        TolvexTest::SerialSession::reset(0);
        switchClass(EDeviceClasses::DEFAULT);
        _views.clear();
        _env.reset();
    }

    void init() { TolvexTest::SSASweepSession::resetForTest(); }

    void cleanup()
    {
        language("en");
        TolvexTest::PRSweepSession::closeAfterTest();
        traces().setTraceHolderMode(SSSATraces::OFF);
        traces().setTraceHolderPalette(0);
        traces().setTraceHolderCustomColorEnabled(false);
    }

    // ---- start-up and life cycle -----------------------------------------------------------------

    void startUp()
    {
        int arrange_lines = 0;
        for (const auto& message : _startup_messages->messages())
            if (message.second.contains(QStringLiteral("setChartArrange")) && message.first != QtDebugMsg)
                ++arrange_lines;
        delete _startup_messages;
        _startup_messages = nullptr;
        QCOMPARE(arrange_lines, 1);
        const QStringList corners{"UL", "UR", "BL", "BR"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(_views[i]->tag(), QStringLiteral("ZSSAChartView [ %1 ]").arg(corners.at(i)));
            QCOMPARE(_views[i]->getTargetScanRange(), ESSARangeNo(i));
            QVERIFY(!_views[i]->isLoaded());
            QCOMPARE(_views[i]->getChartType(), ESSAChartType(ZSSAChartConfig::NO_CHART_TYPE));
        }
        ZSSAChartView stray(nullptr);
        QTest::ignoreMessage(QtWarningMsg, "ZSSAChartView [ UL ] >> setChartArrange: invalid value 4, fallback to UPPER_LEFT");
        stray.setChartArrange(4);
        QCOMPARE(stray.getChartArrange(), 0);
        QCOMPARE(stray.getTargetScanRange(), ESSARangeNo::FIRST);
    }

    // Loading the class switches the four views on (four ranges in the rotation); a class switch
    // back and forth leaves one connection per signal.
    void lifeCycle()
    {
        QSignalSpy changed_type(&ul(), &ZSSAChartView::signalChangedChartType);
        switchClass(EDeviceClasses::SSA);
        for (ZSSAChartView* view : _views) {
            QVERIFY(view->isLoaded());
            QVERIFY(view->isActive());
            QCOMPARE(view->getChartType(), ESSAChartType::SPECTRUM);
            QCOMPARE(view->chart()->title(), QStringLiteral("Spectrum"));
        }
        // The first restore after the load sets the type.
        QCOMPARE(changed_type.count(), 1);
        QCOMPARE(scan().getActiveViewsCount(), quint16(4));
        _views[3]->setActive(false);
        QCOMPARE(scan().getActiveViewsCount(), quint16(3));
        // A view counts once however often it is switched.
        _views[3]->switchOff();
        QCOMPARE(scan().getActiveViewsCount(), quint16(3));
        _views[3]->switchOn();
        _views[3]->switchOn();
        QCOMPARE(scan().getActiveViewsCount(), quint16(4));
        QVERIFY(_views[3]->isActive());

        switchClass(EDeviceClasses::VNA_PR);
        for (ZSSAChartView* view : _views) {
            QVERIFY(!view->isLoaded());
            QVERIFY(!view->getSpectrumSeries());
            QVERIFY(!view->getChartConfig());
        }
        switchClass(EDeviceClasses::SSA);
        QCOMPARE(changed_type.count(), 2);
        QCOMPARE(scan().getActiveViewsCount(), quint16(4));

        QVector<std::shared_ptr<QSignalSpy>> applied;
        QVector<std::shared_ptr<QSignalSpy>> axes;
        for (ZSSAChartView* view : _views) {
            applied.append(std::make_shared<QSignalSpy>(view, &ZSSAChartView::signalConfigChangesApplied));
            axes.append(std::make_shared<QSignalSpy>(view, &ZSSAChartView::signalAxesRangeChanged));
            view->getChartConfig()->notifyConfigChanged(ESSAChartType::SPECTRUM);
        }
        scan().getScanRange(ESSARangeNo::SECOND)->setStart(TFrequency::fromHz(50e6), true);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(applied.at(i)->count(), 1);
            QCOMPARE(axes.at(i)->count(), i == 1 ? 1 : 0);
        }
        QCOMPARE(axes.at(1)->at(0).at(0).toDouble(), 50.0);
        switchClass(EDeviceClasses::DEFAULT);
    }

    // ---- axes and titles -------------------------------------------------------------------------

    void axes()
    {
        switchClass(EDeviceClasses::SSA);
        QValueAxis* x = ul().getAxisX();
        QValueAxis* y = ul().getAxisY();
        ZData::SSA::DS::SSARangeSliced* range = scan().getScanRange(ESSARangeNo::FIRST);
        range->setStart(TFrequency::fromHz(24e6), false);
        range->setStop(TFrequency::fromHz(1000e6), false);
        range->setPoints(999, false);
        range->setPoints(1000, true);
        QCOMPARE(x->min(), 24.0);
        QCOMPARE(x->max(), 1000.000001);
        QCOMPARE(x->labelFormat(), QStringLiteral("%.2f"));
        QCOMPARE(y->labelFormat(), QStringLiteral("%.2f"));
        QCOMPARE(y->tickCount(), 10);
        QCOMPARE(x->titleText(), QStringLiteral("Frequency (MHz)"));
        QCOMPARE(y->titleText(), QStringLiteral("Power (dBm)"));
        QCOMPARE(qMakePair(y->min(), y->max()), qMakePair(-135.0, 0.0));

        ZData::SSA::DS::SSAScanGenerator* generator = scan().getScanGenerator();
        generator->setMode(quint8(ESSAGeneratorMode::POINT));
        QCOMPARE(y->titleText(), QStringLiteral("Power (dBm)"));
        QCOMPARE(ul().chart()->title(), QStringLiteral("Spectrum"));
        // S21 without the through calibration: the quantity follows, the unit and limits stay.
        generator->setMode(quint8(ESSAGeneratorMode::S21));
        QCOMPARE(generator->getMode(), quint8(ESSAGeneratorMode::S21));
        QCOMPARE(y->titleText(), QStringLiteral("S21 (dBm)"));
        QCOMPARE(qMakePair(y->min(), y->max()), qMakePair(-135.0, 0.0));
        QCOMPARE(ul().chart()->title(), QStringLiteral("S21"));
        // Only the UL view follows the generator at once; another follows at its next change.
        ZSSAChartView& ur = *_views[1];
        QCOMPARE(ur.getAxisY()->titleText(), QStringLiteral("Power (dBm)"));
        ur.getChartConfig()->notifyConfigChanged(ESSAChartType::SPECTRUM);
        QCOMPARE(ur.getAxisY()->titleText(), QStringLiteral("S21 (dBm)"));

        // New power limits show once the configuration is announced changed.
        ul().getChartConfig()->setPowerAxisMin(-100);
        QCOMPARE(y->min(), -135.0);
        ul().getChartConfig()->notifyConfigChanged(ESSAChartType::SPECTRUM);
        QCOMPARE(y->min(), -100.0);

        generator->setMode(quint8(ESSAGeneratorMode::DISABLED));
        language("ru");
        QCOMPARE(x->titleText(), QStringLiteral("Частота (МГц)"));
        QCOMPARE(y->titleText(), QStringLiteral("Мощность (дБм)"));
        QCOMPARE(ul().chart()->title(), QStringLiteral("Спектр"));
        switchClass(EDeviceClasses::DEFAULT);
    }

    // ---- processors ------------------------------------------------------------------------------

    void minMaxIndexes_data()
    {
        QTest::addColumn<QVector<double>>("y");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::newRow("first lowest, last highest") << QVector<double>{3, 1, 5, 1, 5} << 1 << 4;
        QTest::newRow("empty") << QVector<double>{} << 0 << 0;
        QTest::newRow("one point") << QVector<double>{7} << 0 << 0;
    }

    void minMaxIndexes()
    {
        QFETCH(QVector<double>, y);
        QFETCH(int, min);
        QFETCH(int, max);
        QVector<QPointF> points;
        for (int i = 0; i < y.size(); ++i)
            points.append(QPointF(i, y.at(i)));
        QCOMPARE(ul().getScanDataProcessor()->getMinMaxIndexes(points), qMakePair(min, max));
    }

    void readouts_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("delta");
        QTest::addColumn<QString>("line");
        const int point = int(ESSAGeneratorMode::POINT);
        QTest::newRow("power") << "en" << point << -45.234 << false << "Power        -45.23 dBm";
        QTest::newRow("delta") << "en" << point << 3.2 << true << "Power         +3.20 dBm";
        QTest::newRow("delta zero") << "en" << point << 0.0 << true << "Power         +0.00 dBm";
        QTest::newRow("negative delta") << "en" << point << -1.0 << true << "Power         -1.00 dBm";
        QTest::newRow("russian") << "ru" << point << -45.234 << false << "Мощность     -45.23 дБм";
        QTest::newRow("S21 uncalibrated") << "en" << int(ESSAGeneratorMode::S21) << 12.5 << false
                                          << "S21           12.50 dBm";
    }

    void readouts()
    {
        QFETCH(QString, lang);
        QFETCH(int, mode);
        QFETCH(double, y);
        QFETCH(bool, delta);
        QFETCH(QString, line);
        switchClass(EDeviceClasses::SSA);
        language(qPrintable(lang));
        scan().getScanGenerator()->setMode(quint8(mode));
        const QString text = ul().getDataMarkProcessor()->getText({}, QPointF(433.92, y), delta, ESSAMarkType::TRACE);
        QCOMPARE(text, line);
        QCOMPARE(text.size(), 23);
        scan().getScanGenerator()->setMode(quint8(ESSAGeneratorMode::DISABLED));
        switchClass(EDeviceClasses::DEFAULT);
    }

    void markValues()
    {
        switchClass(EDeviceClasses::SSA);
        SSADataMarkProcessor* processor = ul().getDataMarkProcessor();
        const SSAScanPoint point{433.92f, -60.5f};
        QCOMPARE(processor->getValues(point, ESSAMarkType::MAX_VALUE), (QVector<float>{433.92f, -60.5f}));
        const QVector<float> delta = processor->getDeltaValues(point, SSAScanPoint{400.0f, -70.0f}, ESSAMarkType::TRACE);
        QCOMPARE(delta, (QVector<float>{33.920013427734375f, 9.5f}));
        QVERIFY(processor->getValues(point, ESSAMarkType(7)).isEmpty());
        QCOMPARE(processor->getText({}, QPointF(1, 1), false, ESSAMarkType(7)), QStringLiteral("No data."));
        // Another chart type in the configuration: every mark reads nothing.
        ul().getChartConfig()->setChartType(ESSAChartType::END);
        QVERIFY(processor->getValues(point, ESSAMarkType::TRACE).isEmpty());
        QVERIFY(processor->getDeltaValues(point, point, ESSAMarkType::MIN_VALUE).isEmpty());
        QCOMPARE(processor->getText({}, QPointF(1, 1), false, ESSAMarkType::TRACE), QStringLiteral("No data."));
        // The axes keep what they show.
        const QString title = ul().getAxisY()->titleText();
        ul().getAxesTransformer()->applyAxesRange();
        ul().getAxesTransformer()->applyAxesTitles();
        QCOMPARE(ul().getAxisY()->titleText(), title);
        ul().getChartConfig()->setChartType(ESSAChartType::SPECTRUM);
        switchClass(EDeviceClasses::DEFAULT);
    }

    // ---- settings --------------------------------------------------------------------------------

    void profile()
    {
        switchClass(EDeviceClasses::SSA);
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        // BR writes only Charts/BR.
        ZSSAChartView& br = *_views[3];
        br.getChartConfig()->setPowerAxisMax(-7.5);
        settings->remove(QStringLiteral("Charts"));
        br.saveSettings();
        YAML::Node root = YAML::Load(settings->toString().toStdString());
        QVERIFY(root["Charts"].IsMap());
        QCOMPARE(int(root["Charts"].size()), 1);
        QCOMPARE(root["Charts"]["BR"]["chart_type"].as<int>(), 0);
        QCOMPARE(root["Charts"]["BR"]["power_axis_max"].as<double>(), -7.5);
        // Chart type, the configuration, the marks store and the readout table.
        QCOMPARE(int(root["Charts"]["BR"].size()), 14);

        // BR reads only Charts/BR; a second restore within one load only logs the same type.
        settings->beginGroup(QStringLiteral("Charts"));
        settings->beginGroup(QStringLiteral("UL"));
        settings->setValue(QStringLiteral("power_axis_min"), -1.0);
        settings->endAllGroups();
        QSignalSpy changed_type(&br, &ZSSAChartView::signalChangedChartType);
        TolvexTest::MessageCapture capture;
        br.restoreSettings();
        QCOMPARE(capture.texts(QtDebugMsg).filter(QStringLiteral("ZSSAChartView [ BR ] >> tried to set same chart type: Spectrum")).size(), 1);
        QCOMPARE(changed_type.count(), 0);
        QCOMPARE(br.getChartConfig()->getPowerAxisMax(), -7.5);
        QCOMPARE(br.getChartConfig()->getPowerAxisMin(), -135.0);
        QCOMPARE(br.getAxisY()->max(), -7.5);

        // An unknown stored chart type restores the spectrum.
        settings->beginGroup(QStringLiteral("Charts"));
        settings->beginGroup(QStringLiteral("BR"));
        settings->setValue(QStringLiteral("chart_type"), 5);
        settings->endAllGroups();
        QTest::ignoreMessage(QtWarningMsg,
                             "ZSSAChartView [ BR ] >> restored chart type 5 is not an SSA chart type, using Spectrum");
        br.restoreSettings();
        QCOMPARE(br.getChartType(), ESSAChartType::SPECTRUM);

        switchClass(EDeviceClasses::DEFAULT);
    }

    // ---- live data -------------------------------------------------------------------------------

    // Repeated frequencies become strictly growing points; a reply carrying a NaN never reaches the
    // view (the scan refuses it and asks again).
    void liveSpectrum()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        onlyUL();
        changeRange();
        TolvexTest::MessageCapture messages;
        QSignalSpy replaced(ul().getSpectrumSeries(), &QXYSeries::pointsReplaced);
        QSignalSpy added(ul().getSpectrumSeries(), &QXYSeries::pointAdded);
        QTest::ignoreMessage(QtWarningMsg, "SSSADataScan >> scan reply point 3 is not a finite number; asking again");
        QTest::ignoreMessage(QtWarningMsg, "SSARangeSliced >> reverting from point index: 0 to last point index: 0");
        const QVector<Snapshot> s = run(instrument, {{{100, -50}, {100, -49}, {101, -48}, {NaN, NaN}},
                                                     {{100, -50}, {100, -49}, {101, -48}, {101, -47}}});
        const QVector<QPointF>& points = s.at(0).spectrum;
        QCOMPARE(points.size(), 4);
        QCOMPARE(points.at(0), QPointF(100, -50));
        QCOMPARE(points.at(1).x(), 100.000000001);
        QCOMPARE(points.at(2).x(), 101.000000002);
        QCOMPARE(points.at(3), QPointF(101.000000003, -47));
        QVERIFY(replaced.count() >= 1);
        QCOMPARE(added.count(), 0);
        QVERIFY(messages.texts(QtWarningMsg).filter(QRegularExpression(QStringLiteral("nan"), QRegularExpression::CaseInsensitiveOption)).isEmpty());
        QVERIFY(messages.texts(QtCriticalMsg).isEmpty());

        // A configuration without the spectrum type draws nothing and says so once per load.
        ul().getChartConfig()->setChartType(ESSAChartType::END);
        QTest::ignoreMessage(QtCriticalMsg, "ZSSAChartView [ UL ] >> chart type must be set");
        replaced.clear();
        run(instrument, {levelsAt100({-1}), levelsAt100({-2})});
        QCOMPARE(messages.texts(QtCriticalMsg), QStringList{"ZSSAChartView [ UL ] >> chart type must be set"});
        QCOMPARE(replaced.count(), 0);
        ul().getChartConfig()->setChartType(ESSAChartType::SPECTRUM);
    }

    // Each view redraws its spectrum once per processed event of its own range, never for another.
    void oneReplacePerEvent()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        QCOMPARE(scan().getActiveViewsCount(), quint16(4));
        QVector<int> events(4, 0);
        QVector<std::shared_ptr<QSignalSpy>> spies;
        for (ZSSAChartView* view : _views)
            spies.append(std::make_shared<QSignalSpy>(view->getSpectrumSeries(), &QXYSeries::pointsReplaced));
        QObject context;
        connect(&scan(), &SSSADataScan::signalProcessedScanRangeData, &context,
                [&](ESSARangeNo range) { ++events[int(range)]; });
        scan().setIsPaused(false, true);
        QTRY_VERIFY(*std::min_element(events.begin(), events.end()) >= 2);
        QVERIFY(TolvexTest::SSASweepSession::pauseAndDrain());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(spies.at(i)->count(), events.at(i));
        saveGrab(ul(), QStringLiteral("ssa_spectrum.png"));
        // Switched off, the BR view sees no more data and its range leaves the rotation.
        _views[3]->setActive(false);
        events.fill(0);
        spies.at(3)->clear();
        scan().setIsPaused(false, true);
        QTRY_VERIFY(events.at(0) >= 3);
        QVERIFY(TolvexTest::SSASweepSession::pauseAndDrain());
        QCOMPARE(events.at(3), 0);
        QCOMPARE(spies.at(3)->count(), 0);
    }

    // The unit is dB exactly while the UL view shows the through-normalised range FIRST in S21.
    void calibratedS21()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        QVERIFY(TolvexTest::SSASweepSession::switchToS21());
        QVERIFY(TolvexTest::SSASweepSession::recordThrough());
        QVERIFY(TolvexTest::SSASweepSession::pauseAndDrain());
        QValueAxis* y = ul().getAxisY();
        QCOMPARE(y->titleText(), QStringLiteral("S21 (dB)"));
        QCOMPARE(qMakePair(y->min(), y->max()), qMakePair(-80.0, 40.0));
        QCOMPARE(ul().chart()->title(), QStringLiteral("S21"));
        SSADataMarkProcessor* marks = ul().getDataMarkProcessor();
        QCOMPARE(marks->getText({}, QPointF(100, 12.5), false, ESSAMarkType::TRACE), QStringLiteral("S21            12.50 dB"));
        // Other ranges are never normalised.
        ZSSAChartView& br = *_views[3];
        br.getChartConfig()->notifyConfigChanged(ESSAChartType::SPECTRUM);
        QCOMPARE(br.getAxisY()->titleText(), QStringLiteral("S21 (dBm)"));
        QCOMPARE(br.getAxisY()->min(), -135.0);
        QCOMPARE(br.getDataMarkProcessor()->getText({}, QPointF(100, 12.5), false, ESSAMarkType::TRACE),
                 QStringLiteral("S21           12.50 dBm"));

        ZData::SSA::SSSACalibration::instance().removeCalibration();
        QCOMPARE(y->titleText(), QStringLiteral("S21 (dBm)"));
        QCOMPARE(qMakePair(y->min(), y->max()), qMakePair(-135.0, 0.0));

        // A stored calibration with the generator at one frequency: power in dBm.
        QVERIFY(TolvexTest::SSASweepSession::recordThrough());
        QVERIFY(TolvexTest::SSASweepSession::pauseAndDrain());
        QCOMPARE(y->titleText(), QStringLiteral("S21 (dB)"));
        scan().getScanGenerator()->setMode(quint8(ESSAGeneratorMode::POINT));
        QTRY_COMPARE(scan().getScanGenerator()->getMode(), quint8(ESSAGeneratorMode::POINT));
        QVERIFY(ZData::SSA::SSSACalibration::instance().isCalibrated());
        QCOMPARE(y->titleText(), QStringLiteral("Power (dBm)"));
        QCOMPARE(qMakePair(y->min(), y->max()), qMakePair(-135.0, 0.0));
        QCOMPARE(ul().chart()->title(), QStringLiteral("Spectrum"));
        QCOMPARE(marks->getText({}, QPointF(100, -45.234), false, ESSAMarkType::TRACE),
                 QStringLiteral("Power        -45.23 dBm"));
    }

    void holder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<Sweeps>("sweeps");
        QTest::addColumn<QVector<double>>("held");
        // The first sweep after the range change is thrown away by minimum and maximum.
        QTest::newRow("max") << int(SSSATraces::MAX_HOLD) << Sweeps{{0, 0}, {-50, -60}, {-55, -40}}
                             << QVector<double>{-50, -40};
        QTest::newRow("min") << int(SSSATraces::MIN_HOLD) << Sweeps{{0, 0}, {-50, -60}, {-55, -40}}
                             << QVector<double>{-55, -60};
        QTest::newRow("average 5") << int(SSSATraces::AVERAGE_5) << Sweeps{{1}, {2}, {3}, {4}, {5}, {6}}
                                   << QVector<double>{4, 4};
        // The NaN sweep is refused by the scan: the next sweep is served in its place, twice.
        QTest::newRow("average 5, a NaN sweep refused") << int(SSSATraces::AVERAGE_5) << Sweeps{{3}, {NaN}, {6}}
                                                        << QVector<double>{5, 5};
        Sweeps twelve;
        for (int i = 1; i <= 12; ++i)
            twelve.append(QVector<float>{float(i)});
        QTest::newRow("average 10") << int(SSSATraces::AVERAGE_10) << twelve << QVector<double>{7.5, 7.5};
    }

    // The holder curve, the data scan's holder buffer and the live spectrum per mode.
    void holder()
    {
        QFETCH(int, mode);
        QFETCH(Sweeps, sweeps);
        QFETCH(QVector<double>, held);
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        onlyUL();
        changeRange();
        traces().setTraceHolderMode(quint8(mode));
        if (QByteArray(QTest::currentDataTag()).contains("NaN")) {
            QTest::ignoreMessage(QtWarningMsg, "SSSADataScan >> scan reply point 0 is not a finite number; asking again");
            QTest::ignoreMessage(QtWarningMsg, "SSARangeSliced >> reverting from point index: 0 to last point index: 0");
        }
        QVector<QVector<SSAScanPoint>> points;
        for (const QVector<float>& levels : sweeps)
            points.append(levelsAt100(levels));
        const QVector<Snapshot> s = run(instrument, points);
        const bool averaging = mode >= SSSATraces::AVERAGE_5;
        if (!averaging)
            QVERIFY(s.at(0).holder.isEmpty());
        QCOMPARE(ys(s.last().holder), held);
        QCOMPARE(levels(s.last().buffer), held);
        QCOMPARE(s.last().spectrum.isEmpty(), averaging);
        if (averaging)
            QCOMPARE(s.last().holder_series_color, QColor(QStringLiteral("#38ad6b")));
    }

    // No start value of a maximum ever shows; a sweep carrying a NaN level is refused by the scan and
    // never reaches the holder (the next sweep is served in its place).
    void maximumStartsFromFiniteLevels()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        onlyUL();
        traces().setTraceHolderMode(SSSATraces::MAX_HOLD);
        changeRange();
        QTest::ignoreMessage(QtWarningMsg, "SSSADataScan >> scan reply point 3 is not a finite number; asking again");
        QTest::ignoreMessage(QtWarningMsg, "SSARangeSliced >> reverting from point index: 0 to last point index: 0");
        const QVector<Snapshot> s = run(instrument, {levelsAt100({-1, -1, -1, -1}), levelsAt100({-50, -60, -70, NaN}),
                                                     levelsAt100({-55, -40, -80, -90})});
        for (const Snapshot& snapshot : s) {
            QVERIFY(allFinite(ys(snapshot.holder)));
            for (const SSAScanPoint& p : snapshot.buffer)
                QVERIFY(!std::isinf(p.level) && !(std::fabs(double(p.level)) > 1e300));
        }
        QCOMPARE(ys(s.at(1).holder), (QVector<double>{-55, -40, -80, -90}));
        QCOMPARE(ys(s.at(2).holder), (QVector<double>{-55, -40, -80, -90}));
        QVERIFY(ys(s.at(2).holder).indexOf(DBL_LOWEST) < 0);
    }

    // A refresh, a new averaging depth and a range change each start the holder over.
    void holderRestarts()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        onlyUL();
        traces().setTraceHolderMode(SSSATraces::MAX_HOLD);
        changeRange();
        const QVector<Snapshot> s =
            run(instrument, {levelsAt100({0}), levelsAt100({-50}), levelsAt100({-70}), levelsAt100({-80})},
                [](int k) {
                    if (k == 1)
                        traces().refreshTraceHolder();
                });
        QCOMPARE(ys(s.at(1).holder), (QVector<double>{-50, -50}));
        QCOMPARE(ys(s.at(2).holder), (QVector<double>{-70, -70}));
        QCOMPARE(ys(s.at(3).holder), (QVector<double>{-70, -70}));

        traces().setTraceHolderMode(SSSATraces::AVERAGE_5);
        const QVector<Snapshot> a = run(instrument, {levelsAt100({10}), levelsAt100({20}), levelsAt100({40})},
                                        [](int k) {
                                            if (k == 1)
                                                traces().setTraceHolderMode(SSSATraces::AVERAGE_10);
                                        });
        QCOMPARE(ys(a.at(1).holder), (QVector<double>{15, 15}));
        QCOMPARE(ys(a.at(2).holder), (QVector<double>{40, 40}));

        // Mode 6 draws neither curve.
        traces().setTraceHolderMode(6);
        const QVector<Snapshot> none = run(instrument, {levelsAt100({1})});
        QVERIFY(none.at(0).spectrum.isEmpty());
        QVERIFY(none.at(0).holder.isEmpty());
    }

    void holderColors_data()
    {
        QTest::addColumn<int>("palette");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<QString>("color");
        QTest::newRow("0") << 0 << false << "#0abab5";
        QTest::newRow("1") << 1 << false << "#ffacaa";
        QTest::newRow("2") << 2 << false << "#fffb6e";
        QTest::newRow("3") << 3 << false << "#c4a5ff";
        QTest::newRow("4 custom") << 4 << true << "#123456";
        QTest::newRow("4 without custom keeps") << 4 << false << "#ffacaa";
        QTest::newRow("9 keeps") << 9 << false << "#ffacaa";
    }

    // The colour is chosen after each update and draws the curve from the next one on.
    void holderColors()
    {
        QFETCH(int, palette);
        QFETCH(bool, custom);
        QFETCH(QString, color);
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        onlyUL();
        traces().setTraceHolderMode(SSSATraces::MAX_HOLD);
        traces().setTraceHolderPalette(1);
        run(instrument, {levelsAt100({-1})});
        traces().setTraceHolderPalette(quint8(palette));
        traces().setTraceHolderCustomColor(QColor(QStringLiteral("#123456")));
        traces().setTraceHolderCustomColorEnabled(custom);
        const QVector<Snapshot> s = run(instrument, {levelsAt100({-1}), levelsAt100({-1})});
        QCOMPARE(s.at(0).holder_color.name(), color);
        QCOMPARE(s.at(1).holder_series_color.name(), color);
    }
};

TOLVEX_TEST_MAIN(TestZSSAChartView)
#include "tst_zssachartview.moc"
