// The logger inside one process: the file it opens, the line format, assertions, critical messages
// and their boxes, suspend/resume and rotation. Every case runs after the single init() of
// initTestCase, on the one logger of this process.

#include "core/common/logger.h"
#include "core/common/zassert.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <QTranslator>

using ZCore::Logger;

namespace {

// This is 30 × 1024 × 1024 bytes, the size at which the logger is expected to rotate.
const qint64 k30MiB = 31457280;

// "[ <time process> ][ <level> ]: <message>"
const QRegularExpression kLinePattern(
    QStringLiteral(R"(^\[ [ \d]{5}\d\.\d{3} \]\[ (  INFO   | WARNING | CRITICAL|  FATAL  ) \]: (.*)$)"));

// Returns an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Length in bytes a message takes in the file: the fixed prefix, the text and the line end.
qint64 fileLineSize(const QString& ascii_message)
{
    // The literal is the prefix of a line with a zero timestamp: 29 bytes. For example, "Rotate >>
    // the next line" (23 characters) takes 29 + 23 + 1 = 53 bytes. size() counts UTF-16 units, so
    // this only holds for ASCII text.
    return QByteArrayLiteral("[      0.000 ][   INFO    ]: ").size() + ascii_message.size() + 1;
}

QStringList logFiles(const QString& dir)
{
    // Lists only regular *.log files, sorted by name, so two listings can be compared directly.
    return QDir(dir).entryList(QStringList{QStringLiteral("*.log")}, QDir::Files, QDir::Name);
}

} // namespace

class TestLogger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The log folder must not exist yet, which proves the parent gave this process a fresh
        // data location and that init itself creates the folder.
        const QString log_dir = TolvexTest::appDataDir() + QStringLiteral("/logs");
        QVERIFY(!QFileInfo::exists(log_dir));

        Logger& logger = Logger::instance();
        QVERIFY(logger.init());

        QCOMPARE(logger.tag(), QStringLiteral("Logger"));
        QCOMPARE(logger.getLogExtension(), QStringLiteral("log"));
        QCOMPARE(logger.getLogDir(), log_dir);

        // Exactly one new, empty file named after the local time.
        const QStringList files = logFiles(log_dir);
        QCOMPARE(files.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\d_\d\d\.\d\d\.\d\d\.log$)"))
                     .match(files.first())
                     .hasMatch(),
                 qPrintable(files.first()));
        QCOMPARE(logger.getLogFile(), log_dir + QLatin1Char('/') + files.first());
        QCOMPARE(QFileInfo(logger.getLogFile()).size(), 0);

        // A second init changes nothing (and never chains the handler to itself).
        QVERIFY(logger.init());
        QCOMPARE(logFiles(log_dir), files);

        // English texts are installed only after init. The box titles and warnings checked below
        // are the English ones.
        QVERIFY(_english.load(QStringLiteral(":/translation/nimbrel_en.qm")));
        QCoreApplication::installTranslator(&_english);
    }

    void linesHaveTheFixedFormat()
    {
        Logger& logger = Logger::instance();
        const QString path = logger.getLogFile();
        const qint64 start = QFileInfo(path).size();
        // The spy sees every line that reaches the log, so its count must match the number of
        // lines in the file.
        QSignalSpy lines(&logger, &Logger::signalNewMessage);
        TolvexTest::RecordingBoxPresenter boxes;

        QTest::ignoreMessage(QtInfoMsg, "Format >> info line ünïcödé");
        QTest::ignoreMessage(QtWarningMsg, "Format >> warning line");
        QTest::ignoreMessage(QtCriticalMsg, "Format >> critical line");
        // Each critical message is followed by a box; the recording presenter answers it at once,
        // and the logger then logs the answer as a warning. That is why four lines appear for
        // three calls.
        QTest::ignoreMessage(QtWarningMsg, "[ Critical error ] >> dialog result: QMessageBox::Ok");
        qDebug().noquote() << "Format >> debug line";
        qInfo().noquote() << "Format >> info line ünïcödé";
        qWarning().noquote() << "Format >> warning line";
        qCritical().noquote() << "Format >> critical line";

        // Only the bytes written since start are checked, so earlier cases in the same file do not
        // disturb this one.
        const QByteArray written = readAll(path).mid(int(start));
        // No byte-order mark may appear in the middle of the file, and the last line must be
        // complete and end with a newline.
        QVERIFY(!written.startsWith("\xEF\xBB\xBF"));
        QVERIFY(written.endsWith('\n'));
        const QStringList file_lines = QString::fromUtf8(written).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

        const QStringList expected_levels{QStringLiteral("  INFO   "), QStringLiteral(" WARNING "),
                                          QStringLiteral(" CRITICAL"), QStringLiteral(" WARNING ")};
        const QStringList expected_texts{QStringLiteral("Format >> info line ünïcödé"),
                                         QStringLiteral("Format >> warning line"),
                                         QStringLiteral("Format >> critical line"),
                                         QStringLiteral("[ Critical error ] >> dialog result: QMessageBox::Ok")};
        QCOMPARE(file_lines.size(), expected_texts.size());
        QCOMPARE(lines.size(), expected_texts.size());
        for (int i = 0; i < file_lines.size(); ++i) {
            const auto match = kLinePattern.match(file_lines.at(i));
            QVERIFY2(match.hasMatch(), qPrintable(file_lines.at(i)));
            QCOMPARE(match.captured(1), expected_levels.at(i));
            QCOMPARE(match.captured(2), expected_texts.at(i));
            // The signal carries the full formatted line as written to the file, without its
            // newline.
            QCOMPARE(lines.at(i).at(0).toString(), file_lines.at(i));
        }
        // Debug messages are neither written nor signalled: the file and the spy both hold four
        // lines.
        QVERIFY(!written.contains("debug line"));
    }

    void failedAssertionWarnsAndContinues()
    {
        const QString path = Logger::instance().getLogFile();
        const qint64 start = QFileInfo(path).size();

        int reached = 0;
        // The value is the line of the first Z_ASSERT below (743 + 3 = 746). Adding or removing
        // lines between this one and the assertion breaks the expected message.
        const int line = __LINE__ + 3;
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Z_ASSERT tests/core/common/tst_logger.cpp @ %1\n"
                                                                     "failed expression: 1 == 2").arg(line)));
        Z_ASSERT(1 == 2);
        ++reached;
        // This assertion holds, so it must log nothing. The count below expects exactly one
        // Z_ASSERT line.
        Z_ASSERT(reached == 1);
        QCOMPARE(reached, 1);

        const QString written = QString::fromUtf8(readAll(path).mid(int(start)));
        QVERIFY2(written.endsWith(QStringLiteral("]: Z_ASSERT tests/core/common/tst_logger.cpp @ %1\n"
                                                 "failed expression: 1 == 2\n").arg(line)),
                 qPrintable(written));
        QCOMPARE(written.count(QStringLiteral("Z_ASSERT")), 1);
    }

    void criticalMessageIsInTheFileBeforeItsBox()
    {
        const QString path = Logger::instance().getLogFile();
        TolvexTest::RecordingBoxPresenter boxes;
        QByteArray file_at_box;
        // The callback reads the file while the box is being presented. This shows the critical
        // line was flushed before the box appeared, not afterwards.
        boxes.setOnPresent([&](const TolvexTest::RecordedBox&) { file_at_box = readAll(path); });

        QTest::ignoreMessage(QtCriticalMsg, "Tag >> boom");
        QTest::ignoreMessage(QtWarningMsg, "[ Critical error ] >> dialog result: QMessageBox::Ok");
        qCritical().noquote() << "Tag >> boom";

        QCOMPARE(boxes.count(), 1);
        const TolvexTest::RecordedBox box = boxes.last();
        QCOMPARE(box.kind, ZCore::EMessageBoxKind::CRITICAL);
        QVERIFY(box.blocking);
        QCOMPARE(box.title, QStringLiteral("Critical error"));
        // The box text drops the "Tag >> " part of the message, while the file keeps the full
        // text.
        QCOMPARE(box.text, QStringLiteral("boom"));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(box.parent == nullptr);
        // The file-side level field is wider than the pattern field above: "[  CRITICAL ]" and "[
        // WARNING  ]". These are the same nine-character fields between brackets with one space on
        // each side.
        QVERIFY2(file_at_box.endsWith("[  CRITICAL ]: Tag >> boom\n"), file_at_box.right(200).constData());
        QVERIFY(readAll(path).endsWith("[  WARNING  ]: [ Critical error ] >> dialog result: QMessageBox::Ok\n"));
    }

    void criticalOnAWorkerThreadIsShownByTheGuiThread()
    {
        TolvexTest::RecordingBoxPresenter boxes;
        QTest::ignoreMessage(QtCriticalMsg, "Worker >> lost the device");
        QTest::ignoreMessage(QtWarningMsg, "[ Critical error ] >> dialog result: QMessageBox::Ok");

        // The worker logs and finishes before the box exists, so the box cannot be presented on
        // the worker thread.
        QThread* worker = QThread::create([] { qCritical().noquote() << "Worker >> lost the device"; });
        worker->start();
        QVERIFY(worker->wait(10000));
        delete worker;

        // QTRY_COMPARE runs the event loop while it waits, which lets the queued box request reach
        // the GUI thread.
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().thread, QCoreApplication::instance()->thread());
        QCOMPARE(boxes.last().text, QStringLiteral("lost the device"));
    }

    void suspendedLoggingSkipsOnlyTheFile()
    {
        Logger& logger = Logger::instance();
        const QString path = logger.getLogFile();
        QSignalSpy lines(&logger, &Logger::signalNewMessage);

        QTest::ignoreMessage(QtInfoMsg, "Suspend >> before");
        qInfo().noquote() << "Suspend >> before";
        logger.suspendFileLogging();
        // The snapshot is taken right after suspending. The message logged next must leave the
        // file byte-for-byte the same.
        const QByteArray while_suspended = readAll(path);

        QTest::ignoreMessage(QtInfoMsg, "Suspend >> while packing");
        qInfo().noquote() << "Suspend >> while packing";
        QCOMPARE(readAll(path), while_suspended);
        QVERIFY(while_suspended.endsWith("Suspend >> before\n"));

        logger.resumeFileLogging();
        QTest::ignoreMessage(QtInfoMsg, "Suspend >> after");
        qInfo().noquote() << "Suspend >> after";

        const QByteArray after = readAll(path);
        QVERIFY(after.startsWith(while_suspended));
        QVERIFY(after.mid(while_suspended.size()).endsWith("]: Suspend >> after\n"));
        QCOMPARE(after.count("\n"), while_suspended.count("\n") + 1);
        // All three messages are signalled, including the one logged during suspension. Only the
        // file skipped it, and the log file name stayed the same.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(1).at(0).toString().endsWith(QStringLiteral("]: Suspend >> while packing")));
        QCOMPARE(logger.getLogFile(), path);
    }

    // The current file is grown (sparsely) from outside to just below the limit, then one line is
    // logged: it either fits or takes the file past 30 MiB and goes into a new file.
    void rotationAtThirtyMebibytes_data()
    {
        QTest::addColumn<qint64>("missing");
        QTest::addColumn<bool>("rotates");

        QTest::newRow("line ends the file at exactly 30 MiB") << qint64(0) << false;
        QTest::newRow("line passes 30 MiB by one byte") << qint64(-1) << true;
        QTest::newRow("file far below") << qint64(1000) << false;
    }

    void rotationAtThirtyMebibytes()
    {
        QFETCH(qint64, missing);
        QFETCH(bool, rotates);

        Logger& logger = Logger::instance();
        const QString message = QStringLiteral("Rotate >> the next line");
        const QString old_path = logger.getLogFile();
        // For example, with missing 0 the file becomes 31457280 - 53 bytes, and the 53-byte line
        // ends it at exactly 30 MiB. With -1 the line goes one byte past the limit and must
        // rotate. This assumes the time field stays within its fixed width.
        const qint64 pre_size = k30MiB - missing - fileLineSize(message);
        QVERIFY(QFile::resize(old_path, pre_size));
        // The rotated file is expected to be renamed to "<base>.archive-1.log" in the same folder.
        const QString archive = QStringLiteral("%1/%2.archive-1.log")
                                    .arg(logger.getLogDir(), QFileInfo(old_path).completeBaseName());

        QTest::ignoreMessage(QtInfoMsg, qPrintable(message));
        qInfo().noquote() << message;

        if (!rotates) {
            QCOMPARE(logger.getLogFile(), old_path);
            QVERIFY(!QFileInfo::exists(archive));
            QVERIFY(QFileInfo(old_path).size() <= k30MiB);
            // Truncating the file afterwards lets the next row start from an empty file rather
            // than one near the limit.
            QVERIFY(QFile::resize(old_path, 0));
            return;
        }
        QVERIFY(QFileInfo::exists(archive));
        // The archive keeps exactly the size it had before the line, so the line that crossed the
        // limit is written only to the new file.
        QCOMPARE(QFileInfo(archive).size(), pre_size);
        const QString new_path = logger.getLogFile();
        QVERIFY(QFileInfo(new_path).fileName().endsWith(QStringLiteral(".log")));
        const QByteArray content = readAll(new_path);
        // The new file holds a single line: the message that caused the rotation.
        QCOMPARE(content.count('\n'), 1);
        QVERIFY(content.endsWith("]: Rotate >> the next line\n"));
        QVERIFY(QFile::remove(archive));
    }

    // Names of this second and the next ones are taken: a rotation picks "<stamp>-rotation-1.log",
    // and rotating that file archives it as "<stamp>-rotation-1.archive-1.log".
    void rotationNamesWhenTheStampIsTaken()
    {
        Logger& logger = Logger::instance();
        const QString dir = logger.getLogDir();
        const QString format = QStringLiteral("yyyy-MM-dd_hh.mm.ss");
        // Leave the second the current file was named in, so that its name is not free again.
        QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTime().toString(format) !=
                                     QFileInfo(logger.getLogFile()).completeBaseName().left(19),
                                 TolvexTest::HANG_MS);
        const QDateTime now = QDateTime::currentDateTime();
        QStringList taken;
        // Takes 31 names, from now through now + 30 s, so that any rotation in the next two rounds
        // finds its plain stamp name already in use.
        for (int s = 0; s <= 30; ++s) {
            const QString path = QStringLiteral("%1/%2.log").arg(dir, now.addSecs(s).toString(format));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("another process\n");
            taken << path;
        }

        QRegularExpression rotation_one(QStringLiteral(R"(/(\d{4}-\d\d-\d\d_\d\d\.\d\d\.\d\d)-rotation-1\.log$)"));
        for (int round = 0; round < 2; ++round) {
            const QString old_path = logger.getLogFile();
            const QString message = QStringLiteral("Rotate >> round %1").arg(round);
            // A file that is already exactly 30 MiB goes past the limit with any further line, so
            // each round is forced to rotate.
            QVERIFY(QFile::resize(old_path, k30MiB));
            QTest::ignoreMessage(QtInfoMsg, qPrintable(message));
            qInfo().noquote() << message;

            const QString archive = QStringLiteral("%1/%2.archive-1.log")
                                        .arg(dir, QFileInfo(old_path).completeBaseName());
            QVERIFY2(QFileInfo::exists(archive), qPrintable(archive));
            // Both rounds must end on a "-rotation-1.log" name. In round 1 the old file is itself
            // a rotation-1 file, and its archive name adds ".archive-1" to that base.
            QVERIFY2(rotation_one.match(logger.getLogFile()).hasMatch(), qPrintable(logger.getLogFile()));
            if (round == 1)
                QVERIFY2(archive.endsWith(QStringLiteral("-rotation-1.archive-1.log")), qPrintable(archive));
            QVERIFY(readAll(logger.getLogFile()).endsWith(message.toUtf8() + '\n'));
            QVERIFY(QFile::remove(archive));
        }
        // The other process's files must be left untouched: none is overwritten, renamed or
        // appended to.
        for (const QString& path : taken)
            QCOMPARE(readAll(path), QByteArray("another process\n"));
    }

private:
    QTranslator _english;
};

TOLVEX_TEST_MAIN(TestLogger)
#include "tst_logger.moc"
