/*
 * Checks a server host text and builds the update, bug-report and other server URLs from scheme,
 * host and path. configuredHost() tries the environment first and then the build default, passing
 * each through acceptHost(), which warns and yields empty on refusal. The constructor stores
 * anything only when the host is valid and both fixed URLs come out valid. An instance is
 * therefore either fully configured or entirely empty, and urlForPath() builds on the stored host
 * and update scheme.
 */
#include "core/managers/tserverendpoints.h"

#include <QDebug>
#include <QHostAddress>
#include <QRegularExpression>

#ifndef TOLVEX_DEFAULT_SERVER_HOST
// With this empty default, the build supplies no host, so only the environment can configure one.
#define TOLVEX_DEFAULT_SERVER_HOST ""
#endif

namespace ZData {

namespace {

const QString kBasePath = QStringLiteral("/android/");
constexpr int kMaxHostLength = 253;

// Checks for digits only and at most five before toInt, so a sign, a space or an overflow cannot
// slip through. Then "0" and "65536" fail the range check, while "8080" passes.
bool isValidPort(const QString& text)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    const int port = text.toInt();
    return port >= 1 && port <= 65535;
}

bool isValidName(const QString& name)
{
    // Letters, digits and inner hyphens per label; labels joined by single dots.
    static const QRegularExpression pattern(QStringLiteral(
        "^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return !name.isEmpty() && name.size() <= kMaxHostLength && pattern.match(name).hasMatch();
}

QUrl endpointAt(const QString& scheme, const QString& host, const QString& path)
{
    QUrl url;
    url.setScheme(scheme);
    // The host part was validated: "name", "name:port", "[v6]" or "[v6]:port".
    url.setAuthority(host, QUrl::StrictMode);
    url.setPath(path);
    // An invalid result becomes an empty QUrl, which callers test with isEmpty().
    return url.isValid() ? url : QUrl();
}

QUrl endpoint(const QString& scheme, const QString& host, const QString& file)
{
    // "update.php" becomes the path "/android/update.php".
    return endpointAt(scheme, host, kBasePath + file);
}

} // namespace

bool TServerEndpoints::isValidHost(const QString& host)
{
    if (host.isEmpty())
        return false;

    QString name = host;
    QString port;
    // Bracketed form: the text up to the first ']' must be an IPv6 address, and anything after it
    // must be ':' plus a valid port. "[::1]:8443" passes, while "[::1]x" is refused.
    if (host.startsWith(QLatin1Char('['))) {
        const int close = host.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        const QString rest = host.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return false;
            port = rest.mid(1);
            if (!isValidPort(port))
                return false;
        }
        QHostAddress address;
        return address.setAddress(host.mid(1, close - 1))
               && address.protocol() == QAbstractSocket::IPv6Protocol;
    }

    // The first colon splits name from port. A bare "::1" gives an empty name and the port ":1",
    // which isValidPort refuses.
    const int colon = host.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        name = host.left(colon);
        port = host.mid(colon + 1);
        if (!isValidPort(port))
            return false;
    }
    return isValidName(name);
}

QString TServerEndpoints::acceptHost(const QString& host, const QString& origin)
{
    if (host.isEmpty())
        return QString();
    if (isValidHost(host))
        return host;
    // The echoed text is cut to 80 characters and non-printable characters become '?', so the
    // warning stays one readable line.
    QString shown = host.left(80);
    for (QChar& c : shown) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    qWarning().noquote() << "TServerEndpoints"
                         << ">> refused server host from " + origin + ": \"" + shown
                                + "\" (expected host or host:port)";
    return QString();
}

QString TServerEndpoints::configuredHost()
{
    // The value is trimmed, so whitespace alone counts as not set.
    const QString from_environment = qEnvironmentVariable(HOST_VARIABLE).trimmed();
    if (!from_environment.isEmpty()) {
        // A refused environment value falls back to the build setting instead of ending the
        // search.
        const QString accepted = acceptHost(from_environment, QString::fromLatin1(HOST_VARIABLE));
        if (!accepted.isEmpty())
            return accepted;
    }
    return acceptHost(QStringLiteral(TOLVEX_DEFAULT_SERVER_HOST).trimmed(),
                      QStringLiteral("the build setting TOLVEX_SERVER_HOST"));
}

TServerEndpoints::TServerEndpoints(const QString& host, bool force_http)
{
    // Leaving early keeps every member empty, so isConfigured() is false and every URL is empty.
    if (!isValidHost(host))
        return;
    const QString scheme = force_http ? QStringLiteral("http") : QStringLiteral("https");
    const QUrl update = endpoint(scheme, host, QStringLiteral("update.php"));
    const QUrl bug_report = endpoint(scheme, host, QStringLiteral("bugreport.php"));
    if (update.isEmpty() || bug_report.isEmpty())
        return;
    _host = host;
    _update = update;
    _bug_report = bug_report;
}

QUrl TServerEndpoints::urlForPath(const QString& absolute_path) const
{
    // Reuses the update URL's scheme, which keeps the force_http choice. "/x/m.yaml" gives
    // <scheme>://<host>/x/m.yaml, while "m.yaml" gives an empty URL.
    if (!isConfigured() || !absolute_path.startsWith(QLatin1Char('/')))
        return QUrl();
    return endpointAt(_update.scheme(), _host, absolute_path);
}

} // namespace ZData
