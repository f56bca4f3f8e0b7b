#pragma once

// Inactivity watchdog of one network reply. Created with `new` right after the request starts,
// as a child of the reply, and then forgotten: while the reply runs, a repeating timer of the
// given interval is restarted by every arrival of data (readyRead only; headers and upload
// progress do not count). When it expires on a running reply, the watchdog aborts the reply
// (mode ABORT, the reply then fails with QNetworkReply::OperationCanceledError) or closes it
// (mode CLOSE); any other mode leaves it alone. It deletes itself once the reply finished or
// failed, or after acting. On a reply that is null or no longer running it stays inert.
//
// Users: the file fetcher and the server client (10000 ms) and the TCP transport (its request
// time-out), all in abort mode. GUI thread only.

#include "core/common/itaggable.h"

#include <QObject>
#include <QTimer>

class QNetworkReply;

namespace ZData {
namespace SM {

class TNetworkReplyTimeout : public QObject, public ZCore::ITaggable
{
    Q_OBJECT

public:
    enum EMode : int { ABORT = 0, CLOSE = 1 };

    TNetworkReplyTimeout(QNetworkReply* reply, int interval_ms, int mode);
    ~TNetworkReplyTimeout() override;

    QString tag() const override;

    bool isArmed() const { return _timer.isActive(); }

public Q_SLOTS:
    void slotTimeout();
    void slotReplyReadyRead();
    void slotReplyFinished();

private:
    QTimer _timer;
    qint32 _mode;
};

} // namespace SM
} // namespace ZData
