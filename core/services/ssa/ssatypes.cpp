/*
 * Turns the SSA enums into readable "<type>::<enumerator>" strings for logs. Each switch returns
 * for every declared enumerator. A value outside them falls through to one shared helper, which
 * warns and returns the bare number.
 */
#include "core/services/ssa/ssatypes.h"

#include <QDebug>

#include <type_traits>
#include <typeinfo>

namespace EnumPrinter {

namespace {

// The warning names the type through typeid, whose text is implementation-defined. The value is
// printed as its underlying integer, so an ESSARangeNo cast from 7 yields "7".
template <typename E>
QString unknownValue(E value)
{
    using U = std::underlying_type_t<E>;
    const QString number = QString::number(static_cast<U>(value));
    qWarning().noquote() << "EnumPrinter"
                         << QStringLiteral(">> got unknown value of [ %1 ]: %2")
                                .arg(QString::fromLatin1(typeid(E).name()), number);
    return number;
}

} // namespace

QString toString(ZData::SSA::ESSARangeNo value)
{
    using E = ZData::SSA::ESSARangeNo;
    switch (value) {
    case E::FIRST: return QStringLiteral("ESSARangeNo::FIRST");
    case E::SECOND: return QStringLiteral("ESSARangeNo::SECOND");
    case E::THIRD: return QStringLiteral("ESSARangeNo::THIRD");
    case E::FOURTH: return QStringLiteral("ESSARangeNo::FOURTH");
    }
    // Reached only for a value cast in from outside the enumerators, since every case above
    // returns.
    return unknownValue(value);
}

QString toString(ZData::SSA::ESSAScanMode value)
{
    using E = ZData::SSA::ESSAScanMode;
    switch (value) {
    case E::SPEED: return QStringLiteral("ESSAScanMode::SPEED");
    case E::ACCURACY: return QStringLiteral("ESSAScanMode::ACCURACY");
    }
    return unknownValue(value);
}

QString toString(ZData::SSA::ESSAGeneratorMode value)
{
    using E = ZData::SSA::ESSAGeneratorMode;
    switch (value) {
    case E::DISABLED: return QStringLiteral("ESSAGeneratorMode::DISABLED");
    case E::POINT: return QStringLiteral("ESSAGeneratorMode::POINT");
    case E::S21: return QStringLiteral("ESSAGeneratorMode::S21");
    }
    return unknownValue(value);
}

} // namespace EnumPrinter
