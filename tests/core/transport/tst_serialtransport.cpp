// The serial transport on a real pseudo-terminal: configuration, state, signals, bytes both ways.

#include "core/transport/serialtransport.h"
#include "tests/support/protocolframes.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

using namespace ZData::Transport;
using TolvexTest::SimulatedInstrument;

namespace {

// Records each transport signal by name in emission order, so a test can compare the whole
// sequence. It sees only signals emitted after it is constructed, and
// configureWhileOpenClosesFirst uses this to skip the open sequence.
struct SignalLog
{
    QStringList names;
    explicit SignalLog(SerialTransport& t)
    {
        QObject::connect(&t, &SerialTransport::signalOpening, [this] { names << "opening"; });
        QObject::connect(&t, &SerialTransport::signalOpened, [this] { names << "opened"; });
        QObject::connect(&t, &SerialTransport::signalClosing, [this] { names << "closing"; });
        QObject::connect(&t, &SerialTransport::signalClosed, [this] { names << "closed"; });
        // The error signal carries its text, so the entry is "error: " followed by that text.
        QObject::connect(&t, &SerialTransport::signalError, [this](const QString& e) { names << "error: " + e; });
    }
};

// Builds a config with only a name and parameters; all other fields keep their defaults.
TTransportConfig configFor(const QString& name, const QVariantMap& params = {})
{
    TTransportConfig config;
    config.name = name;
    config.params = params;
    return config;
}

} // namespace

class TestSerialTransport : public QObject
{
    Q_OBJECT

private slots:
    void freshTransport()
    {
        SerialTransport transport;
        QVERIFY(transport.init());
        // With no port name, the brackets in the tag are empty.
        QCOMPARE(transport.tag(), QStringLiteral("SerialTransport[]"));
        QCOMPARE(transport.state(), ETransportState::DISCONNECTED);
        QCOMPARE(transport.stateText(), QStringLiteral("Disconnected"));
        QVERIFY(!transport.isNetwork());
        QCOMPARE(transport.settings().baud_rate, 115200);
        QCOMPARE(transport.settings().data_bits, 8);
        QCOMPARE(transport.settings().parity, 0);
        QCOMPARE(transport.settings().stop_bits, 1);
        QCOMPARE(transport.settings().flow_control, 0);
        // A write before open fails with -1.
        QCOMPARE(transport.write("x"), qint64(-1));
    }

    void openWithoutName()
    {
        SerialTransport transport;
        SignalLog log(transport);
        // The missing name is caught before any opening signal. The error is therefore the only
        // signal, and the state becomes ERROR.
        transport.open();
        QCOMPARE(log.names, QStringList{"error: Serial port name not set"});
        QCOMPARE(transport.state(), ETransportState::ERROR);
    }

    void configureReadsKnownKeys()
    {
        SerialTransport transport;
        // baud_rate is given as text, and an unknown key is passed along with it.
        transport.configure(configFor(QStringLiteral("/dev/ttyX"),
                                      {{"baud_rate", QStringLiteral("9600")}, {"colour", "blue"}}));
        QCOMPARE(transport.settings().baud_rate, 9600);
        QCOMPARE(transport.tag(), QStringLiteral("SerialTransport[/dev/ttyX]"));
        // config() hands back the unknown key untouched. It also fills in all five serial keys
        // with their effective values, as numbers.
        const TTransportConfig config = transport.config();
        QCOMPARE(config.name, QStringLiteral("/dev/ttyX"));
        QCOMPARE(config.params.value("colour").toString(), QStringLiteral("blue"));
        QCOMPARE(config.params.value("baud_rate"), QVariant(9600));
        QCOMPARE(config.params.value("data_bits"), QVariant(8));
        QCOMPARE(config.params.value("parity"), QVariant(0));
        QCOMPARE(config.params.value("stop_bits"), QVariant(1));
        QCOMPARE(config.params.value("flow_control"), QVariant(0));

        // init() keeps a configured port's settings; a value that is no number becomes 0.
        QVERIFY(transport.init());
        QCOMPARE(transport.settings().baud_rate, 9600);
        transport.configure(configFor(QStringLiteral("/dev/ttyX"), {{"stop_bits", "two"}}));
        QCOMPARE(transport.settings().stop_bits, 0);
    }

    void openWriteReadClose()
    {
        // The simulated instrument provides a pseudo-terminal, and its slave path serves as the
        // port name.
        SimulatedInstrument instrument;
        SerialTransport transport;
        transport.configure(configFor(instrument.slavePath()));
        SignalLog log(transport);
        transport.open();
        // Opening emits opening and then opened, and the state text names the port.
        QCOMPARE(log.names, (QStringList{"opening", "opened"}));
        QVERIFY(transport.isOpen());
        QCOMPARE(transport.stateText(), QStringLiteral("Connected to ") + instrument.slavePath());

        transport.open(); // already connected: nothing
        QCOMPARE(log.names.size(), 2);

        // A request out, its reply back.
        const QByteArray request = TolvexTest::makeFrame(0xD008, 0xFFFF, 0);
        // The spy is attached before the write, so a reply that arrives during the later wait is
        // counted.
        QSignalSpy ready(&transport, &SerialTransport::signalDataReady);
        QCOMPARE(transport.write(request), qint64(request.size()));
        // Waits until the instrument has parsed one frame, then checks that its raw bytes equal
        // the request unchanged.
        QTRY_COMPARE(instrument.frames().size(), 1);
        QCOMPARE(instrument.frames().at(0).raw, request);
        QByteArray received;
        // The reply may arrive in several chunks. Reads are accumulated until at least 17 + 12 =
        // 29 bytes are in hand, then compared as a whole with the expected reply.
        QTRY_VERIFY((received += transport.readAll()).size() >= 17 + 12);
        QCOMPARE(received, TolvexTest::makeFrame(0xD008, 100, 0, QByteArray::fromHex("010000000200000003000000")));
        // Arrival in chunks can raise more than one ready signal, hence the "at least one" check.
        QVERIFY(ready.count() >= 1);

        transport.close();
        // Closing emits closing and then closed, after the two open signals.
        QCOMPARE(log.names, (QStringList{"opening", "opened", "closing", "closed"}));
        QVERIFY(!transport.isOpen());
        transport.close(); // already disconnected: nothing
        QCOMPARE(log.names.size(), 4);
        // Once closed, the transport refuses writes again.
        QCOMPARE(transport.write(request), qint64(-1));
    }

    void openFailure()
    {
        SerialTransport transport;
        transport.configure(configFor(QStringLiteral("/dev/pts/does-not-exist")));
        SignalLog log(transport);
        transport.open();
        // opening is emitted before the port fails, so the log starts with it and ends with the
        // error.
        QCOMPARE(log.names.first(), QStringLiteral("opening"));
        QVERIFY(log.names.last().startsWith(QStringLiteral("error: Failed to open serial port: ")));
        QCOMPARE(transport.state(), ETransportState::ERROR);
        QVERIFY(transport.stateText().startsWith(QStringLiteral("Error: ")));
    }

    void configureWhileOpenClosesFirst()
    {
        SimulatedInstrument instrument;
        SerialTransport transport;
        transport.configure(configFor(instrument.slavePath()));
        transport.open();
        QVERIFY(transport.isOpen());
        // The log is created after open, so it holds only what configure emits.
        SignalLog log(transport);
        // Reconfiguring an open port closes it first and leaves it DISCONNECTED. The new baud rate
        // is on the port after the next open.
        transport.configure(configFor(instrument.slavePath(), {{"baud_rate", 9600}}));
        QCOMPARE(log.names, (QStringList{"closing", "closed"}));
        QVERIFY(!transport.port()->isOpen());
        QCOMPARE(transport.state(), ETransportState::DISCONNECTED);
        transport.open();
        QVERIFY(transport.isOpen());
        QCOMPARE(transport.port()->baudRate(), 9600);
    }

    void errorTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "No error";
        QTest::newRow("1") << 1 << "Device not found";
        QTest::newRow("4") << 4 << "Parity error";
        QTest::newRow("10") << 10 << "Unsupported operation";
        // Both 11 and 14 expect "Unknown error", while 12 and 13 have texts of their own.
        QTest::newRow("11") << 11 << "Unknown error";
        QTest::newRow("12") << 12 << "Timeout";
        QTest::newRow("13") << 13 << "Port not open";
        QTest::newRow("14") << 14 << "Unknown error";
    }

    void errorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        // serialErrorText takes the code as a plain int, so any number can be looked up.
        QCOMPARE(serialErrorText(code), text);
    }
};

TOLVEX_TEST_MAIN(TestSerialTransport)
#include "tst_serialtransport.moc"
