// PRTraceData and PRTracesStore: channel lists, names, file binding, store signals and settings.

#include "core/common/tfrequency.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "tests/support/appconfiguratorpeer.h"
#include "tests/support/assertexpect.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

using ZCommon::TFrequency;
using ZData::TScanPoint;
using ZData::PR::EPRScanChannels;
using ZData::PR::TrM::PRTraceData;
using ZData::PR::TrM::PRTracesStore;

namespace {

// Builds a heap trace over 1..2 GHz whose point count is the larger of the two list sizes; S11
// gets s11_points points at 1 GHz + i Hz, and S21 is filled only when more than one list exists.
// The caller, or the store it is handed to, owns it.
PRTraceData* makeTrace(quint16 channels, int s11_points, int s21_points)
{
    auto* trace = new PRTraceData(quint32(qMax(s11_points, s21_points)), TFrequency::fromHz(1e9),
                                  TFrequency::fromHz(2e9));
    trace->setChannelsCount(channels);
    for (int i = 0; i < s11_points; ++i)
        trace->getChannelData(EPRScanChannels::S11).append(TScanPoint(quint64(1000000000 + i)));
    for (int i = 0; i < s21_points && channels > 1; ++i)
        trace->getChannelData(EPRScanChannels::S21).append(TScanPoint(quint64(1000000000 + i)));
    return trace;
}

bool touch(const QString& path)
{
    // Creates or truncates the file with one byte and returns true only if it opened and the byte
    // was written; setFile binds only files that exist.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// Every store signal in arrival order, as "name(arg)".
class StoreRecorder
{
public:
    // The connections have no context object, so they last as long as the store and capture this;
    // the recorder must outlive every signal the store emits after it is built.
    explicit StoreRecorder(PRTracesStore* store)
    {
        QObject::connect(store, &PRTracesStore::signalLoadedTrace, [this](int i) { log << QStringLiteral("Loaded(%1)").arg(i); });
        QObject::connect(store, &PRTracesStore::signalRemovingTrace, [this](int i) { log << QStringLiteral("Removing(%1)").arg(i); });
        QObject::connect(store, &PRTracesStore::signalRemovedTrace, [this](int i) { log << QStringLiteral("Removed(%1)").arg(i); });
        QObject::connect(store, &PRTracesStore::signalClearingTraces, [this] { log << QStringLiteral("Clearing"); });
        QObject::connect(store, &PRTracesStore::signalClearedTraces, [this] { log << QStringLiteral("Cleared"); });
        QObject::connect(store, &PRTracesStore::signalBecameFull, [this] { log << QStringLiteral("Full"); });
        QObject::connect(store, &PRTracesStore::signalBecameEmpty, [this] { log << QStringLiteral("Empty"); });
    }
    QStringList log;
};

} // namespace

class TestPRTraceData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // init runs before every test slot; the active device class decides the store's traces
    // directory, checked in storeDirectoryFollowsTheActiveClass.
    void init() { TolvexTest::AppConfiguratorPeer::setActiveDeviceClass(ZData::EDeviceClasses::VNA_PR); }

    void channelsCountIsClamped_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("lists");
        // setChannelsCount keeps 1..2 lists: 0 gives one list and 5 gives two.
        QTest::newRow("0 gives one list") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("5 gives two lists") << 5 << 2;
    }
    void channelsCountIsClamped()
    {
        QFETCH(int, requested);
        QFETCH(int, lists);
        PRTraceData trace(3, TFrequency::fromHz(1e9), TFrequency::fromHz(3e9));
        QCOMPARE(trace.getChannelsCount(), PRTraceData::CHANNELS_NOT_SET);
        // A fresh trace reports CHANNELS_NOT_SET, and its span is stop - start, 3e9 - 1e9 = 2e9
        // Hz.
        QCOMPARE(trace.getSpan().toHz(), 2e9);

        trace.getChannelData(EPRScanChannels::S11).append(TScanPoint(1)); // no list yet: goes nowhere
        trace.setChannelsCount(quint16(requested));
        QCOMPARE(int(trace.getChannelsCount()), lists);
        // The point appended before the lists existed is not in the new S11 list.
        QVERIFY(trace.isChannelEmpty(EPRScanChannels::S11));

        // A second setChannelsCount discards the lists' points.
        trace.getChannelData(EPRScanChannels::S11).append(TScanPoint(1));
        QVERIFY(!trace.isChannelEmpty(EPRScanChannels::S11));
        trace.setChannelsCount(quint16(requested));
        QVERIFY(trace.isChannelEmpty(EPRScanChannels::S11));
    }

    // A one-list trace holds no S21 list: reads of it are empty and writes into it are not kept.
    void missingChannelStaysInsideTheTrace()
    {
        PRTraceData trace(2, TFrequency::fromHz(1e9), TFrequency::fromHz(2e9));
        trace.setChannelsCount(1);
        trace.getChannelData(EPRScanChannels::S11) << TScanPoint(1000000000) << TScanPoint(2000000000);

        QVERIFY(trace.getChannelData(EPRScanChannels::S21).isEmpty());
        trace.getChannelData(EPRScanChannels::S21).append(TScanPoint(5));
        // On a one-list trace getChannelData(S21) hands back a list that does not keep writes, so
        // the next read is still empty, and the const overload agrees.
        QVERIFY(trace.getChannelData(EPRScanChannels::S21).isEmpty());
        const PRTraceData& read_only = trace;
        QVERIFY(read_only.getChannelData(EPRScanChannels::S21).isEmpty());
        QVERIFY(trace.isChannelEmpty(EPRScanChannels::S21));
        // Channel 0 addresses S11.
        QCOMPARE(trace.getChannelData(EPRScanChannels::S11_S21).size(), 2);
        QVERIFY(!trace.isChannelEmpty(EPRScanChannels::S11_S21));
        // With one list the trace reports S11 as its scan channels.
        QCOMPARE(trace.getScanChannels(), EPRScanChannels::S11);
    }

    void scanChannelsAndName_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("s11");
        QTest::addColumn<int>("s21");
        QTest::addColumn<int>("scan_channels");
        QTest::addColumn<QString>("text");
        QTest::newRow("one list") << 1 << 3 << 0 << 1 << "S11";
        // scan_channels is 0 when both lists hold points, 2 when only S21 does and 1 otherwise,
        // including two empty lists; the channel text follows the same choice.
        QTest::newRow("two lists, both filled") << 2 << 3 << 3 << 0 << "S11, S21";
        QTest::newRow("two lists, S21 only") << 2 << 0 << 3 << 2 << "S21";
        QTest::newRow("two lists, S11 only") << 2 << 3 << 0 << 1 << "S11";
        QTest::newRow("two empty lists") << 2 << 0 << 0 << 1 << "S11";
    }
    void scanChannelsAndName()
    {
        QFETCH(int, channels);
        QFETCH(int, s11);
        QFETCH(int, s21);
        QFETCH(int, scan_channels);
        QFETCH(QString, text);
        QScopedPointer<PRTraceData> trace(makeTrace(quint16(channels), s11, s21));
        QCOMPARE(int(trace->getScanChannels()), scan_channels);

        // setMemoryName gives "mem_", three two-digit groups separated by dots and the channel
        // text in brackets; the pattern checks only that shape.
        trace->setMemoryName();
        QVERIFY2(QRegularExpression(QStringLiteral("^mem_\\d\\d\\.\\d\\d\\.\\d\\d \\[ %1 \\]$")
                                        .arg(QRegularExpression::escape(text)))
                     .match(trace->getName())
                     .hasMatch(),
                 qPrintable(trace->getName()));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sweep.old.s2p"));
        QVERIFY(touch(path));
        trace->setFile(path);
        // setNameFromFile keeps the file name up to its first dot, "sweep.old.s2p" giving "sweep",
        // then appends the channel text.
        trace->setNameFromFile();
        QCOMPARE(trace->getName(), QStringLiteral("sweep [ %1 ]").arg(text));
    }

    void fileBinding()
    {
        QTemporaryDir dir;
        // A trace with no points and zero frequencies is enough to exercise file binding.
        PRTraceData trace(0, TFrequency(), TFrequency());
        // A missing file binds nothing.
        trace.setFile(dir.filePath(QStringLiteral("missing.s1p")));
        QVERIFY(!trace.isLoadedFromFile());
        QVERIFY(trace.getFileInfo().filePath().isEmpty());

        // Unbound: both file operations report the assertion and go on with empty data.
        TolvexTest::expectAssert(QStringLiteral("isLoadedFromFile()"));
        QCOMPARE(trace.getFilePath(), QString());
        TolvexTest::expectAssert(QStringLiteral("isLoadedFromFile()"));
        trace.setNameFromFile();
        // With no file the name part is empty, leaving only the bracketed channel text.
        QCOMPARE(trace.getName(), QStringLiteral(" [ S11 ]"));

        // Bound through a relative path: the path handed out is absolute.
        const QString path = dir.filePath(QStringLiteral("antenna.s1p"));
        QVERIFY(touch(path));
        const QString old_cwd = QDir::currentPath();
        // setFile resolves the relative name against the current directory at call time; the
        // directory is restored right after, yet the stored path stays absolute.
        QDir::setCurrent(dir.path());
        trace.setFile(QStringLiteral("antenna.s1p"));
        QDir::setCurrent(old_cwd);
        QVERIFY(trace.isLoadedFromFile());
        QCOMPARE(trace.getFilePath(), QFileInfo(path).absoluteFilePath());

        // A file deleted later no longer counts as bound.
        QVERIFY(QFile::remove(path));
        // isLoadedFromFile checks the file each time it is called, not only when it is bound.
        QVERIFY(!trace.isLoadedFromFile());
    }

    void storeDirectoryFollowsTheActiveClass()
    {
        PRTracesStore store;
        // The writable AppDataLocation plus the device class set in init; constructing the store
        // also creates the directory.
        const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                 + QStringLiteral("/traces/VNA_PR");
        QCOMPARE(store.getTracesDir(), expected);
        QVERIFY(QFileInfo(expected).isDir());
        QCOMPARE(store.tag(), QStringLiteral("PRTracesStore"));
    }

    void storeFillsUpToSix()
    {
        PRTracesStore store;
        StoreRecorder recorder(&store);
        // Five traces fill five of six places; the log is then cleared so only the sixth add is
        // checked.
        for (int i = 0; i < 5; ++i)
            QVERIFY(store.addTrace(makeTrace(1, 1, 0)));
        QVERIFY(!store.isFull());
        recorder.log.clear();

        QVERIFY(store.addTrace(makeTrace(1, 1, 0)));
        // Loaded carries the new index, 5, and Full follows once the sixth place is taken.
        QCOMPARE(recorder.log, QStringList({"Loaded(5)", "Full"}));
        QVERIFY(store.isFull());

        recorder.log.clear();
        QPointer<PRTraceData> seventh = makeTrace(1, 1, 0);
        QTest::ignoreMessage(QtWarningMsg, "PRTracesStore >> traces list is full");
        // The refusal must log the exact warning and emits no store signal.
        QVERIFY(!store.addTrace(seventh));
        QVERIFY(seventh.isNull()); // the store owns what it is handed, also what it refuses
        QVERIFY(recorder.log.isEmpty());
        QCOMPARE(store.getTracesCount(), 6);

        // Removing from a full store says nothing about no longer being full.
        store.removeTrace(5);
        // Removing index 5 emits Removing then Removed with that index, and no Empty since five
        // traces remain.
        QCOMPARE(recorder.log, QStringList({"Removing(5)", "Removed(5)"}));
    }

    void storeRemovesAndClears()
    {
        PRTracesStore store;
        StoreRecorder recorder(&store);
        QPointer<PRTraceData> only = makeTrace(1, 1, 0);
        store.addTrace(only);
        recorder.log.clear();

        QTest::ignoreMessage(QtWarningMsg, "PRTracesStore >> tried to remove trace at wrong index: -1");
        // Both -1 and 1 are out of range for a one-trace store: each logs a warning, emits nothing
        // and removes nothing.
        store.removeTrace(-1);
        QTest::ignoreMessage(QtWarningMsg, "PRTracesStore >> tried to remove trace at wrong index: 1");
        store.removeTrace(1);
        QVERIFY(recorder.log.isEmpty());
        QCOMPARE(store.getTracesCount(), 1);

        // Listeners see the trace while it is being removed, not after.
        bool alive_while_removing = false;
        // The handler reads the QPointer while signalRemovingTrace is being delivered, before the
        // store deletes the trace.
        QObject::connect(&store, &PRTracesStore::signalRemovingTrace, [&] { alive_while_removing = !only.isNull(); });
        store.removeTrace(0);
        // Removing the last trace adds Empty after Removed.
        QCOMPARE(recorder.log, QStringList({"Removing(0)", "Removed(0)", "Empty"}));
        QVERIFY(alive_while_removing);
        QVERIFY(only.isNull());

        recorder.log.clear();
        store.clearTraces();
        // clearTraces on an already empty store still emits Clearing, Cleared and Empty.
        QCOMPARE(recorder.log, QStringList({"Clearing", "Cleared", "Empty"}));

        // Removing the middle one moves the last one down.
        PRTraceData* a = makeTrace(1, 1, 0);
        PRTraceData* c = makeTrace(1, 1, 0);
        store.addTrace(a);
        store.addTrace(makeTrace(1, 1, 0));
        store.addTrace(c);
        store.removeTrace(1);
        // The traces keep their order, and the one after the removed index moves down.
        QCOMPARE(store.getTraces(), QVector<PRTraceData*>({a, c}));

        // The store's destruction takes its traces with it and says nothing.
        QPointer<PRTraceData> guard = a;
        auto* doomed = new PRTracesStore;
        QPointer<PRTraceData> inside = makeTrace(1, 1, 0);
        doomed->addTrace(inside);
        // The recorder is connected after the add, so it can only log what the delete emits.
        StoreRecorder quiet(doomed);
        delete doomed;
        QVERIFY(inside.isNull());
        QVERIFY(quiet.log.isEmpty());
        QVERIFY(!guard.isNull());
    }

    void storeSettings()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first.s1p"));
        const QString second = dir.filePath(QStringLiteral("second.s2p"));
        QVERIFY(touch(first));
        QVERIFY(touch(second));

        PRTracesStore store;
        ZCore::ZSettings settings;
        settings.beginGroup(QStringLiteral("Traces"));
        // generateDefaultSettings writes a description entry into the current group, Traces.
        store.generateDefaultSettings(settings);
        QCOMPARE(settings.value(QStringLiteral("description")).as<QString>(QString()),
                 QStringLiteral("list of loaded traces"));

        // Only memory traces: an old "loaded" list goes and nothing replaces it.
        settings.beginWriteArray(QStringLiteral("loaded"));
        settings.setArrayIndex(0);
        settings.setValue(QStringLiteral("path"), QStringLiteral("/stale.s1p"));
        settings.endArray();
        store.addTrace(makeTrace(1, 1, 0));
        store.saveSettings(settings);
        QVERIFY(!settings.contains(QStringLiteral("loaded")));

        // A memory trace between two file traces: two elements, 0 and 1.
        store.clearTraces();
        PRTraceData* t1 = makeTrace(1, 1, 0);
        t1->setFile(first);
        PRTraceData* t3 = makeTrace(2, 1, 1);
        t3->setFile(second);
        store.addTrace(t1);
        store.addTrace(makeTrace(1, 1, 0));
        store.addTrace(t3);
        QCOMPARE(store.getLoadedFromFileCount(), 2);
        // Only file-bound traces are written; the memory trace between them takes no slot, so the
        // file traces get indexes 0 and 1, stored as absolute paths.
        store.saveSettings(settings);

        QCOMPARE(settings.beginReadArray(QStringLiteral("loaded")), 2);
        settings.setArrayIndex(0);
        QCOMPARE(settings.value(QStringLiteral("path")).as<QString>(QString()), QFileInfo(first).absoluteFilePath());
        settings.setArrayIndex(1);
        QCOMPARE(settings.value(QStringLiteral("path")).as<QString>(QString()), QFileInfo(second).absoluteFilePath());
        settings.endArray();

        // Restoring reads nothing and clears the store with its usual signals.
        StoreRecorder recorder(&store);
        // Two file entries sit in the "loaded" array at this point, so the empty store afterwards
        // is not for lack of data.
        store.restoreSettings(settings);
        QCOMPARE(recorder.log, QStringList({"Clearing", "Cleared", "Empty"}));
        QVERIFY(store.isEmpty());
    }
};

TOLVEX_TEST_MAIN(TestPRTraceData)
#include "tst_prtracedata.moc"
