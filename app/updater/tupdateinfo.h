#pragma once

// One entry of the update manifest: what a channel offers for this platform.
//
// The record holds the entry as read. Before anything is offered to the user the entry goes through
// checkedForOffer(), which gives the entry in its checked form (hash in lower case) or says why
// nothing may be offered from it.

#include "core/common/tversion.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace ZApp {
namespace Updater {

class TUpdateInfo
{
public:
    TUpdateInfo() = default;
    TUpdateInfo(const QString& title, const QString& description, const ZCommon::TVersion& version,
                const QString& url, const QByteArray& hash);

    const QString& title() const { return _title; }
    const QString& description() const { return _description; }
    // The failed version (TVersion::isFailed) when the entry has none or it is not major.minor.patch.
    const ZCommon::TVersion& version() const { return _version; }
    const QString& url() const { return _url; }
    // SHA-256 digest of the installer as hexadecimal text.
    const QByteArray& hash() const { return _hash; }

    // The entry may be offered when it has a version, an http(s) installer URL with a host (https
    // only, unless allow_http) and a hash of exactly 64 hexadecimal digits. Gives the entry with
    // the hash lower-cased, or nothing with the reason in *reason.
    std::optional<TUpdateInfo> checkedForOffer(bool allow_http, QString* reason = nullptr) const;

private:
    QString _title;
    QString _description;
    ZCommon::TVersion _version = ZCommon::TVersion::failed();
    QString _url;
    QByteArray _hash;
};

} // namespace Updater
} // namespace ZApp
