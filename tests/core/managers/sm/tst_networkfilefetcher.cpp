/*
 * Checks NetworkFileFetcher against a local HTTP server that can send a body with a length,
 * chunked, closed by the server, in slow pieces, truncated or stalled. A fetcher downloads one URL
 * into a QIODevice or into a file path, the latter optionally checked against a SHA-256 hex
 * digest. Each download ends with exactly one of signalFinished or signalFailed, while
 * signalProgress reports percentages. Before each test init() writes known old content to the
 * target file, so every failure case can check that the old file survives and that no other file
 * is left in the folder. Limits on body size and a watchdog for stalled replies are covered too.
 */
#include "core/managers/sm/networkfilefetcher.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using ZData::SM::NetworkFileFetcher;
using TolvexTest::HttpResponse;
using TolvexTest::LocalHttpServer;

Q_DECLARE_METATYPE(TolvexTest::HttpResponse)

namespace {

// Deterministic, non-constant bytes (3, 10, 17, ...) so a reordered, shifted or cut body compares
// unequal.
QByteArray payload(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return data;
}

QByteArray sha256(const QByteArray& data)
{
    // toHex gives lower-case hex, which the fetcher accepts; the upper-case row fails because of
    // this.
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A missing file reads as "<missing>", which no expected content equals, instead of an empty
    // array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

void expectWarning(const QString& pattern)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pattern));
}

// One fetcher with spies on all three signals.
struct Run
{
    // Held by pointer so withoutWatchdogAStallIsNotEnded can delete the fetcher mid-download. The
    // spies come after it because they need the object when they are built.
    std::unique_ptr<NetworkFileFetcher> fetcher{new NetworkFileFetcher};
    QSignalSpy finished{fetcher.get(), &NetworkFileFetcher::signalFinished};
    QSignalSpy failed{fetcher.get(), &NetworkFileFetcher::signalFailed};
    QSignalSpy progress{fetcher.get(), &NetworkFileFetcher::signalProgress};

    // True after either ending signal; the tests then check which one came, and that it came only
    // once.
    bool ended() const { return finished.count() + failed.count() > 0; }
};

} // namespace

class TestNetworkFileFetcher : public QObject
{
    Q_OBJECT

private:
    // One server for the whole class, started once; init clears its request log before each test.
    LocalHttpServer _server;
    QTemporaryDir _dir;
    const QByteArray _body = payload(200 * 1024);
    // Written to the target file before every test, so a failed download must leave exactly this
    // content.
    const QByteArray _old = "previous installer";

    QString filePath() const { return _dir.filePath(QStringLiteral("TolvexVL.AppImage")); }
    // Only the target file is left in the folder (no temporary file behind).
    void verifyFolderClean()
    {
        // Hidden files count too, so a leftover temporary file with a leading dot would also fail
        // this.
        QCOMPARE(QDir(_dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("TolvexVL.AppImage")});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        QVERIFY(_server.start());
    }

    void init()
    {
        _server.clearRequests();
        writeFile(filePath(), _old);
    }

    void intoBuffer_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<bool>("knownLength");

        // knownLength marks responses that announce their size, after which the last progress
        // report must be 100.
        QTest::newRow("content-length") << HttpResponse::ok(_body) << true;
        QTest::newRow("chunked") << HttpResponse::chunked(_body, 7000) << false;
        // No length and no chunking: the body ends when the server closes, sent in 50 KiB pieces
        // every 30 ms.
        HttpResponse lengthless = HttpResponse::closeDelimited(_body);
        lengthless.pieceSize = 50 * 1024;
        lengthless.pieceIntervalMs = 30;
        QTest::newRow("closed by server") << lengthless << false;
        QTest::newRow("trickle") << HttpResponse::trickle(_body, 50 * 1024, 30) << true;
        // An empty body has no size to report against, so progress is not required to reach 100.
        QTest::newRow("empty body") << HttpResponse::ok(QByteArray()) << false;
    }
    void intoBuffer()
    {
        QFETCH(HttpResponse, response);
        QFETCH(bool, knownLength);
        _server.setResponse("/manifest_v1.yaml", response);

        Run run;
        QBuffer buffer;
        // The ".." segment is resolved before sending, so the server sees "/manifest_v1.yaml", as
        // the request check below shows.
        QVERIFY(run.fetcher->fetch(_server.url("/tolvex_vl/../manifest_v1.yaml"), &buffer));
        QTRY_VERIFY(run.ended());
        QCOMPARE(run.finished.count(), 1);
        QCOMPARE(run.failed.count(), 0);
        // The fetcher closes the buffer once the download is done.
        QVERIFY(!buffer.isOpen());
        QCOMPARE(buffer.data(), response.body);

        const auto request = _server.lastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QByteArray("/manifest_v1.yaml"));

        // Never negative nor above 100, also while the total is unknown; a known total ends at 100.
        for (const auto& args : qAsConst(run.progress))
            QVERIFY2(args.first().toDouble() >= 0.0 && args.first().toDouble() <= 100.0,
                     qPrintable(args.first().toString()));
        if (knownLength) {
            QVERIFY(run.progress.count() >= 1);
            QCOMPARE(run.progress.last().first().toDouble(), 100.0);
        }

        // A fetcher serves one download only.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("failed expression: false$"));
        // A second fetch on the same object is refused at once with a failed-expression warning.
        // No new request goes out and no second ending signal is emitted.
        QVERIFY(!run.fetcher->fetch(_server.url("/manifest_v1.yaml"), &buffer));
        QTest::qWait(50);
        QCOMPARE(run.finished.count() + run.failed.count(), 1);
        QCOMPARE(_server.requestCount(), 1);
    }

    void intoFileWithDigest()
    {
        _server.setResponse("/TolvexVL.AppImage", HttpResponse::ok(_body));
        Run run;
        // This overload takes the expected digest, which sha256() gives in lower-case hex.
        QVERIFY(run.fetcher->fetch(_server.url("/TolvexVL.AppImage"), sha256(_body), filePath()));
        // The old file stays untouched while the download runs.
        QCOMPARE(readFile(filePath()), _old);
        QTRY_VERIFY(run.ended());
        QCOMPARE(run.finished.count(), 1);
        // On success the target holds the new body and nothing else remains in the folder.
        QCOMPARE(readFile(filePath()), _body);
        verifyFolderClean();
    }

    void intoFileWithoutDigest()
    {
        // Chunked in 4096-byte chunks, with no digest given.
        _server.setResponse("/plain.bin", HttpResponse::chunked(_body, 4096));
        Run run;
        QVERIFY(run.fetcher->fetch(_server.url("/plain.bin"), filePath()));
        QTRY_VERIFY(run.ended());
        QCOMPARE(run.finished.count(), 1);
        QCOMPARE(readFile(filePath()), _body);
        verifyFolderClean();
    }

    void failedDownloadKeepsOldFile_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<QByteArray>("digest");
        QTest::addColumn<QStringList>("warnings");

        const QByteArray good = sha256(_body);
        // An upper-case copy of the correct digest is rejected as a mismatch, so only lower-case
        // hex matches.
        QByteArray upper = good.toUpper();
        // The server announces the full length but drops the connection after 1000 bytes; the
        // chunked variant drops after 5000.
        HttpResponse truncated = HttpResponse::ok(_body);
        truncated.dropAfterBytes = 1000;
        HttpResponse short_chunked = HttpResponse::chunked(_body, 1000);
        short_chunked.dropAfterBytes = 5000;
        const QString mismatch = "^Utility >> raw data hash mismatch\\.";
        const QString bad = "^NetworkFileFetcher >> failed to correctly download file\\.$";

        // A 100-byte body checked against the digest of the 200 KiB one: the hash check fails
        // after the download, and the fetch is reported as failed.
        QTest::newRow("digest mismatch") << HttpResponse::ok(payload(100)) << good << QStringList{mismatch, bad};
        QTest::newRow("upper-case digest") << HttpResponse::ok(_body) << upper << QStringList{mismatch, bad};
        QTest::newRow("404") << HttpResponse::withStatus(404, "no such file") << good
                             << QStringList{"^NetworkFileFetcher >> error text: .*Not Found"};
        QTest::newRow("500") << HttpResponse::withStatus(500, "oops") << QByteArray()
                             << QStringList{"^NetworkFileFetcher >> error text: "};
        // The redirect is not followed: the 302 itself ends the fetch with a status warning, and
        // only one request reaches the server.
        QTest::newRow("302 not followed") << HttpResponse::redirect(302, "/elsewhere") << QByteArray()
                                          << QStringList{"^NetworkFileFetcher >> server answered with HTTP status 302"};
        QTest::newRow("length announced, connection dropped")
            << truncated << QByteArray() << QStringList{"^NetworkFileFetcher >> error text: "};
        QTest::newRow("chunked, connection dropped")
            << short_chunked << QByteArray() << QStringList{"^NetworkFileFetcher >> error text: "};
    }
    void failedDownloadKeepsOldFile()
    {
        QFETCH(HttpResponse, response);
        QFETCH(QByteArray, digest);
        QFETCH(QStringList, warnings);
        // ignoreMessage has to be set before the warnings appear, so every expected pattern is
        // registered before fetching.
        for (const QString& w : warnings)
            expectWarning(w);
        _server.setResponse("/file", response);

        Run run;
        const QString url = _server.url("/file");
        // An empty digest selects the overload without a hash check.
        QVERIFY(digest.isEmpty() ? run.fetcher->fetch(url, filePath()) : run.fetcher->fetch(url, digest, filePath()));
        QTRY_VERIFY(run.ended());
        QTest::qWait(30); // nothing may follow the first ending signal
        QCOMPARE(run.failed.count(), 1);
        QCOMPARE(run.finished.count(), 0);
        // Whatever went wrong, the old file keeps its content and nothing else remains in the
        // folder.
        QCOMPARE(readFile(filePath()), _old);
        QCOMPARE(_server.requestCount(), 1);
        verifyFolderClean();
    }

    void failedDownloadClosesDevice()
    {
        expectWarning("^NetworkFileFetcher >> error text: ");
        _server.setResponse("/missing", HttpResponse::withStatus(404));
        Run run;
        QBuffer buffer;
        // Preset content that a failed fetch must not leave behind: the buffer ends both closed
        // and empty.
        buffer.setData("stale");
        QVERIFY(run.fetcher->fetch(_server.url("/missing"), &buffer));
        QTRY_VERIFY(run.ended());
        QCOMPARE(run.failed.count(), 1);
        QVERIFY(!buffer.isOpen());
        QVERIFY(buffer.data().isEmpty());
    }

    void deviceClosedByOthersFails()
    {
        _server.setResponse("/slow", HttpResponse::trickle(_body, 64 * 1024, 50));
        Run run;
        QBuffer buffer;
        QVERIFY(run.fetcher->fetch(_server.url("/slow"), &buffer));
        // Closing the buffer while the slow body is still arriving makes the next write fail. The
        // fetcher then fails the download with a failed-expression warning and keeps nothing.
        buffer.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("failed expression: false$"));
        QTRY_VERIFY(run.ended());
        QCOMPARE(run.failed.count(), 1);
        QVERIFY(buffer.data().isEmpty());
    }

    void bodyAboveLimitFails_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("cut_short"); // ended while the server was still sending

        // A fast body is complete before the first progress report and is refused at its end.
        QTest::newRow("announced length above") << HttpResponse::ok(_body) << 64 * 1024 << false << false;
        QTest::newRow("chunked above") << HttpResponse::chunked(_body, 7000) << 64 * 1024 << false << false;
        // Announces nothing: the bytes received so far show it is too large, long before its end.
        HttpResponse stream = HttpResponse::trickle(payload(4 * 1024 * 1024), 16 * 1024, 15);
        stream.framing = HttpResponse::Framing::CloseDelimited;
        QTest::newRow("long stream of unknown length") << stream << 64 * 1024 << false << true;
        // A limit equal to the body size is not exceeded, so the body is accepted.
        QTest::newRow("exactly the limit") << HttpResponse::ok(_body) << _body.size() << true << false;
    }
    void bodyAboveLimitFails()
    {
        QFETCH(HttpResponse, response);
        QFETCH(int, limit);
        QFETCH(bool, accepted);
        QFETCH(bool, cut_short);
        _server.setResponse("/big", response);

        // Warnings are registered only for the rows that produce them. A stream cut short also
        // reports the aborted reply as "Operation canceled".
        if (!accepted)
            expectWarning(QStringLiteral("^NetworkFileFetcher >> body is larger than the limit of %1 bytes$").arg(limit));
        if (cut_short)
            expectWarning("^NetworkFileFetcher >> error text: Operation canceled$");
        Run run;
        run.fetcher->setMaxBodySize(limit);
        QBuffer buffer;
        QVERIFY(run.fetcher->fetch(_server.url("/big"), &buffer));
        QTRY_VERIFY(run.ended());
        QCOMPARE(run.finished.count(), accepted ? 1 : 0);
        QCOMPARE(run.failed.count(), accepted ? 0 : 1);
        // A refused body leaves nothing in the buffer.
        QCOMPARE(buffer.data().size(), accepted ? _body.size() : 0);
    }

    void connectionRefused()
    {
        // A server is started and stopped to get the URL of a port on which nothing listens.
        LocalHttpServer gone;
        QVERIFY(gone.start());
        const QString url = gone.url("/x");
        gone.stop();
        expectWarning("^NetworkFileFetcher >> error text: .*refused");
        Run run;
        QBuffer buffer;
        // fetch() still returns true, because the refusal arrives later through signalFailed.
        QVERIFY(run.fetcher->fetch(url, &buffer));
        QTRY_VERIFY(run.ended());
        QCOMPARE(run.failed.count(), 1);
    }

    void refusedStarts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("digest");
        QTest::addColumn<QString>("warning");

        // The enum is local to this function, so refusedStarts switches on the same numbers
        // written as plain literals.
        enum { FILE_PATH = 0, NO_DIR = 1, NULL_DEVICE = 2, BAD_DEVICE = 3, EMPTY_PATH = 4 };
        // A digest must be exactly 64 hex characters. The rows with 64 'a' pass this check and
        // fail on the path or the device instead.
        const QString not_digest = "^NetworkFileFetcher >> expected digest is not a SHA-256 hex digest: ";
        QTest::newRow("empty digest") << int(FILE_PATH) << QByteArray() << not_digest;
        QTest::newRow("63 hex characters") << int(FILE_PATH) << QByteArray(63, 'a') << not_digest;
        QTest::newRow("65 hex characters") << int(FILE_PATH) << QByteArray(65, 'a') << not_digest;
        QTest::newRow("not hex") << int(FILE_PATH) << QByteArray(64, 'g') << not_digest;
        // Expects the digest warning for a device that could not be opened either.
        QTest::newRow("empty digest into device") << int(BAD_DEVICE) << QByteArray() << not_digest;
        QTest::newRow("empty path") << int(EMPTY_PATH) << QByteArray(64, 'a')
                                    << "^NetworkFileFetcher >> given file path is empty$";
        QTest::newRow("missing folder") << int(NO_DIR) << QByteArray(64, 'a')
                                        << "^NetworkFileFetcher >> failed to use given path as an output file: .*/nowhere/file$";
        // A null device is refused through a failed-expression warning.
        QTest::newRow("null device") << int(NULL_DEVICE) << QByteArray()
                                     << "failed expression: \\(output_device\\) != nullptr$";
        QTest::newRow("device that cannot open") << int(BAD_DEVICE) << QByteArray(64, 'a')
                                                 << "^NetworkFileFetcher >> failed to open output device: ";
    }
    void refusedStarts()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, digest);
        QFETCH(QString, warning);
        _server.setResponse("/file", HttpResponse::ok(_body));
        expectWarning(warning);

        Run run;
        const QString url = _server.url("/file");
        // A QFile in a folder that does not exist, so opening it for writing fails.
        QFile bad_device(_dir.filePath("nowhere/device"));
        bool started = true;
        switch (kind) {
        case 0: started = run.fetcher->fetch(url, digest, filePath()); break;
        case 1: started = run.fetcher->fetch(url, digest, _dir.filePath("nowhere/file")); break;
        case 2: started = run.fetcher->fetch(url, static_cast<QIODevice*>(nullptr)); break;
        case 3:
            started = run.fetcher->fetch(url, digest, &bad_device);
            break;
        case 4: started = run.fetcher->fetch(url, digest, QString()); break;
        }
        // A refused start returns false and sends nothing: no signal, no request, and the old file
        // is untouched.
        QVERIFY(!started);
        QTest::qWait(50);
        QVERIFY(!run.ended());
        QCOMPARE(_server.requestCount(), 0);
        QCOMPARE(readFile(filePath()), _old);
        verifyFolderClean();
    }

    void watchdogAbortsStalledDownload()
    {
        expectWarning("^NetworkFileFetcher >> error text: Operation canceled$");
        // The server sends 4096 bytes and then stops. With the watchdog on at 300 ms, the reply is
        // aborted, which shows as "Operation canceled", and the download fails.
        _server.setResponse("/stall", HttpResponse::stalled(_body, 4096));
        Run run;
        run.fetcher->setUseReplyTimeout(true);
        run.fetcher->setReplyTimeoutInterval(300);
        QVERIFY(run.fetcher->fetch(_server.url("/stall"), sha256(_body), filePath()));
        QTRY_VERIFY_WITH_TIMEOUT(run.ended(), TolvexTest::HANG_MS);
        QCOMPARE(run.failed.count(), 1);
        QCOMPARE(readFile(filePath()), _old);
        verifyFolderClean();
    }

    void steadyDataOutlivesTheInterval()
    {
        // 12 pieces, 100 ms apart: the transfer takes well over the 400 ms interval.
        _server.setResponse("/steady", HttpResponse::trickle(payload(12 * 1024), 1024, 100));
        Run run;
        run.fetcher->setUseReplyTimeout(true);
        run.fetcher->setReplyTimeoutInterval(400);
        QBuffer buffer;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(run.fetcher->fetch(_server.url("/steady"), &buffer));
        QTRY_VERIFY_WITH_TIMEOUT(run.ended(), TolvexTest::HANG_MS);
        QCOMPARE(run.finished.count(), 1);
        // Twelve pieces with eleven 100 ms gaps take about 1100 ms, so more than 800 ms proves the
        // transfer outlived the 400 ms interval. The watchdog therefore limits the time without
        // data, not the length of the whole transfer.
        QVERIFY(clock.elapsed() > 800);
        QCOMPARE(buffer.data(), payload(12 * 1024));
    }

    void withoutWatchdogAStallIsNotEnded()
    {
        _server.setResponse("/stall", HttpResponse::stalled(_body, 100));
        Run run;
        run.fetcher->setReplyTimeoutInterval(100); // ignored: the watchdog is off
        QBuffer buffer;
        QVERIFY(run.fetcher->fetch(_server.url("/stall"), &buffer));
        QTRY_COMPARE(_server.requestCount(), 1);
        // Half a second with no data and no ending signal: without the watchdog the fetcher keeps
        // waiting.
        QTest::qWait(500);
        QVERIFY(!run.ended());
        // Deleting the fetcher mid-download ends the reply quietly.
        run.fetcher.reset();
        QTest::qWait(20);
        QCOMPARE(run.failed.count(), 0);
    }
};

TOLVEX_TEST_MAIN(TestNetworkFileFetcher)
#include "tst_networkfilefetcher.moc"
