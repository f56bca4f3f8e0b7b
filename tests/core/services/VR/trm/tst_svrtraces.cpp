// The VR traces service through the real configurator and settings manager: its place in the
// VNA_VR row, the "Traces" settings round trip with restores that meet missing files, elements
// without a path and a full store, and memory traces written to files.

#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "tests/support/catalogue.h"
#include "tests/support/profilefiles.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QDateTime>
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
using ZData::VR::SVRTraces;
using ZData::VR::TrM::VRTraceData;
using ZData::VR::TrM::VRTracesStore;
using TolvexTest::writeFile;

namespace {

// Two points from 1000 to 1100 MHz, RI pairs at 50 ohm, with the same header lines the writer
// produces. The formatter reads this as a valid trace, so every file written from it becomes one
// file-bound trace named after the file.
const QByteArray S1P = "!Start (Hz):      1000000000.000000\n"
                       "!Stop (Hz):       1100000000.000000\n"
                       "!Points:          2\n"
                       "!Bandwidth (Hz):  10000\n"
                       "!Data:\n"
                       "# Hz S RI R 50\n"
                       "1000000000\t0.500000\t-0.250000\n"
                       "1100000000\t0.400000\t-0.200000\n";

// A sweep kept in memory: two points, bandwidth 1000 Hz, 50 ohm, the memory name.
VRTraceData* memoryTrace()
{
    // The test owns the trace only until it is given to the store. The store deletes a trace it
    // refuses, and it deletes its traces when it is destroyed.
    auto* trace = new VRTraceData(2, ZCommon::TFrequency::fromHz(1e9), ZCommon::TFrequency::fromHz(1.1e9));
    trace->getChannelData() << TScanPoint(1000000000, {0.1f, 0.2f}) << TScanPoint(1100000000, {0.3f, 0.4f});
    trace->setBandwidth(1000);
    trace->setRefResist(50);
    // A memory name takes the form "mem_hh.mm.ss" and leaves the trace unbound to any file, so
    // saving settings skips it.
    trace->setMemoryName();
    return trace;
}

// Gives the store's names in store order, so a restore can be checked for both content and order.
QStringList traceNames(const VRTracesStore* store)
{
    QStringList names;
    for (const VRTraceData* trace : store->getTraces())
        names << trace->getName();
    return names;
}

} // namespace

// Every test function shares the singleton service and its store, so state carries over between
// functions. initTestCase must run first because it loads the VNA_VR preset, and that preset is
// what creates the store.
class TestSVRTraces : public QObject
{
    Q_OBJECT

    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    // Holds every trace file for the whole run. A file named again by a later test, such as
    // "b.s1p", is written again before that test uses it.
    QTemporaryDir _dir;

    SVRTraces& service() { return SVRTraces::instance(); }
    // Null before the VNA_VR preset is loaded and after another device class is loaded.
    VRTracesStore* store() { return service().getTracesStore(); }
    // Gives absolute paths because the "loaded" list stores absolute paths, which the tests
    // compare as plain strings.
    QString file(const QString& name) { return QDir(_dir.path()).absoluteFilePath(name); }

private Q_SLOTS:
    // The order matters: the catalogue, then the repository, then the configurator, then the
    // settings manager. Registration is checked before the preset loads, while the store and the
    // formatter are still null.
    void initTestCase()
    {
        QVERIFY(_catalogue.isLoaded());
        ServicesRepo::init();
        QVERIFY(AppConfigurator::instance().init());
        QVERIFY(MSettings::instance().init());
        QCOMPARE(ServicesRepo::getTraces(int(EDeviceClasses::VNA_VR)), static_cast<ZData::Abstract::ASTraces*>(&service()));
        QCOMPARE(service().tag(), QStringLiteral("SVRTraces"));
        QVERIFY(!service().getTracesStore());
        QVERIFY(!service().getFormatter());
        // Loading the preset is the step that creates the store and the formatter and marks the
        // service as loaded.
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
        QVERIFY(service().isLoaded());
        QVERIFY(service().getFormatter());
        // The traces directory is AppDataLocation plus "/traces/VNA_VR", and the store creates it
        // if it does not exist.
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/traces/VNA_VR");
        QCOMPARE(store()->getTracesDir(), dir);
        QVERIFY(QFileInfo(dir).isDir());
    }

    void init()
    {
        QVERIFY(store());
        // Each test starts from an empty store. Nothing is connected at this point, so the clear
        // signals are not recorded.
        store()->clearTraces();
    }

    void emptyPaths()
    {
        QTest::ignoreMessage(QtWarningMsg, "SVRTraces >> given path is emtpy thus cannot read trace file");
        QVERIFY(!service().readTraceFile(QString()));
        QTest::ignoreMessage(QtWarningMsg, "SVRTraces >> given path is emtpy thus cannot save trace file");
        QVERIFY(!service().saveTraceFile(QString()));
        // A null trace is refused without any warning. None of the three calls adds anything to
        // the store.
        QVERIFY(!service().saveMemoryTraceToFile(nullptr, file(QStringLiteral("x.s1p"))));
        QVERIFY(store()->isEmpty());
    }

    // [memory A, file B, memory C, file D]: "loaded" lists B and D by absolute path; with only memory
    // traces the key goes.
    void savedSettingsListFileTraces()
    {
        // Builds the layout [memory 0, b 1, memory 2, d 3]. Each readTraceFile call appends to the
        // store and names the trace from the file's base name.
        QVERIFY(writeFile(file(QStringLiteral("b.s1p")), S1P));
        QVERIFY(writeFile(file(QStringLiteral("d.s1p")), S1P));
        QVERIFY(store()->addTrace(memoryTrace()));
        QVERIFY(service().readTraceFile(file(QStringLiteral("b.s1p"))));
        QVERIFY(store()->addTrace(memoryTrace()));
        QVERIFY(service().readTraceFile(file(QStringLiteral("d.s1p"))));
        QCOMPARE(store()->getTrace(1)->getName(), QStringLiteral("b"));

        // "loaded" lists only file-bound traces, in store order. Positions 1 and 3 become entries
        // 0 and 1.
        MSettings::instance().requestImmediateSave();
        QCOMPARE(TolvexTest::loadedTraces(), QStringList({file(QStringLiteral("b.s1p")), file(QStringLiteral("d.s1p"))}));
        // Reads the profile file directly to confirm that the array actually reached disk with two
        // entries.
        ZSettings on_disk(MSettings::instance().getCurrentProfilePath());
        on_disk.beginGroup(QStringLiteral("Traces"));
        QCOMPARE(on_disk.beginReadArray(QStringLiteral("loaded")), 2);
        on_disk.endArray();
        on_disk.clearFileName();

        // With only one memory trace left, saving removes the "loaded" key instead of writing an
        // empty array.
        store()->clearTraces();
        store()->addTrace(memoryTrace());
        MSettings::instance().requestImmediateSave();
        QVERIFY(!TolvexTest::hasLoadedTraces());
    }

    // [missing A, B, C, no path]: B and C at 0 and 1, positions 0 and 3 ignored; the restore is
    // announced before the store clears.
    void restoreSkipsWhatCannotBeRead()
    {
        // "a.s1p" is never written, so the restore meets a missing file at list position 0.
        const QString a = file(QStringLiteral("a.s1p"));
        QVERIFY(writeFile(file(QStringLiteral("b.s1p")), S1P));
        QVERIFY(writeFile(file(QStringLiteral("c.s1p")), S1P));
        // This memory trace is not in the list, so it is gone only if the restore clears the
        // store.
        store()->addTrace(memoryTrace());
        // The empty string at list position 3 stands for an element without a path.
        TolvexTest::writeLoadedTraces({a, file(QStringLiteral("b.s1p")), file(QStringLiteral("c.s1p")), QString()});

        QStringList order;
        // The lambdas capture the local list by reference. Both disconnects below must run before
        // the function returns, or a later restore would append to a list that no longer exists.
        connect(&service(), &SVRTraces::signalRestoringSettings, this, [&] { order << QStringLiteral("restoring"); });
        connect(store(), &VRTracesStore::signalClearingTraces, this, [&] { order << QStringLiteral("clearing"); });
        connect(store(), &VRTracesStore::signalLoadedTrace, this, [&](int i) { order << QStringLiteral("loaded %1").arg(i); });

        // The missing file produces two warnings, one from the formatter and then one from the
        // service. The empty path produces the service's empty-path warning and its ignore
        // warning. Each ignore warning names the position in "loaded", not a store position.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("VRTracesFormatter >> tried to open missing trace file: " + a));
        QTest::ignoreMessage(QtWarningMsg, qPrintable("SVRTraces >> failed to load trace file at: " + a + ". Given index will be ignored: 0"));
        QTest::ignoreMessage(QtWarningMsg, "SVRTraces >> given path is emtpy thus cannot read trace file");
        QTest::ignoreMessage(QtWarningMsg, "SVRTraces >> failed to load trace file at: . Given index will be ignored: 3");
        MSettings::instance().requestImmediateRestore();
        disconnect(&service(), nullptr, this, nullptr);
        disconnect(store(), nullptr, this, nullptr);

        // The restore is announced before the store clears. Then b and c load into store positions
        // 0 and 1, because the failed entries take no slot.
        QCOMPARE(order, QStringList({"restoring", "clearing", "loaded 0", "loaded 1"}));
        QCOMPARE(traceNames(store()), QStringList({"b", "c"}));
        QCOMPARE(service().getIgnoredTraceIndexes(), QVector<qint16>({0, 3}));

        // The next restore starts a fresh ignored list.
        TolvexTest::writeLoadedTraces({file(QStringLiteral("b.s1p"))});
        // The list now names only b, so the old traces are cleared, one is loaded and no index is
        // ignored.
        MSettings::instance().requestImmediateRestore();
        QVERIFY(service().getIgnoredTraceIndexes().isEmpty());
        QCOMPARE(store()->getTracesCount(), 1);
    }

    // Seven readable files: six traces, the seventh position ignored.
    void restoreIntoAFullStore()
    {
        // Writes t0 to t6, which is one more than the six traces the store holds.
        QStringList paths;
        for (int i = 0; i < 7; ++i) {
            paths << file(QStringLiteral("t%1.s1p").arg(i));
            QVERIFY(writeFile(paths.last(), S1P));
        }
        TolvexTest::writeLoadedTraces(paths);
        QSignalSpy full(store(), &VRTracesStore::signalBecameFull);
        QTest::ignoreMessage(QtWarningMsg, "VRTracesStore >> traces list is full");
        // The seventh file (list position 6) is readable, but the full store refuses it, so it is
        // logged as ignored like an unreadable file.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("SVRTraces >> failed to load trace file at: " + paths.last() + ". Given index will be ignored: 6"));
        MSettings::instance().requestImmediateRestore();
        QCOMPARE(store()->getTracesCount(), 6);
        // The store becomes full once, on the sixth add, and the refused seventh add does not
        // signal again.
        QCOMPARE(full.count(), 1);
        QCOMPARE(service().getIgnoredTraceIndexes(), QVector<qint16>({6}));
        QTest::ignoreMessage(QtWarningMsg, "VRTracesStore >> traces list is full");
        // A direct read into the full store is refused in the same way, and the count stays at 6.
        QVERIFY(!service().readTraceFile(paths.last()));
        QCOMPARE(store()->getTracesCount(), 6);
    }

    // Memory name "mem_hh.mm.ss"; saved, it takes the file's base name and both signals come; a
    // refused save keeps the memory name and emits nothing.
    void memoryTraceToFile()
    {
        // Records message boxes instead of showing them, so the failure text can be checked.
        TolvexTest::RecordingBoxPresenter boxes;
        // The name is stamped between these two clock reads. If a second boundary falls in
        // between, either time is valid.
        const QTime before = QTime::currentTime();
        VRTraceData* trace = memoryTrace();
        const QTime after = QTime::currentTime();
        const QStringList allowed = {QStringLiteral("mem_") + before.toString(QStringLiteral("hh.mm.ss")),
                                     QStringLiteral("mem_") + after.toString(QStringLiteral("hh.mm.ss"))};
        QVERIFY2(allowed.contains(trace->getName()), qPrintable(trace->getName()));
        store()->addTrace(trace);
        const QString memory_name = trace->getName();

        QSignalSpy trace_saved(trace, &VRTraceData::signalSavedMemoryFile);
        QSignalSpy service_saved(&service(), &SVRTraces::signalSavedMemoryFile);
        // The directory "no-such-dir" is never created, so the file cannot be opened for writing.
        const QString unwritable = file(QStringLiteral("no-such-dir/run0.s1p"));
        // The refused save shows exactly one box whose text begins with the path. It leaves the
        // name, the binding and both signals untouched.
        QVERIFY(!service().saveMemoryTraceToFile(trace, unwritable));
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("failed to create trace file at: ") + unwritable));
        QCOMPARE(trace->getName(), memory_name);
        QVERIFY(!trace->isLoadedFromFile());
        QCOMPARE(trace_saved.count() + service_saved.count(), 0);

        const QString path = file(QStringLiteral("run1.s1p"));
        // A successful save emits once on the trace and once on the service. It renames "run1.s1p"
        // to "run1" and binds the trace, which stays at store position 0.
        QVERIFY(service().saveMemoryTraceToFile(trace, path));
        QCOMPARE(trace_saved.count(), 1);
        QCOMPARE(service_saved.count(), 1);
        QCOMPARE(trace->getName(), QStringLiteral("run1"));
        QVERIFY(trace->isLoadedFromFile());
        QCOMPARE(store()->getTrace(0), trace);
        // The file begins with the start-frequency line written for a trace starting at 1e9 Hz.
        QVERIFY(TolvexTest::readFile(path).startsWith("!Start (Hz):      1000000000.000000\n"));

        // The trace is now file-bound, so saving settings lists its path.
        MSettings::instance().requestImmediateSave();
        QCOMPARE(TolvexTest::loadedTraces(), QStringList({path}));
    }

    // Leaving the class destroys the store and its traces without a signal.
    void unloadDropsTheStore()
    {
        // The QPointer shows whether the store deleted the trace.
        QPointer<VRTraceData> trace = memoryTrace();
        store()->addTrace(trace);
        QSignalSpy clearing(store(), &VRTracesStore::signalClearingTraces);
        QSignalSpy removing(store(), &VRTracesStore::signalRemovingTrace);
        // Switching to DEFAULT destroys the store and its traces silently: no clearing or removing
        // signal reaches the spies.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(trace.isNull());
        QVERIFY(!service().getTracesStore());
        QCOMPARE(clearing.count() + removing.count(), 0);
        // Reloads VNA_VR so that the store exists again for anything that runs afterwards.
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
        QVERIFY(service().getTracesStore());
    }
};

TOLVEX_TEST_MAIN(TestSVRTraces)
#include "tst_svrtraces.moc"
