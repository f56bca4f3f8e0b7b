/*
 * Registers the reply type with the meta-type system once.
 */
#include "core/common/tdevicereply.h"

namespace ZData {

int TDeviceReply::registerMetaType()
{
    static const int id = qRegisterMetaType<ZData::TDeviceReply>("ZData::TDeviceReply");
    return id;
}

} // namespace ZData
