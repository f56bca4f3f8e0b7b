#pragma once

// The key of a notification on the bus (ZCore::MNotify): a category and a 56-bit subtopic chosen
// by the sending subsystem, packed into one quint64 as (category << 56) | subtopic.

#include <QString>
#include <QtGlobal>

namespace ZCore {
namespace NM {

class ZNotification
{
public:
    enum class ECategory : quint8 {
        APP = 0,
        CHARTS = 1,
        MANAGER = 2,
        SERVICE = 3,
        UI = 4,
        UNDEFINED = 255,
    };

    static constexpr quint64 SUBTOPIC_MASK = 0x00FFFFFFFFFFFFFFull;
    static constexpr quint64 INVALID_PACKED = 0xFFFFFFFFFFFFFFFFull;

    // The invalid key (category UNDEFINED, every subtopic bit set).
    ZNotification() = default;
    // Bits 56 to 63 of the subtopic are dropped.
    ZNotification(ECategory category, quint64 subtopic);
    explicit ZNotification(quint64 packed);

    ECategory getCategory() const;
    quint64 getSubtopic() const;
    quint64 toPacked() const { return _packed; }

    bool hasUndefinedCategory() const;
    // Only the all-ones packed form is invalid.
    bool isInvalid() const { return _packed == INVALID_PACKED; }

    bool operator==(const ZNotification& other) const { return _packed == other._packed; }
    bool operator!=(const ZNotification& other) const { return _packed != other._packed; }

    // "{category: ECategory::CHARTS, subtopic: 2}"
    QString toString() const;

private:
    quint64 _packed = INVALID_PACKED;
};

// seed XOR the low 32 bits of the subtopic; the category does not enter the hash.
uint qHash(const ZNotification& key, uint seed = 0);

} // namespace NM
} // namespace ZCore

namespace EnumPrinter {
// "ECategory::APP" …; an unknown value prints as its number after the printers' warning.
QString toString(ZCore::NM::ZNotification::ECategory value);
} // namespace EnumPrinter
