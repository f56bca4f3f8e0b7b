#pragma once

// Reads one calibration preset out of a PR instrument (preset 0 is the factory calibration) into the
// calibration service's data: the ranges of both channels (0xFCA0), the VCO tables (0xFCA2), then
// the standards part by part (0xFCA1: OPEN, SHORT, LOAD over range 0, THROUGH over range 1), all
// through the command queue behind whatever is queued. Preset 0 fills the factory data, any other
// preset the current data. Progress lives in the target data (cursors, part counter).
//
// signalInitRequestCalibData when a read-back starts; signalFinishedRequestCalibData when it ends,
// complete or refused (a preset without calibration, after the warning box);
// signalFailedRequestCalibData instead when a VCO or data reply holds fewer values than it announces:
// that reply stores nothing and the rest of the read-back is dropped. A data reply carrying a value
// that is not a number (NaN, an infinity) stores nothing either: its part is asked for again, at most
// PART_RETRIES times, and then the read-back fails the same way.

#include "core/common/tdevicereply.h"
#include "core/services/VNA/cal/acalibtransfer.h"

#include <QHash>
#include <QtGlobal>

#include <memory>

namespace ZData {
namespace DM {
class CommandQueueElem;
}
namespace PR {
class SPRCalibration;
namespace CAL {

class PRCalibData;

class PRCalibTransfer : public VNA::CAL::ACalibTransfer
{
    Q_OBJECT

public:
    static constexpr quint64 NO_CALIBRATION_MARKER = 0xDEADBEEFull;
    static constexpr quint16 VCO_PART_SIZE = 2037;
    static constexpr quint16 DATA_PART_SIZE = 508;
    // How often a data part whose reply held a value that is not a number is asked for again.
    static constexpr int PART_RETRIES = 2;

    explicit PRCalibTransfer(SPRCalibration* pr_calib);
    ~PRCalibTransfer() override;

    QString tag() const override;

    void initRequestCalibData();
    void initRequestFactoryCalibData();
    // The current calibration as it was when the running (or last) read-back started, loaded source
    // included; null before the first read-back. A failed preset read puts it back in use.
    const PRCalibData* calibrationInUseBeforeRead() const { return _in_use_before_read.get(); }

signals:
    void signalInitRequestCalibData();
    void signalFinishedRequestCalibData();
    void signalFailedRequestCalibData();

public slots:
    void slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                ZData::TDeviceReply device_reply) override;
    void slotProcessCalibRange(ZData::TDeviceReply device_reply);
    void slotProcessCalibVCO(ZData::TDeviceReply device_reply);
    void slotProcessCalibData(ZData::TDeviceReply device_reply);

private:
    PRCalibData* targetData() const;
    void tryRequestCalibVCOPart();
    void requestCalibVCOPart(quint16 options);
    void requestNextDataParts();
    void requestCalibDataPart(quint8 channel);
    bool holdsAnnounced(const ZData::TDeviceReply& device_reply, int head_size, int value_size, int count);
    // True when every value of the data reply is a number; otherwise its part (start, count,
    // standard) is asked for again or, past the retries, the read-back fails.
    bool holdsNumbers(const ZData::TDeviceReply& device_reply, quint16 start, quint16 count, quint8 standard);

    SPRCalibration* _pr_calib = nullptr;
    bool _failed = false; // the running read-back met a short reply: later replies are ignored
    // How often each data part (standard << 16 | start) of the running read-back was asked again.
    QHash<quint32, int> _part_retries;
    std::unique_ptr<PRCalibData> _in_use_before_read;
};

} // namespace CAL
} // namespace PR
} // namespace ZData
