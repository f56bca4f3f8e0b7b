/*
 * Tests the device manager's command queue singleton: pushing, dispatch order, what a head's
 * finish signal does, and what clearing does. An element is dispatched through the sender it was
 * pushed with, or through signalGotCommand when it has none. Only the head runs: its
 * signalFinishedWork(true) pops and deletes it and dispatches the next element, while false runs
 * it again. QueueRecorder logs dispatches together with the push and empty announcements in one
 * ordered list, and holds QPointers so a test can see an element being deleted. init() and
 * cleanup() clear the singleton so each test starts empty.
 */
#include "core/common/enums.h"
#include "core/managers/dm/commandqueue.h"
#include "tests/support/testmain.h"

#include <QPointer>
#include <QSignalSpy>

using ZData::TCommandHeader;
using ZData::DM::CommandQueue;
using ZData::DM::CommandQueueElem;

namespace {

CommandQueue& queue()
{
    return CommandQueue::instance();
}

} // namespace

// Records, in order, every push announcement, every dispatch (sender call or signalGotCommand) and
// every "became empty" of the queue.
class QueueRecorder : public QObject
{
    Q_OBJECT

public:
    QStringList events;
    // A QPointer turns null once the queue deletes its element, which the tests use to check
    // deletion.
    QList<QPointer<CommandQueueElem>> dispatched;
    std::function<void(CommandQueueElem*)> on_got_command;

    QueueRecorder()
    {
        connect(&queue(), &CommandQueue::signalPushedNewCommand, this, [this] { events << "push"; });
        connect(&queue(), &CommandQueue::signalBecameEmpty, this, [this] { events << "empty"; });
        connect(&queue(), &CommandQueue::signalGotCommand, this, [this](CommandQueueElem* element) {
            // The command is printed in base 16, so 0xD008 is logged as "got d008".
            events << QStringLiteral("got %1").arg(element->header().command(), 0, 16);
            dispatched << element;
            if (on_got_command)
                on_got_command(element);
        });
    }

    CommandQueue::Sender sender(const QString& name)
    {
        return [this, name](const TCommandHeader& header) {
            // Logs the options value given to push. The sender never finishes by itself, so its
            // element stays at the head until finishHead is called.
            events << QStringLiteral("send %1 %2").arg(name).arg(header.options());
            dispatched << queue().head();
        };
    }

    // Emits success for whichever element is the head now; this needs a non-empty queue.
    void finishHead() { emit queue().head()->signalFinishedWork(true); }
};

class TestCommandQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(queue().init()); }
    void init() { queue().clear(); }
    void cleanup() { queue().clear(); }

    void pushOntoEmptyDispatchesAtOnce()
    {
        QueueRecorder rec;
        queue().push(0xDA00, rec.sender("scan"), 3, false);
        QCOMPARE(rec.events, (QStringList{"push", "send scan 3"}));
        const TCommandHeader& header = queue().head()->header();
        // push fills the header with the command, fulltype 0xFFFF and the options value, here 3,
        // in the third field; the remaining fields stay zero.
        QCOMPARE(header, TCommandHeader(0xDA00, 0xFFFF, 3, 0, 0, 0));

        queue().pushCommand(0xD008, false);
        QCOMPARE(rec.events, (QStringList{"push", "send scan 3", "push"})); // waits its turn
        QCOMPARE(queue().size(), 2);

        rec.finishHead();
        // pushCommand was given no sender, so this element is dispatched through signalGotCommand.
        QCOMPARE(rec.events.mid(3), (QStringList{"got d008"}));
        rec.finishHead();
        QCOMPARE(rec.events.mid(4), (QStringList{"empty"}));
        QVERIFY(queue().isEmpty());
        QVERIFY(rec.dispatched.at(0).isNull()); // popped elements are deleted
        QVERIFY(rec.dispatched.at(1).isNull());
    }

    void toFrontLandsBehindRunningHead()
    {
        QueueRecorder rec;
        queue().push(0x0001, rec.sender("a"), 0, true); // empty queue: plain append
        queue().push(0x0002, rec.sender("b"), 0, false);
        queue().push(0x0003, rec.sender("c"), 0, false);
        // A to_front push goes right behind the running head, not before it, so front2 lands ahead
        // of front: the run order becomes a, front2, front, b, c.
        queue().push(0x0004, rec.sender("front"), 0, true);
        queue().push(0x0005, rec.sender("front2"), 0, true);
        // Drops the push announcements so that only the dispatches are compared.
        rec.events.removeAll("push");
        QCOMPARE(rec.events, (QStringList{"send a 0"}));
        for (int i = 0; i < 4; ++i)
            rec.finishHead();
        QCOMPARE(rec.events, (QStringList{"send a 0", "send front2 0", "send front 0", "send b 0",
                                          "send c 0"}));
    }

    void finishingOnlyCountsForTheHead()
    {
        QueueRecorder rec;
        queue().push(0x0001, rec.sender("a"), 0, false);
        queue().push(0x0002, rec.sender("b"), 0, false);
        queue().push(0x0003, rec.sender("c"), 0, true);
        QPointer<CommandQueueElem> head = queue().head();
        const QList<CommandQueueElem*> others = queue().elements().mid(1);
        QCOMPARE(others.size(), 2);
        rec.events.clear();

        for (CommandQueueElem* element : others)
            emit element->signalFinishedWork(true);
        QCOMPARE(rec.events, QStringList());
        QCOMPARE(queue().size(), 3);
        QCOMPARE(queue().head(), head.data());

        // Not finished: the head is dispatched again.
        emit head->signalFinishedWork(false);
        QCOMPARE(rec.events, (QStringList{"send a 0"}));
        QCOMPARE(queue().head(), head.data());

        // Once it becomes the head, c is connected (once: a single finish pops a single element).
        rec.finishHead();
        QCOMPARE(rec.events.last(), QStringLiteral("send c 0"));
        // Calling slotStep(false) directly does not pop the head, so the size stays 2.
        queue().slotStep(false);
        QCOMPARE(queue().size(), 2);
        rec.finishHead();
        QCOMPARE(queue().size(), 1);
        QCOMPARE(rec.events.last(), QStringLiteral("send b 0"));
    }

    void finishInsideSender()
    {
        // A sender that finishes at once: the next element starts before the sender returns.
        QueueRecorder rec;
        int depth = 0;
        int max_depth = 0;
        auto immediate = [&](const TCommandHeader& header) {
            ++depth;
            max_depth = qMax(max_depth, depth);
            rec.events << QStringLiteral("run %1").arg(header.command());
            // Finishing from inside the sender pops the head and dispatches the next element
            // before this sender returns.
            emit queue().head()->signalFinishedWork(true);
            --depth;
        };
        queue().push(1, immediate, 0, false);
        QCOMPARE(rec.events, (QStringList{"push", "run 1", "empty"}));

        // Several queued behind a slow head all run inside the head's finish.
        rec.events.clear();
        queue().push(9, rec.sender("slow"), 0, false);
        queue().push(2, immediate, 0, false);
        queue().push(3, immediate, 0, false);
        rec.events.clear();
        rec.finishHead();
        QCOMPARE(rec.events, (QStringList{"run 2", "run 3", "empty"}));
        // run 3 starts while run 2's sender is still on the stack, so the depth reaches 2:
        // dispatch nests once for each element that finishes at once.
        QCOMPARE(max_depth, 2);
        QVERIFY(queue().isEmpty());
    }

    void clearInsideDispatch()
    {
        // The device manager clears the queue while dispatching DISCONNECT.
        QueueRecorder rec;
        rec.on_got_command = [](CommandQueueElem* element) {
            if (element->header().command() == quint16(ZData::EDeviceCommands::DISCONNECT))
                queue().clear();
        };
        queue().push(0x0001, rec.sender("a"), 0, false);
        // Pushed to the front, DISCONNECT lands behind a and is dispatched when a finishes; b is
        // never reached.
        queue().pushCommand(quint16(ZData::EDeviceCommands::DISCONNECT), true);
        queue().push(0x0002, rec.sender("b"), 0, false);
        rec.events.clear();
        rec.finishHead();
        QCOMPARE(rec.events, (QStringList{"got dead", "empty"}));
        QVERIFY(queue().isEmpty());
        // The DISCONNECT element was deleted by the clear made during its own dispatch.
        QVERIFY(rec.dispatched.last().isNull());
    }

    void clearDeletesAndDispatchesNothing()
    {
        QueueRecorder rec;
        queue().push(0x0001, rec.sender("a"), 0, false);
        queue().push(0x0002, rec.sender("b"), 0, false);
        QPointer<CommandQueueElem> running = queue().head();
        // A finish posted to the element lapses once the element is gone.
        QMetaObject::invokeMethod(
            running.data(), [element = running.data()] { emit element->signalFinishedWork(true); },
            Qt::QueuedConnection);
        rec.events.clear();
        queue().clear();
        QCOMPARE(rec.events, (QStringList{"empty"}));
        QVERIFY(running.isNull());
        // Would run the posted finish if it were still pending; the log shows nothing new.
        QCoreApplication::processEvents();
        QCOMPARE(rec.events, (QStringList{"empty"}));

        // After a clear the queue works again: a new push is dispatched at once.
        queue().pushCommand(0xD001, false);
        QCOMPARE(rec.events.mid(1), (QStringList{"push", "got d001"}));
    }

    void serverFlag_data()
    {
        // The rows bracket the server range: through pushCommand, 0xFFF0 and 0xFFF5 are not server
        // commands, while 0xFFF1 and 0xFFF4 are. pushServerCommand marks any command as a server
        // command.
        QTest::addColumn<int>("how"); // 0 push, 1 pushCommand, 2 pushServerCommand
        QTest::addColumn<quint16>("command");
        QTest::addColumn<bool>("server");
        QTest::newRow("push device") << 0 << quint16(0xDA00) << false;
        QTest::newRow("push server") << 0 << quint16(0xFFF1) << true;
        QTest::newRow("pushCommand server") << 1 << quint16(0xFFF4) << true;
        QTest::newRow("pushCommand below range") << 1 << quint16(0xFFF0) << false;
        QTest::newRow("pushCommand above range") << 1 << quint16(0xFFF5) << false;
        QTest::newRow("pushServerCommand any") << 2 << quint16(0xD008) << true;
    }

    void serverFlag()
    {
        QFETCH(int, how);
        QFETCH(quint16, command);
        QueueRecorder rec;
        if (how == 0)
            queue().push(command, rec.sender("x"), 7, false);
        else if (how == 1)
            queue().pushCommand(command, false);
        else
            queue().pushServerCommand(command, false);
        // QTEST compares the value directly against the "server" column of the current row.
        QTEST(queue().head()->isServerCommand(), "server");
        QCOMPARE(queue().head()->header().fulltype(), quint16(0xFFFF));
        // Only push takes a sender; pushCommand and pushServerCommand elements go out through
        // signalGotCommand.
        QCOMPARE(queue().head()->hasSender(), how == 0);
    }

    void pushHeaderKeepsHeader()
    {
        QueueRecorder rec;
        const TCommandHeader chunk(0xB005, 0x1064, 12, 0, 0, 0);
        // An empty Sender counts as none, so the element goes out through signalGotCommand. Its
        // header is kept as given, fulltype 0x1064 included.
        queue().push(chunk, CommandQueue::Sender(), false);
        QCOMPARE(queue().head()->header(), chunk);
        QCOMPARE(rec.events, (QStringList{"push", "got b005"}));
    }

};

TOLVEX_TEST_MAIN(TestCommandQueue)
#include "tst_commandqueue.moc"
