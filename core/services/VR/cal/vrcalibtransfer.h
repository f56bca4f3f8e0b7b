#pragma once

// Moves VR calibrations between the instrument's calibration slots and the calibration service's
// records (slot 0 holds the factory calibration):
//
//   - initRequestCalibData(): reads the target slot into the target record (the factory record for
//     slot 0, the current calibration otherwise): 0xFCA0 range, 0xFCA2 VCO parts of 501 entries,
//     0xFCA1 data parts of 40 points, then the active-VCO send; signalInitRequestCalibData first
//     (the service clears the current calibration), signalFinishedRequestCalibData last. An empty
//     slot (0 points, a short range reply, more than 1000 points) ends the read at once: slot >= 1
//     with the "nb_err_device_empty_calib_slot" box, slot 0 with the warning
//     ">> factory calibration slot is empty" (the sweep then runs uncorrected);
//   - initSendCalibData(): writes the current calibration, which must be FULL, into the target slot
//     (>= 1): 0xFCB0 range, 0xFCB2 VCO parts of 1002 entries (LO, RF), 0xFCB1 standard parts of
//     124 points (OPEN, SHORT, LOAD); signalInitSendCalibData first, signalFinishedSendCalibData
//     last. Slot 0 or a calibration that is not FULL: the assertion warnings, nothing sent, no
//     signal;
//   - initSendCalibActiveVCO(): sends the target record's VCO tables as the instrument's active
//     ones (0xFCB3); ends with signalFinishedRequestCalibData (it also ends every read).
//
// One sequence at a time: a start while another is under way (isBusy) is refused with the warning
// ">> calibration transfer in progress" and no signal. Every sequence resets the target record's
// transfer cursors and part counters itself; the busy mark is cleared just before the finishing
// signal, so a handler may start the next sequence. abandon() drops a sequence whose link went down.
// Every request carries the target slot in its header options; the payloads are little-endian.
// A VCO or data reply is stored only when its start and count are those of the part asked for and
// it holds every value it announces, each of a data reply a number (no NaN, no infinity); otherwise
// it stores nothing and the part is asked for again, at most PART_RETRIES times. A read whose part never arrives whole fails: the target record is
// cleared (as an empty slot leaves it), no active-VCO send follows, and signalFailedRequestCalibData
// takes the place of signalFinishedRequestCalibData. The target record is FULL (and, for a slot of
// 1 or more, loaded from that slot) only once every point of the slot's range has arrived.
// GUI thread only.

#include "core/services/VNA/cal/acalibtransfer.h"

namespace ZData {
namespace VR {
class SVRCalibration;
namespace CAL {

class VRCalibData;

class VRCalibTransfer : public VNA::CAL::ACalibTransfer
{
    Q_OBJECT

public:
    static constexpr quint16 READ_VCO_PART = 501;
    static constexpr quint16 READ_DATA_PART = 40;
    static constexpr quint16 WRITE_VCO_PART = 1002;
    static constexpr quint16 WRITE_DATA_PART = 124;
    // How often a part whose reply did not answer it is asked for again before the read fails.
    static constexpr int PART_RETRIES = 2;

    explicit VRCalibTransfer(SVRCalibration* vr_calib);
    ~VRCalibTransfer() override;

    QString tag() const override { return QStringLiteral("VRCalibTransfer"); }

    // The current calibration for a slot of 1 or more, the factory calibration for slot 0.
    VRCalibData* getTargetCalibData() const;
    bool isBusy() const { return _busy; }

    void initRequestCalibData();
    void initRequestFactoryCalibData();
    void initSendCalibData();
    // False when refused (another sequence is under way).
    bool initSendCalibActiveVCO();
    // The link went down: the sequence under way is dropped (its late replies are ignored).
    void abandon();

signals:
    void signalInitRequestCalibData();
    void signalFinishedRequestCalibData();
    // A read ended without its data (see above).
    void signalFailedRequestCalibData();
    void signalInitSendCalibData();
    void signalFinishedSendCalibData();

public slots:
    void slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                ZData::TDeviceReply device_reply) override;
    void slotProcessCalibRange(ZData::TDeviceReply device_reply);
    void slotProcessCalibVCO(ZData::TDeviceReply device_reply);
    void slotProcessCalibData(ZData::TDeviceReply device_reply);
    void slotSentCalibRange();
    void slotSentCalibVCO(bool was_sending_active_vco);
    void slotSentCalibData();

private:
    bool refuseWhileBusy();
    // Cursors and part counters of the target record and its VCO back to their start.
    void resetTargetProgress(VRCalibData* target);
    void requestCalibRange();
    void tryRequestCalibVCOPart();
    void tryRequestCalibDataPart();
    void requestCalibDataPart();
    void startActiveVCOSend();
    void sendCalibRange();
    void trySendCalibVCOPart(bool active);
    void sendCalibVCOPart(bool active);
    void trySendCalibDataPart();
    void sendCalibDataPart();
    void finishRequestingCalibData();
    void failRequestingCalibData();
    void finishSendingCalibData();
    // True when the reply (its start, count and the whole values it holds) answers the part asked
    // for; otherwise it asks again or, past the retries, fails the read (announced: the reply's head
    // as the warning shows it).
    bool answersAskedPart(const ZData::TDeviceReply& device_reply, qint64 start, qint64 count, int held,
                          const QString& announced);
    // The reply to the part awaited stores nothing: the part is asked for again or, past the retries,
    // the read fails (what: why, for the warning).
    void refusePart(quint16 command, const QString& what);

    SVRCalibration* _vr_calib = nullptr;
    bool _busy = false;
    // The VCO or data part of the read awaiting its reply, and how often it was asked again.
    quint16 _asked_start = 0;
    quint16 _asked_length = 0;
    int _part_retries = 0;
};

} // namespace CAL
} // namespace VR
} // namespace ZData
