// The SSA chart layer's parts that need no view: the enumeration printers, the chart configuration
// with its profile keys, and the trace-holder arithmetic (minimum, maximum, averages).

#include "charts/SSA/ssachartenumprinter.h"
#include "charts/SSA/ssaholderstate.h"
#include "charts/SSA/zssachartconfig.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/zsettings.h"
#include "tests/support/assertexpect.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <limits>

using namespace ZChart::SSA;

namespace {

// Stands for a level the instrument did not measure; the holder rows use it to check that such a
// level is never held over a finite one.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Switches the process-wide localization; cleanup switches back to English after each test so one
// test's language does not reach the next.
void language(const char* code)
{
    ZCore::MLocalization::instance().loadLanguageByCode(QString::fromLatin1(code));
}

// One sweep of levels at 100, 101, ... MHz.
QVector<QPointF> sweep(const QVector<double>& levels)
{
    // Point i sits at 100 + i MHz, which lets holdExtremes check that the held points keep these
    // frequencies.
    QVector<QPointF> points;
    for (int i = 0; i < levels.size(); ++i)
        points.append(QPointF(100.0 + i, levels.at(i)));
    return points;
}

QVector<double> ys(const QVector<QPointF>& points)
{
    QVector<double> out;
    for (const QPointF& p : points)
        out.append(p.y());
    return out;
}

// Compares levels, NaN equal to NaN.
bool sameLevels(const QVector<double>& a, const QVector<double>& b)
{
    // Sweeps of different lengths never match, whatever their levels.
    if (a.size() != b.size())
        return false;
    // The isnan branch is needed because NaN == NaN is false; for example {NaN, -60} against {NaN,
    // -60} would otherwise fail.
    for (int i = 0; i < a.size(); ++i)
        if (!(a.at(i) == b.at(i) || (std::isnan(a.at(i)) && std::isnan(b.at(i)))))
            return false;
    return true;
}

// Used as the failure message of QVERIFY2, so a mismatch prints the actual levels.
QString text(const QVector<double>& values)
{
    QStringList parts;
    for (double v : values)
        parts << QString::number(v);
    return parts.join(QStringLiteral(", "));
}

} // namespace

using Sweeps = QVector<QVector<double>>;
// QTest::addColumn<Sweeps> and QFETCH store the nested vector in a QVariant, which needs this
// declaration.
Q_DECLARE_METATYPE(Sweeps)

class TestSSAChartParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { language("en"); }
    void cleanup() { language("en"); }

    // ---- printers --------------------------------------------------------------------------------

    void printers()
    {
        // Chart types, mark types, units and labels print translated text, while the
        // ESSAMarkModType values print their qualified enumerator names.
        QCOMPARE(EnumPrinter::toString(ESSAChartType::SPECTRUM), QStringLiteral("Spectrum"));
        QCOMPARE(EnumPrinter::toString(ESSAMarkType::TRACE), QStringLiteral("Auto"));
        QCOMPARE(EnumPrinter::toString(ESSAMarkType::MIN_VALUE), QStringLiteral("Min."));
        QCOMPARE(EnumPrinter::toString(ESSAMarkType::MAX_VALUE), QStringLiteral("Max."));
        QCOMPARE(EnumPrinter::toString(ESSAChartTargetUnits::FREQUENCY), QStringLiteral("MHz"));
        QCOMPARE(EnumPrinter::toString(ESSAChartTargetLabels::FREQUENCY), QStringLiteral("Frequency"));
        QCOMPARE(EnumPrinter::toString(ESSAMarkModType::NONE), QStringLiteral("ESSAMarkModType::NONE"));
        QCOMPARE(EnumPrinter::toString(ESSAMarkModType::DELTA), QStringLiteral("ESSAMarkModType::DELTA"));
        // After the switch, the same calls return Russian text, so each call looks the text up in
        // the current language.
        language("ru");
        QCOMPARE(EnumPrinter::toString(ESSAChartType::SPECTRUM), QStringLiteral("Спектр"));
        QCOMPARE(EnumPrinter::toString(ESSAMarkType::TRACE), QStringLiteral("Авто"));
        QCOMPARE(EnumPrinter::toString(ESSAMarkType::MIN_VALUE), QStringLiteral("Мин."));
        QCOMPARE(EnumPrinter::toString(ESSAMarkType::MAX_VALUE), QStringLiteral("Макс."));
        QCOMPARE(EnumPrinter::toString(ESSAChartTargetUnits::FREQUENCY), QStringLiteral("МГц"));
        QCOMPARE(EnumPrinter::toString(ESSAChartTargetLabels::FREQUENCY), QStringLiteral("Частота"));
    }

    // A value without text prints as its unsigned 16-bit number with a warning naming the type.
    void unknownValues()
    {
        // The \S* on each side lets the type name appear inside a longer token, and the anchors
        // require the whole message to match.
        const QString pattern = QStringLiteral("^EnumPrinter >> got unknown value of \\[ \\S*%1\\S* \\]: %2$");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pattern.arg("ESSAChartType", "1")));
        QCOMPARE(EnumPrinter::toString(ESSAChartType::END), QStringLiteral("1"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pattern.arg("ESSAMarkModType", "65534")));
        // The value -2 read as unsigned 16 bits is 65536 - 2 = 65534.
        QCOMPARE(EnumPrinter::toString(ESSAMarkModType(-2)), QStringLiteral("65534"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pattern.arg("ESSAMarkType", "3")));
        // The value 3 lies past the three named mark types, so it has no text.
        QCOMPARE(EnumPrinter::toString(ESSAMarkType(3)), QStringLiteral("3"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pattern.arg("ESSAChartTargetUnits", "1")));
        QCOMPARE(EnumPrinter::toString(ESSAChartTargetUnits(1)), QStringLiteral("1"));
    }

    // ---- configuration ---------------------------------------------------------------------------

    void restoreLimits_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QVector<double>>("limits");
        QTest::addColumn<QString>("warning");
        const QString nan_warning = QStringLiteral("ZSSAChartConfig >> restored power_axis_min is not a finite number, using -135");
        // When a key is missing, the defaults apply: power axis -135..0 and S21 axis -80..40.
        QTest::newRow("no keys") << "{}" << QVector<double>{-135, 0, -80, 40} << QString();
        // A word that does not parse falls back to the default without a warning, unlike .inf and
        // .nan below.
        QTest::newRow("a word") << "{power_axis_min: abc}" << QVector<double>{-135, 0, -80, 40} << QString();
        QTest::newRow("numbers") << "{power_axis_min: -20.5, power_axis_max: 3, s21_power_axis_min: -7, "
                                    "s21_power_axis_max: 8}"
                                 << QVector<double>{-20.5, 3, -7, 8} << QString();
        // A minimum above the maximum is kept as it is and not reordered.
        QTest::newRow("inverted kept") << "{power_axis_min: -10, power_axis_max: -20}"
                                       << QVector<double>{-10, -20, -80, 40} << QString();
        // YAML .inf is stored as text; on restore it is rejected as not finite, which logs the
        // warning naming the default.
        QTest::newRow("infinity") << "{power_axis_min: .inf}" << QVector<double>{-135, 0, -80, 40} << nan_warning;
        QTest::newRow("nan") << "{power_axis_min: .nan}" << QVector<double>{-135, 0, -80, 40} << nan_warning;
        // A _NOTE key is ignored on restore, while the power_axis_max beside it is still read.
        QTest::newRow("notes edited") << "{power_axis_min_NOTE: x, power_axis_max: -1}"
                                      << QVector<double>{-135, -1, -80, 40} << QString();
    }

    void restoreLimits()
    {
        QFETCH(QString, group);
        QFETCH(QVector<double>, limits);
        QFETCH(QString, warning);
        // Every value is written as a string, so restoreSettings has to parse text.
        ZCore::ZSettings settings;
        settings.beginGroup(QStringLiteral("UL"));
        const YAML::Node node = YAML::Load(group.toStdString());
        for (const auto& entry : node)
            settings.setValue(QString::fromStdString(entry.first.as<std::string>()),
                              QString::fromStdString(entry.second.as<std::string>()));
        // The limits are first set to 1 and 2, so a default in the result proves that restore
        // replaced them rather than keeping them.
        ZSSAChartConfig config;
        config.setPowerAxisMin(1);
        config.setPowerAxisMax(2);
        // The chart type is set here so that the one signal emitted by restore carries SPECTRUM.
        config.setChartType(ESSAChartType::SPECTRUM);
        QSignalSpy changed(&config, &ZSSAChartConfig::signalConfigChanged);
        // ignoreMessage has to be registered before the call that logs the warning.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        config.restoreSettings(settings);
        QCOMPARE((QVector<double>{config.getPowerAxisMin(), config.getPowerAxisMax(), config.getS21PowerAxisMin(),
                                  config.getS21PowerAxisMax()}),
                 limits);
        // Each row, whether keys were missing, bad or good, gives exactly one signalConfigChanged.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<ESSAChartType>(), ESSAChartType::SPECTRUM);
    }

    // Eight keys, each note right before its limit; the setters alone emit nothing.
    void saveLimits()
    {
        ZSSAChartConfig config;
        QSignalSpy changed(&config, &ZSSAChartConfig::signalConfigChanged);
        config.setPowerAxisMin(-120.25);
        QCOMPARE(changed.count(), 0);
        // An unset chart type reads as 0xFFFF.
        QCOMPARE(config.getChartType(), ESSAChartType(0xFFFF));
        ZCore::ZSettings settings;
        settings.beginGroup(QStringLiteral("UL"));
        config.saveSettings(settings);
        // Calling generateDefaultSettings after saveSettings leaves the saved -120.25 in place, as
        // the expected values show.
        config.generateDefaultSettings(settings);
        const YAML::Node root = YAML::Load(settings.toString().toStdString());
        QStringList keys;
        QStringList values;
        // The text is the current group's.
        for (const auto& entry : root) {
            keys << QString::fromStdString(entry.first.as<std::string>());
            values << QString::fromStdString(entry.second.as<std::string>());
        }
        QCOMPARE(keys, (QStringList{"power_axis_min_NOTE", "power_axis_min", "power_axis_max_NOTE", "power_axis_max",
                                    "s21_power_axis_min_NOTE", "s21_power_axis_min", "s21_power_axis_max_NOTE",
                                    "s21_power_axis_max"}));
        // Only the power minimum was changed; the other three limits are saved at their defaults
        // of 0, -80 and 40.
        QCOMPARE(values, (QStringList{"Minimum value of power axis (dBm)", "-120.25", "Maximum value of power axis (dBm)",
                                      "0", "Minimum value of S21 power axis (dB)", "-80",
                                      "Maximum value of S21 power axis (dB)", "40"}));
        // Read back, the same limits.
        ZSSAChartConfig restored;
        restored.restoreSettings(settings);
        QCOMPARE(restored.getPowerAxisMin(), -120.25);
        // Restoring a second config emits nothing on the first config's spy; only
        // notifyConfigChanged below emits.
        QCOMPARE(changed.count(), 0);
        config.notifyConfigChanged(ESSAChartType::SPECTRUM);
        QCOMPARE(changed.count(), 1);
    }

    void markTypes()
    {
        ZSSAChartConfig config;
        QCOMPARE(ZSSAChartConfig::getMarkTypes(ESSAChartType::SPECTRUM),
                 (QVector<ESSAMarkType>{ESSAMarkType::TRACE, ESSAMarkType::MIN_VALUE, ESSAMarkType::MAX_VALUE}));
        // Expects the next call to trip the assertion with this text; END has no mark types, so
        // the call returns an empty list.
        TolvexTest::expectAssert(QStringLiteral("!mark_types.isEmpty()"));
        QVERIFY(ZSSAChartConfig::getMarkTypes(ESSAChartType::END).isEmpty());
    }

    // ---- trace holder ----------------------------------------------------------------------------

    void holdExtremes_data()
    {
        QTest::addColumn<bool>("maximum");
        QTest::addColumn<Sweeps>("sweeps");
        QTest::addColumn<QVector<double>>("held");
        // The maximum is taken per point: max(-50, -55) = -50 and max(-60, -40) = -40.
        QTest::newRow("max") << true << Sweeps{{-50, -60}, {-55, -40}} << QVector<double>{-50, -40};
        // The minimum is taken per point: min(-50, -55) = -55 and min(-60, -40) = -60.
        QTest::newRow("min") << false << Sweeps{{-50, -60}, {-55, -40}} << QVector<double>{-55, -60};
        // A sweep with a different point count replaces the held points instead of being compared
        // with them.
        QTest::newRow("max, new point count restarts") << true << Sweeps{{-10, -10}, {-50, -60, -70}}
                                                      << QVector<double>{-50, -60, -70};
        QTest::newRow("max, NaN never replaces") << true << Sweeps{{-50, -60}, {NaN, NaN}} << QVector<double>{-50, -60};
        // A held NaN takes the first finite level even when it is lower (-90); the second point
        // keeps -60 over -70.
        QTest::newRow("max, NaN first, then the first finite level")
            << true << Sweeps{{NaN, -60}, {-90, -70}} << QVector<double>{-90, -60};
        QTest::newRow("min, NaN first, then the first finite level")
            << false << Sweeps{{NaN, -60}, {-10, -70}} << QVector<double>{-10, -70};
        // With only one sweep, a NaN is held as it came.
        QTest::newRow("max, never finite: the sweep's own level") << true << Sweeps{{NaN, -60}} << QVector<double>{NaN, -60};
        // A held -infinity is treated like NaN: -5 replaces it even though it is larger, while the
        // second point takes min(-1, -2) = -2.
        QTest::newRow("min, infinities are not levels")
            << false << Sweeps{{-std::numeric_limits<double>::infinity(), -1}, {-5, -2}} << QVector<double>{-5, -2};
    }

    void holdExtremes()
    {
        QFETCH(bool, maximum);
        QFETCH(Sweeps, sweeps);
        QFETCH(QVector<double>, held);
        SSAHolderState state;
        for (const QVector<double>& levels : sweeps) {
            if (maximum)
                state.holdMaximum(sweep(levels));
            else
                state.holdMinimum(sweep(levels));
        }
        // sameLevels is used here because the rows may hold NaN, and QCOMPARE would fail on it.
        QVERIFY2(sameLevels(ys(state.points()), held), qPrintable(text(ys(state.points()))));
        // Frequencies of the points are the sweep's own.
        for (int i = 0; i < state.points().size(); ++i)
            QCOMPARE(state.points().at(i).x(), 100.0 + i);
    }

    void holdAverage_data()
    {
        // Depth indexes 0, 1 and 2 average over the last 5, 10 and 20 sweeps, as the row names
        // show.
        QTest::addColumn<int>("depth_idx");
        QTest::addColumn<QVector<double>>("levels"); // one point, one level per sweep
        QTest::addColumn<double>("average");
        auto series = [](int n) {
            QVector<double> v;
            for (int i = 1; i <= n; ++i)
                v << i;
            return v;
        };
        // Over the last five of 1..6, that is 2..6, the average is 20 / 5 = 4.
        QTest::newRow("5 of 1..6") << 0 << series(6) << 4.0;
        // The last ten of 1..12 are 3..12, whose mean is 75 / 10 = 7.5.
        QTest::newRow("10 of 1..12") << 1 << series(12) << 7.5;
        // The last twenty of 1..30 are 11..30, whose mean is 410 / 20 = 20.5.
        QTest::newRow("20 of 1..30") << 2 << series(30) << 20.5;
        // The NaN is left out of the average: (2 + 6) / 2 = 4.
        QTest::newRow("5 of 2, NaN, 6") << 0 << QVector<double>{2, NaN, 6} << 4.0;
        // With no finite level at all, the average reads 0.
        QTest::newRow("only NaN reads 0") << 0 << QVector<double>{NaN, NaN} << 0.0;
        QTest::newRow("infinity skipped") << 0 << QVector<double>{3, std::numeric_limits<double>::infinity()} << 3.0;
    }

    void holdAverage()
    {
        QFETCH(int, depth_idx);
        QFETCH(QVector<double>, levels);
        QFETCH(double, average);
        SSAHolderState state;
        for (double level : levels)
            QVERIFY(state.holdAverage(sweep({level}), depth_idx));
        QCOMPARE(state.points().size(), 1);
        QCOMPARE(state.points().at(0).y(), average);
    }

    // A new depth restarts the histories; switching the holder off keeps them; depth index 3 is none.
    void averageRestarts()
    {
        SSAHolderState state;
        for (double level : {10.0, 20.0, 30.0})
            state.holdAverage(sweep({level, level}), 0);
        // Changing to depth index 1 drops the three earlier sweeps, so the average is the new
        // level alone, 1.
        state.holdAverage(sweep({1, 1}), 1);
        QCOMPARE(ys(state.points()), (QVector<double>{1, 1}));
        // clearResult keeps the depth-1 history, so the next sweep of 3 averages with the earlier
        // 1 to give 2.
        state.clearResult();
        state.holdAverage(sweep({3, 3}), 1);
        QCOMPARE(ys(state.points()), (QVector<double>{2, 2}));
        // A shorter sweep keeps the histories of the points it still has.
        state.holdAverage(sweep({5}), 1);
        // Point 0 now averages its history 1, 3 and 5, giving 3.
        QCOMPARE(ys(state.points()), (QVector<double>{3}));
        // Index 3 is refused: the points and averageIdx stay as the depth-1 average left them.
        QVERIFY(!state.holdAverage(sweep({5}), 3));
        QCOMPARE(ys(state.points()), (QVector<double>{3}));
        QCOMPARE(state.averageIdx(), 1);
        // clear, unlike clearResult, also empties the held points.
        state.clear();
        QVERIFY(state.points().isEmpty());
    }
};

TOLVEX_TEST_MAIN(TestSSAChartParts)
#include "tst_ssachartparts.moc"
