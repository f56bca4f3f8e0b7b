// The ALT plots page on a real main window with the real UI configurator and the four real ALT
// chart views: real clicks on the views select them, real button releases switch chart types; the
// settings pages follow the selection, the language and repeated class switches.

#include "charts/ALT/zaltchartview.h"
#include "charts/znullchartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "tests/support/assertexpect.h"
#include "tests/support/eventcounter.h"
#include "tests/support/testmain.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/ALT/pcaltcharts.h"
#include "ui/controllers/ALT/pccharts/altchartsbasepage.h"
#include "ui/controllers/ALT/pccharts/altchartsswitchpage.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QChart>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QValueAxis>

using Controller::ALT::PCALTCharts;
using ZChart::ALT::EALTChartType;
using ZChart::ALT::ZALTChartView;
using ZData::EDeviceClasses;
using Ui::ALT::PgCharts_Page::ALTChartsBasePage;
using Ui::ALT::PgCharts_Page::ALTChartsSwitchPage;

namespace {

// Indices into the window's chart-view list, in the same order as each view's arrangement corner,
// on the 2×2 grid.
enum Corner { UL = 0, UR = 1, BL = 2, BR = 3 };

// Loading a language re-texts the pages and chart titles that the tests then compare.
void language(const char* code)
{
    ZCore::MLocalization::instance().loadLanguageByCode(QString::fromLatin1(code));
}

} // namespace

// The slots share one shown window and the singletons. init() runs before each slot, so each
// starts on the ALT plots page, with the views keeping whatever chart types the previous slot
// left.
class TestPCALTCharts : public QObject
{
    Q_OBJECT

    MainWindow* _window = nullptr;

    Ui::MainWindow* ui() const { return _window->ui(); }
    // value() gives null for an index out of range. The cast gives null for a view that is not an
    // ALT view.
    ZALTChartView* view(int i) const { return qobject_cast<ZALTChartView*>(_window->chartViews().value(i)); }
    // Finds the ALT charts controller among the ALT class controllers. Gives null if none is
    // found.
    PCALTCharts* page() const
    {
        for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::ALT))
            if (auto* p = qobject_cast<PCALTCharts*>(c))
                return p;
        return nullptr;
    }
    // Switches class through the application configurator's preset loading, so the whole chain
    // runs down to the window.
    static void switchClass(EDeviceClasses c) { ZCore::AppConfigurator::instance().loadPreset(c); }

    // The user clicks a view.
    void click(int corner)
    {
        // The view must be visible before the click, which lands in the centre of its viewport,
        // where the view takes its selection clicks.
        QVERIFY(view(corner) && view(corner)->isVisible());
        QTest::mouseClick(view(corner)->viewport(), Qt::LeftButton, {}, view(corner)->viewport()->rect().center());
    }
    // One entry per chart type, from 0 up to END. An entry may be null, as while another class is
    // active.
    QList<ALTChartsBasePage*> pages() const
    {
        QList<ALTChartsBasePage*> all;
        for (quint16 t = 0; t < quint16(EALTChartType::END); ++t)
            all << page()->chartPage(EALTChartType(t));
        return all;
    }
    // The one visible settings page; null when none or more than one is visible.
    ALTChartsBasePage* shownPage() const
    {
        // A second visible page makes the result null, so release() fails rather than pressing the
        // wrong button.
        ALTChartsBasePage* shown = nullptr;
        for (ALTChartsBasePage* p : pages()) {
            if (p && p->isVisible()) {
                if (shown)
                    return nullptr;
                shown = p;
            }
        }
        return shown;
    }
    int visiblePages() const
    {
        int n = 0;
        for (ALTChartsBasePage* p : pages())
            n += p && p->isVisible() ? 1 : 0;
        return n;
    }
    // Gives null for a page that is not a switch page, such as the pages with no settings.
    static QPushButton* button(ALTChartsBasePage* p)
    {
        auto* switch_page = qobject_cast<ALTChartsSwitchPage*>(p);
        return switch_page ? switch_page->button() : nullptr;
    }
    // With TOLVEX_SAVE_GRABS=<folder> set, keeps a picture of the window for a look by eye.
    void saveGrab(const QString& name)
    {
        // Does nothing unless the variable is set. The picture is written under the given name
        // into that folder.
        if (!qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
            return;
        QTest::qWait(50); // let the charts lay themselves out, as the event loop does in the program
        _window->grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath(name));
    }
    // A real release of the shown page's switch button.
    void release()
    {
        // Fails when zero or several pages are visible, or when the shown page has no switch
        // button.
        QPushButton* b = button(shownPage());
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void noPageBeforeTheFirstClick();
    void spectrumSwitchesToOscillAndBack();
    void plainPagesSayNoSettings();
    void pressureTemperatureAndLanguage();
    void aSelectionOfNoALTViewEmptiesTheArea();
    void leavingAndComingBack();
};

// Builds everything in dependency order: localization, services, application configurator,
// settings, chart repositories, window, page controllers on that window, then the UI configurator,
// starting on DEFAULT. The window is sized and shown so the views get real geometry and visibility
// for clicks.
void TestPCALTCharts::initTestCase()
{
    qRegisterMetaType<EALTChartType>();
    QVERIFY(ZCore::MLocalization::instance().init());
    language("en");
    ServicesRepo::init();
    QVERIFY(ZCore::AppConfigurator::instance().init());
    QVERIFY(ZCore::MSettings::instance().init());
    QVERIFY(UI::UIConfig::PFCharts::instance().init());
    QVERIFY(UI::UIConfig::ChartsRepo::instance().init());
    _window = new MainWindow();
    UI::UIConfig::PgControllersRepo::instance().populateLists(_window);
    QVERIFY(UI::UIConfigurator::instance().init());
    switchClass(EDeviceClasses::DEFAULT);
    _window->resize(1400, 900);
    _window->show();
    QVERIFY(page());
}

// Controllers are released and DEFAULT restored before the window is deleted.
void TestPCALTCharts::cleanupTestCase()
{
    UI::UIConfigurator::instance().releaseControllers();
    switchClass(EDeviceClasses::DEFAULT);
    delete _window;
}

// Resets the language, switches to ALT only when it is not already active, and polls until the UL
// view is visible. It then opens the plots page through its menu button.
void TestPCALTCharts::init()
{
    language("en");
    if (UI::UIConfigurator::instance().getActiveDeviceClass() != EDeviceClasses::ALT)
        switchClass(EDeviceClasses::ALT);
    QTRY_VERIFY(view(UL) && view(UL)->isVisible());
    page()->mainMenuButton()->click();
    QVERIFY(ui()->p_alt_charts->isVisible());
}

void TestPCALTCharts::noPageBeforeTheFirstClick()
{
    QCOMPARE(_window->chartViews().size(), 4);
    // The options grid holds six items.
    QCOMPARE(ui()->gl_alt_plot_options->count(), 6);
    for (ALTChartsBasePage* p : pages()) {
        QVERIFY(p);
        QVERIFY(p->isHidden());
    }
    QCOMPARE(page()->chartPage(EALTChartType::SPECTRUM)->tag(), QStringLiteral("ALTCharts_Page::SPECTRUM"));
    QCOMPARE(page()->chartPage(EALTChartType::CALIB)->tag(), QStringLiteral("ALTCharts_Page::CALIB"));
    // The 2×2 grid: UL top left … BR bottom right.
    QVERIFY(view(UL)->geometry().top() == view(UR)->geometry().top());
    QVERIFY(view(UL)->geometry().left() == view(BL)->geometry().left());
    QVERIFY(view(BR)->geometry().top() > view(UR)->geometry().bottom());
    QVERIFY(view(BR)->geometry().left() > view(BL)->geometry().right());
}

void TestPCALTCharts::spectrumSwitchesToOscillAndBack()
{
    // The first click on UL selects it and shows the SPECTRUM page, whose button offers the switch
    // to Oscill.
    click(UL);
    QCOMPARE(_window->selectedChartView(), view(UL));
    QCOMPARE(visiblePages(), 1);
    QCOMPARE(shownPage(), page()->chartPage(EALTChartType::SPECTRUM));
    QCOMPARE(button(shownPage())->text(), QStringLiteral("Switch to Oscill."));

    // Each release emits the type-change signal once. It toggles SPECTRUM to OSCILL and back, with
    // the chart title and shown page following.
    QSignalSpy changed(view(UL), &ZALTChartView::signalChangedChartType);
    release();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(view(UL)->getChartType(), EALTChartType::OSCILL);
    QCOMPARE(view(UL)->chart()->title(), QStringLiteral("Oscill."));
    QCOMPARE(visiblePages(), 1);
    QCOMPARE(shownPage(), page()->chartPage(EALTChartType::OSCILL));
    QCOMPARE(button(shownPage())->text(), QStringLiteral("Switch to Spectr."));
    saveGrab(QStringLiteral("alt_oscill.png"));

    release();
    QCOMPARE(view(UL)->getChartType(), EALTChartType::SPECTRUM);
    QCOMPARE(view(UL)->chart()->title(), QStringLiteral("Spectr."));
    QCOMPARE(shownPage(), page()->chartPage(EALTChartType::SPECTRUM));
    QCOMPARE(changed.count(), 2);
    // Switching UL never touches BL.
    QCOMPARE(view(BL)->getChartType(), EALTChartType::PRESSURE);
}

void TestPCALTCharts::plainPagesSayNoSettings()
{
    // UR shows the ALTIMETER page and BR the CALIB page. Neither has a switch button, only a
    // centred label. The label follows a language change and is put back to English afterwards.
    for (int corner : {int(UR), int(BR)}) {
        click(corner);
        QCOMPARE(visiblePages(), 1);
        ALTChartsBasePage* shown = shownPage();
        QCOMPARE(shown, page()->chartPage(corner == UR ? EALTChartType::ALTIMETER : EALTChartType::CALIB));
        QVERIFY(!button(shown));
        auto* label = shown->findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("No settings available."));
        saveGrab(QStringLiteral("alt_no_settings_%1.png").arg(corner));
        QVERIFY(label->alignment() == Qt::AlignCenter);
        QCOMPARE(label->styleSheet(), QStringLiteral("font-size: 14pt"));
        QCOMPARE(label->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        language("ru");
        QCOMPARE(label->text(), QStringLiteral("Нет настроек для этого графика."));
        language("en");
    }
}

void TestPCALTCharts::pressureTemperatureAndLanguage()
{
    // UL is left on OSCILL so the hidden OSCILL page can be checked for re-texting while BL is
    // selected.
    click(UL);
    release(); // UL to OSCILL
    click(BL);
    QCOMPARE(shownPage(), page()->chartPage(EALTChartType::PRESSURE));
    QCOMPARE(button(shownPage())->text(), QStringLiteral("Switch to Temperature"));

    // A language change re-texts the visible page and the hidden ones at once.
    language("ru");
    QCOMPARE(button(page()->chartPage(EALTChartType::PRESSURE))->text(), QStringLiteral("Переключить на Температуру"));
    QVERIFY(page()->chartPage(EALTChartType::OSCILL)->isHidden());
    QCOMPARE(button(page()->chartPage(EALTChartType::OSCILL))->text(), QStringLiteral("Переключить на Спектр"));
    QCOMPARE(view(BL)->chart()->title(), QStringLiteral("Давление"));
    language("en");
    QCOMPARE(button(page()->chartPage(EALTChartType::OSCILL))->text(), QStringLiteral("Switch to Spectr."));

    // BL toggles PRESSURE to TEMPERATURE and back. UL keeps OSCILL meanwhile, and selecting it
    // again shows its own page.
    release();
    QCOMPARE(view(BL)->getChartType(), EALTChartType::TEMPERATURE);
    QCOMPARE(shownPage(), page()->chartPage(EALTChartType::TEMPERATURE));
    QCOMPARE(button(shownPage())->text(), QStringLiteral("Switch to Pressure"));
    release();
    QCOMPARE(view(BL)->getChartType(), EALTChartType::PRESSURE);
    // Each view keeps its own type and page.
    QCOMPARE(view(UL)->getChartType(), EALTChartType::OSCILL);
    click(UL);
    QCOMPARE(shownPage(), page()->chartPage(EALTChartType::OSCILL));
    release();
    QCOMPARE(view(UL)->getChartType(), EALTChartType::SPECTRUM);
}

// A view of another class selected in the main window: every page and the controller unbind, the
// area is emptied, and the next ALT selection binds again.
void TestPCALTCharts::aSelectionOfNoALTViewEmptiesTheArea()
{
    // A null chart view outside the class is connected by its string signature to the window's
    // selection handler. The asserts raised while the pages and the controller unbind must be
    // registered before the selection.
    click(UL);
    QCOMPARE(visiblePages(), 1);
    ZChart::NullImpl::ZNullChartView stranger;
    QVERIFY(connect(&stranger, SIGNAL(signalWasSelected()), _window, SLOT(handleSelectedChartView())));
    for (int i = 0; i < 6; ++i)
        TolvexTest::expectAssert(QStringLiteral("(_chart_view) != nullptr"));
    TolvexTest::expectAssert(QStringLiteral("(chart_view) != nullptr"));
    stranger.select();
    QCOMPARE(_window->selectedChartView(), &stranger);
    QCOMPARE(visiblePages(), 0);
    QVERIFY(!page()->boundChartView());
    for (ALTChartsBasePage* p : pages())
        QVERIFY(!p->chartView());
    // An unbound switch page does nothing when its button is released.
    page()->chartPage(EALTChartType::SPECTRUM)->show();
    release();
    QCOMPARE(view(UL)->getChartType(), EALTChartType::SPECTRUM);
    page()->chartPage(EALTChartType::SPECTRUM)->hide();

    // A fresh ALT selection binds the controller and the page again.
    click(UL);
    QCOMPARE(shownPage(), page()->chartPage(EALTChartType::SPECTRUM));
    QCOMPARE(page()->boundChartView(), view(UL));
}

void TestPCALTCharts::leavingAndComingBack()
{
    click(UL);
    // UL is left on OSCILL before leaving the class. The two rounds of leaving and returning check
    // that the stored type survives more than one pass.
    release(); // UL to OSCILL, saved when the class is left
    for (int round = 0; round < 2; ++round) {
        switchClass(EDeviceClasses::DEFAULT);
        // While DEFAULT is active, the ALT controller holds no chart pages.
        QVERIFY(!page()->chartPage(EALTChartType::SPECTRUM));
        switchClass(EDeviceClasses::ALT);
        QTRY_VERIFY(view(UL)->isVisible());
    }
    page()->mainMenuButton()->click();
    QVERIFY(ui()->p_alt_charts->isVisible());
    // The area is empty until the next click; the views show their stored types.
    QCOMPARE(visiblePages(), 0);
    // UL comes back as OSCILL, with its title, axis label format and three series.
    QCOMPARE(view(UL)->getChartType(), EALTChartType::OSCILL);
    QCOMPARE(view(UL)->chart()->title(), QStringLiteral("Oscill."));
    QCOMPARE(view(UL)->getYAxis()->labelFormat(), QStringLiteral("%.3f"));
    QCOMPARE(view(UL)->chart()->series().size(), 3);

    click(UL);
    QCOMPARE(visiblePages(), 1);
    QCOMPARE(shownPage(), page()->chartPage(EALTChartType::OSCILL));
    // One connection per signal: the new page is shown once per switch.
    ALTChartsBasePage* spectrum_page = page()->chartPage(EALTChartType::SPECTRUM);
    // Counts Show events on the SPECTRUM page. A single Show per release shows the switch is
    // connected once after re-entering the class.
    TolvexTest::EventCounter shows(QEvent::Show);
    spectrum_page->installEventFilter(&shows);
    QSignalSpy changed(view(UL), &ZALTChartView::signalChangedChartType);
    release();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(view(UL)->getChartType(), EALTChartType::SPECTRUM);
    QCOMPARE(shows.count(), 1);
    QCOMPARE(visiblePages(), 1);
    spectrum_page->removeEventFilter(&shows);
}

TOLVEX_TEST_MAIN(TestPCALTCharts)
#include "tst_pcaltcharts.moc"
