// The DLT scan personality of the simulated instrument (see simulatedinstrument.h).

#include "tests/support/simulatedinstrument.h"

#include <QtEndian>

#include <cstring>

namespace TolvexTest {

SimulatedInstrument::ScalarFunction SimulatedInstrument::defaultReflected()
{
    return [](quint64) { return 0.01f; };
}

SimulatedInstrument::ScalarFunction SimulatedInstrument::defaultIncident()
{
    return [](quint64) { return 0.001f; };
}

SimulatedInstrument::ScalarFunction SimulatedInstrument::defaultTransmitted()
{
    return [](quint64 f) { return float(double(f) / 1e10); };
}

void SimulatedInstrument::enableDLTScan(ScalarFunction reflected, ScalarFunction incident, ScalarFunction transmitted)
{
    _dlt_scan = true;
    _dlt_channels[0] = std::move(reflected);
    _dlt_channels[1] = std::move(incident);
    _dlt_channels[2] = std::move(transmitted);
}

SimulatedInstrument::DLTScanRequest SimulatedInstrument::parseDLTScanRequest(const ReceivedFrame& frame)
{
    DLTScanRequest request;
    request.options = frame.options;
    for (int i = 0; i < int(frame.options) && 8 * i + 8 <= frame.payload.size(); ++i)
        request.frequencies.append(qFromLittleEndian<quint64>(frame.payload.constData() + 8 * i));
    return request;
}

QByteArray SimulatedInstrument::dltScanPayload(const ReceivedFrame& frame)
{
    const DLTScanRequest request = parseDLTScanRequest(frame);
    _dlt_requests.append(request);
    QByteArray out;
    out.reserve(12 * request.frequencies.size());
    for (quint64 f : request.frequencies) {
        for (const ScalarFunction& channel : _dlt_channels) {
            const float value = channel ? channel(f) : 0.0f;
            quint32 bits = 0;
            std::memcpy(&bits, &value, sizeof(bits));
            char bytes[4];
            qToLittleEndian<quint32>(bits, bytes);
            out.append(bytes, 4);
        }
    }
    return out;
}

} // namespace TolvexTest
