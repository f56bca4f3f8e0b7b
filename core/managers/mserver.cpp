/*
 * Each request is built as a TServerRequest with a rising id, posted by postTry and kept in
 * _in_flight under its QNetworkReply. It stays there until the reply finishes, fails, or is
 * aborted by the watchdog or the body limit. Whichever of slotProcessReply and
 * slotProcessReplyError first takes the entry out of _in_flight handles the try. Failures go to
 * failTry, which either posts again after the retry delay or reports the final result. Results
 * reach listeners only through deliverReply or deliverFailure. These first copy the request's
 * command, element and device id into the _last_ fields and then emit signalGotReply.
 */
#include "core/managers/mserver.h"

#include "core/common/enumprinter.h"
#include "core/common/zassert.h"
#include "core/managers/sm/tnetworkreplytimeout.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QStringList>
#include <QTimer>

namespace ZData {

// Static, so setForceHttp can set it before the singleton's init() reads it.
bool MServer::s_force_http = false;
// Refreshed by every init(), so getBugReportUrl needs no instance.
QString MServer::s_bug_report_url;

namespace {

// Names of the dynamic properties set on each reply when it is posted: the command code and the
// try number.
const char* const kCommandProperty = "command";
const char* const kRetryCountProperty = "retryCount";

// Server bytes go to the log through this helper, bounded to 100.
QString printable(const QByteArray& bytes)
{
    return TServerReply::plainText(bytes, 100);
}

} // namespace

MServer::MServer() : QObject(nullptr) {}

QString MServer::tag() const
{
    static const QString text = QStringLiteral("MServer");
    return text;
}

void MServer::setForceHttp(bool force_http)
{
    s_force_http = force_http;
}

bool MServer::isForceHttp()
{
    return s_force_http;
}

const QString& MServer::getBugReportUrl()
{
    return s_bug_report_url;
}

bool MServer::init()
{
    qDebug().noquote() << tag() << ">> init..";

    // Host and s_force_http are read at each call, so a change takes effect at the next init().
    const QString host = TServerEndpoints::configuredHost();
    _endpoints = TServerEndpoints(host, s_force_http);
    s_bug_report_url = _endpoints.bugReportUrl().toString(QUrl::FullyEncoded);
    if (_endpoints.isConfigured())
        qInfo().noquote() << tag() << ">> update endpoint: " + _endpoints.updateUrl().toString();
    else
        qWarning().noquote() << tag()
                             << QStringLiteral(">> no server is configured (%1 or the build setting "
                                               "TOLVEX_SERVER_HOST); server requests will fail")
                                    .arg(QLatin1String(TServerEndpoints::HOST_VARIABLE));

    // Only permits the manager; network() creates it on first use.
    _network_enabled = true;
    return true;
}

// Returns null before init() and after releaseNetwork(); callers treat null as "no network".
QNetworkAccessManager* MServer::network()
{
    if (!_net_manager && _network_enabled) {
        // Kept until releaseNetwork() (the application quits).
        _net_manager = new QNetworkAccessManager;
        // slotProcessSslErrors never ignores the errors, so Qt fails such a reply and it takes the
        // normal error path.
        connect(_net_manager, &QNetworkAccessManager::sslErrors, this, &MServer::slotProcessSslErrors);
    }
    return _net_manager;
}

void MServer::releaseNetwork()
{
    // The map is emptied and each reply disconnected before abort(). The signals abort() raises
    // then reach none of this object's slots, so no retry and no signalGotReply follow.
    const QList<QNetworkReply*> replies = _in_flight.keys();
    _in_flight.clear();
    for (QNetworkReply* reply : replies) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        delete reply;
    }
    // The manager is deleted after its replies. _network_enabled set to false stops network() from
    // making a new manager until init() runs again.
    delete _net_manager;
    _net_manager = nullptr;
    _network_enabled = false;
}

// The previous connection and source are dropped first. A false return or a null manager therefore
// leaves nothing attached, and deviceInfo() then returns an empty record.
bool MServer::attachDeviceManager(QObject* device_manager, DeviceInfoSource device_info_source)
{
    if (_device_manager_connection)
        disconnect(_device_manager_connection);
    _device_manager_connection = QMetaObject::Connection();
    _device_info_source = DeviceInfoSource();
    if (!device_manager)
        return true;

    // By name: the device manager is a layer below and this client does not need its header.
    const int signal_index = device_manager->metaObject()->indexOfSignal(
        QMetaObject::normalizedSignature("signalExternalPrepareProcessData(ZData::DM::CommandQueueElem*)"));
    // The metaobject lookup turns a missing signal into a plain false, before the string-based
    // connect is tried.
    if (signal_index < 0) {
        qWarning().noquote() << tag() << ">> device manager has no signalExternalPrepareProcessData";
        return false;
    }
    _device_manager_connection
        = connect(device_manager, SIGNAL(signalExternalPrepareProcessData(ZData::DM::CommandQueueElem*)),
                  this, SLOT(slotPrepareProcessData(ZData::DM::CommandQueueElem*)));
    if (!_device_manager_connection)
        return false;
    // The source is stored only once the connection exists.
    _device_info_source = std::move(device_info_source);
    return true;
}

TDeviceInfo MServer::deviceInfo() const
{
    return _device_info_source ? _device_info_source() : TDeviceInfo();
}

// Calls network(), so this check creates the manager on first use; the const_cast is needed for
// that. It returns false when no manager is allowed.
bool MServer::isNetworkAccessible() const
{
    QNetworkAccessManager* const manager = const_cast<MServer*>(this)->network();
    if (!manager)
        return false;
    // Qt reports "unknown" more often than not; only a clear "not accessible" counts.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return manager->networkAccessible() != QNetworkAccessManager::NotAccessible;
    QT_WARNING_POP
}

// Reports success (true), even for work that was skipped.
void MServer::finishElement(DM::CommandQueueElem* element)
{
    if (element)
        Q_EMIT element->signalFinishedWork(true);
}

// Only the branches that send nothing call finishElement. An element whose request is sent travels
// inside the TServerRequest and comes back through getLastServedElement when the result arrives.
void MServer::slotPrepareProcessData(DM::CommandQueueElem* current_process)
{
    if (!current_process)
        return;

    switch (static_cast<EDeviceCommands>(current_process->header().command())) {
    case EDeviceCommands::S_GET_ACTUAL_VERSION:
        // Only this command checks network access. S_GET_UPDATE and S_UPDATE_ACTUAL_VERSION post
        // anyway and rely on the retry and failure path.
        if (isNetworkAccessible()) {
            startActualVersionRequest(current_process);
        } else {
            qWarning().noquote() << tag() << ">> no network, skipping server request";
            finishElement(current_process);
        }
        break;
    case EDeviceCommands::S_GET_UPDATE:
        startUpdateRequest(current_process);
        break;
    case EDeviceCommands::S_CLEAR_UPDATE_CACHE:
        clearUpdateCache();
        finishElement(current_process);
        break;
    case EDeviceCommands::S_UPDATE_ACTUAL_VERSION: {
        const TDeviceInfo info = deviceInfo();
        // The device state is read from the source at dispatch time, not when the element was
        // queued.
        if (info.state() == EDeviceStates::MAINAPP) {
            startVersionReport(info.firmware(), current_process);
        } else {
            qWarning().noquote() << tag()
                                 << ">> device is NOT in 'app' state => nothing to do with command: "
                                        + EnumPrinter::toString(EDeviceCommands::S_UPDATE_ACTUAL_VERSION);
            finishElement(current_process);
        }
        break;
    }
    // Other codes leave the element untouched; it is not finished here.
    default:
        break;
    }
}

// A null element, so the result names no served element.
void MServer::requestActualVersion()
{
    startActualVersionRequest(nullptr);
}

void MServer::requestUpdate()
{
    startUpdateRequest(nullptr);
}

void MServer::sendActualVersion(const ZCommon::TVersion& firmware_version)
{
    startVersionReport(firmware_version, nullptr);
}

void MServer::startActualVersionRequest(DM::CommandQueueElem* element)
{
    qDebug().noquote() << tag() << ">> requestActualVersion..";
    startRequest(EServerCommands::GET_ACTUAL_VERSION, {{QStringLiteral("device_number"), deviceInfo().id()}},
                 element);
}

void MServer::startUpdateRequest(DM::CommandQueueElem* element)
{
    qDebug().noquote() << tag() << ">> requestUpdate..";
    // A new image request never leaves an older image behind for its result.
    _update_data.clear();
    _update_device_id.clear();
    const TDeviceInfo info = deviceInfo();
    // All form fields come from one read of the device record.
    startRequest(EServerCommands::GET_UPDATE,
                 {{QStringLiteral("device_number"), info.id()},
                  {QStringLiteral("device_type"), QString::number(info.type())},
                  {QStringLiteral("program_type"), QStringLiteral("1")},
                  {QStringLiteral("memory_area"), QStringLiteral("0")}},
                 element);
}

void MServer::startVersionReport(const ZCommon::TVersion& firmware_version, DM::CommandQueueElem* element)
{
    qDebug().noquote() << tag() << ">> sendActualVersion..";
    startRequest(EServerCommands::SEND_ACTUAL_VERSION,
                 {{QStringLiteral("device_number"), deviceInfo().id()},
                  {QStringLiteral("device_soft_version"), firmware_version.toString()}},
                 element);
}

void MServer::clearUpdateCache()
{
    _last_reply.clear();
    _last_message.clear();
    _update_data.clear();
    _update_device_id.clear();
    qWarning().noquote() << tag() << ">> cleared update cache";
}

// Every starter posts to the update URL. postRequest instead lets the caller choose the URL and
// the first try number.
void MServer::startRequest(EServerCommands command, const Form& form, DM::CommandQueueElem* element)
{
    TServerRequest request(_next_request_id++, command, _endpoints.updateUrl(), form);
    request.setElement(element);
    postTry(request);
}

// No element is attached, so its result has a null served element.
void MServer::postRequest(EServerCommands command, const QUrl& url, const Form& form, int retry_count)
{
    TServerRequest request(_next_request_id++, command, url, form);
    request.setRetryCount(retry_count);
    postTry(request);
}

void MServer::postTry(const TServerRequest& request)
{
    // An empty URL, meaning no configured host, skips network(), so no manager is created only to
    // fail.
    QNetworkAccessManager* const manager = request.url().isEmpty() ? nullptr : network();
    if (!manager) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> no server is configured (%1), request not sent: %2")
                                    .arg(QLatin1String(TServerEndpoints::HOST_VARIABLE),
                                         EnumPrinter::toString(request.command()));
        // Reported like any other final failure, after the caller has returned.
        QMetaObject::invokeMethod(
            this, [this, request]() { deliverFailure(request, EServerCommands::E_LOST_CONNECTION); },
            Qt::QueuedConnection);
        return;
    }

    QNetworkRequest network_request(request.url());
    network_request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QByteArrayLiteral("application/x-www-form-urlencoded"));
    // A redirect is a failed try, never followed (it could leave https).
    network_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                 QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply* reply = manager->post(network_request, request.formBody());
    reply->setProperty(kCommandProperty, static_cast<int>(request.command()));
    reply->setProperty(kRetryCountProperty, request.retryCount());
    // The request is stored by value, with the property values also stamped on the reply. A retry
    // posts its own copy carrying the increased count.
    _in_flight.insert(reply, request);

    connect(reply, &QNetworkReply::finished, this, &MServer::slotProcessReply);
    connect(reply, &QNetworkReply::errorOccurred, this, &MServer::slotProcessReplyError);
    connect(reply, &QNetworkReply::downloadProgress, this, &MServer::slotProcessDownloadProgress);
    // The watchdog aborts a try that stays inactive for _reply_timeout_ms. The abort shows up as
    // OperationCanceledError, which failTry turns into E_REQUEST_TIMEOUT on the last try.
    new SM::TNetworkReplyTimeout(reply, _reply_timeout_ms, SM::TNetworkReplyTimeout::ABORT);

    // Emitted for every try, retries included.
    Q_EMIT signalSentRequest();
}

void MServer::slotProcessDownloadProgress(qint64 received, qint64 total)
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    const auto it = _in_flight.find(reply);
    if (it == _in_flight.end() || it->isOversized())
        return;
    // Both the running count and the announced total are checked, so a body announced as too large
    // is dropped before it downloads. Example: limit 64 MiB, total 100 MiB, aborted at the first
    // progress report. The flag stops the error slot from logging again and stops failTry from
    // retrying.
    if (received > _reply_body_limit || total > _reply_body_limit) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> reply body exceeds %1 bytes, dropped").arg(_reply_body_limit);
        it->setOversized(true);
        reply->abort();
    }
}

void MServer::slotProcessReply()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    Z_ASSERT((reply) != nullptr);
    if (!reply)
        return;
    // Every reply that reaches finished is scheduled for deletion here, including tries the error
    // slot has already handled.
    reply->deleteLater();

    const auto it = _in_flight.find(reply);
    if (it == _in_flight.end())
        return; // a failed try, handled by slotProcessReplyError
    if (reply->error() != QNetworkReply::NoError) {
        // Normally reported through errorOccurred first.
        const TServerRequest request = _in_flight.take(reply);
        qWarning().noquote() << tag() << ">> error text: " + reply->errorString();
        failTry(request, reply->error());
        return;
    }

    const TServerRequest request = _in_flight.take(reply);
    if (request.isOversized()) {
        failTry(request, QNetworkReply::OperationCanceledError);
        return;
    }
    const QVariant status_value = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A missing status attribute becomes 0 and fails the range test. A 3xx redirect, which is
    // never followed, fails the same way and is retried as ProtocolFailure.
    const int status = status_value.isValid() ? status_value.toInt() : 0;
    if (status < 200 || status > 299) {
        qWarning().noquote() << tag() << QStringLiteral(">> server answered with HTTP status %1").arg(status);
        failTry(request, QNetworkReply::ProtocolFailure);
        return;
    }

    const QByteArray body = reply->readAll();
    // Checked again on the full body, because progress reports may not have exceeded the limit.
    if (body.size() > _reply_body_limit) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> reply body exceeds %1 bytes, dropped").arg(_reply_body_limit);
        TServerRequest oversized = request;
        oversized.setOversized(true);
        failTry(oversized, QNetworkReply::ProtocolFailure);
        return;
    }

    // The queued call captures copies of the request, the parsed reply and the body. It does not
    // depend on the reply object, which deleteLater will have removed by then.
    const TServerReply parsed = extractReplyData(request, body);
    // Handling and signalGotReply run once this slot has returned; the result travels with the call.
    QMetaObject::invokeMethod(
        this, [this, request, parsed, body]() { deliverReply(request, parsed, body); }, Qt::QueuedConnection);
}

TServerReply MServer::extractReplyData(const TServerRequest& request, const QByteArray& body)
{
    // Parsing happens before the empty check, so an empty body still gives a parsed result; it
    // only skips the log lines.
    const TServerReply parsed = TServerReply::parse(request.command(), body);
    if (body.isEmpty())
        return parsed;

    qDebug().noquote() << tag()
                       << ">> extractReplyData: _last_command=" + EnumPrinter::toString(request.command())
                              + ", _last_reply first 100 bytes=" + printable(body.left(100));
    if (parsed.isSuccess()) {
        qDebug().noquote() << tag()
                           << QStringLiteral(">> extractReplyData: SUCCESS, _last_message length=%1")
                                  .arg(request.command() == EServerCommands::GET_UPDATE
                                           ? qMax(0, body.size() - 5)
                                           : parsed.message().size());
    } else {
        qDebug().noquote() << tag()
                           << ">> extractReplyData: ERROR, new _last_command="
                                  + EnumPrinter::toString(parsed.result());
    }
    return parsed;
}

// _last_served_element is a QPointer, so if the queue element is deleted before delivery,
// getLastServedElement returns null.
void MServer::setCurrentRequest(const TServerRequest& request)
{
    _last_request_command = request.command();
    _last_served_element = request.element();
    _last_device_id = request.deviceId();
}

void MServer::deliverReply(const TServerRequest& request, const TServerReply& reply, const QByteArray& body)
{
    setCurrentRequest(request);
    _last_command = reply.result();
    _last_message = reply.message();
    // After a good image reply, _last_reply holds the decoded image rather than the body.
    // handleServerCommand copies that image into the cache.
    _last_reply = reply.result() == EServerCommands::GET_UPDATE ? reply.image() : body;
    if (!reply.refusal().isEmpty())
        qWarning().noquote() << tag() << "<< requestUpdate: failed to get update files (" + reply.refusal() + ")";
    // Runs before the signal, so the cache is already filled when listeners of signalGotReply run.
    handleServerCommand();
    Q_EMIT signalGotReply();
}

// Clears the reply and the message but leaves the update cache as it is.
void MServer::deliverFailure(const TServerRequest& request, EServerCommands result)
{
    setCurrentRequest(request);
    _last_command = result;
    _last_reply.clear();
    _last_message.clear();
    Q_EMIT signalGotReply();
}

void MServer::handleServerCommand()
{
    switch (_last_command) {
    case EServerCommands::E_UPDATE_NOT_AVAILABLE:
        Q_EMIT signalDisabledUpdate();
        qWarning().noquote() << tag() << ">> error text: " + EnumPrinter::toString(_last_command);
        break;
    case EServerCommands::E_UNKNOWN:
    case EServerCommands::E_SIGNATURE:
    case EServerCommands::E_EMPTY_DATA:
    case EServerCommands::E_UNKOWN_PROGRAM_TYPE:
    case EServerCommands::E_BIN_NOT_FOUND:
    case EServerCommands::E_LOST_CONNECTION:
        qWarning().noquote() << tag() << ">> error text: " + EnumPrinter::toString(_last_command);
        break;
    case EServerCommands::GET_UPDATE:
        _update_data = _last_reply;
        // The cache records the device id taken from the request, so getUpdateDeviceId names the
        // device the image was fetched for, even if another device is attached later.
        _update_device_id = _last_device_id;
        _last_message.clear();
        qDebug().noquote() << tag()
                           << QStringLiteral("<< requestUpdate: got update files: %1").arg(_update_data.size());
        break;
    case EServerCommands::GET_ACTUAL_VERSION:
        if (_last_message.isEmpty())
            qWarning().noquote() << tag() << ">> requestActualVersion: failed to get actual version";
        else
            qDebug().noquote() << tag() << ">> requestActualVersion: " + _last_message;
        break;
    default:
        qDebug().noquote() << tag() << ">> nothing to do with reply: " + EnumPrinter::toString(_last_command);
        break;
    }
}

void MServer::slotProcessReplyError(QNetworkReply::NetworkError error)
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply) {
        qWarning().noquote() << tag() << ">> failed to get reply, but qt_error_string says: " + qt_error_string(error);
        return;
    }
    const auto it = _in_flight.find(reply);
    if (it == _in_flight.end())
        return;
    // take() removes the entry, so the finished signal that may follow finds nothing in
    // slotProcessReply and returns at its lookup.
    const TServerRequest request = _in_flight.take(reply);
    reply->deleteLater();
    if (!request.isOversized()) // our own abort, already logged
        qWarning().noquote() << tag() << ">> error text: " + reply->errorString();
    failTry(request, error);
}

// Takes the request by value so it can raise the retry count on its own copy.
void MServer::failTry(TServerRequest request, QNetworkReply::NetworkError error)
{
    if (request.isOversized()) {
        // Too much data is an answer, not a network fault: no retry.
        const bool image = request.command() == EServerCommands::GET_UPDATE;
        deliverReply(request,
                     TServerReply::failed(image ? EServerCommands::E_BIN_NOT_FOUND : EServerCommands::E_UNKNOWN,
                                          image ? QStringLiteral("reply too large") : QString()),
                     QByteArray());
        return;
    }

    // Tries are counted from 0. With MAX_TRIES 3, the failure of try 2 is final; a postRequest
    // started with retry_count 2 gets a single try.
    if (request.retryCount() >= MAX_TRIES - 1) {
        // On the final try, a cancel (the watchdog's abort) reports E_REQUEST_TIMEOUT; every other
        // error reports E_LOST_CONNECTION.
        const EServerCommands result = error == QNetworkReply::OperationCanceledError
                                           ? EServerCommands::E_REQUEST_TIMEOUT
                                           : EServerCommands::E_LOST_CONNECTION;
        deliverFailure(request, result);
        qWarning().noquote() << tag()
                             << ">> " + qtTrId("nb_err_server_reply").arg(EnumPrinter::toString(result));
        return;
    }

    // The log names the next attempt. Example: retryCount 0 fails, and the log reads "attempt 2 of
    // 3 after 5 seconds".
    qWarning().noquote() << tag()
                         << QStringLiteral(">> retrying request, attempt %1 of %2 after %3 seconds...")
                                .arg(request.retryCount() + 2)
                                .arg(MAX_TRIES)
                                .arg(_retry_delay_ms / 1000.0);
    request.setRetryCount(request.retryCount() + 1);
    // The timer uses this object as context, so the retry is dropped if the server object is
    // destroyed. The retry gets a new reply and a new _in_flight entry but keeps the same request
    // id.
    QTimer::singleShot(_retry_delay_ms, Qt::CoarseTimer, this, [this, request]() { postTry(request); });
}

void MServer::slotProcessSslErrors(QNetworkReply* reply, const QList<QSslError>& errors)
{
    // Each error is logged by its text only. The reply then fails through errorOccurred, which
    // leads to failTry and its retries.
    QStringList texts;
    for (const QSslError& error : errors)
        texts << error.errorString();
    // Never ignored: the try fails and takes the retry path.
    qWarning().noquote() << tag() << ">> got following SSL errors: " + texts.join(QStringLiteral("; "));
    Z_ASSERT((reply) != nullptr);
}

} // namespace ZData
