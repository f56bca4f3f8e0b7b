// The ALT chart view on four views loaded and unloaded with the ALT class (as the UI configurator
// does), over the real settings manager and profiles: the chart frame, the axes of each chart type,
// the two printers, the chart type in the profile and the view across class switches.

#include "charts/ALT/altchartenumprinter.h"
#include "charts/ALT/zaltchartconfig.h"
#include "charts/ALT/zaltchartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "tests/support/assertexpect.h"
#include "tests/support/testmain.h"

#include <QChart>
#include <QFile>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QSignalSpy>
#include <QValueAxis>

#include <yaml-cpp/yaml.h>

#include <memory>

using namespace QtCharts;
using ZChart::ALT::EALTChartType;
using ZChart::ALT::ZALTChartView;
using ZData::EDeviceClasses;

namespace {

// Changes the device class through the configurator. The views follow only through the
// signalChangedPreset connection made in initTestCase, which loads them for ALT and unloads them
// otherwise.
void switchClass(EDeviceClasses device_class)
{
    ZCore::AppConfigurator::instance().loadPreset(device_class);
}

// Switches the UI language by its code; loaded views retitle their chart and axes in response, as
// titlesFollowTheLanguage checks.
void language(const char* code)
{
    ZCore::MLocalization::instance().loadLanguageByCode(QString::fromLatin1(code));
}

} // namespace

class TestZALTChartView : public QObject
{
    Q_OBJECT

    QVector<ZALTChartView*> _views;
    // Receiver for the preset connection. Destroying it in cleanupTestCase drops that connection
    // before the views it touches are deleted.
    std::unique_ptr<QObject> _context;

    // The view created for corner 0, whose settings group and tag are UL.
    ZALTChartView* ul() const { return _views.at(0); }

    // Writes UL's stored chart type (as text) into the open profile and restores every view from it.
    void restoreUL(const QString& stored)
    {
        // Writes text rather than a number, so the restore path has to parse whatever the profile
        // holds, including values that are not chart types.
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        settings->beginGroup(QStringLiteral("Charts"));
        settings->beginGroup(QStringLiteral("UL"));
        settings->setValue(QStringLiteral("chart_type"), stored);
        // Closing both groups returns the settings to the root, so later group lookups start from
        // a known place.
        settings->endAllGroups();
        // The restore signal reaches every view, not only UL; storedChartType checks that the
        // others keep their own types.
        Q_EMIT ZCore::MSettings::instance().signalRestoreCurrentSettings();
    }

    // UL's chart type as the open profile holds it after a save.
    static QString savedUL()
    {
        // Emitting the save first makes the profile hold the views' current types. The value is
        // then read as a string with an empty default.
        Q_EMIT ZCore::MSettings::instance().signalSaveCurrentSettings();
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        settings->beginGroup(QStringLiteral("Charts"));
        settings->beginGroup(QStringLiteral("UL"));
        const QString text = QString::fromStdString(settings->value(QStringLiteral("chart_type")).as<std::string>(""));
        settings->endAllGroups();
        return text;
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void freshProfileShowsTheCornerDefaults();
    void chartFrame();
    void axesFollowTheType_data();
    void axesFollowTheType();
    void altimeterKeepsThePreviousRanges();
    void titlesFollowTheLanguage();
    void printers();
    void storedChartType_data();
    void storedChartType();
    void setChartTypeRefusesSameAndUnknown();
    void unloadedViewAndReload();
};

void TestZALTChartView::initTestCase()
{
    qRegisterMetaType<EALTChartType>();
    // Localization, services, configurator and settings are initialised before any view exists,
    // and English is loaded so the expected titles match.
    QVERIFY(ZCore::MLocalization::instance().init());
    language("en");
    ServicesRepo::init();
    QVERIFY(ZCore::AppConfigurator::instance().init());
    QVERIFY(ZCore::MSettings::instance().init());
    // One view per corner index, 0 to 3. The corner decides both the tag (UL, UR, BL, BR) and the
    // type shown in a fresh profile. The views have no parent and are deleted by hand in
    // cleanupTestCase.
    for (int corner = 0; corner < 4; ++corner) {
        auto* view = new ZALTChartView(nullptr);
        view->setChartArrange(corner);
        view->resize(480, 320);
        _views.append(view);
    }
    _context.reset(new QObject());
    connect(&ZCore::AppConfigurator::instance(), &ZCore::AppConfigurator::signalChangedPreset, _context.get(),
            [this](EDeviceClasses device_class) {
                for (ZALTChartView* view : qAsConst(_views)) {
                    // ALT loads every view on each switch, even one already loaded; any other
                    // class unloads only the views that are loaded.
                    if (device_class == EDeviceClasses::ALT)
                        view->load();
                    else if (view->isLoaded())
                        view->unload();
                }
            });
    // The views start unloaded; init switches to ALT before the first test.
    switchClass(EDeviceClasses::DEFAULT);
}

void TestZALTChartView::cleanupTestCase()
{
    // Leaving ALT first unloads the views and saves the profile. Then the connection goes with
    // _context, and only after that are the views deleted.
    switchClass(EDeviceClasses::DEFAULT);
    _context.reset();
    qDeleteAll(_views);
    _views.clear();
}

void TestZALTChartView::init()
{
    language("en");
    // Switches to ALT only when UL is unloaded, so the views and their chart types carry over from
    // one test to the next. Each test therefore sets the type it starts from.
    if (!ul()->isLoaded())
        switchClass(EDeviceClasses::ALT);
}

void TestZALTChartView::freshProfileShowsTheCornerDefaults()
{
    QVERIFY(ZCore::MSettings::instance().currentSettings());
    const QStringList titles{"Spectr.", "Alt.", "Pressure", "Calibration"};
    const QList<EALTChartType> types{EALTChartType::SPECTRUM, EALTChartType::ALTIMETER, EALTChartType::PRESSURE,
                                     EALTChartType::CALIB};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(_views.at(i)->getChartType(), types.at(i));
        QCOMPARE(_views.at(i)->chart()->title(), titles.at(i));
        QCOMPARE(_views.at(i)->tag(), QStringLiteral("ZALTChartView [ %1 ]").arg(QStringList{"UL", "UR", "BL", "BR"}.at(i)));
    }
    // Leaving the class saves the profile.
    switchClass(EDeviceClasses::DEFAULT);
    // Each class keeps its profile in its own file; this is the one ALT writes when it is left.
    const QString path = TolvexTest::appDataDir() + "/profiles/ALT/current.yaml";
    QVERIFY(QFile::exists(path));
    const YAML::Node charts = YAML::LoadFile(path.toStdString())["Charts"];
    // Types are stored as the enum's number: SPECTRUM 0, ALTIMETER 2, PRESSURE 3, CALIB 5. These
    // match the numbers the printers test gets back for unprinted values.
    QCOMPARE(charts["UL"]["chart_type"].as<int>(), 0);
    QCOMPARE(charts["UR"]["chart_type"].as<int>(), 2);
    QCOMPARE(charts["BL"]["chart_type"].as<int>(), 3);
    QCOMPARE(charts["BR"]["chart_type"].as<int>(), 5);
}

// The frame every class's chart shares, the three empty series in their colours and no legend.
void TestZALTChartView::chartFrame()
{
    QChart* chart = ul()->chart();
    QCOMPARE(chart->theme(), QChart::ChartThemeDark);
    QCOMPARE(chart->animationOptions(), QChart::NoAnimation);
    QCOMPARE(chart->backgroundRoundness(), 0.0);
    QCOMPARE(chart->titleFont().pixelSize(), 18);
    qreal left = -1, top = -1, right = -1, bottom = -1;
    chart->layout()->getContentsMargins(&left, &top, &right, &bottom);
    QCOMPARE(QList<qreal>({left, top, right, bottom}), QList<qreal>({0, 0, 0, 0}));
    QVERIFY(!chart->legend()->isVisible());
    QValueAxis* x = ul()->getXAxis();
    QValueAxis* y = ul()->getYAxis();
    // Exactly one axis in each direction, and they are the ones the view's getters return.
    QVERIFY(chart->axes(Qt::Horizontal) == QList<QAbstractAxis*>{x});
    QVERIFY(chart->axes(Qt::Vertical) == QList<QAbstractAxis*>{y});
    QCOMPARE(x->titleFont().pixelSize(), 16);
    QCOMPARE(y->titleFont().pixelSize(), 16);
    QCOMPARE(x->tickCount(), 5);
    QCOMPARE(y->tickCount(), 7);

    const QVector<QLineSeries*>& series = ul()->getSeries();
    QCOMPARE(series.size(), 3);
    // The three series start empty, take these colours in order and are each attached to both
    // axes; seriesColors holds seven colours in all.
    const QStringList colors{"#38ad6b", "#2face8", "#eb8817"};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(chart->series().contains(series.at(i)));
        QCOMPARE(series.at(i)->count(), 0);
        QCOMPARE(series.at(i)->color(), QColor(colors.at(i)));
        QCOMPARE(series.at(i)->attachedAxes().size(), 2);
    }
    QCOMPARE(ZALTChartView::seriesColors().size(), 7);
}

void TestZALTChartView::axesFollowTheType_data()
{
    QTest::addColumn<EALTChartType>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("x_format");
    QTest::addColumn<double>("x_min");
    QTest::addColumn<double>("x_max");
    QTest::addColumn<QString>("y_format");
    QTest::addColumn<double>("y_min");
    QTest::addColumn<double>("y_max");
    QTest::addColumn<QString>("x_title");
    QTest::addColumn<QString>("y_title");
    QTest::newRow("spectrum") << EALTChartType::SPECTRUM << "Spectr." << "%i" << 0.0 << 1600.0 << "%i" << -140.0
                              << 0.0 << "Height (m)" << "Level (dB)";
    // OSCILL is the only row with a negative, narrow y range (-0.025 to -0.02) and three decimals
    // on the y labels.
    QTest::newRow("oscill") << EALTChartType::OSCILL << "Oscill." << "%i" << 0.0 << 4500.0 << "%.3f" << -0.025
                            << -0.02 << "Time (s)" << "Voltage (mV)";
    QTest::newRow("pressure") << EALTChartType::PRESSURE << "Pressure" << "%i" << 0.0 << 60.0 << "%i" << 40.0
                              << 100.0 << "Time (s)" << "Pressure (mPa)";
    QTest::newRow("temperature") << EALTChartType::TEMPERATURE << "Temperature" << "%i" << 0.0 << 60.0 << "%i"
                                 << 40.0 << 100.0 << "Time (s)" << QString::fromUtf8("Temperature (°C)");
    QTest::newRow("calib") << EALTChartType::CALIB << "Calibration" << "%i" << 0.0 << 4500.0 << "%.2f" << 0.0
                           << 5.0 << "Time (s)" << "Voltage (mV)";
}

void TestZALTChartView::axesFollowTheType()
{
    QFETCH(EALTChartType, type);
    QFETCH(QString, title);
    QFETCH(QString, x_format);
    QFETCH(double, x_min);
    QFETCH(double, x_max);
    QFETCH(QString, y_format);
    QFETCH(double, y_min);
    QFETCH(double, y_max);
    QFETCH(QString, x_title);
    QFETCH(QString, y_title);
    // From another type, so the change is real.
    ul()->setChartType(type == EALTChartType::CALIB ? EALTChartType::OSCILL : EALTChartType::CALIB);
    QSignalSpy changed(ul(), &ZALTChartView::signalChangedChartType);
    ul()->setChartType(type);
    // Exactly one signalChangedChartType is emitted per real change.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(ul()->getChartType(), type);
    QCOMPARE(ul()->chart()->title(), title);
    QValueAxis* x = ul()->getXAxis();
    QValueAxis* y = ul()->getYAxis();
    QCOMPARE(x->labelFormat(), x_format);
    QCOMPARE(x->min(), x_min);
    QCOMPARE(x->max(), x_max);
    QCOMPARE(y->labelFormat(), y_format);
    QCOMPARE(y->min(), y_min);
    QCOMPARE(y->max(), y_max);
    QCOMPARE(x->titleText(), x_title);
    QCOMPARE(y->titleText(), y_title);
}

// ALTIMETER changes the chart title and axis titles but keeps the label formats and ranges of the
// type shown before. Coming from SPECTRUM, that is x 0 to 1600 and y -140 to 0.
void TestZALTChartView::altimeterKeepsThePreviousRanges()
{
    ul()->setChartType(EALTChartType::SPECTRUM);
    ul()->setChartType(EALTChartType::ALTIMETER);
    QValueAxis* x = ul()->getXAxis();
    QValueAxis* y = ul()->getYAxis();
    QCOMPARE(ul()->chart()->title(), QStringLiteral("Alt."));
    QCOMPARE(x->titleText(), QStringLiteral("Height (m)"));
    QCOMPARE(y->titleText(), QStringLiteral("Time (s)"));
    QCOMPARE(x->labelFormat(), QStringLiteral("%i"));
    QCOMPARE(y->labelFormat(), QStringLiteral("%i"));
    QCOMPARE(qMakePair(x->min(), x->max()), qMakePair(0.0, 1600.0));
    QCOMPARE(qMakePair(y->min(), y->max()), qMakePair(-140.0, 0.0));
}

void TestZALTChartView::titlesFollowTheLanguage()
{
    ul()->setChartType(EALTChartType::OSCILL);
    ul()->setChartType(EALTChartType::SPECTRUM);
    // The spy is set up after the two type changes, so it counts only what the language switch
    // emits.
    QSignalSpy changed(ul(), &ZALTChartView::signalChangedChartType);
    language("ru");
    QCOMPARE(ul()->chart()->title(), QStringLiteral("Спектр"));
    QCOMPARE(ul()->getXAxis()->titleText(), QStringLiteral("Высота (м)"));
    QCOMPARE(ul()->getYAxis()->titleText(), QStringLiteral("Уровень (дБ)"));
    QCOMPARE(qMakePair(ul()->getXAxis()->min(), ul()->getXAxis()->max()), qMakePair(0.0, 1600.0));
    QCOMPARE(qMakePair(ul()->getYAxis()->min(), ul()->getYAxis()->max()), qMakePair(-140.0, 0.0));
    // View 2 (BL, showing PRESSURE) retitles too, so every loaded view follows the language, not
    // just UL.
    QCOMPARE(_views.at(2)->getYAxis()->titleText(), QStringLiteral("Давление (мПа)"));
    // Retitling changes no ranges and emits no chart type change.
    QCOMPARE(changed.count(), 0);
    language("en");
    QCOMPARE(ul()->getYAxis()->titleText(), QStringLiteral("Level (dB)"));
}

void TestZALTChartView::printers()
{
    // toSwitchString has its own text for TEMPERATURE, which in Russian differs from the toString
    // form.
    QCOMPARE(EnumPrinter::toSwitchString(EALTChartType::TEMPERATURE), QStringLiteral("Temperature"));
    language("ru");
    QCOMPARE(EnumPrinter::toString(EALTChartType::TEMPERATURE), QStringLiteral("Температура"));
    QCOMPARE(EnumPrinter::toSwitchString(EALTChartType::TEMPERATURE), QStringLiteral("Температуру"));
    language("en");

    const QRegularExpression warning("^EnumPrinter >> got unknown value of \\[ .*EALTChartType.* \\]: (2|5|6)$");
    // One ignoreMessage per expected warning: the four calls below each print one, for the values
    // 2, 5, 6 and 6.
    for (int i = 0; i < 4; ++i)
        QTest::ignoreMessage(QtWarningMsg, warning);
    // ALTIMETER and CALIB have no switch text, and 6 is past the last type; each falls back to its
    // decimal number after a warning.
    QCOMPARE(EnumPrinter::toSwitchString(EALTChartType::ALTIMETER), QStringLiteral("2"));
    QCOMPARE(EnumPrinter::toSwitchString(EALTChartType::CALIB), QStringLiteral("5"));
    QCOMPARE(EnumPrinter::toString(EALTChartType(6)), QStringLiteral("6"));
    QCOMPARE(EnumPrinter::toSwitchString(EALTChartType(6)), QStringLiteral("6"));
}

void TestZALTChartView::storedChartType_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<EALTChartType>("before");
    QTest::addColumn<EALTChartType>("shown");
    QTest::addColumn<QString>("title");
    // "1" is OSCILL, and it is applied with its own y label format.
    QTest::newRow("oscill") << "1" << EALTChartType::SPECTRUM << EALTChartType::OSCILL << "Oscill.";
    // Any stored text that is not a known type number falls back to SPECTRUM, UL's default. These
    // rows start from OSCILL so the fallback is visible.
    QTest::newRow("text") << "abc" << EALTChartType::OSCILL << EALTChartType::SPECTRUM << "Spectr.";
    QTest::newRow("6") << "6" << EALTChartType::OSCILL << EALTChartType::SPECTRUM << "Spectr.";
    QTest::newRow("7") << "7" << EALTChartType::OSCILL << EALTChartType::SPECTRUM << "Spectr.";
    QTest::newRow("1000") << "1000" << EALTChartType::OSCILL << EALTChartType::SPECTRUM << "Spectr.";
    // 65537 cut to 16 bits would be 1, which is OSCILL. The expected SPECTRUM shows that the
    // number is checked whole.
    QTest::newRow("65536 + 1") << "65537" << EALTChartType::OSCILL << EALTChartType::SPECTRUM << "Spectr.";
    QTest::newRow("negative") << "-1" << EALTChartType::OSCILL << EALTChartType::SPECTRUM << "Spectr.";
}

void TestZALTChartView::storedChartType()
{
    QFETCH(QString, stored);
    QFETCH(EALTChartType, before);
    QFETCH(EALTChartType, shown);
    QFETCH(QString, title);
    ul()->setChartType(before);
    restoreUL(stored);
    QCOMPARE(ul()->getChartType(), shown);
    QCOMPARE(ul()->chart()->title(), title);
    if (shown == EALTChartType::OSCILL)
        QCOMPARE(ul()->getYAxis()->labelFormat(), QStringLiteral("%.3f"));
    // The next save writes the shown type back.
    QCOMPARE(savedUL(), QString::number(int(shown)));
    // The other views keep their types.
    QCOMPARE(_views.at(2)->getChartType(), EALTChartType::PRESSURE);
}

void TestZALTChartView::setChartTypeRefusesSameAndUnknown()
{
    ul()->setChartType(EALTChartType::OSCILL);
    const QString x_title = ul()->getXAxis()->titleText();
    QSignalSpy changed(ul(), &ZALTChartView::signalChangedChartType);
    // Setting the type already shown emits nothing.
    ul()->setChartType(EALTChartType::OSCILL);
    QCOMPARE(changed.count(), 0);
    for (quint16 unknown : {quint16(6), quint16(7)}) {
        // Arms the test helper for this assertion text, raised for a value outside 0 to END; the
        // call that follows must change nothing.
        TolvexTest::expectAssert(QStringLiteral("( new_type >= EALTChartType( 0 ) ) && ( new_type < EALTChartType::END )"));
        ul()->setChartType(EALTChartType(unknown));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(ul()->getChartType(), EALTChartType::OSCILL);
        QCOMPARE(ul()->chart()->title(), QStringLiteral("Oscill."));
        QCOMPARE(ul()->getXAxis()->titleText(), x_title);
    }
    // Unknown values never reach the profile: the saved type is still 1, OSCILL.
    QCOMPARE(savedUL(), QStringLiteral("1"));
}

void TestZALTChartView::unloadedViewAndReload()
{
    ul()->setChartType(EALTChartType::OSCILL);
    // Saving first puts OSCILL in the profile, which the reload rounds must bring back.
    Q_EMIT ZCore::MSettings::instance().signalSaveCurrentSettings();
    switchClass(EDeviceClasses::DEFAULT);

    // Unloaded: no configuration, no type; setting one and a language change leave the chart alone.
    QVERIFY(!ul()->getConfig());
    QVERIFY(!ul()->getXAxis());
    // An unloaded view reports type 65535, the all-ones 16-bit value, and setting a type leaves it
    // there.
    QCOMPARE(quint16(ul()->getChartType()), quint16(65535));
    ul()->setChartType(EALTChartType::CALIB);
    QCOMPARE(quint16(ul()->getChartType()), quint16(65535));
    // The chart keeps the title it last had, and a language switch does not retitle it while
    // unloaded.
    QCOMPARE(ul()->chart()->title(), QStringLiteral("Oscill."));
    language("ru");
    QCOMPARE(ul()->chart()->title(), QStringLiteral("Oscill."));
    language("en");

    // Two load rounds with an unload between them. Each load emits one type change, restores
    // OSCILL from the profile and ends with exactly two axes and three series, so reloading does
    // not stack them.
    for (int round = 0; round < 2; ++round) {
        QSignalSpy changed(ul(), &ZALTChartView::signalChangedChartType);
        switchClass(EDeviceClasses::ALT);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ul()->getChartType(), EALTChartType::OSCILL);
        QCOMPARE(ul()->getYAxis()->labelFormat(), QStringLiteral("%.3f"));
        QCOMPARE(ul()->getXAxis()->titleText(), QStringLiteral("Time (s)"));
        QCOMPARE(ul()->chart()->axes().size(), 2);
        QCOMPARE(ul()->chart()->series().size(), 3);
        // BR keeps its CALIB type through each reload.
        QCOMPARE(_views.at(3)->getChartType(), EALTChartType::CALIB);
        if (round == 0)
            switchClass(EDeviceClasses::DEFAULT);
    }
    // UL is left at SPECTRUM, its corner default, before cleanupTestCase leaves ALT and the
    // profile is saved.
    ul()->setChartType(EALTChartType::SPECTRUM);
}

TOLVEX_TEST_MAIN(TestZALTChartView)
#include "tst_zaltchartview.moc"
