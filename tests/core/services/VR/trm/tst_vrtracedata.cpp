// VRTraceData and VRTracesStore: names, file binding, store signals and settings.

#include "core/common/tfrequency.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "tests/support/appconfiguratorpeer.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using ZCommon::TFrequency;
using ZData::TScanPoint;
using ZData::VR::TrM::VRTraceData;
using ZData::VR::TrM::VRTracesStore;

namespace {

VRTraceData* makeTrace()
{
    // Start 1e9 and stop 2e9 give a span of 1e9. The two points carry frequency only.
    auto* trace = new VRTraceData(2, TFrequency::fromHz(1e9), TFrequency::fromHz(2e9));
    trace->getChannelData() << TScanPoint(1000000000) << TScanPoint(2000000000);
    return trace;
}

// Returns true only if the file opens and exactly one byte is written. An existing file is enough
// for setFile to bind, whatever the file contains.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// Every store signal in arrival order, as "name(arg)".
class StoreRecorder
{
public:
    // The connections have no receiver object, so they last as long as the store. Each test reads
    // the log while both the store and the recorder are alive.
    explicit StoreRecorder(VRTracesStore* store)
    {
        QObject::connect(store, &VRTracesStore::signalLoadedTrace, [this](int i) { log << QStringLiteral("Loaded(%1)").arg(i); });
        QObject::connect(store, &VRTracesStore::signalRemovingTrace, [this](int i) { log << QStringLiteral("Removing(%1)").arg(i); });
        QObject::connect(store, &VRTracesStore::signalRemovedTrace, [this](int i) { log << QStringLiteral("Removed(%1)").arg(i); });
        QObject::connect(store, &VRTracesStore::signalClearingTraces, [this] { log << QStringLiteral("Clearing"); });
        QObject::connect(store, &VRTracesStore::signalClearedTraces, [this] { log << QStringLiteral("Cleared"); });
        QObject::connect(store, &VRTracesStore::signalBecameFull, [this] { log << QStringLiteral("Full"); });
        QObject::connect(store, &VRTracesStore::signalBecameEmpty, [this] { log << QStringLiteral("Empty"); });
    }
    QStringList log;
};

} // namespace

class TestVRTraceData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test. A store built with VNA_VR active places its directory under
    // "traces/VNA_VR".
    void init() { TolvexTest::AppConfiguratorPeer::setActiveDeviceClass(ZData::EDeviceClasses::VNA_VR); }

    void namesAndFileBinding()
    {
        QTemporaryDir dir;
        QScopedPointer<VRTraceData> trace(makeTrace());
        QCOMPARE(trace->getSpan().toHz(), 1e9);
        // The span is stop minus start: 3e9 - 1e9 = 2e9.
        trace->setStop(TFrequency::fromHz(3e9));
        QCOMPARE(trace->getSpan().toHz(), 2e9);

        trace->setMemoryName();
        QVERIFY(QRegularExpression(QStringLiteral("^mem_\\d\\d\\.\\d\\d\\.\\d\\d$")).match(trace->getName()).hasMatch());

        // The file does not exist, so the trace stays unbound.
        trace->setFile(dir.filePath(QStringLiteral("missing.s1p")));
        QVERIFY(!trace->isLoadedFromFile());

        // The name is cut at the first dot, so "sweep.a.s1p" gives "sweep", not "sweep.a".
        const QString path = dir.filePath(QStringLiteral("sweep.a.s1p"));
        QVERIFY(touch(path));
        trace->setFile(path);
        QVERIFY(trace->isLoadedFromFile());
        // The stored path is absolute even when the path given is not.
        QCOMPARE(trace->getFilePath(), QFileInfo(path).absoluteFilePath());
        trace->setNameFromFile();
        QCOMPARE(trace->getName(), QStringLiteral("sweep"));
        QVERIFY(!trace->isEmpty());
    }

    void storeFillsUpToSix()
    {
        VRTracesStore store;
        QCOMPARE(store.tag(), QStringLiteral("VRTracesStore"));
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/traces/VNA_VR");
        QCOMPARE(store.getTracesDir(), dir);
        QVERIFY(QFileInfo(dir).isDir());

        StoreRecorder recorder(&store);
        // Each add emits Loaded with its new index. Full comes once, right after the sixth add.
        for (int i = 0; i < 6; ++i)
            QVERIFY(store.addTrace(makeTrace()));
        QCOMPARE(recorder.log, QStringList({"Loaded(0)", "Loaded(1)", "Loaded(2)", "Loaded(3)", "Loaded(4)", "Loaded(5)", "Full"}));

        recorder.log.clear();
        QPointer<VRTraceData> seventh = makeTrace();
        QTest::ignoreMessage(QtWarningMsg, "VRTracesStore >> traces list is full");
        // The refused seventh trace is deleted, which is why the QPointer becomes null, and no
        // signal is emitted.
        QVERIFY(!store.addTrace(seventh));
        QVERIFY(seventh.isNull());
        QVERIFY(recorder.log.isEmpty());
        QCOMPARE(store.getTracesCount(), 6);
    }

    void storeRemovesAndClears()
    {
        VRTracesStore store;
        StoreRecorder recorder(&store);
        // Clearing an already empty store still emits Clearing, Cleared and Empty.
        store.clearTraces();
        QCOMPARE(recorder.log, QStringList({"Clearing", "Cleared", "Empty"}));

        QVector<VRTraceData*> traces;
        for (int i = 0; i < 4; ++i) {
            traces << makeTrace();
            store.addTrace(traces.last());
        }
        recorder.log.clear();
        // With four traces the valid indexes are 0 to 3. Both -1 and 4 are rejected with a warning
        // and no signal.
        QTest::ignoreMessage(QtWarningMsg, "VRTracesStore >> tried to remove trace at wrong index: -1");
        store.removeTrace(-1);
        QTest::ignoreMessage(QtWarningMsg, "VRTracesStore >> tried to remove trace at wrong index: 4");
        store.removeTrace(4);
        QVERIFY(recorder.log.isEmpty());

        // Removing index 2 brings Removing and Removed, and the old index 3 shifts down to 2.
        store.removeTrace(2);
        QCOMPARE(recorder.log, QStringList({"Removing(2)", "Removed(2)"}));
        QCOMPARE(store.getTrace(2), traces.at(3));
        QCOMPARE(store.getTraces(), QVector<VRTraceData*>({traces.at(0), traces.at(1), traces.at(3)}));

        recorder.log.clear();
        // After three removals at 0 the store is empty. Empty arrives once, as the last signal.
        store.removeTrace(0);
        store.removeTrace(0);
        store.removeTrace(0);
        QCOMPARE(recorder.log.last(), QStringLiteral("Empty"));
        QCOMPARE(recorder.log.count(QStringLiteral("Empty")), 1);
    }

    void storeSettings()
    {
        QTemporaryDir dir;
        const QString b = dir.filePath(QStringLiteral("b.s1p"));
        const QString d = dir.filePath(QStringLiteral("d.s1p"));
        QVERIFY(touch(b));
        QVERIFY(touch(d));

        VRTracesStore store;
        ZCore::ZSettings settings;
        settings.beginGroup(QStringLiteral("Traces"));
        // Default settings hold a description of the group.
        store.generateDefaultSettings(settings);
        QCOMPARE(settings.value(QStringLiteral("description")).as<QString>(QString()), QStringLiteral("list of loaded traces"));

        // Only memory traces: an old "loaded" list goes and nothing replaces it.
        settings.beginWriteArray(QStringLiteral("loaded"));
        settings.setArrayIndex(0);
        settings.setValue(QStringLiteral("path"), QStringLiteral("/stale.s1p"));
        settings.endArray();
        store.addTrace(makeTrace());
        store.saveSettings(settings);
        QVERIFY(!settings.contains(QStringLiteral("loaded")));

        // [memory A, file B, memory C, file D]
        store.clearTraces();
        // Builds the layout [memory, b, memory, d]. Only the two bound traces are counted and
        // saved, in store order, as absolute paths.
        VRTraceData* tb = makeTrace();
        tb->setFile(b);
        VRTraceData* td = makeTrace();
        td->setFile(d);
        store.addTrace(makeTrace());
        store.addTrace(tb);
        store.addTrace(makeTrace());
        store.addTrace(td);
        QCOMPARE(store.getLoadedFromFileCount(), 2);
        store.saveSettings(settings);
        QCOMPARE(settings.beginReadArray(QStringLiteral("loaded")), 2);
        settings.setArrayIndex(0);
        QCOMPARE(settings.value(QStringLiteral("path")).as<QString>(QString()), QFileInfo(b).absoluteFilePath());
        settings.setArrayIndex(1);
        QCOMPARE(settings.value(QStringLiteral("path")).as<QString>(QString()), QFileInfo(d).absoluteFilePath());
        settings.endArray();

        StoreRecorder recorder(&store);
        // The store's own restore only clears: it emits the three clear signals and loads none of
        // the two listed paths.
        store.restoreSettings(settings);
        QCOMPARE(recorder.log, QStringList({"Clearing", "Cleared", "Empty"}));
        QVERIFY(store.isEmpty());
    }
};

TOLVEX_TEST_MAIN(TestVRTraceData)
#include "tst_vrtracedata.moc"
