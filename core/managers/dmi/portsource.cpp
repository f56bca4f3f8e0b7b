/*
 * Turns the serial-port library's port list into TPortCandidates, one per entry and in the same
 * order.
 */
#include "core/managers/dmi/portsource.h"

#include <QSerialPortInfo>

namespace ZData {
namespace DMI {

QList<TPortCandidate> SystemPortSource::availablePorts() const
{
    QList<TPortCandidate> result;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    result.reserve(ports.size());
    for (const QSerialPortInfo& info : ports) {
        TPortCandidate candidate;
        // A null entry keeps the default fields (empty name, ids 0, not busy), so only is_null
        // sets it apart.
        candidate.is_null = info.isNull();
        if (!candidate.is_null) {
            candidate.port_name = info.portName();
            // A missing id becomes 0.
            candidate.vendor_id = info.hasVendorIdentifier() ? info.vendorIdentifier() : 0;
            candidate.product_id = info.hasProductIdentifier() ? info.productIdentifier() : 0;
            candidate.manufacturer = info.manufacturer();
            candidate.busy = info.isBusy();
        }
        result.append(candidate);
    }
    return result;
}

} // namespace DMI
} // namespace ZData
