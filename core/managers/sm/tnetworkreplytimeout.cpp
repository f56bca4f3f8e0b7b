/*
 * Aborts or closes a still-running reply after a stretch of the given length passes with no data,
 * restarting its timer on each readyRead. It deletes itself when the reply errors, finishes or
 * times out, and as the reply's child it also goes away with the reply.
 */
#include "core/managers/sm/tnetworkreplytimeout.h"

#include <QNetworkReply>

namespace ZData {
namespace SM {

TNetworkReplyTimeout::TNetworkReplyTimeout(QNetworkReply* reply, int interval_ms, int mode)
    : QObject(reply), _mode(mode)
{
    // With no reply, or one already finished, no timer starts and no slot ever schedules this
    // object's deletion.
    if (!reply || !reply->isRunning())
        return;
    connect(&_timer, &QTimer::timeout, this, &TNetworkReplyTimeout::slotTimeout);
    connect(reply, &QNetworkReply::readyRead, this, &TNetworkReplyTimeout::slotReplyReadyRead);
    connect(reply, &QNetworkReply::errorOccurred, this, &TNetworkReplyTimeout::slotReplyFinished);
    connect(reply, &QNetworkReply::finished, this, &TNetworkReplyTimeout::slotReplyFinished);
    _timer.setInterval(interval_ms);
    _timer.start();
}

TNetworkReplyTimeout::~TNetworkReplyTimeout()
{
    if (_timer.isActive())
        _timer.stop();
}

QString TNetworkReplyTimeout::tag() const
{
    return QStringLiteral("TNetworkReplyTimeout");
}

void TNetworkReplyTimeout::slotReplyReadyRead()
{
    _timer.start();
}

void TNetworkReplyTimeout::slotReplyFinished()
{
    if (_timer.isActive())
        _timer.stop();
    deleteLater();
}

void TNetworkReplyTimeout::slotTimeout()
{
    auto* reply = qobject_cast<QNetworkReply*>(parent());
    if (!reply || !reply->isRunning())
        return;

    if (_timer.isActive())
        _timer.stop();
    // Deletion is only scheduled here, so the object survives the finished signal that the abort
    // may send into slotReplyFinished.
    deleteLater();
    if (_mode == ABORT)
        reply->abort();
    else if (_mode == CLOSE)
        reply->close();
}

} // namespace SM
} // namespace ZData
