// TCPTransport: configuration, state, open/close and the raw TCP wire, against a loopback peer.

#include "core/transport/tcptransport.h"
#include "tests/support/scriptedtcpserver.h"
#include "tests/support/testmain.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

using TolvexTest::ScriptedTcpServer;
using ZData::Transport::EPostMode;
using ZData::Transport::ETransportState;
using ZData::Transport::TCPTransport;
using ZData::Transport::TTransportConfig;

namespace {

// The timeout every makeConfig() config carries unless the caller sets one. Refused connects and
// failed waits then end within 200 ms instead of the transport's default of 5000 ms checked in
// defaultsAndOptions.
constexpr int TEST_TIMEOUT_MS = 200;

// Builds a kind-1 config named after the address. params is taken by value, so the timeout default
// is added to a copy, never to the caller's map, and an explicit "timeout" key is left as given.
TTransportConfig makeConfig(const QString& name, QVariantMap params = {})
{
    TTransportConfig config;
    config.kind = 1;
    config.name = name;
    if (!params.contains(QStringLiteral("timeout")))
        params.insert(QStringLiteral("timeout"), TEST_TIMEOUT_MS);
    config.params = params;
    return config;
}

// Params that pick the plain socket wire; defaultsAndOptions shows that "protocol" set to "raw"
// yields EWireMode::RAW_TCP.
QVariantMap rawTcp()
{
    return {{QStringLiteral("protocol"), QStringLiteral("raw")}};
}

// HTTP spoken on the transport's own socket rather than through the network manager; "http_wire"
// set to "raw" yields EWireMode::RAW_HTTP.
QVariantMap rawHttp()
{
    return {{QStringLiteral("protocol"), QStringLiteral("http")}, {QStringLiteral("http_wire"), QStringLiteral("raw")}};
}

// A transport with spies on all six signals.
struct Probe
{
    // The transport is declared first because members are built in declaration order, so it exists
    // before the spies connect to it. It is also destroyed after them.
    std::unique_ptr<TCPTransport> transport = std::make_unique<TCPTransport>();
    QSignalSpy opening{transport.get(), &TCPTransport::signalOpening};
    QSignalSpy opened{transport.get(), &TCPTransport::signalOpened};
    QSignalSpy closing{transport.get(), &TCPTransport::signalClosing};
    QSignalSpy closed{transport.get(), &TCPTransport::signalClosed};
    QSignalSpy errors{transport.get(), &TCPTransport::signalError};
    QSignalSpy data{transport.get(), &TCPTransport::signalDataReady};

    // init() runs in the constructor body, after all six spies are connected.
    Probe() { transport->init(); }

    // Takes the first argument of each recorded signalError as text, in emission order, so a test
    // can compare the whole list of messages at once. An empty list means no error was emitted.
    QStringList errorTexts() const
    {
        QStringList texts;
        for (const QList<QVariant>& args : errors)
            texts << args.at(0).toString();
        return texts;
    }
};

} // namespace

class TestTcpTransport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pins the defaults of a fresh transport, then checks how configure() reads params. The string
    // "1500" is accepted as a number. "JSON" and "RAW" match whatever their case (JSON_BASE64,
    // RAW_HTTP). Header values become bytes, so 2 becomes "2". Unknown keys survive unchanged in
    // config().params.
    void defaultsAndOptions()
    {
        TCPTransport transport;
        QCOMPARE(transport.tag(), QStringLiteral("TCPTransport[]"));
        QCOMPARE(transport.state(), ETransportState::DISCONNECTED);
        QCOMPARE(transport.timeout(), 5000);
        QCOMPARE(transport.keepAliveInterval(), 30000);
        QCOMPARE(transport.endpoint(), QStringLiteral("/"));
        QCOMPARE(transport.receiveEndpoint(), QStringLiteral("/api/receive"));
        QCOMPARE(transport.payloadKey(), QStringLiteral("data"));
        QCOMPARE(transport.postMode(), EPostMode::OCTET_STREAM);
        QCOMPARE(transport.wireMode(), TCPTransport::EWireMode::MANAGER_HTTP);
        QVERIFY(transport.isNetwork());
        // No children before init(): initTwiceKeepsOneOfEach shows that the manager and timers
        // come from init(), not from the constructor.
        QVERIFY(transport.findChildren<QObject*>().isEmpty());

        TTransportConfig config;
        config.kind = 1;
        config.name = QStringLiteral("10.0.0.5:8080");
        config.params = {{QStringLiteral("timeout"), QStringLiteral("1500")},
                         {QStringLiteral("keep_alive_interval"), 700},
                         {QStringLiteral("endpoint"), QStringLiteral("/frame")},
                         {QStringLiteral("payload_key"), QStringLiteral("cmd")},
                         {QStringLiteral("headers"), QVariantMap{{QStringLiteral("X-B"), 2}, {QStringLiteral("X-A"), QStringLiteral("a")}}},
                         {QStringLiteral("post_mode"), QStringLiteral("JSON")},
                         {QStringLiteral("http_method"), QStringLiteral("GET")},
                         {QStringLiteral("http_wire"), QStringLiteral("RAW")},
                         {QStringLiteral("unknown"), QStringLiteral("kept")}};
        transport.configure(config);
        QCOMPARE(transport.tag(), QStringLiteral("TCPTransport[10.0.0.5:8080]"));
        QCOMPARE(transport.timeout(), 1500);
        QCOMPARE(transport.keepAliveInterval(), 700);
        QCOMPARE(transport.endpoint(), QStringLiteral("/frame"));
        QCOMPARE(transport.payloadKey(), QStringLiteral("cmd"));
        QCOMPARE(transport.postMode(), EPostMode::JSON_BASE64);
        QVERIFY(transport.isGet());
        QCOMPARE(transport.wireMode(), TCPTransport::EWireMode::RAW_HTTP);
        // Headers come out in the key order of the QVariantMap, which sorts X-A before X-B
        // although X-B was written first.
        const QList<QPair<QByteArray, QByteArray>> headers{{"X-A", "a"}, {"X-B", "2"}};
        QCOMPARE(transport.extraHeaders(), headers);
        QCOMPARE(transport.config().kind, quint8(1));
        QCOMPARE(transport.config().params, config.params);

        // Only the keys present change; the header list is emptied every time; an empty key is ignored.
        TTransportConfig second = config;
        // The empty payload_key keeps "cmd". "xml" is no known post mode and falls back to
        // OCTET_STREAM rather than keeping JSON_BASE64. "protocol" set to "raw" selects RAW_TCP
        // even though no http_wire key is given.
        second.params = {{QStringLiteral("payload_key"), QString()},
                         {QStringLiteral("post_mode"), QStringLiteral("xml")},
                         {QStringLiteral("protocol"), QStringLiteral("raw")}};
        transport.configure(second);
        QCOMPARE(transport.payloadKey(), QStringLiteral("cmd"));
        QCOMPARE(transport.endpoint(), QStringLiteral("/frame"));
        QCOMPARE(transport.timeout(), 1500);
        QCOMPARE(transport.postMode(), EPostMode::OCTET_STREAM);
        QVERIFY(transport.extraHeaders().isEmpty());
        QCOMPARE(transport.wireMode(), TCPTransport::EWireMode::RAW_TCP);
    }

    void hostAndPort_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");

        QTest::newRow("bare host") << "10.0.0.5" << true << "10.0.0.5" << 80;
        QTest::newRow("host and port") << "10.0.0.5:8080" << true << "10.0.0.5" << 8080;
        QTest::newRow("highest port") << "h:65535" << true << "h" << 65535;
        QTest::newRow("trailing colon") << "10.0.0.5:" << true << "10.0.0.5:" << 80;
        QTest::newRow("leading colon") << ":8080" << true << ":8080" << 80;
        QTest::newRow("port 0") << "h:0" << false << "" << 0;
        QTest::newRow("port 70000") << "h:70000" << false << "" << 0;
        QTest::newRow("port x") << "h:x" << false << "" << 0;
        QTest::newRow("url without port") << "http://h" << false << "" << 0;
        QTest::newRow("blank in host") << "bad host:80" << false << "" << 0;
        QTest::newRow("line break in host") << "h\r\nX-Evil: 1:80" << false << "" << 0;
    }

    // Host and port are compared only when parsing succeeds; the "" and 0 columns of failing rows
    // are never checked.
    void hostAndPort()
    {
        QFETCH(QString, address);
        QFETCH(bool, ok);
        QString host;
        quint16 port = 0;
        QCOMPARE(TCPTransport::hostAndPort(address, host, port), ok);
        if (ok) {
            QTEST(host, "host");
            QTEST(int(port), "port");
        }
    }

    void baseUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url");
        QTest::newRow("host and slash") << "10.0.0.5/" << "http://10.0.0.5";
        QTest::newRow("host and port") << "10.0.0.5:8080" << "http://10.0.0.5:8080";
        QTest::newRow("https kept") << "https://dev.local/" << "https://dev.local";
        QTest::newRow("scheme test is case-sensitive") << "HTTP://h" << "http://HTTP://h";
    }

    void baseUrl()
    {
        QFETCH(QString, address);
        TCPTransport transport;
        transport.configure(makeConfig(address));
        QTEST(transport.baseUrl(), "url");
    }

    // standardRequest() carries fixed User-Agent, Accept and Accept-Encoding values and adds the
    // configured headers on top, sending the integer 7 as "7". Its redirect policy follows
    // redirects only within the same origin.
    void standardRequestHeaders()
    {
        TCPTransport transport;
        transport.configure(makeConfig(QStringLiteral("h"),
                                       {{QStringLiteral("headers"), QVariantMap{{QStringLiteral("Connection"), QStringLiteral("keep-alive")},
                                                                                {QStringLiteral("X-Token"), 7}}}}));
        const QNetworkRequest request = transport.standardRequest();
        QCOMPARE(request.rawHeader("User-Agent"), QByteArray("Go-http-client/1.1"));
        QCOMPARE(request.rawHeader("Accept"), QByteArray("*/*"));
        QCOMPARE(request.rawHeader("Accept-Encoding"), QByteArray("identity"));
        QCOMPARE(request.rawHeader("Connection"), QByteArray("keep-alive"));
        QCOMPARE(request.rawHeader("X-Token"), QByteArray("7"));
        QCOMPARE(request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
                 int(QNetworkRequest::SameOriginRedirectPolicy));
    }

    // A second init() creates no second manager and no extra timers: one manager, one single-shot
    // timer and one repeating timer remain. The repeating one takes the keep-alive interval set
    // between the two calls, 1234 ms.
    void initTwiceKeepsOneOfEach()
    {
        TCPTransport transport;
        transport.init();
        transport.setKeepAliveInterval(1234);
        transport.init();
        QCOMPARE(transport.findChildren<QNetworkAccessManager*>().size(), 1);
        const QList<QTimer*> timers = transport.findChildren<QTimer*>();
        QCOMPARE(timers.size(), 2);
        int repeating = 0;
        for (QTimer* timer : timers) {
            if (!timer->isSingleShot()) {
                ++repeating;
                QCOMPARE(timer->interval(), 1234);
            }
        }
        QCOMPARE(repeating, 1);
    }

    void stateTexts()
    {
        Probe probe;
        TCPTransport& t = *probe.transport;
        QCOMPARE(t.stateText(), QStringLiteral("Disconnected"));
        // write() returns -1 whenever the transport is not open.
        QCOMPARE(t.write("x"), qint64(-1));

        // Without configure(), open() fails at once with "TCP config not set" and never emits
        // signalOpening.
        t.open();
        QCOMPARE(t.state(), ETransportState::ERROR);
        QCOMPARE(t.stateText(), QStringLiteral("Connection Error"));
        QCOMPARE(probe.errorTexts(), QStringList{QStringLiteral("TCP config not set")});
        QCOMPARE(probe.opening.count(), 0);

        // The manager HTTP wire opens without network I/O, whatever the address.
        t.configure(makeConfig(QStringLiteral("no.such.host.invalid")));
        QCOMPARE(t.state(), ETransportState::DISCONNECTED);
        // Declares the two info lines open() logs. QTest fails the test if an expected message is
        // not printed, and hides the lines when they are.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("\\[TCP\\] >> open\\(\\): base_url=http://no\\.such\\.host\\.invalid$"));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("\\[TCP\\] >> open\\(\\): CONNECTED$"));
        t.open();
        QCOMPARE(t.state(), ETransportState::CONNECTED);
        QVERIFY(t.isOpen());
        // The state text names the configured address after "Connected to".
        QCOMPARE(t.stateText(), QStringLiteral("Connected to no.such.host.invalid"));
        QCOMPARE(probe.opening.count(), 1);
        QCOMPARE(probe.opened.count(), 1);

        // A second open() while connected changes nothing.
        t.open();
        QCOMPARE(probe.opening.count(), 1);
        QCOMPARE(probe.opened.count(), 1);

        // configure() drops the state without a signal; write() and close() then do nothing.
        t.configure(makeConfig(QStringLiteral("no.such.host.invalid")));
        QVERIFY(!t.isOpen());
        QCOMPARE(t.write("x"), qint64(-1));
        t.close();
        QCOMPARE(probe.closing.count(), 0);
        QCOMPARE(probe.closed.count(), 0);
    }

    // The four malformed addresses and one refused connect are tried on both raw wires, ten rows
    // in all. The refused row uses the port ScriptedTcpServer::closedPort() returns.
    void openFailures_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("error");

        const QString refused = QStringLiteral("127.0.0.1:%1").arg(ScriptedTcpServer::closedPort());
        for (const auto& [label, params] : {std::pair{"raw TCP", rawTcp()}, std::pair{"raw HTTP", rawHttp()}}) {
            for (const char* bad : {"h:0", "h:70000", "h:x", "bad host:80"})
                QTest::addRow("%s %s", label, bad) << params << QString::fromLatin1(bad) << "Bad host:port in name";
            QTest::addRow("%s refused", label) << params << refused << "Connect failed: Connection refused";
        }
    }

    void openFailures()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QString, address);
        QFETCH(QString, error);

        Probe probe;
        probe.transport->configure(makeConfig(address, params));
        // Only the raw HTTP wire logs a base_url line before connecting, so that expectation is
        // declared for its rows alone.
        if (probe.transport->wireMode() == TCPTransport::EWireMode::RAW_HTTP)
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("base_url=")));
        probe.transport->open();
        QCOMPARE(probe.transport->state(), ETransportState::ERROR);
        // Here signalOpening fires before the failure is known, unlike the missing-config case in
        // stateTexts.
        QCOMPARE(probe.opening.count(), 1);
        QCOMPARE(probe.opened.count(), 0);
        QCOMPARE(probe.errorTexts(), QStringList{error});
        QCOMPARE(probe.transport->write("x"), qint64(-1));

        // From ERROR, close() releases everything once.
        probe.transport->close();
        QCOMPARE(probe.transport->state(), ETransportState::DISCONNECTED);
        QCOMPARE(probe.closing.count(), 1);
        QCOMPARE(probe.closed.count(), 1);
    }

    // Round trip on a plain socket: the server answers the client's bytes with aa0102. The
    // transport announces them once through signalDataReady, and readAll() hands them over and
    // empties its buffer.
    void rawTcpExchange()
    {
        ScriptedTcpServer server(ScriptedTcpServer::EMode::RAW);
        QVERIFY(server.start());
        server.enqueue(ScriptedTcpServer::TReply::bytes(QByteArray::fromHex("aa0102")));

        Probe probe;
        TCPTransport& t = *probe.transport;
        t.configure(makeConfig(server.address(), rawTcp()));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("\\[TCP\\] >> open\\(\\): CONNECTED \\(raw socket\\)$"));
        t.open();
        QVERIFY(t.isOpen());
        QCOMPARE(probe.opened.count(), 1);
        // QTRY_COMPARE keeps the event loop running while it polls, since the server sees the
        // connection asynchronously.
        QTRY_COMPARE(server.connectionCount(), 1);
        // The keep-alive does not run on a raw socket.
        for (QTimer* timer : t.findChildren<QTimer*>())
            QVERIFY(!timer->isActive());

        QCOMPARE(t.write(QByteArray::fromHex("aa01")), qint64(2));
        QTRY_COMPARE(server.receivedBytes(), QByteArray::fromHex("aa01"));
        QTRY_COMPARE(probe.data.count(), 1);
        QCOMPARE(t.readAll(), QByteArray::fromHex("aa0102"));
        QVERIFY(t.readAll().isEmpty());
        // Still one connection: the write went over the socket opened by open().
        QCOMPARE(server.connectionCount(), 1);
        QVERIFY(probe.errors.isEmpty());

        t.close();
        QCOMPARE(t.state(), ETransportState::DISCONNECTED);
        QCOMPARE(probe.closing.count(), 1);
        QCOMPARE(probe.closed.count(), 1);
        QTRY_COMPARE(server.disconnectionCount(), 1);
        // A second close() from DISCONNECTED emits nothing more.
        t.close();
        QCOMPARE(probe.closed.count(), 1);
    }

    // The server sends "bye" and then closes, as the reported error text shows. The transport
    // emits the socket's error but stays CONNECTED, and the bytes that arrived before the close
    // can still be read.
    void rawTcpPeerClose()
    {
        ScriptedTcpServer server(ScriptedTcpServer::EMode::RAW);
        QVERIFY(server.start());
        server.enqueue(ScriptedTcpServer::TReply::bytes("bye", true));

        Probe probe;
        probe.transport->configure(makeConfig(server.address(), rawTcp()));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("CONNECTED")));
        probe.transport->open();
        QCOMPARE(probe.transport->write("hi"), qint64(2));
        QTRY_COMPARE(probe.errorTexts(), QStringList{QStringLiteral("The remote host closed the connection")});
        QCOMPARE(probe.transport->readAll(), QByteArray("bye"));
        // The socket error is reported; closing is the owner's decision.
        QCOMPARE(probe.transport->state(), ETransportState::CONNECTED);
    }
};

TOLVEX_TEST_MAIN(TestTcpTransport)
#include "tst_tcptransport.moc"
