/*
 * Checks how the PR chart view turns reflection and transmission points into each chart type's
 * curve, axis layout and decor, and how it restores, saves, unloads and reloads. Two views,
 * upper-left and upper-right, are created once and loaded by switching the device class to VNA_PR.
 * Most tests drive the upper-left view through showType, then plot, which pushes points through
 * setLiveSeriesPoints and reads the live series back. The views and the shared scan range carry
 * state from test to test, so tests return to S11 log magnitude and a 100..600 MHz, 201-point
 * range when they finish, and restoredWindowSurvivesOneRangeChange depends on running straight
 * after the start-up restore.
 */
#include "charts/PR/config/prconfigdtf.h"
#include "charts/PR/config/prconfiggridstep.h"
#include "charts/PR/config/prconfigloss.h"
#include "charts/PR/config/prconfigswrcircular.h"
#include "charts/PR/config/prconfigswrline.h"
#include "charts/PR/prpointmath.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/ds/prscanchannelcounter.h"
#include "core/services/PR/sprdatascan.h"
#include "tests/support/assertexpect.h"
#include "tests/support/messagecapture.h"
#include "tests/support/prclassviews.h"
#include "tests/support/prdelayedsweep.h"
#include "tests/support/testmain.h"

#include <QChart>
#include <QDir>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QLineSeries>
#include <QSignalSpy>
#include <QValueAxis>

#include <cmath>
#include <complex>

using namespace QtCharts;
using namespace ZChart::PR;
using ZCommon::TFrequency;
using ZData::EDeviceClasses;
using ZData::TScanPoint;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRDataScan;
using TolvexTest::delayedSweep;

namespace {

// Builds a reflection point from magnitude and angle. For example, 0.5 at 30° becomes 0.4330 +
// 0.25j, stored as floats at the integral frequency in Hz.
TScanPoint polarPoint(double frequency_hz, double magnitude, double degrees)
{
    const double a = degrees * PointMath::PI / 180.0;
    return TScanPoint(quint64(frequency_hz),
                      std::complex<float>(float(magnitude * std::cos(a)), float(magnitude * std::sin(a))));
}

// The scan range belongs to the data scan service, so changing it affects both views.
ZData::PR::DS::PRRangeSliced& scanRange()
{
    return *SPRDataScan::instance().getScanRange();
}

// Start and stop are set without notifying; only setPoints sends the change, and only when notify
// is set, so the views see one complete range rather than a half-updated one.
void setScanRange(double start_mhz, double stop_mhz, int points, bool notify)
{
    scanRange().setStart(TFrequency::fromHz(start_mhz * 1e6), false);
    scanRange().setStop(TFrequency::fromHz(stop_mhz * 1e6), false);
    scanRange().setPoints(points, notify);
}

} // namespace

class TestZPRChartView : public QObject
{
    Q_OBJECT

private:
    // UL and UR views, loaded and unloaded with the VNA_PR class as the UI configurator does.
    TolvexTest::PRClassViews _views;

    // Index 0 is the upper-left view.
    ZPRChartView& view() { return *_views[0]; }

    static void switchClass(EDeviceClasses device_class)
    {
        ZCore::AppConfigurator::instance().loadPreset(device_class);
    }

    // Writes keys into Charts/UL of the open profile and restores every component from it.
    void restoreUL(const QList<QPair<QString, QString>>& keys)
    {
        // Keys are written only to Charts/UL, and keys already in the group stay as they were. The
        // restore signal then reaches every component.
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        settings->beginGroup(QStringLiteral("Charts"));
        settings->beginGroup(QStringLiteral("UL"));
        for (const auto& key : keys)
            settings->setValue(key.first, key.second);
        settings->endAllGroups();
        emit ZCore::MSettings::instance().signalRestoreCurrentSettings();
    }

    // Plots one series through the live-update step and returns its points.
    QVector<QPointF> plot(const QVector<TScanPoint>& points)
    {
        // Converts the points for the current channel and type and refits the axes, as a live scan
        // does.
        view().setLiveSeriesPoints(points);
        return view().getMainSeries()->pointsVector();
    }

    void showType(EPRScanChannels channel, EPRChartType type)
    {
        view().setScanChannel(channel);
        view().setChartType(type);
        // Confirms that the type was accepted, since a type the channel does not offer is
        // replaced.
        QCOMPARE(view().getChartType(), type);
    }

    // With TOLVEX_SAVE_GRABS=<folder> set, keeps a picture of the view for a look by eye.
    void saveGrab(const QString& name)
    {
        // Skipped unless the variable is set, so normal runs never show the view.
        if (!qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
            return;
        view().show();
        // The wait lets pending layout events run before the grab.
        QTest::qWait(50); // let the chart lay itself out, as the event loop does in the program
        view().grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath(name));
    }

    QPair<double, double> yRange() { return qMakePair(view().getAxisY()->min(), view().getAxisY()->max()); }

private Q_SLOTS:
    void initTestCase()
    {
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        QVERIFY(ZCore::MSettings::instance().init());
        // Declared before the views are created, since the upper-left one logs this on its first
        // arrangement.
        QTest::ignoreMessage(QtInfoMsg, "ZPRChartView [ UL ] >> first setChartArrange(UL)");
        // Two 800 × 600 views: index 0 is upper-left and index 1 is upper-right.
        _views.create(2, QSize(800, 600));
        // Loading the VNA_PR class loads both views and runs the start-up restore.
        switchClass(EDeviceClasses::VNA_PR);
        QVERIFY(view().isLoaded());
        QVERIFY(view().isActive());
    }

    void cleanupTestCase()
    {
        // DEFAULT unloads the views before they are freed.
        switchClass(EDeviceClasses::DEFAULT);
        _views.clear();
    }

    // The profile generated for the upper-right view, and what the restore made of it.
    void freshProfile()
    {
        // Reads the default profile file directly with yaml-cpp and keeps only the scalar entries
        // under Charts/UR, in file order.
        const YAML::Node root = YAML::LoadFile(ZCore::MSettings::instance().getDefaultProfilePath().toStdString());
        const YAML::Node ur = root["Charts"]["UR"];
        QStringList keys;
        QStringList values;
        for (const auto& entry : ur) {
            if (entry.second.IsScalar()) {
                keys << QString::fromStdString(entry.first.as<std::string>());
                values << QString::fromStdString(entry.second.as<std::string>());
            }
        }
        // A key that has a note is preceded by its _NOTE key, whose value is the note's text.
        QCOMPARE(keys, (QStringList{"x_axis_alt_ticks_NOTE", "x_axis_alt_ticks", "x_axis_use_alt_ticks",
                                    "y_axis_alt_ticks_NOTE", "y_axis_alt_ticks", "y_axis_use_alt_ticks",
                                    "scan_channel", "chart_type", "marks_visible",
                                    "marks_freq_decimal_precision_NOTE", "marks_freq_decimal_precision",
                                    "marks_table_font_size_NOTE", "marks_table_font_size"}));
        QCOMPARE(values, (QStringList{"Alternative ticks count of X axis", "11", "false",
                                      "Alternative ticks count of Y axis", "13", "false", "1", "4", "true",
                                      "Amount of digits after decimal point of frequency in marks table", "2",
                                      "Point size of font used in marks table", "9"}));

        // After the restore, the upper-right view uses 6 X ticks and 7 Y ticks, because both
        // alternative-tick flags in the profile are false.
        ZPRChartView& ur_view = *_views[1];
        QCOMPARE(ur_view.getChartType(), EPRChartType::LOG_MAG);
        QCOMPARE(ur_view.getScanChannel(), EPRScanChannels::S11);
        QCOMPARE(ur_view.chart()->title(), QStringLiteral("Log. mag. (S11)"));
        QCOMPARE(ur_view.tag(), QStringLiteral("ZPRChartView [ UR ]"));
        QCOMPARE(ur_view.getAxisX()->tickCount(), 6);
        QCOMPARE(ur_view.getAxisY()->tickCount(), 7);
    }
    // Runs first after the start-up restore: the first range change keeps the restored DTF window,
    // the next one resets it to the whole range.
    void restoredWindowSurvivesOneRangeChange()
    {
        Config::PRConfigDTF* dtf = view().getChartConfig()->getConfigDTF();
        // 100..600 MHz in 201 points is a 2.5 MHz step; without notify, the views do not react.
        setScanRange(100, 600, 201, false);
        dtf->resetWindow();
        dtf->setStart(30);
        dtf->setStop(90);
        // The first notified change, here to 100..500 MHz, keeps the restored 30..90 ns window.
        setScanRange(100, 500, 201, true);
        QCOMPARE(dtf->getStartNs(), 30.0);
        QCOMPARE(dtf->getStopNs(), 90.0);
        // The next change resets the window to the whole time range. For a 2.5 MHz step that is 1
        // / (2 × 2.5 MHz) = 200 ns.
        setScanRange(100, 600, 201, true);
        QCOMPARE(dtf->getStartNs(), 0.0);
        QCOMPARE(dtf->getStopNs(), 200.0);
    }

    void channelsAndTypes()
    {
        QSignalSpy type_changed(&view(), &ZPRChartView::signalChangedChartType);
        QSignalSpy channel_changed(&view(), &ZPRChartView::signalChangedScanChannel);
        // Channel 7 is out of range and is taken as S21; the change is still announced once.
        view().setScanChannel(EPRScanChannels(7));
        QCOMPARE(view().getScanChannel(), EPRScanChannels::S21);
        QCOMPARE(channel_changed.count(), 1);
        // S21 does not offer Smith, so the view logs a warning and keeps LOG_MAG.
        QTest::ignoreMessage(QtWarningMsg, "ZPRChartView [ UL ] >> somehow managed to set incorrect chart type "
                                           "'Smith' for given scan channel: S21");
        view().setChartType(EPRChartType::SMITH);
        QCOMPARE(view().getChartType(), EPRChartType::LOG_MAG);
        QCOMPARE(view().chart()->title(), QStringLiteral("Log. mag. (S21)"));
        // Channel 0 maps to S11, and the title follows the channel.
        view().setScanChannel(EPRScanChannels(0));
        QCOMPARE(view().getScanChannel(), EPRScanChannels::S11);
        QCOMPARE(view().chart()->title(), QStringLiteral("Log. mag. (S11)"));

        // Captures messages from here on. Setting the current type again only logs a debug line
        // and sends no change signal.
        TolvexTest::MessageCapture capture;
        view().setChartType(EPRChartType::LOG_MAG);
        QCOMPARE(type_changed.count(), 0);
        QCOMPARE(capture.texts(QtDebugMsg).filter(QStringLiteral(">> tried to set same chart type: Log. mag.")).size(), 1);
        QVERIFY(capture.texts(QtWarningMsg).isEmpty());

        // Smith keeps the X axis title of the previous type, and its target units stay frequency.
        const QString x_title = view().getAxisX()->titleText();
        view().setChartType(EPRChartType::SMITH);
        QCOMPARE(type_changed.count(), 1);
        QCOMPARE(view().getAxisX()->titleText(), x_title);
        QVERIFY(view().isCircularChart());
        QCOMPARE(view().getTargetUnits(), EPRChartTargetUnits::FREQUENCY);
        // END is past the valid types. The view asserts, the enum printer cannot name value 13,
        // and after a second warning the view keeps SMITH.
        TolvexTest::expectAssert(QStringLiteral("( new_type >= EPRChartType( 0 ) ) && ( new_type < EPRChartType::END )"));
        QTest::ignoreMessage(QtWarningMsg, "EnumPrinter >> got unknown value of [ N6ZChart2PR12EPRChartTypeE ]: 13");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("incorrect chart type '13'")));
        view().setChartType(EPRChartType::END);
        QCOMPARE(view().getChartType(), EPRChartType::SMITH);
        view().setChartType(EPRChartType::LOG_MAG);
    }

    // One point of reflection 0.5 at 30 degrees, 100 MHz, in each S11 type with the first layouts.
    void conversions_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("magnitude");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("tolerance");
        // Each row holds a chart type, a reflection magnitude and angle, the expected X and Y, and
        // a Y tolerance. Cartesian rows put X at 100 MHz; circular rows plot the real and
        // imaginary parts.
        auto row = [](const char* name, EPRChartType type, double m, double deg, double x, double y, double tol) {
            QTest::newRow(name) << int(type) << m << deg << x << y << tol;
        };
        // 20 log10 0.5 = -6.02 dB; SWR is (1 + 0.5) / (1 - 0.5) = 3; Smith and polar plot 0.5 at
        // 30° as (0.4330, 0.25).
        row("log mag", EPRChartType::LOG_MAG, 0.5, 30, 100, -6.02, 0.005);
        row("lin mag", EPRChartType::LIN_MAG, 0.5, 30, 100, 0.50, 1e-6);
        row("phase", EPRChartType::PHASE, 0.5, 30, 100, 30.0, 1e-4);
        row("swr", EPRChartType::SWR, 0.5, 30, 100, 3.00, 1e-5);
        row("smith", EPRChartType::SMITH, 0.5, 30, 0.4330, 0.2500, 5e-5);
        row("polar", EPRChartType::POLAR, 0.5, 30, 0.4330, 0.2500, 5e-5);
        // Z = 50 (1 + G) / (1 - G) with G = 0.4330 + 0.25j gives 50 × (0.75 + 0.5j) / 0.384 ≈
        // 97.66 + 65.10j ohm, with magnitude 117.38.
        row("imp abs", EPRChartType::IMP_ABS, 0.5, 30, 100, 117.38, 0.005);
        row("imp re", EPRChartType::IMP_RE, 0.5, 30, 100, 97.66, 0.005);
        row("imp im", EPRChartType::IMP_IM, 0.5, 30, 100, 65.10, 0.01);
        // Edge rows: magnitude 0 has no finite dB and is drawn at -100, the bottom of the first
        // log layout. 1.2 at 45° is pulled inside the circle to about 0.99, since 0.99 × cos 45° ≈
        // 0.7000. Magnitude 1 gives infinite SWR and resistance, drawn at 13 and 100, the tops of
        // their first layouts.
        row("log mag of 0", EPRChartType::LOG_MAG, 0.0, 0, 100, -100.0, 0.0);
        row("smith beyond 1", EPRChartType::SMITH, 1.2, 45, 0.7, 0.7, 1e-4);
        row("swr of 1", EPRChartType::SWR, 1.0, 0, 100, 13.0, 0.0);
        row("imp re of z=1", EPRChartType::IMP_RE, 1.0, 0, 100, 100.0, 0.0);
    }

    void conversions()
    {
        QFETCH(int, type);
        QFETCH(double, magnitude);
        QFETCH(double, degrees);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, tolerance);
        // Channel and type are set before the capture starts, so only messages from plotting are
        // checked.
        showType(EPRScanChannels::S11, EPRChartType(type));
        TolvexTest::MessageCapture capture;
        const QVector<QPointF> points = plot({polarPoint(100e6, magnitude, degrees)});
        QCOMPARE(points.size(), 1);
        QVERIFY2(qAbs(points[0].x() - x) <= 1e-4, qPrintable(QString::number(points[0].x(), 'g', 12)));
        QVERIFY2(qAbs(points[0].y() - y) <= tolerance, qPrintable(QString::number(points[0].y(), 'g', 12)));
        // No conversion may log a warning, the edge rows included.
        QVERIFY2(capture.texts(QtWarningMsg).isEmpty(), qPrintable(capture.texts(QtWarningMsg).join('\n')));
    }

    void lossInBothUnits()
    {
        showType(EPRScanChannels::S11, EPRChartType::LOSS);
        Config::PRConfigLoss* loss = view().getChartConfig()->getConfigLoss();
        // LOSS in dB is 10 log10 0.5 = -3.0103.
        QVERIFY(qAbs(plot({polarPoint(100e6, 0.5, 30)}).at(0).y() + 3.0103) < 1e-4);
        loss->setLossType(EPRLossType::DB_PER_METER);
        loss->setCableLength(25);
        // Config changes take effect only after notifyConfigChanged for that type.
        view().getChartConfig()->notifyConfigChanged(EPRChartType::LOSS);
        // dB/m divides by the cable length: -3.0103 / 25 = -0.1204.
        QVERIFY(qAbs(plot({polarPoint(100e6, 0.5, 30)}).at(0).y() + 0.1204) < 5e-5);
        QCOMPARE(view().getAxisY()->titleText(), QStringLiteral("Level (dB/m)"));
        // A cable of 0 m gives an infinite loss per metre: drawn at the lower end, never as inf.
        loss->setCableLength(0);
        const QVector<QPointF> points = plot({polarPoint(100e6, 0.5, 30), polarPoint(101e6, 0.25, 30)});
        QVERIFY(std::isfinite(points[0].y()) && std::isfinite(points[1].y()));
        // Restores dB and a 1 m cable for later tests.
        loss->setLossType(EPRLossType::DB);
        loss->setCableLength(1);
    }

    // X is MHz plus 1e-9 per index, so equal frequencies still rise.
    void frequenciesKeepRising()
    {
        showType(EPRScanChannels::S11, EPRChartType::LOG_MAG);
        const QVector<QPointF> points =
            plot({polarPoint(100e6, 0.5, 0), polarPoint(100e6, 0.5, 0), polarPoint(200e6, 0.5, 0)});
        // Index 1 adds 1e-9 and index 2 adds 2e-9 to the MHz value.
        QCOMPARE(points[0].x(), 100.0);
        QCOMPARE(points[1].x(), 100.000000001);
        QCOMPARE(points[2].x(), 200.000000002);
    }

    void firstLayouts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QString>("y_title");
        // Each row gives the Y bounds and Y title of a type's construction layout.
        QTest::newRow("log mag") << int(EPRChartType::LOG_MAG) << -100.0 << 20.0 << "Level (dB)";
        QTest::newRow("lin mag") << int(EPRChartType::LIN_MAG) << -0.2 << 1.0 << "Magnitude";
        QTest::newRow("phase") << int(EPRChartType::PHASE) << -180.0 << 180.0 << "Angle (°)";
        QTest::newRow("swr") << int(EPRChartType::SWR) << 1.0 << 13.0 << "SWR";
        QTest::newRow("imp re") << int(EPRChartType::IMP_RE) << -100.0 << 100.0 << "R (Ohm)";
        QTest::newRow("dtf") << int(EPRChartType::DTF) << -95.0 << 5.0 << "Level (dB)";
    }

    // The untouched upper-right view: its configuration still has the construction values.
    void firstLayouts()
    {
        QFETCH(int, type);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(QString, y_title);
        // Uses the upper-right view, because earlier tests have reconfigured the upper-left one.
        ZPRChartView& ur = *_views[1];
        ur.setChartType(EPRChartType(type));
        QVERIFY(qAbs(ur.getAxisY()->min() - lower) < 1e-12);
        QVERIFY(qAbs(ur.getAxisY()->max() - upper) < 1e-12);
        QCOMPARE(ur.getAxisY()->titleText(), y_title);
        // The first SWR layout puts the reference level at 7, the middle of 1..13.
        if (EPRChartType(type) == EPRChartType::SWR)
            QCOMPARE(ur.getChartConfig()->getConfigSWRLine()->getRefLevel(), 7.0);
        // Leaves the upper-right view on LOG_MAG for the next row.
        ur.setChartType(EPRChartType::LOG_MAG);
    }

    void axisRulesFollowTheConfiguration()
    {
        showType(EPRScanChannels::S11, EPRChartType::LOG_MAG);
        Config::PRConfigGridStep* log_mag = view().getChartConfig()->getConfigLogMag();
        log_mag->setRefLevel(0);
        log_mag->setGridStep(10);
        QSignalSpy applied(&view(), &ZPRChartView::signalConfigChangesApplied);
        // A single notify applies the changes and is announced once.
        view().getChartConfig()->notifyConfigChanged(EPRChartType::LOG_MAG);
        QCOMPARE(applied.count(), 1);
        // Reference 0 with a step of 10 gives 0 ± 3 steps, that is -30..30.
        QCOMPARE(yRange(), qMakePair(-30.0, 30.0));
        // 10^(45/20) is +45 dB, above the top of the range, so the point is drawn at 30.
        QCOMPARE(plot({polarPoint(1e6, std::pow(10.0, 45.0 / 20.0), 0)}).at(0).y(), 30.0);
        log_mag->setRefLevel(-40);
        log_mag->setGridStep(20);

        showType(EPRScanChannels::S11, EPRChartType::SWR);
        Config::PRConfigSWRLine* swr = view().getChartConfig()->getConfigSWRLine();
        swr->setRefLevel(2);
        swr->setGridStep(0.5);
        // Reference 2 with step 0.5 spans six steps, 0.5..3.5. SWR cannot go below 1, so the range
        // moves up to 1..4 and the reference becomes its middle, 2.5.
        view().getChartConfig()->notifyConfigChanged(EPRChartType::SWR);
        QCOMPARE(yRange(), qMakePair(1.0, 4.0));
        QCOMPARE(swr->getRefLevel(), 2.5);

        // 1..10 MHz in 101 points, notified, so the X axis follows the scan range.
        setScanRange(1, 10, 101, true);
        QCOMPARE(view().getAxisX()->min(), 1.0);
        // The axis maximum carries the index offset, 10 + 101 × 1e-9, while getXRange reports the
        // plain 1..10 MHz.
        QCOMPARE(view().getAxisX()->max(), 10.000000101);
        QCOMPARE(view().getAxisX()->titleText(), QStringLiteral("Frequency (MHz)"));
        double min = 0;
        double max = 0;
        view().getXRange(&min, &max);
        QCOMPARE(min, 1.0);
        QCOMPARE(max, 10.0);
        // Puts the SWR reference and step back before leaving SWR.
        swr->setRefLevel(6);
        swr->setGridStep(2);
        showType(EPRScanChannels::S11, EPRChartType::LOG_MAG);
    }

    void dataFits_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<double>>("magnitudes");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        // Loss is 10 log10 |z|: 1 -> 0 dB; 10^-1.25 -> -12.5 dB; 10^-0.02 -> -0.2 dB.
        QTest::newRow("loss flat 0") << int(EPRChartType::LOSS) << QVector<double>{1, 1, 1} << -1.0 << 0.0;
        // The fitted top is 0 here as well, not -0.2.
        QTest::newRow("loss -12.5..-0.2") << int(EPRChartType::LOSS) << QVector<double>{std::pow(10, -1.25), std::pow(10, -0.02)}
                                          << -12.5 << 0.0;
        // Gamma 0 is exactly 50 ohm.
        QTest::newRow("imp abs flat 50") << int(EPRChartType::IMP_ABS) << QVector<double>{0, 0, 0} << 49.0 << 51.0;
    }

    void dataFits()
    {
        QFETCH(int, type);
        QFETCH(QVector<double>, magnitudes);
        QFETCH(double, lower);
        QFETCH(double, upper);
        showType(EPRScanChannels::S11, EPRChartType(type));
        QVector<TScanPoint> points;
        // Points are 1 MHz apart from 100 MHz, each at angle 0.
        for (int i = 0; i < magnitudes.size(); ++i)
            points.append(polarPoint(100e6 + i * 1e6, magnitudes[i], 0));
        plot(points);
        QVERIFY2(qAbs(view().getAxisY()->min() - lower) < 1e-5, qPrintable(QString::number(view().getAxisY()->min())));
        QVERIFY2(qAbs(view().getAxisY()->max() - upper) < 1e-5, qPrintable(QString::number(view().getAxisY()->max())));
        double lo = 0;
        double hi = 0;
        // The fitted range is written back to the type's config as its display range.
        view().getChartConfig()->getConfigForType(EPRChartType(type))->getDisplayRange(lo, hi);
        QCOMPARE(lo, view().getAxisY()->min());
        QCOMPARE(hi, view().getAxisY()->max());
        // An empty series keeps the fitted range.
        plot({});
        QVERIFY(qAbs(view().getAxisY()->min() - lower) < 1e-5);
    }

    // Reactance from -20 to -5 ohm at 50 ohm reference: the fit is [-20, 0].
    void impedanceFit()
    {
        showType(EPRScanChannels::S11, EPRChartType::IMP_IM);
        QVector<TScanPoint> points;
        // Each reactance x gives G = (z - 50) / (z + 50) for z = 50 + jx, all at 100 MHz.
        for (double x : {-20.0, -12.0, -5.0}) {
            const std::complex<double> z(50.0, x);
            const std::complex<double> g = (z - 50.0) / (z + 50.0);
            points.append(TScanPoint(100000000, std::complex<float>(float(g.real()), float(g.imag()))));
        }
        plot(points);
        QVERIFY(qAbs(view().getAxisY()->min() + 20.0) < 1e-3);
        // The fit takes in 0, so the top is 0 even though the highest reactance is -5.
        QCOMPARE(view().getAxisY()->max(), 0.0);
    }

    void transmissionTypes()
    {
        // 101 points at 1 MHz steps over 100..200 MHz with a 4 ns delay.
        const QVector<TScanPoint> sweep = delayedSweep(100e6, 200e6, 101, 4e-9);
        showType(EPRScanChannels::S21, EPRChartType::GROUP_DELAY);
        QCOMPARE(view().chart()->title(), QStringLiteral("Group delay (S21)"));
        // The group delay equals the sweep's delay, 4 ns, at every point.
        for (const QPointF& p : plot(sweep))
            QVERIFY2(qAbs(p.y() - 4.0) <= 1e-3, qPrintable(QString::number(p.y(), 'f', 6)));
        QVERIFY(view().getAxisY()->min() <= 4.0 && view().getAxisY()->max() >= 4.0);
        QCOMPARE(view().getAxisY()->titleText(), QStringLiteral("Time (ns)"));

        showType(EPRScanChannels::S21, EPRChartType::UNWRAP_PHASE);
        const QVector<QPointF> phase = plot(sweep);
        // Unwrapped phase is -360° × f × 4 ns: -144° at 100 MHz and -288° at 200 MHz. The fit runs
        // from -288 up to 0.
        QVERIFY(qAbs(phase.first().y() + 144.0) < 1e-3);
        QVERIFY(qAbs(phase.last().y() + 288.0) < 1e-3);
        QVERIFY(qAbs(view().getAxisY()->min() + 288.0) < 1e-3);
        QCOMPARE(view().getAxisY()->max(), 0.0);
        // min/max indices of the live series: the last point is the lowest, the first the highest.
        QCOMPARE(view().getMinMaxIdxs().at(0), qMakePair(100, 0));
        saveGrab(QStringLiteral("unwrap_phase.png"));
        showType(EPRScanChannels::S11, EPRChartType::LOG_MAG);
    }

    // An open at one-way 80 ns seen from 100 to 740 MHz in 129 points.
    void distanceToFault()
    {
        // 129 points over 100..740 MHz is a 5 MHz step, so the time axis ends at 1 / (2 × 5 MHz) =
        // 100 ns.
        setScanRange(100, 740, 129, true);
        showType(EPRScanChannels::S11, EPRChartType::DTF);
        Config::PRConfigDTF* dtf = view().getChartConfig()->getConfigDTF();
        QCOMPARE(dtf->getMaxTimeNs(), 100.0);
        QCOMPARE(dtf->getStopNs(), 100.0);
        QCOMPARE(view().getAxisX()->max(), 100.0);
        QCOMPARE(view().getAxisX()->titleText(), QStringLiteral("Time (ns)"));
        // The 160 ns delay is the round trip to the open at 80 ns.
        const QVector<TScanPoint> sweep = delayedSweep(100e6, 740e6, 129, 160e-9);
        QVector<QPointF> points = plot(sweep);
        // The DTF curve has 256 points over 0..100 ns, not one per input point.
        QCOMPARE(points.size(), 256);
        QCOMPARE(view().getDtfPeaksIdxs().at(0).value(0), 205);
        saveGrab(QStringLiteral("dtf.png"));
        // Index 205 is at 205 × 100 / 256 = 80.08 ns, and its level is about -0.15 dB.
        QCOMPARE(QString::number(points[205].x(), 'f', 2), QStringLiteral("80.08"));
        QVERIFY(qAbs(points[205].y() + 0.15) <= 0.05);
        QCOMPARE(view().getTargetUnits(), EPRChartTargetUnits::TIME);

        // In the distance domain, one way 80.08 ns at velocity factor 0.66 is 80.08e-9 × 0.66 × c
        // ≈ 15.84 m. The peak index does not change.
        dtf->setVelocityFactor(0.66);
        dtf->setDomain(EPRDTFDomain::DISTANCE);
        view().getChartConfig()->notifyConfigChanged(EPRChartType::DTF);
        points = plot(sweep);
        QCOMPARE(QString::number(points[205].x(), 'f', 2), QStringLiteral("15.84"));
        QCOMPARE(view().getAxisX()->titleText(), QStringLiteral("Distance (m)"));
        QCOMPARE(view().getTargetLabels(), EPRChartTargetLabels::DISTANCE);
        QCOMPARE(view().getDtfPeaksIdxs().at(0).value(0), 205);
        dtf->setDomain(EPRDTFDomain::TIME);

        // A range without span leaves the DTF chart for the channel's first type.
        scanRange().setSpan(TFrequency::fromHz(0.0), true);
        // For S11 the first type is SMITH.
        QCOMPARE(view().getChartType(), EPRChartType::SMITH);
        // Back to the shared range and type.
        setScanRange(100, 600, 201, true);
        showType(EPRScanChannels::S11, EPRChartType::LOG_MAG);
    }
    // Plot area 600 x 400 at zoom 1: the picture is 400 px across, so the axes are [-1.5, 1.5] x [-1, 1].
    void smithGeometry()
    {
        showType(EPRScanChannels::S11, EPRChartType::SMITH);
        // The plot area is set directly, so the geometry does not depend on the widget's layout.
        view().chart()->setPlotArea(QRectF(100, 80, 600, 400));
        double sx = 0;
        double sy = 0;
        // The unit circle's diameter takes the shorter side, 400 px, which is 200 px per unit; the
        // 600 px side then spans ±1.5.
        view().getBackgroundScale(sx, sy);
        QCOMPARE(sx, 1.5);
        QCOMPARE(sy, 1.0);
        QCOMPARE(view().getAxisX()->min(), -1.5);
        QCOMPARE(view().getAxisX()->max(), 1.5);
        QCOMPARE(view().getAxisY()->max(), 1.0);
        // The centre of the plot area is (100 + 300, 80 + 200), and 0.5 on the real axis lies 100
        // px to its right.
        const QPointF centre = view().chart()->mapToPosition(QPointF(0, 0), view().getMainSeries());
        QCOMPARE(centre, QPointF(400, 280));
        QCOMPARE(view().chart()->mapToPosition(QPointF(0.5, 0), view().getMainSeries()), centre + QPointF(100, 0));
        // On Smith the axis labels and the Y title are hidden.
        QVERIFY(!view().getAxisX()->labelsVisible());
        QVERIFY(!view().getAxisY()->isTitleVisible());

        Config::PRConfigSWRCircular* smith = view().getChartConfig()->getConfigSmith();
        smith->setLimitLineVal(3);
        smith->setLimitLineEnabled(true);
        view().getChartConfig()->notifyConfigChanged(EPRChartType::SMITH);
        QVERIFY(view().getSwrLimitCircle()->isVisible());
        // An SWR limit of 3 draws a circle of radius 98 px around the centre.
        QCOMPARE(view().getSwrLimitCircle()->rect(), QRectF(400 - 98, 280 - 98, 196, 196));
        // Zoom 2 doubles the picture and the data scale together.
        view().setZoomFactor(2.0);
        view().getBackgroundScale(sx, sy);
        // Zoom 2 halves the data scale to 0.75 and doubles the circle's width to 392 px.
        QCOMPARE(sx, 0.75);
        QCOMPARE(view().getSwrLimitCircle()->rect().width(), 392.0);
        view().setZoomFactor(1.0);
        // A limit of 1 is Gamma 0.01: a circle of no size, hidden.
        smith->setLimitLineVal(1);
        view().getChartConfig()->notifyConfigChanged(EPRChartType::SMITH);
        QVERIFY(!view().getSwrLimitCircle()->isVisible());
        smith->setLimitLineEnabled(false);
        view().getChartConfig()->notifyConfigChanged(EPRChartType::SMITH);
        // Disabling the limit hides the circle whatever its value.
        QVERIFY(!view().getSwrLimitCircle()->isVisible());

        // The SWR limit line above the Y range lies on the top edge of the plot.
        showType(EPRScanChannels::S11, EPRChartType::SWR);
        // The same plot area again, so the line runs from x 100 to x 700.
        view().chart()->setPlotArea(QRectF(100, 80, 600, 400));
        Config::PRConfigSWRLine* swr = view().getChartConfig()->getConfigSWRLine();
        swr->setLimitLineVal(50);
        swr->setLimitLineEnabled(true);
        view().getChartConfig()->notifyConfigChanged(EPRChartType::SWR);
        QVERIFY(view().getSwrLimitLine()->isVisible());
        // A limit of 50 is above the SWR Y range, so the line lies at the plot's top edge, y 80.
        QCOMPARE(view().getSwrLimitLine()->line(), QLineF(100, 80, 700, 80));
        swr->setLimitLineEnabled(false);
        view().getChartConfig()->notifyConfigChanged(EPRChartType::SWR);
        QVERIFY(!view().getSwrLimitLine()->isVisible());
    }

    // What the user sees: the r = 1 circle passes through Gamma (0.5, 0.5); nothing at (0.3, -0.6).
    void smithPicture()
    {
        showType(EPRScanChannels::S11, EPRChartType::SMITH);
        // Switches theme for the grab, then back to 0 at the end.
        view().slotThemeChanged(1);
        view().chart()->setPlotArea(QRectF(100, 80, 600, 400));
        // RGB32 drops the alpha channel, so pixel colours can be compared directly.
        const QImage image = view().grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Maps a reflection value through chart, scene and view coordinates to a pixel of the
        // grab, rounded to the nearest integer.
        const auto pixelAt = [&](double gx, double gy) {
            const QPointF p = view().mapFromScene(
                view().chart()->mapToScene(view().chart()->mapToPosition(QPointF(gx, gy), view().getMainSeries())));
            return QPoint(int(std::round(p.x())), int(std::round(p.y())));
        };
        // (110, 90) lies 10 px inside the plot corner, outside the unit circle.
        const QColor background = image.pixelColor(110, 90); // plot corner, outside the unit circle
        // (0.3, -0.6) lies on no grid line, so it must show the background.
        QCOMPARE(image.pixelColor(pixelAt(0.3, -0.6)), background);
        bool grey_found = false;
        const QPoint on_grid = pixelAt(0.5, 0.5);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor c = image.pixelColor(on_grid + QPoint(dx, dy));
                // A pixel counts as grey when its channels differ by at most 2, and as visible
                // when each channel differs from the background by at least 24. Any of the nine
                // pixels around the point will do, which allows for rounding of the line position.
                const bool grey = qAbs(c.red() - c.green()) <= 2 && qAbs(c.green() - c.blue()) <= 2;
                const bool visible = qAbs(c.red() - background.red()) >= 24 && qAbs(c.green() - background.green()) >= 24
                                     && qAbs(c.blue() - background.blue()) >= 24;
                grey_found = grey_found || (grey && visible);
            }
        }
        // The grab is saved if the check fails, to the grab folder when one is set and otherwise
        // to the test root.
        if (!grey_found || qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
            image.save(QDir(qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS") ? qEnvironmentVariable("TOLVEX_SAVE_GRABS")
                                                                           : TolvexTest::testRoot())
                           .filePath(QStringLiteral("smith.png")));
        QVERIFY(grey_found);
        view().slotThemeChanged(0);
        showType(EPRScanChannels::S11, EPRChartType::LOG_MAG);
    }

    // A restored chart type that the restored channel does not offer falls back to its first type.
    void restoreFallsBack()
    {
        // Channel 2 restores S21, where chart type 0 is not offered, so the view logs a warning
        // and uses PHASE. A Y tick count of 1 lies outside 2..100 and is refused with a warning.
        QTest::ignoreMessage(QtWarningMsg, "ZPRChartView [ UL ] >> restored chart type 0 is not offered for scan "
                                           "channel S21, using Phase");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ZPRChartView \\[ UL \\] >> restored "
                                                                             "\"y_axis_alt_ticks\" 1 is outside 2..100")));
        restoreUL({{"scan_channel", "2"}, {"chart_type", "0"}, {"x_axis_alt_ticks", "20"},
                   {"x_axis_use_alt_ticks", "true"}, {"y_axis_alt_ticks", "1"}, {"y_axis_use_alt_ticks", "true"}});
        QCOMPARE(view().getScanChannel(), EPRScanChannels::S21);
        QCOMPARE(view().getChartType(), EPRChartType::PHASE);
        QCOMPARE(view().chart()->title(), QStringLiteral("Phase (S21)"));
        // X uses the alternative count of 20; Y keeps 13, since 1 was refused.
        QCOMPARE(view().getAxisX()->tickCount(), 20);
        QCOMPARE(view().getAxisY()->tickCount(), 13);
        // Turning the X alternative ticks off brings back 6 ticks, while the stored count of 20 is
        // kept, as the save below shows.
        restoreUL({{"scan_channel", "1"}, {"chart_type", "4"}, {"x_axis_use_alt_ticks", "false"},
                   {"y_axis_alt_ticks", "13"}, {"y_axis_use_alt_ticks", "false"}});
        QCOMPARE(view().getChartType(), EPRChartType::LOG_MAG);
        QCOMPARE(view().getAxisX()->tickCount(), 6);
        // Saved back with the current values.
        emit ZCore::MSettings::instance().signalSaveCurrentSettings();
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        settings->beginGroup(QStringLiteral("Charts"));
        settings->beginGroup(QStringLiteral("UL"));
        // The save writes the current values, including the unused alternative count of 20 and a
        // LIN_PHASE key.
        QCOMPARE(settings->value(QStringLiteral("x_axis_alt_ticks")).as<int>(), 20);
        QCOMPARE(settings->value(QStringLiteral("chart_type")).as<int>(), 4);
        QVERIFY(settings->contains(QStringLiteral("LIN_PHASE")));
        settings->endAllGroups();
    }

    // Live data before any chart type is refused with one critical line per load, not one per slice;
    // an unload and load keeps the chart object but builds new series and axes (ticks 5 and 7).
    void reload()
    {
        // Objects taken before the unload, to compare with those after the load.
        QChart* chart = view().chart();
        QLineSeries* series = view().getMainSeries();
        QValueAxis* axis = view().getAxisX();
        // Unloading drops the config and the live series and leaves the chart type at 0xFFFF,
        // outside the valid types.
        QVERIFY(view().unload());
        QVERIFY(!view().getChartConfig());
        QVERIFY(!view().getMainSeries());
        QCOMPARE(view().getChartType(), EPRChartType(0xFFFF));
        // While unloaded the call has no effect; the type is still 0xFFFF after the load.
        view().setChartType(EPRChartType::SMITH); // nothing to set it in while unloaded
        QVERIFY(view().load());
        QCOMPARE(view().chart(), chart);
        QVERIFY(view().getMainSeries() && view().getMainSeries() != series);
        QVERIFY(view().getAxisX() && view().getAxisX() != axis);
        // The new axes start with 5 and 7 ticks until a restore applies the profile.
        QCOMPARE(view().getAxisX()->tickCount(), 5);
        QCOMPARE(view().getAxisY()->tickCount(), 7);
        QCOMPARE(view().getChartType(), EPRChartType(0xFFFF));

        // Two slices arrive, but the critical message appears only once.
        TolvexTest::MessageCapture capture;
        view().slotGotScanChannelData(EPRScanChannels::S11);
        view().slotGotScanChannelData(EPRScanChannels::S11);
        QCOMPARE(capture.texts(QtCriticalMsg), QStringList{QStringLiteral("ZPRChartView [ UL ] >> chart type must be set")});
        // The restore sets LOG_MAG and the profile's 6 X ticks.
        emit ZCore::MSettings::instance().signalRestoreCurrentSettings();
        QCOMPARE(view().getChartType(), EPRChartType::LOG_MAG);
        QCOMPARE(view().getAxisX()->tickCount(), 6);
    }
    // The nearest point by X on a Cartesian chart; the first of equally near points wins.
    void valueAtPosition()
    {
        showType(EPRScanChannels::S11, EPRChartType::LOG_MAG);
        view().chart()->setPlotArea(QRectF(100, 80, 600, 400));
        plot({polarPoint(100e6, 0.5, 0), polarPoint(150e6, 0.5, 0), polarPoint(200e6, 0.5, 0)});
        // The X axis spans 100..200 MHz across 600 px; Y = -20 is only used for mapping the
        // positions.
        view().getAxisX()->setRange(100, 200);
        const auto viewPos = [&](double x) {
            return view().chart()->mapToScene(view().chart()->mapToPosition(QPointF(x, -20), view().getMainSeries()));
        };
        // 160 MHz is nearest to 150, 190 to 200, and 90 lies left of all points and gets the
        // first. Results carry the index offset.
        QCOMPARE(view().getValueXAt(0, viewPos(160)), 150.000000001);
        QCOMPARE(view().getValueXAt(0, viewPos(190)), 200.000000002);
        QCOMPARE(view().getValueXAt(0, viewPos(90)), 100.0);
        // Point indices are clamped: 7 gives the last point and -3 the first.
        QCOMPARE(view().getSeriesPoint(0, 7).x(), 200.000000002);
        QCOMPARE(view().getSeriesPoint(0, -3).x(), 100.0);
        plot({});
        // With no points, both calls give 0.
        QCOMPARE(view().getValueXAt(0, viewPos(160)), 0.0);
        QCOMPARE(view().getSeriesPoint(0, 0), QPointF(0, 0));
        // There are no stored traces, so series 1 is invalid. The assert is expected, and the
        // returned point is (0, 0).
        TolvexTest::expectAssert(QStringLiteral("series_idx < _trace_series_stores.size()"));
        QVERIFY(!view().isValidSeriesIdx(1));
        QCOMPARE(view().getSeriesPoint(1, 0), QPointF(0, 0));
    }
    // A theme change paints the plot area in one colour; the Smith picture comes back on top of it and
    // a Cartesian chart keeps its plot area hidden.
    void themeKeepsTheDecor()
    {
        showType(EPRScanChannels::S11, EPRChartType::SMITH);
        view().chart()->setPlotArea(QRectF(100, 80, 600, 400));
        view().slotThemeChanged(1);
        // On Smith the theme change leaves a texture on the plot background, which stays visible.
        QCOMPARE(view().chart()->plotAreaBackgroundBrush().style(), Qt::TexturePattern);
        QVERIFY(view().chart()->isPlotAreaBackgroundVisible());
        showType(EPRScanChannels::S11, EPRChartType::LOG_MAG);
        view().slotThemeChanged(0);
        // After going back to LOG_MAG and theme 0, the plot area background stays hidden.
        QVERIFY(!view().chart()->isPlotAreaBackgroundVisible());
    }
};

TOLVEX_TEST_MAIN(TestZPRChartView)
#include "tst_zprchartview.moc"
