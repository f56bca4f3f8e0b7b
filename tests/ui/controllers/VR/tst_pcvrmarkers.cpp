// The VR markers page on the real main window with the real UI configurator, VR chart views, marks
// stores and services, fed by a simulated VR instrument that swept 1000..3000 MHz in 1000 points:
// creating marks from the position field, the pool of toolboxes in gl_vr_marks_list, the series
// list, the remove controls, the DTF labels and the page without a bound view.

#include "charts/VR/avrmarkmove.h"
#include "charts/VR/config/vrconfigdtf.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarksstore.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/testmain.h"
#include "tests/support/vrpagewindow.h"
#include "tests/support/vrsweepsession.h"
#include "ui/components/VR/vrmarktoolbox.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/zdoublevalidator.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/VR/pcvrmarkers.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <memory>

using Controller::VR::PCVRMarkers;
using TolvexTest::SimulatedInstrument;
using Ui::Components::VR::VRMarkToolbox;
using ZChart::VR::EVRChartType;
using ZChart::VR::ZVRChartView;
using ZChart::VR::ZVRMark;
using ZChart::VR::ZVRMarksStore;
using ZData::EDeviceClasses;
using ZData::VR::SVRTraces;
using ZData::VR::TrM::VRTraceData;
using ZData::VR::TrM::VRTracesStore;

namespace {

const QString OPTIONS = QStringLiteral("SR=1000000,6200000000;BW=1,10,100;PR=4");
const QString BAD_FORMAT = QStringLiteral("entered mark's target value in wrong format");

// Builds a new three-point trace over 1..3 GHz for the series list; each caller hands it straight
// to the traces store.
VRTraceData* memoryTrace()
{
    auto* t = new VRTraceData(3, ZCommon::TFrequency::fromHz(1e9), ZCommon::TFrequency::fromHz(3e9));
    // One point per GHz, each with the same two sample values, so the points span the whole
    // 1e9..3e9 Hz range the trace is made with.
    for (quint64 f : {quint64(1000000000), quint64(2000000000), quint64(3000000000)})
        t->getChannelData().append(ZData::TScanPoint(f, {0.5f, -0.25f}));
    // Gives the trace its memory name, which the series combobox lists after "main"; seriesList
    // only checks that the name is not empty.
    t->setMemoryName();
    return t;
}

} // namespace

// The window, instrument and calibration slots live for the whole case; init puts marks, traces,
// chart types and the selection back before each test.
class TestPCVRMarkers : public QObject
{
    Q_OBJECT

    MainWindow* _window = nullptr;
    // Records the message boxes the page shows, so tests can count and read them; init clears it.
    std::unique_ptr<TolvexTest::RecordingBoxPresenter> _boxes;
    std::unique_ptr<SimulatedInstrument> _instrument;
    std::unique_ptr<TolvexTest::SimulatedVRCalibSlots> _slots;

    Ui::MainWindow* ui() const { return _window->ui(); }
    // The window holds four chart views; select and init index them 0..3 and cast each to a VR
    // view.
    ZVRChartView* view(int i) const { return qobject_cast<ZVRChartView*>(_window->chartViews().at(i)); }
    static VRTracesStore* traces() { return SVRTraces::instance().getTracesStore(); }
    // Null when no markers controller is registered for the VR class; actionsWithoutABoundView
    // relies on the page still being found after the default preset is loaded.
    static PCVRMarkers* page()
    {
        for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::VNA_VR))
            if (auto* p = qobject_cast<PCVRMarkers*>(c))
                return p;
        return nullptr;
    }
    // The toolboxes in gl_vr_marks_list, in layout order.
    QList<VRMarkToolbox*> listed() const
    {
        QList<VRMarkToolbox*> boxes;
        // Layout items whose widget is no toolbox are skipped.
        for (int i = 0; i < ui()->gl_vr_marks_list->count(); ++i)
            if (auto* box = qobject_cast<VRMarkToolbox*>(ui()->gl_vr_marks_list->itemAt(i)->widget()))
                boxes << box;
        return boxes;
    }
    void select(int i)
    {
        // If view i is already selected, another view is selected first, so selecting view i is
        // always a change and the page binds to it again; (i + 1) % 4 wraps view 3 to view 0.
        if (_window->selectedChartView() == view(i))
            view((i + 1) % 4)->select();
        view(i)->select();
        // Confirms the page now works on view i.
        QCOMPARE(page()->getChartView(), view(i));
    }
    void typeAndAdd(const QString& text)
    {
        auto* field = ui()->le_vr_add_mark_freq;
        // Select all plus Backspace empties the field as a user would, so no earlier text stays in
        // front of the typed one.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        // The add button, not Return, creates the mark.
        QTest::mouseClick(ui()->b_vr_add_mark_freq, Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        _boxes.reset(new TolvexTest::RecordingBoxPresenter());
        _window = TolvexTest::VRPageWindow::create();
        QVERIFY(_window);
        TolvexTest::VRSweepSession::resetForTest(3000);
        QVERIFY(TolvexTest::VRPageWindow::startInstrument(_instrument, _slots, OPTIONS));
        // One finished sweep gives the charts their 1000..3000 MHz X range, which
        // createFromTheField reads back from the position field and its validator.
        QVERIFY(!TolvexTest::VRSweepSession::sweepOnce().isEmpty());
        // Pausing and draining leaves no request in flight, so the marks tests run on a still
        // sweep.
        QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());
        QVERIFY(page());
        // Ten free toolboxes at start; fullStoreAndRemovals fills exactly this many.
        QCOMPARE(page()->getToolboxesPool()->freeList().size(), 10);
        // Opening the markers page makes it visible, which the isVisible check on a toolbox in
        // createFromTheField needs.
        page()->mainMenuButton()->click();
        QVERIFY(ui()->p_vr_markers->isVisible());
    }

    void cleanupTestCase()
    {
        // Tear-down runs against the order of set-up: the serial session and the VR preset go
        // before the instrument and its slots, and the presenter outlives the window.
        TolvexTest::SerialSession::reset(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        _slots.reset();
        _instrument.reset();
        TolvexTest::VRPageWindow::destroy(_window);
        _boxes.reset();
    }

    void init()
    {
        _boxes->clear();
        // Every view goes back to LOG_MAG so the page shows MHz; a view without a marks store is
        // skipped.
        for (int i = 0; i < 4; ++i) {
            view(i)->setChartType(EVRChartType::LOG_MAG);
            if (view(i)->getMarksStore())
                view(i)->getMarksStore()->clearMarks();
        }
        // With no traces the series list holds only "main".
        traces()->clearTraces();
        // Binding view 0 after all marks are cleared leaves gl_vr_marks_list empty at the start of
        // every test.
        select(0);
    }

    // The field shows the lower end of the X range; a typed position creates one mark at the nearest
    // swept point and one shown toolbox.
    void createFromTheField()
    {
        // The field starts at the lower end, 1000 MHz with two decimals, and the validator's top
        // is the upper end.
        QCOMPARE(ui()->le_vr_add_mark_freq->text(), QStringLiteral("1000.00"));
        QCOMPARE(page()->getFreqValidator()->top(), 3000.0);
        QCOMPARE(ui()->l_vr_add_mark_units->text(), QStringLiteral("MHz"));
        QVERIFY(!ui()->b_vr_remove_marks->isEnabled());
        typeAndAdd(QStringLiteral("2000.3"));
        ZVRMarksStore* store = view(0)->getMarksStore();
        QCOMPARE(store->getMarks().size(), 1);
        ZVRMark* mark = store->getMarks().first();
        // 1000 points over 2000 MHz lie 2000/999 ≈ 2.002 MHz apart; 2000.3 falls between point 499
        // at 1998.999 MHz and point 500 at 2001.001 MHz and is nearer the latter, so the mark sits
        // at 2001.00.
        QCOMPARE(QString::number(mark->getMoveStrategy()->getValue(), 'f', 2), QStringLiteral("2001.00"));
        QCOMPARE(listed().size(), 1);
        QCOMPARE(listed().first()->getMark(), mark);
        QVERIFY(listed().first()->isVisible());
        QVERIFY(ui()->b_vr_remove_marks->isEnabled());
    }

    // Neither row parses: an empty field, and "12,5" with a comma as separator.
    void textThatIsNoNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("comma") << QStringLiteral("12,5");
    }

    void textThatIsNoNumber()
    {
        QFETCH(QString, text);
        // The warning must be expected before it is logged, and the test fails if it never is.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(BAD_FORMAT));
        typeAndAdd(text);
        QCOMPARE(view(0)->getMarksStore()->getMarks().size(), 0);
        // Exactly one box, carrying the same text as the warning; no mark and no toolbox are made.
        QCOMPARE(_boxes->count(), 1);
        QVERIFY(_boxes->last().text.contains(BAD_FORMAT));
        QCOMPARE(listed().size(), 0);
    }

    // The tenth mark disables the add controls; removing one enables them; removing the last
    // disables remove-all.
    void fullStoreAndRemovals()
    {
        ZVRMarksStore* store = view(0)->getMarksStore();
        // Widget count before the ten marks, compared once they exist.
        const int widgets = QApplication::allWidgets().size();
        // Ten positions 1100, 1200 … 2000 MHz, each a different swept point, fill the store to its
        // limit of ten.
        for (int i = 0; i < 10; ++i)
            typeAndAdd(QString::number(1100 + 100 * i));
        QCOMPARE(store->getMarks().size(), 10);
        QCOMPARE(listed().size(), 10);
        QVERIFY(!ui()->le_vr_add_mark_freq->isEnabled());
        QVERIFY(!ui()->b_vr_add_mark_freq->isEnabled());
        QCOMPARE(QApplication::allWidgets().size(), widgets); // toolboxes come from the pool
        // With TOLVEX_SAVE_GRABS=<folder> set, keeps a picture of the page for a look by eye.
        if (qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
            _window->grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath("vr_markers.png"));
        // Removing the third toolbox's mark takes the store below ten and enables adding again.
        listed().at(2)->getRemoveButton()->click();
        QCOMPARE(store->getMarks().size(), 9);
        QCOMPARE(listed().size(), 9);
        QVERIFY(ui()->le_vr_add_mark_freq->isEnabled());
        QVERIFY(ui()->b_vr_add_mark_freq->isEnabled());
        // Remove-all empties the store and the list and then disables itself.
        QTest::mouseClick(ui()->b_vr_remove_marks, Qt::LeftButton);
        QVERIFY(store->getMarks().isEmpty());
        QCOMPARE(listed().size(), 0);
        QVERIFY(!ui()->b_vr_remove_marks->isEnabled());
        // A single mark removed by its own toolbox button must also disable remove-all and return
        // every toolbox to the pool.
        typeAndAdd(QStringLiteral("2000"));
        QVERIFY(ui()->b_vr_remove_marks->isEnabled());
        listed().first()->getRemoveButton()->click();
        QVERIFY(store->getMarks().isEmpty());
        QVERIFY(!ui()->b_vr_remove_marks->isEnabled());
        QCOMPARE(page()->getToolboxesPool()->usedList().size(), 0);
    }

    void dtfDistanceLabels()
    {
        auto* dtf = view(0)->getChartConfig()->getConfigDTF();
        dtf->setDomain(ZChart::VR::EVRDTFDomain::DISTANCE);
        view(0)->setChartType(EVRChartType::DTF);
        // The domain is set before the type, and the change is announced so the page reads the
        // DISTANCE domain for its title and units.
        view(0)->getChartConfig()->notifyConfigChanged(EVRChartType::DTF);
        QCOMPARE(ui()->l_vr_add_mark_title->text(), QStringLiteral("Distance:"));
        QCOMPARE(ui()->l_vr_add_mark_units->text(), QStringLiteral("m"));
        // TIME domain and LOG_MAG are put back, since init resets the chart type but not the DTF
        // domain.
        dtf->setDomain(ZChart::VR::EVRDTFDomain::TIME);
        view(0)->setChartType(EVRChartType::LOG_MAG);
        QCOMPARE(ui()->l_vr_add_mark_units->text(), QStringLiteral("MHz"));
    }

    void seriesList()
    {
        QComboBox* series = ui()->comb_vr_add_mark_series;
        // Two traces, so removing the first shows that the list follows the store's order.
        QVERIFY(traces()->addTrace(memoryTrace()));
        QVERIFY(traces()->addTrace(memoryTrace()));
        const QString first = traces()->getTrace(0)->getName();
        const QString second = traces()->getTrace(1)->getName();
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        // "main" comes first, then the traces in store order.
        QCOMPARE(TolvexTest::VRPageWindow::itemTexts(series), (QStringList{"main", first, second}));
        traces()->removeTrace(0);
        QCOMPARE(TolvexTest::VRPageWindow::itemTexts(series), (QStringList{"main", second}));
        // Index 1 is now the second trace; the view's target series follows the combobox index.
        series->setCurrentIndex(1);
        QCOMPARE(view(0)->getTargetSeriesIdx(), quint16(1));
        // Clearing the traces falls back to "main" at index 0, though index 1 was current.
        traces()->clearTraces();
        QCOMPARE(TolvexTest::VRPageWindow::itemTexts(series), (QStringList{"main"}));
        QCOMPARE(series->currentIndex(), 0);
    }

    // Binding another view lists exactly its marks, in mark order.
    void anotherViewsMarks()
    {
        // A mark on view 0 first, so binding view 2 must drop that toolbox from the list.
        typeAndAdd(QStringLiteral("1500"));
        ZVRMarksStore* other = view(2)->getMarksStore();
        // Marks made straight in view 2's store, not through the page; they show only once the
        // page binds view 2.
        for (double x : {1200.0, 1400.0, 2600.0, 2800.0})
            other->createMark(false, x);
        QCOMPARE(other->getMarks().size(), 4);
        select(2);
        const QList<VRMarkToolbox*> boxes = listed();
        QCOMPARE(boxes.size(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(boxes.at(i)->getMark(), other->getMarks().at(i));
        // Only four in use: view 0's toolbox has gone back to the pool.
        QCOMPARE(page()->getToolboxesPool()->usedList().size(), 4);
        other->clearMarks();
    }

    // Unloaded (no view, no store): every action does nothing.
    void actionsWithoutABoundView()
    {
        // The default preset unbinds the page's view while page() still finds the controller.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!page()->getChartView());
        // One expected Z_ASSERT warning for each of the four calls below; each ignoreMessage
        // matches a single message, and one not logged fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Z_ASSERT")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Z_ASSERT")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Z_ASSERT")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Z_ASSERT")));
        page()->slotUICreateMark();
        page()->slotClearMarks();
        page()->slotChangedShowMarks(Qt::Unchecked);
        page()->slotUiChangedAddMarkSeries(1);
        // None of the calls shows a box.
        QCOMPARE(_boxes->count(), 0);
    }
};

TOLVEX_TEST_MAIN(TestPCVRMarkers)
#include "tst_pcvrmarkers.moc"
