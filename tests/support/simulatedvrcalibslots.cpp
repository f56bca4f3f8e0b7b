/*
 * Simulates a VR instrument's calibration slots. The constructor makes answer the responder for
 * seven slot commands; answer sends reads to rangeReply, vcoReply and dataReply and writes to
 * storeRange, storeTable and storeStandard, each using the frame's options word as the slot index.
 * Slots sit in one hash shared by the test accessors and the responders, so a slot written over
 * the link reads back and a test can preload one with setSlot. Once a reply is built, answer
 * applies the pending overrides in a fixed order: data value overwrite, head rewrite, truncation.
 * The responders capture this, so the object must outlive their use.
 */
#include "tests/support/simulatedvrcalibslots.h"

#include <QDataStream>
#include <QIODevice>

namespace TolvexTest {

namespace {

// Read commands are 0xFCAx and write commands 0xFCBx, with the same low digit for range, data and
// VCO.
constexpr quint16 READ_RANGE = 0xFCA0;
constexpr quint16 READ_DATA = 0xFCA1;
constexpr quint16 READ_VCO = 0xFCA2;
constexpr quint16 WRITE_RANGE = 0xFCB0;
constexpr quint16 WRITE_DATA = 0xFCB1;
constexpr quint16 WRITE_VCO = 0xFCB2;
constexpr quint16 SEND_ACTIVE_VCO = 0xFCB3;

QDataStream& le(QDataStream& stream)
{
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
    return stream;
}

// The part a read request names: i16 start, i16 length.
void readPartRequest(const QByteArray& request, qint16& start, qint16& length)
{
    // A payload too short to hold both fields yields start and length of 0.
    QDataStream in(request);
    le(in);
    start = 0;
    length = 0;
    in >> start >> length;
}

} // namespace

SimulatedVRCalibSlots::Slot::Slot()
{
    // Each slot starts with three zeroed standards of STANDARD_POINTS and two zeroed VCO tables,
    // so a slot created by a partial write still reads back at full size.
    for (auto& standard : standards)
        standard.fill(std::complex<float>(), STANDARD_POINTS);
    for (auto& table : tables)
        table.fill('\0', VCO_POINTS);
}

SimulatedVRCalibSlots::SimulatedVRCalibSlots(SimulatedInstrument& device)
{
    // The active tables start as VCO_POINTS zero bytes, so activeTable has its full size before
    // any 0xFCB3 frame arrives.
    _active[0].fill('\0', VCO_POINTS);
    _active[1].fill('\0', VCO_POINTS);
    for (const quint16 command : {READ_RANGE, READ_DATA, READ_VCO, WRITE_RANGE, WRITE_DATA, WRITE_VCO, SEND_ACTIVE_VCO})
        device.setResponder(command, [this](const ReceivedFrame& frame) { return answer(frame); });
}

// LOAD (standards[2]) keeps the constructor's zeros. The seed shifts both tables: with seed 3,
// LO[0] is 3, RF[0] is -3, and LO[97] is 0 because (97 + 3) % 100 is 0.
SimulatedVRCalibSlots::Slot SimulatedVRCalibSlots::ideal(qint64 start_hz, qint64 stop_hz, qint64 points, int seed)
{
    Slot slot;
    slot.start_hz = start_hz;
    slot.stop_hz = stop_hz;
    slot.points = points;
    slot.standards[0].fill(std::complex<float>(1.0f, 0.0f));
    slot.standards[1].fill(std::complex<float>(-1.0f, 0.0f));
    for (int i = 0; i < VCO_POINTS; ++i) {
        slot.tables[0][i] = char(qint8((i + seed) % 100));
        slot.tables[1][i] = char(qint8(-((i + seed) % 50)));
    }
    return slot;
}

QByteArray SimulatedVRCalibSlots::answer(const ReceivedFrame& frame)
{
    QByteArray payload;
    switch (frame.command) {
    case READ_RANGE:
        payload = rangeReply(frame);
        break;
    case READ_VCO:
        payload = vcoReply(frame);
        break;
    case READ_DATA:
        payload = dataReply(frame);
        break;
    case WRITE_RANGE:
        storeRange(frame);
        break;
    case WRITE_VCO:
        // operator[] creates a zeroed slot for an unknown index, so a VCO write alone makes the
        // slot exist.
        storeTable(frame, _slots[frame.options].tables);
        break;
    case SEND_ACTIVE_VCO:
        storeTable(frame, _active);
        // Every 0xFCB3 frame is counted, including one that storeTable drops for a bad table
        // number.
        ++_active_sends;
        break;
    case WRITE_DATA:
        storeStandard(frame);
        break;
    default:
        break;
    }
    // A positive count goes down once per data reply; a negative one never reaches 0, so every
    // data reply is overwritten. Offset 8 skips the two float head fields.
    if (frame.command == READ_DATA && _overwrite_times != 0) {
        if (_overwrite_times > 0)
            --_overwrite_times;
        overwriteFloats(payload, 8, _overwrite_index, _overwrite_value);
    }
    // The head is rewritten before truncation, so a truncated reply still carries the rewritten
    // head.
    rewriteHead(frame.command, payload);
    auto it = _truncate.find(frame.command);
    // Write commands have empty replies, and truncating an empty reply leaves it empty.
    if (it != _truncate.end() && it->times > 0) {
        payload.truncate(it->bytes);
        if (--it->times == 0)
            _truncate.erase(it);
    }
    return payload;
}

void SimulatedVRCalibSlots::rewriteHead(quint16 command, QByteArray& payload)
{
    auto it = _heads.find(command);
    // Only the two part reads have a head: data replies announce floats (8 bytes), VCO replies
    // 16-bit integers (4 bytes). replace overwrites just those leading bytes and leaves the values
    // alone.
    if (it == _heads.end() || it->times <= 0 || (command != READ_DATA && command != READ_VCO))
        return;
    QByteArray head;
    QDataStream out(&head, QIODevice::WriteOnly);
    le(out);
    if (command == READ_DATA)
        out << float(it->start) << float(it->count);
    else
        out << qint16(it->start) << qint16(it->count);
    payload.replace(0, head.size(), head);
    if (--it->times == 0)
        _heads.erase(it);
}

QByteArray SimulatedVRCalibSlots::rangeReply(const ReceivedFrame& frame) const
{
    // value() gives a default slot for an unknown index, and known then forces its range to 0;
    // _announced_points replaces the point count even for an unknown slot.
    const Slot slot = _slots.value(frame.options);
    const bool known = _slots.contains(frame.options);
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    le(out);
    out << (known ? slot.start_hz : 0) << (known ? slot.stop_hz : 0)
        << _announced_points.value_or(known ? slot.points : 0);
    return payload;
}

QByteArray SimulatedVRCalibSlots::vcoReply(const ReceivedFrame& frame) const
{
    qint16 start = 0;
    qint16 length = 0;
    readPartRequest(frame.payload, start, length);
    const Slot slot = _slots.value(frame.options);
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    le(out);
    out << start << length;
    // Entries outside 0 .. VCO_POINTS - 1 read as 0, so start -2 with length 4 returns two zero
    // pairs and then entries 0 and 1, each as LO then RF.
    for (int i = 0; i < length; ++i) {
        const int at = start + i;
        const bool inside = at >= 0 && at < VCO_POINTS;
        out << qint8(inside ? slot.tables[0].at(at) : 0) << qint8(inside ? slot.tables[1].at(at) : 0);
    }
    return payload;
}

QByteArray SimulatedVRCalibSlots::dataReply(const ReceivedFrame& frame) const
{
    qint16 start = 0;
    qint16 length = 0;
    readPartRequest(frame.payload, start, length);
    const Slot slot = _slots.value(frame.options);
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    le(out);
    // The head is echoed as floats even though the request gave 16-bit values; each point then
    // takes 24 bytes: OPEN, SHORT, LOAD as re, im pairs.
    out << float(start) << float(length);
    for (int i = 0; i < length; ++i) {
        const int at = start + i;
        for (const auto& standard : slot.standards) {
            const std::complex<float> v = at >= 0 && at < standard.size() ? standard.at(at) : std::complex<float>();
            out << v.real() << v.imag();
        }
    }
    return payload;
}

void SimulatedVRCalibSlots::storeRange(const ReceivedFrame& frame)
{
    QDataStream in(frame.payload);
    le(in);
    // operator[] creates the slot if needed, so a range write alone makes it exist; a short
    // payload sets the missing fields to 0.
    Slot& slot = _slots[frame.options];
    in >> slot.start_hz >> slot.stop_hz >> slot.points;
}

void SimulatedVRCalibSlots::storeTable(const ReceivedFrame& frame, QByteArray* tables)
{
    QDataStream in(frame.payload);
    le(in);
    qint16 start = 0;
    qint16 length = 0;
    qint8 table = 0;
    in >> start >> length >> table;
    // Any table number other than 0 or 1 drops the whole frame. Entries outside the table are
    // skipped, but their bytes are still read so the entries after them stay aligned.
    if (table != 0 && table != 1)
        return;
    for (int i = 0; i < length; ++i) {
        qint8 v = 0;
        in >> v;
        const int at = start + i;
        if (at >= 0 && at < VCO_POINTS)
            tables[table][at] = char(v);
    }
}

void SimulatedVRCalibSlots::storeStandard(const ReceivedFrame& frame)
{
    QDataStream in(frame.payload);
    le(in);
    qint16 start = 0;
    qint16 count = 0;
    qint8 standard = 0;
    in >> start >> count >> standard;
    // Only standards 0 to 2 are accepted. Positions outside the vector are read and skipped, which
    // keeps later pairs aligned.
    if (standard < 0 || standard > 2)
        return;
    QVector<std::complex<float>>& values = _slots[frame.options].standards[standard];
    for (int i = 0; i < count; ++i) {
        float re = 0.0f;
        float im = 0.0f;
        in >> re >> im;
        const int at = start + i;
        if (at >= 0 && at < values.size())
            values[at] = std::complex<float>(re, im);
    }
}

} // namespace TolvexTest
