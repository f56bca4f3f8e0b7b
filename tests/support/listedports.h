#pragma once

// A port list for the identification manager (ZData::MDeviceID), filled by the test: the platform
// does not list pseudo-terminals and they carry no USB ids.
//
//   auto ports = std::make_shared<TolvexTest::ListedPorts>();
//   ports->addInstrument(device.slavePath());             // 0483:5740, "STMicroelectronics"
//   ports->add({false, "/dev/pts/9", 0x0483, 0x5741, "STMicro", false});
//   ZData::MDeviceID::instance().setPortSource(ports);
//
// Like the platform, it reports a port busy while the application's serial link holds it open,
// besides the ports marked busy.

#include "core/managers/dmi/portsource.h"

#include <QList>

namespace TolvexTest {

class ListedPorts : public ZData::DMI::IPortSource
{
public:
    static constexpr quint16 VENDOR_ID = 0x0483;
    static constexpr quint16 PRODUCT_ID = 0x5740;

    void add(const ZData::DMI::TPortCandidate& port) { _ports.append(port); }
    // A port that passes every filter.
    void addInstrument(const QString& port_name,
                       const QString& manufacturer = QStringLiteral("STMicroelectronics"));
    void clear() { _ports.clear(); }
    void removePort(const QString& port_name);
    void setBusy(const QString& port_name, bool busy);

    QList<ZData::DMI::TPortCandidate> availablePorts() const override;

private:
    QList<ZData::DMI::TPortCandidate> _ports;
};

} // namespace TolvexTest
