// The VR traces page on the real main window with the real UI configurator and VR services: memory
// traces through the page's buttons, rows handed out and taken back without new widgets, the save and
// load dialogs' filters, the page's directory keys in the class profile, and repeated class switches.

#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "tests/support/testmain.h"
#include "ui/components/VR/vrtraceslistentry.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/VR/pcvrcharts.h"
#include "ui/controllers/VR/pcvrmarkers.h"
#include "ui/controllers/VR/pcvrtraces.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

using Controller::VR::PCVRTraces;
using Ui::Components::VR::VRTracesListEntry;
using ZData::EDeviceClasses;
using ZData::VR::SVRTraces;
using ZData::VR::TrM::VRTracesStore;

namespace {

// Must equal exactly the English text the page gives its load dialog's catch-all filter, since the
// test compares whole filter lists.
const QString FILTER_ALL = QStringLiteral("All files (*)");
// Must equal the English text of the page's one save filter, which is also the filter the load
// dialog starts with.
const QString FILTER_S11 = QStringLiteral("S11 text file (*.s1p)");

// Two paths that reach the same directory through different links compare equal once resolved. A
// path that no longer exists gives an empty string.
QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

// One window, page and trace store serve every test function, and QTest runs them in declaration
// order. init() resets only the store, so the language, dialog directories and class left by one
// test carry into the next.
class TestPCVRTraces : public QObject
{
    Q_OBJECT

    MainWindow* _window = nullptr;

    Ui::MainWindow* ui() const { return _window->ui(); }
    // Fetched from the service on each call instead of being kept, so that after class switches
    // the tests see the store then in place.
    static VRTracesStore* store() { return SVRTraces::instance().getTracesStore(); }
    template <typename T>
    static T* controller()
    {
        // Looks only among controllers registered for the VNA_VR class and returns the first of
        // type T, or nullptr if none matches.
        for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::VNA_VR))
            if (auto* p = qobject_cast<T*>(c))
                return p;
        return nullptr;
    }
    static PCVRTraces* page() { return controller<PCVRTraces>(); }
    // Loading a preset switches the application to that device class.
    static void switchClass(EDeviceClasses c) { ZCore::AppConfigurator::instance().loadPreset(c); }
    // The layout the page fills with one row per stored trace.
    QVBoxLayout* list() const { return ui()->vl_vr_loaded_traces; }

    QList<VRTracesListEntry*> listedRows() const
    {
        QList<VRTracesListEntry*> out;
        // An item without a widget, such as a spacer, gives nullptr here. verifyRowsFollowTheStore
        // then fails on it instead of skipping it.
        for (int i = 0; i < list()->count(); ++i)
            out << qobject_cast<VRTracesListEntry*>(list()->itemAt(i)->widget());
        return out;
    }
    void saveToMemory(int times)
    {
        // Each click stores one more memory trace; after six clicks the store holds six.
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(ui()->b_vr_trace_save_memory, Qt::LeftButton);
    }
    // A failing QCOMPARE inside this helper returns from the helper only, so the calling test
    // records the failure and keeps running.
    void verifyButtons(bool load_and_memory, bool remove)
    {
        QCOMPARE(ui()->b_vr_trace_load_file->isEnabled(), load_and_memory);
        QCOMPARE(ui()->b_vr_trace_save_memory->isEnabled(), load_and_memory);
        QCOMPARE(ui()->b_vr_remove_traces->isEnabled(), remove);
    }
    // Every listed row shows the store's trace at its own position.
    void verifyRowsFollowTheStore()
    {
        const QList<VRTracesListEntry*> rows = listedRows();
        // Equal counts show that no row is left over after a removal and none is missing after an
        // addition.
        QCOMPARE(rows.size(), store()->getTracesCount());
        for (int k = 0; k < rows.size(); ++k) {
            QVERIFY(rows.at(k));
            QCOMPARE(rows.at(k)->getIndex(), k);
            // The row must hold the very trace the store gives at position k, not one at a stale
            // position.
            QCOMPARE(rows.at(k)->getTraceData(), store()->getTrace(k));
            QVERIFY(!rows.at(k)->isHidden());
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Localization comes first, with English loaded, so that the texts compared in later tests
        // are the English ones.
        QVERIFY(ZCore::MLocalization::instance().init());
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        QVERIFY(ZCore::MSettings::instance().init());
        QVERIFY(UI::UIConfig::PFCharts::instance().init());
        QVERIFY(UI::UIConfig::ChartsRepo::instance().init());
        _window = new MainWindow();
        // The controller lists need the window's widgets, so the window is built before they are
        // populated and before the UI configurator starts.
        UI::UIConfig::PgControllersRepo::instance().populateLists(_window);
        QVERIFY(UI::UIConfigurator::instance().init());
        switchClass(EDeviceClasses::DEFAULT);
        // The class is entered through a switch from DEFAULT, the same path classSwitches takes
        // later.
        switchClass(EDeviceClasses::VNA_VR);
        QVERIFY(page());
        QVERIFY(store());
        _window->resize(1400, 900);
        _window->show();
        // Opens the traces page through its menu button, as a user would reach it.
        page()->mainMenuButton()->click();
    }

    void cleanupTestCase()
    {
        // The controllers are released before the window whose widgets they use is deleted.
        UI::UIConfigurator::instance().releaseControllers();
        switchClass(EDeviceClasses::DEFAULT);
        delete _window;
    }

    // Runs before each test function, so each starts with an empty store and the page in its
    // empty-state buttons.
    void init() { store()->clearTraces(); }

    void memoryTracesAndRows()
    {
        verifyButtons(true, false);
        // Baseline taken before any trace exists. Matching it after six traces shows that the rows
        // came from widgets that already existed.
        const int widgets = QApplication::allWidgets().size();
        saveToMemory(6);
        QCOMPARE(store()->getTracesCount(), 6);
        verifyRowsFollowTheStore();
        // With six traces stored, loading and saving to memory are off and only removal is on.
        verifyButtons(false, true);
        QCOMPARE(QApplication::allWidgets().size(), widgets);
        // With TOLVEX_SAVE_GRABS=<folder> set, keeps a picture of the page for a look by eye.
        if (qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
            _window->grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath("vr_traces.png"));

        // Removing from the end first keeps index 4 valid for the second call.
        store()->removeTrace(5);
        store()->removeTrace(4);
        // At four traces, loading and saving to memory are on again.
        verifyButtons(true, true);
        store()->removeTrace(2); // of four: the rows are numbered 0..2 again
        QCOMPARE(listedRows().size(), 3);
        verifyRowsFollowTheStore();

        // The remove-all button empties the store through the page. The list must then be empty
        // and the widget count back at the baseline, so no row widget was created or deleted along
        // the way.
        QTest::mouseClick(ui()->b_vr_remove_traces, Qt::LeftButton);
        QVERIFY(list()->isEmpty());
        verifyButtons(true, false);
        QCOMPARE(QApplication::allWidgets().size(), widgets);
    }

    void dialogFilters()
    {
        QFileDialog* save = page()->getSaveDialog();
        QFileDialog* load = page()->getLoadDialog();
        QVERIFY(save && load);
        QCOMPARE(save->nameFilters(), QStringList{FILTER_S11});
        // With a default suffix, a file name typed without an extension is saved as .s1p.
        QCOMPARE(save->defaultSuffix(), QStringLiteral("s1p"));
        // The catch-all filter comes first in the list, but the S11 filter is the one preselected.
        QCOMPARE(load->nameFilters(), (QStringList{FILTER_ALL, FILTER_S11}));
        QCOMPARE(load->selectedNameFilter(), FILTER_S11);
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
        // The Russian texts are not compared literally. The test checks that the save dialog still
        // has one filter and that the load dialog still selects the second entry.
        QCOMPARE(save->nameFilters().size(), 1);
        QCOMPARE(load->selectedNameFilter(), load->nameFilters().value(1));
        // English is restored because later tests compare untranslated texts.
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        QCOMPARE(save->nameFilters(), QStringList{FILTER_S11});
    }

    void directoriesInTheProfile()
    {
        ZCore::ZSettings* current = ZCore::MSettings::instance().currentSettings();
        QVERIFY(current);
        // The store's traces directory is the fallback restoreSettings uses when a saved directory
        // is gone.
        const QString traces_dir = store()->getTracesDir();
        QTemporaryDir save_dir;
        QTemporaryDir load_dir;
        page()->getSaveDialog()->setDirectory(save_dir.path());
        page()->getLoadDialog()->setDirectory(load_dir.path());
        // Writes both dialog directories into the General group of the current profile as
        // canonical paths. A missing key would read as an empty string and fail the comparison.
        page()->saveSettings();
        current->beginGroup(QStringLiteral("General"));
        QCOMPARE(current->value(QStringLiteral("trace_save_path")).as<QString>(QString()), canonical(save_dir.path()));
        QCOMPARE(current->value(QStringLiteral("trace_load_path")).as<QString>(QString()), canonical(load_dir.path()));
        current->endGroup();

        // Deleting the load directory makes its saved path unusable on restore.
        QVERIFY(load_dir.remove());
        // QTest fails the test if an ignored message is not emitted. The warning must therefore
        // match exactly, including the fallback path.
        QTest::ignoreMessage(QtInfoMsg, "PCVRTraces >> restoreSettings");
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable("PCVRTraces >> dir for trace_load_path cannot be accessed. "
                                        "Falling back to default path: "
                                        + traces_dir));
        page()->restoreSettings();
        QCOMPARE(canonical(page()->getLoadDialog()->directory().absolutePath()), canonical(traces_dir));
        // The save directory still exists, so it is restored unchanged.
        QCOMPARE(canonical(page()->getSaveDialog()->directory().absolutePath()), canonical(save_dir.path()));
    }

    // Away and back twice: the buttons follow the new store, one trace gives one row here, one on the
    // plots page and one more item in the markers page's series list.
    void classSwitches()
    {
        // The six traces are stored before the switches, so leaving the class happens with a full
        // store.
        saveToMemory(6);
        for (int i = 0; i < 2; ++i) {
            switchClass(EDeviceClasses::DEFAULT);
            // While the DEFAULT class is active, the VR page's controller still exists but has no
            // save dialog.
            QVERIFY(!page()->getSaveDialog());
            switchClass(EDeviceClasses::VNA_VR);
        }
        QVERIFY(store());
        store()->clearTraces();
        // After the switches the store is emptied again, and the buttons must show the empty state
        // for the store now in place.
        verifyButtons(true, false);
        auto* trace = new ZData::VR::TrM::VRTraceData(2, ZCommon::TFrequency::fromHz(1e9), ZCommon::TFrequency::fromHz(3e9));
        // Two scan points, at the range's two ends, 1e9 Hz and 3e9 Hz.
        trace->getChannelData() << ZData::TScanPoint(1000000000, {0.5f, 0.1f}) << ZData::TScanPoint(3000000000, {0.2f, 0.3f});
        trace->setMemoryName();
        QVERIFY(store()->addTrace(trace));
        QCOMPARE(listedRows().size(), 1);
        verifyRowsFollowTheStore();
        _window->chartViews().at(1)->select();
        _window->chartViews().at(0)->select();
        // After the selection has moved to view 1 and then to view 0, the charts controller holds
        // one used entry for the single trace.
        QCOMPARE(controller<Controller::VR::PCVRCharts>()->usedTraceEntries().size(), 1);
        QCOMPARE(ui()->comb_vr_add_mark_series->count(), 2);
        // Leaves the store empty for teardown.
        store()->clearTraces();
    }
};

TOLVEX_TEST_MAIN(TestPCVRTraces)
#include "tst_pcvrtraces.moc"
