#pragma once

// The network link to an instrument: one process-wide TCPTransport configured for the instrument's
// HTTP bridge (raw HTTP on the link's own socket, endpoint "/"), the device manager's frames written
// through it, and the bytes it receives handed to the framer (MDeviceMessage).
//
// Layer boundary - what the device manager and the device connector rely on:
//   init()              wires the link to its transport once (later calls return true at once);
//   open(endpoint)      configures ("timeout" 20000 ms for connecting) and opens the transport
//                       towards "host:port", a bare host or an http(s) URL;
//   close()             drops held bytes and closes the transport;
//   isOpen(), write()   the transport's; write() returns -1 while not open;
//   setTimeout(ms)      the reply time-out of the request about to be written (the transport's
//                       request time-out); the next open() sets 20000 ms again;
//   signals             signalOpening, signalOpened (350 ms after the transport connected, framer and
//                       frame counter reset just before), signalClosing, signalClosed, signalLost (the
//                       transport reported an error; the link stays as it is, listeners close it).
//
// Received bytes go to the framer at once while it waits for a reply. Bytes arriving while it does
// not are held for 25 ms and handed over only if it has begun to wait by then; at most 524288 bytes
// are held. GUI thread only.

#include "core/common/iinitializable.h"
#include "core/common/tsingleton.h"
#include "core/transport/tcptransport.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

namespace ZData::DM {

class TcpLink : public QObject, public ZCore::TSingleton<TcpLink>, public ZCore::IInitializable
{
    Q_OBJECT
    friend class ZCore::TSingleton<TcpLink>;

public:
    // Time-out of connecting while the link opens (ms).
    static constexpr int OPEN_TIMEOUT_MS = 20000;
    // Keep-alive interval given to the transport (ms); the raw HTTP wire sends no ping.
    static constexpr int KEEP_ALIVE_INTERVAL_MS = 30000;
    // Delay between the transport's connection and signalOpened (ms).
    static constexpr int OPEN_SETTLE_MS = 350;
    // How long bytes that arrive while the framer is not receiving are held (ms).
    static constexpr int PENDING_DELIVERY_MS = 25;
    // Most bytes held at once.
    static constexpr int MAX_PENDING_RX = 0x80000;

    QString tag() const;
    bool init() override;

    void open(const QString& endpoint);
    void close();
    bool isOpen() const;
    qint64 write(const QByteArray& packet);
    void setTimeout(uint ms);

    // The configuration last handed to the transport, and the transport itself (read-only: its
    // state and time-out).
    const ZData::Transport::TTransportConfig& config() const { return _config; }
    const ZData::Transport::TCPTransport& transport() const { return _transport; }
    int pendingRxSize() const { return _pending_rx.size(); }

    // Test seam: how long received bytes are held while the framer is not receiving. The program
    // never changes it.
    void setPendingDeliveryDelay(int ms) { _delivery_timer.setInterval(ms); }

Q_SIGNALS:
    void signalOpening();
    void signalOpened();
    void signalClosing();
    void signalClosed();
    void signalLost();

public Q_SLOTS:
    void slotTransportDataReady();

private:
    TcpLink();
    ~TcpLink() override;

    bool isFramerReceiving() const;
    void transportOpened();
    void openSettled();
    void deliverPendingRx();
    void clearPendingRx();

    ZData::Transport::TCPTransport _transport;
    ZData::Transport::TTransportConfig _config;
    bool _initialised = false;
    QByteArray _pending_rx;
    bool _delivery_scheduled = false;
    QTimer _open_timer;
    QTimer _delivery_timer;
};

} // namespace ZData::DM
