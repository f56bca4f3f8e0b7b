// The VR scan personality of the simulated instrument (see simulatedinstrument.h).

#include "tests/support/simulatedinstrument.h"

#include <QtEndian>

#include <cstring>

namespace TolvexTest {

namespace {

// Appends the float's bit pattern as 4 little-endian bytes; memcpy copies the bits without reading
// a float through an integer pointer.
void putFloat(QByteArray& out, float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    char bytes[4];
    qToLittleEndian<quint32>(bits, bytes);
    out.append(bytes, 4);
}

} // namespace

void SimulatedInstrument::enableVRScan(ChannelFunction s11)
{
    _vr_scan = true;
    _vr_s11 = std::move(s11);
    // Type 8 with firmware 2.2.0 is the VR personality; s11 supplies the complex value at each
    // requested frequency.
    setFulltype(8);
    setFirmware(2, 2, 0);
}

QByteArray SimulatedInstrument::vrScanPayload(const ReceivedFrame& frame)
{
    const VRScanRequest request = parsePRScanRequest(frame);
    _vr_requests.append(request);
    QByteArray out;
    // The reply is a float point count (announcedCount may replace the number of requested
    // frequencies), a float 0, then real and imaginary parts per frequency (0 when no s11 function
    // is set), after which overwriteValues applies any pending value overrides.
    putFloat(out, announcedCount(_vr_announced_count, _vr_announced_times, request.frequencies.size()));
    putFloat(out, 0.0f);
    for (quint64 f : request.frequencies) {
        const std::complex<float> v = _vr_s11 ? _vr_s11(f) : std::complex<float>();
        putFloat(out, v.real());
        putFloat(out, v.imag());
    }
    overwriteValues(out);
    return out;
}

} // namespace TolvexTest
