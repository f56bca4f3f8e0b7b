/*
 * Answers the three calibration read-back commands of a SimulatedInstrument from a table of
 * presets keyed by the request's options word. The constructor registers one responder per command
 * and an options callback for the data reply. Each reply is serialized little-endian with
 * single-precision floats through le(). Range replies report NO_CALIBRATION for a preset index
 * that was never set, whereas VCO and data replies use an empty default preset and so carry zeros.
 * The one-shot or repeating overwrite is applied to data replies after they are built.
 */
#include "tests/support/simulatedcalibpresets.h"

#include <QDataStream>
#include <QIODevice>

namespace TolvexTest {

namespace {

constexpr quint16 READ_CALIB_RANGE = 0xFCA0;
constexpr quint16 READ_CALIB_DATA = 0xFCA1;
constexpr quint16 READ_CALIB_VCO = 0xFCA2;

// Both settings are needed on every stream, because QDataStream defaults to big-endian and to
// double precision even for float.
QDataStream& le(QDataStream& stream)
{
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
    return stream;
}

// Reads i16 start, i16 count and an optional i16 standard. A payload shorter than 6 bytes leaves
// standard at 0, which is OPEN.
void readRequest(const QByteArray& payload, qint16& start, qint16& count, qint16& standard)
{
    QDataStream in(payload);
    le(in);
    start = 0;
    count = 0;
    standard = 0;
    in >> start >> count;
    if (payload.size() >= 6)
        in >> standard;
}

} // namespace

SimulatedCalibPresets::SimulatedCalibPresets(SimulatedInstrument& device)
{
    device.setResponder(READ_CALIB_RANGE, [this](const ReceivedFrame& f) { return rangeReply(f); });
    device.setResponder(READ_CALIB_VCO, [this](const ReceivedFrame& f) { return vcoReply(f); });
    device.setResponder(READ_CALIB_DATA, [this](const ReceivedFrame& f) { return dataReply(f); });
    // The reply options keep the request's high byte and put the named standard in the low byte.
    // For example, request options 0x0203 asking for standard 1, with a callback returning 5, give
    // 0x0205.
    device.setReplyOptions(READ_CALIB_DATA, [this](const ReceivedFrame& f) {
        qint16 start, count, standard;
        readRequest(f.payload, start, count, standard);
        const quint16 asked = quint16(standard);
        const quint16 named = _reply_standard ? _reply_standard(asked) : asked;
        return quint16((f.options & 0xFF00u) | (named & 0xFFu));
    });
}

SimulatedCalibPresets::Preset SimulatedCalibPresets::ideal(qint64 start_hz, qint64 stop_hz, qint64 points)
{
    Preset preset;
    for (int ch = 0; ch < 2; ++ch) {
        preset.start[ch] = start_hz;
        preset.stop[ch] = stop_hz;
        preset.points[ch] = points;
    }
    // standard & 3 keeps any standard inside the four-entry table, so standard 5 reads entry 1,
    // which is -1. The index is ignored.
    preset.value = [](int standard, int) {
        static const float values[4] = {1.0f, -1.0f, 0.0f, 1.0f};
        return std::complex<float>(values[standard & 3], 0.0f);
    };
    // Index 150 gives 50 in table 0 and 0 in table 1.
    preset.vco = [](int table, int index) { return qint8(table == 0 ? index % 100 : -(index % 50)); };
    return preset;
}

QByteArray SimulatedCalibPresets::rangeReply(const ReceivedFrame& frame) const
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    le(out);
    // An unknown preset gives 64 bytes: for each channel, the NO_CALIBRATION marker followed by
    // three zeros.
    if (!_presets.contains(frame.options)) {
        for (int ch = 0; ch < 2; ++ch)
            out << qint64(NO_CALIBRATION) << qint64(0) << qint64(0) << qint64(0);
        return payload;
    }
    const Preset& preset = _presets[frame.options];
    for (int ch = 0; ch < 2; ++ch)
        out << qint64(preset.marker[ch]) << preset.start[ch] << preset.stop[ch] << preset.points[ch];
    return payload;
}

QByteArray SimulatedCalibPresets::vcoReply(const ReceivedFrame& frame) const
{
    qint16 start, count, standard;
    readRequest(frame.payload, start, count, standard);
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    le(out);
    out << start << count;
    // value() yields a default Preset for an unknown index, and its empty vco function makes every
    // entry 0. A count of 0 or below gives only the head.
    const Preset preset = _presets.value(frame.options);
    for (int i = 0; i < count; ++i) {
        const int at = start + i;
        out << (preset.vco ? preset.vco(0, at) : qint8(0)) << (preset.vco ? preset.vco(1, at) : qint8(0));
    }
    return payload;
}

QByteArray SimulatedCalibPresets::dataReply(const ReceivedFrame& frame)
{
    qint16 start, count, standard;
    readRequest(frame.payload, start, count, standard);
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    le(out);
    // start and count are echoed as floats, forming the 8-byte head that overwriteFloats skips.
    out << float(start) << float(count);
    const Preset preset = _presets.value(frame.options);
    for (int i = 0; i < count; ++i) {
        const std::complex<float> v = preset.value ? preset.value(standard, start + i) : std::complex<float>();
        out << v.real() << v.imag();
    }
    // times 0 disables the overwrite, a positive count is used up one reply at a time, and a
    // negative count never runs out. For example, times 2 alters the next two matching replies.
    if (_overwrite.times != 0 && (_overwrite.standard < 0 || _overwrite.standard == standard)) {
        if (_overwrite.times > 0)
            --_overwrite.times;
        overwriteFloats(payload, 8, _overwrite.index, _overwrite.value);
    }
    return payload;
}

} // namespace TolvexTest
