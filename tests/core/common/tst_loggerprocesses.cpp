// The logger across whole processes: each case starts logger_child with application data of its own,
// so the child's init() meets exactly the files the case prepared.

#include "tests/support/testmain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Sizes of the size-cap rows are built from this, so the rows can sit just under, at or just over
// a total of 2 GiB of ".log" files.
constexpr qint64 kGiB = 1024LL * 1024 * 1024;
// Same pattern as the child's log names; namesOfAnotherProcessAreNotReused formats times with it
// so its files collide with the name the child would pick for the current second.
const QString kStampFormat = QStringLiteral("yyyy-MM-dd_hh.mm.ss");

// Outcome of one child run; the defaults describe a run that never finished normally.
struct ChildRun
{
    // False when the timeout elapsed and the child had to be killed.
    bool finished = false;
    int exit_code = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
    QString log_file; // from "LOGFILE <path>"
};

// Application data of one child process.
class ChildHome
{
public:
    // _data is built from _root.path(), which works only because _root is declared before _data; a
    // caller may pass a name such as "data.log" to put a suffix into a parent folder.
    explicit ChildHome(const QString& data_dir_name = QStringLiteral("data"))
        : _data(_root.path() + QLatin1Char('/') + data_dir_name)
    {
    }
    // False when the temporary root could not be created; every case checks this before using any
    // path.
    bool isValid() const { return _root.isValid(); }
    // The folder the child is expected to derive from XDG_DATA_HOME, which run() sets to _data.
    QString appData() const { return _data + QStringLiteral("/Peldar/TolvexVL"); }
    QString logDir() const { return appData() + QStringLiteral("/logs"); }

    // Points HOME, every XDG directory and TMPDIR into the temporary root, so the child sees only
    // this case's files, then runs the child with the scenario as its single argument and collects
    // exit state, output and the reported log path.
    ChildRun run(const QString& scenario, int timeout_ms = 120000) const
    {
        const QString runtime = _root.path() + QStringLiteral("/runtime");
        // Qt warns about an XDG_RUNTIME_DIR whose permissions are not 0700, which would add noise
        // to the child's stderr.
        QDir().mkpath(runtime);
        ::chmod(QFile::encodeName(runtime).constData(), 0700);
        QDir().mkpath(_root.path() + QStringLiteral("/tmp"));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), _root.path() + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), _data);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), _root.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), _root.path() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("TMPDIR"), _root.path() + QStringLiteral("/tmp"));
        // Lets scenarios that build widgets run without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TOLVEX_LOGGER_CHILD), QStringList{scenario});
        ChildRun result;
        // waitForFinished returns false on timeout; the child is then killed, and the second,
        // short wait reaps it so the exit code and the output written so far can still be read.
        result.finished = process.waitForFinished(timeout_ms);
        if (!result.finished)
            process.kill();
        process.waitForFinished(5000);
        result.exit_code = process.exitCode();
        result.status = process.exitStatus();
        // Output is read only once, after exit, so everything the child printed is buffered here.
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        // MultilineOption lets ^ and $ match at each line, so the "LOGFILE" line is found anywhere
        // in stdout; only the first such line is used, and without one log_file stays empty.
        const auto match = QRegularExpression(QStringLiteral("^LOGFILE (.*)$"),
                                              QRegularExpression::MultilineOption)
                               .match(result.out);
        if (match.hasMatch())
            result.log_file = match.captured(1);
        return result;
    }

private:
    QTemporaryDir _root;
    QString _data;
};

// A file of the given (sparse) size whose modification time is now + offset seconds.
bool makeFile(const QString& path, qint64 size, qint64 mtime_offset, const QByteArray& content = {})
{
    // Parent folders are created first; Truncate empties an existing file; content is written
    // before resize, so resize only appends zero bytes (sparse where the file system allows,
    // keeping multi-GiB files cheap). Example: makeFile(p, 10, -3600) gives ten zero bytes
    // modified an hour ago. Returns false at the first failing step.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    if (!content.isEmpty() && file.write(content) != content.size())
        return false;
    if (size > content.size() && !file.resize(size))
        return false;
    return file.setFileTime(QDateTime::currentDateTime().addSecs(mtime_offset),
                            QFileDevice::FileModificationTime);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file yields an empty array, so the caller's comparison fails
    // instead of the test crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString& dir, const QString& filter)
{
    // Plain file names, not paths, sorted by name, so they compare directly with a sorted expected
    // list.
    return QDir(dir).entryList(QStringList{filter}, QDir::Files, QDir::Name);
}

QString describe(const ChildRun& run)
{
    // Failure message; only the last 3000 characters of stderr are kept to bound its length.
    return QStringLiteral("exit %1 (%2)\nstdout:\n%3\nstderr (end):\n%4")
        .arg(run.exit_code)
        .arg(run.status == QProcess::NormalExit ? QStringLiteral("normal") : QStringLiteral("crash"))
        .arg(run.out, run.err.right(3000));
}

} // namespace

class TestLoggerProcesses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // 34 files plus the one just opened: the 5 oldest go, the new file stays even when 30 others
    // claim to be newer; secondary files neither count nor go.
    void startupCleanupKeepsThirty_data()
    {
        // How many of the 34 files get modification times ahead of now.
        QTest::addColumn<int>("newer_than_now");
        QTest::newRow("all older than the new file") << 0;
        QTest::newRow("thirty with a clock ahead") << 30;
    }

    void startupCleanupKeepsThirty()
    {
        QFETCH(int, newer_than_now);
        ChildHome home;
        QVERIFY(home.isValid());
        QStringList expected;
        for (int i = 0; i < 34; ++i) {
            const QString name = QStringLiteral("f%1.log").arg(i, 2, 10, QLatin1Char('0'));
            // With 30: f00 is 1800 s ahead, f29 is 60 s ahead, and f30 to f33 lie 31 to 34 hours
            // back. With 0: every file is i + 1 hours old, so f00 is the newest. In both rows f00
            // to f28 are the 29 newest, and f29 to f33 are the five oldest.
            const qint64 offset = i < newer_than_now ? (newer_than_now - i) * 60 : -(i + 1) * 3600;
            QVERIFY(makeFile(home.logDir() + QLatin1Char('/') + name, 10, offset));
            // The 29 newest old files and the child's new file make the thirty that are expected
            // to stay.
            if (i < 29)
                expected << name;
        }
        // Older than every ".log" file, so if they were counted they would be the first to go.
        for (int i = 0; i < 3; ++i)
            QVERIFY(makeFile(home.logDir() + QStringLiteral("/s%1.secondary-log").arg(i), 10, -400000));

        const ChildRun run = home.run(QStringLiteral("primary"));
        QVERIFY2(run.finished && run.exit_code == 0 && !run.log_file.isEmpty(), qPrintable(describe(run)));

        // The child's file is compared by name; sorting matches the name order that entries()
        // returns.
        expected << QFileInfo(run.log_file).fileName();
        expected.sort();
        QCOMPARE(entries(home.logDir(), QStringLiteral("*.log")), expected);
        QCOMPARE(entries(home.logDir(), QStringLiteral("*.secondary-log")).size(), 3);
    }

    // Files are "name:size:offset"; survivors besides the child's own file.
    void startupSizeCap_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("survivors");

        // Rows: a and b (1 GiB each) plus c (1 byte) exceed 2 GiB by one byte, so only a goes,
        // while the 3 GiB secondary file is ignored. In the second row the order by age is o, the
        // child's file (now), f1 and f2; o goes, the child's file is passed over, and f1 goes,
        // leaving 1 GiB. In the third row 1000 bytes are left, and the child's lines are expected
        // to fit in them.
        const QString g = QString::number(kGiB);
        QTest::newRow("oldest go until at most 2 GiB")
            << QStringList{"a.log:" + g + ":-10800", "b.log:" + g + ":-7200", "c.log:1:-3600",
                           "big.secondary-log:" + QString::number(3 * kGiB) + ":-14400"}
            << QStringList{"b.log", "big.secondary-log", "c.log"};
        QTest::newRow("the current file is skipped")
            << QStringList{"o.log:1:-10800", "f1.log:" + QString::number(kGiB + 1) + ":3600",
                           "f2.log:" + g + ":7200"}
            << QStringList{"f2.log"};
        QTest::newRow("room left for the child's lines")
            << QStringList{"a.log:" + g + ":-7200", "b.log:" + QString::number(kGiB - 1000) + ":-3600"}
            << QStringList{"a.log", "b.log"};
        QTest::newRow("exactly 2 GiB: the first line written deletes the oldest")
            << QStringList{"a.log:" + g + ":-7200", "b.log:" + g + ":-3600"}
            << QStringList{"b.log"};
    }

    void startupSizeCap()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, survivors);
        ChildHome home;
        QVERIFY(home.isValid());
        for (const QString& file_entry : files) {
            // Fields are split on ':', so a name here must not contain one.
            const QStringList parts = file_entry.split(QLatin1Char(':'));
            QVERIFY(makeFile(home.logDir() + QLatin1Char('/') + parts.at(0), parts.at(1).toLongLong(),
                             parts.at(2).toLongLong()));
        }

        const ChildRun run = home.run(QStringLiteral("primary"));
        QVERIFY2(run.finished && run.exit_code == 0 && !run.log_file.isEmpty(), qPrintable(describe(run)));

        survivors << QFileInfo(run.log_file).fileName();
        survivors.sort();
        // The whole directory listing, unfiltered, so extra files of any suffix and missing
        // secondary files are both caught.
        QStringList present = QDir(home.logDir()).entryList(QDir::Files, QDir::Name);
        present.sort();
        QCOMPARE(present, survivors);
    }

    // Another process holds the names of this second and the next ones: the new process picks a
    // free "-rotation-N" name and leaves the other files alone.
    void namesOfAnotherProcessAreNotReused()
    {
        ChildHome home;
        QVERIFY(home.isValid());
        const QDateTime now = QDateTime::currentDateTime();
        QStringList taken;
        for (int s = 0; s <= 20; ++s) { // fewer than 30: the clean-up leaves them all
            // Names for now up to now + 20 s, so the child's stamp is taken even if it starts
            // several seconds late.
            taken << home.logDir() + QLatin1Char('/') + now.addSecs(s).toString(kStampFormat) + QStringLiteral(".log");
            // Size 0 is below the content size, so the file holds just the content line.
            QVERIFY(makeFile(taken.last(), 0, 0, "another process\n"));
        }

        const ChildRun run = home.run(QStringLiteral("primary"));
        QVERIFY2(run.finished && run.exit_code == 0, qPrintable(describe(run)));
        // The child is expected to use the first rotation suffix, not an existing stamp.
        QVERIFY2(run.log_file.endsWith(QStringLiteral("-rotation-1.log")), qPrintable(run.log_file));
        QVERIFY(!taken.contains(run.log_file));
        for (const QString& path : taken)
            QCOMPARE(readAll(path), QByteArray("another process\n"));
        QVERIFY(readAll(run.log_file).endsWith("]: Child >> done\n"));
    }

    void exitRenameOfASecondaryInstance_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("data_dir");
        QTest::addColumn<bool>("renamed");

        QTest::newRow("secondary") << "secondary" << "data" << true;
        QTest::newRow("primary") << "primary" << "data" << false;
        // The parent folder ends in ".log", so the rename must change only the file's own suffix.
        QTest::newRow("secondary below a folder named *.log") << "secondary" << "data.log" << true;
    }

    void exitRenameOfASecondaryInstance()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, data_dir);
        QFETCH(bool, renamed);
        ChildHome home(data_dir);
        QVERIFY(home.isValid());

        const ChildRun run = home.run(scenario);
        QVERIFY2(run.finished && run.exit_code == 0 && !run.log_file.isEmpty(), qPrintable(describe(run)));
        // completeBaseName removes only the last suffix, which keeps the dots inside the time part
        // of the stamp.
        const QString stamp = QFileInfo(run.log_file).completeBaseName();
        QVERIFY(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\d_\d\d\.\d\d\.\d\d$)")).match(stamp).hasMatch());

        const QString expected = stamp + (renamed ? QStringLiteral(".secondary-log") : QStringLiteral(".log"));
        // Exactly one file is expected: the renamed file or the untouched ".log" file.
        QCOMPARE(QDir(home.logDir()).entryList(QDir::Files), QStringList{expected});
        QVERIFY(readAll(home.logDir() + QLatin1Char('/') + expected).endsWith("]: Child >> done\n"));
    }

    void fourThreadsWriteWholeLines()
    {
        ChildHome home;
        QVERIFY(home.isValid());
        // Twice the default timeout, since the child writes 40000 lines.
        const ChildRun run = home.run(QStringLiteral("threads"), 240000);
        QVERIFY2(run.finished && run.status == QProcess::NormalExit && run.exit_code == 0,
                 qPrintable(describe(run)));

        const QByteArray content = readAll(run.log_file);
        QVERIFY(content.endsWith('\n'));
        const QList<QByteArray> lines = content.split('\n');
        // Four workers with 10000 lines each; splitting content that ends in '\n' adds one empty
        // last element.
        QCOMPARE(lines.size(), 40000 + 1 + 1); // the workers' lines, "done" and the empty tail

        // Every line must match in full, so any interleaved or cut-off write fails the match.
        const QRegularExpression pattern(
            QStringLiteral(R"(^\[ [ \d]{5}\d\.\d{3} \]\[   INFO    \]: Worker(\d) >> line (\d+)$)"));
        // The next line number expected from each worker, so each worker's lines must appear in
        // order with no gaps or repeats.
        int next[4] = {0, 0, 0, 0};
        for (int i = 0; i < 40000 + 1; ++i) {
            const QString line = QString::fromUtf8(lines.at(i));
            // The child's "done" line may appear anywhere and is not counted.
            if (line.endsWith(QStringLiteral("]: Child >> done")))
                continue;
            const auto match = pattern.match(line);
            QVERIFY2(match.hasMatch(), qPrintable(line));
            const int worker = match.captured(1).toInt();
            QVERIFY(worker >= 0 && worker < 4);
            QCOMPARE(match.captured(2).toInt(), next[worker]);
            ++next[worker];
        }
        for (int count : next)
            QCOMPARE(count, 10000);
    }

    void fatalMessage_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("box");

        QTest::newRow("gui thread: box, then the end") << "fatal-gui" << "fatal on the gui thread" << true;
        QTest::newRow("worker thread: log only") << "fatal-worker" << "fatal on a worker" << false;
    }

    void fatalMessage()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, text);
        QFETCH(bool, box);
        ChildHome home;
        QVERIFY(home.isValid());

        const ChildRun run = home.run(scenario);
        // A fatal message is expected to end the child abnormally; the exit code is not checked.
        QVERIFY2(run.finished && run.status == QProcess::CrashExit, qPrintable(describe(run)));
        // The fatal line is in the file; after a box only the box's result line follows it.
        const QByteArray fatal_line = ("[   FATAL   ]: Child >> " + text + "\n").toUtf8();
        const QByteArray written = readAll(run.log_file);
        // The first occurrence of the fatal line is used.
        const int at = written.indexOf(fatal_line);
        QVERIFY2(at >= 0, written.constData());
        const QString after = QString::fromUtf8(written.mid(at + fatal_line.size()));
        // With a box, what follows must be exactly one line, the dialog result; without one,
        // nothing may follow the fatal line.
        if (box)
            QVERIFY2(after.endsWith(QStringLiteral("[  WARNING  ]: [ Fatal error ] >> dialog result: QMessageBox::Ok\n")) &&
                         after.count(QLatin1Char('\n')) == 1,
                     qPrintable(after));
        else
            QVERIFY2(after.isEmpty(), qPrintable(after));
        // The child prints one "BOX <title>|<text>" line per box shown, so the gui case must show
        // exactly one and the worker case none.
        QCOMPARE(run.out.contains(QStringLiteral("BOX Fatal error|") + text + QLatin1Char('\n')), box);
        QCOMPARE(run.out.count(QStringLiteral("BOX ")), box ? 1 : 0);
    }

    void initFailsWithoutALogDirectory()
    {
        ChildHome home;
        QVERIFY(home.isValid());
        // A regular file sits where the log folder should be, so creating the folder must fail.
        QVERIFY(makeFile(home.logDir(), 0, 0, "not a folder\n"));

        const ChildRun run = home.run(QStringLiteral("primary"));
        // Exit code 2 marks a failed init.
        QVERIFY2(run.finished && run.exit_code == 2, qPrintable(describe(run)));
        QVERIFY(run.out.contains(QStringLiteral("BOX Critical error|failed to create dir used to store logs at: ") +
                                 home.logDir() + QLatin1Char('\n')));
        QVERIFY(run.out.contains(QStringLiteral("INIT FAILED")));
        // The blocking file must be left exactly as it was.
        QCOMPARE(readAll(home.logDir()), QByteArray("not a folder\n"));
    }
};

TOLVEX_TEST_MAIN(TestLoggerProcesses)
#include "tst_loggerprocesses.moc"
