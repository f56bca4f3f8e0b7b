#pragma once

// What the calibration transfers of the vector classes share: the device slot a sequence reads or
// writes (0 = the factory calibration), the requests queued on the command queue with that slot in
// their header options, and the replies.
//
// Replies: every reply the device manager passes on reaches slotProcessDeviceReply in a later turn
// of the event loop; its queue element travels as a guarded pointer (null when the queue deleted it
// meanwhile, for example after a closed link). finishElement() finishes an element in a further
// turn, so whatever a handler queued is sent only once the answered element is gone.
// Payloads are little-endian with 32-bit floats (setupStream).
// GUI thread only.

#include "core/common/enums.h"
#include "core/common/itaggable.h"
#include "core/common/tcommandheader.h"
#include "core/common/tdevicereply.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>

#include <functional>

class QDataStream;

namespace ZData {
namespace DM {
class CommandQueueElem;
}
namespace VNA {
namespace CAL {

class ACalibTransfer : public QObject, public ZCore::ITaggable
{
    Q_OBJECT

public:
    ACalibTransfer();
    ~ACalibTransfer() override;

    void setTargetCalibIdx(quint16 idx) { _target_calib_idx = idx; }
    quint16 getTargetCalibIdx() const { return _target_calib_idx; }

    static void setupStream(QDataStream& stream);
    // Little-endian 16-bit values one after the other (a part request: start, length).
    static QByteArray payloadOf(std::initializer_list<qint16> values);
    // True when the count little-endian 32-bit floats from byte offset of payload are all numbers
    // (neither NaN nor an infinity); what lies past the payload's end is not looked at.
    static bool holdsOnlyNumbers(const QByteArray& payload, int offset, int count);

public slots:
    virtual void slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                        ZData::TDeviceReply device_reply) = 0;

protected:
    static constexpr quint16 READ_CALIB_RANGE = quint16(ZData::EDeviceCommands::F_READ_CALIB_RANGE);
    static constexpr quint16 READ_CALIB_DATA = quint16(ZData::EDeviceCommands::F_READ_CALIB_DATA);
    static constexpr quint16 READ_CALIB_VCO = quint16(ZData::EDeviceCommands::F_READ_CALIB_VCO);
    static constexpr quint16 WRITE_CALIB_RANGE = quint16(ZData::EDeviceCommands::F_WRITE_CALIB_RANGE);
    static constexpr quint16 WRITE_CALIB_DATA = quint16(ZData::EDeviceCommands::F_WRITE_CALIB_DATA);
    static constexpr quint16 WRITE_CALIB_VCO = quint16(ZData::EDeviceCommands::F_WRITE_CALIB_VCO);
    static constexpr quint16 SEND_ACTIVE_CALIB_VCO = quint16(ZData::EDeviceCommands::F_SEND_ACTIVE_CALIB_VCO);

    // Queues command behind whatever is queued, with the target slot as its options; sender runs
    // when the element's turn comes.
    void push(quint16 command, std::function<void(const ZData::TCommandHeader&)> sender);
    // Queues command with a payload cut now.
    void pushPayload(quint16 command, const QByteArray& payload);
    // Finishes the element (when it still exists) in a later turn.
    void finishElement(ZData::DM::CommandQueueElem* current_process);

    quint16 _target_calib_idx = 0;

private:
    QMetaObject::Connection _reply_connection;
};

} // namespace CAL
} // namespace VNA
} // namespace ZData
