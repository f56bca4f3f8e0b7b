#pragma once

// Where the maker's server is and how it is reached.
//
// No host is built into the program. The host comes from the environment variable
// TOLVEXVL_SERVER_HOST when it is set and not empty, otherwise from the build setting
// TOLVEX_SERVER_HOST (compile definition TOLVEX_DEFAULT_SERVER_HOST, empty by default). A host is
// "name" or "name:port" (a DNS name or an IPv4 address, or an IPv6 address in brackets); anything
// else is refused with a warning and counts as not set. Without a host every endpoint is empty.
//
// The scheme is https; force_http (launch option) makes it http. Only the scheme changes: the URLs
// are put together from their parts, the host text is never edited.

#include <QString>
#include <QUrl>

namespace ZData {

class TServerEndpoints
{
public:
    static constexpr const char* HOST_VARIABLE = "TOLVEXVL_SERVER_HOST";

    // Host from the environment, else from the build; empty when neither gives a valid one.
    static QString configuredHost();
    // The host text as accepted, or empty (with a warning naming origin) when it is refused.
    static QString acceptHost(const QString& host, const QString& origin);
    static bool isValidHost(const QString& host);

    TServerEndpoints() = default;
    TServerEndpoints(const QString& host, bool force_http);

    bool isConfigured() const { return _update.isValid() && !_update.isEmpty(); }
    const QString& host() const { return _host; }
    // <scheme>://<host>/android/update.php
    const QUrl& updateUrl() const { return _update; }
    // <scheme>://<host>/android/bugreport.php (same scheme as the update endpoint).
    const QUrl& bugReportUrl() const { return _bug_report; }
    // <scheme>://<host><absolute_path>, for other files of the same server (the application
    // updater's manifest); empty when no host is configured or the path does not start with "/".
    QUrl urlForPath(const QString& absolute_path) const;

private:
    QString _host;
    QUrl _update;
    QUrl _bug_report;
};

} // namespace ZData
