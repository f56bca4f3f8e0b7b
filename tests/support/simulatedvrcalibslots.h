#pragma once

// Calibration slots of a simulated VR instrument (type 8): answers the slot commands for the slot
// named in the request's options word, as the instrument does.
//
//   TolvexTest::SimulatedInstrument device;
//   device.enableVRScan(...);
//   TolvexTest::SimulatedVRCalibSlots slots(device);                   // installs the responders
//   slots.setSlot(0, SimulatedVRCalibSlots::ideal(1000000000, 6200000000, 1000));
//   ...
//   QCOMPARE(slots.slot(1).points, 1000);                              // a write stored it
//
// Reads: 0xFCA0 -> 24 bytes, i64 start, stop, points (all 0 for a slot never set); 0xFCA2 (request
// i16 S, i16 L) -> i16 S, i16 L, L x (i8 LO, i8 RF); 0xFCA1 (request i16 S, i16 L) -> f32 S, f32 L,
// L x (OPEN re, im, SHORT re, im, LOAD re, im) as f32. Entries past the tables read as 0.
// Writes (empty replies): 0xFCB0 (i64 start, stop, points) sets the slot's range; 0xFCB2 (i16 S,
// i16 L, i8 table, L x i8) its VCO table entries; 0xFCB1 (i16 S, i16 C, i8 standard, C x (f32 re,
// f32 im)) its standard entries; so a written slot reads back. 0xFCB3 (as 0xFCB2) stores into the
// active tables instead.
// Overrides: setAnnouncedPoints makes range replies announce another point count; truncateReplies
// cuts the next replies of one command short; setPartReplyHead makes the next VCO or data replies
// announce another start and count (their values stay those of the part asked for);
// overwriteDataReplyValues puts another value (a NaN, an infinity) into the next data replies.

#include "tests/support/simulatedinstrument.h"

#include <QByteArray>
#include <QHash>
#include <QVector>
#include <QtGlobal>

#include <complex>
#include <optional>

namespace TolvexTest {

class SimulatedVRCalibSlots
{
public:
    static constexpr int STANDARD_POINTS = 1000;
    static constexpr int VCO_POINTS = 3257;

    struct Slot
    {
        qint64 start_hz = 0;
        qint64 stop_hz = 0;
        qint64 points = 0;
        QVector<std::complex<float>> standards[3]; // OPEN, SHORT, LOAD; STANDARD_POINTS each
        QByteArray tables[2];                      // LO, RF; VCO_POINTS each

        Slot();
    };

    explicit SimulatedVRCalibSlots(SimulatedInstrument& device);

    // OPEN 1, SHORT -1, LOAD 0 at every point; VCO entry i = (i + seed) % 100 in LO and
    // -((i + seed) % 50) in RF.
    static Slot ideal(qint64 start_hz, qint64 stop_hz, qint64 points, int seed = 0);

    void setSlot(quint16 index, const Slot& slot) { _slots.insert(index, slot); }
    Slot& slot(quint16 index) { return _slots[index]; }
    bool hasSlot(quint16 index) const { return _slots.contains(index); }
    void removeSlot(quint16 index) { _slots.remove(index); }
    // The tables the last 0xFCB3 elements made active (LO, RF) and how many arrived.
    const QByteArray& activeTable(int table) const { return _active[table == 1 ? 1 : 0]; }
    int activeSends() const { return _active_sends; }

    // The reply the slots give to frame (and what a write stores); for responders that alter it.
    QByteArray answer(const ReceivedFrame& frame);

    // Range replies announce these points from now on (std::nullopt: the slot's).
    void setAnnouncedPoints(std::optional<qint64> points) { _announced_points = points; }
    // The next `times` replies to command keep only their first `bytes` bytes.
    void truncateReplies(quint16 command, int bytes, int times = 1) { _truncate[command] = {bytes, times}; }
    // The next `times` replies to 0xFCA1 (floats) or 0xFCA2 (16-bit) announce start and count; a
    // truncation of the same reply applies after this.
    void setPartReplyHead(quint16 command, double start, double count, int times = 1)
    {
        _heads[command] = {start, count, times};
    }
    // The next `times` replies to 0xFCA1 (every one when times < 0) carry value in place of their
    // float number index after the head (point i: 6i .. 6i + 5, OPEN re, im, SHORT re, im, LOAD re,
    // im); index < 0 replaces every value.
    void overwriteDataReplyValues(int index, float value, int times = 1)
    {
        _overwrite_index = index;
        _overwrite_value = value;
        _overwrite_times = times;
    }

private:
    struct Truncation
    {
        int bytes = 0;
        int times = 0;
    };

    QByteArray rangeReply(const ReceivedFrame& frame) const;
    QByteArray vcoReply(const ReceivedFrame& frame) const;
    QByteArray dataReply(const ReceivedFrame& frame) const;
    void storeRange(const ReceivedFrame& frame);
    void storeTable(const ReceivedFrame& frame, QByteArray* tables);
    void storeStandard(const ReceivedFrame& frame);

    QHash<quint16, Slot> _slots;
    QByteArray _active[2];
    int _active_sends = 0;
    std::optional<qint64> _announced_points;
    QHash<quint16, Truncation> _truncate;
    struct Head
    {
        double start = 0;
        double count = 0;
        int times = 0;
    };
    void rewriteHead(quint16 command, QByteArray& payload);
    QHash<quint16, Head> _heads;
    int _overwrite_index = 0;
    float _overwrite_value = 0.0f;
    int _overwrite_times = 0;
};

} // namespace TolvexTest
