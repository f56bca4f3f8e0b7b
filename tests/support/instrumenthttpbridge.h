#pragma once

// A loopback raw-HTTP bridge in front of an instrument on a serial line (for tests: the
// SimulatedInstrument's pseudo-terminal). It plays the network bridge that the TCP link talks to:
// every POST carries one device frame in its body; the bridge writes the frame to the serial line,
// waits for the instrument's reply frame and answers the POST with it as an octet-stream body.
// Frames of the commands registered with addNoReplyCommand (by default the keep-alive 0xD000) are
// answered at once, with an empty body or the given one, after being written to the line.
//
//   TolvexTest::SimulatedInstrument device;
//   TolvexTest::InstrumentHttpBridge bridge(device.slavePath());
//   QVERIFY(bridge.start());
//   ZData::DM::TcpLink::instance().open(bridge.address());
//   bridge.stop(); … bridge.restart();              // unplugged and plugged in again, same address
//
// Everything runs on the thread that created the bridge, through its event loop. The transport's
// blocking connect and write on that thread are served by the kernel's listen backlog and socket
// buffers; the bridge reads and answers once the event loop runs again.
//
// Bytes that the instrument sends while no POST waits stay in the bridge's buffer and go out with
// the answer to the next POST that waits for a reply (as a real bridge with one serial line would).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QSerialPort;
class QTcpServer;
class QTcpSocket;

namespace TolvexTest {

class InstrumentHttpBridge : public QObject
{
    Q_OBJECT

public:
    // One POST as received.
    struct TPost
    {
        QByteArray head;      // request line and headers, without the blank line
        QByteArray body;      // the frame
        quint16 command = 0;  // command of the frame in the body (0 when too short)
        QByteArray answer;    // the body answered (empty: not answered yet, or answered empty)
        bool answered = false;
        int connection = 0;   // 1 for the first connection accepted, ...
    };

    static constexpr quint16 KEEP_ALIVE_COMMAND = 0xD000;

    explicit InstrumentHttpBridge(const QString& serial_path, QObject* parent = nullptr);
    ~InstrumentHttpBridge() override;

    // Opens the serial line and listens on 127.0.0.1 on a free port.
    bool start();
    // The network side switched off, as an instrument's bridge that loses power: the listening socket
    // and every connection are closed (answers already written still go out; a POST still waiting is
    // never answered); the serial line stays. Called from signalAnswered, nothing is left waiting.
    void stop();
    // Listens again on the port of start(); bytes the instrument sent meanwhile are dropped.
    bool restart();
    bool isListening() const;
    quint16 port() const;
    // "127.0.0.1:<port>"
    QString address() const;

    // Frames of this command get an immediate answer with this body (times < 0: always).
    void addNoReplyCommand(quint16 command, const QByteArray& body = QByteArray(), int times = -1);
    void removeNoReplyCommand(quint16 command);

    // Answers without a Content-Length, ending each body by closing the connection (as some
    // instruments' bridges do). Off by default.
    void setCloseDelimited(bool on) { _close_delimited = on; }

    QList<TPost> posts() const { return _posts; }
    // Commands of the POSTed frames, in arrival order.
    QList<quint16> postedCommands() const;
    int connectionCount() const { return _connections; }

Q_SIGNALS:
    void signalPostReceived(int index);
    // The POST's answer has been written.
    void signalAnswered(int index);

private:
    struct TNoReply
    {
        QByteArray body;
        int times = -1;
    };
    struct TClient
    {
        QByteArray buffer;
        int connection = 0;
    };

    void slotNewConnection();
    void slotClientReadyRead(QTcpSocket* socket);
    void slotSerialReadyRead();
    void handlePost(QTcpSocket* socket, const QByteArray& head, const QByteArray& body);
    void answer(QTcpSocket* socket, int post_index, const QByteArray& body);
    void answerWaiting();

    QString _serial_path;
    QSerialPort* _serial = nullptr;
    QTcpServer* _server = nullptr;
    QHash<QTcpSocket*, TClient> _clients;
    QHash<quint16, TNoReply> _no_reply;
    QList<TPost> _posts;
    QByteArray _line_buffer;
    // The POST waiting for the instrument's reply.
    QPointer<QTcpSocket> _waiting;
    int _waiting_index = -1;
    int _connections = 0;
    quint16 _port = 0;
    bool _close_delimited = false;
};

} // namespace TolvexTest
