#pragma once

// Records shared by every byte transport (serial and TCP) and by their owners (device links, probes,
// the device connector dialog).

#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace ZData::Transport {

// The configuration a transport is given by configure() and hands back from config().
// A value record: copied in and out, never shared.
struct TTransportConfig
{
    // Carried unchanged through configure()/config(); no transport acts on it. A new transport holds
    // 0; the TCP link's record holds 1.
    quint8 kind = 0;
    // The serial port name (serial transport) or the address of the TCP endpoint: host:port, a bare
    // host, or a URL beginning with "http://" or "https://" (TCP transport).
    QString name;
    // Named settings. Each transport reads the keys it knows; other keys are kept and ignored.
    QVariantMap params;
};

// The state of a transport. Every transport starts DISCONNECTED; configure() and init() bring it back
// there without a signal.
enum class ETransportState : quint8
{
    DISCONNECTED = 0,
    OPENING = 1,
    CONNECTED = 2,
    ERROR = 3
};

} // namespace ZData::Transport

Q_DECLARE_METATYPE(ZData::Transport::TTransportConfig)
Q_DECLARE_METATYPE(ZData::Transport::ETransportState)
