// The DLT scan personality of the simulated instrument (see simulatedinstrument.h).

#include "tests/support/simulatedinstrument.h"

#include <QtEndian>

#include <algorithm>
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

// Channel functions are kept in order REFLECTED, INCIDENT, TRANSMITTED, and dltScanPayload writes
// them in that index order within each record. A channel left empty writes 0.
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
    // Reads at most `options` frequencies and stops when the payload runs out. For example,
    // options 3 with a 20-byte payload yields two frequencies, and the reply then has two records.
    for (int i = 0; i < int(frame.options) && 8 * i + 8 <= frame.payload.size(); ++i)
        request.frequencies.append(qFromLittleEndian<quint64>(frame.payload.constData() + 8 * i));
    return request;
}

void SimulatedInstrument::damageDLTScanReplies(const DLTReplyDamage& damage, int times)
{
    // A count of zero or below queues nothing, unlike addFault, where a negative count means every
    // request.
    if (times > 0)
        _dlt_damages.append(qMakePair(damage, times));
}

QByteArray SimulatedInstrument::dltScanPayload(const ReceivedFrame& frame)
{
    const DLTScanRequest request = parseDLTScanRequest(frame);
    _dlt_requests.append(request);
    DLTReplyDamage damage;
    // Only the front entry applies. Its count drops by one per reply, and it is removed at zero,
    // so later damage waits its turn.
    if (!_dlt_damages.isEmpty()) {
        damage = _dlt_damages.first().first;
        if (--_dlt_damages.first().second == 0)
            _dlt_damages.removeFirst();
    }
    // The announced count travels as the reply's options word, not in the payload.
    if (damage.announced)
        _built_in_options = *damage.announced;
    // Negative record counts become 0. Records past the request reuse its last frequency: with two
    // frequencies and records 4, the records use f0, f1, f1, f1. A request with no frequencies
    // uses f = 0 for every record.
    const int records = std::max(0, damage.records.value_or(request.frequencies.size()));
    QByteArray out;
    out.reserve(12 * records);
    for (int i = 0; i < records; ++i) {
        const quint64 f = request.frequencies.isEmpty()
                              ? 0
                              : request.frequencies.at(std::min(i, int(request.frequencies.size()) - 1));
        for (int k = 0; k < 3; ++k) {
            const ScalarFunction& channel = _dlt_channels[k];
            float value = channel ? channel(f) : 0.0f;
            if (damage.value && damage.record == i && damage.channel == k)
                value = *damage.value;
            quint32 bits = 0;
            // Copying the bit pattern lets NaN and infinity reach the wire unchanged, written
            // little-endian.
            std::memcpy(&bits, &value, sizeof(bits));
            char bytes[4];
            qToLittleEndian<quint32>(bits, bytes);
            out.append(bytes, 4);
        }
    }
    return out;
}

} // namespace TolvexTest
