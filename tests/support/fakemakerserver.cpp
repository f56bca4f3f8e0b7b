/*
 * Configures a LocalHttpServer with default answers for the update and bug-report paths and builds
 * the text bodies those answers use. Also filters recorded requests by path and decodes
 * url-encoded forms. ScopedServerHost saves, sets and restores TOLVEXVL_SERVER_HOST around a test.
 */
#include "tests/support/fakemakerserver.h"

#include <QUrl>

namespace TolvexTest {

namespace {

const char* const kHostVariable = "TOLVEXVL_SERVER_HOST";

} // namespace

const QByteArray FakeMakerServer::UPDATE_PATH = QByteArrayLiteral("/android/update.php");
const QByteArray FakeMakerServer::BUG_REPORT_PATH = QByteArrayLiteral("/android/bugreport.php");

FakeMakerServer::FakeMakerServer()
{
    _http.setResponse(UPDATE_PATH, error("0"));
    _http.setResponse(BUG_REPORT_PATH, okRaw("#OK:"));
}

bool FakeMakerServer::start()
{
    return _http.start();
}

QString FakeMakerServer::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(_http.port());
}

HttpResponse FakeMakerServer::ok(const QByteArray& text)
{
    // For example, ok("2.5.3") gives the body "#OK: 2.5.3". The space belongs to the prefix,
    // unlike the bare "#OK:" default for bug reports.
    return okRaw("#OK: " + text);
}

HttpResponse FakeMakerServer::okRaw(const QByteArray& body)
{
    return HttpResponse::ok(body, "text/html; charset=UTF-8");
}

HttpResponse FakeMakerServer::error(const QByteArray& code)
{
    return okRaw("#Error: " + code);
}

void FakeMakerServer::setUpdateAnswer(const HttpResponse& response)
{
    _http.setResponse(UPDATE_PATH, response);
}

void FakeMakerServer::setBugReportAnswer(const HttpResponse& response)
{
    _http.setResponse(BUG_REPORT_PATH, response);
}

void FakeMakerServer::enqueueAnswer(const HttpResponse& response)
{
    _http.enqueueResponse(response);
}

QList<HttpRequestRecord> FakeMakerServer::updateRequests() const
{
    QList<HttpRequestRecord> result;
    for (const HttpRequestRecord& request : _http.requests()) {
        // Paths are compared exactly, so a request with a query string or a different case is not
        // counted.
        if (request.path == UPDATE_PATH)
            result << request;
    }
    return result;
}

QList<QPair<QString, QString>> FakeMakerServer::formFields(const HttpRequestRecord& request)
{
    QList<QPair<QString, QString>> fields;
    // Empty pieces, as in "a=1&&b=2" or after a trailing '&', are skipped. A piece without '='
    // becomes a name with an empty value.
    for (const QByteArray& pair : request.body.split('&')) {
        if (pair.isEmpty())
            continue;
        const int equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        // '+' turns into a space before percent-decoding, so a literal plus must arrive as %2B.
        // For example, "a+b%21" decodes to "a b!".
        const auto decode = [](QByteArray text) {
            text.replace('+', ' ');
            return QUrl::fromPercentEncoding(text);
        };
        fields << qMakePair(decode(name), decode(value));
    }
    return fields;
}

ScopedServerHost::ScopedServerHost(const QString& host)
{
    // Whether the variable was set is kept apart from its value, because qgetenv returns an empty
    // array both for an unset variable and for one set to empty.
    _had_previous = qEnvironmentVariableIsSet(kHostVariable);
    _previous = qgetenv(kHostVariable);
    if (host.isEmpty())
        qunsetenv(kHostVariable);
    else
        qputenv(kHostVariable, host.toUtf8());
}

ScopedServerHost::~ScopedServerHost()
{
    // Restores the exact earlier state: a variable that was set but empty is set empty again
    // rather than removed.
    if (_had_previous)
        qputenv(kHostVariable, _previous);
    else
        qunsetenv(kHostVariable);
}

} // namespace TolvexTest
