#pragma once

// The byte-transport contract. A transport opens a link to an instrument, writes raw bytes to it,
// announces that bytes arrived and hands them out, and reports its state and failures through six
// signals. Transports do not frame or interpret bytes: the frame protocol lies above them.
//
// Implementations: ZData::Transport::TCPTransport (HTTP or raw TCP) and the serial transport. Device
// links and probes talk to a transport only through this class.
//
// The contract every implementation keeps:
// - tag(): a short text naming the transport and its configured name, used by callers as the head of
//   their log lines ("SerialTransport[%1]", "TCPTransport[%1]").
// - init(): prepares the transport's inner objects and returns true. It may be called again.
// - configure(config): stores kind, name and params, reads the keys of params the transport knows,
//   applies them, then sets the state to DISCONNECTED without emitting a signal. It neither opens nor
//   closes the link. Callers configure a transport before they open it.
// - config(): kind, name and a copy of params (a transport may write the current value of each of its
//   own settings into that copy).
// - open(): starts opening the link. Emits signalOpening when an attempt begins and signalOpened once
//   the link is usable; on failure sets ERROR and emits signalError with a text.
// - close(): emits signalClosing, releases the link, sets DISCONNECTED and emits signalClosed. A
//   transport that is already DISCONNECTED does nothing and emits nothing.
// - isOpen(): true only while the link is usable and the state is CONNECTED.
// - write(bytes): hands the bytes to the link and returns the number accepted, or -1 when the
//   transport is not open.
// - readAll(): returns the bytes received and not yet read, and empties the receive side.
// - state(), stateText(): the state and its text for the user ("Disconnected", "Connected to %1", ...).
// - isNetwork(): false for the serial transport, true for the TCP transport.
// - signalDataReady(): received bytes are waiting; the receiver calls readAll().
// - signalError(error): a failure, with a text for the log or the user.
//
// All transports live on the GUI thread; their signals are emitted synchronously from the operation
// or from the underlying device's own notification. A transport is a QObject child of its creator.

#include "core/common/iinitializable.h"
#include "core/transport/ttransportconfig.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace ZData::Transport::Abstract {

class ATransport : public QObject, public ZCore::IInitializable
{
    Q_OBJECT

public:
    explicit ATransport(QObject* parent = nullptr) : QObject(parent) {}
    ~ATransport() override = default;

    ATransport(const ATransport&) = delete;
    ATransport& operator=(const ATransport&) = delete;

    virtual QString tag() const = 0;
    bool init() override = 0;
    virtual void configure(const TTransportConfig& config) = 0;
    virtual TTransportConfig config() const = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual qint64 write(const QByteArray& bytes) = 0;
    virtual QByteArray readAll() = 0;
    virtual ETransportState state() const = 0;
    virtual QString stateText() const = 0;
    virtual bool isNetwork() const = 0;

Q_SIGNALS:
    void signalOpening();
    void signalOpened();
    void signalClosing();
    void signalClosed();
    void signalError(QString error);
    void signalDataReady();

protected:
    // The last configuration given to configure(); kind 0 and empty before the first one.
    TTransportConfig _config;
    // The current state; DISCONNECTED at construction.
    ETransportState _state = ETransportState::DISCONNECTED;
};

} // namespace ZData::Transport::Abstract
