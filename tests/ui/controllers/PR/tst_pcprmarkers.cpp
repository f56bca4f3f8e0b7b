// The PR markers page on the real main window with the real UI configurator, PR chart views, marks
// stores and services, fed by a simulated PR instrument that swept 1000..3000 MHz in 10 MHz steps:
// creating marks from the position field, the pool of toolboxes in gl_pr_marks_list, the series
// list, the show and remove-all controls, the DTF labels, CW mode and class switches.

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarksstore.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "tests/support/prmemorytrace.h"
#include "tests/support/testmain.h"
#include "tests/ui/components/PR/prsweptwindow.h"
#include "ui/components/PR/prmarktoolbox.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/zdoublevalidator.h"
#include "ui/controllers/PR/pcprmarkers.h"
#include "ui/forms/ui_mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using Controller::PR::PCPRMarkers;
using Ui::Components::PR::PRMarkToolbox;
using ZChart::PR::EPRChartType;
using ZChart::PR::ZPRChartView;
using ZChart::PR::ZPRMark;
using ZChart::PR::ZPRMarksStore;
using ZData::EDeviceClasses;
using ZData::PR::SPRTraces;
using ZData::PR::TrM::PRTraceData;
using ZData::PR::TrM::PRTracesStore;

namespace {

QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

PRTraceData* memoryTrace()
{
    QVector<ZData::TScanPoint> s11;
    for (quint64 f : {quint64(1000000000), quint64(2000000000), quint64(3000000000)})
        s11.append(ZData::TScanPoint(f, {0.5f, -0.25f}));
    return TolvexTest::newMemoryTrace(ZCommon::TFrequency::fromHz(1e9), ZCommon::TFrequency::fromHz(3e9), s11);
}

} // namespace

class TestPCPRMarkers : public QObject
{
    Q_OBJECT

    TolvexTest::PRSweptWindow _bench;

    Ui::MainWindow* ui() const { return _bench.window->ui(); }
    ZPRChartView* view(int i) const { return _bench.view(i); }
    static PRTracesStore* traces() { return SPRTraces::instance().getTracesStore(); }
    static PCPRMarkers* page()
    {
        for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::VNA_PR))
            if (auto* p = qobject_cast<PCPRMarkers*>(c))
                return p;
        return nullptr;
    }
    // The toolboxes in gl_pr_marks_list, in layout order.
    QList<PRMarkToolbox*> listed() const
    {
        QList<PRMarkToolbox*> boxes;
        for (int i = 0; i < ui()->gl_pr_marks_list->count(); ++i)
            if (auto* box = qobject_cast<PRMarkToolbox*>(ui()->gl_pr_marks_list->itemAt(i)->widget()))
                boxes << box;
        return boxes;
    }
    void select(int corner)
    {
        _bench.select(corner);
        QCOMPARE(page()->getChartView(), view(corner));
    }
    void typeAndAdd(const QString& text)
    {
        auto* field = ui()->le_pr_add_mark_freq;
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::mouseClick(ui()->b_pr_add_mark_freq, Qt::LeftButton);
    }
    static void switchClass(EDeviceClasses c) { ZCore::AppConfigurator::instance().loadPreset(c); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_bench.start());
        QVERIFY(_bench.connectInstrument());
        QVERIFY(_bench.sweepOnce(1000, 3000, 201));
        QVERIFY(page());
        QVERIFY(page()->getToolboxesPool());
        QCOMPARE(page()->getToolboxesPool()->freeList().size(), 10);
        _bench.window->setMenuPage(page()->getPageIdx());
        QVERIFY(ui()->p_pr_markers->isVisible());
    }

    void cleanupTestCase() { _bench.stop(); }

    void init()
    {
        _bench.boxes->clear();
        for (int i = 0; i < 4; ++i) {
            view(i)->setChartType(EPRChartType::LOG_MAG);
            if (view(i)->getMarksStore())
                view(i)->getMarksStore()->clearMarks();
        }
        traces()->clearTraces();
        select(0);
    }

    // Binding: the field shows the lower end of the X range; a typed position creates one mark at
    // the nearest point of the target series and one shown toolbox.
    void createFromTheField()
    {
        QCOMPARE(ui()->le_pr_add_mark_freq->text(), QStringLiteral("1000.00"));
        QCOMPARE(page()->getFreqValidator()->bottom(), 1000.0);
        QCOMPARE(page()->getFreqValidator()->top(), 3000.0);
        QCOMPARE(ui()->l_pr_add_mark_units->text(), QStringLiteral("MHz"));
        QVERIFY(ui()->l_pr_add_mark_title->text().endsWith(QLatin1Char(':')));
        QVERIFY(ui()->le_pr_add_mark_freq->isEnabled());
        QVERIFY(!ui()->b_pr_remove_marks->isEnabled());

        typeAndAdd(QStringLiteral("1506.25"));
        ZPRMarksStore* store = view(0)->getMarksStore();
        QCOMPARE(store->getMarks().size(), 1);
        ZPRMark* mark = store->getMarks().first();
        QCOMPARE(mark->getMoveStrategy()->getValue(), 1510.0);
        QCOMPARE(mark->getSeriesIdx(), view(0)->getTargetSeriesIdx());
        QCOMPARE(listed().size(), 1);
        QVERIFY(listed().first()->isVisible());
        QCOMPARE(listed().first()->getMark(), mark);
        QVERIFY(ui()->b_pr_remove_marks->isEnabled());
        QCOMPARE(page()->getToolboxesPool()->usedList().size(), 1);
    }

    // A comma confirmed by the button is no number: one warning box, no mark. Return clamps first, and
    // the clamped text converts.
    void commaInTheField()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("entered mark's target value in wrong format")));
        typeAndAdd(QStringLiteral("1500,25"));
        QCOMPARE(view(0)->getMarksStore()->getMarks().size(), 0);
        QCOMPARE(_bench.boxes->count(), 1);
        QVERIFY(_bench.boxes->last().text.contains(QStringLiteral("entered mark's target value in wrong format")));
        QCOMPARE(listed().size(), 0);

        QTest::keyClick(ui()->le_pr_add_mark_freq, Qt::Key_Return);
        QCOMPARE(view(0)->getMarksStore()->getMarks().size(), 1);
        QCOMPARE(view(0)->getMarksStore()->getMarks().first()->getMoveStrategy()->getValue(), 1500.0);
        QCOMPARE(_bench.boxes->count(), 1);
    }

    // Ten marks disable the add controls; removing one through its toolbox enables them; removing the
    // last disables remove-all; the remove-all button leaves no toolbox in use.
    void fullStoreAndRemovals()
    {
        ZPRMarksStore* store = view(0)->getMarksStore();
        for (int i = 0; i < 10; ++i)
            typeAndAdd(QString::number(1100 + 100 * i));
        QCOMPARE(store->getMarks().size(), 10);
        QCOMPARE(listed().size(), 10);
        QVERIFY(!ui()->le_pr_add_mark_freq->isEnabled());
        QVERIFY(!ui()->b_pr_add_mark_freq->isEnabled());
        QCOMPARE(page()->getToolboxesPool()->freeList().size(), 0);

        // A mark requested elsewhere is refused by the store: no eleventh toolbox.
        store->createMark(false, 2500);
        QCOMPARE(listed().size(), 10);

        PRMarkToolbox* third = listed().at(2);
        third->getRemoveButton()->click();
        QCOMPARE(store->getMarks().size(), 9);
        QCOMPARE(listed().size(), 9);
        QVERIFY(!listed().contains(third));
        QVERIFY(third->isHidden());
        QVERIFY(ui()->le_pr_add_mark_freq->isEnabled());
        QVERIFY(ui()->b_pr_add_mark_freq->isEnabled());
        QCOMPARE(page()->getToolboxesPool()->freeList().size(), 1);

        QTest::mouseClick(ui()->b_pr_remove_marks, Qt::LeftButton);
        QVERIFY(store->isEmpty());
        QCOMPARE(listed().size(), 0);
        QCOMPARE(page()->getToolboxesPool()->usedList().size(), 0);
        QVERIFY(!ui()->b_pr_remove_marks->isEnabled());
        QVERIFY(ui()->le_pr_add_mark_freq->isEnabled());

        // Removing the only mark through its toolbox ends with remove-all disabled as well.
        typeAndAdd(QStringLiteral("2000"));
        QVERIFY(ui()->b_pr_remove_marks->isEnabled());
        listed().first()->getRemoveButton()->click();
        QVERIFY(store->isEmpty());
        QVERIFY(!ui()->b_pr_remove_marks->isEnabled());

        // Remove-all on an empty store: still nothing in use, still disabled.
        QTest::mouseClick(ui()->b_pr_remove_marks, Qt::LeftButton);
        QCOMPARE(page()->getToolboxesPool()->usedList().size(), 0);
        QVERIFY(!ui()->b_pr_remove_marks->isEnabled());
    }

    // Distance-to-fault: title and unit follow the DTF quantity, the field the window's lower end.
    void dtfLabels()
    {
        view(0)->setChartType(EPRChartType::DTF);
        double min = 0.0;
        double max = 0.0;
        view(0)->getXRange(&min, &max);
        QCOMPARE(ui()->l_pr_add_mark_units->text(), QStringLiteral("ns"));
        QVERIFY(ui()->l_pr_add_mark_title->text().endsWith(QLatin1Char(':')));
        QVERIFY(ui()->l_pr_add_mark_title->text() != QStringLiteral("Frequency:"));
        QCOMPARE(ui()->le_pr_add_mark_freq->text(), QString::number(min, 'f', 2));
        QCOMPARE(page()->getFreqValidator()->top(), max);

        view(0)->setChartType(EPRChartType::LOG_MAG);
        QCOMPARE(ui()->l_pr_add_mark_units->text(), QStringLiteral("MHz"));
        QCOMPARE(ui()->le_pr_add_mark_freq->text(), QStringLiteral("1000.00"));
    }

    // The series list: "main" plus the stored traces; a removal through the view takes its item and
    // follows the view's target; clearing leaves "main" selected without telling the view.
    void seriesList()
    {
        for (int i = 0; i < 3; ++i)
            QVERIFY(traces()->addTrace(memoryTrace()));
        QStringList expected{QStringLiteral("main")};
        for (int i = 0; i < 3; ++i)
            expected << traces()->getTrace(i)->getName();
        QCOMPARE(itemTexts(ui()->comb_pr_add_mark_series), expected);

        ui()->comb_pr_add_mark_series->setCurrentIndex(3);
        QCOMPARE(view(0)->getTargetSeriesIdx(), quint16(3));
        typeAndAdd(QStringLiteral("2000"));
        QCOMPARE(view(0)->getMarksStore()->getMarks().first()->getSeriesIdx(), quint16(3));

        traces()->removeTrace(1);
        expected.removeAt(2);
        QCOMPARE(itemTexts(ui()->comb_pr_add_mark_series), expected);
        QCOMPARE(ui()->comb_pr_add_mark_series->currentIndex(), int(view(0)->getTargetSeriesIdx()));

        QSignalSpy changed(ui()->comb_pr_add_mark_series, QOverload<int>::of(&QComboBox::currentIndexChanged));
        traces()->clearTraces();
        QCOMPARE(itemTexts(ui()->comb_pr_add_mark_series), QStringList{QStringLiteral("main")});
        QCOMPARE(ui()->comb_pr_add_mark_series->currentIndex(), 0);
        QCOMPARE(changed.count(), 0);
    }

    // Another view with four marks: exactly its four toolboxes, in mark order; the first view's are free.
    void switchingViews()
    {
        typeAndAdd(QStringLiteral("1500"));
        typeAndAdd(QStringLiteral("1600"));
        ZPRMarksStore* other = view(1)->getMarksStore();
        for (double x : {1200.0, 1300.0, 1400.0, 1500.0})
            other->createMark(false, x);
        QCOMPARE(other->getMarks().size(), 4);

        select(1);
        QCOMPARE(page()->getMarksStore(), other);
        const QList<PRMarkToolbox*> boxes = listed();
        QCOMPARE(boxes.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(boxes.at(i)->getMark(), other->getMarks().at(i));
            QVERIFY(boxes.at(i)->isVisible());
        }
        QCOMPARE(page()->getToolboxesPool()->usedList().size(), 4);
        QCOMPARE(page()->getToolboxesPool()->freeList().size(), 6);
        for (PRMarkToolbox* free_box : page()->getToolboxesPool()->freeList()) {
            QVERIFY(free_box->isHidden());
            QVERIFY(free_box->getMark() == nullptr);
        }
        other->clearMarks();
    }

    // Show markers reaches the store of the bound view.
    void showMarks()
    {
        typeAndAdd(QStringLiteral("1500"));
        ZPRMarksStore* store = view(0)->getMarksStore();
        QTest::mouseClick(ui()->cb_pr_show_marks, Qt::LeftButton);
        QVERIFY(!store->areMarksVisible());
        QVERIFY(!store->getMarks().first()->isVisible());
        QTest::mouseClick(ui()->cb_pr_show_marks, Qt::LeftButton);
        QVERIFY(store->areMarksVisible());
    }

    // CW mode disables the page's menu button, and a load follows the mode the service is in.
    void cwMode()
    {
        auto& scan = TolvexTest::PRSweptWindow::scan();
        QVERIFY(page()->mainMenuButton());
        scan.setUseCWMode(true);
        QVERIFY(!page()->mainMenuButton()->isEnabled());
        scan.setUseCWMode(false);
        QVERIFY(page()->mainMenuButton()->isEnabled());
        QVERIFY(TolvexTest::PRSweptWindow::pauseAndDrain());
    }

    // A class switch: before a view is bound the actions do nothing but log; after the next selection
    // one mark gives exactly one toolbox (one connection per signal).
    void classSwitches()
    {
        for (int round = 0; round < 2; ++round) {
            switchClass(EDeviceClasses::DEFAULT);
            QVERIFY(page()->getChartView() == nullptr);
            QVERIFY(page()->getToolboxesPool() == nullptr);
            switchClass(EDeviceClasses::VNA_PR);
            QVERIFY(TolvexTest::PRSweptWindow::pauseAndDrain());
        }
        QVERIFY(page()->getChartView() == nullptr);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("_marks_store\\) != nullptr")));
        ui()->cb_pr_show_marks->click();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("_marks_store\\) != nullptr")));
        ui()->b_pr_add_mark_freq->setEnabled(true);
        QTest::mouseClick(ui()->b_pr_add_mark_freq, Qt::LeftButton);
        QCOMPARE(_bench.boxes->count(), 0);
        ui()->cb_pr_show_marks->setChecked(true);

        select(0);
        ZPRMarksStore* store = view(0)->getMarksStore();
        QVERIFY(store);
        store->clearMarks();
        store->createMark(false, 2000);
        QCOMPARE(listed().size(), 1);
        QCOMPARE(page()->getToolboxesPool()->usedList().size(), 1);
        store->clearMarks();
        QCOMPARE(listed().size(), 0);
    }
};

TOLVEX_TEST_MAIN(TestPCPRMarkers)
#include "tst_pcprmarkers.moc"
