// The PR trace-list entry with the real traces service: trace files written by the test and memory
// traces in the store, the save dialog driven as Qt's own (non-native) file dialog, pooled entries.

#include "core/common/objectpool.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "tests/support/catalogue.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"
#include "ui/components/PR/prtraceslistentry.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using ZData::EDeviceClasses;
using ZData::TScanPoint;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRTraces;
using ZData::PR::TrM::PRTraceData;
using ZData::PR::TrM::PRTracesStore;
using Ui::Components::PR::PRTracesListEntry;

namespace {

// A memory trace with points on the given channels.
PRTraceData* memoryTrace(bool s11, bool s21)
{
    // Both the span and the loop below use 1 and 2 GHz, so each channel asked for gets exactly two
    // points and a channel not asked for stays empty; the tests expect the offered file types to
    // follow which channels hold points.
    auto* trace = new PRTraceData(2, ZCommon::TFrequency::fromHz(1e9), ZCommon::TFrequency::fromHz(2e9));
    trace->setChannelsCount(2);
    trace->setBandwidth(1000);
    trace->setRefResist(50);
    for (quint64 f : {quint64(1000000000), quint64(2000000000)}) {
        if (s11)
            trace->getChannelData(EPRScanChannels::S11).append(TScanPoint(f, {0.5f, -0.25f}));
        if (s21)
            trace->getChannelData(EPRScanChannels::S21).append(TScanPoint(f, {0.125f, 0.75f}));
    }
    // The tests compare the row's label with whatever name this sets, never with fixed text.
    trace->setMemoryName();
    return trace;
}

// These must equal the dialog's English texts character for character, since nameFilters() and
// selectedNameFilter() are compared as strings under the English catalogue loaded in initTestCase.
const QString FILTER_S11 = QStringLiteral("S11 text file (*.s1p)");
const QString FILTER_S21_ONLY = QStringLiteral("S21-only text file (*.s21p)");
const QString FILTER_S2P = QStringLiteral("S21 text file (*.s2p)");

} // namespace

// Each test builds its own entry, while the traces store is shared through the SPRTraces
// singleton; init() empties it before every test, so getTrace(0) always refers to the trace that
// test added first.
class TestPRTracesListEntry : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::ScopedCatalogue> _catalogue;
    // The folder lasts for the whole test case; saveThroughTheDialog writes antenna.s1p there, and
    // refusedSaveKeepsTheButton checks that bad.txt never appears in it.
    QTemporaryDir _dir;

    PRTracesStore* store() { return SPRTraces::instance().getTracesStore(); }

    std::unique_ptr<PRTracesListEntry> makeEntry()
    {
        // The dialog is only read after create(); the native dialog is turned off so the tests can
        // find its "fileNameEdit" child and press Return in it.
        auto entry = std::make_unique<PRTracesListEntry>(0);
        entry->create();
        entry->getSaveDialog()->setOption(QFileDialog::DontUseNativeDialog, true);
        return entry;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The English catalogue is loaded before the services start, so the dialog's texts match
        // the FILTER constants; it is released in cleanupTestCase.
        _catalogue.reset(new TolvexTest::ScopedCatalogue(QStringLiteral("en")));
        QVERIFY(_catalogue->isLoaded());
        // The repo, the configurator and then the VNA_PR preset come in this order; the store
        // check below only passes once the preset is loaded.
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        QVERIFY(store());
    }
    void cleanupTestCase() { _catalogue.reset(); }
    void init() { store()->clearTraces(); }

    void builtRow()
    {
        auto entry = makeEntry();
        QCOMPARE(entry->tag(), QStringLiteral("PRTracesListEntry"));
        // A freshly created entry is unbound: index -1, empty label and a hidden save button.
        QCOMPARE(entry->getIndex(), -1);
        QCOMPARE(entry->getNameLabel()->text(), QString());
        QVERIFY(entry->getSaveButton()->isHidden());
        QCOMPARE(entry->getActionButton()->iconSize(), QSize(28, 28));
        QFileDialog* dialog = entry->getSaveDialog();
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
        // The overwrite confirmation stays on, so saving over an existing file asks first.
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite)); // asks before overwriting
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        // Without a parent, the dialog is modal to the whole application rather than to the row.
        QVERIFY(!dialog->parent());
    }

    // The dialog offers only the types that fit the trace, and the matching default suffix.
    void fileTypesFollowTheChannels_data()
    {
        QTest::addColumn<bool>("s11");
        QTest::addColumn<bool>("s21");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("suffix");
        // One channel gives one filter; both channels give all three, with the two-port filter
        // preselected and the "s2p" suffix.
        QTest::newRow("S11 only") << true << false << QStringList{FILTER_S11} << FILTER_S11 << "s1p";
        QTest::newRow("S21 only") << false << true << QStringList{FILTER_S21_ONLY} << FILTER_S21_ONLY << "s21p";
        QTest::newRow("both") << true << true << QStringList{FILTER_S11, FILTER_S21_ONLY, FILTER_S2P} << FILTER_S2P << "s2p";
    }
    void fileTypesFollowTheChannels()
    {
        QFETCH(bool, s11);
        QFETCH(bool, s21);
        QFETCH(QStringList, filters);
        QFETCH(QString, selected);
        QFETCH(QString, suffix);
        auto entry = makeEntry();
        store()->addTrace(memoryTrace(s11, s21));
        entry->setTraceData(store()->getTrace(0));
        QFileDialog* dialog = entry->getSaveDialog();
        QCOMPARE(dialog->nameFilters(), filters);
        QCOMPARE(dialog->selectedNameFilter(), selected);
        QCOMPARE(dialog->defaultSuffix(), suffix);
        QVERIFY(!entry->getSaveButton()->isHidden());
        QCOMPARE(entry->getNameLabel()->text(), store()->getTrace(0)->getName());

        // A type the user picks brings its suffix.
        if (filters.size() > 1) {
            dialog->selectNameFilter(FILTER_S11);
            Q_EMIT dialog->filterSelected(FILTER_S11);
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("s1p"));
        }
    }

    // A memory trace saved through the dialog: a name without suffix gets the trace's suffix, the
    // row shows the file's name and loses its save button, the dialog keeps the folder and file.
    void saveThroughTheDialog()
    {
        auto entry = makeEntry();
        ZCore::ZSettings settings;
        // restoreSettings reads this path, so the dialog opens in the temporary folder and the
        // bare name "antenna" is saved there.
        settings.setValue(QStringLiteral("trace_save_path"), _dir.path());
        entry->restoreSettings(settings);
        store()->addTrace(memoryTrace(true, false));
        entry->setTraceData(store()->getTrace(0));
        entry->setIndex(0);
        entry->show();

        QFileDialog* dialog = entry->getSaveDialog();
        QTest::mouseClick(entry->getSaveButton(), Qt::LeftButton);
        // The click opens the dialog without blocking, hence the wait until it shows.
        QTRY_VERIFY(dialog->isVisible());
        auto* name_edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name_edit);
        name_edit->setText(QStringLiteral("antenna"));
        // Return accepts the dialog; the default suffix "s1p" turns "antenna" into antenna.s1p.
        QTest::keyClick(name_edit, Qt::Key_Return);
        QTRY_VERIFY(!dialog->isVisible());

        const QString path = QDir(_dir.path()).filePath(QStringLiteral("antenna.s1p"));
        QTRY_VERIFY(QFileInfo::exists(path));
        // The label becomes the file's base name followed by its channels in brackets.
        QCOMPARE(entry->getNameLabel()->text(), QStringLiteral("antenna [ S11 ]"));
        QVERIFY(entry->getSaveButton()->isHidden());
        QCOMPARE(QFileInfo(dialog->directory().absolutePath()).canonicalFilePath(), QFileInfo(_dir.path()).canonicalFilePath());
        QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("antenna.s1p"));
        QVERIFY(store()->getTrace(0)->isLoadedFromFile());
    }

    // A refused save leaves a memory trace with its save button; the dialog still moves on.
    void refusedSaveKeepsTheButton()
    {
        // The recording presenter counts message boxes instead of showing them, so the refused
        // save cannot block the test.
        TolvexTest::RecordingBoxPresenter boxes;
        auto entry = makeEntry();
        store()->addTrace(memoryTrace(true, false));
        entry->setTraceData(store()->getTrace(0));
        const QString path = QDir(_dir.path()).filePath(QStringLiteral("bad.txt"));
        QSignalSpy finished(entry->getSaveDialog(), &QFileDialog::finished);
        QTest::mouseClick(entry->getSaveButton(), Qt::LeftButton);
        QTRY_VERIFY(entry->getSaveDialog()->isVisible());
        auto* name_edit = entry->getSaveDialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name_edit);
        name_edit->setText(path);
        QTest::keyClick(name_edit, Qt::Key_Return);
        // One finished signal means the dialog closed once; the single recorded box, the missing
        // file and the kept button show that the save was refused.
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!entry->getSaveButton()->isHidden());

        // ignoreMessage makes the test fail unless the rejected path logs exactly this debug line.
        QTest::ignoreMessage(QtDebugMsg, "PRTracesListEntry >> save dialog wasn't accepted");
        entry->slotProcessSaveFile(QDialog::Rejected);
    }

    void removeAndUnbind()
    {
        auto entry = makeEntry();
        store()->addTrace(memoryTrace(true, false));
        store()->addTrace(memoryTrace(false, true));

        // Free entry: nothing happens.
        QTest::mouseClick(entry->getActionButton(), Qt::LeftButton);
        // With no trace bound, the action button removes nothing.
        QCOMPARE(store()->getTracesCount(), 2);

        entry->setTraceData(store()->getTrace(1));
        entry->setIndex(1);
        const QString name = entry->getNameLabel()->text();
        // A null trace leaves the bound trace and its label in place rather than clearing the row.
        entry->setTraceData(nullptr); // keeps the row
        QCOMPARE(entry->getNameLabel()->text(), name);
        QCOMPARE(entry->getTraceData(), store()->getTrace(1));

        QSignalSpy removing(store(), &PRTracesStore::signalRemovingTrace);
        // Bound at index 1, the button asks the store to remove trace 1, so the removing signal
        // carries 1 and one trace remains.
        QTest::mouseClick(entry->getActionButton(), Qt::LeftButton);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removing.first().first().toInt(), 1);
        QCOMPARE(store()->getTracesCount(), 1);
        QVERIFY(!entry->getTraceData()); // the trace is gone; the entry holds no stale pointer
    }

    // Pooled entries: bound on acquire, freed on release.
    void pooledEntries()
    {
        // All six entries are created once and then released, so the acquire below hands back an
        // entry that already has its widgets.
        ObjectPool<PRTracesListEntry> pool(6);
        QList<PRTracesListEntry*> entries;
        for (int i = 0; i < 6; ++i) {
            entries << pool.acquire();
            entries.last()->create();
        }
        for (PRTracesListEntry* entry : entries)
            pool.release(entry);

        store()->addTrace(memoryTrace(true, true));
        PRTracesListEntry* entry = pool.acquire();
        entry->setTraceData(store()->getTrace(0));
        entry->setIndex(0);
        entry->show();
        QVERIFY(entry->isVisible());
        // Release resets the index, the label, the visibility and the bound trace.
        pool.release(entry);
        QCOMPARE(entry->getIndex(), -1);
        QCOMPARE(entry->getNameLabel()->text(), QString());
        QVERIFY(!entry->isVisible());
        QVERIFY(!entry->getTraceData());
        // Removing a trace the freed entry once showed does not reach it.
        store()->removeTrace(0);
        QVERIFY(!entry->getTraceData());
    }

    void retranslate()
    {
        auto entry = makeEntry();
        store()->addTrace(memoryTrace(true, true));
        entry->setTraceData(store()->getTrace(0));
        entry->slotRetranslate();
        QCOMPARE(entry->getSaveDialog()->windowTitle(), QStringLiteral("Save trace file"));
        {
            // The Russian catalogue lasts only for this block; a retranslate inside it keeps all
            // three filters with the two-port one still selected, and the retranslate after the
            // block restores the English FILTER_S2P.
            TolvexTest::ScopedCatalogue russian(QStringLiteral("ru"));
            entry->slotRetranslate();
            QCOMPARE(entry->getSaveDialog()->windowTitle(), QStringLiteral("Сохранить файл трассы"));
            QCOMPARE(entry->getSaveDialog()->nameFilters().size(), 3);
            QCOMPARE(entry->getSaveDialog()->selectedNameFilter(), QStringLiteral("Текстовый файл S21 (*.s2p)"));
        }
        entry->slotRetranslate();
        QCOMPARE(entry->getSaveDialog()->selectedNameFilter(), FILTER_S2P);
    }
};

TOLVEX_TEST_MAIN(TestPRTracesListEntry)
#include "tst_prtraceslistentry.moc"
