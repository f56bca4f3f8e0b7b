/*
 * Wraps QDoubleValidator so that comma, dot and apostrophe all count as the decimal separator:
 * both constructors store the separator list, validate() rates a rewritten copy, and the range
 * setters all funnel into the base class's three-argument setRange().
 */
#include "ui/components/zdoublevalidator.h"

#include <QLocale>

namespace Ui {
namespace Components {

namespace {
QStringList acceptedSeparators()
{
    return {QStringLiteral(","), QStringLiteral("."), QStringLiteral("'")};
}
} // namespace

ZDoubleValidator::ZDoubleValidator(QObject* parent)
    : QDoubleValidator(parent)
    , _separators(acceptedSeparators())
{
}

ZDoubleValidator::ZDoubleValidator(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent)
    , _separators(acceptedSeparators())
{
}

QValidator::State ZDoubleValidator::validate(QString& input, int& pos) const
{
    // Example with a locale whose decimal point is ".": both "1,5" and "1'5" become "1.5" before
    // the base class rates them.
    QString copy = replaceSeparators(input, QString(locale().decimalPoint()));
    return QDoubleValidator::validate(copy, pos);
}

QString ZDoubleValidator::replaceSeparators(const QString& text, const QString& replacement) const
{
    QString result = text;
    for (const QString& separator : _separators)
        result.replace(separator, replacement, Qt::CaseSensitive);
    return result;
}

void ZDoubleValidator::setRange(double bottom, double top)
{
    // Reads the current decimals() so that a range change never resets the precision.
    setRange(bottom, top, decimals());
}

void ZDoubleValidator::setRange(double bottom, double top, int decimals)
{
    QDoubleValidator::setRange(bottom, top, decimals);
}

void ZDoubleValidator::setBounds(double bottom, double top)
{
    setRange(bottom, top);
}

} // namespace Components
} // namespace Ui
