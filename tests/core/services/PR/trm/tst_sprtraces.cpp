// The PR traces service through the real configurator and settings manager: its place in the
// VNA_PR row, its life cycle, the "Traces" settings round trip with restores that meet missing files
// and a full store, and memory traces written to files.

#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "tests/support/catalogue.h"
#include "tests/support/prmemorytrace.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZCore::ZSettings;
using ZData::EDeviceClasses;
using ZData::TScanPoint;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRTraces;
using ZData::PR::TrM::PRTraceData;
using ZData::PR::TrM::PRTracesStore;

namespace {

const QByteArray S1P = "!Start (Hz):      1000000000.000000\n"
                       "!Stop (Hz):       1100000000.000000\n"
                       "!Points:          2\n"
                       "!Bandwidth (Hz):  10000\n"
                       "!Data:\n"
                       "# Hz S RI R 50\n"
                       "1000000000\t0.500000\t-0.250000\n"
                       "1100000000\t0.400000\t-0.200000\n";

// Returns true only when the file opened and every byte of the content was written; the QFile
// closes the file when it goes out of scope.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Gives "<missing>" when the file cannot be opened, so a content check fails on a visible marker
// instead of on an empty array.
QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Builds a trace with no file behind it, from 1 to 1.1 GHz with two points; each caller here hands
// it to the store with addTrace, and the store's destruction deletes it, as unloadDropsTheStore
// checks.
PRTraceData* memoryTrace()
{
    return TolvexTest::newMemoryTrace(ZCommon::TFrequency::fromHz(1e9), ZCommon::TFrequency::fromHz(1.1e9),
                                      {TScanPoint(1000000000, {0.1f, 0.2f}), TScanPoint(1100000000, {0.3f, 0.4f})});
}

// Writes the "loaded" list of the open profile (an element without path for an empty string).
void writeLoadedList(const QStringList& paths)
{
    // QVERIFY in this void helper returns only from the helper; the calling test goes on unless it
    // checks the settings itself.
    ZSettings* settings = MSettings::instance().currentSettings();
    QVERIFY(settings);
    settings->beginGroup(QStringLiteral("Traces"));
    // Removing the old array first keeps entries of a longer earlier list from surviving past the
    // new size.
    settings->remove(QStringLiteral("loaded"));
    settings->beginWriteArray(QStringLiteral("loaded"));
    for (int i = 0; i < paths.size(); ++i) {
        settings->setArrayIndex(i);
        // An element written with only the "other" key still counts toward the array size but has
        // no path, which the restore reads as an empty path (position 3 in
        // restoreSkipsWhatCannotBeRead).
        if (!paths.at(i).isEmpty())
            settings->setValue(QStringLiteral("path"), paths.at(i));
        else
            settings->setValue(QStringLiteral("other"), 1);
    }
    settings->endArray();
    settings->endGroup();
}

// Reads back the same "Traces/loaded" array; an element without a path comes out as an empty
// string, and with no open profile the list is empty.
QStringList loadedList()
{
    ZSettings* settings = MSettings::instance().currentSettings();
    QStringList out;
    if (!settings)
        return out;
    settings->beginGroup(QStringLiteral("Traces"));
    const int n = settings->beginReadArray(QStringLiteral("loaded"));
    for (int i = 0; i < n; ++i) {
        settings->setArrayIndex(i);
        out << settings->value(QStringLiteral("path")).as<QString>(QString());
    }
    settings->endArray();
    settings->endGroup();
    return out;
}

// Names come in store order, so a comparison also checks the order in which traces were loaded.
QStringList traceNames(const PRTracesStore* store)
{
    QStringList names;
    for (const PRTraceData* trace : store->getTraces())
        names << trace->getName();
    return names;
}

} // namespace

// The traces service tests share one singleton service; each test starts with an empty store, and
// any test that unloads the class must load VNA_PR again, because init requires a store.
class TestSPRTraces : public QObject
{
    Q_OBJECT

    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    // Holds every trace file the tests write; it is removed together with the test object.
    QTemporaryDir _dir;

    SPRTraces& service() { return SPRTraces::instance(); }
    // Null while no device class is loaded, as initTestCase and unloadDropsTheStore check.
    PRTracesStore* store() { return service().getTracesStore(); }
    // Absolute path inside the temporary directory; restore and save lists compare these absolute
    // paths.
    QString file(const QString& name) { return QDir(_dir.path()).absoluteFilePath(name); }

private Q_SLOTS:
    // Order matters: the repository first, then the configurator, then the settings manager; only
    // loadPreset(VNA_PR) at the end creates the service's store and formatter.
    void initTestCase()
    {
        QVERIFY(_catalogue.isLoaded());
        ServicesRepo::init();
        QVERIFY(AppConfigurator::instance().init());
        QVERIFY(MSettings::instance().init());
        // The repository hands out this same singleton as the traces service of the VNA_PR class.
        QCOMPARE(ServicesRepo::getTraces(int(EDeviceClasses::VNA_PR)), static_cast<ZData::Abstract::ASTraces*>(&service()));
        QCOMPARE(service().tag(), QStringLiteral("SPRTraces"));
        // Before any preset is loaded, the service is registered but has neither store nor
        // formatter.
        QVERIFY(!service().getTracesStore());
        QVERIFY(!service().getFormatter());
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
    }

    // Every test starts from an empty store; the restore tests depend on that when they count
    // traces.
    void init()
    {
        QVERIFY(store());
        store()->clearTraces();
    }

    // Loading the class creates the store with its folder under the application data location, in
    // traces/VNA_PR, and creates the folder on disk.
    void loadCreatesTheStoreInTheClassFolder()
    {
        QVERIFY(service().isLoaded());
        QVERIFY(service().getFormatter());
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/traces/VNA_PR");
        QCOMPARE(store()->getTracesDir(), dir);
        QVERIFY(QFileInfo(dir).isDir());
    }

    // Empty paths fail with a warning each; a null trace fails without one of the warnings listed
    // here, and none of these calls adds a trace.
    void emptyPaths()
    {
        QTest::ignoreMessage(QtWarningMsg, "SPRTraces >> given path is emtpy thus cannot read trace file");
        QVERIFY(!service().readTraceFile(QString()));
        QTest::ignoreMessage(QtWarningMsg, "SPRTraces >> given path is emtpy thus cannot save trace file");
        QVERIFY(!service().saveTraceFile(QString()));
        QVERIFY(!service().saveMemoryTraceToFile(nullptr, file(QStringLiteral("x.s1p"))));
        QVERIFY(store()->isEmpty());
    }

    // Traces bound to files are saved by position; memory traces are not.
    void savedSettingsListFileTraces()
    {
        // Two readable files with a memory trace between them, so the store holds three traces at
        // positions 0, 1 and 2.
        QVERIFY(writeFile(file(QStringLiteral("first.s1p")), S1P));
        QVERIFY(writeFile(file(QStringLiteral("second.s1p")), S1P));
        QVERIFY(service().readTraceFile(file(QStringLiteral("first.s1p"))));
        QVERIFY(store()->addTrace(memoryTrace()));
        QVERIFY(service().readTraceFile(file(QStringLiteral("second.s1p"))));
        // A trace read from a file is named after the file's base name followed by its channel.
        QCOMPARE(store()->getTrace(0)->getName(), QStringLiteral("first [ S11 ]"));

        // The save lists only the traces bound to files, in store order; the memory trace at
        // position 1 leaves no gap, so the list has two entries.
        MSettings::instance().requestImmediateSave();
        QCOMPARE(loadedList(), QStringList({file(QStringLiteral("first.s1p")), file(QStringLiteral("second.s1p"))}));
        // The profile on disk says the same.
        ZSettings on_disk(MSettings::instance().getCurrentProfilePath());
        on_disk.beginGroup(QStringLiteral("Traces"));
        QCOMPARE(on_disk.beginReadArray(QStringLiteral("loaded")), 2);
        on_disk.endArray();
        on_disk.clearFileName();

        // Only memory traces: the list goes.
        store()->clearTraces();
        // With no trace bound to a file, the save leaves no "loaded" array at all, not an empty
        // one.
        store()->addTrace(memoryTrace());
        MSettings::instance().requestImmediateSave();
        QVERIFY(loadedList().isEmpty());
    }

    // A restore reloads what it can, in order, and names the positions it could not.
    void restoreSkipsWhatCannotBeRead()
    {
        QVERIFY(writeFile(file(QStringLiteral("one.s1p")), S1P));
        QVERIFY(writeFile(file(QStringLiteral("three.s1p")), S1P));
        // This memory trace is dropped by the restore, which clears the store first ("clearing"
        // below) and does not list it afterwards.
        store()->addTrace(memoryTrace());
        // List positions: 0 is readable, 1 names a missing file, 2 is readable, 3 has no path.
        writeLoadedList({file(QStringLiteral("one.s1p")), file(QStringLiteral("two.s1p")), file(QStringLiteral("three.s1p")), QString()});

        QStringList order;
        // The lambdas capture the local list, so they are disconnected again before the test
        // returns.
        connect(&service(), &SPRTraces::signalRestoringSettings, this, [&] { order << QStringLiteral("restoring"); });
        connect(store(), &PRTracesStore::signalClearingTraces, this, [&] { order << QStringLiteral("clearing"); });
        connect(store(), &PRTracesStore::signalLoadedTrace, this, [&](int i) { order << QStringLiteral("loaded %1").arg(i); });

        const QString two = file(QStringLiteral("two.s1p"));
        // A missing file gives two warnings, one from the formatter and one from the service with
        // its list position; the element without a path gives the empty-path warning, then a
        // failure with an empty path and position 3.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("PRTracesFormatter >> tried to open missing trace file: " + two));
        QTest::ignoreMessage(QtWarningMsg, qPrintable("SPRTraces >> failed to load trace file at: " + two + ". Given index will be ignored: 1"));
        QTest::ignoreMessage(QtWarningMsg, "SPRTraces >> given path is emtpy thus cannot read trace file");
        QTest::ignoreMessage(QtWarningMsg, "SPRTraces >> failed to load trace file at: . Given index will be ignored: 3");
        MSettings::instance().requestImmediateRestore();
        disconnect(&service(), nullptr, this, nullptr);
        disconnect(store(), nullptr, this, nullptr);

        // "loaded" carries store indexes, not list positions: three.s1p, at list position 2, lands
        // at store index 1 because position 1 failed.
        QCOMPARE(order, QStringList({"restoring", "clearing", "loaded 0", "loaded 1"}));
        QCOMPARE(traceNames(store()), QStringList({"one [ S11 ]", "three [ S11 ]"}));
        // The ignored indexes are list positions, the two that could not be read.
        QCOMPARE(service().getIgnoredTraceIndexes(), QVector<quint16>({1, 3}));

        // The next restore starts a fresh ignored list.
        writeLoadedList({file(QStringLiteral("one.s1p"))});
        MSettings::instance().requestImmediateRestore();
        QVERIFY(service().getIgnoredTraceIndexes().isEmpty());
        QCOMPARE(store()->getTracesCount(), 1);
    }

    // Seven readable files: the full store refuses the seventh, and its position is not loaded.
    void restoreIntoAFullStore()
    {
        // Seven readable files t0 to t6; the counts below show that the store takes six traces.
        QStringList paths;
        for (int i = 0; i < 7; ++i) {
            paths << file(QStringLiteral("t%1.s1p").arg(i));
            QVERIFY(writeFile(paths.last(), S1P));
        }
        writeLoadedList(paths);
        // signalBecameFull fires once, when the sixth trace fills the store; the refused seventh
        // does not fire it again.
        QSignalSpy full(store(), &PRTracesStore::signalBecameFull);
        QTest::ignoreMessage(QtWarningMsg, "PRTracesStore >> traces list is full");
        // The refused file is reported like an unreadable one, with its list position 6.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("SPRTraces >> failed to load trace file at: " + paths.last() + ". Given index will be ignored: 6"));
        MSettings::instance().requestImmediateRestore();
        QCOMPARE(store()->getTracesCount(), 6);
        QCOMPARE(full.count(), 1);
        QCOMPARE(service().getIgnoredTraceIndexes(), QVector<quint16>({6}));
        // While the store is full, a plain read of a readable file fails too.
        QVERIFY(!service().readTraceFile(paths.last()));
    }

    void restoreWithoutDocumentChangesNothing()
    {
        // The first restore clears this memory trace and then fails on the missing file, leaving
        // the store empty and the ignored list at {0}.
        store()->addTrace(memoryTrace());
        writeLoadedList({file(QStringLiteral("gone.s1p"))});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("missing trace file"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Given index will be ignored: 0"));
        MSettings::instance().requestImmediateRestore();
        QCOMPARE(service().getIgnoredTraceIndexes(), QVector<quint16>({0}));
        // This trace makes the store's count 1, so the later check can show that the restore below
        // clears nothing.
        store()->addTrace(memoryTrace());

        // With no settings loaded, restoreSettings only warns: no restoring signal, the store
        // keeps its trace and the ignored list stays as the last restore left it.
        MSettings::instance().unloadSettings();
        QSignalSpy restoring(&service(), &SPRTraces::signalRestoringSettings);
        QTest::ignoreMessage(QtWarningMsg, "SPRTraces >> no settings loaded");
        service().restoreSettings();
        QCOMPARE(restoring.count(), 0);
        QCOMPARE(store()->getTracesCount(), 1);
        QCOMPARE(service().getIgnoredTraceIndexes(), QVector<quint16>({0}));

        // Back to a loaded class with an open profile for the tests after this one.
        writeLoadedList({});
        // Switching to DEFAULT and back reloads the class, which gives the service a store again
        // and reopens a profile, as the check below requires.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        QVERIFY(MSettings::instance().currentSettings());
    }

    void memoryTraceToFile()
    {
        // Message boxes are recorded instead of shown, so the refusal below can be checked by its
        // text.
        TolvexTest::RecordingBoxPresenter boxes;
        PRTraceData* trace = memoryTrace();
        store()->addTrace(trace);
        const QString memory_name = trace->getName();

        // Refused: no file, no signal, still a memory trace.
        QSignalSpy trace_saved(trace, &PRTraceData::signalSavedMemoryFile);
        QSignalSpy service_saved(&service(), &SPRTraces::signalSavedMemoryFile);
        // The extension check tells case apart: ".S1P" is refused as an unsupported format, while
        // ".s1p" is written below.
        const QString upper = file(QStringLiteral("mem.S1P"));
        // A refused save writes no file, keeps the memory trace's name and fires neither save
        // signal.
        QVERIFY(!service().saveMemoryTraceToFile(trace, upper));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("cannot save trace data using unsupported file format: ") + upper);
        QVERIFY(!QFileInfo::exists(upper));
        QCOMPARE(trace->getName(), memory_name);
        QCOMPARE(trace_saved.count() + service_saved.count(), 0);

        // Written: named after the file, the trace's signal first, then the service's.
        QStringList order;
        // The trace's signal fires before the service's; a listener on the service can rely on the
        // trace having been renamed already.
        connect(trace, &PRTraceData::signalSavedMemoryFile, this, [&] { order << QStringLiteral("trace"); });
        connect(&service(), &SPRTraces::signalSavedMemoryFile, this, [&] { order << QStringLiteral("service"); });
        const QString path = file(QStringLiteral("kept.s1p"));
        QVERIFY(service().saveMemoryTraceToFile(trace, path));
        disconnect(&service(), nullptr, this, nullptr);
        QCOMPARE(order, QStringList({"trace", "service"}));
        // After the save the trace is named like a trace read from that file.
        QCOMPARE(trace->getName(), QStringLiteral("kept [ S11 ]"));
        // The written file begins with the same header line as S1P, because the trace starts at
        // the same frequency.
        QVERIFY(fileContent(path).startsWith("!Start (Hz):      1000000000.000000\n"));
        // The save keeps the same trace object at position 0 instead of replacing it in the store.
        QCOMPARE(store()->getTrace(0), trace);

        // The next save lists it.
        MSettings::instance().requestImmediateSave();
        QCOMPARE(loadedList(), QStringList({path}));
    }

    // Leaving the class destroys the store and its traces without a signal.
    void unloadDropsTheStore()
    {
        // The QPointer turns null when the trace is deleted, which is how the test sees that the
        // store's destruction took the trace with it.
        QPointer<PRTraceData> trace = memoryTrace();
        store()->addTrace(trace);
        QSignalSpy clearing(store(), &PRTracesStore::signalClearingTraces);
        QSignalSpy removing(store(), &PRTracesStore::signalRemovingTrace);
        // Loading DEFAULT destroys the store and unloads the service without firing clearing or
        // removing signals for the traces.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(trace.isNull());
        QVERIFY(!service().getTracesStore());
        QVERIFY(!service().isLoaded());
        QCOMPARE(clearing.count() + removing.count(), 0);
        // VNA_PR is loaded again so that a store exists, as init requires.
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        QVERIFY(service().getTracesStore());
    }
};

TOLVEX_TEST_MAIN(TestSPRTraces)
#include "tst_sprtraces.moc"
