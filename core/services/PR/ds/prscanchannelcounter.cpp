/*
 * Counts the PR chart views showing S11 and S21 and, after each change, announces which channel
 * the data scan should sweep. A maximum-user count set by the views is checked against the total
 * on each change.
 */
#include "core/services/PR/ds/prscanchannelcounter.h"

#include "core/common/zassert.h"

namespace ZData {
namespace PR {
namespace DS {

PRScanChannelCounter::PRScanChannelCounter() : QObject(nullptr)
{
    // Both channels start with zero users, so the total always sums exactly these two entries.
    _users.insert(quint16(EPRScanChannels::S11), 0);
    _users.insert(quint16(EPRScanChannels::S21), 0);
}

void PRScanChannelCounter::increaseMaxUsers()
{
    ++_max_users;
}

void PRScanChannelCounter::decreaseMaxUsers()
{
    if (_max_users > 0)
        --_max_users;
}

quint16 PRScanChannelCounter::getUsers(EPRScanChannels channel) const
{
    return _users.value(quint16(channel), 0);
}

void PRScanChannelCounter::addUser(EPRScanChannels channel)
{
    if (quint16(channel) > quint16(EPRScanChannels::S21))
        return;
    // Channel values 0 and 1 count under S11, and 2 counts under S21.
    const quint16 key = quint16(channel == EPRScanChannels::S21 ? EPRScanChannels::S21 : EPRScanChannels::S11);
    ++_users[key];
    checkUsage();
    updateTargetChannel();
}

void PRScanChannelCounter::removeUser(EPRScanChannels channel)
{
    if (quint16(channel) > quint16(EPRScanChannels::S21))
        return;
    const quint16 key = quint16(channel == EPRScanChannels::S21 ? EPRScanChannels::S21 : EPRScanChannels::S11);
    // A remove without a matching add leaves the count at 0.
    if (_users[key] > 0)
        --_users[key];
    checkUsage();
    updateTargetChannel();
}

int PRScanChannelCounter::totalUsage() const
{
    int total = 0;
    for (auto it = _users.cbegin(); it != _users.cend(); ++it)
        total += it.value();
    return total;
}

void PRScanChannelCounter::checkUsage()
{
    const int total_usage = totalUsage();
    // Trips when a user was added before its view raised the maximum.
    Z_ASSERT(total_usage <= _max_users);
}

void PRScanChannelCounter::updateTargetChannel()
{
    // With no user, nothing is announced.
    if (totalUsage() == 0)
        return;
    // For example, S11 with 0 users and S21 with 1 gives S21, both above 0 gives S11_S21, and S11
    // above 0 with S21 at 0 gives S11.
    EPRScanChannels target = EPRScanChannels::S11;
    if (_users.value(quint16(EPRScanChannels::S11)) == 0)
        target = EPRScanChannels::S21;
    else if (_users.value(quint16(EPRScanChannels::S21)) > 0)
        target = EPRScanChannels::S11_S21;
    // The signal is sent after each accepted add or remove, even when the target is unchanged.
    emit signalChangedTargetChannel(target);
}

} // namespace DS
} // namespace PR
} // namespace ZData
