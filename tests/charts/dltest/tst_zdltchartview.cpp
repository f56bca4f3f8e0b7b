// The LINNET_TEST chart views on a real main window with the real data scan: the default profile,
// the data line after a sweep (whole MHz, log10 limited to the Y range), axes and titles, the
// channel and Y range of a restore, the limit curves through save and restore, and the connections
// over repeated class switches.

#include "charts/dltest/dltchartaxestransformer.h"
#include "charts/dltest/zdltchartview.h"
#include "core/managers/stm/zsettings.h"
#include "tests/support/dltwindow.h"
#include "tests/support/messagecapture.h"
#include "tests/support/testmain.h"

#include <QChart>
#include <QDir>
#include <QFile>
#include <QLineSeries>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QValueAxis>

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <limits>

using ZChart::DLT::ZDLTChartView;
using ZData::EDeviceClasses;
using ZData::TScanScalarPoint;

namespace {

// The path of a file inside the LINNET_TEST profile folder. An empty name gives the folder itself.
QString profile(const QString& name)
{
    return ZCore::MSettings::instance().getProfilesRootDir() + QStringLiteral("/LINNET_TEST/") + name;
}

// Writes keys of Charts/<corner> in the current profile (a null text removes the key).
void writeCorner(const QString& corner, const QList<QPair<QString, QString>>& keys)
{
    // QVERIFY returns from this helper only, so a missing settings object records the failure and
    // the calling test goes on.
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    QVERIFY(settings);
    settings->beginGroup(QStringLiteral("Charts"));
    settings->beginGroup(corner);
    for (const auto& key : keys) {
        // A null text removes the key, while an empty but non-null text would be written as an
        // empty value.
        if (key.second.isNull())
            settings->remove(key.first);
        else
            settings->setValue(key.first, key.second);
    }
    // Two endGroup calls match the two beginGroup calls. Leaving them open would put later keys
    // under Charts/<corner>.
    settings->endGroup();
    settings->endGroup();
}

QVector<QPointF> points(QtCharts::QLineSeries* series)
{
    // A null series gives an empty vector, so a view without a curve compares as empty instead of
    // crashing.
    return series ? series->pointsVector() : QVector<QPointF>();
}

} // namespace

// Checks the four LINNET_TEST chart views inside a real window. Each test starts from the
// generated profile, because init calls freshProfile.
class TestZDLTChartView : public QObject
{
    Q_OBJECT

    TolvexTest::DLTWindow _w;
    static ZDLTChartView* view(int i) { return TolvexTest::DLTWindow::view(i); }
    static ZData::DLT::SDLTDataScan& scan() { return TolvexTest::DLTWindow::scan(); }

    // Back to the generated profile: current.yaml removed, the class entered again.
    static void freshProfile()
    {
        TolvexTest::DLTWindow::switchClass(EDeviceClasses::DEFAULT);
        // current.yaml is removed between leaving and entering the class, so re-entering finds no
        // current.yaml.
        QFile::remove(profile(QStringLiteral("current.yaml")));
        TolvexTest::DLTWindow::switchClass(EDeviceClasses::LINNET_TEST);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(_w.create()); }
    void cleanupTestCase() { _w.destroy(); }
    void init() { freshProfile(); }

    // The generated profile and what the four views restore from it.
    void defaults()
    {
        const YAML::Node charts = YAML::LoadFile(profile(QStringLiteral("default.yaml")).toStdString())["Charts"];
        // Only UL, UR and BL have entries. The y texts are float values written with full digits;
        // for example, -2.29999995 is -2.3f.
        const char* corners[] = {"UL", "UR", "BL"};
        const char* channels[] = {"0", "1", "2"};
        const char* y_min[] = {"-2.29999995", "-2.20000005", "-1.79999995"};
        const char* y_max[] = {"-1.10000002", "-1.20000005", "-0.400000006"};
        for (int i = 0; i < 3; ++i) {
            const YAML::Node c = charts[corners[i]];
            QCOMPARE(QString::fromStdString(c["scan_channel"].as<std::string>()), QString(channels[i]));
            QCOMPARE(QString::fromStdString(c["y_min"].as<std::string>()), QString(y_min[i]));
            QCOMPARE(QString::fromStdString(c["y_max"].as<std::string>()), QString(y_max[i]));
            // Each of the three corners holds exactly one point per curve: upper (1, 2) and lower
            // (3, 4).
            QCOMPARE(c["upper_curve"].size(), std::size_t(1));
            QCOMPARE(c["upper_curve"]["0"]["x"].as<double>(), 1.0);
            QCOMPARE(c["upper_curve"]["0"]["y"].as<double>(), 2.0);
            QCOMPARE(c["lower_curve"]["0"]["x"].as<double>(), 3.0);
            QCOMPARE(c["lower_curve"]["0"]["y"].as<double>(), 4.0);
        }
        // BR is present but is an empty map, so the BR view works from built-in values.
        QVERIFY(charts["BR"].IsMap());
        QCOMPARE(charts["BR"].size(), std::size_t(0));

        const QStringList titles{"Reflected", "Incident", "Transmitted", "Transmitted"};
        // The axis limits are floats widened to double, so -2.3f is compared, not -2.3. BR, which
        // has no file values, shows -1 .. 0.
        const double mins[] = {double(-2.3f), double(-2.2f), double(-1.8f), -1.0};
        const double maxs[] = {double(-1.1f), double(-1.2f), double(-0.4f), 0.0};
        for (int i = 0; i < 4; ++i) {
            ZDLTChartView* v = view(i);
            QCOMPARE(v->tag(), QStringLiteral("ZDLTChartView [ %1 ]").arg(QStringList{"UL", "UR", "BL", "BR"}.at(i)));
            // Channels follow the corner index up to 2, so BR shares channel 2 and the
            // "Transmitted" title with BL.
            QCOMPARE(v->getScanChannel(), quint16(std::min(i, 2)));
            QCOMPARE(v->chart()->title(), titles.at(i));
            QCOMPARE(v->getAxisY()->min(), mins[i]);
            QCOMPARE(v->getAxisY()->max(), maxs[i]);
            QCOMPARE(points(v->getLimitCurve(ZDLTChartView::UPPER_CURVE)),
                     i < 3 ? QVector<QPointF>{QPointF(1, 2)} : QVector<QPointF>());
            QCOMPARE(points(v->getLimitCurve(ZDLTChartView::LOWER_CURVE)),
                     i < 3 ? QVector<QPointF>{QPointF(3, 4)} : QVector<QPointF>());
            // Curves first, the data line on top; both curves on the data line's axes.
            const auto series = v->chart()->series();
            // Each view holds three series: two curves and the data line. The data line comes
            // last, so it is drawn above the curves.
            QCOMPARE(series.size(), 3);
            QCOMPARE(series.last(), static_cast<QtCharts::QAbstractSeries*>(v->getScanSeries()));
            QCOMPARE(v->getLimitCurve(0)->attachedAxes().size(), 2);
            QCOMPARE(v->getScanSeries()->color(), QColor("#38ad6b"));
            QCOMPARE(v->getLimitCurve(0)->color().name(), QStringLiteral("#2face8"));
            // Only the lower curve is checked for transparency: an alpha of 0.6.
            QCOMPARE(v->getLimitCurve(1)->color().alphaF(), 0.6);
        }
        QVERIFY(view(0)->isVisible() && view(1)->isVisible() && view(2)->isVisible());
        // BR is the only hidden view.
        QVERIFY(!view(3)->isVisible());
    }

    // The data line after one sweep of the default personality.
    void dataLine()
    {
        // The data line stays empty until a sweep is fed.
        QVERIFY(view(0)->isScanSeriesEmpty());
        TolvexTest::DLTWindow::feedSweep();
        QVERIFY(scan().hasScanData());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(view(i)->getScanSeries()->count(), 1000);
        for (const QPointF& p : points(view(0)->getScanSeries()))
            QVERIFY2(std::abs(p.y() + 2.0) <= 1e-6, qPrintable(QString::number(p.y(), 'g', 12)));
        // UR's line is constant at its bottom of -2.2f: every value is limited to the range.
        for (const QPointF& p : points(view(1)->getScanSeries()))
            QCOMPARE(p.y(), double(-2.2f));
        const QVector<QPointF> bl = points(view(2)->getScanSeries());
        // Points step by 8799 MHz / 999 ≈ 8.808 MHz and x is truncated to whole MHz: point 1 is
        // 9.81 → 9, point 2 is 18.6 → 18, and point 113 is 1 + 113 × 8.808 ≈ 996.3 → 996.
        QCOMPARE(bl.at(0).x(), 1.0);
        QCOMPARE(bl.at(1).x(), 9.0);
        QCOMPARE(bl.at(2).x(), 18.0);
        QCOMPARE(bl.at(999).x(), 8800.0);
        QCOMPARE(bl.at(0).y(), double(-1.8f));
        QCOMPARE(bl.at(999).y(), double(-0.4f));
        QCOMPARE(bl.at(113).x(), 996.0);
        QVERIFY(std::abs(bl.at(113).y() - -1.00161755) <= 1e-6);
        // This collects the points strictly inside BL's range. The count equals the span 18 ..
        // 451, so those points form one unbroken run.
        QList<int> inside;
        for (int i = 0; i < bl.size(); ++i)
            if (bl.at(i).y() > double(-1.8f) && bl.at(i).y() < double(-0.4f))
                inside << i;
        QCOMPARE(inside.first(), 18);
        QCOMPARE(inside.last(), 451);
        QCOMPARE(inside.size(), 451 - 18 + 1);
        // The hidden BR view is fed as well.
        QCOMPARE(points(view(3)->getScanSeries()).at(113).x(), 996.0);
        // Out-of-range indexes are clamped: 5000 gives the last point and -1 gives the first.
        QCOMPARE(view(2)->getScanPoint(5000), bl.last());
        QCOMPARE(view(2)->getScanPoint(-1), bl.first());

        // A range change empties nothing on the chart but the scan's data; the next reply redraws.
        scan().getScanRange()->setPoints(100, true);
        QVERIFY(!scan().hasScanData());
        TolvexTest::DLTWindow::feedSweep();
        QCOMPARE(view(0)->getScanSeries()->count(), 100);
    }

    void axes()
    {
        for (int i = 0; i < 4; ++i) {
            QtCharts::QValueAxis* x = view(i)->getAxisX();
            QtCharts::QValueAxis* y = view(i)->getAxisY();
            QCOMPARE(x->labelFormat(), QStringLiteral("%.2f"));
            QCOMPARE(y->labelFormat(), QStringLiteral("%.3f"));
            QCOMPARE(x->min(), 1.0);
            QCOMPARE(x->max(), 8800.0);
            QCOMPARE(x->tickCount(), 5);
            QCOMPARE(y->tickCount(), 7);
            QCOMPARE(x->titleText(), QStringLiteral("Frequency (MHz)"));
            QCOMPARE(y->titleText(), QStringLiteral("Level"));
            QCOMPARE(x->titleFont().pixelSize(), 16);
            QCOMPARE(view(i)->chart()->titleFont().pixelSize(), 18);
            // The chart's bottom margin is the view's BOTTOM_MARGIN constant.
            QCOMPARE(view(i)->chart()->margins().bottom(), ZDLTChartView::BOTTOM_MARGIN);
        }
        // A range change reaches the X axis.
        auto* range = scan().getScanRange();
        // The first two range changes pass false and only the last passes true; the axis is
        // checked after the last one.
        range->setStart(ZCommon::TFrequency::fromHz(2.5e6), false);
        range->setStop(ZCommon::TFrequency::fromHz(100e6), false);
        range->setPoints(11, true);
        // The axis keeps 2.5 exactly, while a data point at 2 500 000 Hz is truncated to x 2 (see
        // pointMapping).
        QCOMPARE(view(1)->getAxisX()->min(), 2.5);
        QCOMPARE(view(1)->getAxisX()->max(), 100.0);

        // Switching language retranslates the axis titles but leaves the chart title in English.
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
        QCOMPARE(view(0)->getAxisX()->titleText(), QStringLiteral("Частота (МГц)"));
        QCOMPARE(view(0)->getAxisY()->titleText(), QStringLiteral("Уровень"));
        QCOMPARE(view(0)->chart()->title(), QStringLiteral("Reflected"));
        // English is restored so that later tests compare English titles.
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        QCOMPARE(view(0)->getAxisX()->titleText(), QStringLiteral("Frequency (MHz)"));
    }

    // One value on the BL view (Y -1.8 .. -0.4): x in whole MHz, y = log10 limited to the range.
    void pointMapping_data()
    {
        QTest::addColumn<quint64>("frequency_hz");
        QTest::addColumn<float>("value");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // BL's range as floats widened to double: log10(0.1) = -1 falls inside it and is kept as
        // is.
        const double bottom = double(-1.8f);
        const double top = double(-0.4f);
        QTest::newRow("inside") << quint64(1000000) << 0.1f << 1.0 << double(std::log10(0.1f));
        QTest::newRow("2 500 000 Hz is x 2") << quint64(2500000) << 0.1f << 2.0 << double(std::log10(0.1f));
        QTest::newRow("1 999 999 Hz is x 1") << quint64(1999999) << 0.1f << 1.0 << double(std::log10(0.1f));
        // 8 800 000 000 Hz is beyond 32 bits, so the column is quint64.
        QTest::newRow("8.8 GHz is x 8800") << quint64(8800000000) << 0.1f << 8800.0 << double(std::log10(0.1f));
        // Each row traces the clamping: 10 gives log 1, limited to the top; 0, -0.5 and NaN go to
        // the bottom; infinity goes to the top; and 1e-9 gives -9, limited to the bottom.
        QTest::newRow("above the top") << quint64(1000000) << 10.0f << 1.0 << top;
        QTest::newRow("zero") << quint64(1000000) << 0.0f << 1.0 << bottom;
        QTest::newRow("negative") << quint64(1000000) << -0.5f << 1.0 << bottom;
        QTest::newRow("NaN") << quint64(1000000) << std::numeric_limits<float>::quiet_NaN() << 1.0 << bottom;
        QTest::newRow("infinity") << quint64(1000000) << std::numeric_limits<float>::infinity() << 1.0 << top;
        QTest::newRow("below the bottom") << quint64(1000000) << 1e-9f << 1.0 << bottom;
    }
    void pointMapping()
    {
        QFETCH(quint64, frequency_hz);
        QFETCH(float, value);
        QFETCH(double, x);
        QFETCH(double, y);
        // One point replaces the whole series, so its count becomes 1.
        view(2)->updateScanSeries({TScanScalarPoint(frequency_hz, value)});
        QCOMPARE(view(2)->getScanSeries()->count(), 1);
        QCOMPARE(view(2)->getScanPoint(0), QPointF(x, y));
    }

    void scanChannel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("title");
        QTest::newRow("1") << "1" << 1 << "Incident";
        // Out-of-range channels are limited to 2. 65536 is 0x10000, whose low 16 bits are 0,
        // giving channel 0 and "Reflected".
        QTest::newRow("7 is limited to 2") << "7" << 2 << "Transmitted";
        QTest::newRow("65536 keeps its low 16 bits") << "65536" << 0 << "Reflected";
        // A missing or non-numeric value gives channel 2, not the generated 0, and the title
        // follows the channel.
        QTest::newRow("missing") << QString() << 2 << "Transmitted";
        QTest::newRow("not a number") << "two" << 2 << "Transmitted";
    }
    void scanChannel()
    {
        QFETCH(QString, text);
        QFETCH(int, channel);
        QFETCH(QString, title);
        writeCorner(QStringLiteral("UL"), {{QStringLiteral("scan_channel"), text}});
        // Only UL is restored. The other views keep what they had.
        view(0)->restoreSettings();
        QCOMPARE(int(view(0)->getScanChannel()), channel);
        QCOMPARE(view(0)->chart()->title(), title);
    }

    // A view restored alone with another channel and Y range while its channel holds data: the
    // refilled line lies inside the new range.
    void restoreRefillsInsideTheNewRange()
    {
        // The sweep is fed first, so channel 2 already holds data when UL switches to it.
        TolvexTest::DLTWindow::feedSweep();
        writeCorner(QStringLiteral("UL"), {{QStringLiteral("scan_channel"), QStringLiteral("2")},
                                           {QStringLiteral("y_min"), QStringLiteral("-3")},
                                           {QStringLiteral("y_max"), QStringLiteral("-1.5")}});
        view(0)->restoreSettings();
        // The new Y range from the file applies, and the line is refilled from the stored
        // channel-2 data.
        QCOMPARE(view(0)->getAxisY()->min(), -3.0);
        QCOMPARE(view(0)->getAxisY()->max(), -1.5);
        const QVector<QPointF> line = points(view(0)->getScanSeries());
        QCOMPARE(line.size(), 1000);
        // Point 0 is 1e-4 (log -4, at the new bottom), point 10 is about 0.0089 (log -2.05, inside).
        QCOMPARE(line.at(0).y(), -3.0);
        QVERIFY(line.at(10).y() > -3.0 && line.at(10).y() < -1.5);
        QCOMPARE(line.at(10).y(), double(std::log10(float(double(89078078) / 1e10))));
        // Every refilled point lies within -3 .. -1.5, bounds included.
        for (const QPointF& p : line)
            QVERIFY(p.y() >= -3.0 && p.y() <= -1.5);
    }

    // Curves through save and restore: single precision, a shorter curve keeps nothing of a longer
    // one, repeated restores keep one series per curve.
    void curvesSaveAndRestore()
    {
        ZDLTChartView* ur = view(1);
        // The points are given out of x order, and the restore keeps that order.
        ur->setLimitCurve({QPointF(123.456, -1.5), QPointF(500, -1.3), QPointF(20, -1.9)}, ZDLTChartView::UPPER_CURVE);
        ZCore::MSettings::instance().requestImmediateSave();
        // The curve is emptied in memory only, so the restore has to bring it back from the saved
        // file.
        ur->setLimitCurve({}, ZDLTChartView::UPPER_CURVE);
        ZCore::MSettings::instance().requestImmediateRestore();
        QVector<QPointF> upper = points(ur->getLimitCurve(ZDLTChartView::UPPER_CURVE));
        QCOMPARE(upper.size(), 3);
        // The value is stored in single precision: 123.456 returns as 123.45600128173828.
        QCOMPARE(upper.at(0).x(), 123.45600128173828);
        QCOMPARE(upper.at(2), QPointF(20, double(-1.9f)));

        // A one-point curve replaces the three-point one, followed by a save and two restores.
        ur->setLimitCurve({QPointF(7, -1.4)}, ZDLTChartView::UPPER_CURVE);
        ZCore::MSettings::instance().requestImmediateSave();
        ZCore::MSettings::instance().requestImmediateRestore();
        ZCore::MSettings::instance().requestImmediateRestore();
        // One point remains, so no point of the longer curve survived the save.
        QCOMPARE(points(ur->getLimitCurve(ZDLTChartView::UPPER_CURVE)), QVector<QPointF>{QPointF(7, double(-1.4f))});
        const YAML::Node saved = YAML::LoadFile(profile(QStringLiteral("current.yaml")).toStdString())["Charts"]["UR"];
        QCOMPARE(saved["upper_curve"].size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(saved["scan_channel"].as<std::string>()), QStringLiteral("1"));
        // y_min and y_max stay as the defaults wrote them.
        QCOMPARE(QString::fromStdString(saved["y_min"].as<std::string>()), QStringLiteral("-2.20000005"));
        // Repeated restores still leave three series: nothing is added per restore.
        QCOMPARE(ur->chart()->series().size(), 3);
        // BR saves its channel and empty curves.
        const YAML::Node br = YAML::LoadFile(profile(QStringLiteral("current.yaml")).toStdString())["Charts"]["BR"];
        // BR, which had no entry in the file, is saved with channel 2 and an empty upper curve.
        QCOMPARE(QString::fromStdString(br["scan_channel"].as<std::string>()), QStringLiteral("2"));
        QCOMPARE(br["upper_curve"].size(), std::size_t(0));
    }

    // The upper curve of UR as a profile file states it. An array with gaps or an element without a
    // finite x and y gives only the points the file holds, in index order; a curve named twice
    // makes the whole profile refused: kept aside, the defaults in force.
    void curvesFromTheFile_data()
    {
        QTest::addColumn<QByteArray>("curve");
        QTest::addColumn<QVector<QPointF>>("restored");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<bool>("refused");
        // The indexes jump from 0 to 5, and only the two stored points come back.
        QTest::newRow("elements 0 and 5")
            << QByteArray("    upper_curve:\n      0:\n        x: 1\n        y: 2\n      5:\n        x: 30\n        y: -1.5\n")
            << QVector<QPointF>{QPointF(1, 2), QPointF(30, -1.5)} << QStringList() << false;
        // The order is by index value, 2, 7, 10. Text order would have put "10" before "2".
        QTest::newRow("elements 7, 2, 10 in that order")
            << QByteArray("    upper_curve:\n      7:\n        x: 7\n        y: -7\n      2:\n        x: 2\n        y: -2\n"
                          "      10:\n        x: 10\n        y: -10\n")
            << QVector<QPointF>{QPointF(2, -2), QPointF(7, -7), QPointF(10, -10)} << QStringList() << false;
        // Element 0 lacks y, element 2 has a non-numeric x, and element 3 has a NaN x. Each one
        // logs a warning, and only element 1 is kept.
        QTest::newRow("an element without y, one not a number")
            << QByteArray("    upper_curve:\n      0:\n        x: 1\n      1:\n        x: 5\n        y: -1.5\n"
                          "      2:\n        x: many\n        y: -1\n      3:\n        x: .nan\n        y: -1\n")
            << QVector<QPointF>{QPointF(5, -1.5)}
            << QStringList{"ZDLTChartView [ UR ] >> upper_curve element 0 has no finite x and y, it is left out",
                           "ZDLTChartView [ UR ] >> upper_curve element 2 has no finite x and y, it is left out",
                           "ZDLTChartView [ UR ] >> upper_curve element 3 has no finite x and y, it is left out"}
            << false;
        // Because the whole profile is refused, the upper curve comes back as the generated (1,
        // 2).
        QTest::newRow("upper_curve named twice")
            << QByteArray("    upper_curve:\n      0:\n        x: 9\n        y: -9\n    upper_curve:\n      0:\n"
                          "        x: 8\n        y: -8\n")
            << QVector<QPointF>{QPointF(1, 2)} << QStringList() << true;
    }
    void curvesFromTheFile()
    {
        QFETCH(QByteArray, curve);
        QFETCH(QVector<QPointF>, restored);
        QFETCH(QStringList, warnings);
        QFETCH(bool, refused);
        // The generated profile saved as current.yaml, its UR upper curve replaced by the case's.
        TolvexTest::DLTWindow::switchClass(EDeviceClasses::DEFAULT);
        const QString current = profile(QStringLiteral("current.yaml"));
        QFile file(current);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        const QByteArray generated("    upper_curve:\n      0:\n        x: 1\n        y: 2\n");
        // UL, UR and BL hold the same generated curve text, so the search starts at UR's heading
        // to edit only UR's curve.
        const int ur = text.indexOf("\n  UR:\n");
        QVERIFY(ur > 0);
        const int at = text.indexOf(generated, ur);
        QVERIFY(at > ur);
        text.replace(at, generated.size(), curve);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), qint64(text.size()));
        file.close();
        // Rejected copies left from earlier cases are removed, so the count after loading belongs
        // to this case.
        const QDir dir(profile(QString()));
        for (const QString& name : dir.entryList({QStringLiteral("current.yaml.rejected-*")}, QDir::Files))
            QVERIFY(QFile::remove(dir.filePath(name)));

        // The expected messages must be registered before the switch that logs them. An expected
        // message that never appears fails the test.
        if (refused)
            QTest::ignoreMessage(QtCriticalMsg,
                                 QRegularExpression(QStringLiteral("^ZSettings >> got an exception 'the key \"upper_curve\" "
                                                                   "is named twice in one mapping' reading given profile")));
        for (const QString& warning : warnings)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        // Entering the class reads the edited current.yaml.
        TolvexTest::DLTWindow::switchClass(EDeviceClasses::LINNET_TEST);

        QCOMPARE(points(view(1)->getLimitCurve(ZDLTChartView::UPPER_CURVE)), restored);
        // The lower curve is (3, 4) in every case, because a refused profile falls back to the
        // defaults and the other cases leave it untouched.
        QCOMPARE(points(view(1)->getLimitCurve(ZDLTChartView::LOWER_CURVE)), QVector<QPointF>{QPointF(3, 4)});
        const QStringList kept = dir.entryList({QStringLiteral("current.yaml.rejected-*")}, QDir::Files);
        if (refused) {
            // Exactly one rejected copy exists and it is byte-identical to the written text. It is
            // deleted afterwards.
            QCOMPARE(kept.size(), 1);
            QFile copy(dir.filePath(kept.first()));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), text);
            QVERIFY(QFile::remove(copy.fileName()));
        } else {
            QVERIFY(kept.isEmpty());
            // A well-formed file is read as it is: nothing rewritten on load.
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), text);
        }
    }

    // Drawing with the mouse: idle presses select, drawing presses append in click order.
    void drawing()
    {
        ZDLTChartView* bl = view(2);
        QSignalSpy selected(bl, &ZDLTChartView::signalWasSelected);
        const QPoint centre = bl->chart()->plotArea().center().toPoint();
        // In idle mode a click selects the view, and it emits the signal once.
        QTest::mouseClick(bl->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(selected.count(), 1);

        // Starting to draw empties the lower curve before any click.
        bl->startDrawingLowerCurve();
        QVERIFY(points(bl->getLimitCurve(ZDLTChartView::LOWER_CURVE)).isEmpty());
        const QList<QPoint> clicks{centre, centre + QPoint(-200, 40), centre + QPoint(100, -60)};
        for (const QPoint& p : clicks)
            QTest::mouseClick(bl->viewport(), Qt::LeftButton, {}, p);
        // Clicks made while drawing add points and do not select the view.
        QCOMPARE(selected.count(), 1);
        const QVector<QPointF> lower = points(bl->getLimitCurve(ZDLTChartView::LOWER_CURVE));
        QCOMPARE(lower.size(), 3);
        // Each point is the click mapped through the data line's axes.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(lower.at(i), bl->chart()->mapToValue(QPointF(clicks.at(i)), bl->getScanSeries()));
        // The second click lies left of the first and still comes second, so points are not sorted
        // by x.
        QVERIFY(lower.at(1).x() < lower.at(0).x());
        QCOMPARE(points(bl->getLimitCurve(ZDLTChartView::UPPER_CURVE)), QVector<QPointF>{QPointF(1, 2)});
        // Once drawing ends, a click selects again and the curve keeps its three points.
        bl->endDrawingCurve();
        QTest::mouseClick(bl->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(selected.count(), 2);
        QCOMPARE(points(bl->getLimitCurve(ZDLTChartView::LOWER_CURVE)).size(), 3);
    }

    // Drawing right after a load, before any restore.
    void drawingBeforeRestore()
    {
        ZDLTChartView* ul = view(0);
        // After unload and load the curves are empty, yet all three series already exist.
        ul->unload();
        QVERIFY(ul->load());
        QVERIFY(points(ul->getLimitCurve(0)).isEmpty());
        QCOMPARE(ul->chart()->series().size(), 3);
        ul->startDrawingUpperCurve();
        QTest::mouseClick(ul->viewport(), Qt::LeftButton, {}, ul->chart()->plotArea().center().toPoint());
        QCOMPARE(points(ul->getLimitCurve(0)).size(), 1);
        ul->endDrawingCurve();
        // The drawn point is saved and survives the restore that follows.
        ul->saveSettings();
        ZCore::MSettings::instance().requestImmediateRestore();
        QCOMPARE(points(ul->getLimitCurve(0)).size(), 1);
        ul->show();
    }

    // Switching the class off and on keeps one connection per signal.
    void classSwitchesLeaveOneConnection()
    {
        // Two full leave-and-enter rounds come before the counting.
        for (int i = 0; i < 2; ++i) {
            TolvexTest::DLTWindow::switchClass(EDeviceClasses::DEFAULT);
            TolvexTest::DLTWindow::switchClass(EDeviceClasses::LINNET_TEST);
        }
        TolvexTest::MessageCapture capture;
        // One range change must log UR's slot line once. Duplicate connections from the switches
        // would log it more than once.
        scan().getScanRange()->setPoints(500, true);
        const QString line = QStringLiteral("ZDLTChartView [ UR ] >> slotRangeUpdated..");
        QCOMPARE(capture.texts(QtDebugMsg).count(line), 1);
        capture.clear();
        TolvexTest::DLTWindow::feedSweep();
        QCOMPARE(view(1)->getScanSeries()->count(), 500);
        capture.clear();
        // A restore must log UR's restoreSettings once for the same reason.
        ZCore::MSettings::instance().requestImmediateRestore();
        const int restores = capture.texts(QtInfoMsg).count(QStringLiteral("ZDLTChartView [ UR ] >> restoreSettings.."));
        QCOMPARE(restores, 1);
    }
};

TOLVEX_TEST_MAIN(TestZDLTChartView)
#include "tst_zdltchartview.moc"
