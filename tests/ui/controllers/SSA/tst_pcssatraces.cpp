// The SSA traces page on a real main window with the real UI configurator, four real spectrum views
// and the real SSA services, while a simulated type-104 instrument on a pseudo-terminal answers the
// sweep: memory traces through the page's buttons and rows, the trace holder's modes and the series
// list entry "Holder", row indexes that stay store positions around the holder, the holder colour,
// the dialogs, the directories in the class profile and repeated class switches.

#include "charts/SSA/zssachartview.h"
#include "charts/SSA/zssamarksstore.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatracedata.h"
#include "core/services/ssa/trm/ssatracesstore.h"
#include "tests/support/hangbound.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/ssapagewindow.h"
#include "tests/support/ssasweepsession.h"
#include "tests/support/testmain.h"
#include "tests/support/vrpagewindow.h"
#include "ui/components/SSA/ssatraceslistentry.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/components/SSA/ssamarktoolbox.h"
#include "ui/controllers/SSA/pcssamarkers.h"
#include "ui/controllers/SSA/pcssatraces.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using Controller::SSA::PCSSAMarkers;
using Controller::SSA::PCSSATraces;
using TolvexTest::SimulatedInstrument;
using Ui::Components::SSA::SSATracesListEntry;
using ZData::EDeviceClasses;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::SSSADataScan;
using ZData::SSA::SSSATraces;
using ZData::SSA::TrM::SSATraceData;
using ZData::SSA::TrM::SSATracesStore;
using TolvexTest::VRPageWindow::itemTexts;
namespace Window = TolvexTest::SSAPageWindow;

namespace {

const QString OPTIONS =
    QStringLiteral("SR=24000000,12000000000;PC=1020;BW=1,3,10,30,100,300,1000;RFI=0,-10,-20;RFO=-20,-14,0,5");
const QString FILTER_S11 = QStringLiteral("S11 text file (*.s1p)");
const QString HOLDER = QStringLiteral("Holder");

enum Mode { OFF = 0, MIN = 1, MAX = 2, AVER5 = 3, AVER10 = 4, AVER20 = 5 };

QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// Answers every colour dialog that opens while it lives: answer(dialog) picks and accepts or
// rejects. Counts the dialogs.
class ColorDialogAnswerer
{
public:
    explicit ColorDialogAnswerer(std::function<void(QColorDialog*)> answer) : _answer(std::move(answer))
    {
        QObject::connect(&_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog == _last)
                return;
            _last = dialog;
            ++_count;
            _initial = dialog->currentColor();
            _answer(dialog);
        });
        _timer.start(10);
    }
    int count() const { return _count; }
    QColor initial() const { return _initial; }

private:
    std::function<void(QColorDialog*)> _answer;
    QTimer _timer;
    QPointer<QColorDialog> _last;
    int _count = 0;
    QColor _initial;
};

} // namespace

class TestPCSSATraces : public QObject
{
    Q_OBJECT

    MainWindow* _window = nullptr;
    std::unique_ptr<SimulatedInstrument> _instrument;
    std::unique_ptr<TolvexTest::RecordingBoxPresenter> _boxes;
    QTemporaryDir _dir;

    Ui::MainWindow* ui() const { return _window->ui(); }
    static PCSSATraces* page() { return Window::page<PCSSATraces>(); }
    static SSSATraces& traces() { return SSSATraces::instance(); }
    static SSATracesStore* store() { return traces().getTracesStore(); }
    static ZData::SSA::DS::SSARangeSliced* range(ESSARangeNo no) { return SSSADataScan::instance().getScanRange(no); }
    QComboBox* modes() const { return ui()->comb_ssa_trace_holder; }
    QComboBox* markersSeries() const { return ui()->comb_ssa_add_mark_series; }
    QString path(const QString& name) const { return QDir(_dir.path()).filePath(name); }

    QList<SSATracesListEntry*> listedEntries() const
    {
        QList<SSATracesListEntry*> out;
        QVBoxLayout* list = ui()->vl_ssa_loaded_traces;
        for (int i = 0; i < list->count(); ++i)
            out << qobject_cast<SSATracesListEntry*>(list->itemAt(i)->widget());
        return out;
    }
    QList<int> entryIndexes() const
    {
        QList<int> out;
        for (SSATracesListEntry* entry : listedEntries())
            out << (entry ? entry->getIndex() : -2);
        return out;
    }
    // Every listed entry shows the store's trace at its own index, in display order.
    void verifyEntriesFollowTheStore(const QList<int>& indexes)
    {
        QCOMPARE(entryIndexes(), indexes);
        for (SSATracesListEntry* entry : listedEntries()) {
            QCOMPARE(entry->getTraceData(), store()->getTrace(entry->getIndex()));
            QVERIFY(entry->getTraceData() != store()->getTraceHolder());
            QVERIFY(!entry->isHidden());
        }
    }
    void saveToMemory(int times)
    {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(ui()->b_ssa_trace_save_memory, Qt::LeftButton);
    }
    void verifyButtons(bool load_and_memory, bool remove)
    {
        QCOMPARE(ui()->b_ssa_trace_load_file->isEnabled(), load_and_memory);
        QCOMPARE(ui()->b_ssa_trace_save_memory->isEnabled(), load_and_memory);
        QCOMPARE(ui()->b_ssa_remove_traces->isEnabled(), remove);
        QVERIFY(ui()->b_ssa_trace_save_file->isEnabled());
    }
    // The holder's save, refresh, palette label and colour button, as shown or hidden.
    QList<bool> holderControlsShown() const
    {
        return {!ui()->b_ssa_trace_holder_save_file->isHidden(), !ui()->b_ssa_trace_holder_refresh->isHidden(),
                !ui()->l_ssa_trace_holder_title_palette->isHidden(), !ui()->btn_ssa_trace_holder_color->isHidden()};
    }
    // The series lists: the markers page's list for new markers and each mark toolbox's list.
    QList<QComboBox*> seriesLists() const
    {
        QList<QComboBox*> lists{markersSeries()};
        for (auto* toolbox : Window::page<PCSSAMarkers>()->getToolboxesPool()->usedList())
            lists << toolbox->getSeriesChoice();
        return lists;
    }
    // Every series list mirrors the store: "main", then each entry's name, the holder's "Holder".
    void verifyEverySeriesListMirrorsTheStore()
    {
        QStringList expected{QStringLiteral("main")};
        for (int i = 0; i < store()->getTracesCount(); ++i)
            expected << (store()->getTrace(i) == store()->getTraceHolder() ? HOLDER : store()->getTrace(i)->getName());
        QVERIFY(seriesLists().size() >= 3); // the markers page's and two toolboxes
        for (QComboBox* list : seriesLists())
            QCOMPARE(itemTexts(list), expected);
    }
    // Two markers on the selected view, so two toolboxes follow the store.
    void twoMarkers()
    {
        auto* markers = Window::page<PCSSAMarkers>();
        QVERIFY(markers && markers->getChartView());
        while (markers->getToolboxesPool()->usedList().size() < 2) {
            const int before = markers->getToolboxesPool()->usedList().size();
            Window::type(ui()->le_ssa_add_mark_freq, QString::number(300 + 100 * before));
            QTest::mouseClick(ui()->b_ssa_add_mark_freq, Qt::LeftButton);
            QCOMPARE(markers->getToolboxesPool()->usedList().size(), before + 1);
        }
    }
    QStringList seriesWithoutHolder() const
    {
        QStringList texts = itemTexts(markersSeries());
        texts.removeAll(HOLDER);
        return texts;
    }
    // Types name into the open file dialog and accepts it.
    static bool typeAndAccept(QFileDialog* dialog, const QString& name)
    {
        if (!QTest::qWaitFor([dialog] { return dialog->isVisible(); }, TolvexTest::HANG_MS))
            return false;
        auto* name_edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name_edit)
            return false;
        name_edit->setText(name);
        QTest::keyClick(name_edit, Qt::Key_Return);
        return QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, TolvexTest::HANG_MS);
    }
    void useQtDialogs()
    {
        for (QFileDialog* dialog : {page()->getSaveDialog(), page()->getLoadDialog(), page()->getTraceHolderSaveDialog()})
            if (dialog)
                dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageOfTheSSAClass();
    void memoryTracesAndEntries();
    void removeTracesSwitchesTheHolderOff();
    void savesTakeTheSelectedViewsRange_data();
    void savesTakeTheSelectedViewsRange();
    void dialogs();
    void holderModes_data();
    void holderModes();
    void holderAmongTraces();
    void holderFullAtFiveTraces();
    void holderSavedToFile();
    void holderColor();
    void directoriesInTheProfile();
    void classSwitchesLeaveOneConnection();
};

void TestPCSSATraces::initTestCase()
{
    QVERIFY(_dir.isValid());
    _window = TolvexTest::VRPageWindow::create();
    QVERIFY(_window);
    QVERIFY(page());
    _boxes.reset(new TolvexTest::RecordingBoxPresenter());
    TolvexTest::SSASweepSession::resetForTest(3000);
    QVERIFY(Window::startInstrument(_window, _instrument, OPTIONS));
    range(ESSARangeNo::FIRST)->setStart(ZCommon::TFrequency::fromHz(24e6), true);
    range(ESSARangeNo::FIRST)->setStop(ZCommon::TFrequency::fromHz(1000e6), true);
    range(ESSARangeNo::SECOND)->setStart(ZCommon::TFrequency::fromHz(100e6), true);
    range(ESSARangeNo::SECOND)->setStop(ZCommon::TFrequency::fromHz(200e6), true);
    // Every range swept, so that a memory trace of any of them holds a spectrum.
    QVERIFY(TolvexTest::SSASweepSession::sweepSlices(8));
    QVERIFY(store());
    page()->mainMenuButton()->click();
}

void TestPCSSATraces::cleanupTestCase()
{
    TolvexTest::VRPageWindow::destroy(_window);
    _instrument.reset();
    _boxes.reset();
}

void TestPCSSATraces::init()
{
    modes()->setCurrentIndex(OFF);
    store()->clearTraces();
    useQtDialogs();
    QVERIFY(Window::select(_window, 0));
    twoMarkers();
}

void TestPCSSATraces::cleanup()
{
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
}

// Fourth of the class's pages: scan, generator, charts, traces, markers.
void TestPCSSATraces::pageOfTheSSAClass()
{
    const auto pages = UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::SSA);
    QStringList tags;
    for (auto* p : pages)
        tags << p->tag();
    QCOMPARE(tags, (QStringList{QStringLiteral("PCSSAScan"), QStringLiteral("PCSSAGenerator"), QStringLiteral("PCSSACharts"),
                                QStringLiteral("PCSSATraces"), QStringLiteral("PCSSAMarkers")}));
    QCOMPARE(page()->getPageIdx(), 8);
    QCOMPARE(page()->pageHeaderLabel()->text(), QStringLiteral("Traces"));
}

// Six memory traces fill the store: six entries from the pool, no widget made; one removed through
// its entry leaves five numbered 0..4.
void TestPCSSATraces::memoryTracesAndEntries()
{
    verifyButtons(true, false);
    const int widgets = QApplication::allWidgets().size();
    saveToMemory(6);
    QCOMPARE(store()->getTracesCount(), 6);
    verifyEntriesFollowTheStore({0, 1, 2, 3, 4, 5});
    for (SSATracesListEntry* entry : listedEntries()) {
        QVERIFY(entry->getNameLabel()->text().startsWith(QStringLiteral("mem_")));
        QVERIFY(!entry->getSaveButton()->isHidden());
    }
    verifyButtons(false, true);
    QCOMPARE(QApplication::allWidgets().size(), widgets);
    if (qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
        _window->grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath("ssa_traces.png"));

    SSATraceData* third = store()->getTrace(2);
    QTest::mouseClick(listedEntries().at(2)->getActionButton(), Qt::LeftButton);
    QCOMPARE(store()->getTracesCount(), 5);
    QVERIFY(!listedEntries().contains(nullptr));
    verifyEntriesFollowTheStore({0, 1, 2, 3, 4});
    for (SSATracesListEntry* entry : listedEntries())
        QVERIFY(entry->getTraceData() != third);
    verifyButtons(true, true);
    QCOMPARE(QApplication::allWidgets().size(), widgets);
}

// "Remove traces" with the holder at Minimum: nothing left, the mode back to Off, no "Holder".
void TestPCSSATraces::removeTracesSwitchesTheHolderOff()
{
    saveToMemory(2);
    modes()->setCurrentIndex(MIN);
    QVERIFY(traces().getTraceHolder());
    QCOMPARE(itemTexts(markersSeries()).count(HOLDER), 1);
    verifyEverySeriesListMirrorsTheStore();

    QTest::mouseClick(ui()->b_ssa_remove_traces, Qt::LeftButton);
    QVERIFY(ui()->vl_ssa_loaded_traces->isEmpty());
    QCOMPARE(store()->getTracesCount(), 0);
    QVERIFY(!traces().getTraceHolder());
    QCOMPARE(modes()->currentIndex(), int(OFF));
    QCOMPARE(traces().getTraceHolderMode(), quint8(SSSATraces::OFF));
    QVERIFY(!itemTexts(markersSeries()).contains(HOLDER));
    verifyEverySeriesListMirrorsTheStore();
    verifyButtons(true, false);
    QCOMPARE(holderControlsShown(), (QList<bool>{false, false, false, false}));

    // With the holder off already, no mode change runs.
    QSignalSpy holders(store(), &SSATracesStore::signalRemovingTraceHolder);
    saveToMemory(1);
    QTest::mouseClick(ui()->b_ssa_remove_traces, Qt::LeftButton);
    QCOMPARE(holders.count(), 0);
    verifyButtons(true, false);
}

// A save reads the range of the selected view (UL: FIRST, UR: SECOND).
void TestPCSSATraces::savesTakeTheSelectedViewsRange_data()
{
    QTest::addColumn<int>("corner");
    QTest::addColumn<double>("start_mhz");
    QTest::newRow("UL, FIRST") << 0 << 24.0;
    QTest::newRow("UR, SECOND") << 1 << 100.0;
}

void TestPCSSATraces::savesTakeTheSelectedViewsRange()
{
    QFETCH(int, corner);
    QFETCH(double, start_mhz);
    ZChart::SSA::ZSSAChartView* view = Window::select(_window, corner);
    QVERIFY(view);
    QCOMPARE(page()->selectedChartView(), view);

    saveToMemory(1);
    QCOMPARE(store()->getTracesCount(), 1);
    QCOMPARE(store()->getTrace(0)->getStart().toMHz(), start_mhz);

    QFileDialog* dialog = page()->getSaveDialog();
    dialog->setDirectory(_dir.path());
    QTest::mouseClick(ui()->b_ssa_trace_save_file, Qt::LeftButton);
    const QString name = QStringLiteral("view%1").arg(corner);
    QVERIFY(typeAndAccept(dialog, name));
    QTRY_VERIFY(QFileInfo::exists(path(name + ".s1p")));
    QCOMPARE(store()->getTracesCount(), 1); // a file save adds nothing
    QCOMPARE(canonical(dialog->directory().absolutePath()), canonical(_dir.path()));
    QCOMPARE(dialog->selectedFiles().value(0), path(name + ".s1p"));

    // Loaded back through the load dialog: an entry that shows the file's trace.
    QFileDialog* load = page()->getLoadDialog();
    load->setDirectory(_dir.path());
    QTest::mouseClick(ui()->b_ssa_trace_load_file, Qt::LeftButton);
    QVERIFY(typeAndAccept(load, name + ".s1p"));
    QCOMPARE(store()->getTracesCount(), 2);
    QCOMPARE(load->selectedFiles().value(0), path(name + ".s1p"));
    QCOMPARE(store()->getTrace(1)->getStart().toMHz(), start_mhz);
    verifyEntriesFollowTheStore({0, 1});
    QCOMPARE(listedEntries().at(1)->getNameLabel()->text(), name);
    QVERIFY(listedEntries().at(1)->getSaveButton()->isHidden());
}

// The save dialogs offer the S11 text file alone, the load dialog no filter; "s1p" for a bare name.
void TestPCSSATraces::dialogs()
{
    QFileDialog* save = page()->getSaveDialog();
    QFileDialog* load = page()->getLoadDialog();
    QFileDialog* holder = page()->getTraceHolderSaveDialog();
    QVERIFY(save && load && holder);
    QCOMPARE(save->nameFilters(), QStringList{FILTER_S11});
    QCOMPARE(save->selectedNameFilter(), FILTER_S11);
    QCOMPARE(save->defaultSuffix(), QStringLiteral("s1p"));
    QCOMPARE(save->windowTitle(), QStringLiteral("Save trace file"));
    QCOMPARE(load->windowTitle(), QStringLiteral("Load trace file"));
    QCOMPARE(load->fileMode(), QFileDialog::ExistingFile);
    QVERIFY(!load->nameFilters().contains(FILTER_S11));
    QCOMPARE(holder->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(holder->defaultSuffix(), QStringLiteral("s1p"));
    for (QFileDialog* dialog : {save, load, holder}) {
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QCOMPARE(dialog->parentWidget(), _window);
    }

    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
    QCOMPARE(save->nameFilters(), QStringList{QStringLiteral("Текстовый файл S11 (*.s1p)")});
    QCOMPARE(save->defaultSuffix(), QStringLiteral("s1p"));
    QCOMPARE(save->windowTitle(), QStringLiteral("Сохранить файл трассы"));
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    QCOMPARE(save->nameFilters(), QStringList{FILTER_S11});

    QTest::ignoreMessage(QtDebugMsg, "PCSSATraces >> save dialog wasn't accepted");
    page()->slotProcessTraceSaveFile(QDialog::Rejected);
    QTest::ignoreMessage(QtDebugMsg, "PCSSATraces >> load dialog wasn't accepted");
    page()->slotProcessTraceLoadFile(QDialog::Rejected);
}

// The holder's modes, from Off with two traces stored: the holder in the store, one "Holder" at the
// end of the markers page's series list while it is on, the trace entries untouched, the controls of
// the mode table.
void TestPCSSATraces::holderModes_data()
{
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<bool>("holder");
    QTest::addColumn<QList<bool>>("shown"); // save, refresh, palette label, colour button
    QTest::newRow("Minimum") << QList<int>{MIN} << true << QList<bool>{true, true, true, true};
    QTest::newRow("Maximum after Minimum") << QList<int>{MIN, MAX} << true << QList<bool>{true, true, true, true};
    QTest::newRow("Average 5") << QList<int>{AVER5} << true << QList<bool>{true, false, false, false};
    QTest::newRow("Average 10 after Maximum") << QList<int>{MAX, AVER10} << true << QList<bool>{true, false, false, false};
    QTest::newRow("Average 20") << QList<int>{AVER20} << true << QList<bool>{true, false, false, false};
    QTest::newRow("Off after Minimum") << QList<int>{MIN, OFF} << false << QList<bool>{false, false, false, false};
}

void TestPCSSATraces::holderModes()
{
    QFETCH(QList<int>, steps);
    QFETCH(bool, holder);
    QFETCH(QList<bool>, shown);
    saveToMemory(2);
    const QStringList series = seriesWithoutHolder();
    QSignalSpy loaded_holders(store(), &SSATracesStore::signalLoadedTraceHolder);
    for (int step : steps)
        modes()->setCurrentIndex(step);

    QCOMPARE(traces().getTraceHolderMode(), quint8(steps.last()));
    QCOMPARE(bool(traces().getTraceHolder()), holder);
    QCOMPARE(store()->getTracesCount(), holder ? 3 : 2);
    if (holder) {
        QCOMPARE(store()->getTrace(2), traces().getTraceHolder());
        QCOMPARE(itemTexts(markersSeries()).count(HOLDER), 1);
        QCOMPARE(itemTexts(markersSeries()).last(), HOLDER);
    } else {
        QVERIFY(!itemTexts(markersSeries()).contains(HOLDER));
    }
    // Each mode other than Off made one new holder.
    QCOMPARE(loaded_holders.count(), int(steps.size() - steps.count(OFF)));
    QCOMPARE(seriesWithoutHolder(), series);
    verifyEverySeriesListMirrorsTheStore();
    QCOMPARE(holderControlsShown(), shown);
    verifyEntriesFollowTheStore({0, 1});
    verifyButtons(true, true);

    // The colour button opens a dialog at Minimum and Maximum only.
    ColorDialogAnswerer answerer([](QColorDialog* dialog) { dialog->reject(); });
    QTest::mouseClick(ui()->btn_ssa_trace_holder_color, Qt::LeftButton);
    QCOMPARE(answerer.count(), (steps.last() == MIN || steps.last() == MAX) ? 1 : 0);
}

// Holder on after t0 and t1, then t2: the store holds t0, t1, holder, t2 and the entries keep store
// positions 0, 1, 3. Off tells the series lists the holder's series (3) before it goes, and the
// entries become 0, 1, 2; a removal with the holder in the middle moves only the entries above it.
void TestPCSSATraces::holderAmongTraces()
{
    saveToMemory(2);
    modes()->setCurrentIndex(MIN);
    saveToMemory(1);
    QCOMPARE(store()->getTracesCount(), 4);
    QCOMPARE(store()->getTrace(2), traces().getTraceHolder());
    verifyEntriesFollowTheStore({0, 1, 3});
    verifyEverySeriesListMirrorsTheStore(); // "main", t0, t1, "Holder", t2
    QCOMPARE(itemTexts(markersSeries()).indexOf(HOLDER), 3);

    // New markers on t2 (entry 4) and on the holder.
    auto* markers = Window::page<PCSSAMarkers>();
    ZChart::SSA::ZSSAChartView* view = markers->getChartView();
    markersSeries()->setCurrentIndex(4);
    QCOMPARE(view->getSelectedSeriesName(), store()->getTrace(3)->getName());
    markersSeries()->setCurrentIndex(3);
    QCOMPARE(view->getSelectedSeriesName(), HOLDER);
    markersSeries()->setCurrentIndex(0);

    QSignalSpy removing_holder(store(), &SSATracesStore::signalRemovingTraceHolder);
    QSignalSpy removed_holder(store(), &SSATracesStore::signalRemovedTraceHolder);
    connect(store(), &SSATracesStore::signalRemovingTraceHolder, this,
            [] { QVERIFY(traces().getTraceHolder()); }); // still in the store when the lists hear of it
    modes()->setCurrentIndex(OFF);
    QCOMPARE(removing_holder.count(), 1);
    QCOMPARE(removing_holder.first().first().toInt(), 3);
    QCOMPARE(removed_holder.count(), 1);
    QCOMPARE(removed_holder.first().first().toInt(), 2);
    disconnect(store(), &SSATracesStore::signalRemovingTraceHolder, this, nullptr);
    QCOMPARE(store()->getTracesCount(), 3);
    verifyEntriesFollowTheStore({0, 1, 2});
    QVERIFY(!itemTexts(markersSeries()).contains(HOLDER));
    verifyEverySeriesListMirrorsTheStore(); // "main", t0, t1, t2

    // t0, t1, t2, holder, t3; t0 removed through its entry: t1 0, t2 1, t3 3.
    modes()->setCurrentIndex(MAX);
    saveToMemory(1);
    verifyEntriesFollowTheStore({0, 1, 2, 4});
    SSATraceData* t3 = store()->getTrace(4);
    QTest::mouseClick(listedEntries().at(0)->getActionButton(), Qt::LeftButton);
    verifyEntriesFollowTheStore({0, 1, 3});
    QCOMPARE(listedEntries().last()->getTraceData(), t3);
    verifyEverySeriesListMirrorsTheStore();
    // t3's own entry removes t3, not the holder.
    QTest::mouseClick(listedEntries().last()->getActionButton(), Qt::LeftButton);
    QVERIFY(traces().getTraceHolder());
    QCOMPARE(store()->getTracesCount(), 3);
    verifyEntriesFollowTheStore({0, 1});
    verifyEverySeriesListMirrorsTheStore();
}

// With the holder on the store is full at five traces; switching it off makes room again.
void TestPCSSATraces::holderFullAtFiveTraces()
{
    saveToMemory(5);
    verifyButtons(true, true);
    modes()->setCurrentIndex(MAX);
    verifyButtons(false, true);
    modes()->setCurrentIndex(MIN);
    verifyButtons(false, true);
    modes()->setCurrentIndex(OFF);
    verifyButtons(true, true);
    QCOMPARE(store()->getTracesCount(), 5);

    // The holder alone: remove is enabled; Off empties the store.
    store()->clearTraces();
    modes()->setCurrentIndex(AVER5);
    verifyButtons(true, true);
    modes()->setCurrentIndex(OFF);
    verifyButtons(true, false);
}

// The holder's own dialog writes the holder's file and follows it.
void TestPCSSATraces::holderSavedToFile()
{
    modes()->setCurrentIndex(MAX);
    QVERIFY(TolvexTest::SSASweepSession::sweepSlices(4));
    QFileDialog* dialog = page()->getTraceHolderSaveDialog();
    dialog->setDirectory(_dir.path());
    QTest::mouseClick(ui()->b_ssa_trace_holder_save_file, Qt::LeftButton);
    QVERIFY(typeAndAccept(dialog, QStringLiteral("hold")));
    QTRY_VERIFY(QFileInfo::exists(path("hold.s1p")));
    QCOMPARE(dialog->selectedFiles().value(0), path("hold.s1p"));
    QCOMPARE(store()->getTracesCount(), 1); // the holder alone

    QTest::ignoreMessage(QtDebugMsg, "PCSSATraces >> save dialog wasn't accepted");
    page()->slotProcessTraceHolderSaveFile(QDialog::Rejected);
}

// At Maximum a picked colour becomes the service's custom colour (palette 4) and the button's; a
// cancelled dialog changes nothing.
void TestPCSSATraces::holderColor()
{
    traces().setTraceHolderCustomColorEnabled(false);
    traces().setTraceHolderPalette(0);
    ui()->btn_ssa_trace_holder_color->setStyleSheet(QString());
    modes()->setCurrentIndex(MAX);
    {
        ColorDialogAnswerer cancel([](QColorDialog* dialog) {
            dialog->setCurrentColor(QColor(QStringLiteral("#654321")));
            dialog->reject();
        });
        QTest::mouseClick(ui()->btn_ssa_trace_holder_color, Qt::LeftButton);
        QCOMPARE(cancel.count(), 1);
        QCOMPARE(cancel.initial(), QColor(QStringLiteral("#0abab5")));
    }
    QVERIFY(!traces().isTraceHolderCustomColorEnabled());
    QCOMPARE(traces().getTraceHolderPalette(), quint8(0));
    QCOMPARE(ui()->btn_ssa_trace_holder_color->styleSheet(), QString());

    {
        ColorDialogAnswerer pick([](QColorDialog* dialog) {
            dialog->setCurrentColor(QColor(QStringLiteral("#123456")));
            dialog->accept();
        });
        QTest::mouseClick(ui()->btn_ssa_trace_holder_color, Qt::LeftButton);
        QCOMPARE(pick.count(), 1);
    }
    QCOMPARE(traces().getTraceHolderCustomColor(), QColor(QStringLiteral("#123456")));
    QVERIFY(traces().isTraceHolderCustomColorEnabled());
    QCOMPARE(traces().getTraceHolderPalette(), quint8(SSSATraces::CUSTOM_PALETTE));
    QCOMPARE(ui()->btn_ssa_trace_holder_color->styleSheet(),
             QStringLiteral("QPushButton { background-color: #123456; }"));

    // The next dialog starts from the custom colour.
    ColorDialogAnswerer again([](QColorDialog* dialog) { dialog->reject(); });
    QTest::mouseClick(ui()->btn_ssa_trace_holder_color, Qt::LeftButton);
    QCOMPARE(again.initial(), QColor(QStringLiteral("#123456")));
    QCOMPARE(traces().getTraceHolderCustomColor(), QColor(QStringLiteral("#123456")));
}

// The directories in General as canonical paths; a lost save directory falls back to the traces
// directory for both save dialogs; a restore hides the holder controls whatever the mode.
void TestPCSSATraces::directoriesInTheProfile()
{
    ZCore::ZSettings* current = ZCore::MSettings::instance().currentSettings();
    QVERIFY(current);
    const QString traces_dir = store()->getTracesDir();
    QTemporaryDir save_dir;
    QTemporaryDir load_dir;
    page()->getSaveDialog()->setDirectory(save_dir.path() + QStringLiteral("/."));
    page()->getLoadDialog()->setDirectory(load_dir.path());
    page()->saveSettings();
    current->beginGroup(QStringLiteral("General"));
    QCOMPARE(current->value(QStringLiteral("trace_save_path")).as<QString>(QString()), canonical(save_dir.path()));
    QCOMPARE(current->value(QStringLiteral("trace_load_path")).as<QString>(QString()), canonical(load_dir.path()));
    current->endGroup();

    page()->restoreSettings();
    QCOMPARE(canonical(page()->getTraceHolderSaveDialog()->directory().absolutePath()), canonical(save_dir.path()));

    modes()->setCurrentIndex(MAX);
    QVERIFY(save_dir.remove());
    QTest::ignoreMessage(QtInfoMsg, "PCSSATraces >> restoreSettings");
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable("PCSSATraces >> dir for trace_save_path cannot be accessed. "
                                    "Falling back to default path: "
                                    + traces_dir));
    page()->restoreSettings();
    QCOMPARE(canonical(page()->getSaveDialog()->directory().absolutePath()), canonical(traces_dir));
    QCOMPARE(canonical(page()->getTraceHolderSaveDialog()->directory().absolutePath()), canonical(traces_dir));
    QCOMPARE(canonical(page()->getLoadDialog()->directory().absolutePath()), canonical(load_dir.path()));
    QCOMPARE(holderControlsShown(), (QList<bool>{false, false, false, false}));
    modes()->setCurrentIndex(MIN);
    QCOMPARE(holderControlsShown(), (QList<bool>{true, true, true, true}));
}

// Away from the class and back twice: the page follows the new store, and one mode change makes one
// holder, one colour click opens one dialog.
void TestPCSSATraces::classSwitchesLeaveOneConnection()
{
    saveToMemory(6);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(Window::loadAndAwaitSelection([] {
            ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
            ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::SSA);
            return true;
        }));
        QVERIFY(page()->getSaveDialog());
    }
    useQtDialogs();
    QVERIFY(store());
    verifyEntriesFollowTheStore(QList<int>());
    verifyButtons(true, false);
    QCOMPARE(page()->mainMenuButton()->isEnabled(), true);

    modes()->setCurrentIndex(OFF);
    saveToMemory(1);
    verifyEntriesFollowTheStore({0});
    QSignalSpy loaded_holders(store(), &SSATracesStore::signalLoadedTraceHolder);
    modes()->setCurrentIndex(MAX);
    QCOMPARE(loaded_holders.count(), 1);
    QCOMPARE(itemTexts(markersSeries()).count(HOLDER), 1);
    ColorDialogAnswerer answerer([](QColorDialog* dialog) { dialog->reject(); });
    QTest::mouseClick(ui()->btn_ssa_trace_holder_color, Qt::LeftButton);
    QCOMPARE(answerer.count(), 1);
    QSignalSpy removing_holder(store(), &SSATracesStore::signalRemovingTraceHolder);
    modes()->setCurrentIndex(OFF);
    QCOMPARE(removing_holder.count(), 1);
}

TOLVEX_TEST_MAIN(TestPCSSATraces)
#include "tst_pcssatraces.moc"
