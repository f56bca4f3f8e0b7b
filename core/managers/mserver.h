#pragma once

// The client of the maker's update server: the newest firmware version of the attached instrument,
// its firmware image (kept in an update cache) and the report of the firmware it runs. Every request
// is a form-encoded POST to <scheme>://<host>/android/update.php (see TServerEndpoints for host and
// scheme); replies are read by TServerReply.
//
// Work comes in two ways:
//   - queue elements S_GET_ACTUAL_VERSION 0xFFF1, S_GET_UPDATE 0xFFF2, S_CLEAR_UPDATE_CACHE 0xFFF3
//     and S_UPDATE_ACTUAL_VERSION 0xFFF4, handed over by the device manager's
//     signalExternalPrepareProcessData (slotPrepareProcessData; other codes are ignored);
//   - direct calls of requestActualVersion, requestUpdate and sendActualVersion.
//
// Results. Every request ends with exactly one signalGotReply: after its reply was read, or after
// its third failed try (each try under a 10 s inactivity watchdog, retries 5 s after the failure
// before them), or at once when no server is configured. While a listener of signalGotReply runs,
// getLastCommand / getLastMessage / getLastRequestCommand / getLastServedElement describe that
// request and no other; getUpdateData is the update cache.
//
// Queue elements. The client finishes (signalFinishedWork(true)) only the elements for which it
// sends nothing: 0xFFF3 at once, 0xFFF1 when the network is reported not accessible, 0xFFF4 when
// the device is not running its main application. An element for which a request was sent stays
// at the head; the device manager finishes it when signalGotReply reports that request's final
// result, whatever the result is (getLastServedElement names the element; null for direct calls).
//
// Connection to the device manager (ZData::MDevice), made in one place, attachDeviceManager:
//   MServer::instance().attachDeviceManager(&MDevice::instance(),
//                                           [] { return MDevice::instance().deviceInfo(); });
// It connects the manager's signalExternalPrepareProcessData(ZData::DM::CommandQueueElem*) to
// slotPrepareProcessData and takes the device record (id, type, firmware, state) from the source
// whenever a request is built. The device manager connects signalGotReply to its
// slotProcessServerReply and, in it, after acting on getLastCommand, finishes
// getLastServedElement() (when not null) through a queued call bound to that element.
//
// Launch option: the start-up calls MServer::setForceHttp(force_http) before init().
//
// No SSL error is ever ignored. Server texts reach the log only as plain, bounded text. GUI thread
// only.

#include "core/common/enums.h"
#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/tdeviceinfo.h"
#include "core/common/tsingleton.h"
#include "core/common/tversion.h"
#include "core/managers/dm/commandqueueelem.h"
#include "core/managers/tserverendpoints.h"
#include "core/managers/tserverreply.h"
#include "core/managers/tserverrequest.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace ZData {

class MServer : public QObject,
                public ZCore::TSingleton<MServer>,
                public ZCore::ITaggable,
                public ZCore::IInitializable
{
    Q_OBJECT
    friend class ZCore::TSingleton<MServer>;

public:
    static constexpr int REPLY_TIMEOUT_MS = 10000;
    static constexpr int RETRY_DELAY_MS = 5000;
    static constexpr int MAX_TRIES = 3;
    static constexpr qint64 MAX_REPLY_BODY = qint64(64) * 1024 * 1024;

    using DeviceInfoSource = std::function<TDeviceInfo()>;
    using Form = TServerRequest::Form;

    QString tag() const override;
    // Builds the endpoints (host and force_http as they stand now) and enables the network access
    // manager, which is created on first use (making one loads the platform's network plug-ins,
    // which the start-up need not wait for). Always true; may run again to pick up a changed host
    // or force_http.
    bool init() override;

    // Drops every request on the wire (without retry or result) and deletes the network access
    // manager; only init() enables a new one. The start-up calls it when the application quits,
    // so no network object outlives the application object.
    void releaseNetwork();

    // The "force_http" launch option: http instead of https.
    static void setForceHttp(bool force_http);
    static bool isForceHttp();

    // See the header comment. Replaces an earlier attachment; false when the manager has no
    // signalExternalPrepareProcessData(ZData::DM::CommandQueueElem*).
    bool attachDeviceManager(QObject* device_manager, DeviceInfoSource device_info_source);
    // The device record as the device manager has it now (an empty record without one).
    TDeviceInfo deviceInfo() const;

    // Asynchronous requests; each ends with one signalGotReply.
    void requestActualVersion();
    // Empties the update cache first.
    void requestUpdate();
    void sendActualVersion(const ZCommon::TVersion& firmware_version);
    // One request of its own with the given form, first try numbered retry_count.
    void postRequest(EServerCommands command, const QUrl& url, const Form& form, int retry_count = 0);

    void clearUpdateCache();

    // Result of the request reported last (UNDEFINED before any).
    EServerCommands getLastCommand() const { return _last_command; }
    // Plain text of its success reply; empty after errors, failures and a decoded image.
    const QString& getLastMessage() const { return _last_message; }
    // Raw body of its reply, the decoded image after a good GET_UPDATE reply.
    const QByteArray& getLastReply() const { return _last_reply; }
    // Command tag of the request reported last (UNDEFINED before any).
    EServerCommands getLastRequestCommand() const { return _last_request_command; }
    // The queue element that request served; null for a direct call or when the element is gone.
    DM::CommandQueueElem* getLastServedElement() const { return _last_served_element.data(); }
    // The update cache: image of the last good GET_UPDATE reply since the last image request or
    // cache clearing, and the id of the device it was fetched for.
    const QByteArray& getUpdateData() const { return _update_data; }
    const QString& getUpdateDeviceId() const { return _update_device_id; }

    // True unless the network access manager reports the network not accessible.
    bool isNetworkAccessible() const;
    const QUrl& updateUrl() const { return _endpoints.updateUrl(); }
    // <scheme>://<host>/android/bugreport.php; empty until init, or without a configured host.
    static const QString& getBugReportUrl();
    // Requests with a try on the wire.
    int requestsInFlight() const { return _in_flight.size(); }

    // Test seams (the program keeps the defaults).
    void setReplyTimeoutInterval(int interval_ms) { _reply_timeout_ms = interval_ms; }
    void setRetryDelay(int delay_ms) { _retry_delay_ms = delay_ms; }
    void setReplyBodyLimit(qint64 bytes) { _reply_body_limit = bytes; }

Q_SIGNALS:
    void signalDisabledUpdate();
    void signalSentRequest();
    void signalGotReply();

public Q_SLOTS:
    void slotPrepareProcessData(ZData::DM::CommandQueueElem* current_process);
    void slotProcessSslErrors(QNetworkReply* reply, const QList<QSslError>& errors);
    void slotProcessReply();
    void handleServerCommand();
    void slotProcessReplyError(QNetworkReply::NetworkError error);

private:
    MServer();
    ~MServer() override = default;

    void startActualVersionRequest(DM::CommandQueueElem* element);
    void startUpdateRequest(DM::CommandQueueElem* element);
    void startVersionReport(const ZCommon::TVersion& firmware_version, DM::CommandQueueElem* element);
    void startRequest(EServerCommands command, const Form& form, DM::CommandQueueElem* element);
    void postTry(const TServerRequest& request);
    void slotProcessDownloadProgress(qint64 received, qint64 total);
    TServerReply extractReplyData(const TServerRequest& request, const QByteArray& body);
    // A try failed: retry, or report the final failure.
    void failTry(TServerRequest request, QNetworkReply::NetworkError error);
    // Makes the request's result the current one, then handleServerCommand and signalGotReply.
    void deliverReply(const TServerRequest& request, const TServerReply& reply, const QByteArray& body);
    void deliverFailure(const TServerRequest& request, EServerCommands result);
    void setCurrentRequest(const TServerRequest& request);
    void finishElement(DM::CommandQueueElem* element);

    EServerCommands _last_command = EServerCommands::UNDEFINED;
    QByteArray _last_reply;
    QString _last_message;
    QByteArray _update_data;
    QString _update_device_id;
    // The manager, made by network() once init() has enabled it, until releaseNetwork().
    QNetworkAccessManager* network();
    QNetworkAccessManager* _net_manager = nullptr;
    bool _network_enabled = false;

    EServerCommands _last_request_command = EServerCommands::UNDEFINED;
    QPointer<DM::CommandQueueElem> _last_served_element;
    QString _last_device_id;

    TServerEndpoints _endpoints;
    QHash<QNetworkReply*, TServerRequest> _in_flight;
    quint64 _next_request_id = 1;

    QMetaObject::Connection _device_manager_connection;
    DeviceInfoSource _device_info_source;

    int _reply_timeout_ms = REPLY_TIMEOUT_MS;
    int _retry_delay_ms = RETRY_DELAY_MS;
    qint64 _reply_body_limit = MAX_REPLY_BODY;

    static bool s_force_http;
    static QString s_bug_report_url;
};

} // namespace ZData
