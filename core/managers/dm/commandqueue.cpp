/*
 * Keeps the requests in _elements with the running element at index 0. pushElement starts a step
 * only when the new element is the sole entry. After that, slotStep is reached again through the
 * head's signalFinishedWork(true): it pops the head and starts the next one. Every element leaves
 * through dispose, which cuts its link to slotStep and either deletes it or, while _deletion_holds
 * is above zero, parks it in _held_for_deletion. pop, clear and the destructor all go through
 * dispose.
 */
#include "core/managers/dm/commandqueue.h"

#include "core/common/zassert.h"

#include <QDebug>

namespace ZData {
namespace DM {

namespace {

constexpr quint16 QUEUE_FULLTYPE = 0xFFFF;

} // namespace

CommandQueue::~CommandQueue()
{
    // Works on a copy and empties _elements first, so dispose never runs against a list that is
    // being emptied; the held elements are then deleted whatever the hold count is.
    const QList<CommandQueueElem*> elements = _elements;
    _elements.clear();
    for (CommandQueueElem* element : elements)
        dispose(element);
    qDeleteAll(_held_for_deletion);
    _held_for_deletion.clear();
}

QString CommandQueue::tag() const
{
    static const QString text = QStringLiteral("CommandQueue");
    return text;
}

bool CommandQueue::init()
{
    qDebug().noquote() << tag() << ">> init..";
    return true;
}

void CommandQueue::push(quint16 command, Sender sender, quint16 options, bool to_front)
{
    // These overloads always put QUEUE_FULLTYPE in the fulltype slot; the general push derives the
    // server flag from the command code.
    push(TCommandHeader(command, QUEUE_FULLTYPE, options, 0, 0, 0), std::move(sender), to_front);
}

void CommandQueue::pushCommand(quint16 command, bool to_front)
{
    push(command, Sender(), 0, to_front);
}

void CommandQueue::pushServerCommand(quint16 command, bool to_front)
{
    // The signal goes out before the element is in the list, as in the general push, so listeners
    // such as MConnection's keep-alive stop run first.
    emit signalPushedNewCommand();
    pushElement(new CommandQueueElem(TCommandHeader(command, QUEUE_FULLTYPE, 0, 0, 0, 0), Sender(),
                                     true),
                to_front);
}

void CommandQueue::push(const TCommandHeader& header, Sender sender, bool to_front)
{
    emit signalPushedNewCommand();
    pushElement(new CommandQueueElem(header, std::move(sender),
                                     CommandQueueElem::isServerCommandCode(header.command())),
                to_front);
}

void CommandQueue::pushElement(CommandQueueElem* element, bool to_front)
{
    // Index 1 leaves the running head in place: with [A, B] queued, a to_front C gives [A, C, B].
    // On an empty queue to_front falls back to append.
    if (to_front && _elements.size() >= 1)
        _elements.insert(1, element);
    else
        _elements.append(element);

    // Only a push into an empty queue starts work; false because there is no finished head to pop.
    if (_elements.size() == 1)
        slotStep(false);
}

void CommandQueue::dispose(CommandQueueElem* element)
{
    // Disconnected first, so a late signalFinishedWork from a held element cannot step the queue.
    disconnect(element, &CommandQueueElem::signalFinishedWork, this, &CommandQueue::slotStep);
    if (_deletion_holds > 0)
        _held_for_deletion.append(element);
    else
        delete element;
}

void CommandQueue::releaseDeletionHold()
{
    // With two nested holds the first release only decrements; the second reaches zero and deletes
    // every parked element.
    if (--_deletion_holds > 0)
        return;
    const QList<CommandQueueElem*> elements = _held_for_deletion;
    _held_for_deletion.clear();
    qDeleteAll(elements);
}

void CommandQueue::pop()
{
    if (_elements.isEmpty())
        return;
    dispose(_elements.takeFirst());
}

void CommandQueue::clear()
{
    const QList<CommandQueueElem*> elements = _elements;
    _elements.clear();
    for (CommandQueueElem* element : elements)
        dispose(element);
    // Emitted even when the queue was already empty; MConnection starts its keep-alive on this
    // signal.
    emit signalBecameEmpty();
}

CommandQueueElem* CommandQueue::head() const
{
    Z_ASSERT(!_elements.isEmpty());
    return _elements.isEmpty() ? nullptr : _elements.first();
}

void CommandQueue::slotStep(bool is_process_finished)
{
    if (is_process_finished)
        pop();

    if (_elements.isEmpty()) {
        emit signalBecameEmpty();
        return;
    }

    CommandQueueElem* current = _elements.first();
    // UniqueConnection keeps a head that is stepped twice from being connected twice, so one
    // finish pops it only once.
    connect(current, &CommandQueueElem::signalFinishedWork, this, &CommandQueue::slotStep,
            Qt::UniqueConnection);

    if (current->hasSender()) {
        // Copies: the sender may finish (and so delete) the element while it runs.
        const Sender sender = current->sender();
        const TCommandHeader header = current->header();
        sender(header);
    } else {
        qDebug().noquote() << tag() << ">> CQ emit signalGotCommand";
        emit signalGotCommand(current);
    }
}

} // namespace DM
} // namespace ZData
