#pragma once

// Where the identification manager learns which serial ports exist. The program uses
// SystemPortSource (the serial-port library's enumeration); tests install a source of their own,
// since pseudo-terminals are neither listed by the library nor carry USB ids.
//
// A source returns one TPortCandidate per port, in enumeration order, with what the manager's
// filters look at: the USB vendor and product ids (0 when the port has none), the manufacturer
// text and whether the platform reports the port busy.

#include <QList>
#include <QString>
#include <QtGlobal>

namespace ZData {
namespace DMI {

struct TPortCandidate
{
    // A port the platform could not describe (the library's null port information).
    bool is_null = false;
    // The name the port is opened by.
    QString port_name;
    quint16 vendor_id = 0;
    quint16 product_id = 0;
    QString manufacturer;
    // Held open by another process or by this application.
    bool busy = false;
};

class IPortSource
{
public:
    virtual ~IPortSource() = default;
    virtual QList<TPortCandidate> availablePorts() const = 0;
};

// The serial ports the platform lists.
class SystemPortSource : public IPortSource
{
public:
    QList<TPortCandidate> availablePorts() const override;
};

} // namespace DMI
} // namespace ZData
