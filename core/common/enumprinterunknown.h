#pragma once

// The unknown-value rule shared by every enumeration printer, also those of the upper layers: a
// warning "EnumPrinter >> got unknown value of [ <type name> ]: <number>" and the number as text.

#include <QDebug>
#include <QString>

#include <type_traits>
#include <typeinfo>

namespace EnumPrinter {

// The value is printed as the unsigned number of its underlying type.
template <typename E>
QString unknownValue(E value)
{
    using U = std::make_unsigned_t<std::underlying_type_t<E>>;
    const QString number = QString::number(static_cast<U>(value));
    qWarning().noquote() << "EnumPrinter"
                         << QStringLiteral(">> got unknown value of [ %1 ]: %2")
                                .arg(QString::fromLatin1(typeid(E).name()), number);
    return number;
}

} // namespace EnumPrinter
