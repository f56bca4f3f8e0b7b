/*
 * Carries the device manager's frames over a TCPTransport and hands the bytes it receives to the
 * MDeviceMessage framer. init() wires the transport's signals once. open() rebuilds the
 * configuration and opens the transport; signalOpened follows only when the settle timer fires
 * while the transport is still open. Incoming bytes go straight to the framer while it is in a
 * receive state. Otherwise the first chunk is held, later chunks are appended, and
 * deliverPendingRx passes them on only if the framer has begun receiving when the wait ends.
 * Closing drops whatever is held.
 */
#include "core/managers/dm/tcplink.h"

#include "core/common/tcommandheader.h"
#include "core/managers/dm/mdevicemessage.h"

#include <QDebug>

#include <limits>

namespace ZData::DM {

using DMM::EStates;
using Transport::TCPTransport;

TcpLink::TcpLink()
{
    _config.kind = 1;

    // Single-shot, so each transport connection leads to at most one announcement; transportOpened
    // restarts it.
    _open_timer.setSingleShot(true);
    // signalOpened never comes before the settling time is over.
    _open_timer.setTimerType(Qt::PreciseTimer);
    _open_timer.setInterval(OPEN_SETTLE_MS);
    connect(&_open_timer, &QTimer::timeout, this, &TcpLink::openSettled);

    // Single-shot: one delivery per held batch, with _delivery_scheduled true exactly while this
    // wait is pending.
    _delivery_timer.setSingleShot(true);
    _delivery_timer.setInterval(PENDING_DELIVERY_MS);
    connect(&_delivery_timer, &QTimer::timeout, this, &TcpLink::deliverPendingRx);
}

TcpLink::~TcpLink()
{
    // The transport is a member: take it out of the children before QObject's destructor runs.
    _transport.disconnect(this);
    _transport.setParent(nullptr);
}

QString TcpLink::tag() const
{
    return QStringLiteral("TcpLink[%1]").arg(_config.name);
}

bool TcpLink::init()
{
    // A repeated call returns before connecting again, so each transport signal reaches its
    // handler once.
    if (_initialised)
        return true;
    _transport.setParent(this);
    _transport.init();

    connect(&_transport, &TCPTransport::signalDataReady, this, &TcpLink::slotTransportDataReady);
    connect(&_transport, &TCPTransport::signalOpening, this, &TcpLink::signalOpening);
    connect(&_transport, &TCPTransport::signalOpened, this, &TcpLink::transportOpened);
    // Held bytes are dropped on closing, so nothing received on the old connection can reach the
    // framer after a reopen.
    connect(&_transport, &TCPTransport::signalClosing, this, [this] {
        clearPendingRx();
        Q_EMIT signalClosing();
    });
    // Stopping the settle timer means a connection that closes within the settle time never
    // produces signalOpened; the framer reset discards any partly received frame.
    connect(&_transport, &TCPTransport::signalClosed, this, [this] {
        _open_timer.stop();
        MDeviceMessage::instance().reset();
        Q_EMIT signalClosed();
    });
    // The error text is not passed on; listeners only learn that the link was lost.
    connect(&_transport, &TCPTransport::signalError, this, [this](const QString&) { Q_EMIT signalLost(); });

    _initialised = true;
    return true;
}

void TcpLink::open(const QString& endpoint)
{
    // A new open supersedes a settling one.
    _open_timer.stop();

    // The endpoint becomes the name shown by tag(). The parameters are inserted afresh on every
    // open, which also puts "timeout" back to OPEN_TIMEOUT_MS after setTimeout() changed it.
    _config.name = endpoint;
    _config.params.insert(QStringLiteral("endpoint"), QStringLiteral("/"));
    _config.params.insert(QStringLiteral("timeout"), OPEN_TIMEOUT_MS);
    _config.params.insert(QStringLiteral("keep_alive_interval"), KEEP_ALIVE_INTERVAL_MS);
    _config.params.insert(QStringLiteral("payload_key"), QStringLiteral("data"));
    _config.params.insert(QStringLiteral("protocol"), QStringLiteral("http"));
    _config.params.insert(QStringLiteral("http_wire"), QStringLiteral("raw"));

    _transport.configure(_config);
    qDebug().noquote() << tag() << "[TcpLink] open(): transport timeout(ms)="
                              + QString::number(_config.params.value(QStringLiteral("timeout")).toUInt());
    // Resetting before opening keeps bytes of the new connection from joining a frame begun on the
    // old one.
    MDeviceMessage::instance().reset();
    _transport.open();
}

void TcpLink::close()
{
    _open_timer.stop();
    clearPendingRx();
    _transport.close();
}

bool TcpLink::isOpen() const
{
    return _transport.isOpen();
}

qint64 TcpLink::write(const QByteArray& packet)
{
    return _transport.write(packet);
}

void TcpLink::setTimeout(uint ms)
{
    // Clamped for the transport's int parameter: ms = 3000000000 gives the transport 2147483647,
    // while the configuration keeps 3000000000.
    const int value = ms > uint(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(ms);
    _config.params.insert(QStringLiteral("timeout"), ms);
    _transport.setTimeout(value);
    qDebug().noquote() << tag() << QStringLiteral("[TcpLink] setTimeout: %1ms").arg(ms);
}

void TcpLink::slotTransportDataReady()
{
    // Everything available is drained; an empty read changes nothing.
    const QByteArray bytes = _transport.readAll();
    if (bytes.isEmpty())
        return;

    // While the framer receives, earlier held bytes are discarded and the new chunk goes straight
    // in. A delivery timer still running then finds an empty buffer and only clears the flag.
    if (isFramerReceiving()) {
        _pending_rx.clear();
        MDeviceMessage::instance().receive(bytes);
        return;
    }
    if (_delivery_scheduled) {
        // With 524000 bytes held and a 1000-byte chunk arriving, 525000 > 524288, so the held
        // bytes are discarded and the new chunk alone is kept.
        if (qint64(_pending_rx.size()) + bytes.size() > MAX_PENDING_RX) {
            qWarning().noquote() << tag() << "[TcpLink] pendingRx overflow — clearing buffer";
            _pending_rx.clear();
        }
        qInfo().noquote() << tag()
                          << QStringLiteral("[TcpLink] append pendingRx, bytes=%1 incoming=%2")
                                 .arg(_pending_rx.size())
                                 .arg(bytes.size());
        // A chunk that alone exceeds the cap is not held either.
        if (bytes.size() <= MAX_PENDING_RX)
            _pending_rx.append(bytes);
        return;
    }
    // A first chunk above the cap is dropped without scheduling a delivery.
    if (bytes.size() > MAX_PENDING_RX) {
        qWarning().noquote() << tag() << "[TcpLink] pendingRx overflow — clearing buffer";
        return;
    }
    // The first chunk replaces the buffer and starts the single wait; chunks that arrive before it
    // fires are appended without restarting it.
    _pending_rx = bytes;
    _delivery_scheduled = true;
    qDebug().noquote() << tag() << "[TcpLink] scheduling pendingRx delivery";
    _delivery_timer.start();
}

// These four states count as waiting for a reply; any other state, FREE included, makes incoming
// bytes be held.
bool TcpLink::isFramerReceiving() const
{
    switch (MDeviceMessage::instance().state()) {
    case EStates::RECEIVE_REPLY:
    case EStates::RECEIVE_BUSY:
    case EStates::RECEIVE_HEADER:
    case EStates::RECEIVE_BODY:
        return true;
    default:
        return false;
    }
}

void TcpLink::transportOpened()
{
    // Every transport connection restarts the settle wait, so a repeated connection within it
    // pushes the announcement back.
    _open_timer.start();
}

void TcpLink::openSettled()
{
    // Only a link that is still connected is announced.
    if (!_transport.isOpen())
        return;
    // Framer and frame counter are reset before listeners hear of the opening, so their first
    // frame starts from a fresh state.
    MDeviceMessage::instance().reset();
    TCommandHeader::resetFrameCounter();
    Q_EMIT signalOpened();
}

void TcpLink::deliverPendingRx()
{
    _delivery_scheduled = false;
    // Held bytes reach the framer only if it is receiving when the wait ends; otherwise they are
    // discarded. The buffer is emptied before receive(), so later bytes start a new batch.
    if (isFramerReceiving() && !_pending_rx.isEmpty()) {
        qDebug().noquote() << tag() << QStringLiteral("[TcpLink] delivering pendingRx bytes=%1").arg(_pending_rx.size());
        const QByteArray bytes = _pending_rx;
        _pending_rx.clear();
        MDeviceMessage::instance().receive(bytes);
        return;
    }
    _pending_rx.clear();
}

void TcpLink::clearPendingRx()
{
    // The timer, the flag and the buffer are reset together, so the next chunk schedules a fresh
    // delivery.
    _delivery_timer.stop();
    _delivery_scheduled = false;
    _pending_rx.clear();
}

} // namespace ZData::DM
