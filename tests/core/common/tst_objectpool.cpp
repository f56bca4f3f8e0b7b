/*
 * Exercises ObjectPool<PoolItem> through an item type that logs each reset and destruction to
 * g_events, so tests can check both list order and which items were touched. The tests show that
 * acquire takes from the front of the free list and appends to the used list, and that release
 * resets the item and appends it to the back of the free list. Acquiring from an empty pool and
 * releasing an item twice emit Z_ASSERT warnings. expectAssertion declares each of these before
 * the call that emits it, and init clears the log before every test.
 */
#include "core/common/objectpool.h"
#include "tests/support/testmain.h"

#include <QRegularExpression>

namespace {

// Records every reset and every destruction, in order, across all items.
QStringList g_events;

// Item whose only behaviour is logging its pool index, so event order shows which pool operation
// reached which item.
class PoolItem : public ZCore::IObjectPoolItem
{
public:
    explicit PoolItem(quint32 index) : ZCore::IObjectPoolItem(index) {}
    ~PoolItem() override { g_events << QStringLiteral("delete %1").arg(getPoolIndex()); }
    void resetItem() override { g_events << QStringLiteral("reset %1").arg(getPoolIndex()); }
};

// Turns items into their pool indices in list order, so list contents compare as plain numbers.
QList<quint32> indices(const QList<PoolItem*>& items)
{
    QList<quint32> out;
    for (const PoolItem* item : items)
        out << item->getPoolIndex();
    return out;
}

void expectAssertion(const char* expression)
{
    // Matches the whole assertion trace from objectpool.h with any line number; escaping lets the
    // parentheses and dots in the expression match literally.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Z_ASSERT core/common/objectpool\\.h @ \\d+\n"
                                                           "failed expression: ")
                                            + QRegularExpression::escape(QLatin1String(expression))
                                            + QLatin1Char('$')));
}

} // namespace

class TestObjectPool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { g_events.clear(); }

    void handsOutInQueueOrder()
    {
        ObjectPool<PoolItem> pool(3);
        QCOMPARE(indices(pool.freeList()), (QList<quint32>{0, 1, 2}));

        PoolItem* a = pool.acquire();
        PoolItem* b = pool.acquire();
        QCOMPARE(a->getPoolIndex(), 0u);
        QCOMPARE(b->getPoolIndex(), 1u);

        // The released index goes after the still-free 2, not back to the front.
        pool.release(a);
        QCOMPARE(g_events, QStringList{"reset 0"});
        QCOMPARE(indices(pool.freeList()), (QList<quint32>{2, 0}));
        QCOMPARE(indices(pool.usedList()), (QList<quint32>{1}));

        QCOMPARE(pool.acquire()->getPoolIndex(), 2u);
        QCOMPARE(pool.acquire()->getPoolIndex(), 0u);
        // The used list keeps acquire order, so 1 stays first.
        QCOMPARE(indices(pool.usedList()), (QList<quint32>{1, 2, 0}));
        QVERIFY(pool.freeList().isEmpty());
    }

    void emptyPoolAssertsAndGivesNull()
    {
        ObjectPool<PoolItem> pool(2);
        QVERIFY(pool.acquire());
        QVERIFY(pool.acquire());
        expectAssertion("!_free_list.isEmpty()");
        // With nothing free, acquire asserts and returns null, and the used list is left at two
        // items.
        QCOMPARE(pool.acquire(), static_cast<PoolItem*>(nullptr));
        QCOMPARE(pool.usedList().size(), 2);

        ObjectPool<PoolItem> none(0);
        expectAssertion("!_free_list.isEmpty()");
        QCOMPARE(none.acquire(), static_cast<PoolItem*>(nullptr));
    }

    void releaseAllResetsInUseOrder()
    {
        ObjectPool<PoolItem> pool(3);
        PoolItem* i0 = pool.acquire();
        PoolItem* i1 = pool.acquire();
        pool.acquire(); // 2
        pool.release(i1);
        pool.release(i0); // free [1, 0], used [2]
        QCOMPARE(pool.acquire()->getPoolIndex(), 1u); // used [2, 1], free [0]
        pool.release(pool.usedList().at(1));          // free [0, 1], used [2]
        QCOMPARE(pool.acquire()->getPoolIndex(), 0u); // used [2, 0], free [1]
        QCOMPARE(indices(pool.usedList()), (QList<quint32>{2, 0}));

        g_events.clear();
        // Used items are reset in used-list order (2, then 0) and appended behind the free 1.
        pool.releaseAll();
        QCOMPARE(g_events, (QStringList{"reset 2", "reset 0"}));
        QCOMPARE(indices(pool.freeList()), (QList<quint32>{1, 2, 0}));
        QVERIFY(pool.usedList().isEmpty());

        g_events.clear();
        // With nothing in use, a second call neither resets nor reorders.
        pool.releaseAll();
        QVERIFY(g_events.isEmpty());
        QCOMPARE(indices(pool.freeList()), (QList<quint32>{1, 2, 0}));
    }

    void releaseOfUnknownItems()
    {
        ObjectPool<PoolItem> pool(2);
        pool.release(nullptr);
        QVERIFY(g_events.isEmpty());

        PoolItem* item = pool.acquire();
        pool.release(item);
        expectAssertion("_used_list.removeOne( used_item )");
        // The second release fails the removeOne assertion, yet the item is reset again and still
        // appears only once in the free list.
        pool.release(item);
        QCOMPARE(g_events, (QStringList{"reset 0", "reset 0"}));
        QCOMPARE(indices(pool.freeList()), (QList<quint32>{1, 0}));
        QVERIFY(pool.usedList().isEmpty());
    }

    void destructionDeletesEveryItem()
    {
        {
            ObjectPool<PoolItem> pool(3);
            pool.acquire();
            pool.acquire();
        }
        // Free items first, then those still in use; nothing is reset.
        QCOMPARE(g_events, (QStringList{"delete 2", "delete 0", "delete 1"}));
    }
};

TOLVEX_TEST_MAIN(TestObjectPool)
#include "tst_objectpool.moc"
