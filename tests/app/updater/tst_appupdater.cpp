// The self-updater against a fake maker's server on loopback (force_http): manifest fetch and
// channel, the version comparison, the question, the checked installer download, the reuse of a
// verified installer, a real stand-in installer started in <AppData>/tmp, and every way an offer
// is refused.

#include "app/updater/appupdater.h"
#include "core/managers/mlocalization.h"
#include "tests/support/catalogue.h"
#include "tests/support/fakemakerserver.h"
#include "tests/support/messagecapture.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QWidget>

#include <cmath>
#include <limits>
#include <memory>

using TolvexTest::FakeMakerServer;
using TolvexTest::HttpResponse;
using ZApp::Updater::AppUpdater;
using ZCommon::TVersion;

Q_DECLARE_METATYPE(ZCommon::TVersion)

namespace {

// Manifest path on the fake server; manifestUrl() is expected to end with the same path, and
// requestsTo() counts hits on it.
const QByteArray kManifestPath = "/tolvex_vl/manifest_v1.yaml";
// Installer path on the fake server; installerUrl() turns it into a full loopback URL for the
// manifest's url field.
const QByteArray kInstallerPath = "/files/TolvexVL.AppImage";
// A 17-byte shell script that exits 0; its SHA-256 is the digest most manifests here promise.
const QByteArray kInstallerBody = "#!/bin/sh\nexit 0\n";
// Exact text of the non-blocking warning box shown after a failed installer download, compared
// whole in failedInstallerDownloadStartsNothing.
const QString kFailedText = QStringLiteral("failed to download app installer due to some server connection error.\n"
                                           "Please, try again later or contact tech. support");

// Returns the 64-character lower-case hex SHA-256 of data, the form the manifest's hash field
// carries.
QByteArray sha256Hex(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

// Builds one YAML channel block; for example ("release", "2.12.0", u, h) gives "release:" with
// title "TolvexVL 2.12.0", desc, and a linux map holding version 2.12.0, url "u" and hash "h".
// Empty version, url or hash still yield the keys, which is how the unusable-manifest rows are
// made.
QByteArray channelEntry(const QByteArray& channel, const QByteArray& version, const QByteArray& url,
                        const QByteArray& hash)
{
    return channel + ":\n  title: TolvexVL " + version + "\n  desc: fixes\n  linux:\n    version: " + version
           + "\n    url: \"" + url + "\"\n    hash: \"" + hash + "\"\n";
}

// Registers a regular expression that an expected warning must match; a registered message that
// never arrives fails the test, so each call also asserts the message.
void expectWarning(const QString& pattern)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pattern));
}

// The headless platform's note when the "executing app installer" box is shown.
void expectBoxShown()
{
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
}

// The two log lines of an answered question box.
void expectQuestion(const QString& version)
{
    // Escaping the version makes its dots literal, so "2.12.0" cannot match text like "2x12y0".
    const QString title = QStringLiteral("^\\[ App upgrade: %1 \\] ").arg(QRegularExpression::escape(version));
    expectWarning(title + QStringLiteral("Would you like to start an application upgrade now\\?$"));
    expectWarning(title + QStringLiteral(">> dialog result: "));
}

// One recorded call of the installer starter hook, kept so tests can check the path, arguments and
// working directory the updater chose.
struct StartCall
{
    QString program;
    QStringList arguments;
    QString working_dir;
};

} // namespace

// Drives the AppUpdater singleton against a loopback server; init() rebuilds the server, host
// scope, box recorder and log capture for each test and reinstalls every updater hook, because the
// singleton keeps settings from the previous test.
class TestAppUpdater : public QObject
{
    Q_OBJECT

private:
    // Keeps the English catalogue loaded for the whole run, so logged and shown texts compare
    // against English strings.
    std::unique_ptr<TolvexTest::ScopedCatalogue> _english;
    std::unique_ptr<FakeMakerServer> _maker;
    // Points the application's server host at the fake server while alive; a second scope with an
    // empty host overrides it inside single tests.
    std::unique_ptr<TolvexTest::ScopedServerHost> _host;
    // Records every message box the updater shows and supplies the scripted answer given by
    // answerNext().
    std::unique_ptr<TolvexTest::RecordingBoxPresenter> _boxes;
    std::unique_ptr<TolvexTest::MessageCapture> _capture;
    std::unique_ptr<QWidget> _window;
    QString _temp_dir;
    // Calls made to the installer starter hook, in order; empty means nothing was started.
    QList<StartCall> _starts;
    // Value the starter hook returns; false makes the updater treat the start as failed.
    bool _start_result = true;
    // Counts calls to the quit handler; 1 means the updater asked the app to close after starting
    // the installer.
    int _quits = 0;

    // AppUpdater is a process-wide instance, so every test works on the same object.
    AppUpdater& updater() { return AppUpdater::instance(); }
    QString installerFile() const { return _temp_dir + QStringLiteral("/TolvexVL.AppImage"); }
    QByteArray installerUrl() const { return _maker->http().url(QString::fromLatin1(kInstallerPath)).toLatin1(); }

    // Serves body as YAML at the manifest path for every later request in the current test.
    void serveManifest(const QByteArray& body)
    {
        _maker->http().setResponse(kManifestPath, HttpResponse::ok(body, "application/x-yaml"));
    }

    // A release entry as given and a dev entry that is never newer than the running version.
    QByteArray manifest(const QByteArray& version, const QByteArray& hash, const QByteArray& url = QByteArray())
    {
        // Only the default null url falls back to the fake server's installer URL; the dev entry
        // always points there too, with a digest of the bytes "dev".
        return channelEntry("release", version, url.isNull() ? installerUrl() : url, hash)
               + channelEntry("dev", "2.11.9", installerUrl(), sha256Hex("dev"));
    }

    // Counts logged server requests whose path equals path exactly, ignoring requests to other
    // paths.
    int requestsTo(const QByteArray& path) const
    {
        int count = 0;
        for (const auto& request : _maker->http().requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    // Counts captured messages whose text contains fragment; one message holding it twice still
    // counts once.
    int loggedCount(const QString& fragment) const
    {
        int count = 0;
        for (const auto& message : _capture->messages())
            count += message.second.contains(fragment) ? 1 : 0;
        return count;
    }

    // Overwrites path with bytes; QVERIFY and QCOMPARE here end this helper and record the failure
    // on the running test.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        // An empty result stands for a missing file, which tests can tell apart from any non-empty
        // content they wrote.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        _english.reset(new TolvexTest::ScopedCatalogue(QStringLiteral("en")));
        QVERIFY(_english->isLoaded());
        // One temp directory under the test AppData is shared by all tests; init() deletes the
        // installer from it each time.
        _temp_dir = TolvexTest::appDataDir() + QStringLiteral("/tmp");
        QVERIFY(QDir().mkpath(_temp_dir));
    }

    void init()
    {
        _maker.reset(new FakeMakerServer);
        QVERIFY(_maker->start());
        // Must follow start(), because the server's host is only known once it listens.
        _host.reset(new TolvexTest::ScopedServerHost(_maker->host()));
        _boxes.reset(new TolvexTest::RecordingBoxPresenter);
        _capture.reset(new TolvexTest::MessageCapture);
        _window.reset(new QWidget);
        // A leftover installer from an earlier test would otherwise be reused or removed and
        // change counts.
        QFile::remove(installerFile());
        _starts.clear();
        _start_result = true;
        _quits = 0;

        // The hooks below are set on every init() because tests change them, such as a null
        // starter or an empty temp dir, and the singleton would keep those changes.
        AppUpdater& u = updater();
        u.setForceHttp(true);
        u.setUseDevUpdates(false);
        u.setTempDir(_temp_dir);
        u.setDialogParent(_window.get());
        // Quitting is replaced by a counter so the test process keeps running.
        u.setQuitHandler([this] { ++_quits; });
        // Records each start request and answers with _start_result instead of launching a
        // process, unless a test replaces this hook.
        u.setInstallerStarter([this](const QString& program, const QStringList& arguments, const QString& dir) {
            _starts.append({program, arguments, dir});
            return _start_result;
        });
    }

    void cleanup()
    {
        // The host scope ends before the server it names is destroyed, so the setting never points
        // at a stopped server.
        _capture.reset();
        _window.reset();
        _boxes.reset();
        _host.reset();
        _maker.reset();
    }

    // Checks that the scheme follows setForceHttp while the host follows the configured server
    // host, and that no host gives an empty URL.
    void manifestUrlSharesSchemeAndHostWithServerClient()
    {
        const QString host = _maker->host();
        updater().setForceHttp(true);
        QCOMPARE(updater().manifestUrl().toString(), QStringLiteral("http://%1/tolvex_vl/manifest_v1.yaml").arg(host));
        updater().setForceHttp(false);
        QCOMPARE(updater().manifestUrl().toString(), QStringLiteral("https://%1/tolvex_vl/manifest_v1.yaml").arg(host));

        TolvexTest::ScopedServerHost no_host{QString()};
        QVERIFY(updater().manifestUrl().isEmpty());
    }

    void fetchesManifestOnceAndSelectsChannel_data()
    {
        QTest::addColumn<bool>("use_dev_updates");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<TVersion>("version");

        // The release row expects 2.11.10 from the release entry; the dev row expects the dev
        // entry's 2.11.9, and neither is offered.
        QTest::newRow("release") << false << "release" << TVersion(2, 11, 10);
        QTest::newRow("dev") << true << "dev" << TVersion(2, 11, 9);
    }

    void fetchesManifestOnceAndSelectsChannel()
    {
        QFETCH(bool, use_dev_updates);
        QFETCH(QString, channel);
        QFETCH(TVersion, version);

        serveManifest(manifest("2.11.10", sha256Hex(kInstallerBody)));
        updater().setUseDevUpdates(use_dev_updates);
        QVERIFY(updater().init());

        // QTRY_COMPARE spins the event loop until the asynchronous fetch and comparison finish or
        // the default timeout passes.
        QTRY_COMPARE(loggedCount(QStringLiteral(">> actual version is already installed, no app update is required")), 1);
        // Exactly one request proves the manifest is fetched once per init() and that no installer
        // download follows.
        QCOMPARE(_maker->http().requestCount(), 1);
        const auto request = _maker->http().lastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, kManifestPath);
        QCOMPARE(loggedCount(QStringLiteral("AppUpdater >> downloaded new manifest")), 1);
        QCOMPARE(loggedCount(QStringLiteral("AppUpdater >> selected update channel: ") + channel), 1);
        QCOMPARE(updater().getUpdateChannel(),
                 use_dev_updates ? ZApp::Updater::EUpdateChannel::DEV : ZApp::Updater::EUpdateChannel::RELEASE);
        QVERIFY(updater().getUpdateInfo());
        QCOMPARE(updater().getUpdateInfo()->version(), version);
        QCOMPARE(_boxes->count(), 0);
    }

    // The equal row treats 2.11.10 as the running version; the older row offers 2.10.0, which must
    // also be refused.
    void currentVersionRemovesCachedInstaller_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::newRow("equal") << QByteArray("2.11.10");
        QTest::newRow("older") << QByteArray("2.10.0");
    }

    // When the manifest offers nothing newer, a leftover installer in the temp dir must be deleted
    // without downloading anything.
    void currentVersionRemovesCachedInstaller()
    {
        QFETCH(QByteArray, version);

        writeFile(installerFile(), kInstallerBody);
        serveManifest(manifest(version, sha256Hex(kInstallerBody)));
        _maker->http().setResponse(kInstallerPath, HttpResponse::ok(kInstallerBody));
        expectWarning(QStringLiteral("^AppUpdater >> found some app installer file which is no longer needed, it "
                                     "will be removed: ")
                      + QRegularExpression::escape(installerFile()) + QStringLiteral("$"));
        updater().init();

        QTRY_COMPARE(loggedCount(QStringLiteral("AppUpdater >> successfully removed old app installer")), 1);
        QCOMPARE(loggedCount(QStringLiteral(">> actual version is already installed, no app update is required")), 1);
        QVERIFY(!QFileInfo::exists(installerFile()));
        QCOMPARE(requestsTo(kInstallerPath), 0);
        QCOMPARE(_boxes->count(), 0);
        QVERIFY(_starts.isEmpty());
    }

    // Each row names a way the manifest fetch fails, the fetcher warning it must produce and how
    // many requests reach the server.
    void manifestFailureEndsQuietly_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("fetcher_warning");
        QTest::addColumn<int>("requests");

        QTest::newRow("404") << "404" << "^NetworkFileFetcher >> error text: .*Not Found" << 1;
        QTest::newRow("500") << "500" << "^NetworkFileFetcher >> error text: .*Internal Server Error" << 1;
        // With the server stopped no request arrives, so the expected count is 0.
        QTest::newRow("no server") << "down" << "^NetworkFileFetcher >> error text: " << 0;
        // The 64 KiB of padding is added to a non-empty manifest, so the body always exceeds the
        // 65536-byte limit named in the warning.
        QTest::newRow("manifest above 64 KiB") << "big" << "^NetworkFileFetcher >> body is larger than the limit of 65536 bytes$"
                                               << 1;
    }

    // Any manifest failure must end after one warning: no box, no start, no quit, and the existing
    // installer kept.
    void manifestFailureEndsQuietly()
    {
        QFETCH(QString, failure);
        QFETCH(QString, fetcher_warning);
        QFETCH(int, requests);

        writeFile(installerFile(), kInstallerBody);
        // The 404 row sets nothing, relying on the fake server answering Not Found for an
        // unconfigured path.
        if (failure == QLatin1String("500"))
            _maker->http().setResponse(kManifestPath, HttpResponse::withStatus(500, "oops"));
        if (failure == QLatin1String("down"))
            _maker->http().stop();
        if (failure == QLatin1String("big"))
            serveManifest(manifest("2.12.0", sha256Hex(kInstallerBody)) + QByteArray(64 * 1024, '#'));

        expectWarning(fetcher_warning);
        expectWarning(QStringLiteral("^AppUpdater >> failed to download manifest$"));
        updater().init();

        QTRY_COMPARE(loggedCount(QStringLiteral("AppUpdater >> failed to download manifest")), 1);
        QCOMPARE(_maker->http().requestCount(), requests);
        QCOMPARE(_boxes->count(), 0);
        QCOMPARE(loggedCount(QStringLiteral("AppUpdater >> failed to download manifest")), 1);
        QVERIFY(QFileInfo::exists(installerFile())); // nothing removed
        QVERIFY(_starts.isEmpty());
        QCOMPARE(_quits, 0);
    }

    // The missing host is checked first in its own scope; the missing temp dir is checked
    // afterwards with the normal host restored.
    void withoutServerOrTempDirNothingStarts()
    {
        {
            TolvexTest::ScopedServerHost no_host{QString()};
            expectWarning(QStringLiteral("^AppUpdater >> no server is configured, no update check this time$"));
            QVERIFY(updater().init());
            QCOMPARE(loggedCount(QStringLiteral(">> trying to download manifest")), 0);
        }

        updater().setTempDir(QString());
        expectWarning(QStringLiteral("^AppUpdater >> no temporary directory is set, no update check this time$"));
        QVERIFY(updater().init());
        // With no temp dir there is no place for the installer, so its path is empty.
        QVERIFY(updater().getAppInstallerPath().isEmpty());
        QCOMPARE(loggedCount(QStringLiteral(">> trying to download manifest")), 0);
        QCOMPARE(_boxes->count(), 0);
    }

    // Runs the whole path on Yes: question, download, hash check, execute permission, a real
    // detached start in the temp dir, and one quit.
    void yesDownloadsAndRunsStandInInstaller()
    {
        // The stand-in records its working directory; it really runs, detached, by absolute path.
        const QString record = TolvexTest::testRoot() + QStringLiteral("/installer_ran");
        QFile::remove(record);
        // The script writes pwd -P to a .part file and renames it, so the record appears complete
        // at once and the wait below never reads half a line.
        const QByteArray script = "#!/bin/sh\npwd -P > '" + record.toUtf8() + ".part' && mv '" + record.toUtf8()
                                  + ".part' '" + record.toUtf8() + "'\n";
        _maker->http().setResponse(kInstallerPath, HttpResponse::ok(script));
        serveManifest(manifest("2.12.0", sha256Hex(script)));
        // A null starter replaces the recording hook with the updater's own way of starting the
        // program; init() installs the recorder again for later tests.
        updater().setInstallerStarter(nullptr);

        _boxes->answerNext(QMessageBox::Yes);
        expectQuestion(QStringLiteral("2.12.0"));
        expectBoxShown();
        updater().init();

        // One quit means the installer started and the updater asked the app to close.
        QTRY_COMPARE(_quits, 1);
        QCOMPARE(_boxes->count(), 1);
        const TolvexTest::RecordedBox question = _boxes->last();
        QCOMPARE(question.kind, ZCore::EMessageBoxKind::QUESTION);
        QCOMPARE(question.title, QStringLiteral("App upgrade: 2.12.0"));
        QCOMPARE(question.text, QStringLiteral("Would you like to start an application upgrade now?"));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.parent, _window.get());

        QCOMPARE(requestsTo(kManifestPath), 1);
        QCOMPARE(requestsTo(kInstallerPath), 1);
        QCOMPARE(readFile(installerFile()), script);
        // The download must be marked executable for owner, group and others before it is started.
        const QFileDevice::Permissions permissions = QFile::permissions(installerFile());
        QVERIFY(permissions.testFlag(QFileDevice::ExeOwner));
        QVERIFY(permissions.testFlag(QFileDevice::ExeGroup));
        QVERIFY(permissions.testFlag(QFileDevice::ExeOther));

        QTRY_VERIFY(QFileInfo::exists(record));
        // pwd -P resolves symlinks, so the comparison uses the canonical temp dir path.
        QCOMPARE(QString::fromUtf8(readFile(record)).trimmed(), QFileInfo(_temp_dir).canonicalFilePath());
        QVERIFY(!updater().progressDialog()->isVisible());
        QVERIFY(!updater().executingAppInstallerMessage()->isVisible());
    }

    // A chunked body carries no total length, so progress cannot be computed from it; after a
    // failed start the dialogs must still be hidden and no quit requested.
    void downloadOfUnknownLengthEndsClosedWhenStartFails()
    {
        // 17 + 307200 = 307217 bytes, sent in 16 KiB chunks, which makes 19 chunks with a short
        // last one.
        const QByteArray body = kInstallerBody + QByteArray(300 * 1024, '#');
        _maker->http().setResponse(kInstallerPath, HttpResponse::chunked(body, 16 * 1024));
        serveManifest(manifest("2.12.0", sha256Hex(body)));
        _start_result = false;

        _boxes->answerNext(QMessageBox::Yes);
        expectQuestion(QStringLiteral("2.12.0"));
        expectBoxShown();
        expectWarning(QStringLiteral("^AppUpdater >> failed to execute downloaded app installer: "));
        updater().init();

        QTRY_COMPARE(_starts.size(), 1);
        QCOMPARE(readFile(installerFile()), body);
        QVERIFY(!updater().progressDialog()->isVisible());
        QVERIFY(!updater().executingAppInstallerMessage()->isVisible());
        QCOMPARE(_quits, 0);
    }

    // Rows check that a matching cached installer is reused, that the manifest digest's letter
    // case does not matter, and that a failed start does not quit.
    void verifiedCachedInstallerStartsWithoutDownload_data()
    {
        QTest::addColumn<bool>("upper_case_hash");
        QTest::addColumn<bool>("start_succeeds");

        QTest::newRow("lower-case hash") << false << true;
        QTest::newRow("upper-case hash in manifest") << true << true;
        QTest::newRow("start fails") << false << false;
    }

    void verifiedCachedInstallerStartsWithoutDownload()
    {
        QFETCH(bool, upper_case_hash);
        QFETCH(bool, start_succeeds);

        writeFile(installerFile(), kInstallerBody);
        // Removing the execute bits lets the check below show that the updater restores them
        // before starting.
        QFile::setPermissions(installerFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QByteArray hash = sha256Hex(kInstallerBody);
        // The upper-case row sends the same digest in capitals; it must still match the lower-case
        // hex of the file.
        serveManifest(manifest("2.12.0", upper_case_hash ? hash.toUpper() : hash));
        _start_result = start_succeeds;

        _boxes->answerNext(QMessageBox::Yes);
        expectQuestion(QStringLiteral("2.12.0"));
        expectBoxShown();
        if (!start_succeeds)
            expectWarning(QStringLiteral("^AppUpdater >> failed to execute downloaded app installer: "));
        updater().init();

        QTRY_COMPARE(_starts.size(), 1);
        // The starter must get the absolute installer path, no arguments, and the absolute temp
        // dir as working directory.
        QCOMPARE(_starts.first().program, QFileInfo(installerFile()).absoluteFilePath());
        QVERIFY(QFileInfo(_starts.first().program).isAbsolute());
        QVERIFY(_starts.first().arguments.isEmpty());
        QCOMPARE(_starts.first().working_dir, QFileInfo(_temp_dir).absoluteFilePath());
        QVERIFY(QFile::permissions(installerFile()).testFlag(QFileDevice::ExeOwner));
        QCOMPARE(_quits, start_succeeds ? 1 : 0);
        // Zero installer requests and no download log prove the cached file was used as is.
        QCOMPARE(requestsTo(kInstallerPath), 0);
        QCOMPARE(loggedCount(QStringLiteral(">> trying to download app installer")), 0);
        QVERIFY(!updater().executingAppInstallerMessage()->isVisible());
    }

    // The digest rows receive a body whose hash differs from the one the manifest promises; the
    // 404 row receives no installer at all.
    void failedInstallerDownloadStartsNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("cached");

        QTest::newRow("digest mismatch") << 200 << QByteArray();
        QTest::newRow("digest mismatch over a stale installer") << 200 << QByteArray("stale bytes");
        QTest::newRow("installer missing on server") << 404 << QByteArray();
    }

    void failedInstallerDownloadStartsNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, cached);

        if (!cached.isEmpty())
            writeFile(installerFile(), cached);
        // The manifest promises kInstallerBody; the server sends something else or nothing.
        serveManifest(manifest("2.12.0", sha256Hex(kInstallerBody)));
        // The 200 body is not kInstallerBody, so its digest never matches the manifest.
        _maker->http().setResponse(kInstallerPath, status == 200 ? HttpResponse::ok("#!/bin/sh\necho evil\n")
                                                                 : HttpResponse::withStatus(status));

        _boxes->answerNext(QMessageBox::Yes);
        expectQuestion(QStringLiteral("2.12.0"));
        // A stale cached file fails the hash check first and is removed before the download is
        // tried.
        if (!cached.isEmpty()) {
            expectWarning(QStringLiteral("IO device hash mismatch"));
            expectWarning(QStringLiteral("^AppUpdater >> found app installer's hash mismatch$"));
            expectWarning(QStringLiteral("^AppUpdater >> removed app installer that does not match: "));
        }
        if (status == 200) {
            expectWarning(QStringLiteral("raw data hash mismatch"));
            expectWarning(QStringLiteral("^NetworkFileFetcher >> failed to correctly download file\\.$"));
        } else {
            expectWarning(QStringLiteral("^NetworkFileFetcher >> error text: .*Not Found"));
        }
        expectWarning(QStringLiteral("^\\[ Warning \\] AppUpdater >> failed to download app installer"));
        updater().init();

        // Two boxes are expected: the answered question, then the warning about the failed
        // download.
        QTRY_COMPARE(_boxes->count(), 2);
        const TolvexTest::RecordedBox box = _boxes->last();
        QCOMPARE(box.kind, ZCore::EMessageBoxKind::WARNING);
        // The warning neither blocks nor has a parent, unlike the question, which is parented to
        // the dialog window.
        QVERIFY(!box.blocking);
        QCOMPARE(box.text, kFailedText);
        QCOMPARE(box.parent, nullptr);

        QCOMPARE(requestsTo(kInstallerPath), 1);
        QVERIFY(_starts.isEmpty());
        QCOMPARE(_quits, 0);
        QVERIFY(!QFileInfo::exists(installerFile()));
        // No visible or hidden file is left in the temp dir, so no partial or rejected download
        // remains.
        QCOMPARE(QDir(_temp_dir).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(!updater().progressDialog()->isVisible());
    }

    // A No answer must stop before any download and leave even a non-matching cached file
    // untouched.
    void answerNoLeavesEverythingAlone()
    {
        writeFile(installerFile(), "older download");
        serveManifest(manifest("2.12.0", sha256Hex(kInstallerBody)));
        _maker->http().setResponse(kInstallerPath, HttpResponse::ok(kInstallerBody));

        _boxes->answerNext(QMessageBox::No);
        expectQuestion(QStringLiteral("2.12.0"));
        updater().init();

        QTRY_COMPARE(_boxes->count(), 1);
        QCOMPARE(requestsTo(kInstallerPath), 0);
        QCOMPARE(readFile(installerFile()), QByteArray("older download"));
        QVERIFY(_starts.isEmpty());
        QCOMPARE(_quits, 0);
    }

    // Each row makes the release entry unusable; reason is a fragment the updater's warning must
    // contain.
    void unusableManifestOffersNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");

        const QByteArray hash = sha256Hex(kInstallerBody);
        // This URL is never requested because the entry is rejected first; the test checks that
        // only the manifest request was made.
        const QByteArray url = "http://127.0.0.1:1/files/TolvexVL.AppImage";
        QTest::newRow("empty hash") << channelEntry("release", "2.12.0", url, "") << "no installer hash";
        // 40 hex characters instead of the 64 a SHA-256 digest needs.
        QTest::newRow("malformed hash") << channelEntry("release", "2.12.0", url, hash.left(40)) << "SHA-256";
        QTest::newRow("file url") << channelEntry("release", "2.12.0", "file:///bin/sh", hash) << "not valid";
        QTest::newRow("ftp url") << channelEntry("release", "2.12.0", "ftp://127.0.0.1/x", hash) << "scheme";
        QTest::newRow("no url") << channelEntry("release", "2.12.0", "", hash) << "no installer url";
        QTest::newRow("no version") << channelEntry("release", "", url, hash) << "no valid version";
        // "3.0" has two parts, and the updater accepts only three-part versions such as 2.12.0.
        QTest::newRow("two-part version") << channelEntry("release", "3.0", url, hash) << "no valid version";
        // The updater is on the release channel, so a manifest holding only a dev entry has
        // nothing to offer.
        QTest::newRow("no release entry") << channelEntry("dev", "9.0.0", url, hash) << "no valid version";
        // Broken YAML makes parsing throw; the updater logs this as critical before the usual
        // warnings.
        QTest::newRow("not yaml") << QByteArray("release: [1,\n  linux: {") << "no valid version";
    }

    // A rejected manifest must leave no update info, show no box, keep the cached installer and
    // make no request after the manifest.
    void unusableManifestOffersNothing()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);

        writeFile(installerFile(), kInstallerBody);
        serveManifest(body);
        if (QByteArray(QTest::currentDataTag()) == "not yaml")
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^AppUpdater >> got an exception")));
        expectWarning(QStringLiteral("^AppUpdater >> no usable update information in the manifest: .*")
                      + QRegularExpression::escape(reason));
        expectWarning(QStringLiteral("^AppUpdater >> failed to get update info$"));
        updater().init();

        QTRY_COMPARE(loggedCount(QStringLiteral("AppUpdater >> failed to get update info")), 1);
        QVERIFY(!updater().getUpdateInfo());
        QCOMPARE(_boxes->count(), 0);
        QCOMPARE(_maker->http().requestCount(), 1);
        QCOMPARE(readFile(installerFile()), kInstallerBody); // nothing removed
        QVERIFY(_starts.isEmpty());
    }

    // An empty temp dir stops init() before any network use but still builds the dialogs, whose
    // texts can then be checked.
    void textsFollowTheLanguage()
    {
        updater().setTempDir(QString());
        expectWarning(QStringLiteral("^AppUpdater >> no temporary directory is set"));
        updater().init();
        QMessageBox* box = updater().executingAppInstallerMessage();
        QVERIFY(box);
        QCOMPARE(box->parentWidget(), _window.get());
        QCOMPARE(box->windowTitle(), QStringLiteral("Executing app installer"));
        QCOMPARE(box->text(), QStringLiteral("The application will be closed automatically.\nPlease, wait."));
        QCOMPARE(box->standardButtons(), QMessageBox::NoButton);
        QVERIFY(!box->isVisible());
        // With no buttons and no close hint, the user cannot dismiss the box while the installer
        // starts.
        QVERIFY(!box->windowFlags().testFlag(Qt::WindowCloseButtonHint));

        {
            TolvexTest::ScopedCatalogue russian(QStringLiteral("ru"));
            QVERIFY(russian.isLoaded());
            // Emitting the language signal makes the updater retranslate its texts from the
            // Russian catalogue now loaded.
            Q_EMIT ZCore::MLocalization::instance().signalLoadedLang();
            QCOMPARE(box->windowTitle(), QStringLiteral("Запуск установщика приложения"));
            QCOMPARE(updater().progressDialog()->labelText(), QStringLiteral("Загрузка установщика приложения.."));
        }
        // The Russian catalogue left with its scope, so emitting again must restore the English
        // title.
        Q_EMIT ZCore::MLocalization::instance().signalLoadedLang();
        QCOMPARE(box->windowTitle(), QStringLiteral("Executing app installer"));
    }

    // Rows give the value the dialog must show after 17 and then the row's progress: fractions are
    // cut toward zero and negatives become 0.
    void progressIsClampedAndTruncated_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<int>("shown");

        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("fraction") << 42.7 << 42;
        QTest::newRow("99.9 shows 99") << 99.9 << 99;
        QTest::newRow("negative") << -5.0 << 0;
        // NaN changes nothing, so the 17 set just before it stays shown.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 17;
    }

    void progressIsClampedAndTruncated()
    {
        QFETCH(double, progress);
        QFETCH(int, shown);

        // An empty temp dir stops the update check, leaving the dialog to be driven directly
        // through the progress slot.
        updater().setTempDir(QString());
        expectWarning(QStringLiteral("^AppUpdater >> no temporary directory is set"));
        updater().init();
        QProgressDialog* dialog = updater().progressDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), _window.get());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->labelText(), QStringLiteral("Downloading app installer.."));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Tolvex VL"));

        // reset() clears any earlier value and open() shows the dialog, so the checks below start
        // from a visible dialog.
        dialog->reset();
        dialog->open();
        // Setting 17 first gives a known earlier value, which the NaN row must keep.
        updater().slotDownloadingAppInstallerProgress(17.0);
        updater().slotDownloadingAppInstallerProgress(progress);
        QCOMPARE(dialog->value(), shown);

        // The end of the download closes it.
        updater().slotDownloadingAppInstallerProgress(250.0);
        QVERIFY(!dialog->isVisible());
    }
};

TOLVEX_TEST_MAIN(TestAppUpdater)
#include "tst_appupdater.moc"
