/*
 * Keeps a test-filled port list for the identification manager; availablePorts returns a copy in
 * which a port the application's serial link holds open is also reported busy.
 */
#include "tests/support/listedports.h"

#include "core/managers/dm/serialport.h"

namespace TolvexTest {

void ListedPorts::addInstrument(const QString& port_name, const QString& manufacturer)
{
    ZData::DMI::TPortCandidate port;
    port.port_name = port_name;
    port.vendor_id = VENDOR_ID;
    port.product_id = PRODUCT_ID;
    port.manufacturer = manufacturer;
    _ports.append(port);
}

void ListedPorts::removePort(const QString& port_name)
{
    // Walks backwards so removeAt does not skip the entry after a removed one; every entry with
    // that name goes.
    for (int i = _ports.size() - 1; i >= 0; --i) {
        if (_ports.at(i).port_name == port_name)
            _ports.removeAt(i);
    }
}

void ListedPorts::setBusy(const QString& port_name, bool busy)
{
    for (auto& port : _ports) {
        if (port.port_name == port_name)
            port.busy = busy;
    }
}

QList<ZData::DMI::TPortCandidate> ListedPorts::availablePorts() const
{
    const auto& link = ZData::DM::SerialPort::instance();
    QList<ZData::DMI::TPortCandidate> result = _ports;
    for (auto& port : result) {
        if (link.isOpen() && link.settings().port_name == port.port_name)
            port.busy = true;
    }
    return result;
}

} // namespace TolvexTest
