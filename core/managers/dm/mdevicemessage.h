#pragma once

// The packet framer of the device link.
//
// Sending: a caller prepares a TCommandHeader and calls buildFrame(); the frame bytes come back in
// `out` and the caller writes them to its link. A request that expects a reply runs:
//     setState(SEND_BUSY); buildFrame(header, payload, out, true); <write out>;
//     setState(TStateEvent(RECEIVE_REPLY, {timeout_ms}));
// Receiving: the open link hands every chunk it reads to receive() (also usable as a slot). The
// outcome of every exchange - a verified reply or a synthetic error reply - is announced through
// signalGotReply(); the reply sits in currentReply(). Synthetic replies carry
// O_RESEND_PACKET_FROM_DEVICE (or DISCONNECT once the resend budget is spent) with the error state
// in options. All connections are meant to be direct: the state is stored before the signal, and the
// handler may start the next exchange from inside it.
//
// The links connect their signalClosed() to slotLinkClosed(), which stops the reply timer.
// The identification probes use only buildFrame (remember off) and scanFrame.

#include "core/common/enums.h"
#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/tcommandheader.h"
#include "core/common/tdevicereply.h"
#include "core/common/tsingleton.h"
#include "core/managers/dm/tstateevent.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QVector>

#include <functional>

namespace ZData {

class MDeviceMessage : public QObject,
                       public ZCore::TSingleton<MDeviceMessage>,
                       public ZCore::ITaggable,
                       public ZCore::IInitializable
{
    Q_OBJECT
    friend class ZCore::TSingleton<MDeviceMessage>;

public:
    // Resend budget restored after every good reply: two resends, then a disconnect.
    static constexpr quint16 RESEND_BUDGET = 3;

    QString tag() const override;
    bool init() override;

    // Frames header + payload into out (0xAA, 12 header bytes little-endian in wire order, payload,
    // CRC-32 of header and payload little-endian). The header is stamped in place with the next
    // frame number and, if its checksum is 0, with its checksum. With remember_command set the
    // header's command becomes the command the next reply must carry. Returns the frame size.
    quint16 buildFrame(TCommandHeader& header, const QByteArray& payload, QByteArray& out,
                       bool remember_command);

    void setState(DMM::EStates state);
    void setState(const DMM::TStateEvent& event);
    DMM::EStates state() const { return _state; }
    const QVector<qint32>& stateParams() const { return _state_params; }

    // Drops everything received, forgets the last command, stops the reply timer, back to FREE.
    void reset();

    // Header of a frame: skips the start byte and reads the next 12 bytes little-endian.
    static TCommandHeader parseHeader(const QByteArray& frame);
    // CRC-32 over the serialised header and the first length() payload bytes, compared with the
    // CRC bytes read little-endian (with 0 when there are not exactly 4 of them).
    static bool checkCrc(const TCommandHeader& header, const QByteArray& payload,
                         const QByteArray& crc);
    // Standard CRC-32 (ISO-HDLC, as zlib computes it).
    static quint32 crc32(const QByteArray& data);

    // Outcome of scanFrame().
    enum class EFrameScan { NO_START, INCOMPLETE, BAD_HEADER, REJECTED, BAD_CRC, FRAME };
    // Looks for the first frame in bytes gathered from a link. Bytes before the first start byte are
    // dropped (all of them when there is none: NO_START). INCOMPLETE: the header or the rest of the
    // frame has not arrived yet. BAD_HEADER: the header checksum is wrong. Otherwise header, payload
    // and frame_size are filled in and the CRC decides between FRAME and BAD_CRC. The frame itself
    // stays at the front of the buffer: the caller removes frame_size bytes or resynchronises.
    // With accept given, a header with a good checksum that accept refuses gives REJECTED at once,
    // before its frame is waited for or its CRC computed (a reader that knows which replies it
    // expects resynchronises in bounded work).
    static EFrameScan scanFrame(QByteArray& buffer, TCommandHeader& header, QByteArray& payload,
                                int& frame_size,
                                const std::function<bool(const TCommandHeader&)>& accept = {});

    TDeviceReply& currentReply() { return _reply; }
    const TDeviceReply& currentReply() const { return _reply; }
    quint16 lastSentCommand() const { return _last_sent_command; }
    quint16 resendBudget() const { return _resend_budget; }
    int receiveBufferSize() const { return _buffer.size(); }
    bool isReplyTimerActive() const { return _reply_timer.isActive(); }
    int replyTimerInterval() const { return _reply_timer.interval(); }
    Qt::TimerType replyTimerType() const { return _reply_timer.timerType(); }

    // Test seam: with a positive value every reply wait lasts this many ms instead of the time-out
    // the caller asked for (the stored state parameters keep the requested value). 0 switches it
    // off. The program never sets it.
    void setReplyTimeoutOverride(int ms) { _reply_timeout_override = ms; }
    int replyTimeoutOverride() const { return _reply_timeout_override; }

public slots:
    // Entry for every chunk of bytes read from the open link.
    void receive(const QByteArray& bytes);
    // Reply time-out.
    void slotTimerReply();
    // A link closed: nothing is coming any more.
    void slotLinkClosed();

signals:
    // A reply is ready in currentReply(): a verified one or a synthetic error reply.
    void signalGotReply();

private:
    MDeviceMessage();
    ~MDeviceMessage() override;

    bool isReceivingState(DMM::EStates state) const;
    void headerStep(int start, int avail);
    void bodyStep(int start, int avail);
    void storeState(const DMM::TStateEvent& event);
    void enterErrorState(const DMM::TStateEvent& event);
    void clearReceived();

    DMM::EStates _state = DMM::EStates::FREE;
    QVector<qint32> _state_params{DMM::DEFAULT_REPLY_TIMEOUT_MS};
    QByteArray _buffer;
    quint16 _last_sent_command = 0xFFFF;
    TDeviceReply _reply;
    QTimer _reply_timer;
    quint16 _resend_budget = 0xFFFF;
    const QVector<DMM::EStates> _receiving_states{DMM::EStates::RECEIVE_REPLY,
                                                  DMM::EStates::RECEIVE_HEADER,
                                                  DMM::EStates::RECEIVE_BODY,
                                                  DMM::EStates::RECEIVE_BUSY};
    int _reply_timeout_override = 0;
};

} // namespace ZData
