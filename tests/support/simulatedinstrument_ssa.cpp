// The SSA scan personality of the simulated instrument (see simulatedinstrument.h).

#include "tests/support/simulatedinstrument.h"

#include <QDataStream>

namespace TolvexTest {

namespace {

// Sets little-endian byte order and 32-bit floats on the stream and returns it, so one call can
// head a read or write chain; every SSA payload here is read and written in this format.
QDataStream& littleEndian(QDataStream& stream)
{
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
    return stream;
}

} // namespace

void SimulatedInstrument::enableSSAScan(LevelFunction level)
{
    _ssa_scan = true;
    _ssa_level = std::move(level);
    // Type 104, firmware 1.2.1 and this options string make up the SSA personality; a later
    // setOptions call replaces the string.
    setFulltype(104);
    setFirmware(1, 2, 1);
    setOptions(QStringLiteral("SR=24000000,12000000000;PC=1020;BW=1,3,10,30,100,300;RFI=0,-10,-20,-30;"
                              "RFO=-5,-10,-14,-20;RFP=0,1"));
}

SimulatedInstrument::LevelFunction SimulatedInstrument::defaultSSALevel()
{
    // The default level rises linearly with frequency, one unit per 100 MHz from -50 at 0 Hz, so 1
    // GHz gives -40.
    return [](double frequency_hz) { return float(-50.0 + frequency_hz / 1e8); };
}

SimulatedInstrument::SSAScanRequest SimulatedInstrument::parseSSAScanRequest(const ReceivedFrame& frame)
{
    SSAScanRequest request;
    request.options = frame.options;
    // The raw payload size is kept beside the parsed fields, so a test can check a short or long
    // request even when the fields came out wrong.
    request.length = frame.payload.size();
    QDataStream stream(frame.payload);
    littleEndian(stream) >> request.start_hz >> request.stop_hz >> request.count >> request.bw_index
        >> request.scan_mode >> request.rfi_index;
    return request;
}

SimulatedInstrument::SSAGeneratorRequest SimulatedInstrument::parseSSAGeneratorRequest(const ReceivedFrame& frame)
{
    SSAGeneratorRequest request;
    request.options = frame.options;
    request.length = frame.payload.size();
    QDataStream stream(frame.payload);
    littleEndian(stream) >> request.target_hz >> request.rfo_index >> request.mode;
    return request;
}

QByteArray SimulatedInstrument::ssaScanPayload(const ReceivedFrame& frame)
{
    const SSAScanRequest request = parseSSAScanRequest(frame);
    // Every request is logged, and each reply consumes at most one queued edit, taken in queue
    // order.
    _ssa_requests.append(request);
    const SSAReplyEdit edit = _ssa_reply_edits.isEmpty() ? SSAReplyEdit() : _ssa_reply_edits.takeFirst();
    // The point count is the edit's own count if it has one, else the reply-point override, else
    // the count the request asked for; a negative result becomes 0.
    const int n = qMax(0, edit.points.value_or(_ssa_reply_points.value_or(request.count)));
    QVector<double> frequencies(n);
    QVector<float> levels(n);
    for (int i = 0; i < n; ++i) {
        // Points are evenly spaced from start, and stop itself is not reached: start 0, stop 1000,
        // n 4 gives 0, 250, 500, 750.
        frequencies[i] = double(request.start_hz) + i * double(request.stop_hz - request.start_hz) / n;
        levels[i] = _ssa_level ? _ssa_level(frequencies[i]) : 0.0f;
    }
    // An edit whose index falls outside the n points changes nothing.
    if (edit.index >= 0 && edit.index < n) {
        if (edit.frequency_hz)
            frequencies[edit.index] = *edit.frequency_hz;
        if (edit.level)
            levels[edit.index] = *edit.level;
    }
    QByteArray out;
    {
        QDataStream stream(&out, QIODevice::WriteOnly);
        littleEndian(stream);
        // The reply holds all n frequencies as float MHz, then all n levels, then _ssa_extra_bytes
        // zero bytes (none when that is negative).
        for (double f : frequencies)
            stream << float(f / 1e6);
        for (float level : levels)
            stream << level;
    }
    out.append(QByteArray(qMax(0, _ssa_extra_bytes), '\0'));
    return out;
}

} // namespace TolvexTest
