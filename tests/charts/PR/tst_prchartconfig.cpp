/*
 * Checks the PR chart configuration: the enum printers, the static tables of chart and marker
 * types, the per-type objects ZPRChartConfig hands out, and their save to and restore from a YAML
 * profile under Charts/UL. Saving goes through saveToFile into the temporary directory; restoring
 * reads a saved file or inline YAML through restoreFromText, and each value is validated. The
 * second half drives PRConfigDTF, whose nanosecond window is bounded by limits taken from a bound
 * PRRangeSliced: construct, bindScanRange, then resetWindow before moving the window. Each
 * construction is preceded by expectAssert for the (_pr_ds) assertion it raises here.
 */
#include "charts/PR/config/prconfigdtf.h"
#include "charts/PR/config/prconfiggridstep.h"
#include "charts/PR/config/prconfigloss.h"
#include "charts/PR/config/prconfigphase.h"
#include "charts/PR/config/prconfigswrcircular.h"
#include "charts/PR/config/prconfigswrline.h"
#include "charts/PR/prchartenumprinter.h"
#include "charts/PR/zprchartconfig.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/zsettings.h"
#include "core/managers/translateregistry.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "tests/support/assertexpect.h"
#include "tests/support/messagecapture.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

using namespace ZChart::PR;
using namespace ZChart::PR::Config;
using ZCore::ZSettings;
using ZData::PR::EPRScanChannels;
using ZData::PR::DS::PRRangeSliced;

class TestPRChartConfig : public QObject
{
    Q_OBJECT

private:
    // One temporary directory for the whole run; each test saves under its own file name.
    QTemporaryDir _dir;

    // Saves `config` into Charts/UL of a YAML file and returns the file's path.
    QString saveToFile(ZPRChartConfig& config, const QString& name)
    {
        const QString path = _dir.filePath(name);
        ZSettings settings(path);
        settings.beginGroup(QStringLiteral("Charts"));
        settings.beginGroup(QStringLiteral("UL"));
        config.saveSettings(settings);
        settings.endAllGroups();
        // On failure QVERIFY returns from the enclosing function, which a function returning
        // QString cannot do, so it runs inside a lambda; a failed flush is still recorded.
        [&] { QVERIFY(settings.flush()); }();
        return path;
    }

    // Restores `config` from Charts/UL of a document parsed from `yaml`.
    static void restoreFromText(ZPRChartConfig& config, const std::string& yaml)
    {
        ZSettings settings;
        QVERIFY(settings.loadFromString(yaml));
        // Groups are entered and restored through a const reference, the same way
        // restoresWhatWasSaved reads a const ZSettings.
        const ZSettings& reader = settings;
        reader.beginGroup(QStringLiteral("Charts"));
        reader.beginGroup(QStringLiteral("UL"));
        config.restoreSettings(reader);
        reader.endAllGroups();
    }

    // Returns the keys in document order, which is what gives the order checks in savesEightGroups
    // their meaning.
    static QStringList keysOf(const YAML::Node& map)
    {
        QStringList keys;
        for (const auto& entry : map)
            keys << QString::fromStdString(entry.first.as<std::string>());
        return keys;
    }

    static void setRange(PRRangeSliced& range, double start_mhz, double stop_mhz, int points)
    {
        // Converts MHz to Hz: 100 becomes 1e8.
        range.setStart(ZCommon::TFrequency::fromHz(start_mhz * 1e6), false);
        range.setStop(ZCommon::TFrequency::fromHz(stop_mhz * 1e6), false);
        range.setPoints(points, false);
    }

    // A DTF window bound to a 100-600 MHz, 201-point range and reset to the whole range.
    static std::unique_ptr<PRConfigDTF> fullWindow(PRRangeSliced& range)
    {
        setRange(range, 100, 600, 201);
        // Each construction of a DTF configuration here raises the (_pr_ds) != nullptr assertion,
        // so the helper is armed right before it.
        TolvexTest::expectAssert(QStringLiteral("(_pr_ds) != nullptr"));
        auto dtf = std::make_unique<PRConfigDTF>(QStringLiteral("DTF"));
        dtf->bindScanRange(&range);
        // Binding must come before the reset, because the limits and the full window come from the
        // bound range.
        dtf->resetWindow();
        return dtf;
    }

    // start, stop, centre, span in ns.
    static void checkWindow(const PRConfigDTF& dtf, double start, double stop, double centre, double span)
    {
        // Tolerance of 1e-9 ns; a failure prints the value with twelve significant digits.
        QVERIFY2(qAbs(dtf.getStartNs() - start) < 1e-9, qPrintable(QString::number(dtf.getStartNs(), 'g', 12)));
        QVERIFY2(qAbs(dtf.getStopNs() - stop) < 1e-9, qPrintable(QString::number(dtf.getStopNs(), 'g', 12)));
        QVERIFY2(qAbs(dtf.getCenterNs() - centre) < 1e-9, qPrintable(QString::number(dtf.getCenterNs(), 'g', 12)));
        QVERIFY2(qAbs(dtf.getSpanNs() - span) < 1e-9, qPrintable(QString::number(dtf.getSpanNs(), 'g', 12)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        // Confirms English is loaded before printers_data builds its strings, since the data rows
        // are printed at that moment.
        QCOMPARE(ZCore::LM::TranslateRegistry::instance().derived_units.mega_hertz, QStringLiteral("MHz"));
    }

    void printers_data()
    {
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("smith") << EnumPrinter::toString(EPRChartType::SMITH) << "Smith";
        QTest::newRow("log mag") << EnumPrinter::toString(EPRChartType::LOG_MAG) << "Log. mag.";
        QTest::newRow("unwrap") << EnumPrinter::toString(EPRChartType::UNWRAP_PHASE) << "Unwrap. phase";
        QTest::newRow("im imp") << EnumPrinter::toString(EPRChartType::IMP_IM) << "Im Imp";
        QTest::newRow("units MHz") << EnumPrinter::toString(EPRChartTargetUnits::FREQUENCY) << "MHz";
        QTest::newRow("units ns") << EnumPrinter::toString(EPRChartTargetUnits::TIME) << "ns";
        QTest::newRow("units m") << EnumPrinter::toString(EPRChartTargetUnits::DISTANCE) << "m";
        QTest::newRow("label freq") << EnumPrinter::toString(EPRChartTargetLabels::FREQUENCY) << "Frequency";
        QTest::newRow("label dist") << EnumPrinter::toString(EPRChartTargetLabels::DISTANCE) << "Distance";
        QTest::newRow("mark auto") << EnumPrinter::toString(EPRMarkType::TRACE) << "Auto";
        QTest::newRow("mark imped") << EnumPrinter::toString(EPRMarkType::IMPED) << "Imp. R[Ohm], X[Ohm]\nL[nH] / C[pF]";
        QTest::newRow("mark max") << EnumPrinter::toString(EPRMarkType::MAX_VALUE) << "Max.";
        // Mark modifiers print the qualified enum name, not a translated text.
        QTest::newRow("mod ref") << EnumPrinter::toString(EPRMarkModType::REFERENCE) << "EPRMarkModType::REFERENCE";
        QTest::newRow("mod none") << EnumPrinter::toString(EPRMarkModType::NONE) << "EPRMarkModType::NONE";
        QTest::newRow("loss dB") << EnumPrinter::toString(EPRLossType::DB) << "dB";
        QTest::newRow("loss dB/m") << EnumPrinter::toString(EPRLossType::DB_PER_METER) << "dB/m";
        QTest::newRow("domain") << EnumPrinter::toString(EPRDTFDomain::DISTANCE) << "Distance";
        QTest::newRow("domain unit ns") << EnumPrinter::toUnitString(EPRDTFDomain::TIME) << "ns";
        QTest::newRow("domain unit m") << EnumPrinter::toUnitString(EPRDTFDomain::DISTANCE) << "m";
    }

    void printers()
    {
        QFETCH(QString, printed);
        QFETCH(QString, expected);
        QCOMPARE(printed, expected);
    }

    // Each row names a value outside its enum, along with the type name and number the warning is
    // expected to print; the printer returns the number as text.
    void unknownValues_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("type_name");
        QTest::addColumn<QString>("number");
        // END itself is not printable and comes out as 13.
        QTest::newRow("chart END") << 0 << "N6ZChart2PR12EPRChartTypeE" << "13";
        QTest::newRow("mark 12") << 1 << "N6ZChart2PR11EPRMarkTypeE" << "12";
        QTest::newRow("mod 0xFFFE") << 2 << "N6ZChart2PR14EPRMarkModTypeE" << "65534";
        QTest::newRow("units 3") << 3 << "N6ZChart2PR19EPRChartTargetUnitsE" << "3";
        QTest::newRow("labels 3") << 4 << "N6ZChart2PR20EPRChartTargetLabelsE" << "3";
        QTest::newRow("loss 2") << 5 << "N6ZChart2PR11EPRLossTypeE" << "2";
        QTest::newRow("domain 7") << 6 << "N6ZChart2PR12EPRDTFDomainE" << "7";
        QTest::newRow("domain unit 7") << 7 << "N6ZChart2PR12EPRDTFDomainE" << "7";
    }

    void unknownValues()
    {
        QFETCH(int, which);
        QFETCH(QString, type_name);
        QFETCH(QString, number);
        const QString warning = QStringLiteral("EnumPrinter >> got unknown value of [ %1 ]: %2").arg(type_name, number);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QString printed;
        // Values of different enum types cannot share one data column, so which picks the call.
        switch (which) {
        case 0: printed = EnumPrinter::toString(EPRChartType::END); break;
        case 1: printed = EnumPrinter::toString(EPRMarkType(12)); break;
        case 2: printed = EnumPrinter::toString(EPRMarkModType(0xFFFE)); break;
        case 3: printed = EnumPrinter::toString(EPRChartTargetUnits(3)); break;
        case 4: printed = EnumPrinter::toString(EPRChartTargetLabels(3)); break;
        case 5: printed = EnumPrinter::toString(EPRLossType(2)); break;
        case 6: printed = EnumPrinter::toString(EPRDTFDomain(7)); break;
        default: printed = EnumPrinter::toUnitString(EPRDTFDomain(7)); break;
        }
        QCOMPARE(printed, number);
    }

    // Unit texts are read at the call: a language switch reaches them without any other step.
    void printersFollowTheLanguage()
    {
        const QString english = EnumPrinter::toString(EPRChartTargetUnits::FREQUENCY);
        const QString english_loss = EnumPrinter::toString(EPRLossType::DB_PER_METER);
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
        const QString russian = EnumPrinter::toString(EPRChartTargetUnits::FREQUENCY);
        const QString russian_loss = EnumPrinter::toString(EPRLossType::DB_PER_METER);
        const QString russian_type = EnumPrinter::toString(EPRChartType::SWR);
        // English is restored before any comparison, because a failing QCOMPARE returns at once
        // and would leave later tests in Russian.
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        QCOMPARE(russian, QStringLiteral("МГц"));
        QCOMPARE(russian_loss, QStringLiteral("дБ/м"));
        QCOMPARE(russian_type, QStringLiteral("КСВ"));
        QCOMPARE(EnumPrinter::toString(EPRChartTargetUnits::FREQUENCY), english);
        QCOMPARE(english_loss, QStringLiteral("dB/m"));
    }

    void chartTypeTables()
    {
        TolvexTest::expectAssert(QStringLiteral("(_pr_ds) != nullptr"));
        ZPRChartConfig first;
        using C = EPRChartType;
        // Eleven types for S11 and five for S21.
        const QVector<C> s11{C::SMITH, C::POLAR, C::PHASE, C::LIN_MAG, C::LOG_MAG, C::SWR,
                             C::DTF, C::LOSS, C::IMP_ABS, C::IMP_RE, C::IMP_IM};
        const QVector<C> s21{C::PHASE, C::UNWRAP_PHASE, C::LIN_MAG, C::LOG_MAG, C::GROUP_DELAY};
        // Channel value 0 gives the S11 table and value 5 the S21 table, the same as the named
        // channels.
        QCOMPARE(ZPRChartConfig::getChartTypes(EPRScanChannels(0)), s11);
        QCOMPARE(ZPRChartConfig::getChartTypes(EPRScanChannels::S11), s11);
        QCOMPARE(ZPRChartConfig::getChartTypes(EPRScanChannels::S21), s21);
        QCOMPARE(ZPRChartConfig::getChartTypes(EPRScanChannels(5)), s21);

        using M = EPRMarkType;
        // IMP_RE shares LIN_MAG's nine marker types. SMITH, DTF, LOSS and GROUP_DELAY each have
        // their own list, each starting with TRACE.
        QCOMPARE(ZPRChartConfig::getMarkTypes(C::IMP_RE), ZPRChartConfig::getMarkTypes(C::LIN_MAG));
        QCOMPARE(ZPRChartConfig::getMarkTypes(C::LIN_MAG).size(), 9);
        QCOMPARE(ZPRChartConfig::getMarkTypes(C::SMITH),
                 (QVector<M>{M::TRACE, M::RE_IM, M::MAG, M::LMAG, M::SWR, M::IMPED, M::ADMIT}));
        QCOMPARE(ZPRChartConfig::getMarkTypes(C::DTF),
                 (QVector<M>{M::TRACE, M::DTF_POINT, M::DTF_PEAK, M::MIN_VALUE, M::MAX_VALUE}));
        QCOMPARE(ZPRChartConfig::getMarkTypes(C::LOSS), (QVector<M>{M::TRACE, M::LOSS, M::MIN_VALUE, M::MAX_VALUE}));
        QCOMPARE(ZPRChartConfig::getMarkTypes(C::GROUP_DELAY), (QVector<M>{M::TRACE, M::MIN_VALUE, M::MAX_VALUE}));
        // END has no marker list: an empty vector comes back after the !mark_types.isEmpty()
        // assertion.
        TolvexTest::expectAssert(QStringLiteral("!mark_types.isEmpty()"));
        QVERIFY(ZPRChartConfig::getMarkTypes(C::END).isEmpty());

        // A second configuration adds nothing to the shared tables.
        TolvexTest::expectAssert(QStringLiteral("(_pr_ds) != nullptr"));
        ZPRChartConfig second;
        // The tables still hold 11 and 3 entries after a second configuration is constructed.
        QCOMPARE(ZPRChartConfig::getChartTypes(EPRScanChannels::S11).size(), 11);
        QCOMPARE(ZPRChartConfig::getMarkTypes(C::GROUP_DELAY).size(), 3);
    }

    void perTypeObjects()
    {
        TolvexTest::expectAssert(QStringLiteral("(_pr_ds) != nullptr"));
        ZPRChartConfig config;
        // SMITH is served by the circular SWR object, which is also what getConfigSmith returns,
        // and SWR by the line object. getConfigGridStep(LIN_MAG) is the LinMag object.
        QCOMPARE(config.getConfigSWR(EPRChartType::SMITH), config.getConfigSWRCircular(EPRChartType::SMITH));
        QCOMPARE(config.getConfigSWR(EPRChartType::SMITH), config.getConfigSmith());
        QCOMPARE(config.getConfigSWR(EPRChartType::SWR), config.getConfigSWRLine());
        QCOMPARE(config.getConfigGridStep(EPRChartType::LIN_MAG), config.getConfigLinMag());
        QCOMPARE(config.getConfigPhase()->getName(), QStringLiteral("LIN_PHASE"));
        // A new configuration has no chart type yet; it reports 0xFFFF.
        QCOMPARE(config.getChartType(), EPRChartType(0xFFFF));
        QCOMPARE(config.getDefaultXTicks(), quint16(6));
        QCOMPARE(config.getDefaultYTicks(), quint16(7));
        QCOMPARE(config.getXAxisAltTicks(), quint16(11));
        QCOMPARE(config.getYAxisAltTicks(), quint16(13));

        // Types without an object of the requested kind give null, after an assertion whose text
        // is just false.
        for (EPRChartType wrong : {EPRChartType::LOG_MAG, EPRChartType::END}) {
            TolvexTest::expectAssert(QStringLiteral("false"));
            QVERIFY(!config.getConfigSWR(wrong));
        }
        TolvexTest::expectAssert(QStringLiteral("false"));
        QVERIFY(!config.getConfigSWRCircular(EPRChartType::SWR));
        TolvexTest::expectAssert(QStringLiteral("false"));
        QVERIFY(!config.getConfigGridStep(EPRChartType::PHASE));

        double lower = 0;
        double upper = 0;
        // getDisplayRange reports through its reference arguments; the values below are each
        // object's constructed defaults.
        config.getConfigLogMag()->getDisplayRange(lower, upper);
        QCOMPARE(lower, -100.0);
        QCOMPARE(upper, 20.0);
        config.getConfigLinMag()->getDisplayRange(lower, upper);
        QCOMPARE(lower, -1.0);
        QCOMPARE(upper, 0.2);
        config.getConfigSWRLine()->getDisplayRange(lower, upper);
        QCOMPARE(lower, 1.0);
        QCOMPARE(upper, 5.0);
        QCOMPARE(config.getConfigPhase()->getDisplayRangeLower(), -180.0);
        QCOMPARE(config.getConfigLogMag()->getGridStep(), 20.0);
        QCOMPARE(config.getConfigLogMag()->getRefLevel(), -40.0);
    }

    // A fresh configuration saved to a YAML file: eight groups in order, never IMP_*, exact keys.
    void savesEightGroups()
    {
        TolvexTest::expectAssert(QStringLiteral("(_pr_ds) != nullptr"));
        ZPRChartConfig config;
        QCOMPARE(config.getConfigLinMag()->getGridStep(), 0.2);
        const QString path = saveToFile(config, QStringLiteral("fresh.yaml"));

        const YAML::Node root = YAML::LoadFile(path.toStdString());
        const YAML::Node ul = root["Charts"]["UL"];
        QCOMPARE(keysOf(ul), (QStringList{"DTF", "LOG_MAG", "LIN_MAG", "LOSS", "SMITH", "POLAR", "SWR", "LIN_PHASE"}));
        QCOMPARE(keysOf(ul["LIN_MAG"]), (QStringList{"grid_step", "ref_level"}));
        // The file holds 200 for a grid step the getter reports as 0.2, so file and getter use
        // different scales for LIN_MAG.
        QCOMPARE(ul["LIN_MAG"]["grid_step"].as<std::string>(), std::string("200"));
        QCOMPARE(ul["LIN_MAG"]["ref_level"].as<double>(), 0.4);
        QCOMPARE(keysOf(ul["SWR"]), (QStringList{"limit_line_val", "is_limit_line_enabled", "grid_step", "ref_level"}));
        // Flags are written as 0 or 1.
        QCOMPARE(ul["SWR"]["is_limit_line_enabled"].as<std::string>(), std::string("0"));
        QCOMPARE(ul["SWR"]["grid_step"].as<double>(), 2.0);
        QCOMPARE(ul["SWR"]["ref_level"].as<double>(), 6.0);
        QCOMPARE(keysOf(ul["SMITH"]), (QStringList{"limit_line_val", "is_limit_line_enabled", "zoom_factor"}));
        QCOMPARE(keysOf(ul["LOSS"]), (QStringList{"domain", "cable_length"}));
        QCOMPARE(keysOf(ul["DTF"]), (QStringList{"domain", "start", "stop", "velocity_factor"}));
        QCOMPARE(keysOf(ul["LIN_PHASE"]), (QStringList{"grid_step", "ref_level"}));
        QCOMPARE(ul["LIN_PHASE"]["grid_step"].as<double>(), 60.0);
    }

    // Read back from the file: every saved value survives; the limit flag is 0/1 whatever was stored.
    void restoresWhatWasSaved()
    {
        TolvexTest::expectAssert(QStringLiteral("(_pr_ds) != nullptr"));
        ZPRChartConfig source;
        source.getConfigLogMag()->setGridStep(5.0f);
        source.getConfigLogMag()->setRefLevel(-12.5);
        source.getConfigLoss()->setLossType(EPRLossType::DB_PER_METER);
        source.getConfigLoss()->setCableLength(12.25);
        source.getConfigPolar()->setLimitLineVal(2.5);
        source.getConfigPolar()->setLimitLineEnabled(true);
        source.getConfigPolar()->setZoomFactor(3.0);
        source.getConfigPhase()->setGridStep(45.0);
        source.getConfigPhase()->setRefLevel(-90.0);
        source.getConfigDTF()->setVelocityFactor(0.8);
        source.getConfigDTF()->setDomain(EPRDTFDomain::DISTANCE);
        const QString path = saveToFile(source, QStringLiteral("changed.yaml"));

        TolvexTest::expectAssert(QStringLiteral("(_pr_ds) != nullptr"));
        ZPRChartConfig target;
        // POLAR is set before restoring, so the single signal can be checked to carry the current
        // type.
        target.setChartType(EPRChartType::POLAR);
        QSignalSpy changed(&target, &ZPRChartConfig::signalConfigChanged);
        {
            const ZSettings settings(path);
            settings.beginGroup(QStringLiteral("Charts"));
            settings.beginGroup(QStringLiteral("UL"));
            target.restoreSettings(settings);
        }
        QCOMPARE(changed.count(), 1);
        // restoreSettings emits signalConfigChanged once for the whole restore, carrying the
        // configuration's chart type.
        QCOMPARE(changed.at(0).at(0).value<EPRChartType>(), EPRChartType::POLAR);
        QCOMPARE(target.getConfigLogMag()->getGridStep(), 5.0);
        QCOMPARE(target.getConfigLogMag()->getRefLevel(), -12.5);
        QCOMPARE(target.getConfigLoss()->getLossType(), EPRLossType::DB_PER_METER);
        QCOMPARE(target.getConfigLoss()->getCableLength(), 12.25);
        QVERIFY(target.getConfigPolar()->isLimitLineEnabled());
        QCOMPARE(target.getConfigPolar()->getLimitLineVal(), 2.5);
        QCOMPARE(target.getConfigPolar()->getZoomFactor(), 3.0);
        // Smith and Polar are separate objects: the limit line enabled on Polar stays off on
        // Smith.
        QVERIFY(!target.getConfigSmith()->isLimitLineEnabled());
        QCOMPARE(target.getConfigPhase()->getGridStep(), 45.0);
        QCOMPARE(target.getConfigPhase()->getRefLevel(), -90.0);
        QCOMPARE(target.getConfigDTF()->getVelocityFactor(), 0.8);
        QCOMPARE(target.getConfigDTF()->getDomain(), EPRDTFDomain::DISTANCE);
    }

    void restoreRules()
    {
        TolvexTest::expectAssert(QStringLiteral("(_pr_ds) != nullptr"));
        ZPRChartConfig config;
        config.setChartType(EPRChartType::LOSS);

        // No groups at all: nothing changes, one signal with the current type.
        QSignalSpy changed(&config, &ZPRChartConfig::signalConfigChanged);
        // Only an unrelated key sits under UL. Every member keeps its constructed default, and the
        // signal still fires once.
        restoreFromText(config, "Charts:\n  UL:\n    x_axis_alt_ticks: 11\n");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<EPRChartType>(), EPRChartType::LOSS);
        QCOMPARE(config.getConfigLinMag()->getGridStep(), 0.2);
        QCOMPARE(config.getConfigSWRLine()->getRefLevel(), 6.0);
        QCOMPARE(config.getConfigPolar()->getZoomFactor(), 1.0);
        QVERIFY(!config.getConfigPolar()->isLimitLineEnabled());
        QCOMPARE(config.getConfigDTF()->getVelocityFactor(), 1.0);

        // is_limit_line_enabled 2 turns the line on and saves as 1; LOSS {domain 1, cable 25} is dB/m of 25 m.
        restoreFromText(config, "Charts:\n  UL:\n"
                                "    SWR: {is_limit_line_enabled: 2}\n"
                                "    LOSS: {domain: 1, cable_length: 25}\n");
        QVERIFY(config.getConfigSWRLine()->isLimitLineEnabled());
        QCOMPARE(config.getConfigSWRLine()->getGridStep(), 2.0);
        // Loss domain 1 is DB_PER_METER.
        QCOMPARE(config.getConfigLoss()->getLossType(), EPRLossType::DB_PER_METER);
        QCOMPARE(config.getConfigLoss()->getCableLength(), 25.0);
        const YAML::Node saved = YAML::LoadFile(saveToFile(config, QStringLiteral("limit.yaml")).toStdString());
        QCOMPARE(saved["Charts"]["UL"]["SWR"]["is_limit_line_enabled"].as<std::string>(), std::string("1"));
        QCOMPARE(saved["Charts"]["UL"]["LOSS"]["domain"].as<std::string>(), std::string("1"));

        // Unreadable keys keep the member; unusable values are refused with a warning; values merely
        // outside what the pages offer are kept.
        TolvexTest::MessageCapture capture;
        restoreFromText(config, "Charts:\n  UL:\n"
                                "    LOG_MAG: {grid_step: 0, ref_level: .nan}\n"
                                "    LIN_MAG: {grid_step: abc, ref_level: 7.5}\n"
                                "    LOSS: {domain: 9, cable_length: -3}\n"
                                "    SMITH: {limit_line_val: .inf, is_limit_line_enabled: yes, zoom_factor: -1}\n"
                                "    SWR: {grid_step: .inf, ref_level: 250}\n"
                                "    LIN_PHASE: {grid_step: -45, ref_level: 3600}\n");
        QCOMPARE(config.getConfigLogMag()->getGridStep(), 20.0);
        QCOMPARE(config.getConfigLogMag()->getRefLevel(), -40.0);
        QCOMPARE(config.getConfigLinMag()->getGridStep(), 0.2);
        QCOMPARE(config.getConfigLinMag()->getRefLevel(), 7.5);
        QCOMPARE(config.getConfigLoss()->getLossType(), EPRLossType::DB_PER_METER);
        QCOMPARE(config.getConfigLoss()->getCableLength(), 25.0);
        QCOMPARE(config.getConfigSmith()->getLimitLineVal(), 0.0);
        QVERIFY(!config.getConfigSmith()->isLimitLineEnabled());
        QCOMPARE(config.getConfigSmith()->getZoomFactor(), 1.0);
        QCOMPARE(config.getConfigSWRLine()->getGridStep(), 2.0);
        QCOMPARE(config.getConfigSWRLine()->getRefLevel(), 250.0);
        QCOMPARE(config.getConfigPhase()->getGridStep(), 60.0);
        QCOMPARE(config.getConfigPhase()->getRefLevel(), 3600.0);
        // There are seven refusals: LOG_MAG grid_step 0 and ref_level nan, LOSS cable_length -3,
        // SMITH limit_line_val inf and zoom_factor -1, SWR grid_step inf, and LIN_PHASE grid_step
        // -45. The unreadable abc and yes add none, and 250 and 3600 are kept.
        QCOMPARE(capture.texts(QtWarningMsg).filter(QStringLiteral(">> refused restored")).size(), 7);
        // Loss domain 9 has its own warning and leaves DB_PER_METER in place.
        QCOMPARE(capture.texts(QtWarningMsg).filter(QStringLiteral("unknown loss type")).size(), 1);
    }
    void dtfLimits_data()
    {
        QTest::addColumn<double>("start_mhz");
        QTest::addColumn<double>("stop_mhz");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("tmax");
        QTest::addColumn<double>("smin");
        // Maximum time is (points - 1) / (2 * span): 200 / (2 * 500e6) s = 200 ns. The minimum
        // span is an eighth of it, 25 ns.
        QTest::newRow("100-600, 201") << 100.0 << 600.0 << 201 << 200.0 << 25.0;
        // 999 / (2 * 500e6) s = 999 ns, and 999 / 8 = 124.875, rounded up to 124.88.
        QTest::newRow("100-600, 1000") << 100.0 << 600.0 << 1000 << 999.0 << 124.88;
        // 100/(2*350e6) s = 142.857... ns: rounded down, the eighth rounded up.
        QTest::newRow("100-450, 101") << 100.0 << 450.0 << 101 << 142.85 << 17.86;
    }

    void dtfLimits()
    {
        QFETCH(double, start_mhz);
        QFETCH(double, stop_mhz);
        QFETCH(int, points);
        QFETCH(double, tmax);
        QFETCH(double, smin);
        PRRangeSliced range;
        setRange(range, start_mhz, stop_mhz, points);
        TolvexTest::expectAssert(QStringLiteral("(_pr_ds) != nullptr"));
        PRConfigDTF dtf(QStringLiteral("DTF"));
        dtf.bindScanRange(&range);
        dtf.resetWindow();
        QVERIFY(qAbs(dtf.getMaxTimeNs() - tmax) < 1e-9);
        QVERIFY(qAbs(dtf.getMinSpanNs() - smin) < 1e-9);
        // After resetWindow the window is the whole range, 0 to tmax.
        checkWindow(dtf, 0, tmax, tmax / 2, tmax);
    }

    // Window moves from the full 200 ns window of 100-600 MHz, 201 points (tmax 200, smin 25).
    void dtfWindow_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QVector<double>>("window"); // start, stop, centre, span
        QTest::newRow("reset") << "" << QVector<double>{0, 200, 100, 200};
        // Start is clamped to tmax - smin = 175, and the stop stays at 200.
        QTest::newRow("start 300") << "start 300" << QVector<double>{175, 200, 187.5, 25};
        QTest::newRow("start 50") << "start 50" << QVector<double>{50, 200, 125, 150};
        // A stop of 60 would leave a 10 ns span, below the 25 ns minimum, so the start is pushed
        // down to 35.
        QTest::newRow("start 50, stop 60") << "start 50;stop 60" << QVector<double>{35, 60, 47.5, 25};
        // Stop is clamped up to the minimum span, 25, which pushes the start to 0.
        QTest::newRow("start 50, stop 60, stop 10") << "start 50;stop 60;stop 10" << QVector<double>{0, 25, 12.5, 25};
        // The span is applied around the current centre, 100.
        QTest::newRow("span 50") << "span 50" << QVector<double>{75, 125, 100, 50};
        // The centre is clamped to 187.5 (tmax - smin / 2), and the span shrinks to fit: 2 * (200
        // - 187.5) = 25.
        QTest::newRow("span 50, center 190") << "span 50;center 190" << QVector<double>{175, 200, 187.5, 25};
        QTest::newRow("span 1000") << "span 1000" << QVector<double>{0, 200, 100, 200};
        // The same happens on the low side: centre -5 becomes 12.5, with span 25.
        QTest::newRow("center -5") << "span 60;center -5" << QVector<double>{0, 25, 12.5, 25};
        QTest::newRow("start -7") << "start -7" << QVector<double>{0, 200, 100, 200};
        QTest::newRow("stop 500") << "start 20;stop 500" << QVector<double>{20, 200, 110, 180};
        // Span 100 around centre 25 would start at -25, so the window slides to 0 to 100 and keeps
        // the span.
        QTest::newRow("span past start") << "start 10;stop 40;span 100" << QVector<double>{0, 100, 50, 100};
        // NaN is ignored, and the previous start, 40, stays.
        QTest::newRow("NaN ignored") << "start 40;start nan" << QVector<double>{40, 200, 120, 160};
    }

    void dtfWindow()
    {
        QFETCH(QString, steps);
        QFETCH(QVector<double>, window);
        PRRangeSliced range;
        auto dtf = fullWindow(range);
        for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList parts = step.split(QLatin1Char(' '));
            const double value = parts[1] == QLatin1String("nan") ? std::nan("") : parts[1].toDouble();
            if (parts[0] == QLatin1String("start"))
                dtf->setStart(value);
            else if (parts[0] == QLatin1String("stop"))
                dtf->setStop(value);
            else if (parts[0] == QLatin1String("center"))
                dtf->setCenter(value);
            else
                dtf->setSpan(value);
            // The invariant holds after every step.
            QVERIFY(dtf->getStartNs() >= 0 && dtf->getStartNs() <= 175 + 1e-9);
            QVERIFY(dtf->getStopNs() >= 25 - 1e-9 && dtf->getStopNs() <= 200 + 1e-9);
            QVERIFY(qAbs(dtf->getSpanNs() - (dtf->getStopNs() - dtf->getStartNs())) < 1e-9);
        }
        checkWindow(*dtf, window[0], window[1], window[2], window[3]);
    }

    void dtfLimitGetters()
    {
        PRRangeSliced range;
        auto dtf = fullWindow(range);
        double min = -1;
        double max = -1;
        dtf->getStartLimits(min, max);
        QCOMPARE(min, 0.0);
        QCOMPARE(max, 175.0);
        // Limit getters take either references or pointers; a null pointer skips that output.
        dtf->getStopLimits(&min, &max);
        QCOMPARE(min, 25.0);
        QCOMPARE(max, 200.0);
        dtf->getSpanLimits(&min, nullptr);
        QCOMPARE(min, 25.0);
        dtf->getCenterLimits(nullptr, &max);
        // The centre limits are smin / 2 = 12.5 and tmax - smin / 2 = 187.5.
        QCOMPARE(max, 187.5);
        dtf->getCenterLimits(&min, nullptr);
        QCOMPARE(min, 12.5);
        dtf->getFullRange(min, max);
        QCOMPARE(max, 200.0);
    }

    void dtfDistanceDomain()
    {
        PRRangeSliced range;
        auto dtf = fullWindow(range);
        dtf->setVelocityFactor(0.66);
        dtf->setDomain(EPRDTFDomain::DISTANCE);
        // In the distance domain a value is nanoseconds times the velocity factor times
        // 0.299792458 m/ns: 200 * 0.66 * 0.299792458 = 39.573 m.
        QVERIFY(qAbs(dtf->getStop() - 200 * 0.66 * 0.299792458) < 1e-9);
        QCOMPARE(QString::number(dtf->getStop(), 'f', 3), QStringLiteral("39.573"));
        // setStart takes metres in this domain: 10 / (0.66 * 0.299792458) = 50.54 ns.
        dtf->setStart(10);
        QCOMPARE(QString::number(dtf->getStartNs(), 'f', 2), QStringLiteral("50.54"));
        QVERIFY(qAbs(dtf->getStart() - 10) < 1e-9);
        double min = 0;
        double max = 0;
        dtf->getSpanLimits(min, max);
        QVERIFY(qAbs(max - 39.5726) < 1e-3);
        // Span limits and getMaxTime are given in the current domain, here metres.
        QVERIFY(qAbs(dtf->getMaxTime() - max) < 1e-12);

        // A velocity factor that would divide by zero or flip the sign is refused.
        for (double bad : {0.0, -0.5, std::nan(""), HUGE_VAL}) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DTF >> refused velocity factor")));
            dtf->setVelocityFactor(bad);
            QCOMPARE(dtf->getVelocityFactor(), 0.66);
        }
        // An unknown domain is time.
        dtf->setDomain(EPRDTFDomain(5));
        QCOMPARE(dtf->getDomain(), EPRDTFDomain::TIME);
        QCOMPARE(dtf->getStart(), dtf->getStartNs());
    }

    void dtfZeroSpanRange()
    {
        PRRangeSliced range;
        auto dtf = fullWindow(range);
        dtf->setStart(40);
        range.setSpan(ZCommon::TFrequency::fromHz(0.0), false);
        QVERIFY(range.isZeroSpan());
        // With a zero-span range the reset leaves both the limits and the window as they were: 40
        // to 200, from the setStart above.
        dtf->resetWindow();
        QCOMPARE(dtf->getMaxTimeNs(), 200.0);
        QCOMPARE(dtf->getMinSpanNs(), 25.0);
        checkWindow(*dtf, 40, 200, 120, 160);
    }

    void dtfRestore_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("domain");
        QTest::addColumn<double>("velocity_factor");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        // In every row without a usable velocity_factor the restored factor is 0.66, whereas a
        // fresh configuration has 1.0. Domain 1 is DISTANCE.
        QTest::newRow("domain only") << "{domain: 1}" << 1 << 0.66 << 0.0 << 200.0;
        QTest::newRow("all keys") << "{domain: 0, start: 30, stop: 90, velocity_factor: 0.8}" << 0 << 0.8 << 30.0 << 90.0;
        // Stop 900 is clamped to tmax, 200.
        QTest::newRow("stop above tmax") << "{start: 100, stop: 900}" << 0 << 0.66 << 100.0 << 200.0;
        // Unknown domain 7 becomes time, the unreadable start leaves 0, the infinite stop gives
        // 200, and -2 is refused.
        QTest::newRow("bad values") << "{domain: 7, start: abc, stop: .inf, velocity_factor: -2}" << 0 << 0.66 << 0.0 << 200.0;
        QTest::newRow("zero factor") << "{domain: 1, velocity_factor: 0}" << 1 << 0.66 << 0.0 << 200.0;
    }

    void dtfRestore()
    {
        QFETCH(QString, group);
        QFETCH(int, domain);
        QFETCH(double, velocity_factor);
        QFETCH(double, start);
        QFETCH(double, stop);
        PRRangeSliced range;
        setRange(range, 100, 600, 201);
        TolvexTest::expectAssert(QStringLiteral("(_pr_ds) != nullptr"));
        ZPRChartConfig config;
        // The range is bound before restoring, so the restored window is clamped to its limits.
        config.getConfigDTF()->bindScanRange(&range);
        restoreFromText(config, "Charts:\n  UL:\n    DTF: " + group.toStdString() + "\n");
        const PRConfigDTF* dtf = config.getConfigDTF();
        QCOMPARE(int(dtf->getDomain()), domain);
        QCOMPARE(dtf->getVelocityFactor(), velocity_factor);
        checkWindow(*dtf, start, stop, (start + stop) / 2, stop - start);

        // Saved back: nanoseconds whatever the domain.
        const YAML::Node saved = YAML::LoadFile(saveToFile(config, QStringLiteral("dtf.yaml")).toStdString());
        QCOMPARE(saved["Charts"]["UL"]["DTF"]["stop"].as<double>(), stop);
        QCOMPARE(saved["Charts"]["UL"]["DTF"]["domain"].as<int>(), domain);
    }

    // Without a DTF group the window, the limits and the velocity factor stay as constructed.
    void dtfRestoreWithoutGroup()
    {
        PRRangeSliced range;
        setRange(range, 100, 600, 201);
        TolvexTest::expectAssert(QStringLiteral("(_pr_ds) != nullptr"));
        ZPRChartConfig config;
        config.getConfigDTF()->bindScanRange(&range);
        // An empty DTF map counts as no group at all.
        restoreFromText(config, "Charts:\n  UL:\n    DTF: {}\n");
        const PRConfigDTF* dtf = config.getConfigDTF();
        QCOMPARE(dtf->getVelocityFactor(), 1.0);
        QCOMPARE(dtf->getMaxTimeNs(), 0.0);
        checkWindow(*dtf, 0, 0, 0, 250);
    }
};

TOLVEX_TEST_MAIN(TestPRChartConfig)
#include "tst_prchartconfig.moc"
