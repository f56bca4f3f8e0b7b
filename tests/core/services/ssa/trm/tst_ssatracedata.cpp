// SSATraceData, the trace holder without a data scan, and SSATracesStore: its signals with the
// holder in the list, ownership and the class's traces directory.

#include "core/common/tfrequency.h"
#include "core/services/ssa/trm/ssatraceholderdata.h"
#include "core/services/ssa/trm/ssatracedata.h"
#include "core/services/ssa/trm/ssatracesstore.h"
#include "tests/support/appconfiguratorpeer.h"
#include "tests/support/assertexpect.h"
#include "tests/support/testmain.h"

#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

using ZCommon::TFrequency;
using ZData::SSA::DS::SSAScanPoint;
using ZData::SSA::TrM::SSATraceData;
using ZData::SSA::TrM::SSATraceHolderData;
using ZData::SSA::TrM::SSATracesStore;

namespace {

// Builds a trace whose constructor gets `points` but whose list always receives the same two
// points, 24 MHz at -87.5 and 1000 MHz at -85. List frequencies are in MHz while the range is in
// Hz. The caller owns the result.
SSATraceData* makeTrace(int points = 2)
{
    auto* trace = new SSATraceData(points, TFrequency::fromHz(24e6), TFrequency::fromHz(1e9));
    trace->getData() << SSAScanPoint{24.0f, -87.5f} << SSAScanPoint{1000.0f, -85.0f};
    return trace;
}

// Builds a holder with 1000 points over 100–200 MHz; holderWithoutDataScan shows that none of
// these values reach its getters while no data scan is attached.
SSATraceHolderData* makeHolder()
{
    return new SSATraceHolderData(1000, TFrequency::fromHz(100e6), TFrequency::fromHz(200e6));
}

// Every store signal in arrival order, as "name(arg)".
class StoreRecorder
{
public:
    // Each store signal goes to a lambda that formats its name and argument into log. The
    // connections carry no context object, so they last as long as the store and are not cut when
    // the recorder goes away; every test here builds the store before the recorder.
    explicit StoreRecorder(SSATracesStore* store)
    {
        const auto add = [this](const QString& text) { log << text; };
        QObject::connect(store, &SSATracesStore::signalLoadedTrace, [add](int i) { add(QStringLiteral("Loaded(%1)").arg(i)); });
        QObject::connect(store, &SSATracesStore::signalLoadedTraceHolder, [add](int i) { add(QStringLiteral("LoadedHolder(%1)").arg(i)); });
        QObject::connect(store, &SSATracesStore::signalRemovingTrace, [add](int i) { add(QStringLiteral("Removing(%1)").arg(i)); });
        QObject::connect(store, &SSATracesStore::signalRemovingTraceHolder, [add](int i) { add(QStringLiteral("RemovingHolder(%1)").arg(i)); });
        QObject::connect(store, &SSATracesStore::signalRemovedTraceHolder, [add](int i) { add(QStringLiteral("RemovedHolder(%1)").arg(i)); });
        QObject::connect(store, &SSATracesStore::signalRemovedTrace, [add](int i) { add(QStringLiteral("Removed(%1)").arg(i)); });
        QObject::connect(store, &SSATracesStore::signalClearingTraces, [add] { add(QStringLiteral("Clearing")); });
        QObject::connect(store, &SSATracesStore::signalClearedTraces, [add] { add(QStringLiteral("Cleared")); });
        QObject::connect(store, &SSATracesStore::signalBecameFull, [add] { add(QStringLiteral("Full")); });
        QObject::connect(store, &SSATracesStore::signalBecameEmpty, [add] { add(QStringLiteral("Empty")); });
    }
    // Entries in emission order; tests clear it between steps so each comparison sees only one
    // step's signals.
    QStringList log;
};

} // namespace

class TestSSATraceData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The SSA store's folder does not follow the active class.
    void init() { TolvexTest::AppConfiguratorPeer::setActiveDeviceClass(ZData::EDeviceClasses::VNA_PR); }

    // The declared 201 is not kept: getPoints reports 2, the size of the list. getChannelData
    // returns that one list for any channel, and isChannelEmpty ignores its channel.
    void traceCountsItsList()
    {
        QScopedPointer<SSATraceData> trace(makeTrace(201));
        QCOMPARE(trace->getPoints(), quint32(2));
        QCOMPARE(&trace->getChannelData(0), &trace->getData());
        QCOMPARE(&trace->getChannelData(3), &trace->getData());
        QVERIFY(!trace->isChannelEmpty(0));
        QVERIFY(!trace->isChannelEmpty(7));
        // The span follows stop minus start: with the stop still at 1 GHz, a 100 MHz start gives
        // 1e9 − 1e8 = 900 MHz. setSpan then overrides it, so 5 Hz no longer matches stop minus
        // start.
        trace->setStart(TFrequency::fromHz(100e6));
        QCOMPARE(trace->getSpan().toHz(), 900e6);
        trace->setSpan(TFrequency::fromHz(5.0));
        QCOMPARE(trace->getSpan().toHz(), 5.0);
        // A trace built this way reads 0 for both reference resistance and bandwidth.
        QCOMPARE(trace->getRefResist(), quint16(0));
        QCOMPARE(trace->getBandwidth(), quint32(0));
    }

    // Without a data scan the holder asserts, hands out its own empty list and keeps its own range,
    // which its constructor values never reach; setStart and setStop only set the span from it.
    void holderWithoutDataScan()
    {
        QScopedPointer<SSATraceHolderData> holder(makeHolder());
        SSATraceData* as_trace = holder.data();
        // The getters below reach an assertion on the missing data scan; expectAssert registers
        // that text so the assertion is expected instead of ending the test.
        TolvexTest::expectAssert(QStringLiteral("(ssa_ds) != nullptr"));
        QVERIFY(as_trace->getData().isEmpty());
        QCOMPARE(as_trace->getStart().toHz(), 0.0);
        QCOMPARE(as_trace->getStop().toHz(), 0.0);
        QCOMPARE(as_trace->getPoints(), quint32(0));
        QVERIFY(as_trace->isChannelEmpty());

        // Start and stop stay at 0 after these setters, so the span they leave is 0 − 0 = 0.
        as_trace->setStart(TFrequency::fromHz(5e6));
        as_trace->setStop(TFrequency::fromHz(9e6));
        QCOMPARE(as_trace->getStart().toHz(), 0.0);
        QCOMPARE(as_trace->getStop().toHz(), 0.0);
        QCOMPARE(as_trace->getSpan().toHz(), 0.0);
        // setSpan and setPoints do take effect on the holder, unlike setStart and setStop.
        as_trace->setSpan(TFrequency::fromHz(7.0));
        QCOMPARE(as_trace->getSpan().toHz(), 7.0);
        as_trace->setPoints(12);
        QCOMPARE(as_trace->getPoints(), quint32(12));

        // The holder's name stays empty even after setMemoryName.
        as_trace->setMemoryName();
        QVERIFY(as_trace->getName().isEmpty());
    }

    // The directory is AppDataLocation plus /traces/SSA although init made VNA_PR the active
    // class, and it must exist once the store is built.
    void storeDirectoryIsTheClasss()
    {
        SSATracesStore store;
        QCOMPARE(store.tag(), QStringLiteral("SSATracesStore"));
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/traces/SSA");
        QCOMPARE(store.getTracesDir(), dir);
        QVERIFY(QFileInfo(dir).isDir());
    }

    // LoadedHolder carries the count after the addition, not the holder's index: with two traces
    // the holder sits at index 2 and the signal says 3. Full follows when that count is six or
    // seven, so both the five- and six-trace rows expect it.
    void storeSignals_data()
    {
        QTest::addColumn<int>("traces_before");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty") << 0 << QStringList({"LoadedHolder(1)"});
        QTest::newRow("two traces") << 2 << QStringList({"LoadedHolder(3)"});
        QTest::newRow("five traces") << 5 << QStringList({"LoadedHolder(6)", "Full"});
        QTest::newRow("six traces") << 6 << QStringList({"LoadedHolder(7)", "Full"});
    }
    // The holder joins after the traces there are, whatever their number, and a second holder is
    // refused; a trace added after it lands behind it until the list holds six.
    void storeSignals()
    {
        QFETCH(int, traces_before);
        QFETCH(QStringList, expected);
        SSATracesStore store;
        StoreRecorder recorder(&store);
        // Loaded carries each new trace's index from 0 upward, and Full follows only the sixth
        // trace.
        for (int i = 0; i < traces_before; ++i)
            QVERIFY(store.addTrace(makeTrace()));
        QStringList loaded;
        for (int i = 0; i < traces_before; ++i)
            loaded << QStringLiteral("Loaded(%1)").arg(i);
        if (traces_before == 6)
            loaded << QStringLiteral("Full");
        QCOMPARE(recorder.log, loaded);

        recorder.log.clear();
        SSATraceHolderData* holder = makeHolder();
        // The holder is accepted even when six traces already fill the list, making seven entries.
        QVERIFY(store.addTraceHolder(holder));
        QCOMPARE(recorder.log, expected);
        QCOMPARE(store.getTracesCount(), traces_before + 1);
        QCOMPARE(store.getTrace(traces_before), holder);
        QCOMPARE(store.getTraceHolder(), holder);
        // With an argument of 5, getTraceHolder still returns the holder in every row, whatever
        // index the holder has.
        QCOMPARE(store.getTraceHolder(5), holder);

        recorder.log.clear();
        // Held in a QPointer so the delete below does nothing if the refusal had already destroyed
        // it; the refusal emits nothing.
        QPointer<SSATraceHolderData> second = makeHolder();
        QVERIFY(!store.addTraceHolder(second));
        QVERIFY(recorder.log.isEmpty());
        delete second;

        // With fewer than six entries a new trace is accepted behind the holder, its Loaded index
        // being the old count. At six or seven entries it is refused with a warning, and the store
        // destroys it, as the null QPointer shows.
        if (traces_before + 1 < 6) {
            SSATraceData* next = makeTrace();
            QVERIFY(store.addTrace(next));
            QCOMPARE(recorder.log, QStringList({QStringLiteral("Loaded(%1)").arg(traces_before + 1)}));
            QCOMPARE(store.getTrace(traces_before + 1), next);
        } else {
            QPointer<SSATraceData> refused = makeTrace();
            QTest::ignoreMessage(QtWarningMsg, "SSATracesStore >> traces list is full");
            QVERIFY(!store.addTrace(refused));
            QVERIFY(refused.isNull());
            QVERIFY(recorder.log.isEmpty());
        }
        // Indexes below 0 or equal to the count give null.
        QVERIFY(!store.getTrace(-1));
        QVERIFY(!store.getTrace(store.getTracesCount()));
    }

    // removeTraceHolder takes the holder out without destroying it and without the "removing"
    // signal; the store then has no holder. Removing by index or clearing destroys it.
    void holderLeavesTheStore()
    {
        // The list becomes trace, trace, holder at index 2, third at index 3.
        SSATracesStore store;
        store.addTrace(makeTrace());
        store.addTrace(makeTrace());
        QPointer<SSATraceHolderData> holder = makeHolder();
        store.addTraceHolder(holder);
        SSATraceData* third = makeTrace();
        store.addTrace(third);

        StoreRecorder recorder(&store);
        // Null and a holder the store never took are both refused without a signal; stranger stays
        // owned by its QScopedPointer.
        QVERIFY(!store.removeTraceHolder(nullptr));
        QScopedPointer<SSATraceHolderData> stranger(makeHolder());
        QVERIFY(!store.removeTraceHolder(stranger.data()));
        QVERIFY(recorder.log.isEmpty());

        // Only RemovedHolder is emitted, with the holder's index; the holder survives and the
        // caller owns it again. The trace behind it moves down to index 2.
        QVERIFY(store.removeTraceHolder(holder));
        QCOMPARE(recorder.log, QStringList({"RemovedHolder(2)"}));
        QVERIFY(!holder.isNull());
        QVERIFY(!store.getTraceHolder());
        QCOMPARE(store.getTrace(2), third);
        QVERIFY(!store.removeTraceHolder(holder));

        // notifyRemovingTraceHolder emits with whatever index it is given, here 4, beyond the
        // list, and leaves the three entries in place.
        store.notifyRemovingTraceHolder(4);
        QCOMPARE(recorder.log.last(), QStringLiteral("RemovingHolder(4)"));
        QCOMPARE(store.getTracesCount(), 3);

        // Back in; removed by its index, it is destroyed and the store forgets it.
        recorder.log.clear();
        // Re-added as the fourth entry, so LoadedHolder(4) while its index is 3. Removed through
        // removeTrace, it gets the plain trace signals instead of the holder ones and is
        // destroyed.
        QVERIFY(store.addTraceHolder(holder));
        store.removeTrace(3);
        QCOMPARE(recorder.log, QStringList({"LoadedHolder(4)", "Removing(3)", "Removed(3)"}));
        QVERIFY(holder.isNull());
        QVERIFY(!store.getTraceHolder());

        // Cleared with the rest.
        holder = makeHolder();
        store.addTraceHolder(holder);
        recorder.log.clear();
        // clearTraces emits Clearing, Cleared, then Empty, and destroys the holder with the other
        // entries.
        store.clearTraces();
        QCOMPARE(recorder.log, QStringList({"Clearing", "Cleared", "Empty"}));
        QVERIFY(holder.isNull());
        QVERIFY(!store.getTraceHolder());

        // The holder alone: taking it out empties the list.
        QScopedPointer<SSATraceHolderData> alone(makeHolder());
        store.addTraceHolder(alone.data());
        recorder.log.clear();
        store.removeTraceHolder(alone.data());
        QCOMPARE(recorder.log, QStringList({"RemovedHolder(0)", "Empty"}));
    }

    void removeTraceAtWrongIndex_data()
    {
        QTest::addColumn<int>("idx");
        QTest::newRow("-1") << -1;
        QTest::newRow("count") << 3;
    }
    void removeTraceAtWrongIndex()
    {
        QFETCH(int, idx);
        SSATracesStore store;
        for (int i = 0; i < 3; ++i)
            store.addTrace(makeTrace());
        StoreRecorder recorder(&store);
        // The warning includes the index tried; nothing is emitted and the three traces stay.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("SSATracesStore >> tried to remove trace at wrong index: %1").arg(idx)));
        store.removeTrace(idx);
        QVERIFY(recorder.log.isEmpty());
        QCOMPARE(store.getTracesCount(), 3);
    }
};

TOLVEX_TEST_MAIN(TestSSATraceData)
#include "tst_ssatracedata.moc"
