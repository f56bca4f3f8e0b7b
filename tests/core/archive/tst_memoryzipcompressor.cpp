// The in-memory ZIP layer, judged by the system's unzip: regular files only (links and special
// files skipped), UTF-8 names under the C locale, one result per run, errors with their path, a GUI
// thread that keeps running while it packs, and deletion while it runs.

#include "tests/support/testmain.h"
#include "tests/support/zipinspector.h"

#include "core/archive/memoryzipcompressor.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <clocale>

#include <sys/stat.h>
#include <sys/types.h>

using ZCore::Archive::MemoryZipCompressor;
using TolvexTest::ZipInspector;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // Missing parent directories are created first. The result is true only when the file opens
    // and every byte is written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    auto* words = reinterpret_cast<quint32*>(bytes.data());
    // Only whole 32-bit words are filled: for 1024 * 1024 bytes that is 262144 words.
    QRandomGenerator::global()->fillRange(words, size / int(sizeof(quint32)));
    return bytes;
}

// Runs the compressor to its one result.
struct Outcome
{
    // Counting each signal, instead of storing a flag, lets a test see a second finished or error
    // that should never come.
    int finished = 0;
    int errors = 0;
    QByteArray archive;
    int code = 0;
    QString path;
};

Outcome runToEnd(MemoryZipCompressor& zip)
{
    Outcome outcome;
    // Both lambdas capture the local outcome by reference and record only the last archive, or the
    // last code and path.
    QObject::connect(&zip, &MemoryZipCompressor::finished, [&outcome](const QByteArray& archive) {
        ++outcome.finished;
        outcome.archive = archive;
    });
    QObject::connect(&zip, &MemoryZipCompressor::error, [&outcome](int code, const QString& path) {
        ++outcome.errors;
        outcome.code = code;
        outcome.path = path;
    });
    zip.start();
    // qWaitFor runs the event loop while it polls, so signals sent during the run are delivered
    // before it returns. The wait gives up after 60 s.
    if (!QTest::qWaitFor([&] { return !zip.isRunning(); }, 60000))
        qWarning("compressor did not end");
    // One result only: nothing follows.
    QCoreApplication::processEvents();
    return outcome;
}

} // namespace

class TestMemoryZipCompressor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void directoryPacksRegularFilesOnly();
    void filesAndDataUnderTheirNames();
    void errorsNameThePath_data();
    void errorsNameThePath();
    void skippedFilesReachTheGenerator();
    void guiThreadKeepsRunningAndDeletionStops();
};

void TestMemoryZipCompressor::initTestCase()
{
    // The C library's locale is the plain C one: entry names must not depend on it.
    std::setlocale(LC_ALL, "C");
}

// Only regular files inside the directory are packed. Symlinks to a file or a directory, the named
// pipe and the empty directory produce no entry, and nothing from outside the directory is packed.
// Each entry name starts with the directory's own name, and a hidden file is kept.
void TestMemoryZipCompressor::directoryPacksRegularFilesOnly()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString dir = root.filePath(QStringLiteral("dir"));
    const QByteArray a = "alpha\n";
    const QByteArray hidden = "hidden\n";
    // A Cyrillic file name and Cyrillic content check the UTF-8 naming under the C locale set in
    // initTestCase.
    const QByteArray profile = QStringLiteral("ключ: значение\n").toUtf8();
    QVERIFY(writeFile(dir + "/a.txt", a));
    QVERIFY(writeFile(dir + "/sub/.hidden", hidden));
    QVERIFY(writeFile(dir + QStringLiteral("/sub/профиль.yaml"), profile));
    QVERIFY(QDir().mkpath(dir + "/empty"));
    QVERIFY(writeFile(root.filePath("outside.txt"), "secret"));
    QVERIFY(QDir().mkpath(root.filePath("outside_dir")));
    QVERIFY(writeFile(root.filePath("outside_dir/deep.txt"), "deep"));
    // Both links point outside dir; the expected list shows that neither the links nor their
    // targets appear.
    QVERIFY(QFile::link(root.filePath("outside.txt"), dir + "/link.txt"));
    QVERIFY(QFile::link(root.filePath("outside_dir"), dir + "/linked_dir"));
    QCOMPARE(::mkfifo(QFile::encodeName(dir + "/pipe").constData(), 0600), 0);

    MemoryZipCompressor zip;
    zip.addDirectory(dir);
    const Outcome outcome = runToEnd(zip);
    QCOMPARE(outcome.errors, 0);
    QCOMPARE(outcome.finished, 1);

    const ZipInspector inspector(outcome.archive);
    // An exit code of 0 means the system unzip accepted the archive's integrity.
    QCOMPARE(inspector.testExitCode(), 0);
    QCOMPARE(inspector.entries(),
             (QStringList{"dir/a.txt", "dir/sub/.hidden", QStringLiteral("dir/sub/профиль.yaml")}));
    QCOMPARE(inspector.entryBytes("dir/a.txt"), a);
    QCOMPARE(inspector.entryBytes("dir/sub/.hidden"), hidden);
    QCOMPARE(inspector.entryBytes(QStringLiteral("dir/sub/профиль.yaml")), profile);
}

// The entries keep the order in which they were added and the names they were given. A file of
// just over 3 MiB keeps its bytes exactly, and an empty file gives an empty entry.
void TestMemoryZipCompressor::filesAndDataUnderTheirNames()
{
    QTemporaryDir root;
    const QByteArray big = randomBytes(3 * 1024 * 1024 + 17);
    QVERIFY(writeFile(root.filePath("big.bin"), big));
    QVERIFY(writeFile(root.filePath("empty.txt"), QByteArray()));

    MemoryZipCompressor zip;
    zip.addFile(root.filePath("big.bin"), QStringLiteral("data/big.bin"));
    zip.addData(QStringLiteral("info_1.txt"), "summary:\n");
    zip.addFile(root.filePath("empty.txt"), QStringLiteral("empty.txt"));
    const Outcome outcome = runToEnd(zip);
    QCOMPARE(outcome.finished, 1);
    QCOMPARE(outcome.errors, 0);

    const ZipInspector inspector(outcome.archive);
    QCOMPARE(inspector.testExitCode(), 0);
    QCOMPARE(inspector.entries(), (QStringList{"data/big.bin", "info_1.txt", "empty.txt"}));
    QCOMPARE(inspector.entryBytes("data/big.bin"), big);
    QCOMPARE(inspector.entryBytes("info_1.txt"), QByteArray("summary:\n"));
    QCOMPARE(inspector.entryBytes("empty.txt"), QByteArray());

    // Added after the start: ignored, and said so.
    QTest::ignoreMessage(QtWarningMsg, "MemoryZipCompressor >> entry added after start is ignored: late.txt");
    zip.addData(QStringLiteral("late.txt"), "x");
}

// kind chooses addFile, addDirectory or addData, and target is relative to the temporary root. The
// expected error path is the full path for files and directories, and the entry name itself for
// data.
void TestMemoryZipCompressor::errorsNameThePath_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");

    QTest::newRow("missing file") << "file" << "missing.txt" << "x.txt" << int(MemoryZipCompressor::FILE_NOT_FOUND)
                                  << "file not found";
    QTest::newRow("link given as file") << "file" << "link.txt" << "x.txt"
                                        << int(MemoryZipCompressor::NOT_A_REGULAR_FILE) << "not a regular file";
    QTest::newRow("directory given as file") << "file" << "folder" << "x.txt"
                                             << int(MemoryZipCompressor::NOT_A_REGULAR_FILE) << "not a regular file";
    QTest::newRow("missing directory") << "dir" << "nowhere" << "" << int(MemoryZipCompressor::DIRECTORY_NOT_FOUND)
                                       << "directory not found";
    // The names that must be refused are names with a .. part, absolute names and names with a .
    // part.
    QTest::newRow("entry climbing out") << "data" << "" << "../x.txt" << int(MemoryZipCompressor::INVALID_ENTRY_NAME)
                                        << "invalid entry name";
    QTest::newRow("absolute entry") << "data" << "" << "/etc/x" << int(MemoryZipCompressor::INVALID_ENTRY_NAME)
                                    << "invalid entry name";
    QTest::newRow("dot part") << "data" << "" << "a/./b" << int(MemoryZipCompressor::INVALID_ENTRY_NAME)
                              << "invalid entry name";
}

void TestMemoryZipCompressor::errorsNameThePath()
{
    QFETCH(QString, kind);
    QFETCH(QString, target);
    QFETCH(QString, entry);
    QFETCH(int, code);
    QFETCH(QString, name);

    QTemporaryDir root;
    QVERIFY(writeFile(root.filePath("real.txt"), "real"));
    QVERIFY(QFile::link(root.filePath("real.txt"), root.filePath("link.txt")));
    QVERIFY(QDir().mkpath(root.filePath("folder")));

    MemoryZipCompressor zip;
    // A good entry first: the error still ends the run with no archive.
    zip.addData(QStringLiteral("first.txt"), "first");
    const QString path = root.filePath(target);
    if (kind == QLatin1String("file"))
        zip.addFile(path, entry);
    else if (kind == QLatin1String("dir"))
        zip.addDirectory(path);
    else
        zip.addData(entry, "x");
    const Outcome outcome = runToEnd(zip);

    QCOMPARE(outcome.finished, 0);
    QCOMPARE(outcome.errors, 1);
    QCOMPARE(outcome.code, code);
    // For example, a missing directory reports root/nowhere, while the row "entry climbing out"
    // reports ../x.txt.
    QCOMPARE(outcome.path, kind == QLatin1String("data") ? entry : path);
    // errorName must turn each code into the text given in its row.
    QCOMPARE(MemoryZipCompressor::errorName(code), name);
}

// A missing optional file is skipped instead of causing an error. The generator receives the full
// paths of the skipped files, so with a single skipped path no comma appears.
void TestMemoryZipCompressor::skippedFilesReachTheGenerator()
{
    QTemporaryDir root;
    QVERIFY(writeFile(root.filePath("present.log"), "present"));

    MemoryZipCompressor zip;
    zip.addOptionalFile(root.filePath("present.log"), QStringLiteral("logs/present.log"));
    zip.addOptionalFile(root.filePath("gone.log"), QStringLiteral("logs/gone.log"));
    zip.addGeneratedData(QStringLiteral("info.txt"), [](const QStringList& skipped) {
        return ("skipped: " + skipped.join(QLatin1Char(','))).toUtf8();
    });
    const Outcome outcome = runToEnd(zip);
    QCOMPARE(outcome.finished, 1);

    const ZipInspector inspector(outcome.archive);
    QCOMPARE(inspector.entries(), (QStringList{"logs/present.log", "info.txt"}));
    QCOMPARE(inspector.entryBytes("info.txt"), ("skipped: " + root.filePath("gone.log")).toUtf8());
}

void TestMemoryZipCompressor::guiThreadKeepsRunningAndDeletionStops()
{
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("bulk"));
    for (int i = 0; i < 20; ++i)
        QVERIFY(writeFile(dir + QStringLiteral("/part%1.bin").arg(i, 2, 10, QLatin1Char('0')), randomBytes(1024 * 1024)));

    int ticks = 0;
    QTimer ticker;
    // A zero-interval timer fires once per pass of the event loop, so ticks counts how often the
    // GUI thread ran its loop during the run.
    ticker.setInterval(0);
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start();

    {
        MemoryZipCompressor zip;
        zip.addDirectory(dir);
        const Outcome outcome = runToEnd(zip);
        QCOMPARE(outcome.finished, 1);
        QCOMPARE(ZipInspector(outcome.archive).entries().size(), 20);
    }
    // The GUI thread's timer kept firing while the worker packed.
    QVERIFY2(ticks > 10, qPrintable(QStringLiteral("ticks: %1").arg(ticks)));

    // Deleted while it runs: the destructor returns, nothing is emitted, the worker winds down.
    int results = 0;
    auto* zip = new MemoryZipCompressor();
    zip->addDirectory(dir);
    connect(zip, &MemoryZipCompressor::finished, this, [&results] { ++results; });
    connect(zip, &MemoryZipCompressor::error, this, [&results] { ++results; });
    zip->start();
    // runningJobs is static, so the test waits until the worker has really started before it
    // deletes the compressor.
    QTRY_VERIFY(MemoryZipCompressor::runningJobs() == 1);
    delete zip;
    // The destructor has returned by now, but the job count falls to 0 only once the worker has
    // finished.
    QTRY_COMPARE(MemoryZipCompressor::runningJobs(), 0);
    // Events still waiting are delivered first, so a result emitted late would still be counted
    // before the check.
    QCoreApplication::processEvents();
    QCOMPARE(results, 0);
}

TOLVEX_TEST_MAIN(TestMemoryZipCompressor)
#include "tst_memoryzipcompressor.moc"
