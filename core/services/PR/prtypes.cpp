/*
 * Sets the per-request scan limits from the connected device type and prints PR enum values for
 * logs. updateScanLimits writes the three shared globals, and the single-channel limit derives the
 * both-channel one. Each toString maps the named enumerators to fixed text and sends any other
 * value through one helper that warns and returns the number.
 */
#include "core/services/PR/prtypes.h"

#include <QDebug>
#include <typeinfo>

namespace ZData {
namespace PR {

qint32 scan_packet_size = 0;
qint32 scan_points_limit = 0;
qint32 scan_points_limit_both = 0;

void updateScanLimits(quint16 device_type)
{
    // Known types set the packet size and the point limit together; any other type derives the
    // limit from whatever packet size is already held.
    switch (device_type) {
    case 23: // LINNET
        scan_packet_size = 512;
        scan_points_limit = 63;
        break;
    case 100: // PLOVER_1
    case 107: // PLOVER_1M
        scan_packet_size = 4079;
        scan_points_limit = 509;
        break;
    default:
        // Two one-byte header fields, then 8 bytes per frequency.
        scan_points_limit = (scan_packet_size - 2) / 8;
        // C++ division truncates toward zero, so a negative numerator with a remainder is stepped
        // down by one. With the size still 0, (0 - 2) / 8 is 0 and -2 % 8 is -2, so the limit ends
        // at -1.
        if (scan_packet_size - 2 < 0 && (scan_packet_size - 2) % 8 != 0)
            scan_points_limit -= 1; // floor, also below zero
        break;
    }
    // Half the single-channel limit, truncated: 63 gives 31, 509 gives 254, -1 gives 0.
    scan_points_limit_both = scan_points_limit / 2;
}

} // namespace PR
} // namespace ZData

namespace EnumPrinter {

namespace {

template <typename E>
QString unknownValue(E value)
{
    using U = std::underlying_type_t<E>;
    // The number goes through the underlying type; typeid's name is implementation-defined and may
    // be mangled.
    const QString number = QString::number(static_cast<U>(value));
    qWarning().noquote() << "EnumPrinter"
                         << QStringLiteral(">> got unknown value of [ %1 ]: %2")
                                .arg(QString::fromLatin1(typeid(E).name()), number);
    return number;
}

} // namespace

QString toString(ZData::PR::EPRScanChannels channel)
{
    using ZData::PR::EPRScanChannels;
    switch (channel) {
    case EPRScanChannels::S11_S21:
        return QStringLiteral("S11, S21");
    case EPRScanChannels::S11:
        return QStringLiteral("S11");
    case EPRScanChannels::S21:
        return QStringLiteral("S21");
    }
    // Reached only by values outside the named enumerators, since the switch has no default.
    return unknownValue(channel);
}

QString toString(ZData::PR::CAL::EPRCalibrationType type)
{
    using ZData::PR::CAL::EPRCalibrationType;
    switch (type) {
    case EPRCalibrationType::FACTORY:
        return QStringLiteral("EPRCalibrationType::FACTORY");
    case EPRCalibrationType::OPEN:
        return QStringLiteral("EPRCalibrationType::OPEN");
    case EPRCalibrationType::SHORT:
        return QStringLiteral("EPRCalibrationType::SHORT");
    case EPRCalibrationType::LOAD:
        return QStringLiteral("EPRCalibrationType::LOAD");
    case EPRCalibrationType::BASIC:
        return QStringLiteral("EPRCalibrationType::BASIC");
    case EPRCalibrationType::THROUGH:
        return QStringLiteral("EPRCalibrationType::THROUGH");
    case EPRCalibrationType::FULL:
        return QStringLiteral("EPRCalibrationType::FULL");
    }
    // Combined masks such as 3, 5 or 6 land here and print as their number.
    return unknownValue(type);
}

} // namespace EnumPrinter
