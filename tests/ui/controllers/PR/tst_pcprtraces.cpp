// The PR traces page on the real main window with the real PR services: memory traces through the
// page's buttons, entries handed out and taken back, the save and load dialogs driven as Qt's own
// file dialogs, and the page's directory keys in the class profile.

#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"
#include "ui/components/PR/prtraceslistentry.h"
#include "ui/controllers/PR/pcprtraces.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

using Controller::PR::PCPRTraces;
using Ui::Components::PR::PRTracesListEntry;
using ZData::EDeviceClasses;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRDataScan;
using ZData::PR::SPRTraces;
using ZData::PR::TrM::PRTracesStore;

namespace {

const QString FILTER_ALL = QStringLiteral("All files (*)");
const QString FILTER_S11 = QStringLiteral("S11 text file (*.s1p)");
const QString FILTER_S21_ONLY = QStringLiteral("S21-only text file (*.s21p)");
const QString FILTER_S2P = QStringLiteral("S21 text file (*.s2p)");

QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

class TestPCPRTraces : public QObject
{
    Q_OBJECT

    MainWindow* _window = nullptr;
    PCPRTraces* _page = nullptr;
    QTemporaryDir _dir;

    Ui::MainWindow* ui() { return _window->ui(); }
    PRTracesStore* store() { return SPRTraces::instance().getTracesStore(); }
    QVBoxLayout* list() { return ui()->vl_pr_loaded_traces; }

    // The entries in the list layout, top to bottom.
    QList<PRTracesListEntry*> listedEntries()
    {
        QList<PRTracesListEntry*> out;
        for (int i = 0; i < list()->count(); ++i)
            out << qobject_cast<PRTracesListEntry*>(list()->itemAt(i)->widget());
        return out;
    }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    void saveToMemory(int times)
    {
        for (int i = 0; i < times; ++i)
            click(ui()->b_pr_trace_save_memory);
    }

    // Every listed entry shows the store's trace at its own position, and is visible.
    void verifyEntriesFollowTheStore()
    {
        const QList<PRTracesListEntry*> entries = listedEntries();
        QCOMPARE(entries.size(), store()->getTracesCount());
        QCOMPARE(_page->getEntriesPool()->usedList(), entries);
        for (int k = 0; k < entries.size(); ++k) {
            QVERIFY(entries.at(k));
            QCOMPARE(entries.at(k)->getIndex(), k);
            QCOMPARE(entries.at(k)->getTraceData(), store()->getTrace(k));
            QVERIFY(!entries.at(k)->isHidden());
        }
    }

    void verifyButtons(bool load_and_memory, bool remove)
    {
        QCOMPARE(ui()->b_pr_trace_load_file->isEnabled(), load_and_memory);
        QCOMPARE(ui()->b_pr_trace_save_memory->isEnabled(), load_and_memory);
        QCOMPARE(ui()->b_pr_remove_traces->isEnabled(), remove);
        QVERIFY(ui()->b_pr_trace_save_file->isEnabled());
    }

    void loadPage()
    {
        QVERIFY(_page->load());
        _page->getSaveDialog()->setOption(QFileDialog::DontUseNativeDialog, true);
        _page->getLoadDialog()->setOption(QFileDialog::DontUseNativeDialog, true);
    }

    // Types name into the open dialog's file field and confirms it.
    void acceptWithName(QFileDialog* dialog, const QString& name)
    {
        QTRY_VERIFY(dialog->isVisible());
        auto* name_edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name_edit);
        name_edit->setText(name);
        QTest::keyClick(name_edit, Qt::Key_Return);
        QTRY_VERIFY(!dialog->isVisible());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        QVERIFY(ZCore::MLocalization::instance().init());
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        QVERIFY(ZCore::MSettings::instance().init());
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        QVERIFY(store());
        _window = new MainWindow();
        _page = new PCPRTraces(_window, ui()->p_pr_traces, QStringLiteral("nb_pmain_traces"));
        _page->initDependencies();
        _page->initPage();
        loadPage();
        _window->show();
    }

    void cleanupTestCase()
    {
        _page->unload();
        delete _page;
        delete _window;
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    void init()
    {
        SPRDataScan::instance().setActiveChannel(EPRScanChannels::S11);
        store()->clearTraces();
    }

    void loadedPage()
    {
        QCOMPARE(_page->tag(), QStringLiteral("PCPRTraces"));
        QCOMPARE(_page->getEntriesPool()->freeList().size(), 6);
        QVERIFY(list()->isEmpty());
        QFileDialog* save = _page->getSaveDialog();
        QFileDialog* load = _page->getLoadDialog();
        QCOMPARE(save->parent(), _window);
        QCOMPARE(save->windowTitle(), QStringLiteral("Save trace file"));
        QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(save->fileMode(), QFileDialog::AnyFile);
        QVERIFY(!save->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(load->windowTitle(), QStringLiteral("Load trace file"));
        QCOMPARE(load->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(load->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(load->windowModality(), Qt::ApplicationModal);
    }

    // Six memory traces fill the store; removing any one (through its own entry) renumbers the rest
    // in display order and enables loading again; removing all empties the list.
    void sixTracesAndRemovals_data()
    {
        QTest::addColumn<int>("removed");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 2;
        QTest::newRow("last") << 5;
    }
    void sixTracesAndRemovals()
    {
        QFETCH(int, removed);
        verifyButtons(true, false);
        saveToMemory(6);
        QCOMPARE(store()->getTracesCount(), 6);
        verifyEntriesFollowTheStore();
        verifyButtons(false, true);
        QVERIFY(_page->getEntriesPool()->freeList().isEmpty());

        PRTracesListEntry* gone = listedEntries().at(removed);
        const QString kept_name = store()->getTrace(removed == 0 ? 1 : 0)->getName();
        click(gone->getActionButton());
        QCOMPARE(store()->getTracesCount(), 5);
        QVERIFY(!listedEntries().contains(gone));
        QCOMPARE(gone->getIndex(), -1);
        QVERIFY(gone->isHidden());
        verifyEntriesFollowTheStore();
        QCOMPARE(listedEntries().at(0)->getNameLabel()->text(), kept_name);
        verifyButtons(true, true);

        click(ui()->b_pr_remove_traces);
        QVERIFY(store()->isEmpty());
        QVERIFY(list()->isEmpty());
        QVERIFY(_page->getEntriesPool()->usedList().isEmpty());
        QCOMPARE(_page->getEntriesPool()->freeList().size(), 6);
        verifyButtons(true, false);

        // The pool hands the entries out again.
        saveToMemory(2);
        verifyEntriesFollowTheStore();
    }

    // A removal the page has no entry for changes nothing.
    void removingUnknownIndex()
    {
        saveToMemory(6);
        _page->slotRemovingTrace(7);
        _page->slotRemovingTrace(-1);
        verifyEntriesFollowTheStore();
        verifyButtons(false, true);
    }

    // The save dialog offers what the swept channel can fill, and a name without suffix takes the
    // suffix of the selected type.
    void saveFiltersFollowTheChannel_data()
    {
        QTest::addColumn<EPRScanChannels>("channel");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("S11") << EPRScanChannels::S11 << QStringList{FILTER_S11} << FILTER_S11 << "s1p";
        QTest::newRow("S21") << EPRScanChannels::S21 << QStringList{FILTER_S21_ONLY} << FILTER_S21_ONLY << "s21p";
        QTest::newRow("both") << EPRScanChannels::S11_S21 << QStringList{FILTER_S11, FILTER_S21_ONLY, FILTER_S2P}
                              << FILTER_S2P << "s2p";
    }
    void saveFiltersFollowTheChannel()
    {
        QFETCH(EPRScanChannels, channel);
        QFETCH(QStringList, filters);
        QFETCH(QString, selected);
        QFETCH(QString, suffix);
        SPRDataScan::instance().setActiveChannel(channel);
        QFileDialog* dialog = _page->getSaveDialog();
        QCOMPARE(dialog->nameFilters(), filters);
        QCOMPARE(dialog->selectedNameFilter(), selected);

        dialog->setDirectory(_dir.path());
        const QString name = QStringLiteral("sweep_%1").arg(suffix);
        const QString path = QDir(_dir.path()).filePath(name + QLatin1Char('.') + suffix);
        QSignalSpy finished(dialog, &QFileDialog::finished);
        click(ui()->b_pr_trace_save_file);
        QCOMPARE(dialog->defaultSuffix(), suffix);
        acceptWithName(dialog, name);
        QTRY_COMPARE(finished.count(), 1);
        // The name the traces service was handed carries the type's suffix.
        QCOMPARE(dialog->selectedFiles().value(0), path);
        QCOMPARE(dialog->directory().absolutePath(), canonical(_dir.path()));
        QVERIFY(store()->isEmpty()); // a file save keeps nothing in memory
    }

    // The user's pick brings its suffix; a filter the page does not know keeps "s1p".
    void pickedFilterSuffix()
    {
        SPRDataScan::instance().setActiveChannel(EPRScanChannels::S11_S21);
        QFileDialog* dialog = _page->getSaveDialog();
        Q_EMIT dialog->filterSelected(FILTER_S21_ONLY);
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("s21p"));
        Q_EMIT dialog->filterSelected(FILTER_ALL);
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("s1p"));
    }

    // The load dialog offers every type with "All files" selected, also after a change of language,
    // and the save dialog still finds the suffixes of the new language's filters.
    void loadFiltersAndLanguage()
    {
        const QStringList all{FILTER_ALL, FILTER_S11, FILTER_S21_ONLY, FILTER_S2P};
        QFileDialog* load = _page->getLoadDialog();
        QCOMPARE(load->nameFilters(), all);
        QCOMPARE(load->selectedNameFilter(), FILTER_ALL);

        SPRDataScan::instance().setActiveChannel(EPRScanChannels::S11_S21);
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
        const QStringList ru = load->nameFilters();
        QCOMPARE(ru.size(), 4);
        QVERIFY(ru != all);
        QCOMPARE(load->selectedNameFilter(), ru.first());
        QCOMPARE(load->windowTitle(), QStringLiteral("Загрузить файл трассы"));
        QFileDialog* save = _page->getSaveDialog();
        QCOMPARE(save->nameFilters(), ru.mid(1));
        QCOMPARE(save->defaultSuffix(), QStringLiteral("s2p"));
        Q_EMIT save->filterSelected(ru.at(2));
        QCOMPARE(save->defaultSuffix(), QStringLiteral("s21p"));

        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        QCOMPARE(load->nameFilters(), all);
        QCOMPARE(load->selectedNameFilter(), FILTER_ALL);
    }

    // A trace file chosen in the load dialog lands in the store and in the list; the dialog moves
    // to the file. A cancelled dialog changes nothing.
    void loadThroughTheDialog()
    {
        const QString path = QDir(_dir.path()).filePath(QStringLiteral("antenna.s1p"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("!Start (Hz):      1000000000.000000\n"
                       "!Stop (Hz):       2000000000.000000\n"
                       "!Points:          2\n"
                       "!Bandwidth (Hz):  10000\n"
                       "!Data:\n"
                       "# Hz S RI R 50\n"
                       "1000000000\t0.500000\t-0.250000\n"
                       "2000000000\t0.500000\t-0.250000\n");
        }
        QFileDialog* load = _page->getLoadDialog();
        load->setDirectory(QDir::tempPath());
        const QString before = load->directory().absolutePath();

        click(ui()->b_pr_trace_load_file);
        QTRY_VERIFY(load->isVisible());
        QTest::ignoreMessage(QtDebugMsg, "PCPRTraces >> load dialog wasn't accepted");
        load->reject();
        QCOMPARE(load->directory().absolutePath(), before);
        QVERIFY(store()->isEmpty());

        click(ui()->b_pr_trace_load_file);
        acceptWithName(load, path);
        QTRY_COMPARE(store()->getTracesCount(), 1);
        verifyEntriesFollowTheStore();
        QVERIFY(listedEntries().at(0)->getNameLabel()->text().startsWith(QStringLiteral("antenna")));
        QCOMPARE(load->directory().absolutePath(), canonical(_dir.path()));
        verifyButtons(true, true);
    }

    // Settings: defaults are the traces directory, saving writes the dialogs' canonical
    // directories, and a deleted directory falls back to the traces directory with a warning.
    void directoriesInTheProfile()
    {
        ZCore::ZSettings* current = ZCore::MSettings::instance().currentSettings();
        QVERIFY(current);
        const QString traces_dir = store()->getTracesDir();

        _page->generateDefaultSettings();
        current->beginGroup(QStringLiteral("General"));
        QCOMPARE(current->value(QStringLiteral("trace_save_path")).as<QString>(QString()), traces_dir);
        QCOMPARE(current->value(QStringLiteral("trace_load_path")).as<QString>(QString()), traces_dir);
        current->endGroup();

        QTemporaryDir save_dir;
        QTemporaryDir load_dir;
        _page->getSaveDialog()->setDirectory(save_dir.path());
        _page->getLoadDialog()->setDirectory(load_dir.path());
        _page->saveSettings();
        current->beginGroup(QStringLiteral("General"));
        QCOMPARE(current->value(QStringLiteral("trace_save_path")).as<QString>(QString()), canonical(save_dir.path()));
        QCOMPARE(current->value(QStringLiteral("trace_load_path")).as<QString>(QString()), canonical(load_dir.path()));
        current->endGroup();

        // Restore with the save directory gone: it falls back, the load directory stays.
        _page->getSaveDialog()->setDirectory(QDir::tempPath());
        _page->getLoadDialog()->setDirectory(QDir::tempPath());
        QVERIFY(save_dir.remove());
        QTest::ignoreMessage(QtInfoMsg, "PCPRTraces >> restoreSettings");
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable("PCPRTraces >> dir for trace_save_path cannot be accessed. "
                                        "Falling back to default path: "
                                        + traces_dir));
        _page->restoreSettings();
        QCOMPARE(canonical(_page->getSaveDialog()->directory().absolutePath()), canonical(traces_dir));
        QCOMPARE(_page->getLoadDialog()->directory().absolutePath(), canonical(load_dir.path()));
        // The free entries' own save dialogs open where the page's does, not in the lost directory.
        QCOMPARE(_page->getEntriesPool()->freeList().size(), 6);
        for (PRTracesListEntry* entry : _page->getEntriesPool()->freeList())
            QCOMPARE(canonical(entry->getSaveDialog()->directory().absolutePath()), canonical(traces_dir));
    }

    void cwModeDisablesTheMenuButton()
    {
        QPushButton* menu = _page->mainMenuButton();
        QVERIFY(menu);
        _page->slotChangedUseCWMode(true);
        QVERIFY(!menu->isEnabled());
        _page->slotChangedUseCWMode(false);
        QVERIFY(menu->isEnabled());
    }

    // A class switch with a full store: the new store is empty, and the page, loaded again, sets
    // its buttons from it and hands out entries from a new pool.
    void reloadAfterFullStore()
    {
        saveToMemory(6);
        verifyButtons(false, true);
        _page->unload();
        QVERIFY(list()->isEmpty());
        QVERIFY(!_page->getSaveDialog());
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        QVERIFY(store());
        loadPage();
        verifyButtons(true, false);
        saveToMemory(1);
        verifyEntriesFollowTheStore();
        verifyButtons(true, true);
    }
};

TOLVEX_TEST_MAIN(TestPCPRTraces)
#include "tst_pcprtraces.moc"
