// The serial link on a real pseudo-terminal: opening with its settling time, closing, reopening,
// the busy test and the port errors.

#include "core/managers/dm/mdevicemessage.h"
#include "core/managers/dm/serialport.h"
#include "tests/support/messagecapture.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using ZData::DM::SerialPort;
using TolvexTest::SimulatedInstrument;

namespace {

// Records the order of the link's signals.
struct SignalLog
{
    QStringList names;
    QList<QMetaObject::Connection> connections;

    // Connects to the five lifecycle signals only from construction on, so signals emitted earlier
    // go unrecorded; tests that need a clean sequence build the log after their own first open.
    explicit SignalLog(SerialPort& port)
    {
        // The name pointer captured by value is a string literal, so it stays valid as long as the
        // connection does.
        const auto add = [this](const char* name) { return [this, name] { names.append(QLatin1String(name)); }; };
        connections << QObject::connect(&port, &SerialPort::signalOpening, add("opening"));
        connections << QObject::connect(&port, &SerialPort::signalOpened, add("opened"));
        connections << QObject::connect(&port, &SerialPort::signalClosing, add("closing"));
        connections << QObject::connect(&port, &SerialPort::signalClosed, add("closed"));
        connections << QObject::connect(&port, &SerialPort::signalLost, add("lost"));
    }
    // The port is a singleton that outlives each test, so the connections must be cut here;
    // otherwise later signals would append to a destroyed log.
    ~SignalLog()
    {
        for (const auto& c : connections)
            QObject::disconnect(c);
    }
};

} // namespace

class TestSerialPort : public QObject
{
    Q_OBJECT

    SerialPort& port() { return SerialPort::instance(); }

private slots:
    // The framer is initialised before the port; init must succeed and leave 115200 baud, which
    // the open test later reads back from the opened QSerialPort.
    void initTestCase()
    {
        ZData::MDeviceMessage::instance().init();
        QVERIFY(port().init());
        QCOMPARE(port().tag(), QStringLiteral("SerialPort"));
        QCOMPARE(port().settings().baud_rate, 115200);
    }

    // The hooks are cleared because their lambdas capture locals of the finished test function;
    // closing gives every test a closed port to start from.
    void cleanup()
    {
        port().setBusyTest(nullptr);
        port().setReconnectHandler(nullptr);
        port().close();
    }

    void openSettlesBeforeOpened()
    {
        SimulatedInstrument instrument;
        TolvexTest::MessageCapture capture;
        SignalLog log(port());
        QSignalSpy opened(&port(), &SerialPort::signalOpened);
        QElapsedTimer clock;
        // Advancing first means the later 0xFFFF check can pass only if opening sets the counter
        // rather than leaving the advanced value.
        ZData::TCommandHeader::advanceFrameCounter();

        // portName() returns a reference; assigning to it points the port at the pseudo-terminal's
        // slave side.
        port().portName() = instrument.slavePath();
        clock.start();
        port().open(QStringLiteral("1-2-3"));
        QVERIFY(port().isOpen());
        // Right after open the port is already open and has emitted closing then opening, even
        // though it was closed: open closes first, and signalOpened is still pending.
        QCOMPARE(log.names, (QStringList{"closing", "opening"}));
        QVERIFY(opened.wait(TolvexTest::HANG_MS));
        // The clock started just before open, so signalOpened came at least OPEN_SETTLE_MS after
        // the call.
        QVERIFY(clock.elapsed() >= SerialPort::OPEN_SETTLE_MS);
        QCOMPARE(log.names, (QStringList{"closing", "opening", "opened"}));
        QCOMPARE(ZData::TCommandHeader::frameCounter(), quint16(0xFFFF));

        const QStringList infos = capture.texts(QtInfoMsg);
        const int at = infos.indexOf(QStringLiteral("SerialPort >> opened"));
        QVERIFY(at >= 0);
        // The banner directly follows the "opened" line: a rule of 52 '=' characters, the indented
        // text, then another rule.
        QCOMPARE(infos.mid(at + 1, 3), (QStringList{QString(52, QLatin1Char('=')),
                                                    QStringLiteral("               Started new session"),
                                                    QString(52, QLatin1Char('='))}));
        // The config dump prints parity and flow control as numbers, here 0 for each.
        QVERIFY(infos.contains(QStringLiteral(
            "SerialPort >> updated config: \nPort name: %1\nBaud rate: 115200\nData bits: 8\n"
            "Parity:    0\nStop bits: 1\nFlow:      0\n").arg(instrument.slavePath())));
        QCOMPARE(port().port()->baudRate(), 115200);
        QCOMPARE(port().port()->dataBits(), QSerialPort::Data8);
    }

    void closeOrReopenCancelsSettling()
    {
        SimulatedInstrument instrument;
        port().portName() = instrument.slavePath();
        QSignalSpy opened(&port(), &SerialPort::signalOpened);

        port().openPort();
        port().close();
        // Waiting the settle time plus 150 ms gives a surviving settle timer room to fire; the
        // count of 0 shows close cancelled it.
        QTest::qWait(SerialPort::OPEN_SETTLE_MS + 150);
        QCOMPARE(opened.count(), 0);

        // Two opens in a row: one signalOpened, for the port that is open.
        port().openPort();
        // The second open comes 50 ms into the first settling; after one opened, another full
        // settle period passes with no second one, so the earlier timer was cancelled.
        QTest::qWait(50);
        port().openPort();
        QTRY_COMPARE(opened.count(), 1);
        QTest::qWait(SerialPort::OPEN_SETTLE_MS);
        QCOMPARE(opened.count(), 1);
        QVERIFY(port().isOpen());
    }

    void reopenClosesFirst()
    {
        SimulatedInstrument instrument;
        port().portName() = instrument.slavePath();
        QSignalSpy opened(&port(), &SerialPort::signalOpened);
        port().openPort();
        QVERIFY(opened.wait(TolvexTest::HANG_MS));

        SignalLog log(port());
        // ignoreMessage also makes the info line required, so the close performed by the reopen
        // must log it once.
        QTest::ignoreMessage(QtInfoMsg, "SerialPort >> closed");
        port().openPort();
        QVERIFY(opened.wait(TolvexTest::HANG_MS));
        QCOMPARE(log.names, (QStringList{"closing", "closed", "opening", "opened"}));

        // A closed port only announces the closing.
        port().close();
        log.names.clear();
        // On an already closed port, close still emits closing but no closed.
        port().close();
        QCOMPARE(log.names, QStringList{"closing"});
    }

    void busyPort_data()
    {
        QTest::addColumn<QString>("device_id");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("reconnect");
        // With a device id the busy port is handed to the reconnect handler with keep_waiting
        // false; without one only the warning is logged.
        QTest::newRow("known device") << QStringLiteral("1-2-3")
                                      << QStringLiteral("SerialPort >> tried to open port when it is busy. Waiting for port using auto-reconnect..")
                                      << true;
        QTest::newRow("no device id") << QString()
                                      << QStringLiteral("SerialPort >> port is busy, but given device id is empty")
                                      << false;
    }

    void busyPort()
    {
        QFETCH(QString, device_id);
        QFETCH(QString, warning);
        QFETCH(bool, reconnect);

        SimulatedInstrument instrument;
        port().portName() = instrument.slavePath();
        QStringList asked;
        // The busy test always reports busy and records each name it is asked about.
        port().setBusyTest([&](const QString& name) { asked << name; return true; });
        QList<QPair<QString, bool>> reconnects;
        port().setReconnectHandler([&](const QString& id, bool keep_waiting) { reconnects.append({id, keep_waiting}); });
        SignalLog log(port());

        // The expected warning differs per row and must appear exactly as written.
        QTest::ignoreMessage(QtWarningMsg, warning.toUtf8().constData());
        port().open(device_id);
        QCOMPARE(asked, QStringList{instrument.slavePath()});
        // No signal at all, not even closing: the busy check comes before open announces anything.
        QVERIFY(log.names.isEmpty());
        QVERIFY(!port().isOpen());
        if (reconnect)
            QCOMPARE(reconnects, (QList<QPair<QString, bool>>{{device_id, false}}));
        else
            QVERIFY(reconnects.isEmpty());
    }

    void portErrors_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("hangUp"); // the instrument's side of the line is closed first
        QTest::addColumn<bool>("lost");
        // Every error closes the port; only not found, permission, resource, unknown and a read
        // error on a hung-up line also emit lost.
        QTest::newRow("not found") << int(QSerialPort::DeviceNotFoundError) << false << true;
        QTest::newRow("permission") << int(QSerialPort::PermissionError) << false << true;
        QTest::newRow("parity") << int(QSerialPort::ParityError) << false << false;
        QTest::newRow("resource") << int(QSerialPort::ResourceError) << false << true;
        QTest::newRow("unknown") << int(QSerialPort::UnknownError) << false << true;
        QTest::newRow("timeout") << int(QSerialPort::TimeoutError) << false << false;
        // The port reports its zero-byte read of a hung-up line as a read error.
        QTest::newRow("read error, line hung up") << int(QSerialPort::ReadError) << true << true;
        QTest::newRow("read error, line up") << int(QSerialPort::ReadError) << false << false;
    }

    void portErrors()
    {
        QFETCH(int, error);
        QFETCH(bool, hangUp);
        QFETCH(bool, lost);

        SimulatedInstrument instrument;
        port().portName() = instrument.slavePath();
        QSignalSpy opened(&port(), &SerialPort::signalOpened);
        port().openPort();
        QVERIFY(opened.wait(TolvexTest::HANG_MS));

        TolvexTest::MessageCapture capture;
        SignalLog log(port());
        if (hangUp)
            instrument.hangUp();
        // The slot is called directly with the error code, as QSerialPort would report it.
        port().slotErrorOccurred(QSerialPort::SerialPortError(error));
        QStringList expected{"closing", "closed"};
        if (lost)
            expected << "lost";
        QCOMPARE(log.names, expected);
        QVERIFY(!port().isOpen());
        const QStringList warnings = capture.texts(QtWarningMsg);
        // Exactly one warning, naming the enum value with its QSerialPort:: prefix and followed by
        // a Details line.
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().startsWith(QStringLiteral("SerialPort >> error: QSerialPort::")));
        QVERIFY(warnings.first().contains(QStringLiteral("\nDetails: ")));

        log.names.clear();
        // After the port is closed, NoError produces no signal.
        port().slotErrorOccurred(QSerialPort::NoError);
        QVERIFY(log.names.isEmpty());
    }

    void openFailureReportsThroughTheErrorSlot()
    {
        port().portName() = QStringLiteral("/dev/pts/does-not-exist");
        SignalLog log(port());
        TolvexTest::MessageCapture capture;
        port().openPort();
        QVERIFY(!port().isOpen());
        // The nonexistent path makes opening fail at once: closing and opening from open, then
        // closing and lost from the error slot; no closed, since the port never opened.
        QCOMPARE(log.names, (QStringList{"closing", "opening", "closing", "lost"}));
        // The settle timer of the failed open must never produce opened.
        QTest::qWait(SerialPort::OPEN_SETTLE_MS + 50);
        QVERIFY(!log.names.contains(QStringLiteral("opened")));
    }

    void receivedBytesReachTheFramer()
    {
        SimulatedInstrument instrument;
        port().portName() = instrument.slavePath();
        QSignalSpy opened(&port(), &SerialPort::signalOpened);
        port().openPort();
        QVERIFY(opened.wait(TolvexTest::HANG_MS));
        // The framer is not receiving, so the warning is required and proves the two bytes reached
        // it.
        QTest::ignoreMessage(QtWarningMsg, "MDeviceMessage >> got data while NOT receiving");
        instrument.writeRaw(QByteArray("\x01\x02", 2));
        // The wait lets the event loop deliver the read to the port and then the framer.
        QTest::qWait(100);
    }
};

TOLVEX_TEST_MAIN(TestSerialPort)
#include "tst_serialport.moc"
