#pragma once

// The maker's server for tests: a LocalHttpServer on 127.0.0.1 that answers the update endpoint
// "/android/update.php" as the real server does ("#OK: …" / "#Error: <code>") and takes the
// bug-report endpoint "/android/bugreport.php" (answers "#OK:" unless told otherwise). Other paths
// (the self-updater's manifest and installer) are set on http() directly.
//
// Usage
//   TolvexTest::FakeMakerServer maker;
//   QVERIFY(maker.start());
//   TolvexTest::ScopedServerHost host(maker.host());   // TOLVEXVL_SERVER_HOST=127.0.0.1:<port>
//   ZData::MServer::setForceHttp(true);
//   ZData::MServer::instance().init();
//   maker.setUpdateAnswer(FakeMakerServer::ok("2.5.3"));          // every later update request
//   maker.enqueueAnswer(HttpResponse::withStatus(500));           // the next request (any path)
//   …
//   QCOMPARE(maker.updateRequests().first().body, QByteArray("device_number=1-2-3"));
//
// Every request is recorded with method, path, headers, body and arrival time (HttpRequestRecord).

#include "tests/support/localhttpserver.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace TolvexTest {

class FakeMakerServer
{
public:
    static const QByteArray UPDATE_PATH;     // "/android/update.php"
    static const QByteArray BUG_REPORT_PATH; // "/android/bugreport.php"

    FakeMakerServer();

    bool start();
    LocalHttpServer& http() { return _http; }
    // "127.0.0.1:<port>", the value for TOLVEXVL_SERVER_HOST.
    QString host() const;
    QString updateUrl() const { return _http.url(QString::fromLatin1(UPDATE_PATH)); }
    QString bugReportUrl() const { return _http.url(QString::fromLatin1(BUG_REPORT_PATH)); }

    // "200 OK" with the body "#OK: <text>"; okRaw sends the body as given.
    static HttpResponse ok(const QByteArray& text);
    static HttpResponse okRaw(const QByteArray& body);
    // "200 OK" with the body "#Error: <code>".
    static HttpResponse error(const QByteArray& code);

    // The answer to every update request not served by a one-shot answer ("#Error: 0" at first).
    void setUpdateAnswer(const HttpResponse& response);
    void setBugReportAnswer(const HttpResponse& response);
    // One-shot answers, in order, for the next requests whatever their path.
    void enqueueAnswer(const HttpResponse& response);

    // Recorded requests to the update endpoint, in arrival order.
    QList<HttpRequestRecord> updateRequests() const;
    int updateRequestCount() const { return updateRequests().size(); }
    // The form fields of a url-encoded request body, decoded, in order.
    static QList<QPair<QString, QString>> formFields(const HttpRequestRecord& request);

private:
    LocalHttpServer _http;
};

// Sets TOLVEXVL_SERVER_HOST for its lifetime (an empty value unsets it) and restores it after.
class ScopedServerHost
{
public:
    explicit ScopedServerHost(const QString& host);
    ~ScopedServerHost();
    ScopedServerHost(const ScopedServerHost&) = delete;
    ScopedServerHost& operator=(const ScopedServerHost&) = delete;

private:
    QByteArray _previous;
    bool _had_previous = false;
};

} // namespace TolvexTest
