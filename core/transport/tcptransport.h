#pragma once

// The network transport: carries device frames to an instrument (or a network bridge in front of it)
// over TCP, in one of three wire modes chosen by two options:
//
//   wire mode     chosen when                                   sending / receiving
//   manager HTTP  "protocol" != "raw" and "http_wire" != "raw"  one request per frame through a
//                                                               QNetworkAccessManager / reply body
//   raw HTTP      "protocol" != "raw" and "http_wire" == "raw"  a hand-written HTTP/1.1 request per
//                                                               frame on a fresh connection of the own
//                                                               socket / the parsed response body
//   raw TCP       "protocol" == "raw"                           frame bytes as they are / every byte
//
// Sending tests "protocol" first and "http_wire" second; the socket's reader tests only "http_wire".
//
// The class is split by role over several sources:
//   tcptransport.cpp          configuration, state, open/close, the socket slots' dispatch
//   tcptransport_rawhttp.cpp  the raw HTTP wire (request building, queue, response, time-out/retry)
//   tcptransport_rawtcp.cpp   the raw TCP wire
//   tcptransport_http.cpp     the manager HTTP wire (requests through the network access manager,
//                             replies, follow-up GET) and the keep-alive ping
// How a reply body yields the frame bytes, and how bodies are encoded, is TCPPayloadCodec.
//
// Everything runs on the GUI thread. open() and each raw write block that thread while they connect
// and write, each wait bounded by the time-out.

#include "core/transport/atransport.h"
#include "core/transport/tcppayloadcodec.h"
#include "core/transport/trawhttpparser.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPair>
#include <QPointer>
#include <QQueue>

class QNetworkAccessManager;
class QTcpSocket;
class QTimer;

namespace ZData::Transport {

class TCPTransport : public Abstract::ATransport
{
    Q_OBJECT

public:
    // Option defaults.
    static constexpr int DEFAULT_TIMEOUT_MS = 5000;
    static constexpr int DEFAULT_KEEP_ALIVE_INTERVAL_MS = 30000;
    // Raw HTTP: the request timer runs for the time-out plus this margin.
    static constexpr int REQUEST_TIMEOUT_MARGIN_MS = 250;
    // Raw HTTP: delay of the one retry after a time-out.
    static constexpr int RETRY_DELAY_MS = 30;
    // Raw HTTP: pause after connecting, before the request is written.
    static constexpr int CONNECT_SETTLE_MS = 10;
    // Raw HTTP: how long a request waits for the previous connection to go.
    static constexpr int OLD_CONNECTION_WAIT_MS = 200;
    // Raw HTTP: payloads that may wait behind the request in flight; write() refuses more.
    static constexpr int MAX_PENDING_REQUESTS = 256;
    // Manager HTTP: pause between an empty follow-up answer and the next follow-up GET. The follow-up
    // loop of one frame request ends once the time-out has passed since that request was sent.
    static constexpr int FOLLOW_UP_PAUSE_MS = 50;
    // Manager HTTP: start of the multipart boundary; the clock in ms since the epoch follows it.
    static constexpr const char* MULTIPART_BOUNDARY_PREFIX = "----NimbrelBoundary";

    enum class EWireMode : quint8
    {
        MANAGER_HTTP,
        RAW_HTTP,
        RAW_TCP
    };

    explicit TCPTransport(QObject* parent = nullptr);
    ~TCPTransport() override;

    // ATransport
    QString tag() const override;
    bool init() override;
    void configure(const TTransportConfig& config) override;
    TTransportConfig config() const override;
    void open() override;
    void close() override;
    bool isOpen() const override;
    qint64 write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    ETransportState state() const override;
    QString stateText() const override;
    bool isNetwork() const override;

    // Time-out of connecting, writing and replies (ms). The network link sets it per request.
    void setTimeout(int ms);
    // Keep-alive period (ms); a running keep-alive timer takes it at once.
    void setKeepAliveInterval(int ms);
    void setEndpoint(const QString& endpoint);
    // Replaces the network access manager by a new one owned by the transport.
    void resetNetworkManager();

    // Options as parsed by configure().
    int timeout() const { return _timeout; }
    int keepAliveInterval() const { return _keep_alive_interval; }
    QString endpoint() const { return _endpoint; }
    QString receiveEndpoint() const { return _receive_endpoint; }
    QString receiveQuery() const { return _receive_query; }
    bool followUpGet() const { return _follow_up_get; }
    QString payloadKey() const { return _payload_key; }
    EPostMode postMode() const { return _post_mode; }
    bool isGet() const { return _use_get; }
    const QList<QPair<QByteArray, QByteArray>>& extraHeaders() const { return _extra_headers; }
    // The wire mode used for sending.
    EWireMode wireMode() const;

    // Host and port from an address: the text after its last ":" is the port (1..65535) unless that
    // ":" is missing, first or last, in which case the whole address is the host and the port is 80.
    // A host holding control characters or blanks is refused. Returns false when the rule fails.
    static bool hostAndPort(const QString& address, QString& host, quint16& port);
    // The address with "http://" put in front unless it starts with "http://" or "https://", and with
    // one trailing "/" removed.
    QString baseUrl() const;
    // The request every manager-mode request starts from: the standard headers, the redirect policy
    // and the configured extra headers (which replace standard ones of the same name). No URL.
    // Device traffic follows redirects only within the same origin (scheme, host and port): a
    // redirect elsewhere fails the request with Qt's insecure-redirect error.
    QNetworkRequest standardRequest() const;
    // The bytes of one hand-written request of the raw HTTP wire for a payload. Fails, with a text
    // in error, for multipart POST and for an endpoint or payload key holding control characters or
    // blanks. The Host line carries the port unless it is 80 or 443; query values are
    // percent-encoded; the configured extra headers are not sent.
    static bool buildRawHttpRequest(const QString& endpoint, const QString& payload_key, EPostMode mode, bool get,
                                    const QString& host, quint16 port, const QByteArray& payload,
                                    QByteArray& request, QString& error);
    // Reply payload extraction under this transport's payload key and post mode.
    bool extractPayload(const QByteArray& body, const QString& content_type, QByteArray& out) const;

public Q_SLOTS:
    // Manager HTTP wire (tcptransport_http.cpp).
    void slotRequestFinished();
    void slotRequestError(QNetworkReply::NetworkError code);
    void slotRequestReadyRead();
    // Keep-alive ping (tcptransport_http.cpp).
    void slotKeepAlive();
    // Own socket (tcptransport.cpp dispatches to the raw wires).
    void slotSocketReadyRead();
    void slotSocketError(QAbstractSocket::SocketError code);
    void slotSocketDisconnected();
    // Raw HTTP request timer (tcptransport_rawhttp.cpp).
    void slotHttpRequestTimeout();

private:
    bool isRawHttpReader() const;
    void setState(ETransportState state);
    // Connects the socket and waits up to the time-out; the socket's own error signal is not passed
    // on meanwhile, because the caller reports the failure with its own text.
    bool connectSocket(const QString& host, quint16 port);
    QString socketErrorText() const;

    // Manager HTTP wire (tcptransport_http.cpp).
    qint64 writeManagerHttp(const QByteArray& bytes);
    // Aborts and drops the current reply (its slots run at once) and cancels a pending follow-up.
    void abortCurrentReply();
    void sendFollowUpGet();
    // After an empty answer: the first follow-up GET at once, later ones after a pause, none once
    // the time-out has passed since the frame request (with a time-out of 0: the first one only).
    void scheduleFollowUpGet();
    // Makes the reply the current one: watchdog, first-chunk flag and the four connections.
    void adoptReply(QNetworkReply* reply);

    // Raw TCP wire (tcptransport_rawtcp.cpp).
    qint64 writeRawTcp(const QByteArray& bytes);
    void rawTcpReadyRead();

    // Raw HTTP wire (tcptransport_rawhttp.cpp).
    qint64 writeRawHttp(const QByteArray& bytes);
    bool sendRawHttpRequest(const QByteArray& payload);
    bool writeRawHttpBytes(const QByteArray& request);
    void startRequestTimer();
    void sendNextQueued();
    void finishRawHttpRequest(bool disconnect_socket);
    void failRawHttpRequest(const QString& error);
    void rawHttpReadyRead();
    // The instrument closed the connection: a response whose end that close marks is finished
    // with what arrived, by a queued call (never inside the socket's own signals).
    void scheduleRawHttpClose();
    void rawHttpConnectionClosed();
    void rawHttpRetry(quint64 generation);
    void clearRawHttpState();

    // Options.
    int _timeout = DEFAULT_TIMEOUT_MS;
    int _keep_alive_interval = DEFAULT_KEEP_ALIVE_INTERVAL_MS;
    QString _endpoint = QStringLiteral("/");
    QString _receive_endpoint = QStringLiteral("/api/receive");
    QString _receive_query;
    bool _follow_up_get = false;
    QString _payload_key = QStringLiteral("data");
    QList<QPair<QByteArray, QByteArray>> _extra_headers;
    EPostMode _post_mode = EPostMode::OCTET_STREAM;
    bool _use_get = false;
    bool _http_wire_raw = false;
    bool _protocol_raw = false;

    // Inner objects (created by init()).
    QNetworkAccessManager* _network_manager = nullptr;
    QPointer<QNetworkReply> _current_reply;
    QTimer* _keep_alive_timer = nullptr;
    QTcpSocket* _socket = nullptr;
    QTimer* _request_timer = nullptr;

    QString _base_url;
    QByteArray _read_buffer;
    // Manager HTTP: the bodies collected so far of replies that are decoded whole when they finish.
    QHash<QObject*, QByteArray> _reply_bodies;
    bool _first_chunk = false;
    // Manager HTTP: bumped whenever the current reply is replaced or dropped; a follow-up GET
    // scheduled for an older one is not sent.
    quint64 _manager_generation = 0;
    // Manager HTTP: started when a frame request is sent; bounds its follow-up loop.
    QElapsedTimer _request_clock;
    // Manager HTTP: the frame request has had its first follow-up GET.
    bool _follow_up_sent = false;
    // Depth of the transport's own blocking socket operations that report their failures themselves.
    int _socket_guard = 0;

    // Raw HTTP request state.
    QQueue<QByteArray> _pending;
    bool _in_flight = false;
    QByteArray _kept_payload;
    bool _retried = false;
    // Bumped whenever the request in flight ends; a delayed retry of an ended request is dropped.
    quint64 _request_generation = 0;
    // A queued end of a close-delimited response is pending.
    bool _close_scheduled = false;
    TRawHttpParser _parser;
};

} // namespace ZData::Transport
