// The PR scan personality of the simulated instrument (see simulatedinstrument.h).

#include "tests/support/simulatedinstrument.h"

#include <QtEndian>

#include <cstring>

namespace TolvexTest {

namespace {

// Appends the float's raw IEEE bits as 4 little-endian bytes, so NaN and infinity pass unchanged.
void putFloat(QByteArray& out, float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    char bytes[4];
    qToLittleEndian<quint32>(bits, bytes);
    out.append(bytes, 4);
}

} // namespace

SimulatedInstrument::ChannelFunction SimulatedInstrument::defaultS11()
{
    return [](quint64 f) { return std::complex<float>(float(double(f) / 1e10), 0.5f); };
}

SimulatedInstrument::ChannelFunction SimulatedInstrument::defaultS21()
{
    return [](quint64 f) { return std::complex<float>(0.25f, float(-double(f) / 1e10)); };
}

// A positive `times` counts down, and the override is dropped when it reaches zero; zero or below
// keeps it for every reply. With count 5 and times 2, two replies announce 5 and the third
// announces the requested count.
float SimulatedInstrument::announcedCount(std::optional<float>& count, int& times, int requested)
{
    const float announced = count.value_or(float(requested));
    if (times > 0 && --times == 0)
        count.reset();
    return announced;
}

void SimulatedInstrument::overwriteValues(QByteArray& reply)
{
    if (_scan_value_times <= 0)
        return;
    --_scan_value_times;
    QByteArray bytes;
    putFloat(bytes, _scan_value);
    // Offsets start at 8 to skip the count and the zero float, so index 0 is offset 8. With
    // options 0, index 3 is offset 20, the imaginary part of the first S21 value. An index past
    // the end changes nothing.
    for (int offset = 8; offset + 4 <= reply.size(); offset += 4)
        if (_scan_value_index < 0 || offset == 8 + 4 * _scan_value_index)
            reply.replace(offset, 4, bytes);
}

void SimulatedInstrument::enablePRScan(ChannelFunction s11, ChannelFunction s21)
{
    _pr_scan = true;
    _pr_s11 = std::move(s11);
    _pr_s21 = std::move(s21);
}

SimulatedInstrument::PRScanRequest SimulatedInstrument::parsePRScanRequest(const ReceivedFrame& frame)
{
    PRScanRequest request;
    request.options = frame.options;
    // A payload shorter than 2 bytes gives no frequencies and bandwidth index 0.
    if (frame.payload.size() >= 2) {
        request.bandwidth_idx = quint8(frame.payload.at(0));
        const int n = quint8(frame.payload.at(1));
        // n is one byte, so at most 255. Frequencies start at byte 2, 8 bytes each, and parsing
        // stops where the payload ends.
        for (int i = 0; i < n && 2 + 8 * i + 8 <= frame.payload.size(); ++i)
            request.frequencies.append(quint64(qFromLittleEndian<qint64>(frame.payload.constData() + 2 + 8 * i)));
    }
    return request;
}

QByteArray SimulatedInstrument::prScanPayload(const ReceivedFrame& frame)
{
    const PRScanRequest request = parsePRScanRequest(frame);
    _pr_requests.append(request);
    QByteArray out;
    // The default count is the number of frequencies actually parsed, not the byte n.
    putFloat(out, announcedCount(_pr_announced_count, _pr_announced_times, request.frequencies.size()));
    putFloat(out, 0.0f);
    for (quint64 f : request.frequencies) {
        // Options 1 gives S11 only, options 2 gives S21 only, and any other value gives S11 then
        // S21 per frequency.
        if (request.options != 2) {
            const std::complex<float> v = _pr_s11 ? _pr_s11(f) : std::complex<float>();
            putFloat(out, v.real());
            putFloat(out, v.imag());
        }
        if (request.options != 1) {
            const std::complex<float> v = _pr_s21 ? _pr_s21(f) : std::complex<float>();
            putFloat(out, v.real());
            putFloat(out, v.imag());
        }
    }
    // Values are overwritten before truncation, so a cut can drop the overwritten float.
    // QByteArray::truncate leaves shorter payloads whole.
    overwriteValues(out);
    if (_pr_truncate_times > 0) {
        --_pr_truncate_times;
        out.truncate(_pr_truncate_bytes);
    }
    return out;
}

} // namespace TolvexTest
