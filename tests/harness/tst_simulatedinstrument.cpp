// The simulated instrument's pseudo-terminal: a number whose serial lock file is still held by a live
// process (one that closed its port but has not yet removed the lock) is never handed out, since the
// application could not open it.

#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSerialPort>
#include <QtTest>

#include <pty.h>
#include <unistd.h>

using TolvexTest::SimulatedInstrument;

namespace {

// The folder the serial port library puts its device locks in: the first writable one it knows.
QString lockFolder()
{
    for (const char* folder : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp", "/var/tmp"}) {
        const QFileInfo info(QString::fromLatin1(folder));
        if (info.isDir() && info.isWritable())
            return info.absoluteFilePath();
    }
    return QString();
}

} // namespace

class TestSimulatedInstrument : public QObject
{
    Q_OBJECT

private slots:
    void opensAPortTheApplicationCanOpen()
    {
        SimulatedInstrument instrument;
        QVERIFY(instrument.isValid());
        QSerialPort port(instrument.slavePath());
        QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    }

    void skipsANumberThatIsStillLocked()
    {
        const QString folder = lockFolder();
        if (folder.isEmpty())
            QSKIP("no writable lock folder");

        // Take a number, lock it as a port of ours would be, and free the number again: the next
        // pair would get it back.
        int master = -1;
        int slave = -1;
        char name[128] = {};
        QCOMPARE(::openpty(&master, &slave, name, nullptr, nullptr), 0);
        const QString taken = QString::fromLocal8Bit(name);
        QVERIFY(taken.startsWith(QLatin1String("/dev/pts/")));
        QLockFile lock(folder + QStringLiteral("/LCK..pts_") + taken.mid(9));
        QVERIFY(lock.tryLock(0));
        ::close(master);
        ::close(slave);

        SimulatedInstrument instrument;
        QVERIFY(instrument.isValid());
        QVERIFY2(instrument.slavePath() != taken, qPrintable(taken));
        QSerialPort port(instrument.slavePath());
        QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    }
};

TOLVEX_TEST_MAIN(TestSimulatedInstrument)
#include "tst_simulatedinstrument.moc"
