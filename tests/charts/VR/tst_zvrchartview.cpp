// The VR chart view over the real VR services, profiles and chart toolkit: conversions, axes, DTF,
// chart-type switching, decorations, the Smith picture and the view's settings.

#include "charts/VR/config/vrconfigdtf.h"
#include "charts/VR/config/vrconfiggridstep.h"
#include "charts/VR/config/vrconfigloss.h"
#include "charts/VR/config/vrconfigswrcircular.h"
#include "charts/VR/config/vrconfigswrline.h"
#include "charts/VR/vrchartscandataprocessor.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"
#include "tests/support/assertexpect.h"
#include "tests/support/chartgrab.h"
#include "tests/support/messagecapture.h"
#include "tests/support/prdelayedsweep.h"
#include "tests/support/testmain.h"
#include "tests/support/vrclassviews.h"

#include <QChart>
#include <QDir>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QLineSeries>
#include <QSignalSpy>
#include <QValueAxis>

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <complex>

using namespace QtCharts;
using namespace ZChart::VR;
using ZCommon::TFrequency;
using ZData::EDeviceClasses;
using ZData::TScanPoint;
using ZData::VR::SVRDataScan;
using TolvexTest::delayedSweep;

namespace {

// Drives the VR chart views through the live scan service, device-class configurator and settings
// singletons, then checks what comes back: axes, series points, emitted signals, log messages and
// grabbed pixels. The helpers in the anonymous namespace build reflection points from polar form
// and set the one shared scan range that every view follows. The private slots run in declaration
// order and share state: the upper-left view, the scan range, the reference resistance and each
// chart type's configuration persist between slots. Most slots therefore put back LOG_MAG and any
// settings they changed before returning. initTestCase must load the VNA_VR class before any view
// is usable.
TScanPoint polarPoint(double frequency_hz, double magnitude, double degrees)
{
    // Degrees become radians so that magnitude and angle give the complex reflection: 0.5 at -45°
    // gives 0.5·(cos, sin)(-0.7854) = (0.3536, -0.3536), the Smith and polar row of
    // conversions_data.
    const double a = degrees * 3.141592653589793 / 180.0;
    return TScanPoint(quint64(frequency_hz),
                      std::complex<float>(float(magnitude * std::cos(a)), float(magnitude * std::sin(a))));
}

// Dereferences the service's range pointer without a check, so it relies on ServicesRepo::init
// having run in initTestCase.
ZData::VR::DS::VRRangeSliced& scanRange()
{
    return *SVRDataScan::instance().getScanRange();
}

// Megahertz are scaled to hertz, so 100 becomes 1e8 Hz. Start and stop are given false, and only
// setPoints receives the caller's notify flag. A notifying call is therefore announced once, after
// all three values are set.
void setScanRange(double start_mhz, double stop_mhz, int points, bool notify)
{
    scanRange().setStart(TFrequency::fromHz(start_mhz * 1e6), false);
    scanRange().setStop(TFrequency::fromHz(stop_mhz * 1e6), false);
    scanRange().setPoints(points, notify);
}

} // namespace

// QtTest runs the private slots below in declaration order on one instance, so the views and the
// services they read carry over from slot to slot.
class TestZVRChartView : public QObject
{
    Q_OBJECT

private:
    // Views in the four corners, loaded and unloaded with the VNA_VR class as the UI configurator does.
    TolvexTest::VRClassViews _views;

    // Index 0 is the upper-left view: its messages carry the "[ UL ]" tag, which chartTypes and
    // badRestoredValues expect.
    ZVRChartView& view() { return *_views[0]; }

    // Loading a class preset loads or unloads the views as the UI would. initTestCase uses it to
    // activate VNA_VR, and cleanupTestCase uses it to drop back to DEFAULT.
    static void switchClass(EDeviceClasses device_class)
    {
        ZCore::AppConfigurator::instance().loadPreset(device_class);
    }

    // Writes keys into Charts/UL of the open profile and restores every component from it.
    void restoreUL(const QList<QPair<QString, QString>>& keys)
    {
        // A failed QVERIFY here returns only from this helper, but QtTest still marks the calling
        // slot as failed.
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        // Groups nest, so the keys land under Charts/UL; endAllGroups closes both before the
        // restore signal makes each component re-read the profile.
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
        // The view converts and fits the points in its live-update step, and the helper reads back
        // what the live series now holds.
        view().updateLiveSeries(points);
        return view().getLiveSeries()->pointsVector();
    }

    void showType(EVRChartType type)
    {
        view().setChartType(type);
        // Confirms the switch took effect, because setChartType ignores an unchanged or
        // out-of-range type and ignores every call on an unloaded view.
        QCOMPARE(view().getChartType(), type);
    }

    // Returned as a pair so that slots can compare both ends with one QCOMPARE against qMakePair.
    QPair<double, double> yRange() { return qMakePair(view().getYAxis()->min(), view().getYAxis()->max()); }

    // Configuration setters alone do not re-lay the view; slots call this after changing a type's
    // settings so that the view applies them.
    void notify(EVRChartType type) { view().getChartConfig()->notifyConfigChanged(type); }

    // With TOLVEX_SAVE_GRABS=<folder> set, keeps a picture of the view for a look by eye.
    void saveGrab(const QString& name)
    {
        // Without the variable the view is never shown, so ordinary runs stay off-screen.
        if (!qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
            return;
        view().show();
        QTest::qWait(50); // let the chart lay itself out, as the event loop does in the program
        view().grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath(name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // English is loaded first because titles such as "Log. mag." and the log texts are
        // compared as literal English strings.
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        ServicesRepo::init();
        // Each init must succeed, or the whole test case stops here before any view is built.
        QVERIFY(ZCore::AppConfigurator::instance().init());
        QVERIFY(ZCore::MSettings::instance().init());
        // The expected info message has to be registered before create emits it, or QtTest would
        // report it as unexpected output.
        QTest::ignoreMessage(QtInfoMsg, "ZVRChartView [ -1 ] >> first setChartArrange(UL)");
        // Four views at 800×600, indexed 0 to 3. Index 0 is UL and index 1 is UR, as the tags
        // checked in freshProfile show.
        _views.create(4, QSize(800, 600));
        switchClass(EDeviceClasses::VNA_VR);
        QVERIFY(view().isLoaded());
        QVERIFY(view().isActive());
    }

    void cleanupTestCase()
    {
        // Switching to DEFAULT lets the configurator unload the views before they are destroyed by
        // clear.
        switchClass(EDeviceClasses::DEFAULT);
        _views.clear();
    }

    // The profile generated for the class, and what the restore made of it.
    void freshProfile()
    {
        // The profile is read from disk, independently of the settings manager. Every one of the
        // four corner groups must hold the same twelve keys in the same order. A non-scalar entry
        // would show as "<group>", and none is expected.
        const YAML::Node root = YAML::LoadFile(ZCore::MSettings::instance().getDefaultProfilePath().toStdString());
        for (const char* corner : {"UL", "UR", "BL", "BR"}) {
            const YAML::Node group = root["Charts"][corner];
            QStringList keys;
            QStringList values;
            for (const auto& entry : group) {
                keys << QString::fromStdString(entry.first.as<std::string>());
                values << (entry.second.IsScalar() ? QString::fromStdString(entry.second.as<std::string>())
                                                   : QStringLiteral("<group>"));
            }
            // The view's keys, then those of the marks store and of the readout panel.
            QCOMPARE(keys, (QStringList{"x_axis_alt_ticks_NOTE", "x_axis_alt_ticks", "x_axis_use_alt_ticks",
                                        "y_axis_alt_ticks_NOTE", "y_axis_alt_ticks", "y_axis_use_alt_ticks",
                                        "chart_type", "marks_visible", "marks_freq_decimal_precision_NOTE",
                                        "marks_freq_decimal_precision", "marks_table_font_size_NOTE",
                                        "marks_table_font_size"}));
            QCOMPARE(values, (QStringList{"Alternative ticks count of X axis", "11", "false",
                                          "Alternative ticks count of Y axis", "13", "false", "4", "true",
                                          "Amount of digits after decimal point of frequency in marks table", "2",
                                          "Point size of font used in marks table", "9"}));
        }
        // UR has not been touched by any slot yet. Its stored chart_type "4" was restored as
        // LOG_MAG, and with both use_alt_ticks flags false the axes keep 6 and 7 ticks, not the
        // alternative 11 and 13.
        ZVRChartView& ur = *_views[1];
        QCOMPARE(ur.getChartType(), EVRChartType::LOG_MAG);
        QCOMPARE(ur.chart()->title(), QStringLiteral("Log. mag."));
        QCOMPARE(ur.tag(), QStringLiteral("ZVRChartView [ UR ]"));
        QCOMPARE(ur.getXAxis()->tickCount(), 6);
        QCOMPARE(ur.getYAxis()->tickCount(), 7);
    }

    // Runs first after the start-up restore: the first range change keeps the restored DTF window,
    // the next one resets it to the whole range.
    void restoredWindowSurvivesOneRangeChange()
    {
        // First the range is set silently to 100–600 MHz and the window to 30–90 ns. The notified
        // change to 100–500 MHz keeps that window, and the next one to 100–600 MHz resets it. The
        // full range is 0–200 ns, which matches 1/(2 × 2.5 MHz step) for 201 points over 500 MHz.
        Config::VRConfigDTF* dtf = view().getChartConfig()->getConfigDTF();
        setScanRange(100, 600, 201, false);
        dtf->resetToFullRange();
        dtf->setStart(30);
        dtf->setStop(90);
        setScanRange(100, 500, 201, true);
        QCOMPARE(dtf->getStartNs(), 30.0);
        QCOMPARE(dtf->getStopNs(), 90.0);
        setScanRange(100, 600, 201, true);
        QCOMPARE(dtf->getStartNs(), 0.0);
        QCOMPARE(dtf->getStopNs(), 200.0);
    }

    void firstLayouts_data()
    {
        // Chart types are carried as int so that the columns need no metatype registration for
        // EVRChartType.
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QString>("y_title");
        // Each range is six grid steps centred on the reference level. LOG_MAG: reference -40 and
        // step 20 give -100..20. SWR: 7 ± 3 × 2 gives 1..13.
        QTest::newRow("log mag") << int(EVRChartType::LOG_MAG) << -100.0 << 20.0 << "Level (dB)";
        QTest::newRow("lin mag") << int(EVRChartType::LIN_MAG) << -0.2 << 1.0 << "Magnitude";
        QTest::newRow("phase") << int(EVRChartType::LIN_PHASE) << -180.0 << 180.0 << "Angle (°)";
        QTest::newRow("swr") << int(EVRChartType::SWR) << 1.0 << 13.0 << "SWR";
        QTest::newRow("imp im") << int(EVRChartType::IMP_IM) << -100.0 << 100.0 << "R (Ohm)";
        QTest::newRow("dtf") << int(EVRChartType::DTF) << -95.0 << 5.0 << "Level (dB)";
    }

    // The untouched upper-right view: its configuration still has the construction values.
    void firstLayouts()
    {
        QFETCH(int, type);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(QString, y_title);
        ZVRChartView& ur = *_views[1];
        // Tolerances of 1e-12 are used because the ends are computed from reference level and grid
        // step, not stored literally.
        ur.setChartType(EVRChartType(type));
        QVERIFY(qAbs(ur.getYAxis()->min() - lower) < 1e-12);
        QVERIFY(qAbs(ur.getYAxis()->max() - upper) < 1e-12);
        QCOMPARE(ur.getYAxis()->titleText(), y_title);
        if (EVRChartType(type) == EVRChartType::SWR)
            QCOMPARE(ur.getChartConfig()->getConfigSWRLine()->getRefLevel(), 7.0);
        // UR goes back to LOG_MAG, the type unloadedView later expects its profile to restore.
        ur.setChartType(EVRChartType::LOG_MAG);
    }

    void chartTypes()
    {
        showType(EVRChartType::LOG_MAG);
        QCOMPARE(view().chart()->title(), QStringLiteral("Log. mag."));
        // Setting the current type again must emit no signal and write only one debug line, with
        // no warning.
        QSignalSpy type_changed(&view(), &ZVRChartView::signalChangedChartType);
        TolvexTest::MessageCapture capture;
        view().setChartType(EVRChartType::LOG_MAG);
        QCOMPARE(type_changed.count(), 0);
        QCOMPARE(capture.texts(QtDebugMsg).filter(QStringLiteral(">> tried to set same chart type: Log. mag.")).size(), 1);
        QVERIFY(capture.texts(QtWarningMsg).isEmpty());

        // SMITH keeps the (hidden) axis titles of the chart before it.
        const QString x_title = view().getXAxis()->titleText();
        const QString y_title = view().getYAxis()->titleText();
        // SMITH keeps the previous titles unchanged, because its axes are hidden rather than
        // relabelled.
        view().setChartType(EVRChartType::SMITH);
        QCOMPARE(type_changed.count(), 1);
        QCOMPARE(view().getXAxis()->titleText(), x_title);
        QCOMPARE(view().getYAxis()->titleText(), y_title);
        QVERIFY(view().isCircularChart());
        QCOMPARE(view().getTargetUnits(), EVRChartTargetUnits::MHZ);

        // The out-of-range type first trips the range assert, which expectAssert consumes, and
        // then two warnings. The view stays on SMITH and emits no further type change.
        TolvexTest::expectAssert(QStringLiteral("( new_type >= EVRChartType( 0 ) ) && ( new_type < EVRChartType::END )"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("EnumPrinter >> got unknown value.*11")));
        QTest::ignoreMessage(QtWarningMsg, "ZVRChartView [ UL ] >> somehow managed to set incorrect chart type '11'");
        view().setChartType(EVRChartType::END);
        QCOMPARE(view().getChartType(), EVRChartType::SMITH);
        QCOMPARE(type_changed.count(), 1);
        showType(EVRChartType::LOG_MAG);
    }

    // Gamma = 0.5 at -45 degrees, 300 MHz, in each type with the first layouts and R0 = 50 ohm.
    void conversions_data()
    {
        // Expected values: 20 log10 0.5 = -6.02 dB; SWR (1+0.5)/(1-0.5) = 3; LOSS 10 log10 0.5 =
        // -3.01. Z = 50(1+Γ)/(1-Γ) = 69.07 - 65.12j, with |Z| = 94.93.
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("magnitude");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("tolerance");
        auto row = [](const char* name, EVRChartType type, double m, double deg, double x, double y, double tol) {
            QTest::newRow(name) << int(type) << m << deg << x << y << tol;
        };
        row("log mag", EVRChartType::LOG_MAG, 0.5, -45, 300, -6.02, 0.005);
        row("lin mag", EVRChartType::LIN_MAG, 0.5, -45, 300, 0.50, 0.005);
        row("phase", EVRChartType::LIN_PHASE, 0.5, -45, 300, -45.00, 0.005);
        row("swr", EVRChartType::SWR, 0.5, -45, 300, 3.00, 0.005);
        row("smith", EVRChartType::SMITH, 0.5, -45, 0.3536, -0.3536, 5e-5);
        row("polar", EVRChartType::POLAR, 0.5, -45, 0.3536, -0.3536, 5e-5);
        row("loss", EVRChartType::LOSS, 0.5, -45, 300, -3.010, 5e-4);
        row("imp abs", EVRChartType::IMP_ABS, 0.5, -45, 300, 94.93, 0.005);
        row("imp re", EVRChartType::IMP_RE, 0.5, -45, 300, 69.07, 0.005);
        row("imp im", EVRChartType::IMP_IM, 0.5, -45, 300, -65.12, 0.005);
        // |Gamma| = 0 is -inf dB: the bottom of the range, not a full reflection at 0 dB.
        row("log mag of 0", EVRChartType::LOG_MAG, 0.0, 0, 300, -100.0, 0.0);
        // A magnitude of 1.2 lies outside the chart, and its real part is expected to be held at
        // 0.99.
        row("smith beyond 1", EVRChartType::SMITH, 1.2, 0, 0.99, 0.0, 1e-6);
        // SWR is infinite at |Γ| = 1 and is drawn at 13, the top of the first SWR layout 1..13.
        row("swr of 1", EVRChartType::SWR, 1.0, 0, 300, 13.0, 0.0);
        // Z at Gamma = 1 is infinite: the top of the impedance range (infinity in the table).
        row("imp re of 1", EVRChartType::IMP_RE, 1.0, 0, 300, qInf(), 0.0);
    }

    void conversions()
    {
        QFETCH(int, type);
        QFETCH(double, magnitude);
        QFETCH(double, degrees);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, tolerance);
        showType(EVRChartType(type));
        // The fitted types start from their first layout.
        notify(EVRChartType(type));
        TolvexTest::MessageCapture capture;
        QVector<TScanPoint> points{polarPoint(300e6, magnitude, degrees)};
        QVector<QPointF> out(1);
        // The processor is called directly with one input and one preallocated output, so the
        // conversion is checked apart from any fitting the live series does.
        view().getScanDataProcessor()->convertPoints(points, out, EVRChartType(type));
        const bool at_top = std::isinf(y);
        // An infinite expectation is replaced by the upper end of the type's configured range,
        // because that is where the point is drawn.
        if (at_top) {
            double lo = 0;
            view().getChartConfig()->getConfigForType(EVRChartType(type))->getRange(lo, y);
        }
        // On rectangular charts X is in hertz and is scaled to MHz to compare with 300. On
        // circular charts X is the real part and is compared as it is.
        if (!view().isCircularChart())
            out[0].setX(out[0].x() / 1e6);
        QVERIFY2(qAbs(out[0].x() - x) <= 1e-4, qPrintable(QString::number(out[0].x(), 'g', 12)));
        QVERIFY2(qAbs(out[0].y() - y) <= tolerance, qPrintable(QString::number(out[0].y(), 'g', 12)));
        // The same through the view's live series.
        const QVector<QPointF> shown = plot({polarPoint(300e6, magnitude, degrees)});
        QCOMPARE(shown.size(), 1);
        // The live series is compared only against finite expectations. Every plotted value,
        // including -inf dB and infinite impedance, must still come out finite.
        if (!at_top)
            QVERIFY(qAbs(shown[0].y() - y) <= tolerance);
        QVERIFY(std::isfinite(shown[0].y()));
        QVERIFY2(capture.texts(QtWarningMsg).isEmpty(), qPrintable(capture.texts(QtWarningMsg).join('\n')));
        showType(EVRChartType::LOG_MAG);
    }

    // With the reference-resistance correction on at 75 ohm the same Gamma reads against 75 ohm.
    void impedanceAt75Ohm()
    {
        SVRDataScan& scan = SVRDataScan::instance();
        // Z scales with R0, so each value is 1.5 times the 50 Ω value: 69.07 × 1.5 = 103.61,
        // -65.12 × 1.5 = -97.69 and 94.93 × 1.5 = 142.40.
        scan.setRefResistValue(75);
        scan.setRefResistEnabled(true);
        const TScanPoint point = polarPoint(300e6, 0.5, -45);
        const QVector<QPair<EVRChartType, double>> expected{
            {EVRChartType::IMP_RE, 103.61}, {EVRChartType::IMP_IM, -97.69}, {EVRChartType::IMP_ABS, 142.40}};
        for (const auto& e : expected) {
            QVector<TScanPoint> points{point};
            QVector<QPointF> out(1);
            view().getScanDataProcessor()->convertPoints(points, out, e.first);
            QVERIFY2(qAbs(out[0].y() - e.second) < 0.005, qPrintable(QString::number(out[0].y(), 'f', 4)));
        }
        // The 50 Ω state is put back because later slots expect the 50 Ω results.
        scan.setRefResistEnabled(false);
        scan.setRefResistValue(50);
    }

    void lossInBothUnits()
    {
        showType(EVRChartType::LOSS);
        Config::VRConfigLoss* loss = view().getChartConfig()->getConfigLoss();
        // In dB per metre, -3.010 dB over 25 m gives -0.1204 dB/m.
        loss->setLossType(EVRLossType::DB_PER_METER);
        loss->setCableLength(25);
        notify(EVRChartType::LOSS);
        QVERIFY(qAbs(plot({polarPoint(300e6, 0.5, -45)}).at(0).y() + 0.1204) < 5e-5);
        QCOMPARE(view().getYAxis()->titleText(), QStringLiteral("Level (dB/m)"));
        // A cable of 0 m: the loss per metre is infinite, drawn at the range's lower end, no warning.
        loss->setCableLength(0);
        notify(EVRChartType::LOSS);
        TolvexTest::MessageCapture capture;
        // A 0 m cable divides by zero for both a partial and a full reflection, and both points
        // are expected at -1, the lower end of the loss range.
        QVector<TScanPoint> points{polarPoint(300e6, 0.5, -45), polarPoint(301e6, 1.0, 0)};
        QVector<QPointF> out(2);
        view().getScanDataProcessor()->convertPoints(points, out, EVRChartType::LOSS);
        QCOMPARE(out[0].y(), -1.0);
        QCOMPARE(out[1].y(), -1.0);
        plot(points);
        QVERIFY2(capture.texts(QtWarningMsg).isEmpty(), qPrintable(capture.texts(QtWarningMsg).join('\n')));
        // The loss type and a 1 m length are put back so that later LOSS slots start from plain
        // dB.
        loss->setLossType(EVRLossType::DB);
        loss->setCableLength(1);
        showType(EVRChartType::LOG_MAG);
    }

    // X is MHz plus 1e-9 per index, so equal frequencies still rise.
    void frequenciesKeepRising()
    {
        // Live X values are in MHz with a 1e-9 step per index: index 1 at 100 MHz becomes
        // 100.000000001, and index 2 at 200 MHz becomes 200.000000002.
        showType(EVRChartType::LOG_MAG);
        const QVector<QPointF> points =
            plot({polarPoint(100e6, 0.5, 0), polarPoint(100e6, 0.5, 0), polarPoint(200e6, 0.5, 0)});
        QCOMPARE(points[0].x(), 100.0);
        QCOMPARE(points[1].x(), 100.000000001);
        QCOMPARE(points[2].x(), 200.000000002);
    }

    void axisRulesFollowTheConfiguration()
    {
        showType(EVRChartType::LOG_MAG);
        Config::VRConfigGridStep* log_mag = view().getChartConfig()->getConfigLogMag();
        // Reference 0 and step 10 give 0 ± 3 × 10 = -30..30.
        log_mag->setRefLevel(0);
        log_mag->setGridStep(10);
        QSignalSpy applied(&view(), &ZVRChartView::signalConfigChangesApplied);
        notify(EVRChartType::LOG_MAG);
        QCOMPARE(applied.count(), 1);
        QCOMPARE(yRange(), qMakePair(-30.0, 30.0));
        // Six grid steps whatever tick count the user chose.
        view().setYAxisUseAltTicks(true);
        notify(EVRChartType::LOG_MAG);
        QCOMPARE(view().getYAxis()->tickCount(), 13);
        QCOMPARE(yRange(), qMakePair(-30.0, 30.0));
        view().setYAxisUseAltTicks(false);
        // |Γ| = 0 is -inf dB and lands on the bottom, -30.
        QCOMPARE(plot({polarPoint(1e6, 0.0, 0)}).at(0).y(), -30.0);
        setScanRange(100, 900, 201, true);
        // The delayed sweep is scaled by a ramp from 0.05 up to just under 0.55, so it gives a
        // varying mismatch to look at in the saved picture.
        QVector<TScanPoint> mismatch = delayedSweep(100e6, 900e6, 201, 3e-9);
        for (int i = 0; i < mismatch.size(); ++i)
            mismatch[i].value *= float(0.05 + 0.5 * i / mismatch.size());
        plot(mismatch);
        saveGrab(QStringLiteral("vr_logmag.png"));
        // The first-layout values -40 and 20 are put back for later slots.
        log_mag->setRefLevel(-40);
        log_mag->setGridStep(20);

        showType(EVRChartType::SWR);
        Config::VRConfigSWRLine* swr = view().getChartConfig()->getConfigSWRLine();
        // Reference 1.5 with step 0.5 would span 0..3, which goes below SWR 1. The range is
        // shifted up to 1..4, and the reference becomes its centre, 2.5.
        swr->setRefLevel(1.5);
        swr->setGridStep(0.5);
        notify(EVRChartType::SWR);
        QCOMPARE(yRange(), qMakePair(1.0, 4.0));
        QCOMPARE(swr->getRefLevel(), 2.5);
        // Reference 5 fits as it is: 5 ± 1.5 gives 3.5..6.5.
        swr->setRefLevel(5);
        notify(EVRChartType::SWR);
        QCOMPARE(yRange(), qMakePair(3.5, 6.5));
        QCOMPARE(swr->getRefLevel(), 5.0);

        // The axis maximum is the stop plus 1e-9 per point, 200 + 201e-9, so the index-shifted
        // last point fits. getXRange reports the plain 100..200 MHz.
        setScanRange(100, 200, 201, true);
        QCOMPARE(view().getXAxis()->min(), 100.0);
        QCOMPARE(view().getXAxis()->max(), 200.000000201);
        QCOMPARE(view().getXAxis()->labelFormat(), QStringLiteral("%.3f"));
        QCOMPARE(view().getXAxis()->titleText(), QStringLiteral("Frequency (MHz)"));
        double min = 0;
        double max = 0;
        view().getXRange(min, max);
        QCOMPARE(min, 100.0);
        QCOMPARE(max, 200.0);
        // The SWR first layout is put back: reference 7, step 2.
        swr->setRefLevel(7);
        swr->setGridStep(2);
        showType(EVRChartType::LOG_MAG);
    }

    void dataFits_data()
    {
        // Each value is turned back into the Γ that produces it. For LOSS, |Γ| = 10^(v/10). For
        // impedance, Γ = (Z−50)/(Z+50), with Z = 50 + jX for IMP_IM and Z real for IMP_ABS.
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        // LOSS values are 10 log10 |Gamma|; impedance values are the reactance (IMP_IM) or the
        // resistance (IMP_ABS) of a load at 50 ohm reference.
        QTest::newRow("loss -3.2..-0.5") << int(EVRChartType::LOSS) << QVector<double>{-3.2, -1.0, -0.5} << -3.2 << 0.0;
        // All-zero loss has no spread, and the view shows it in -1..0.
        QTest::newRow("loss flat 0") << int(EVRChartType::LOSS) << QVector<double>{0, 0, 0} << -1.0 << 0.0;
        // The upper end stays at 0 when all values are negative, for both loss and reactance.
        QTest::newRow("imp im -50..-10") << int(EVRChartType::IMP_IM) << QVector<double>{-50, -30, -10} << -50.0 << 0.0;
        // A flat 75 ohm is shown around its value, not hidden in [-1, 0].
        QTest::newRow("imp abs flat 75") << int(EVRChartType::IMP_ABS) << QVector<double>{75, 75, 75} << 74.0 << 76.0;
    }

    void dataFits()
    {
        QFETCH(int, type);
        QFETCH(QVector<double>, values);
        QFETCH(double, lower);
        QFETCH(double, upper);
        showType(EVRChartType(type));
        QVector<TScanPoint> points;
        for (int i = 0; i < values.size(); ++i) {
            std::complex<double> g;
            if (EVRChartType(type) == EVRChartType::LOSS)
                g = std::pow(10.0, values[i] / 10.0);
            else if (EVRChartType(type) == EVRChartType::IMP_IM)
                g = (std::complex<double>(50.0, values[i]) - 50.0) / (std::complex<double>(50.0, values[i]) + 50.0);
            else
                g = (values[i] - 50.0) / (values[i] + 50.0);
            points.append(TScanPoint(quint64(100e6 + i * 1e6), std::complex<float>(float(g.real()), float(g.imag()))));
        }
        plot(points);
        QVERIFY2(qAbs(view().getYAxis()->min() - lower) < 1e-3, qPrintable(QString::number(view().getYAxis()->min())));
        QVERIFY2(qAbs(view().getYAxis()->max() - upper) < 1e-3, qPrintable(QString::number(view().getYAxis()->max())));
        // Fitting LOSS stores the range only in LOSS. Fitting any impedance type stores the same
        // range in all three impedance types.
        const QVector<EVRChartType> stored = EVRChartType(type) == EVRChartType::LOSS
                                                 ? QVector<EVRChartType>{EVRChartType::LOSS}
                                                 : QVector<EVRChartType>{EVRChartType::IMP_ABS, EVRChartType::IMP_RE,
                                                                         EVRChartType::IMP_IM};
        for (EVRChartType t : stored) {
            double lo = 0;
            double hi = 0;
            view().getChartConfig()->getConfigForType(t)->getRange(lo, hi);
            QCOMPARE(lo, view().getYAxis()->min());
            QCOMPARE(hi, view().getYAxis()->max());
        }
        // An empty live series keeps the fitted range.
        plot({});
        QVERIFY(qAbs(view().getYAxis()->min() - lower) < 1e-3);
        showType(EVRChartType::LOG_MAG);
    }

    // An open line at one-way 60 ns seen from 100 to 900 MHz in 201 points.
    void distanceToFault()
    {
        // At 100–900 MHz with 201 points the step is 4 MHz, so the time window is 1/(2 × 4 MHz) =
        // 125 ns. Its 256 bins are 0.488 ns apart.
        setScanRange(100, 900, 201, true);
        showType(EVRChartType::DTF);
        Config::VRConfigDTF* dtf = view().getChartConfig()->getConfigDTF();
        QCOMPARE(view().getXAxis()->titleText(), QStringLiteral("Time (ns)"));
        QCOMPARE(view().getTargetUnits(), EVRChartTargetUnits::NS);
        // The delay is 120 ns, the round trip of a 60 ns one-way line.
        const QVector<TScanPoint> sweep = delayedSweep(100e6, 900e6, 201, 120e-9);
        QVector<QPointF> points = plot(sweep);
        // 201 points are padded to 256, the next power of two.
        QCOMPARE(points.size(), 256);
        // value(0) yields 0 for an empty peak list, so a missing peak fails the compare instead of
        // indexing out of range.
        QCOMPARE(view().getDtfPeaksIdxs().at(0).value(0), 123);
        // Bin 123 × 125/256 ns = 60.06 ns, and it must be the highest point on the trace.
        QCOMPARE(QString::number(points[123].x(), 'f', 2), QStringLiteral("60.06"));
        QVERIFY2(qAbs(points[123].y() + 0.13) <= 0.05, qPrintable(QString::number(points[123].y())));
        saveGrab(QStringLiteral("vr_dtf.png"));
        for (int i = 0; i < points.size(); ++i)
            QVERIFY(points[123].y() >= points[i].y());

        dtf->setVelocityFactor(0.66);
        dtf->setDomain(EVRDTFDomain::DISTANCE);
        notify(EVRChartType::DTF);
        points = plot(sweep);
        // 60.06 ns × c × 0.66 = 11.88 m.
        QCOMPARE(QString::number(points[123].x(), 'f', 2), QStringLiteral("11.88"));
        QCOMPARE(view().getXAxis()->titleText(), QStringLiteral("Distance (m)"));
        QCOMPARE(view().getYAxis()->labelFormat(), QStringLiteral("%i"));
        // The DTF Y range is still the first-layout -95..5.
        QCOMPARE(yRange(), qMakePair(-95.0, 5.0));
        QCOMPARE(view().getTargetLabels(), EVRChartTargetLabels::DISTANCE);
        dtf->setDomain(EVRDTFDomain::TIME);
        notify(EVRChartType::DTF);

        // A sweep of another range is drawn at its own time scale.
        setScanRange(100, 600, 201, true);
        // The sweep still spans 100–900 MHz while the scan range is now 100–600 MHz. The peak
        // stays at 60.06 ns, so the time scale follows the data, not the scan range.
        points = plot(sweep);
        QCOMPARE(QString::number(points[123].x(), 'f', 2), QStringLiteral("60.06"));
        // Point counts: 3 -> 4 (next power of two), 256 -> 256.
        QCOMPARE(plot(delayedSweep(100e6, 900e6, 3, 120e-9)).size(), 4);
        QCOMPARE(plot(delayedSweep(100e6, 900e6, 256, 120e-9)).size(), 256);
        showType(EVRChartType::LOG_MAG);
    }

    // A zero-span range: DTF gives way to SMITH (one type change); LOG_MAG only re-axes.
    void zeroSpan()
    {
        setScanRange(100, 600, 201, true);
        showType(EVRChartType::DTF);
        // Both spies start after the switch to DTF, so they count only what the zero span causes.
        QSignalSpy type_changed(&view(), &ZVRChartView::signalChangedChartType);
        QSignalSpy range_changed(&view(), &ZVRChartView::signalAxesRangeChanged);
        // A zero span leaves nothing for DTF to transform, and the view changes to SMITH with
        // exactly one type signal.
        scanRange().setSpan(TFrequency::fromHz(0.0), true);
        QCOMPARE(view().getChartType(), EVRChartType::SMITH);
        QCOMPARE(type_changed.count(), 1);

        setScanRange(100, 600, 201, true);
        showType(EVRChartType::LOG_MAG);
        type_changed.clear();
        range_changed.clear();
        // LOG_MAG survives a zero span, and the only effect is one axes-range signal.
        scanRange().setSpan(TFrequency::fromHz(0.0), true);
        QCOMPARE(view().getChartType(), EVRChartType::LOG_MAG);
        QCOMPARE(type_changed.count(), 0);
        QCOMPARE(range_changed.count(), 1);
        setScanRange(100, 600, 201, true);
    }

    // Plot area 600 x 400 at zoom 1: the picture is 400 px across, so the axes are [-1.5, 1.5] x [-1, 1].
    void smithGeometry()
    {
        showType(EVRChartType::SMITH);
        // The picture takes the shorter side, so its diameter is 400 px and the unit radius is 200
        // px. The X half-width is 300/200 = 1.5.
        view().chart()->setPlotArea(QRectF(100, 80, 600, 400));
        QCOMPARE(view().getBackgroundScale(), qMakePair(1.5, 1.0));
        QCOMPARE(view().getXAxis()->min(), -1.5);
        QCOMPARE(view().getXAxis()->max(), 1.5);
        QCOMPARE(view().getYAxis()->min(), -1.0);
        QCOMPARE(view().getYAxis()->max(), 1.0);
        QVERIFY(!view().getXAxis()->labelsVisible());

        Config::VRConfigSWRCircular* smith = view().getChartConfig()->getConfigSmith();
        smith->setLimitLineEnabled(true);
        // Each pair is an SWR value and the expected circle diameter in px, with 0 meaning hidden.
        // SWR 3 is |Γ| = 0.5, SWR 1.5 is |Γ| = 0.2, and SWR 0.5 is below 1.
        const QVector<QPair<double, double>> limits{{3, 196}, {1.5, 76}, {0.5, 0}};
        for (const auto& limit : limits) {
            smith->setLimitLineVal(limit.first);
            notify(EVRChartType::SMITH);
            if (limit.second == 0) {
                QVERIFY(!view().getSwrLimitCircle()->isVisible());
                continue;
            }
            QVERIFY(view().getSwrLimitCircle()->isVisible());
            const double d = limit.second;
            // The circle is centred on the middle of the plot area, (100 + 300, 80 + 200) = (400,
            // 280).
            QCOMPARE(view().getSwrLimitCircle()->rect(), QRectF(400 - d / 2, 280 - d / 2, d, d));
            QCOMPARE(view().getSwrLimitCircle()->pen().color(), QColor(Qt::red));
        }
        // Zoom 2 doubles the picture and halves the data scale.
        view().setZoomFactor(2.0);
        // Zoom 2 makes the unit radius 400 px, so the scales become 300/400 and 200/400.
        QCOMPARE(view().getBackgroundScale(), qMakePair(0.75, 0.5));
        view().setZoomFactor(1.0);
        smith->setLimitLineEnabled(false);
        notify(EVRChartType::SMITH);
        QVERIFY(!view().getSwrLimitCircle()->isVisible());

        // The SWR limit line above the Y range lies on the top edge of the plot.
        showType(EVRChartType::SWR);
        view().chart()->setPlotArea(QRectF(100, 80, 600, 400));
        Config::VRConfigSWRLine* swr = view().getChartConfig()->getConfigSWRLine();
        // SWR 50 lies far above the 1..13 range, so the line is held on the top edge, from x 100
        // to 700 at y 80.
        swr->setLimitLineVal(50);
        swr->setLimitLineEnabled(true);
        notify(EVRChartType::SWR);
        QVERIFY(view().getSwrLimitLine()->isVisible());
        QCOMPARE(view().getSwrLimitLine()->line(), QLineF(100, 80, 700, 80));
        swr->setLimitLineEnabled(false);
        notify(EVRChartType::SWR);
        QVERIFY(!view().getSwrLimitLine()->isVisible());
        showType(EVRChartType::LOG_MAG);
    }

    // What the user sees: the r = 1 circle passes through Gamma (0.5, 0.5); nothing at (0.3, -0.6).
    void smithPicture()
    {
        showType(EVRChartType::SMITH);
        plot({});
        // Theme 1 is applied for the grab and theme 0 is put back at the end of the slot.
        view().slotThemeChanged(1);
        view().chart()->setPlotArea(QRectF(100, 80, 600, 400));
        const QImage image = view().grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Maps a Γ to a view pixel: chart value to chart position, then to the scene, then to view
        // coordinates, rounded to whole pixels.
        const auto pixelAt = [&](double gx, double gy) {
            const QPointF p = view().mapFromScene(
                view().chart()->mapToScene(view().chart()->mapToPosition(QPointF(gx, gy), view().getLiveSeries())));
            return QPoint(int(std::round(p.x())), int(std::round(p.y())));
        };
        const QColor background = image.pixelColor(110, 90); // plot corner, outside the unit circle
        // (0.3, -0.6) lies inside the unit circle but off every grid line, so it must match the
        // background.
        QCOMPARE(image.pixelColor(pixelAt(0.3, -0.6)), background);
        bool grey_found = false;
        // The r = 1 circle has centre (0.5, 0) and radius 0.5, so it passes through (0.5, 0.5). A
        // 3×3 neighbourhood allows for rounding and antialiasing.
        const QPoint on_grid = pixelAt(0.5, 0.5);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor c = image.pixelColor(on_grid + QPoint(dx, dy));
                // A pixel counts as grid if its channels are within 2 of each other (grey) and
                // each channel differs by at least 24 from the background.
                const bool grey = qAbs(c.red() - c.green()) <= 2 && qAbs(c.green() - c.blue()) <= 2;
                const bool visible = qAbs(c.red() - background.red()) >= 24 && qAbs(c.green() - background.green()) >= 24
                                     && qAbs(c.blue() - background.blue()) >= 24;
                grey_found = grey_found || (grey && visible);
            }
        }
        // The picture is saved whenever the check fails, to the test root unless a grab folder is
        // set, so the failure can be inspected.
        if (!grey_found || qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
            image.save(QDir(qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS") ? qEnvironmentVariable("TOLVEX_SAVE_GRABS")
                                                                           : TolvexTest::testRoot())
                           .filePath(QStringLiteral("vr_smith.png")));
        QVERIFY(grey_found);
        // A mismatch sweep for a look by eye.
        QVector<TScanPoint> mismatch = delayedSweep(100e6, 900e6, 201, 0.6e-9);
        for (int i = 0; i < mismatch.size(); ++i)
            mismatch[i].value *= float(0.2 + 0.5 * i / mismatch.size());
        plot(mismatch);
        saveGrab(QStringLiteral("vr_smith_data.png"));
        view().slotThemeChanged(0);
        showType(EVRChartType::LOG_MAG);
    }

    // The live line is drawn from a cached picture between repaints, yet every new sweep, axis range
    // and colour shows at once: the plot area of each grab equals the view painted without any cache.
    void cachedLiveLineFollowsItsChanges()
    {
        showType(EVRChartType::LOG_MAG);
        const QRect plot_area = view().chart()->plotArea().toAlignedRect();
        // Both grabs cover the same aligned plot area. The uncached grab is the reference each
        // cached grab must match.
        const auto grabPlot = [&] { return TolvexTest::grabChart(view(), plot_area); };
        const auto grabPlotUncached = [&] { return TolvexTest::grabChartUncached(view(), plot_area); };
        // A flat line across the scan range.
        const double start = scanRange().getStart().toHz();
        // Fifty steps give 51 points, from the scan start to the scan stop inclusive.
        const double step = (scanRange().getStop().toHz() - start) / 50.0;
        const auto flatSweep = [&](float magnitude) {
            QVector<TScanPoint> points;
            for (int i = 0; i <= 50; ++i)
                points.append(TScanPoint(quint64(start + i * step), {magnitude, 0.0f}));
            return points;
        };
        const QColor live_colour = view().getLiveSeries()->color();
        // At least one chart item must be cached, or the comparisons below would not exercise the
        // cache.
        QVERIFY(TolvexTest::cachedChartItems(view()) >= 1);

        // Within SAME counts as identical to an uncached paint. At least CHANGED counts as a
        // visible change from the previous grab.
        constexpr int SAME = 2;
        constexpr int CHANGED = 40;
        plot(flatSweep(0.5f));
        const QImage first = grabPlot();
        QVERIFY(TolvexTest::channelDistance(first, grabPlotUncached()) <= SAME);
        plot(flatSweep(0.05f)); // -6 dB, then -26 dB
        const QImage moved = grabPlot();
        QVERIFY(TolvexTest::channelDistance(moved, first) >= CHANGED);
        QVERIFY(TolvexTest::channelDistance(moved, grabPlotUncached()) <= SAME);
        // The axis is set directly, bypassing the configuration. -26 dB still lies inside -50..-10
        // but moves on screen.
        view().getYAxis()->setRange(-50.0, -10.0);
        const QImage rescaled = grabPlot();
        QVERIFY(TolvexTest::channelDistance(rescaled, moved) >= CHANGED);
        QVERIFY(TolvexTest::channelDistance(rescaled, grabPlotUncached()) <= SAME);
        view().getLiveSeries()->setColor(Qt::red);
        const QImage recoloured = grabPlot();
        QVERIFY(TolvexTest::channelDistance(recoloured, rescaled) >= CHANGED);
        QVERIFY(TolvexTest::channelDistance(recoloured, grabPlotUncached()) <= SAME);
        // An empty sweep must clear the line, not leave the cached picture in place.
        plot({});
        const QImage empty = grabPlot();
        QVERIFY(TolvexTest::channelDistance(empty, recoloured) >= CHANGED);
        QVERIFY(TolvexTest::channelDistance(empty, grabPlotUncached()) <= SAME);

        view().getLiveSeries()->setColor(live_colour);
        showType(EVRChartType::SWR); // the Y range of LOG_MAG again
        showType(EVRChartType::LOG_MAG);
    }

    // Restored values out of range take the defaults, with a warning; a bad chart type is no box.
    void badRestoredValues()
    {
        // The warnings are registered before the restore that emits them. Type 40 falls back to
        // LOG_MAG, and tick counts of 1 and 500 fall back to 11 and 13.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ZVRChartView \\[ UL \\] >> restored chart type 40 .*Log. mag.")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ZVRChartView \\[ UL \\] >> restored \"x_axis_alt_ticks\" 1 ")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ZVRChartView \\[ UL \\] >> restored \"y_axis_alt_ticks\" 500 ")));
        // The view starts on SWR, so the change to LOG_MAG shows the fallback took effect.
        showType(EVRChartType::SWR);
        restoreUL({{"chart_type", "40"}, {"x_axis_alt_ticks", "1"}, {"y_axis_alt_ticks", "500"}, {"x_axis_use_alt_ticks", "true"}});
        QCOMPARE(view().getChartType(), EVRChartType::LOG_MAG);
        QCOMPARE(view().getChartConfig()->getXAxisAltTicks(), quint16(11));
        QCOMPARE(view().getChartConfig()->getYAxisAltTicks(), quint16(13));
        // x_axis_use_alt_ticks true applies the defaulted 11.
        QCOMPARE(view().getXAxis()->tickCount(), 11);
        // Valid values are restored so that UL ends as the profile describes, with 6 X ticks.
        restoreUL({{"chart_type", "4"}, {"x_axis_alt_ticks", "11"}, {"y_axis_alt_ticks", "13"}, {"x_axis_use_alt_ticks", "false"}});
        QCOMPARE(view().getXAxis()->tickCount(), 6);
    }

    // Unloaded, the view has no configuration: getters give null or none, setters do nothing.
    void unloadedView()
    {
        // UR is unloaded on its own; the other views stay loaded.
        ZVRChartView& ur = *_views[1];
        ur.unload();
        QVERIFY(!ur.getChartConfig());
        QCOMPARE(quint16(ur.getChartType()), ZVRChartConfig::NO_CHART_TYPE);
        ur.setChartType(EVRChartType::SMITH);
        ur.setXAxisUseAltTicks(true);
        QVERIFY(!ur.getXAxisUseAltTicks());
        QVERIFY(!ur.getLiveSeries());
        // Reloading alone does not apply the profile. The restore signal then brings back its
        // LOG_MAG.
        QVERIFY(ur.load());
        QVERIFY(ur.getChartConfig());
        emit ZCore::MSettings::instance().signalRestoreCurrentSettings();
        QCOMPARE(ur.getChartType(), EVRChartType::LOG_MAG);
    }
};

// The generated meta-object for the Q_OBJECT class declared in this .cpp comes from the moc
// include below.
TOLVEX_TEST_MAIN(TestZVRChartView)
#include "tst_zvrchartview.moc"
