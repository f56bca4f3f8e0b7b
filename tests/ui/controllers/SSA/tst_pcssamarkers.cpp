// The SSA markers page on the real main window with the real UI configurator, SSA chart views,
// marks stores and services; a simulated type-104 instrument swept ranges FIRST (UL) and SECOND (UR)
// at 100..200 MHz. Creating markers from the add field, the pool of toolboxes in gl_ssa_marks_list,
// the series list mirroring the traces store, the remove controls, class switches and the page
// without a bound view.

#include "charts/SSA/assamarkmove.h"
#include "charts/SSA/zssachartview.h"
#include "charts/SSA/zssamark.h"
#include "charts/SSA/zssamarksstore.h"
#include "core/configurator/appconfigurator.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"
#include "tests/ui/components/SSA/ssaswept.h"
#include "ui/components/SSA/ssamarktoolbox.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/zdoublevalidator.h"
#include "ui/controllers/SSA/pcssamarkers.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <memory>

using Controller::SSA::PCSSAMarkers;
using TolvexTest::SSASwept;
using TolvexTest::VRPageWindow::itemTexts;
using Ui::Components::SSA::SSAMarkToolbox;
using ZChart::SSA::ZSSAChartView;
using ZChart::SSA::ZSSAMarksStore;
using ZData::EDeviceClasses;
namespace Window = TolvexTest::SSAPageWindow;

namespace {

const QString BAD_FORMAT = QStringLiteral("entered mark's target value in wrong format");

} // namespace

class TestPCSSAMarkers : public QObject
{
    Q_OBJECT

    SSASwept _bench;
    std::unique_ptr<TolvexTest::RecordingBoxPresenter> _boxes;

    MainWindow* window() const { return _bench.window(); }
    Ui::MainWindow* ui() const { return window()->ui(); }
    ZSSAChartView* view(int i) const { return _bench.view(i); }
    static PCSSAMarkers* page() { return Window::page<PCSSAMarkers>(); }
    QList<SSAMarkToolbox*> listed() const
    {
        QList<SSAMarkToolbox*> boxes;
        for (int i = 0; i < ui()->gl_ssa_marks_list->count(); ++i)
            if (auto* box = qobject_cast<SSAMarkToolbox*>(ui()->gl_ssa_marks_list->itemAt(i)->widget()))
                boxes << box;
        return boxes;
    }
    void select(int i)
    {
        if (window()->selectedChartView() == view(i))
            view((i + 1) % 4)->select();
        view(i)->select();
        QCOMPARE(page()->getChartView(), view(i));
    }
    void typeAndAdd(const QString& text, bool by_return = false)
    {
        Window::type(ui()->le_ssa_add_mark_freq, text, by_return ? Qt::Key_Return : 0);
        if (!by_return)
            QTest::mouseClick(ui()->b_ssa_add_mark_freq, Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        _boxes.reset(new TolvexTest::RecordingBoxPresenter());
        QVERIFY(_bench.start());
        QVERIFY(page());
        QCOMPARE(page()->getToolboxesPool()->freeList().size(), 10);
        page()->mainMenuButton()->click();
        QVERIFY(ui()->p_ssa_markers->isVisible());
    }

    void cleanupTestCase()
    {
        _bench.stop();
        _boxes.reset();
    }

    void init()
    {
        _boxes->clear();
        for (int i = 0; i < 4; ++i)
            if (view(i)->getMarksStore())
                view(i)->getMarksStore()->clearMarks();
        SSASwept::store()->clearTraces();
        select(1);
    }

    // The field starts at the bound range's start and follows a new start; a typed frequency makes
    // one marker and one shown toolbox bound to it.
    void createFromTheField()
    {
        QCOMPARE(ui()->le_ssa_add_mark_freq->text(), QStringLiteral("100.00"));
        QCOMPARE(page()->getFreqValidator()->bottom(), 100.0);
        QCOMPARE(page()->getFreqValidator()->top(), 200.0);
        QCOMPARE(ui()->l_ssa_add_mark_title->text(), QStringLiteral("Frequency:"));
        QCOMPARE(ui()->l_ssa_add_mark_units->text(), QStringLiteral("MHz"));
        QVERIFY(!ui()->b_ssa_remove_marks->isEnabled());
        typeAndAdd(QStringLiteral("150.25"));
        ZSSAMarksStore* store = view(1)->getMarksStore();
        QCOMPARE(store->getMarks().size(), 1);
        QVERIFY(std::abs(store->getMarks().first()->getMoveStrategy()->getFreqMHz() - 150.25) < 0.2);
        QCOMPARE(listed().size(), 1);
        QCOMPARE(listed().first()->getMark(), store->getMarks().first());
        QVERIFY(listed().first()->isVisible());
        const QString shown = QString::number(store->getMarks().first()->getMoveStrategy()->getFreqMHz(), 'f', 2);
        QCOMPARE(listed().first()->getPositionField()->text(), shown);
        QVERIFY(ui()->b_ssa_remove_marks->isEnabled());
        QCOMPARE(view(0)->getMarksStore()->getMarks().size(), 0);
    }

    void textThatIsNoNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("by_return");
        QTest::newRow("abc, button") << QStringLiteral("abc") << false;
        QTest::newRow("abc, Return") << QStringLiteral("abc") << true;
        QTest::newRow("empty, button") << QString() << false;
    }
    void textThatIsNoNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, by_return);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(BAD_FORMAT));
        typeAndAdd(text, by_return);
        QCOMPARE(view(1)->getMarksStore()->getMarks().size(), 0);
        QCOMPARE(_boxes->count(), 1);
        QVERIFY(_boxes->last().text.contains(BAD_FORMAT));
        QCOMPARE(listed().size(), 0);
    }

    // Ten markers disable the add controls; removing one through its toolbox enables them; "Remove
    // markers" empties the list and disables itself.
    void fullStoreAndRemovals()
    {
        ZSSAMarksStore* store = view(1)->getMarksStore();
        const int widgets = QApplication::allWidgets().size();
        for (int i = 0; i < 10; ++i)
            typeAndAdd(QString::number(105 + 9 * i));
        QCOMPARE(store->getMarks().size(), 10);
        QCOMPARE(listed().size(), 10);
        QVERIFY(!ui()->le_ssa_add_mark_freq->isEnabled());
        QVERIFY(!ui()->b_ssa_add_mark_freq->isEnabled());
        QCOMPARE(QApplication::allWidgets().size(), widgets);
        if (qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
            window()->grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath("ssa_markers.png"));
        listed().at(2)->slotMarkRemovePressed();
        QCOMPARE(store->getMarks().size(), 9);
        QCOMPARE(listed().size(), 9);
        QVERIFY(ui()->le_ssa_add_mark_freq->isEnabled());
        QVERIFY(ui()->b_ssa_add_mark_freq->isEnabled());
        for (int i = 0; i < 9; ++i)
            QCOMPARE(listed().at(i)->getMark(), store->getMarks().at(i));
        QTest::mouseClick(ui()->b_ssa_remove_marks, Qt::LeftButton);
        QVERIFY(store->getMarks().isEmpty());
        QCOMPARE(listed().size(), 0);
        QVERIFY(!ui()->b_ssa_remove_marks->isEnabled());
        QCOMPARE(page()->getToolboxesPool()->usedList().size(), 0);
    }

    // Selecting a view with four markers lists exactly their toolboxes, in marker order.
    void anotherViewsMarks()
    {
        typeAndAdd(QStringLiteral("150"));
        ZSSAMarksStore* other = view(0)->getMarksStore();
        for (double x : {110.0, 130.0, 170.0, 190.0})
            other->createMark(x);
        QCOMPARE(other->getMarks().size(), 4);
        select(0);
        const QList<SSAMarkToolbox*> boxes = listed();
        QCOMPARE(boxes.size(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(boxes.at(i)->getMark(), other->getMarks().at(i));
        QCOMPARE(page()->getToolboxesPool()->usedList().size(), 4);
    }

    // The list mirrors the store: entry i + 1 is the store's entry i. The holder's entry is the
    // traces page's to add; choosing it names "Holder" on the view, and the view's removal notice
    // takes it out. New markers go onto the chosen series.
    void seriesList()
    {
        QComboBox* series = ui()->comb_ssa_add_mark_series;
        QCOMPARE(itemTexts(series), QStringList{"main"});
        QVERIFY(_bench.fileTrace(QStringLiteral("t0")));
        QVERIFY(_bench.fileTrace(QStringLiteral("t1")));
        QCOMPARE(itemTexts(series), (QStringList{"main", "t0", "t1"}));
        SSASwept::traces().createTraceHolder();
        QCOMPARE(itemTexts(series), (QStringList{"main", "t0", "t1"}));
        series->addItem(SSAMarkToolbox::HOLDER_ENTRY); // as the traces page does
        QVERIFY(_bench.fileTrace(QStringLiteral("t2")));
        QCOMPARE(itemTexts(series), (QStringList{"main", "t0", "t1", "Holder", "t2"}));

        series->setCurrentIndex(3);
        QCOMPARE(view(1)->getTargetSeriesIdx(), quint16(3));
        QCOMPARE(view(1)->getSelectedSeriesName(), QStringLiteral("Holder"));
        series->setCurrentIndex(4);
        QCOMPARE(view(1)->getSelectedSeriesName(), QStringLiteral("t2"));
        typeAndAdd(QStringLiteral("150"));
        QCOMPARE(view(1)->getMarksStore()->getMarks().last()->getSeriesIdx(), quint16(4));

        SSASwept::traces().removeTraceHolder();
        QCOMPARE(itemTexts(series), (QStringList{"main", "t0", "t1", "t2"}));
        QCOMPARE(series->currentIndex(), int(view(1)->getTargetSeriesIdx()));
        SSASwept::store()->removeTrace(0);
        QCOMPARE(itemTexts(series), (QStringList{"main", "t1", "t2"}));
        SSASwept::store()->clearTraces();
        QCOMPARE(itemTexts(series), QStringList{"main"});
        QCOMPARE(series->currentIndex(), 0);
    }

    // Away from the class and back twice: the list is rebuilt from the new store (the form's
    // "Holder" gone), one stored trace adds one entry, one typed marker makes one toolbox.
    void classSwitchesLeaveOneConnection()
    {
        QVERIFY(_bench.fileTrace(QStringLiteral("t0")));
        for (int i = 0; i < 2; ++i) {
            QVERIFY(Window::loadAndAwaitSelection([] {
                ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
                ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::SSA);
                return true;
            }));
        }
        QVERIFY(TolvexTest::SSASweepSession::pauseAndDrain());
        select(1);
        QComboBox* series = ui()->comb_ssa_add_mark_series;
        QStringList expected{"main"};
        for (int i = 0; i < SSASwept::store()->getTracesCount(); ++i)
            expected << SSASwept::store()->getTrace(i)->getName();
        QCOMPARE(itemTexts(series), expected);
        QVERIFY(!expected.contains(QStringLiteral("Holder")));
        QVERIFY(SSASwept::memoryTrace());
        QCOMPARE(series->count(), expected.size() + 1);
        view(1)->getMarksStore()->clearMarks();
        typeAndAdd(QStringLiteral("150"));
        QCOMPARE(view(1)->getMarksStore()->getMarks().size(), 1);
        QCOMPARE(listed().size(), 1);
        QCOMPARE(page()->getToolboxesPool()->usedList().size(), 1);
    }

    // A new start of the bound view's range renews the field (the range's data go with it, so this
    // runs after the tests that place markers on data).
    void addFieldFollowsTheRange()
    {
        auto* second = SSASwept::scan().getScanRange(ZData::SSA::ESSARangeNo::SECOND);
        second->setStart(ZCommon::TFrequency::fromHz(120e6), true);
        QCOMPARE(ui()->le_ssa_add_mark_freq->text(), QStringLiteral("120.00"));
        QCOMPARE(page()->getFreqValidator()->bottom(), 120.0);
        // The other view's range does not reach the bound page.
        SSASwept::scan().getScanRange(ZData::SSA::ESSARangeNo::FIRST)->setStart(ZCommon::TFrequency::fromHz(130e6), true);
        QCOMPARE(ui()->le_ssa_add_mark_freq->text(), QStringLiteral("120.00"));
        select(0);
        QCOMPARE(ui()->le_ssa_add_mark_freq->text(), QStringLiteral("130.00"));
    }

    // Unloaded (no view, no store): every action does nothing.
    void actionsWithoutABoundView()
    {
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!page()->getChartView());
        for (int i = 0; i < 4; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Z_ASSERT")));
        page()->slotUICreateMark();
        page()->slotClearMarks();
        page()->slotChangedShowMarks(Qt::Unchecked);
        page()->slotUiChangedAddMarkSeries(1);
        QCOMPARE(_boxes->count(), 0);
    }
};

TOLVEX_TEST_MAIN(TestPCSSAMarkers)
#include "tst_pcssamarkers.moc"
