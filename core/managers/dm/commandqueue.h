#pragma once

// The single queue of requests to the instrument and to the server. One element runs at a time: the
// head stays until its consumer emits CommandQueueElem::signalFinishedWork(true); then it is deleted
// and the next element starts. Starting an element calls its sender with its header, or, without a
// sender, emits signalGotCommand(head) for the device manager. All calls are synchronous: a push onto
// an empty queue starts the element before push returns, and a consumer that finishes the head from
// inside its own handling starts the next element before that handler returns.

#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/tcommandheader.h"
#include "core/common/tsingleton.h"
#include "core/managers/dm/commandqueueelem.h"

#include <QList>
#include <QObject>

namespace ZData {
namespace DM {

class CommandQueue : public QObject,
                     public ZCore::TSingleton<CommandQueue>,
                     public ZCore::ITaggable,
                     public ZCore::IInitializable
{
    Q_OBJECT
    friend class ZCore::TSingleton<CommandQueue>;

public:
    using Sender = CommandQueueElem::Sender;

    QString tag() const override;
    bool init() override;

    // A request (command, fulltype 0xFFFF, options) sent by the given sender.
    void push(quint16 command, Sender sender, quint16 options, bool to_front);
    // A request without sender and options 0; the device manager dispatches it.
    void pushCommand(quint16 command, bool to_front);
    // As pushCommand, marked as a server command whatever its code.
    void pushServerCommand(quint16 command, bool to_front);
    // The general form. to_front puts the element directly behind the running head.
    void push(const TCommandHeader& header, Sender sender, bool to_front);

    void pop();
    void clear();
    // The running element; the queue must not be empty (null then).
    CommandQueueElem* head() const;
    bool isEmpty() const { return _elements.isEmpty(); }
    int size() const { return _elements.size(); }
    // The queued elements, head first (read-only view for diagnostics).
    const QList<CommandQueueElem*>& elements() const { return _elements; }

    // While one is alive, elements finished or cleared away are deleted only when the last hold
    // ends: a reply handed out to several listeners stays valid for all of them even when one of
    // them finishes its element at once.
    class DeletionHold
    {
    public:
        DeletionHold() { ++instance()._deletion_holds; }
        ~DeletionHold() { instance().releaseDeletionHold(); }
        DeletionHold(const DeletionHold&) = delete;
        DeletionHold& operator=(const DeletionHold&) = delete;
    };

public slots:
    // true: the head is done, remove it; then start the (new) head, or announce the queue empty.
    void slotStep(bool is_process_finished);

signals:
    void signalPushedNewCommand();
    void signalGotCommand(ZData::DM::CommandQueueElem* current_process);
    void signalBecameEmpty();

private:
    CommandQueue() = default;
    ~CommandQueue() override;

    void pushElement(CommandQueueElem* element, bool to_front);
    void dispose(CommandQueueElem* element);
    void releaseDeletionHold();

    QList<CommandQueueElem*> _elements;
    int _deletion_holds = 0;
    QList<CommandQueueElem*> _held_for_deletion;
};

} // namespace DM
} // namespace ZData
