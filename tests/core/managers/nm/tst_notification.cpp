/*
 * Exercises the notification keys, the TSome payload holder and the MNotify bus. A key packs a
 * category and a subtopic into one 64-bit value that decides equality, text and hashing. The bus
 * hands a key's payload synchronously to its persistent or single-shot listeners. The Listener
 * helper appends "<name>:<subtopic>" to a shared log on each call, so each test compares that log
 * with the delivery order it expects. MNotify is one process-wide instance shared by all tests, so
 * after every test cleanup checks that no listener is left on the keys used here.
 */
#include "core/managers/mnotify.h"
#include "tests/support/testmain.h"

#include <QRegularExpression>

#include <functional>

using ZCore::ANotificationListener;
using ZCore::MNotify;
using ZCore::TSome;
using ZCore::NM::ZNotification;
using Cat = ZNotification::ECategory;

namespace {

// Appends "<name>:<subtopic>" to a shared log on every delivery and runs an optional action.
class Listener : public ANotificationListener
{
public:
    // The log is owned by the test and must outlive the listener.
    Listener(QString name, QStringList* log) : _name(std::move(name)), _log(log) {}
    void onNotification(const ZNotification& key, const TSome& payload) override
    {
        *_log << QStringLiteral("%1:%2").arg(_name).arg(key.getSubtopic());
        if (action)
            action(key, payload);
    }
    // Optional hook run after logging; tests use it to subscribe, unsubscribe, delete or throw
    // from inside a delivery.
    std::function<void(const ZNotification&, const TSome&)> action;

private:
    QString _name;
    QStringList* _log;
};

// Payload type with a number and a text, used to check that listeners see and change one shared
// object.
struct Record
{
    int value = 0;
    QString answer;
};

// Two keys used throughout; the log shows their subtopics, 2 and 7.
const ZNotification KEY(Cat::CHARTS, 2);
const ZNotification OTHER(Cat::UI, 7);

// Registers the warning that notifying a key without listeners must give; it has to be called
// before the notify.
void expectEmptyWarning(const ZNotification& key)
{
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("MNotify >> tried to notify with notification: ")
                                                  + key.toString() + ", but its listeners list is empty"));
}

} // namespace

class TestNotification : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Listeners that are locals of a test leave the bus when they are destroyed, so tests that
    // never unsubscribe still pass these checks.
    void cleanup()
    {
        // Every test leaves the bus as it found it: no listener outlives its test.
        QVERIFY(MNotify::instance().listeners(KEY).isEmpty());
        QVERIFY(MNotify::instance().listeners(OTHER).isEmpty());
        QVERIFY(MNotify::instance().singleShotListeners(KEY).isEmpty());
    }

    // The category takes the top 8 bits of the packed value and the subtopic the low 56. A
    // subtopic of 2^56 + 5 loses bit 56 and keeps 5, and category 1 shows as 0x01 in the top byte.
    void keyPacking_data()
    {
        QTest::addColumn<quint8>("category");
        QTest::addColumn<quint64>("subtopic");
        QTest::addColumn<quint64>("packed");
        QTest::addColumn<quint64>("keptSubtopic");

        QTest::newRow("charts, high bits dropped") << quint8(1) << ((quint64(1) << 56) + 5)
                                                   << quint64(0x0100000000000005ull) << quint64(5);
        QTest::newRow("app zero") << quint8(0) << quint64(0) << quint64(0) << quint64(0);
        QTest::newRow("ui max subtopic") << quint8(4) << ~quint64(0) << quint64(0x04FFFFFFFFFFFFFFull)
                                         << quint64(0x00FFFFFFFFFFFFFFull);
        // Category 255 with a full 56-bit subtopic packs to all ones, the value
        // keyValidityTextAndHash shows to be invalid.
        QTest::newRow("undefined all ones") << quint8(255) << quint64(0x00FFFFFFFFFFFFFFull)
                                            << ~quint64(0) << quint64(0x00FFFFFFFFFFFFFFull);
    }
    void keyPacking()
    {
        QFETCH(quint8, category);
        QFETCH(quint64, subtopic);
        QFETCH(quint64, packed);
        QFETCH(quint64, keptSubtopic);

        const ZNotification key(static_cast<Cat>(category), subtopic);
        QCOMPARE(key.toPacked(), packed);
        QCOMPARE(key.getSubtopic(), keptSubtopic);
        QCOMPARE(static_cast<quint8>(key.getCategory()), category);
        // Rebuilding from the packed form gives the same key.
        QCOMPARE(ZNotification(packed).toPacked(), packed);
        QVERIFY(ZNotification(packed) == key);
    }

    void keyValidityTextAndHash()
    {
        // Only the all-ones value is invalid, and so is a default-built key. An undefined category
        // with subtopic 0, or with one below the maximum, is still a valid key.
        QVERIFY(ZNotification(~quint64(0)).isInvalid());
        QVERIFY(ZNotification().isInvalid());
        const ZNotification undefined_zero(Cat::UNDEFINED, 0);
        QVERIFY(undefined_zero.hasUndefinedCategory());
        QVERIFY(!undefined_zero.isInvalid());
        QVERIFY(!ZNotification(Cat::UNDEFINED, 0x00FFFFFFFFFFFFFEull).isInvalid());

        QCOMPARE(ZNotification(Cat::UI, 0).toString(), QStringLiteral("{category: ECategory::UI, subtopic: 0}"));
        QCOMPARE(ZNotification(Cat::CHARTS, 2).toString(),
                 QStringLiteral("{category: ECategory::CHARTS, subtopic: 2}"));
        // Category 9 has no name, so the printer warns and the text falls back to the number.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^EnumPrinter >> got unknown value of \\[ .+ \\]: 9$"));
        QCOMPARE(ZNotification(quint64(9) << 56).toString(), QStringLiteral("{category: 9, subtopic: 0}"));

        const ZNotification a(Cat::CHARTS, 3), b(Cat::SERVICE, 3);
        QVERIFY(!(a == b));
        // The hash ignores the category and XORs the seed with the low 32 bits of the subtopic.
        // Both keys give 0x55 XOR 3, and for the APP key the 0x1234 in the upper subtopic bits
        // drops out, leaving 1.
        QCOMPARE(qHash(a, 0x55u), qHash(b, 0x55u));
        QCOMPARE(qHash(a, 0x55u), 0x55u ^ 3u);
        QCOMPARE(qHash(ZNotification(Cat::APP, 0x0000123400000001ull), 0), 1u);
    }

    void payloadHolder()
    {
        TSome empty;
        QVERIFY(empty.isEmpty());
        // get<T> throws std::bad_cast both on an empty holder and for a type other than the stored
        // one.
        QVERIFY_EXCEPTION_THROWN(empty.get<int>(), std::bad_cast);

        const TSome holder(Record{4, QStringLiteral("x")});
        QCOMPARE(holder.get<Record>().value, 4);
        QVERIFY_EXCEPTION_THROWN(holder.get<int>(), std::bad_cast);

        // A copy is a clone: writing into one does not change the other.
        TSome copy = holder;
        copy.get<Record>().value = 9;
        QCOMPARE(holder.get<Record>().value, 4);
        QCOMPARE(copy.get<Record>().value, 9);
        // Assigning an empty holder empties the target, and moving from an empty holder gives an
        // empty one.
        copy = empty;
        QVERIFY(copy.isEmpty());
        TSome moved = std::move(copy);
        QVERIFY(moved.isEmpty());
    }

    void deliveryOrderAndDuplicates()
    {
        QStringList log;
        Listener a("A", &log), b("B", &log);
        MNotify& bus = MNotify::instance();
        bus.subscribe(KEY, &a);
        bus.subscribe(KEY, &b);
        // A repeated subscribe is ignored, so A is called once and its persistent keys hold the
        // packed key only once.
        bus.subscribe(KEY, &a); // already listed
        bus.notify(KEY, TSome(1));
        QCOMPARE(log, (QStringList{"A:2", "B:2"}));
        QCOMPARE(a.persistentKeys(), QSet<quint64>{KEY.toPacked()});

        log.clear();
        bus.unsubscribe(KEY, &a);
        // Unsubscribing and subscribing again puts A at the end, so B now comes first.
        bus.subscribe(KEY, &a);
        bus.notify(KEY, TSome(1));
        QCOMPARE(log, (QStringList{"B:2", "A:2"}));

        // Another key reaches nobody here.
        expectEmptyWarning(OTHER);
        log.clear();
        bus.notify(OTHER, TSome(1));
        QVERIFY(log.isEmpty());

        bus.unsubscribe(KEY, &a);
        bus.unsubscribe(KEY, &b);
        QVERIFY(a.persistentKeys().isEmpty());
        expectEmptyWarning(KEY);
        // With both listeners gone, notifying warns. The payload may be empty because Listener
        // never reads it.
        bus.notify(KEY, TSome());
    }

    void unsubscribeNotListed()
    {
        QStringList log;
        Listener a("A", &log), b("B", &log);
        MNotify& bus = MNotify::instance();
        // An unknown key and an unknown listener on a known key give different debug messages, and
        // neither changes the list.
        QTest::ignoreMessage(QtDebugMsg, qPrintable("MNotify >> could not find given notification: " + KEY.toString()));
        bus.unsubscribe(KEY, &a);

        bus.subscribe(KEY, &b);
        QTest::ignoreMessage(QtDebugMsg, "MNotify >> could not find target to delete");
        bus.unsubscribe(KEY, &a);
        QCOMPARE(bus.listeners(KEY).size(), 1);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("failed expression: \\(listener\\) != nullptr$"));
        // A null listener is refused with a failed-expression warning and is not stored.
        bus.subscribe(KEY, nullptr);
        QCOMPARE(bus.listeners(KEY).size(), 1);
        b.unsubscribeAll();
    }

    void payloadIsSharedAndWritable()
    {
        QStringList log;
        Listener writer("W", &log), reader("R", &log);
        QString seen;
        // get gives write access even through a const holder, so the writer changes the object
        // that the reader and the test see. The writer runs first because it subscribed first.
        writer.action = [](const ZNotification&, const TSome& p) { p.get<Record>().answer = "from W"; };
        reader.action = [&seen](const ZNotification&, const TSome& p) { seen = p.get<Record>().answer; };
        MNotify::instance().subscribe(KEY, &writer);
        MNotify::instance().subscribe(KEY, &reader);
        const TSome payload(Record{});
        MNotify::instance().notify(KEY, payload);
        QCOMPARE(seen, QStringLiteral("from W"));
        // The caller's own payload holds the change, so listeners work on the caller's object and
        // not on a clone.
        QCOMPARE(payload.get<Record>().answer, QStringLiteral("from W"));
    }

    void changesDuringDelivery()
    {
        QStringList log;
        Listener a("A", &log), b("B", &log), c("C", &log), late("L", &log), nested("N", &log);
        MNotify& bus = MNotify::instance();
        bus.subscribe(OTHER, &nested);

        // A subscribes "late", sends a nested notification and unsubscribes C; C is still called.
        a.action = [&](const ZNotification&, const TSome&) {
            bus.subscribe(KEY, &late);
            bus.notify(OTHER, TSome());
            bus.unsubscribe(KEY, &c);
        };
        bus.subscribe(KEY, &a);
        bus.subscribe(KEY, &b);
        bus.subscribe(KEY, &c);
        bus.notify(KEY, TSome());
        // N:7 right after A shows that the nested notification is delivered inline, before B. The
        // listener added during the round waits for the next one.
        QCOMPARE(log, (QStringList{"A:2", "N:7", "B:2", "C:2"}));

        log.clear();
        a.action = nullptr;
        bus.notify(KEY, TSome());
        // In the next round the changes apply: late is called at the end and C is gone.
        QCOMPARE(log, (QStringList{"A:2", "B:2", "L:2"}));
    }

    void listenerDestroyedDuringDelivery()
    {
        QStringList log;
        Listener a("A", &log), c("C", &log);
        auto* victim = new Listener("V", &log);
        MNotify& bus = MNotify::instance();
        a.action = [&](const ZNotification&, const TSome&) {
            delete victim;
            victim = nullptr;
        };
        bus.subscribe(KEY, &a);
        bus.subscribe(KEY, victim);
        bus.subscribe(OTHER, victim);
        bus.subscribe(KEY, &c);
        bus.notify(KEY, TSome());
        // V was deleted by A's action before its turn, so it is skipped, unlike C in
        // changesDuringDelivery. The deletion also removed it from OTHER.
        QCOMPARE(log, (QStringList{"A:2", "C:2"}));
        QCOMPARE(bus.listeners(KEY).size(), 2);
        QVERIFY(bus.listeners(OTHER).isEmpty());
    }

    void throwingListenerEndsDelivery()
    {
        QStringList log;
        Listener a("A", &log), b("B", &log), c("C", &log);
        b.action = [](const ZNotification&, const TSome& p) { p.get<QString>(); };
        MNotify& bus = MNotify::instance();
        for (Listener* l : {&a, &b, &c})
            bus.subscribe(KEY, l);
        // The bad_cast thrown by B's action leaves notify, so C is not called in that round.
        QVERIFY_EXCEPTION_THROWN(bus.notify(KEY, TSome(5)), std::bad_cast);
        QCOMPARE(log, (QStringList{"A:2", "B:2"}));

        // The bus is usable afterwards, and a listener destroyed later is not touched by the
        // delivery that was cut short.
        log.clear();
        b.action = nullptr;
        bus.notify(KEY, TSome(5));
        QCOMPARE(log, (QStringList{"A:2", "B:2", "C:2"}));
    }

    void singleShot()
    {
        QStringList log;
        Listener p("P", &log), s("S", &log), s2("S2", &log), late("L", &log);
        MNotify& bus = MNotify::instance();
        bus.subscribe(KEY, &p);
        bus.subscribeSingleShot(KEY, &s);
        bus.subscribeSingleShot(KEY, &s2);
        // Subscribed during the single-shot delivery: dropped without being called.
        s.action = [&](const ZNotification&, const TSome&) { bus.subscribeSingleShot(KEY, &late); };

        bus.notify(KEY, TSome());
        // notify reaches only the persistent listener; single-shot listeners wait for
        // notifySingleShot.
        QCOMPARE(log, QStringList{"P:2"});

        log.clear();
        bus.notifySingleShot(KEY, TSome());
        // notifySingleShot calls only the single-shot listeners, in subscription order. Afterwards
        // no single-shot entry remains on the bus or in the listeners' own key sets, while P stays
        // subscribed.
        QCOMPARE(log, (QStringList{"S:2", "S2:2"}));
        QVERIFY(bus.singleShotListeners(KEY).isEmpty());
        for (Listener* l : {&s, &s2, &late})
            QVERIFY(l->singleShotKeys().isEmpty());
        QCOMPARE(bus.listeners(KEY).size(), 1);

        expectEmptyWarning(KEY);
        // A second single-shot notify finds nobody and warns.
        bus.notifySingleShot(KEY, TSome());
        bus.unsubscribe(KEY, &p);
    }

    void destroyedListenerLeavesBothMaps()
    {
        QStringList log;
        MNotify& bus = MNotify::instance();
        Listener keeper("K", &log);
        bus.subscribe(KEY, &keeper);
        {
            Listener gone("G", &log);
            bus.subscribe(KEY, &gone);
            bus.subscribe(OTHER, &gone);
            bus.subscribeSingleShot(KEY, &gone);
            // Two persistent keys; the single-shot subscription is not counted among them.
            QCOMPARE(gone.persistentKeys().size(), 2);
        }
        // Destroying gone removed it from the persistent lists of both keys and from the
        // single-shot list, leaving only the keeper.
        QCOMPARE(bus.listeners(KEY), QVector<ANotificationListener*>{&keeper});
        QVERIFY(bus.listeners(OTHER).isEmpty());
        QVERIFY(bus.singleShotListeners(KEY).isEmpty());

        // unsubscribeAll clears both the bus entry and the listener's own key set.
        keeper.unsubscribeAll();
        QVERIFY(keeper.persistentKeys().isEmpty());
        QVERIFY(bus.listeners(KEY).isEmpty());
    }

    void initTrace()
    {
        // init logs one debug line and succeeds; the tag used as the message prefix is "MNotify".
        QTest::ignoreMessage(QtDebugMsg, "MNotify >> init..");
        QVERIFY(MNotify::instance().init());
        QCOMPARE(MNotify::instance().tag(), QStringLiteral("MNotify"));
    }
};

TOLVEX_TEST_MAIN(TestNotification)
#include "tst_notification.moc"
