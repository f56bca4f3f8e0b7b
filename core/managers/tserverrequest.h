#pragma once

// The record of one request to the maker's server. Every request keeps its own record for all its
// tries, so requests in flight at the same time never take each other's result or retry each
// other's form.

#include "core/common/enums.h"
#include "core/managers/dm/commandqueueelem.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

namespace ZData {

class TServerRequest
{
public:
    using Form = QList<QPair<QString, QString>>;

    TServerRequest() = default;
    TServerRequest(quint64 id, EServerCommands command, const QUrl& url, const Form& form)
        : _id(id), _command(command), _url(url), _form(form)
    {
        for (const auto& field : form) {
            if (field.first == QLatin1String("device_number")) {
                _device_id = field.second;
                break;
            }
        }
    }

    quint64 id() const { return _id; }
    EServerCommands command() const { return _command; }
    const QUrl& url() const { return _url; }
    // The form fields in their order.
    const Form& form() const { return _form; }
    // "name=value&…", names and values percent-encoded, UTF-8.
    QByteArray formBody() const
    {
        QByteArray body;
        for (const auto& field : _form) {
            if (!body.isEmpty())
                body.append('&');
            body.append(QUrl::toPercentEncoding(field.first));
            body.append('=');
            body.append(QUrl::toPercentEncoding(field.second));
        }
        return body;
    }

    // 0 for the first try, 1 and 2 for the retries.
    int retryCount() const { return _retry_count; }
    void setRetryCount(int retry_count) { _retry_count = retry_count; }

    // The queued server element this request serves; null for a direct call (or once the element
    // is gone).
    DM::CommandQueueElem* element() const { return _element.data(); }
    void setElement(DM::CommandQueueElem* element) { _element = element; }

    // The "device_number" of the form: the device an image is fetched for.
    const QString& deviceId() const { return _device_id; }

    // The reply body grew beyond the cap; the try was stopped and is not retried.
    bool isOversized() const { return _oversized; }
    void setOversized(bool oversized) { _oversized = oversized; }

private:
    quint64 _id = 0;
    EServerCommands _command = EServerCommands::UNDEFINED;
    QUrl _url;
    Form _form;
    int _retry_count = 0;
    QPointer<DM::CommandQueueElem> _element;
    QString _device_id;
    bool _oversized = false;
};

} // namespace ZData
