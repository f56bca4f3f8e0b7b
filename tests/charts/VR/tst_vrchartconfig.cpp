/*
 * Qt Test suite for the VR chart configuration. It covers the class-wide chart-type and mark-type
 * tables, the defaults of each per-chart sub-configuration, the per-type lookup getters and the
 * change signal. It also covers YAML save and restore with its validation warnings, and the DTF
 * window, whose limits are derived from the VR data scan's sweep range. initTestCase loads the
 * VNA_VR preset, init reloads it when an earlier test switched class, and the DTF tests set that
 * preset's scan range before building a configuration. Every YAML file goes through ZSettings
 * under Charts/UL in one temporary directory shared by all tests. tablesBeforeAnyConfiguration
 * depends on running before any configuration is built.
 */
#include "charts/VR/config/vrconfigdtf.h"
#include "charts/VR/config/vrconfiggridstep.h"
#include "charts/VR/config/vrconfigloss.h"
#include "charts/VR/config/vrconfigphase.h"
#include "charts/VR/config/vrconfigswrcircular.h"
#include "charts/VR/config/vrconfigswrline.h"
#include "charts/VR/zvrchartconfig.h"
#include "core/managers/mlocalization.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"
#include "tests/support/appconfiguratorpeer.h"
#include "tests/support/assertexpect.h"
#include "tests/support/messagecapture.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <memory>

using namespace ZChart::VR;
using namespace ZChart::VR::Config;
using ZCore::ZSettings;
using ZData::EDeviceClasses;
using ZData::VR::SVRDataScan;
using ZData::VR::DS::VRRangeSliced;

using ConfigCheck = std::function<void(const ZVRChartConfig&)>;
// Registering the std::function type lets each restoreRules row carry its own check lambda through
// a QTest data column and QFETCH; the mark-type enum is registered so QVector<EVRMarkType> can be
// a column too.
Q_DECLARE_METATYPE(ConfigCheck)
Q_DECLARE_METATYPE(ZChart::VR::EVRMarkType)

class TestVRChartConfig : public QObject
{
    Q_OBJECT

private:
    // One directory for the whole run; tests reuse file names such as "rules.yaml" across rows,
    // and restoreFromFile truncates before writing.
    QTemporaryDir _dir;

    // A configuration as a chart view makes it; the DTF window finds the VR data scan through the
    // configurator's VNA_VR preset.
    static std::unique_ptr<ZVRChartConfig> makeConfig() { return std::make_unique<ZVRChartConfig>(); }

    // After a load of DEFAULT the data scan reports no range, and each load of VNA_VR makes a new
    // one, so callers must fetch the range again after switching.
    static void switchClass(EDeviceClasses device_class) { ZCore::AppConfigurator::instance().loadPreset(device_class); }

    // The range of the VR data scan, made anew at every load of the VNA_VR class.
    static VRRangeSliced& scanRange()
    {
        // Fetched fresh on every call rather than cached, because a class reload replaces the
        // object.
        VRRangeSliced* range = SVRDataScan::instance().getScanRange();
        if (!range)
            qFatal("the VR data scan has no range: the VNA_VR class is not loaded");
        return *range;
    }

    // Saves `config` into Charts/UL of a YAML file and returns the file's path.
    QString saveToFile(ZVRChartConfig& config, const QString& name)
    {
        const QString path = _dir.filePath(name);
        ZSettings settings(path);
        settings.beginGroup(QStringLiteral("Charts"));
        settings.beginGroup(QStringLiteral("UL"));
        config.saveSettings(settings);
        // Groups are closed before the flush so the file is written with the full Charts/UL
        // nesting.
        settings.endAllGroups();
        // QVERIFY expands to a bare return on failure, which does not compile in a function
        // returning QString; the immediately invoked lambda gives it a void scope, so a failed
        // flush is recorded and the path is still returned.
        [&] { QVERIFY(settings.flush()); }();
        return path;
    }

    // Writes `yaml` to a file and restores `config` from its Charts/UL.
    void restoreFromFile(ZVRChartConfig& config, const QString& name, const QByteArray& yaml)
    {
        const QString path = _dir.filePath(name);
        QFile file(path);
        // On a failed open QVERIFY returns here and the configuration is left untouched.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(yaml);
        file.close();
        const ZSettings settings(path);
        settings.beginGroup(QStringLiteral("Charts"));
        settings.beginGroup(QStringLiteral("UL"));
        // Only what sits under Charts/UL is offered to the configuration, mirroring where
        // saveToFile writes.
        config.restoreSettings(settings);
        settings.endAllGroups();
    }

    // Iterates the map in document order, so comparing against a QStringList checks both which
    // keys were written and their order.
    static QStringList keysOf(const YAML::Node& map)
    {
        QStringList keys;
        for (const auto& entry : map)
            keys << QString::fromStdString(entry.first.as<std::string>());
        return keys;
    }

    // Gives the scalar as it is spelled in the file, for checks where the exact text ("200", "0")
    // matters rather than the parsed number.
    static std::string text(const YAML::Node& node) { return node.as<std::string>(); }

    // The VR sweep the DTF window follows, set through the range's own setters.
    static void setRange(VRRangeSliced& range, double start_mhz, double stop_mhz, int points)
    {
        range.setStop(ZCommon::TFrequency::fromHz(stop_mhz * 1e6), false);
        range.setStart(ZCommon::TFrequency::fromHz(start_mhz * 1e6), false);
        range.setPoints(points, false);
        // Exact comparisons confirm the setters took the values unchanged, so a clamped range
        // would fail here rather than later inside the DTF expectations.
        QCOMPARE(range.getStart().toHz(), start_mhz * 1e6);
        QCOMPARE(range.getStop().toHz(), stop_mhz * 1e6);
        QCOMPARE(range.getPoints(), points);
    }

    // start, stop, centre, span in the domain's unit.
    static void checkWindow(const VRConfigDTF& dtf, const QVector<double>& window)
    {
        const double values[] = {dtf.getStart(), dtf.getStop(), dtf.getCenter(), dtf.getSpan()};
        // Absolute tolerance of 1e-9; on failure the message names the index (0 start, 1 stop, 2
        // centre, 3 span) and prints the value with 12 significant digits.
        for (int i = 0; i < 4; ++i)
            QVERIFY2(qAbs(values[i] - window[i]) < 1e-9,
                     qPrintable(QStringLiteral("%1: %2, expected %3").arg(i).arg(values[i], 0, 'g', 12).arg(window[i])));
    }

    // Takes a pointer to any const VRConfigDTF getter that fills a lower and an upper bound, so
    // one helper checks every limit pair.
    static void checkLimits(void (VRConfigDTF::*getter)(double&, double&) const, const VRConfigDTF& dtf, double min,
                            double max)
    {
        // Starting both at -1 makes a getter that writes nothing fail against the non-negative
        // expectations used here.
        double lower = -1;
        double upper = -1;
        (dtf.*getter)(lower, upper);
        QVERIFY2(qAbs(lower - min) < 1e-9, qPrintable(QString::number(lower, 'g', 12)));
        QVERIFY2(qAbs(upper - max) < 1e-9, qPrintable(QString::number(upper, 'g', 12)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        // English is loaded before the services start; the warning texts compared later are
        // English.
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        switchClass(EDeviceClasses::VNA_VR);
        // Later tests call scanRange, which aborts the run without a range; checking here fails
        // the suite early instead.
        QVERIFY(SVRDataScan::instance().getScanRange());
    }

    void init()
    {
        // Runs before every test function and every data row. dtfFollowsTheSweep and
        // withoutDataScan leave the DEFAULT class active or pass through it, and reloading only
        // when needed avoids replacing the range object on every test.
        if (ZCore::AppConfigurator::instance().getActiveDeviceClass() != EDeviceClasses::VNA_VR)
            switchClass(EDeviceClasses::VNA_VR);
    }

    // Runs first: before any configuration exists the class-wide tables are empty.
    void tablesBeforeAnyConfiguration()
    {
        // expectAssert names the assertion text the next call is expected to raise; with no
        // configuration built yet, both tables are empty and assert.
        TolvexTest::expectAssert(QStringLiteral("!_chart_types.isEmpty()"));
        QVERIFY(ZVRChartConfig::getChartTypes().isEmpty());
        TolvexTest::expectAssert(QStringLiteral("!mark_types.isEmpty()"));
        QVERIFY(ZVRChartConfig::getMarkTypes(EVRChartType::SMITH).isEmpty());
    }

    void markTypes_data()
    {
        using C = EVRChartType;
        using M = EVRMarkType;
        // The SMITH and POLAR charts get the base set; the cartesian charts add MIN_VALUE and
        // MAX_VALUE at the end.
        const QVector<M> circular{M::TRACE, M::RE_IM, M::MAG, M::LMAG, M::SWR, M::IMPED, M::ADMIT};
        const QVector<M> cartesian = circular + QVector<M>{M::MIN_VALUE, M::MAX_VALUE};
        QTest::addColumn<EVRChartType>("chart_type");
        QTest::addColumn<QVector<EVRMarkType>>("expected");
        QTest::newRow("SMITH") << C::SMITH << circular;
        QTest::newRow("POLAR") << C::POLAR << circular;
        QTest::newRow("LIN_PHASE") << C::LIN_PHASE << cartesian;
        QTest::newRow("LIN_MAG") << C::LIN_MAG << cartesian;
        QTest::newRow("LOG_MAG") << C::LOG_MAG << cartesian;
        QTest::newRow("SWR") << C::SWR << cartesian;
        QTest::newRow("DTF") << C::DTF << QVector<M>{M::TRACE, M::DTF_POINT, M::DTF_PEAK, M::MIN_VALUE, M::MAX_VALUE};
        QTest::newRow("LOSS") << C::LOSS << QVector<M>{M::TRACE, M::LOSS, M::MIN_VALUE, M::MAX_VALUE};
        QTest::newRow("IMP_ABS") << C::IMP_ABS << cartesian;
        QTest::newRow("IMP_RE") << C::IMP_RE << cartesian;
        QTest::newRow("IMP_IM") << C::IMP_IM << cartesian;
        // END and the unset type have no entry, so the query asserts and returns an empty list.
        QTest::newRow("END") << C::END << QVector<M>{};
        QTest::newRow("unset") << C(ZVRChartConfig::NO_CHART_TYPE) << QVector<M>{};
    }

    void markTypes()
    {
        QFETCH(EVRChartType, chart_type);
        QFETCH(QVector<EVRMarkType>, expected);
        const auto first = makeConfig();
        // Building a configuration first fills the tables; an assertion is expected only for the
        // rows whose list is empty.
        if (expected.isEmpty())
            TolvexTest::expectAssert(QStringLiteral("!mark_types.isEmpty()"));
        QCOMPARE(ZVRChartConfig::getMarkTypes(chart_type), expected);
        // A second configuration adds nothing to the shared tables.
        const auto second = makeConfig();
        // The expectation is announced again because each empty query raises its own assertion.
        if (expected.isEmpty())
            TolvexTest::expectAssert(QStringLiteral("!mark_types.isEmpty()"));
        QCOMPARE(ZVRChartConfig::getMarkTypes(chart_type), expected);
    }

    void chartTypes()
    {
        const auto first = makeConfig();
        const auto second = makeConfig();
        QVector<EVRChartType> all;
        // The expected table is the eleven values 0 through 10, once each and in ascending order,
        // even with two configurations alive.
        for (quint16 type = 0; type <= 10; ++type)
            all << EVRChartType(type);
        QCOMPARE(ZVRChartConfig::getChartTypes(), all);
    }

    void freshConfiguration()
    {
        const auto config = makeConfig();
        // A fresh configuration has no chart type yet; the enum is compared as quint16 so the raw
        // value 0xFFFF shows on failure.
        QCOMPARE(quint16(config->getChartType()), quint16(0xFFFF));
        QCOMPARE(config->getXAxisDefaultTicks(), quint16(6));
        QCOMPARE(config->getYAxisDefaultTicks(), quint16(7));
        QCOMPARE(config->getXAxisAltTicks(), quint16(11));
        QCOMPARE(config->getYAxisAltTicks(), quint16(13));
        QVERIFY(!config->getXAxisUseAltTicks());
        QVERIFY(!config->getYAxisUseAltTicks());
        QVERIFY(!config->isUseOpenGL());
        config->setUseOpenGL(true);
        QVERIFY(config->isUseOpenGL());

        QCOMPARE(config->getConfigLinMag()->getGridStep(), 0.2);
        QCOMPARE(config->getConfigLogMag()->getGridStep(), 20.0);
        QCOMPARE(config->getConfigLogMag()->getRefLevel(), -40.0);
        QCOMPARE(config->getConfigLoss()->getLossType(), EVRLossType::DB);
        QCOMPARE(config->getConfigLoss()->getCableLength(), 1.0);
        QCOMPARE(config->getConfigPhase()->getGridStep(), 60.0);
        QCOMPARE(config->getConfigSWRLine()->getGridStep(), 2.0);
        QCOMPARE(config->getConfigSWRLine()->getRefLevel(), 6.0);
        QCOMPARE(config->getConfigSmith()->getZoomFactor(), 1.0);
        QCOMPARE(config->getConfigDTF()->getDomain(), EVRDTFDomain::TIME);
        QCOMPARE(config->getConfigDTF()->getVelocityFactor(), 1.0);
        // The span default exists before any sweep is known; withoutDataScan and
        // dtfRestoreEmptyGroup see the same 250 while start and stop stay 0.
        QCOMPARE(config->getConfigDTF()->getSpan(), 250.0);

        // name, range min, range max
        const QVector<std::tuple<VRConfigBase*, QString, double, double>> ranges{
            {config->getConfigLogMag(), "LOG_MAG", -100.0, 20.0},
            {config->getConfigLinMag(), "LIN_MAG", -1.0, 0.2},
            {config->getConfigSWRLine(), "SWR", 1.0, 5.0},
            {config->getConfigPhase(), "LIN_PHASE", -180.0, 180.0},
            {config->getConfigImpAbs(), "IMP_ABS", 0.0, 0.0},
            {config->getConfigImpRe(), "IMP_RE", 0.0, 0.0},
            {config->getConfigImpIm(), "IMP_IM", 0.0, 0.0},
            {config->getConfigSmith(), "SMITH", 0.0, 0.0},
            {config->getConfigPolar(), "POLAR", 0.0, 0.0},
            {config->getConfigLoss(), "LOSS", 0.0, 0.0},
            {config->getConfigDTF(), "DTF", 0.0, 0.0},
        };
        // Each sub-configuration's name is also its YAML group name, and getRange must agree with
        // getMin and getMax. The IMP_*, SMITH, POLAR, LOSS and DTF objects report 0 for both
        // bounds.
        for (const auto& [object, name, min, max] : ranges) {
            QCOMPARE(object->getName(), name);
            double lower = -1;
            double upper = -1;
            object->getRange(lower, upper);
            QCOMPARE(lower, min);
            QCOMPARE(upper, max);
            QCOMPARE(object->getMin(), min);
            QCOMPARE(object->getMax(), max);
        }
        // Smith and polar share a type but hold separate settings, as roundTrip confirms when
        // polar values do not reach Smith.
        QVERIFY(config->getConfigSmith() != config->getConfigPolar());
    }

    void perTypeGetters()
    {
        const auto config = makeConfig();
        using C = EVRChartType;
        // getConfigSWR dispatches SMITH and POLAR to the circular objects and SWR to the line
        // object; getConfigGridStep serves only LOG_MAG and LIN_MAG among the types tried here.
        QCOMPARE(config->getConfigSWR(C::SMITH), config->getConfigSWRCircular(C::SMITH));
        QCOMPARE(config->getConfigSWR(C::SMITH), config->getConfigSmith());
        QCOMPARE(config->getConfigSWR(C::POLAR), config->getConfigPolar());
        QCOMPARE(config->getConfigSWRCircular(C::POLAR), config->getConfigPolar());
        QCOMPARE(config->getConfigSWR(C::SWR), config->getConfigSWRLine());
        QCOMPARE(config->getConfigGridStep(C::LOG_MAG), config->getConfigLogMag());
        QCOMPARE(config->getConfigGridStep(C::LIN_MAG), config->getConfigLinMag());

        // Each getter asked for a type it does not serve: one assertion "false", null.
        for (C wrong : {C::LOG_MAG, C::DTF, C::END, C(0xFFFF)}) {
            TolvexTest::MessageCapture capture;
            TolvexTest::expectAssert(QStringLiteral("false"));
            QVERIFY(!config->getConfigSWR(wrong));
            // The capture proves that exactly one warning, the expected assertion, comes from each
            // wrong call.
            QCOMPARE(capture.texts(QtWarningMsg).size(), 1);
        }
        for (C wrong : {C::SWR, C::LIN_PHASE}) {
            TolvexTest::expectAssert(QStringLiteral("false"));
            QVERIFY(!config->getConfigSWRCircular(wrong));
        }
        for (C wrong : {C::SWR, C::IMP_ABS}) {
            TolvexTest::expectAssert(QStringLiteral("false"));
            QVERIFY(!config->getConfigGridStep(wrong));
        }
    }

    void notifyConfigChanged()
    {
        const auto config = makeConfig();
        QSignalSpy changed(config.get(), &ZVRChartConfig::signalConfigChanged);
        config->notifyConfigChanged(EVRChartType::DTF);
        QCOMPARE(changed.count(), 1);
        // The slot argument is the type passed to notifyConfigChanged, unwrapped from QVariant
        // through the registered metatype.
        QCOMPARE(changed.at(0).at(0).value<EVRChartType>(), EVRChartType::DTF);
        QVERIFY(QMetaType::type("EVRChartType") != QMetaType::UnknownType);
        // Looking up the type by the name "EVRChartType" and by the template gives the same id, so
        // string-based signal plumbing and QSignalSpy both resolve it.
        QCOMPARE(QMetaType::type("EVRChartType"), qMetaTypeId<EVRChartType>());
    }

    // A fresh configuration written to a YAML file: eight groups in order, never IMP_*, exact keys.
    void savesEightGroups()
    {
        const auto config = makeConfig();
        // The chart type is set to an IMP type to show that the saved groups do not depend on it:
        // no IMP group is written.
        config->setChartType(EVRChartType::IMP_RE);
        const YAML::Node root = YAML::LoadFile(saveToFile(*config, QStringLiteral("fresh.yaml")).toStdString());
        const YAML::Node ul = root["Charts"]["UL"];
        QCOMPARE(keysOf(ul), (QStringList{"DTF", "LOG_MAG", "LIN_MAG", "LOSS", "SMITH", "POLAR", "SWR", "LIN_PHASE"}));
        QCOMPARE(keysOf(ul["LIN_MAG"]), (QStringList{"grid_step", "ref_level"}));
        // The LIN_MAG grid step is stored 1000 times larger than getGridStep reports: the default
        // 0.2 is written as the text "200".
        QCOMPARE(text(ul["LIN_MAG"]["grid_step"]), std::string("200"));
        QCOMPARE(ul["LIN_MAG"]["ref_level"].as<double>(), 0.4);
        QCOMPARE(text(ul["LOG_MAG"]["grid_step"]), std::string("20"));
        QCOMPARE(ul["LOG_MAG"]["ref_level"].as<double>(), -40.0);
        QCOMPARE(keysOf(ul["SWR"]), (QStringList{"limit_line_val", "is_limit_line_enabled", "grid_step", "ref_level"}));
        QCOMPARE(ul["SWR"]["limit_line_val"].as<double>(), 0.0);
        // The flag is written as the integer text "0", not as a YAML boolean.
        QCOMPARE(text(ul["SWR"]["is_limit_line_enabled"]), std::string("0"));
        QCOMPARE(ul["SWR"]["grid_step"].as<double>(), 2.0);
        QCOMPARE(ul["SWR"]["ref_level"].as<double>(), 6.0);
        for (const char* circular : {"SMITH", "POLAR"}) {
            QCOMPARE(keysOf(ul[circular]), (QStringList{"limit_line_val", "is_limit_line_enabled", "zoom_factor"}));
            QCOMPARE(ul[circular]["zoom_factor"].as<double>(), 1.0);
        }
        QCOMPARE(keysOf(ul["LOSS"]), (QStringList{"domain", "cable_length"}));
        // The loss type is stored as its enum number; the default DB is 0.
        QCOMPARE(text(ul["LOSS"]["domain"]), std::string("0"));
        // DTF start and stop are written even for a fresh configuration that has not derived any
        // limits.
        QCOMPARE(keysOf(ul["DTF"]), (QStringList{"domain", "start", "stop", "velocity_factor"}));
        QCOMPARE(keysOf(ul["LIN_PHASE"]), (QStringList{"grid_step", "ref_level"}));
        QCOMPARE(ul["LIN_PHASE"]["grid_step"].as<double>(), 60.0);
    }

    // Every value changed, written to a file and read back into a fresh configuration.
    void roundTrip()
    {
        const auto source = makeConfig();
        source->getConfigLogMag()->setGridStep(5);
        source->getConfigLogMag()->setRefLevel(-12.5);
        // The restored 0.15 shows this setter takes the file's scale: 150 here becomes a grid step
        // of 0.15.
        source->getConfigLinMag()->setGridStep(150);
        source->getConfigLoss()->setLossType(EVRLossType::DB_PER_METER);
        source->getConfigLoss()->setCableLength(12.25);
        source->getConfigPolar()->setLimitLineVal(2.5);
        source->getConfigPolar()->setLimitLineEnabled(true);
        source->getConfigPolar()->setZoomFactor(3.0);
        source->getConfigSWRLine()->setGridStep(0.5);
        source->getConfigSWRLine()->setRefLevel(3.0);
        source->getConfigPhase()->setGridStep(45.0);
        source->getConfigPhase()->setRefLevel(-90.0);
        source->getConfigDTF()->setVelocityFactor(0.8);
        source->getConfigDTF()->setDomain(EVRDTFDomain::DISTANCE);
        const QString path = saveToFile(*source, QStringLiteral("changed.yaml"));

        const auto target = makeConfig();
        // The target's own chart type decides what the restore signal carries, independent of the
        // groups read.
        target->setChartType(EVRChartType::POLAR);
        QSignalSpy changed(target.get(), &ZVRChartConfig::signalConfigChanged);
        {
            // The settings object lives only in this block, so the file is released before the
            // checks.
            const ZSettings settings(path);
            settings.beginGroup(QStringLiteral("Charts"));
            settings.beginGroup(QStringLiteral("UL"));
            target->restoreSettings(settings);
        }
        // One signal for the whole restore, not one per group, carrying the current type POLAR.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<EVRChartType>(), EVRChartType::POLAR);
        QCOMPARE(target->getConfigLogMag()->getGridStep(), 5.0);
        QCOMPARE(target->getConfigLogMag()->getRefLevel(), -12.5);
        QCOMPARE(target->getConfigLinMag()->getGridStep(), 0.15);
        QCOMPARE(target->getConfigLoss()->getLossType(), EVRLossType::DB_PER_METER);
        QCOMPARE(target->getConfigLoss()->getCableLength(), 12.25);
        QVERIFY(target->getConfigPolar()->isLimitLineEnabled());
        QCOMPARE(target->getConfigPolar()->getLimitLineVal(), 2.5);
        QCOMPARE(target->getConfigPolar()->getZoomFactor(), 3.0);
        // Smith keeps its default because the POLAR group restores only the polar object.
        QVERIFY(!target->getConfigSmith()->isLimitLineEnabled());
        QCOMPARE(target->getConfigSWRLine()->getGridStep(), 0.5);
        QCOMPARE(target->getConfigSWRLine()->getRefLevel(), 3.0);
        QCOMPARE(target->getConfigPhase()->getGridStep(), 45.0);
        QCOMPARE(target->getConfigPhase()->getRefLevel(), -90.0);
        QCOMPARE(target->getConfigDTF()->getVelocityFactor(), 0.8);
        QCOMPARE(target->getConfigDTF()->getDomain(), EVRDTFDomain::DISTANCE);
    }

    // Profiles restored into a fresh configuration showing LOSS: each row's check, one signal with
    // LOSS, and the number of warnings the profile earns.
    void restoreRules_data()
    {
        QTest::addColumn<QByteArray>("groups");
        QTest::addColumn<ConfigCheck>("check");
        QTest::addColumn<QStringList>("warnings");

        // A UL map holding only an unrelated key restores nothing: every default below survives.
        QTest::newRow("no group") << QByteArray("    x_axis_alt_ticks: 11\n") << ConfigCheck([](const ZVRChartConfig& c) {
            QCOMPARE(c.getConfigLinMag()->getGridStep(), 0.2);
            QCOMPARE(c.getConfigSWRLine()->getRefLevel(), 6.0);
            QCOMPARE(c.getConfigPolar()->getZoomFactor(), 1.0);
            QCOMPARE(c.getConfigLoss()->getCableLength(), 1.0);
            QCOMPARE(c.getConfigDTF()->getVelocityFactor(), 1.0);
            QCOMPARE(c.getConfigDTF()->getSpan(), 250.0);
        }) << QStringList();
        QTest::newRow("empty groups") << QByteArray("    LOG_MAG: {}\n    SWR: {}\n    DTF: {}\n")
                                      << ConfigCheck([](const ZVRChartConfig& c) {
                                             QCOMPARE(c.getConfigLogMag()->getGridStep(), 20.0);
                                             QCOMPARE(c.getConfigSWRLine()->getGridStep(), 2.0);
                                             QCOMPARE(c.getConfigDTF()->getVelocityFactor(), 1.0);
                                         })
                                      << QStringList();
        // Any non-zero integer enables the limit line; restoreRules then sees it saved back as
        // "1".
        QTest::newRow("limit flag 2") << QByteArray("    SWR: {is_limit_line_enabled: 2}\n")
                                      << ConfigCheck([](const ZVRChartConfig& c) {
                                             QVERIFY(c.getConfigSWRLine()->isLimitLineEnabled());
                                             QCOMPARE(c.getConfigSWRLine()->getLimitLineVal(), 0.0);
                                             QCOMPARE(c.getConfigSWRLine()->getGridStep(), 2.0);
                                         })
                                      << QStringList();
        QTest::newRow("loss dB/m 25 m") << QByteArray("    LOSS: {domain: 1, cable_length: 25}\n")
                                        << ConfigCheck([](const ZVRChartConfig& c) {
                                               QCOMPARE(c.getConfigLoss()->getLossType(), EVRLossType::DB_PER_METER);
                                               QCOMPARE(c.getConfigLoss()->getCableLength(), 25.0);
                                           })
                                        << QStringList();
        // A missing key keeps its member: grid_step stays 20 while ref_level is read.
        QTest::newRow("ref level only") << QByteArray("    LOG_MAG: {ref_level: -10}\n")
                                        << ConfigCheck([](const ZVRChartConfig& c) {
                                               QCOMPARE(c.getConfigLogMag()->getRefLevel(), -10.0);
                                               QCOMPARE(c.getConfigLogMag()->getGridStep(), 20.0);
                                           })
                                        << QStringList();
        // An out-of-range loss type falls back to DB with one warning, and the rest of the group
        // is still read.
        QTest::newRow("unknown loss type") << QByteArray("    LOSS: {domain: 9, cable_length: 3}\n")
                                           << ConfigCheck([](const ZVRChartConfig& c) {
                                                  QCOMPARE(c.getConfigLoss()->getLossType(), EVRLossType::DB);
                                                  QCOMPARE(c.getConfigLoss()->getCableLength(), 3.0);
                                              })
                                           << QStringList{"LOSS >> unknown loss type 9 , taken as 0"};
        // Unreadable keys keep the member silently; unusable values are refused with a warning;
        // values merely unusual are kept.
        QTest::newRow("bad values") << QByteArray("    LOG_MAG: {grid_step: 0, ref_level: .nan}\n"
                                                  "    LIN_MAG: {grid_step: abc, ref_level: 7.5}\n"
                                                  "    LOSS: {domain: [1], cable_length: -3}\n"
                                                  "    SMITH: {limit_line_val: .inf, is_limit_line_enabled: yes, "
                                                  "zoom_factor: -1}\n"
                                                  "    POLAR: {zoom_factor: 0}\n"
                                                  "    SWR: {grid_step: .inf, ref_level: 250}\n"
                                                  "    LIN_PHASE: {grid_step: -45, ref_level: 3600}\n")
                                    << ConfigCheck([](const ZVRChartConfig& c) {
                                           QCOMPARE(c.getConfigLogMag()->getGridStep(), 20.0);
                                           QCOMPARE(c.getConfigLogMag()->getRefLevel(), -40.0);
                                           QCOMPARE(c.getConfigLinMag()->getGridStep(), 0.2);
                                           QCOMPARE(c.getConfigLinMag()->getRefLevel(), 7.5);
                                           QCOMPARE(c.getConfigLoss()->getLossType(), EVRLossType::DB);
                                           QCOMPARE(c.getConfigLoss()->getCableLength(), 1.0);
                                           QCOMPARE(c.getConfigSmith()->getLimitLineVal(), 0.0);
                                           QVERIFY(!c.getConfigSmith()->isLimitLineEnabled());
                                           QCOMPARE(c.getConfigSmith()->getZoomFactor(), 1.0);
                                           QCOMPARE(c.getConfigPolar()->getZoomFactor(), 1.0);
                                           QCOMPARE(c.getConfigSWRLine()->getGridStep(), 2.0);
                                           QCOMPARE(c.getConfigSWRLine()->getRefLevel(), 250.0);
                                           QCOMPARE(c.getConfigPhase()->getGridStep(), 60.0);
                                           QCOMPARE(c.getConfigPhase()->getRefLevel(), 3600.0);
                                       })
                                    << QStringList{"LOG_MAG >> refused restored \"grid_step\": 0, value kept",
                                                   "LOG_MAG >> refused restored \"ref_level\": nan, value kept",
                                                   "LOSS >> refused restored \"cable_length\": -3, value kept",
                                                   "SMITH >> refused restored \"limit_line_val\": inf, value kept",
                                                   "SMITH >> refused restored \"zoom_factor\": -1, value kept",
                                                   "POLAR >> refused restored \"zoom_factor\": 0, value kept",
                                                   "SWR >> refused restored \"grid_step\": inf, value kept",
                                                   "LIN_PHASE >> refused restored \"grid_step\": -45, value kept"};
    }

    void restoreRules()
    {
        QFETCH(QByteArray, groups);
        QFETCH(ConfigCheck, check);
        QFETCH(QStringList, warnings);
        const auto config = makeConfig();
        config->setChartType(EVRChartType::LOSS);
        QSignalSpy changed(config.get(), &ZVRChartConfig::signalConfigChanged);
        TolvexTest::MessageCapture capture;
        // ignoreMessage makes QTest require each expected warning, while the capture compared
        // below also fails on any extra warning or a change of order.
        for (const QString& warning : warnings)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        // The groups are indented four spaces so they nest under the two-space UL key.
        restoreFromFile(*config, QStringLiteral("rules.yaml"), "Charts:\n  UL:\n" + groups);
        QCOMPARE(capture.texts(QtWarningMsg), warnings);
        // Whatever the profile holds, even nothing usable, restore emits exactly one signal,
        // carrying LOSS.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<EVRChartType>(), EVRChartType::LOSS);
        check(*config);

        // Saved back: the limit flag is written 0 or 1, the loss type as its number.
        const YAML::Node ul = YAML::LoadFile(saveToFile(*config, QStringLiteral("back.yaml")).toStdString())["Charts"]["UL"];
        QCOMPARE(text(ul["SWR"]["is_limit_line_enabled"]),
                 std::string(config->getConfigSWRLine()->isLimitLineEnabled() ? "1" : "0"));
        // A loss type that fell back to DB is saved as DB's number, not as the value read.
        QCOMPARE(ul["LOSS"]["domain"].as<int>(), int(config->getConfigLoss()->getLossType()));
    }

    void lossTypeSetter()
    {
        const auto config = makeConfig();
        VRConfigLoss* loss = config->getConfigLoss();
        loss->setLossType(EVRLossType::DB_PER_METER);
        QCOMPARE(loss->getLossType(), EVRLossType::DB_PER_METER);
        // An out-of-range value given to the setter also falls back to DB.
        loss->setLossType(EVRLossType(7));
        QCOMPARE(loss->getLossType(), EVRLossType::DB);
    }

    void dtfLimits_data()
    {
        QTest::addColumn<double>("start_mhz");
        QTest::addColumn<double>("stop_mhz");
        QTest::addColumn<int>("points");
        // tmax is the longest time the window may reach and smin the narrowest allowed span, both
        // in nanoseconds and rounded to two decimals: tmax down, smin up.
        QTest::addColumn<double>("tmax");
        QTest::addColumn<double>("smin");
        // 200 / (2 * 800 MHz) = 125 ns; 125 / 8 = 15.625 rounded up.
        QTest::newRow("50-850 MHz, 201") << 50.0 << 850.0 << 201 << 125.0 << 15.63;
        // 999 / (2 * 2000 MHz) = 249.75 ns; 31.21875 rounded up.
        QTest::newRow("1000-3000 MHz, 1000") << 1000.0 << 3000.0 << 1000 << 249.75 << 31.22;
        // 99 / (2 * 6199 MHz) = 7.985... ns rounded down; 0.998... rounded up.
        QTest::newRow("1-6200 MHz, 100") << 1.0 << 6200.0 << 100 << 7.98 << 1.0;
    }

    void dtfLimits()
    {
        QFETCH(double, start_mhz);
        QFETCH(double, stop_mhz);
        QFETCH(int, points);
        QFETCH(double, tmax);
        QFETCH(double, smin);
        VRRangeSliced& range = scanRange();
        setRange(range, start_mhz, stop_mhz, points);
        const auto config = makeConfig();
        VRConfigDTF* dtf = config->getConfigDTF();
        // resetToFullRange derives the limits from the current scan range and opens the window to
        // all of it.
        dtf->resetToFullRange();
        QVERIFY(qAbs(dtf->getRangeMax() - tmax) < 1e-9);
        QVERIFY(qAbs(dtf->getMinSpanNs() - smin) < 1e-9);
        // With T = tmax and M = smin, start lies in [0, T−M], stop in [M, T], centre in [M/2,
        // T−M/2] and span in [M, T]; for the first row start may go up to 109.37.
        checkLimits(&VRConfigDTF::getStartLimits, *dtf, 0, tmax - smin);
        checkLimits(&VRConfigDTF::getStopLimits, *dtf, smin, tmax);
        checkLimits(&VRConfigDTF::getCenterLimits, *dtf, smin / 2, tmax - smin / 2);
        checkLimits(&VRConfigDTF::getSpanLimits, *dtf, smin, tmax);
        checkLimits(&VRConfigDTF::getFullRange, *dtf, 0, tmax);
        checkWindow(*dtf, {0, tmax, tmax / 2, tmax});
    }

    // Window moves on the 50-850 MHz, 201-point sweep (T 125 ns, M 15.63 ns), from the full window.
    void dtfWindow_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QVector<double>>("window"); // start, stop, centre, span
        QTest::newRow("full") << "" << QVector<double>{0, 125, 62.5, 125};
        // Start is clamped to T−M = 109.37 and stop stays at 125, so the span shrinks to M.
        QTest::newRow("start 120") << "start 120" << QVector<double>{109.37, 125, 117.185, 15.63};
        // Span changes about the fixed centre 62.5: 62.5 ± 25.
        QTest::newRow("span 50") << "span 50" << QVector<double>{37.5, 87.5, 62.5, 50};
        // Centre 110 with span 50 would put stop at 135; stop is held at 125 and the centre kept,
        // so the span shrinks to 2 × 15 = 30.
        QTest::newRow("span 50, centre 110") << "span 50;center 110" << QVector<double>{95, 125, 110, 30};
        // Stop 10 is raised to M = 15.63, and start is pulled down to 0 to keep the span at least
        // M.
        QTest::newRow("[30, 60], stop 10") << "start 30;stop 60;stop 10" << QVector<double>{0, 15.63, 7.815, 15.63};
        QTest::newRow("span 1000") << "span 1000" << QVector<double>{0, 125, 62.5, 125};
        // Start 80 past stop 60 moves the whole window, keeping its span of 30.
        QTest::newRow("[30, 60], start 80") << "start 30;stop 60;start 80" << QVector<double>{80, 110, 95, 30};
        // Start 100 would move stop to 130; stop is capped at 125, so the span drops to 25.
        QTest::newRow("[30, 60], start 100") << "start 30;stop 60;start 100" << QVector<double>{100, 125, 112.5, 25};
        // Start 30 and stop 40 leave a span of 10 below M, so start is pulled to 40 − 15.63 =
        // 24.37; start 35 then keeps the span 15.63, pushing stop to 50.63.
        QTest::newRow("[24.37, 40], start 35") << "start 30;stop 40;start 35" << QVector<double>{35, 50.63, 42.815, 15.63};
        // Centre 1 is raised to M/2 = 7.815, and the span becomes 2 × 7.815.
        QTest::newRow("centre 1") << "center 1" << QVector<double>{0, 15.63, 7.815, 15.63};
        // Centre 0 is raised to 7.815, and the span of 20 shrinks to 15.63 so that start stays at
        // 0.
        QTest::newRow("span 20, centre 0") << "span 20;center 0" << QVector<double>{0, 15.63, 7.815, 15.63};
        // Centre 10 is allowed, but start cannot go below 0, so the span shrinks to 2 × 10 = 20.
        QTest::newRow("span 40, centre 10") << "span 40;center 10" << QVector<double>{0, 20, 10, 20};
        // With start already 0 the centre cannot hold, so start stays and stop moves out to 60.
        QTest::newRow("[0, 20], span 60") << "stop 20;span 60" << QVector<double>{0, 60, 30, 60};
        QTest::newRow("stop 500") << "start 20;stop 500" << QVector<double>{20, 125, 72.5, 105};
        // A negative start is clamped to 0; the full window is unchanged.
        QTest::newRow("start -7") << "start -7" << QVector<double>{0, 125, 62.5, 125};
        // A NaN span is ignored: the window from start 40 to 125 is left as it was.
        QTest::newRow("NaN ignored") << "start 40;span nan" << QVector<double>{40, 125, 82.5, 85};
    }

    void dtfWindow()
    {
        QFETCH(QString, steps);
        QFETCH(QVector<double>, window);
        VRRangeSliced& range = scanRange();
        setRange(range, 50, 850, 201);
        const auto config = makeConfig();
        VRConfigDTF* dtf = config->getConfigDTF();
        dtf->resetToFullRange();
        for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList parts = step.split(QLatin1Char(' '));
            // The token "nan" is mapped to a quiet NaN explicitly so the row can feed a NaN to the
            // setters.
            const double value = parts[1] == QLatin1String("nan") ? std::nan("") : parts[1].toDouble();
            // Any verb other than start, stop or center is treated as span.
            if (parts[0] == QLatin1String("start"))
                dtf->setStart(value);
            else if (parts[0] == QLatin1String("stop"))
                dtf->setStop(value);
            else if (parts[0] == QLatin1String("center"))
                dtf->setCenter(value);
            else
                dtf->setSpan(value);
            // The window stays inside the limits after every step.
            QVERIFY(dtf->getStart() >= 0 && dtf->getStart() <= 109.37 + 1e-9);
            QVERIFY(dtf->getStop() >= 15.63 - 1e-9 && dtf->getStop() <= 125 + 1e-9);
            QVERIFY(dtf->getSpan() >= 15.63 - 1e-9);
            // Span and centre must stay consistent with start and stop after every single setter,
            // not only at the end.
            QVERIFY(qAbs(dtf->getSpan() - (dtf->getStop() - dtf->getStart())) < 1e-9);
            QVERIFY(qAbs(dtf->getCenter() - (dtf->getStart() + dtf->getSpan() / 2)) < 1e-9);
        }
        checkWindow(*dtf, window);
        // A reset makes the window the whole trace again, whatever it was.
        dtf->resetToFullRange();
        checkWindow(*dtf, {0, 125, 62.5, 125});
    }

    // The limits follow the range the data scan has at each derivation: a changed range, a range made
    // anew by a reload of the class; no range or a zero span changes nothing.
    void dtfFollowsTheSweep()
    {
        setRange(scanRange(), 50, 850, 201);
        const auto config = makeConfig();
        VRConfigDTF* dtf = config->getConfigDTF();
        // No limits before the first derivation: every rule yields 0.
        dtf->setStart(20);
        checkWindow(*dtf, {0, 0, 0, 0});

        dtf->resetToFullRange();
        dtf->setStart(40);
        // The sweep changes after the configuration exists; the limits are read from the range
        // only at the next derivation.
        setRange(scanRange(), 1000, 3000, 1000);
        dtf->resetToFullRange();
        QVERIFY(qAbs(dtf->getRangeMax() - 249.75) < 1e-9);
        // The reset replaces both the limits and the window, so the earlier start of 40 is gone.
        checkWindow(*dtf, {0, 249.75, 124.875, 249.75});

        dtf->setStart(40);
        scanRange().setSpan(ZCommon::TFrequency::fromHz(0.0), false);
        QVERIFY(scanRange().isZeroSpan());
        // With a zero span updateLimits reports failure and keeps the limits derived from the
        // 1000-3000 MHz sweep.
        QVERIFY(!dtf->updateLimits());
        // When no limits can be derived, the reset leaves the window as it was, start 40 included.
        dtf->resetToFullRange();
        QVERIFY(qAbs(dtf->getRangeMax() - 249.75) < 1e-9);
        QVERIFY(qAbs(dtf->getMinSpanNs() - 31.22) < 1e-9);
        checkWindow(*dtf, {40, 249.75, 144.875, 209.75});

        // The class unloaded: the data scan has no range, nothing changes.
        switchClass(EDeviceClasses::DEFAULT);
        // DEFAULT leaves the data scan without a range, and updateLimits fails the same way as
        // with a zero span.
        QVERIFY(!SVRDataScan::instance().getScanRange());
        QVERIFY(!dtf->updateLimits());
        checkWindow(*dtf, {40, 249.75, 144.875, 209.75});

        // Loaded again: a new range object, read as it is now.
        switchClass(EDeviceClasses::VNA_VR);
        // scanRange is called again because the reload made a new range object.
        setRange(scanRange(), 50, 850, 201);
        dtf->resetToFullRange();
        QVERIFY(qAbs(dtf->getRangeMax() - 125) < 1e-9);
        checkWindow(*dtf, {0, 125, 62.5, 125});
    }

    // Without the VR data scan the configuration is still built (assertion) and its DTF window has
    // no sweep: deriving the limits changes nothing.
    void withoutDataScan()
    {
        switchClass(EDeviceClasses::DEFAULT);
        // Removing the VNA_VR preset makes the data scan unreachable while the configuration is
        // built; swapPreset returns the old preset so it can be put back.
        ZCore::AppConfigPreset* vr_preset = TolvexTest::AppConfiguratorPeer::swapPreset(EDeviceClasses::VNA_VR, nullptr);
        QVERIFY(vr_preset);
        TolvexTest::expectAssert(QStringLiteral("(_vr_ds) != nullptr"));
        const auto config = makeConfig();
        // The preset is restored at once, so this configuration alone lacks the data scan and
        // later tests get the normal setup.
        TolvexTest::AppConfiguratorPeer::swapPreset(EDeviceClasses::VNA_VR, vr_preset);
        switchClass(EDeviceClasses::VNA_VR);
        setRange(scanRange(), 50, 850, 201);
        VRConfigDTF* dtf = config->getConfigDTF();
        // Even with VNA_VR loaded and a range set, this configuration still fails to derive
        // limits: it does not look the data scan up again once built.
        QVERIFY(!dtf->updateLimits());
        dtf->resetToFullRange();
        QCOMPARE(dtf->getRangeMax(), 0.0);
        checkWindow(*dtf, {0, 0, 0, 250});
        // The other sub-configurations work normally without the data scan.
        QCOMPARE(config->getConfigLogMag()->getGridStep(), 20.0);
    }

    void dtfDistanceDomain()
    {
        VRRangeSliced& range = scanRange();
        setRange(range, 50, 850, 201);
        const auto config = makeConfig();
        VRConfigDTF* dtf = config->getConfigDTF();
        dtf->resetToFullRange();
        dtf->setVelocityFactor(0.66);
        dtf->setDomain(EVRDTFDomain::DISTANCE);
        // The domain changes the unit only, not the window.
        QCOMPARE(dtf->getStopNs(), 125.0);
        // In DISTANCE a value is ns × velocity factor × 0.299792458: 125 × 0.66 × 0.299792458 ≈
        // 24.733.
        QCOMPARE(QString::number(dtf->getStop(), 'f', 3), QStringLiteral("24.733"));
        QVERIFY(qAbs(dtf->getRangeMax() - 125 * 0.66 * 0.299792458) < 1e-9);
        checkLimits(&VRConfigDTF::getStopLimits, *dtf, 15.63 * 0.66 * 0.299792458, 125 * 0.66 * 0.299792458);
        dtf->setStart(10);
        // The setter takes distance and converts back: 10 / (0.66 × 0.299792458) ≈ 50.54 ns.
        QCOMPARE(QString::number(dtf->getStartNs(), 'f', 2), QStringLiteral("50.54"));
        QVERIFY(qAbs(dtf->getStart() - 10) < 1e-9);

        // A factor that would divide by zero or flip the sign is refused; the value stays.
        for (double bad : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^DTF >> refused velocity factor")));
            dtf->setVelocityFactor(bad);
            QCOMPARE(dtf->getVelocityFactor(), 0.66);
        }
        // An unknown domain is time.
        dtf->setDomain(EVRDTFDomain(5));
        QCOMPARE(dtf->getDomain(), EVRDTFDomain::TIME);
        // In TIME the reported start is the stored nanosecond value.
        QCOMPARE(dtf->getStart(), dtf->getStartNs());
    }

    void dtfRestore_data()
    {
        QTest::addColumn<QByteArray>("group");
        QTest::addColumn<int>("domain");
        QTest::addColumn<double>("velocity_factor");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::newRow("start only") << QByteArray("{start: 0}") << 0 << 0.66 << 0.0 << 125.0;
        QTest::newRow("all keys") << QByteArray("{domain: 1, start: 30, stop: 90, velocity_factor: 0.8}") << 1 << 0.8
                                  << 30.0 << 90.0;
        QTest::newRow("negative factor") << QByteArray("{velocity_factor: -1}") << 0 << 0.66 << 0.0 << 125.0;
        QTest::newRow("bad values") << QByteArray("{domain: 7, start: abc, stop: .inf, velocity_factor: .nan}") << 0
                                    << 0.66 << 0.0 << 125.0;
        // A stop before the start keeps the stop and moves the start to 0.
        QTest::newRow("stop before start") << QByteArray("{start: 100, stop: 20}") << 0 << 0.66 << 0.0 << 20.0;
    }

    void dtfRestore()
    {
        QFETCH(QByteArray, group);
        QFETCH(int, domain);
        QFETCH(double, velocity_factor);
        QFETCH(double, start);
        QFETCH(double, stop);
        VRRangeSliced& range = scanRange();
        setRange(range, 50, 850, 201);
        const auto config = makeConfig();
        VRConfigDTF* dtf = config->getConfigDTF();
        // A restored start or stop key makes the configuration derive limits from the current
        // 50-850 MHz sweep, giving the 125 ns range.
        restoreFromFile(*config, QStringLiteral("dtf.yaml"), "Charts:\n  UL:\n    DTF: " + group + "\n");
        QCOMPARE(int(dtf->getDomain()), domain);
        QCOMPARE(dtf->getVelocityFactor(), velocity_factor);
        // getRangeMax is reported in the restored domain's unit, so for DISTANCE it is
        // fromNs(125).
        QVERIFY(qAbs(dtf->getRangeMax() - (domain ? dtf->fromNs(125) : 125)) < 1e-9);
        QVERIFY(qAbs(dtf->getStartNs() - start) < 1e-9);
        QVERIFY(qAbs(dtf->getStopNs() - stop) < 1e-9);
        QVERIFY(qAbs(dtf->getSpanNs() - (stop - start)) < 1e-9);

        // Saved back: nanoseconds whatever the domain, the keys in order.
        const YAML::Node saved =
            YAML::LoadFile(saveToFile(*config, QStringLiteral("dtf-back.yaml")).toStdString())["Charts"]["UL"]["DTF"];
        QCOMPARE(keysOf(saved), (QStringList{"domain", "start", "stop", "velocity_factor"}));
        QCOMPARE(saved["domain"].as<int>(), domain);
        // Stop is saved in nanoseconds whatever the domain.
        QVERIFY(qAbs(saved["stop"].as<double>() - stop) < 1e-9);
        QCOMPARE(saved["velocity_factor"].as<double>(), velocity_factor);
    }

    // An empty "DTF" group changes nothing, not even the limits.
    void dtfRestoreEmptyGroup()
    {
        VRRangeSliced& range = scanRange();
        setRange(range, 50, 850, 201);
        const auto config = makeConfig();
        VRConfigDTF* dtf = config->getConfigDTF();
        restoreFromFile(*config, QStringLiteral("dtf-empty.yaml"), "Charts:\n  UL:\n    DTF: {}\n");
        QCOMPARE(dtf->getVelocityFactor(), 1.0);
        // With no DTF key present no derivation takes place: the range maximum stays 0 and the
        // window keeps its fresh values.
        QCOMPARE(dtf->getRangeMax(), 0.0);
        checkWindow(*dtf, {0, 0, 0, 250});
    }
};

TOLVEX_TEST_MAIN(TestVRChartConfig)
#include "tst_vrchartconfig.moc"
