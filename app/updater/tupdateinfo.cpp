/*
 * Validates one manifest entry before it is offered: checkedForOffer runs its checks in a fixed
 * order, the first failing check returns through refuse with its reason, and an entry that passes
 * all of them is rebuilt with the hash lower-cased.
 */
#include "app/updater/tupdateinfo.h"

#include <QUrl>

#include <algorithm>

namespace ZApp {
namespace Updater {

namespace {

constexpr int kSha256HexLength = 64;

bool isHexDigest(const QByteArray& text)
{
    // Length is checked first, so 63 or 65 digits fail without scanning; 64 characters with one
    // 'g' among them fail in the scan.
    return text.size() == kSha256HexLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

std::optional<TUpdateInfo> refuse(QString* reason, const QString& why)
{
    if (reason)
        *reason = why;
    return std::nullopt;
}

} // namespace

TUpdateInfo::TUpdateInfo(const QString& title, const QString& description, const ZCommon::TVersion& version,
                         const QString& url, const QByteArray& hash)
    : _title(title), _description(description), _version(version), _url(url), _hash(hash)
{
}

std::optional<TUpdateInfo> TUpdateInfo::checkedForOffer(bool allow_http, QString* reason) const
{
    if (_version.isFailed())
        return refuse(reason, QStringLiteral("no valid version"));
    if (_url.isEmpty())
        return refuse(reason, QStringLiteral("no installer url"));

    const QUrl url(_url, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty())
        return refuse(reason, QStringLiteral("installer url is not valid"));
    // The scheme is compared lower-cased, so "HTTPS" passes, while "ftp" is refused even with
    // allow_http.
    if (scheme != QLatin1String("https") && !(allow_http && scheme == QLatin1String("http")))
        return refuse(reason, QStringLiteral("installer url scheme is not allowed: ") + url.scheme().left(32));
    if (_hash.isEmpty())
        return refuse(reason, QStringLiteral("no installer hash"));
    if (!isHexDigest(_hash))
        return refuse(reason, QStringLiteral("installer hash is not a SHA-256 hex digest"));

    return TUpdateInfo(_title, _description, _version, _url, _hash.toLower());
}

} // namespace Updater
} // namespace ZApp
