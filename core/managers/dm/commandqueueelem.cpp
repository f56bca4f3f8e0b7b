/*
 * Holds one queued request's header, optional sender and server flag; isServerCommandCode includes
 * both ends of its code range.
 */
#include "core/managers/dm/commandqueueelem.h"

#include "core/common/enums.h"

namespace ZData {
namespace DM {

CommandQueueElem::CommandQueueElem(const TCommandHeader& header, Sender sender,
                                   bool is_server_command)
    : QObject(nullptr), _header(header), _sender(std::move(sender)),
      _is_server_command(is_server_command)
{
}

bool CommandQueueElem::isServerCommandCode(quint16 command)
{
    return command >= static_cast<quint16>(EDeviceCommands::S_GET_ACTUAL_VERSION)
           && command <= static_cast<quint16>(EDeviceCommands::S_UPDATE_ACTUAL_VERSION);
}

} // namespace DM
} // namespace ZData
