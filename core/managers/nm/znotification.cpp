/*
 * Packs a category into the top byte and a subtopic into the low 56 bits of one quint64, and reads
 * both back. It also prints keys for logs and hashes them by subtopic alone.
 */
#include "core/managers/nm/znotification.h"

#include <QDebug>

#include <typeinfo>

namespace ZCore {
namespace NM {

// Example: CHARTS (1) with subtopic 2 packs to 0x0100000000000002. A subtopic of
// 0x0100000000000005 loses its top byte and packs the same as subtopic 5.
ZNotification::ZNotification(ECategory category, quint64 subtopic)
    : _packed((static_cast<quint64>(category) << 56) | (subtopic & SUBTOPIC_MASK))
{
}

ZNotification::ZNotification(quint64 packed) : _packed(packed) {}

ZNotification::ECategory ZNotification::getCategory() const
{
    return static_cast<ECategory>(_packed >> 56);
}

quint64 ZNotification::getSubtopic() const
{
    return _packed & SUBTOPIC_MASK;
}

bool ZNotification::hasUndefinedCategory() const
{
    return getCategory() == ECategory::UNDEFINED;
}

QString ZNotification::toString() const
{
    return QStringLiteral("{category: %1, subtopic: %2}")
        .arg(EnumPrinter::toString(getCategory()))
        .arg(getSubtopic());
}

// Keys that differ only in category, or only in subtopic bits above bit 31, hash alike; operator==
// still tells them apart.
uint qHash(const ZNotification& key, uint seed)
{
    return seed ^ static_cast<uint>(key.getSubtopic() & 0xFFFFFFFFu);
}

} // namespace NM
} // namespace ZCore

namespace EnumPrinter {

QString toString(ZCore::NM::ZNotification::ECategory value)
{
    using E = ZCore::NM::ZNotification::ECategory;
    switch (value) {
    case E::APP: return QStringLiteral("ECategory::APP");
    case E::CHARTS: return QStringLiteral("ECategory::CHARTS");
    case E::MANAGER: return QStringLiteral("ECategory::MANAGER");
    case E::SERVICE: return QStringLiteral("ECategory::SERVICE");
    case E::UI: return QStringLiteral("ECategory::UI");
    case E::UNDEFINED: return QStringLiteral("ECategory::UNDEFINED");
    }
    // An out-of-range value, e.g. 7, is printed as "7" after a warning that names the enum type.
    const QString number = QString::number(static_cast<quint8>(value));
    qWarning().noquote() << "EnumPrinter"
                         << QStringLiteral(">> got unknown value of [ %1 ]: %2")
                                .arg(QString::fromLatin1(typeid(E).name()), number);
    return number;
}

} // namespace EnumPrinter
