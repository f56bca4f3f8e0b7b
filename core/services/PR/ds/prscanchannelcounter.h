#pragma once

// Decides which channel the PR data scan sweeps from the chart views that show data. Every PR chart
// view registers as a user of the channel it shows:
//   switched on:              increaseMaxUsers(), then addUser(channel)
//   switched off:             removeUser(channel), then decreaseMaxUsers()
//   channel of a shown view:  removeUser(old), then addUser(new)
// After each add or remove, signalChangedTargetChannel announces the cheapest channel that serves
// every user: S21 when nobody shows S11, both when both are shown, else S11. With no user left
// nothing is announced and the last target stays in force. The data scan follows the signal
// (setActiveChannel). GUI thread only; the signal is direct.

#include "core/common/itaggable.h"
#include "core/services/PR/prtypes.h"

#include <QHash>
#include <QObject>

namespace ZData {
namespace PR {
namespace DS {

class PRScanChannelCounter : public QObject, public ZCore::ITaggable
{
    Q_OBJECT

public:
    PRScanChannelCounter();
    ~PRScanChannelCounter() override = default;

    QString tag() const override { return QStringLiteral("PRScanChannelCounter"); }

    void increaseMaxUsers();
    // Not below 0.
    void decreaseMaxUsers();
    // Channels above 2 are ignored; 2 counts an S21 user, 0 and 1 an S11 user.
    void addUser(ZData::PR::EPRScanChannels channel);
    void removeUser(ZData::PR::EPRScanChannels channel);

    // Announces the current target again (nothing with no user registered); the data scan calls it
    // after a settings restore has put its channel back to S11.
    void announceTarget() { updateTargetChannel(); }

    quint16 getMaxUsers() const { return _max_users; }
    quint16 getUsers(ZData::PR::EPRScanChannels channel) const;

signals:
    void signalChangedTargetChannel(ZData::PR::EPRScanChannels new_target_channel);

private:
    // Logs an assertion warning when more users than views are registered.
    void checkUsage();
    void updateTargetChannel();
    int totalUsage() const;

    quint16 _max_users = 0;
    QHash<quint16, quint16> _users;
};

} // namespace DS
} // namespace PR
} // namespace ZData
