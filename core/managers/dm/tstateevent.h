#pragma once

#include "core/common/enums.h"

#include <QMetaType>
#include <QVector>
#include <QtGlobal>

namespace ZData {
namespace DMM {

// Default reply time-out of the framer, in ms.
constexpr qint32 DEFAULT_REPLY_TIMEOUT_MS = 10000;

// A state of the frame receiver plus its parameters. For RECEIVE_REPLY and RECEIVE_BUSY the first
// parameter is the reply time-out in ms.
struct TStateEvent
{
    EStates state = EStates::FREE;
    QVector<qint32> params{DEFAULT_REPLY_TIMEOUT_MS};

    TStateEvent() = default;
    explicit TStateEvent(EStates event_state) : state(event_state) {}
    TStateEvent(EStates event_state, const QVector<qint32>& event_params)
        : state(event_state), params(event_params)
    {
    }
};

} // namespace DMM
} // namespace ZData

Q_DECLARE_METATYPE(ZData::DMM::EStates)
