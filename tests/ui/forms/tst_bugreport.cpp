// The bug-report dialog end to end against the fake maker's server: what is packed (judged by
// unzip), what is posted, the outcomes that close or keep the dialog, Cancel, and the log file.

#include "tests/support/catalogue.h"
#include "tests/support/fakemakerserver.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"
#include "tests/support/zipinspector.h"

#include "core/archive/memoryzipcompressor.h"
#include "core/common/enums.h"
#include "core/common/logger.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mserver.h"
#include "core/managers/stm/msettings.h"
#include "ui/forms/bugreport.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextEdit>

using TolvexTest::FakeMakerServer;
using TolvexTest::HttpRequestRecord;
using TolvexTest::HttpResponse;
using TolvexTest::ZipInspector;

namespace {

// One part of a multipart body, split into its header block and its content at the first blank
// line.
struct MultipartPart
{
    QByteArray headers;
    QByteArray body;
};

// Parts of a multipart/form-data body, in order.
QList<MultipartPart> multipartParts(const HttpRequestRecord& request)
{
    QList<MultipartPart> parts;
    const QByteArray content_type = request.header("Content-Type");
    // Without a boundary parameter no parts are returned, and the caller's size checks then fail.
    const int at = content_type.indexOf("boundary=");
    if (at < 0)
        return parts;
    // 9 is the length of "boundary=", so the rest of the header becomes the boundary; surrounding
    // quotes are stripped next by dropping the first and last byte.
    QByteArray boundary = content_type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    const QByteArray& body = request.body;
    int pos = body.indexOf(delimiter);
    while (pos >= 0)
    {
        const int start = pos + delimiter.size();
        // A delimiter followed by "--" is the closing one, so parsing ends there.
        if (body.mid(start, 2) == "--")
            break;
        // A part ends where CRLF plus the next delimiter begins; with no such delimiter the
        // trailing data is not returned as a part.
        const int next = body.indexOf("\r\n" + delimiter, start);
        if (next < 0)
            break;
        // Skips the CRLF after the delimiter. For example, start 10 and next 50 give mid(12, 38),
        // the bytes up to the CRLF before the next delimiter.
        const QByteArray part = body.mid(start + 2, next - start - 2);
        const int split = part.indexOf("\r\n\r\n");
        parts.append({part.left(split), part.mid(split + 4)});
        // Moves past the CRLF so the loop starts again on the next delimiter itself.
        pos = next + 2;
    }
    return parts;
}

// Gives an empty array when the file cannot be opened, so a later contains check fails instead of
// the test stopping.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Dialogs are parented to _window; the server, its host and the box recorder are recreated in init
// and dropped in cleanup, so each test starts with an empty request and box history.
class TestBugReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void sendButtonFollowsContact();
    void reportReachesTheServer();
    void failedAnswersKeepTheDialog_data();
    void failedAnswersKeepTheDialog();
    void silentServerTimesOut();
    void noServerConfigured();
    void httpsUnlessForced();
    void cancelWhilePackingAndUploading();
    void olderLogsWithinTheCap();
    void mainWindowOpensAFreshDialog();
    void compressorFailureTellsPathAndReason();
    void replyLoggedBounded();
    void infoText();

private:
    // A new dialog under the window with the contact and summary typed in.
    BugReport* openDialog(const QString& contact, const QString& summary);
    void clickSend(BugReport* dialog);
    QList<HttpRequestRecord> reportRequests() const;
    void useServer(bool force_http);

    QWidget _window;
    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    std::unique_ptr<FakeMakerServer> _maker;
    std::unique_ptr<TolvexTest::ScopedServerHost> _host;
    std::unique_ptr<TolvexTest::RecordingBoxPresenter> _boxes;
};

// The default preset is loaded and saved at once so its profile files exist on disk for the dialog
// to pack.
void TestBugReport::initTestCase()
{
    QVERIFY(_catalogue.isLoaded());
    QVERIFY(ZCore::Logger::instance().init());
    ServicesRepo::init();
    QVERIFY(ZCore::AppConfigurator::instance().init());
    QVERIFY(ZCore::MSettings::instance().init());
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
    ZCore::MSettings::instance().requestImmediateSave();
    _window.resize(800, 600);
    _window.show();
}

void TestBugReport::init()
{
    // Created before any dialog, so every message box shown by the dialog is recorded instead of
    // shown.
    _boxes = std::make_unique<TolvexTest::RecordingBoxPresenter>();
    _maker = std::make_unique<FakeMakerServer>();
    QVERIFY(_maker->start());
    useServer(true);
}

void TestBugReport::cleanup()
{
    // Waits for packing jobs to end before deleting the dialogs and the server; the dialogs left
    // open by failure tests are removed here.
    QTRY_COMPARE(ZCore::Archive::MemoryZipCompressor::runningJobs(), 0);
    const auto dialogs = _window.findChildren<BugReport*>();
    for (BugReport* dialog : dialogs)
        delete dialog;
    _host.reset();
    _maker.reset();
    _boxes.reset();
}

void TestBugReport::useServer(bool force_http)
{
    // The old host is dropped before the new one is created, so only one is in place; the server
    // client's init then reads the host and the forced-HTTP flag.
    _host.reset();
    _host = std::make_unique<TolvexTest::ScopedServerHost>(_maker->host());
    ZData::MServer::setForceHttp(force_http);
    QVERIFY(ZData::MServer::instance().init());
}

BugReport* TestBugReport::openDialog(const QString& contact, const QString& summary)
{
    // When either field is missing, the dialog is returned untyped, and the later lookups and
    // checks then fail.
    auto* dialog = new BugReport(&_window);
    dialog->show();
    auto* contact_field = dialog->findChild<QLineEdit*>(QStringLiteral("le_sender_info"));
    auto* summary_field = dialog->findChild<QTextEdit*>(QStringLiteral("te_summary"));
    if (contact_field == nullptr || summary_field == nullptr)
        return dialog;
    // Typed as key clicks so the dialog reacts to the text change, as it does for the send button;
    // the summary is set directly.
    QTest::keyClicks(contact_field, contact);
    summary_field->setPlainText(summary);
    return dialog;
}

void TestBugReport::clickSend(BugReport* dialog)
{
    auto* send = dialog->findChild<QPushButton*>(QStringLiteral("b_send"));
    // QVERIFY returns only from this helper; a test that calls it goes on after a failure recorded
    // here.
    QVERIFY(send != nullptr);
    QVERIFY(send->isEnabled());
    QTest::mouseClick(send, Qt::LeftButton);
}

QList<HttpRequestRecord> TestBugReport::reportRequests() const
{
    QList<HttpRequestRecord> found;
    const auto requests = _maker->http().requests();
    for (const HttpRequestRecord& request : requests)
    {
        // Keeps only bug-report posts; comparing their number with requestCount shows whether
        // anything else was requested.
        if (request.path == FakeMakerServer::BUG_REPORT_PATH)
            found << request;
    }
    return found;
}

void TestBugReport::sendButtonFollowsContact()
{
    auto* dialog = new BugReport(&_window);
    dialog->show();
    auto* contact = dialog->findChild<QLineEdit*>(QStringLiteral("le_sender_info"));
    auto* send = dialog->findChild<QPushButton*>(QStringLiteral("b_send"));
    QVERIFY(contact && send);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Send bug report"));
    QVERIFY(!send->isEnabled());
    // A single space is enough to enable sending, and deleting it disables sending again.
    QTest::keyClicks(contact, QStringLiteral(" "));
    QVERIFY(send->isEnabled());
    QTest::keyClick(contact, Qt::Key_Backspace);
    QVERIFY(!send->isEnabled());

    // Cancel before sending: nothing sent, the dialog is gone.
    QPointer<BugReport> guard(dialog);
    // The warning must appear exactly as given, or the test fails.
    QTest::ignoreMessage(QtWarningMsg, "BugReport >> closed bug report dialog");
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("b_cancel")), Qt::LeftButton);
    // Deletion is deferred, so the guard is polled rather than checked at once.
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(_maker->http().requestCount(), 0);
}

void TestBugReport::reportReachesTheServer()
{
    const QString log_file = ZCore::Logger::instance().getLogFile();
    QPointer<BugReport> dialog = openDialog(QStringLiteral("me@example.org"), QStringLiteral("first\nsecond"));
    clickSend(dialog);
    // Logged while the worker packs: must reach the log file.
    qInfo("TestBugReport >> logged during packing");
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), TolvexTest::HANG_MS);
    QCOMPARE(_boxes->count(), 0);

    const QList<HttpRequestRecord> requests = reportRequests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(_maker->http().requestCount(), 1);
    QCOMPARE(requests.first().method, QByteArray("POST"));
    QVERIFY(requests.first().header("Content-Type").startsWith("multipart/form-data"));

    const QList<MultipartPart> parts = multipartParts(requests.first());
    QCOMPARE(parts.size(), 2);
    QVERIFY(parts.at(0).headers.contains("Content-Type: application/zip"));
    // The zip is named bugreport_ plus date and time with dots between the time fields, for
    // example bugreport_2024-05-01_13.05.09.zip.
    QVERIFY2(QRegularExpression(QStringLiteral("filename=\"bugreport_\\d{4}-\\d{2}-\\d{2}_\\d{2}\\.\\d{2}\\.\\d{2}\\.zip\""))
                 .match(QString::fromUtf8(parts.at(0).headers))
                 .hasMatch(),
             parts.at(0).headers.constData());
    QVERIFY(parts.at(1).headers.contains("name=\"caption\""));
    // The caption part is exactly "sender: " followed by the contact, and the summary is not in
    // it.
    QCOMPARE(parts.at(1).body, QByteArray("sender: me@example.org"));

    const ZipInspector zip(parts.at(0).body);
    QCOMPARE(zip.testExitCode(), 0);
    const QStringList entries = zip.entries();
    const QString current_log_entry = QStringLiteral("logs/") + QFileInfo(log_file).fileName();
    QVERIFY2(entries.contains(current_log_entry), qPrintable(entries.join(',')));
    QVERIFY(entries.contains(QStringLiteral("profiles/DEFAULT/current.yaml")));
    QVERIFY(entries.contains(QStringLiteral("profiles/DEFAULT/default.yaml")));
    const QStringList info_entries =
        entries.filter(QRegularExpression(QStringLiteral("^info_\\d{4}-\\d{2}-\\d{2}_\\d{2}\\.\\d{2}\\.\\d{2}\\.txt$")));
    QCOMPARE(info_entries.size(), 1);

    const QString info = QString::fromUtf8(zip.entryBytes(info_entries.first()));
    QVERIFY(info.endsWith(QLatin1Char('\n')));
    QVERIFY(!info.endsWith(QStringLiteral("\n\n")));
    // The single trailing newline is removed so split does not yield an empty last line: 5 fixed
    // header lines plus 9 system-info lines.
    const QStringList lines = info.chopped(1).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5 + 9);
    QCOMPARE(lines.mid(0, 5), (QStringList{"summary:", "first", "second", "---", "gathered system info:"}));
    QVERIFY(lines.at(5).startsWith(QStringLiteral("app full name: ")));
    QVERIFY(lines.last().startsWith(QStringLiteral("host name: ")));

    const QStringList packed_log = QString::fromUtf8(zip.entryBytes(current_log_entry)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The packed log is a snapshot whose last non-empty line is the "compressing" line, so nothing
    // logged later is in it.
    QVERIFY(packed_log.last().endsWith(QStringLiteral("BugReport >> compressing bug report data..")));

    const QString on_disk = QString::fromUtf8(readFile(log_file));
    QVERIFY(on_disk.contains(QStringLiteral("TestBugReport >> logged during packing")));
    QVERIFY(on_disk.contains(QStringLiteral("BugReport >> successfully compressed bug report data")));

    // Nothing left behind in the temporary folder.
    const QDir tmp(TolvexTest::appDataDir() + QStringLiteral("/tmp"));
    // No info_*.txt is left in the app's tmp folder after a successful send.
    QVERIFY(tmp.entryList({QStringLiteral("info_*.txt")}, QDir::Files).isEmpty());
}

void TestBugReport::failedAnswersKeepTheDialog_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("reason");

    // Failure cases: status 500; an error marker in upper or lower case, also after a byte-order
    // mark or a newline; and a 302 that is not followed.
    QTest::newRow("status 500") << 500 << QByteArray("oops") << "the server answered with status 500";
    QTest::newRow("error body") << 200 << QByteArray("#Error: 3") << "the server reported an error: #Error: 3";
    QTest::newRow("error body, upper case") << 200 << QByteArray("#ERROR: 3") << "the server reported an error: #ERROR: 3";
    QTest::newRow("error body after a byte-order mark")
        << 200 << QByteArray("\xEF\xBB\xBF#Error: 3") << "the server reported an error: #Error: 3";
    QTest::newRow("error body after a new line") << 200 << QByteArray("\n#Error: 3") << "the server reported an error: #Error: 3";
    QTest::newRow("redirect not followed") << 302 << QByteArray() << "the server answered with status 302";
}

void TestBugReport::failedAnswersKeepTheDialog()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);

    HttpResponse answer = HttpResponse::withStatus(status, body);
    // The Location header points back at the report URL, so one request in total shows the
    // redirect was not followed.
    if (status == 302)
        answer.headers.append({"Location", _maker->bugReportUrl().toUtf8() + "?again"});
    _maker->setBugReportAnswer(answer);

    QPointer<BugReport> dialog = openDialog(QStringLiteral("me@example.org"), QStringLiteral("first\nsecond"));
    clickSend(dialog);
    QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, TolvexTest::HANG_MS);
    QCOMPARE(_boxes->last().kind, ZCore::EMessageBoxKind::WARNING);
    QCOMPARE(_boxes->last().text, QStringLiteral("failed to send the bug report: ") + reason);
    // Exactly one post, so a failed answer is not retried by itself.
    QCOMPARE(reportRequests().size(), 1);
    QCOMPARE(_maker->http().requestCount(), 1);

    // The dialog stays, as the user left it, ready for another try.
    QVERIFY(!dialog.isNull());
    auto* contact = dialog->findChild<QLineEdit*>(QStringLiteral("le_sender_info"));
    auto* summary = dialog->findChild<QTextEdit*>(QStringLiteral("te_summary"));
    QVERIFY(contact->isEnabled() && summary->isEnabled());
    QCOMPARE(contact->text(), QStringLiteral("me@example.org"));
    QCOMPARE(summary->toPlainText(), QStringLiteral("first\nsecond"));

    // The retry from the same dialog succeeds and closes it; the box count stays at the single
    // warning from the first try.
    _maker->setBugReportAnswer(FakeMakerServer::ok(""));
    clickSend(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), TolvexTest::HANG_MS);
    QCOMPARE(reportRequests().size(), 2);
    QCOMPARE(_boxes->count(), 1);
}

void TestBugReport::silentServerTimesOut()
{
    HttpResponse silent = FakeMakerServer::ok("");
    // The server holds its answer back for 10 s, far past the 300 ms inactivity timeout set below.
    silent.headDelayMs = 10000;
    _maker->setBugReportAnswer(silent);

    QPointer<BugReport> dialog = openDialog(QStringLiteral("me"), QString());
    dialog->setInactivityTimeout(300);
    clickSend(dialog);
    QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, TolvexTest::HANG_MS);
    QCOMPARE(_boxes->last().text, QStringLiteral("failed to send the bug report: no progress for 30 s"));
    QVERIFY(!dialog.isNull());
    QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("b_send"))->isEnabled());
}

void TestBugReport::noServerConfigured()
{
    // An empty host leaves the bug-report URL empty, and the server client is initialised again so
    // it sees that.
    _host = std::make_unique<TolvexTest::ScopedServerHost>(QString());
    QVERIFY(ZData::MServer::instance().init());
    QVERIFY(ZData::MServer::getBugReportUrl().isEmpty());

    QPointer<BugReport> dialog = openDialog(QStringLiteral("me"), QStringLiteral("kept"));
    clickSend(dialog);
    // The refusal box appears within the click, and no packing job is started (runningJobs is 0).
    QCOMPARE(_boxes->count(), 1);
    QCOMPARE(_boxes->last().text, QStringLiteral("no server is configured to receive bug reports"));
    QVERIFY(!dialog.isNull());
    QCOMPARE(dialog->findChild<QTextEdit*>(QStringLiteral("te_summary"))->toPlainText(), QStringLiteral("kept"));
    QVERIFY(dialog->findChild<QLineEdit*>(QStringLiteral("le_sender_info"))->isEnabled());
    QCOMPARE(ZCore::Archive::MemoryZipCompressor::runningJobs(), 0);
    // A short wait shows that no request goes out later either.
    QTest::qWait(50);
    QCOMPARE(_maker->http().requestCount(), 0);
}

void TestBugReport::httpsUnlessForced()
{
    useServer(false);
    // Without forced HTTP the report URL uses https on the fake server's port.
    QCOMPARE(ZData::MServer::getBugReportUrl(),
             QStringLiteral("https://127.0.0.1:%1/android/bugreport.php").arg(_maker->http().port()));

    QPointer<BugReport> dialog = openDialog(QStringLiteral("me"), QString());
    // The plain-HTTP peer never completes the TLS handshake; the inactivity time-out ends the wait.
    dialog->setInactivityTimeout(500);
    clickSend(dialog);
    QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, TolvexTest::HANG_MS);
    QVERIFY(_boxes->last().text.startsWith(QStringLiteral("failed to send the bug report: ")));
    QVERIFY(!dialog.isNull());
    const auto requests = _maker->http().requests();
    // No request body carries the ZIP local-header signature, so the archive never crossed the
    // plain-HTTP link.
    for (const HttpRequestRecord& request : requests)
        QVERIFY(!request.body.contains("PK\x03\x04"));
}

void TestBugReport::cancelWhilePackingAndUploading()
{
    // While packing: the job is dropped and nothing is sent.
    QPointer<BugReport> packing = openDialog(QStringLiteral("me"), QString());
    clickSend(packing);
    auto* cancel = packing->findChild<QPushButton*>(QStringLiteral("b_cancel"));
    // Cancel stays enabled while packing, so the job can be dropped.
    QVERIFY(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(packing.isNull());
    QTRY_COMPARE(ZCore::Archive::MemoryZipCompressor::runningJobs(), 0);
    QTest::qWait(50);
    QCOMPARE(_maker->http().requestCount(), 0);

    // While uploading (the server holds its answer back): Esc aborts and closes, no box.
    HttpResponse slow = FakeMakerServer::ok("");
    slow.headDelayMs = 10000;
    _maker->setBugReportAnswer(slow);
    QPointer<BugReport> uploading = openDialog(QStringLiteral("me"), QString());
    clickSend(uploading);
    // Waits until the post has reached the server, so Esc hits the upload and not the packing.
    QTRY_COMPARE_WITH_TIMEOUT(_maker->http().requestCount(), 1, TolvexTest::HANG_MS);
    QTest::keyClick(uploading, Qt::Key_Escape);
    QTRY_VERIFY(uploading.isNull());
    QTest::qWait(50);
    // An aborted upload closes the dialog without a warning box.
    QCOMPARE(_boxes->count(), 0);
}

void TestBugReport::olderLogsWithinTheCap()
{
    const QString log_dir = ZCore::Logger::instance().getLogDir();
    const QString older = log_dir + QStringLiteral("/2020-01-01_10.00.00.log");
    const QString newer = log_dir + QStringLiteral("/2020-01-02_10.00.00.log");
    // Two 100 KiB logs with modification times one and two days back; the cap below has room for
    // only one, so the newer one is packed and the older one is listed as left out.
    const QByteArray filler(100 * 1024, 'x');
    for (const QString& path : {older, newer})
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(filler);
    }
    for (int days : {2, 1})
    {
        QFile file(days == 2 ? older : newer);
        // Opened so the modification time can be set on the open file.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-days), QFileDevice::FileModificationTime));
    }
    const QString outside = TolvexTest::testRoot() + QStringLiteral("/outside.txt");
    {
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a log");
    }
    // A link in the log folder to a file outside it, which must not be packed.
    QVERIFY(QFile::link(outside, log_dir + QStringLiteral("/linked.log")));

    qint64 profiles = 0;
    // Sums the sizes of all profile files, as they count against the cap.
    QDirIterator it(ZCore::MSettings::instance().getProfilesRootDir(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        it.next();
        profiles += it.fileInfo().size();
    }
    const qint64 current = QFileInfo(ZCore::Logger::instance().getLogFile()).size();

    QPointer<BugReport> dialog = openDialog(QStringLiteral("me"), QStringLiteral("cap"));
    // Room for the current log, the profiles and one of the two older logs (with some slack for the
    // lines logged meanwhile).
    dialog->setInputCap(current + profiles + 150 * 1024);
    clickSend(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), TolvexTest::HANG_MS);

    const QList<HttpRequestRecord> requests = reportRequests();
    QCOMPARE(requests.size(), 1);
    const ZipInspector zip(multipartParts(requests.first()).at(0).body);
    const QStringList entries = zip.entries();
    // On failure the message shows the entry list and the info text.
    QVERIFY2(entries.contains(QStringLiteral("logs/2020-01-02_10.00.00.log")), qPrintable(entries.join(QLatin1Char(',')) + QLatin1Char(' ') + QString::fromUtf8(zip.entryBytes(entries.filter(QStringLiteral("info_")).value(0)))));
    QVERIFY(!entries.contains(QStringLiteral("logs/2020-01-01_10.00.00.log")));
    QVERIFY(!entries.contains(QStringLiteral("logs/linked.log")));
    const QString info = QString::fromUtf8(zip.entryBytes(entries.filter(QStringLiteral("info_")).first()));
    // The left-out section ends the info text and names the older log by its full path.
    QVERIFY2(info.endsWith(QStringLiteral("---\nleft out of this report:\n") + older + QLatin1Char('\n')), qPrintable(info));

    // Removes the test logs and the link so later reports do not pack them.
    QFile::remove(older);
    QFile::remove(newer);
    QFile::remove(log_dir + QStringLiteral("/linked.log"));
}

void TestBugReport::mainWindowOpensAFreshDialog()
{
    // A local main window, destroyed at the end of this test together with its dialog.
    MainWindow window;
    QPushButton* button = window.ui()->b_send_bugreport;
    button->show();

    QTest::mouseClick(button, Qt::LeftButton);
    QList<BugReport*> dialogs = window.findChildren<BugReport*>();
    QCOMPARE(dialogs.size(), 1);
    QPointer<BugReport> first = dialogs.first();
    QVERIFY(first->isVisible());
    QVERIFY(first->isModal());
    QCOMPARE(first->parentWidget(), &window);
    QTest::keyClicks(first->findChild<QLineEdit*>(QStringLiteral("le_sender_info")), QStringLiteral("typed"));
    QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("b_cancel")), Qt::LeftButton);
    QTRY_VERIFY(first.isNull());

    QTest::mouseClick(button, Qt::LeftButton);
    dialogs = window.findChildren<BugReport*>();
    QCOMPARE(dialogs.size(), 1);
    // The second click builds a fresh dialog, so the text typed into the first one is gone.
    QVERIFY(dialogs.first()->findChild<QLineEdit*>(QStringLiteral("le_sender_info"))->text().isEmpty());
}

void TestBugReport::compressorFailureTellsPathAndReason()
{
    QPointer<BugReport> dialog = openDialog(QStringLiteral("me"), QString());
    // Calls the error slot directly, with no packing job running.
    dialog->slotCompressorError(ZCore::Archive::MemoryZipCompressor::FILE_NOT_READABLE, QStringLiteral("/data/x.log"));
    QCOMPARE(_boxes->count(), 1);
    // The box shows the path, a blank line, then "Error text: " with the reason.
    QCOMPARE(_boxes->last().text, QStringLiteral("failed to archive: /data/x.log\n\nError text: file cannot be read"));
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(_maker->http().requestCount(), 0);
}

void TestBugReport::replyLoggedBounded()
{
    // A long answer with control characters: the log keeps the status and 200 printable characters.
    const QByteArray body = "#OK:" + QByteArray(10, '\x01') + QByteArray(300, 'z');
    _maker->setBugReportAnswer(FakeMakerServer::okRaw(body));
    const QString contact = QStringLiteral("unique-contact-4711@example.org");
    QPointer<BugReport> dialog = openDialog(contact, QStringLiteral("unique summary 4711"));
    clickSend(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), TolvexTest::HANG_MS);

    const QString log = QString::fromUtf8(readFile(ZCore::Logger::instance().getLogFile()));
    const QString expected = QStringLiteral("BugReport >> got reply from the server: 200 #OK:") + QString(196, QLatin1Char('z'));
    const int at = log.indexOf(expected);
    QVERIFY2(at >= 0, qPrintable(log.right(600)));
    // A newline right after the expected text shows the reply was cut at 200 characters.
    QCOMPARE(log.mid(at + expected.size(), 1), QStringLiteral("\n"));
    // Neither the contact nor the summary is written to the log.
    QVERIFY(!log.contains(contact));
    QVERIFY(!log.contains(QStringLiteral("unique summary 4711")));
}

void TestBugReport::infoText()
{
    // An empty summary still gives its own empty line, and the left-out section appears only when
    // the list is not empty.
    QCOMPARE(BugReport::makeInfoText(QString(), QStringLiteral("sys1\nsys2"), {}),
             QByteArray("summary:\n\n---\ngathered system info:\nsys1\nsys2\n"));
    QCOMPARE(BugReport::makeInfoText(QStringLiteral("s"), QStringLiteral("sys"), {QStringLiteral("/logs/old.log")}),
             QByteArray("summary:\ns\n---\ngathered system info:\nsys\n---\nleft out of this report:\n/logs/old.log\n"));
    QCOMPARE(BugReport::makeCaption(QStringLiteral("me@example.org")), QStringLiteral("sender: me@example.org"));
}

TOLVEX_TEST_MAIN(TestBugReport)
#include "tst_bugreport.moc"
