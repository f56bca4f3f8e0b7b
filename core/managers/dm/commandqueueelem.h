#pragma once

#include "core/common/tcommandheader.h"

#include <QObject>
#include <functional>

namespace ZData {
namespace DM {

// One queued request to the instrument or the server. Created and deleted by CommandQueue only.
// Whoever consumes the element's reply emits signalFinishedWork(true) to let the queue move on; only
// the running head is connected to the queue, so finishing any other element does nothing.
class CommandQueueElem : public QObject
{
    Q_OBJECT

public:
    // Sends the request when the element reaches the head. Empty: the device manager dispatches it
    // (CommandQueue::signalGotCommand).
    using Sender = std::function<void(const TCommandHeader&)>;

    CommandQueueElem(const TCommandHeader& header, Sender sender, bool is_server_command);

    const TCommandHeader& header() const { return _header; }
    const Sender& sender() const { return _sender; }
    bool hasSender() const { return static_cast<bool>(_sender); }
    bool isServerCommand() const { return _is_server_command; }

    // S_GET_ACTUAL_VERSION .. S_UPDATE_ACTUAL_VERSION.
    static bool isServerCommandCode(quint16 command);

signals:
    void signalFinishedWork(bool is_process_finished);

private:
    TCommandHeader _header;
    Sender _sender;
    bool _is_server_command = false;
};

} // namespace DM
} // namespace ZData
