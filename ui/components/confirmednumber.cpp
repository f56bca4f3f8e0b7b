/*
 * Turns the text of a confirmed field into a number. parseConfirmedNumber normalises the text and
 * reads it. readConfirmedNumber clamps the result into a range, and readConfirmedInteger then
 * rounds it and clamps it again in qint64. The QLineEdit overloads take the range from the field's
 * validator through validatorRange; when the validator is of neither known kind, they do not
 * clamp, or they clamp into the whole qint64 range.
 */
#include "ui/components/confirmednumber.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <limits>

namespace Ui {
namespace Components {

std::optional<double> parseConfirmedNumber(const QString& text)
{
    QString normalised = text.trimmed();
    // Both other separators become the decimal point, so "1,5" and "1'5" read as 1.5, and "1'234"
    // reads as 1.234, not as a grouped thousand.
    normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    normalised.replace(QLatin1Char('\''), QLatin1Char('.'));
    if (normalised.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(normalised, &ok);
    // A successful conversion is still turned away unless it is finite, so callers only ever get a
    // finite number.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> readConfirmedNumber(const QString& text, double bottom, double top)
{
    const std::optional<double> value = parseConfirmedNumber(text);
    if (!value)
        return std::nullopt;
    double result = *value;
    // Top is applied before bottom, so bottom wins in an upside-down range: with bottom 10 and top
    // 5, the text "7" gives 5 and then 10.
    if (result > top)
        result = top;
    if (result < bottom)
        result = bottom;
    return result;
}

bool validatorRange(const QValidator* validator, double* bottom, double* top)
{
    if (const auto* doubles = qobject_cast<const QDoubleValidator*>(validator)) {
        *bottom = doubles->bottom();
        *top = doubles->top();
        return true;
    }
    if (const auto* ints = qobject_cast<const QIntValidator*>(validator)) {
        *bottom = ints->bottom();
        *top = ints->top();
        return true;
    }
    return false;
}

std::optional<double> readConfirmedNumber(const QLineEdit* field)
{
    if (!field)
        return std::nullopt;
    double bottom = 0.0;
    double top = 0.0;
    if (validatorRange(field->validator(), &bottom, &top))
        return readConfirmedNumber(field->text(), bottom, top);
    return parseConfirmedNumber(field->text());
}

namespace {

// A double as a qint64, saturated at the type's limits (NaN gives 0).
qint64 saturated(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

} // namespace

std::optional<qint64> readConfirmedInteger(const QString& text, qint64 bottom, qint64 top)
{
    // Clamped in double first: every qint64 bound and any huge text stay comparable there.
    const std::optional<double> value = readConfirmedNumber(text, double(bottom), double(top));
    if (!value)
        return std::nullopt;
    // Rounding comes after the double clamp and goes half away from zero (2.5 gives 3). Beyond
    // 2^53 the qint64 bounds lose precision as doubles, so the result is clamped once more in
    // qint64.
    qint64 result = saturated(std::round(*value));
    if (result > top)
        result = top;
    if (result < bottom)
        result = bottom;
    return result;
}

std::optional<qint64> readConfirmedInteger(const QLineEdit* field)
{
    if (!field)
        return std::nullopt;
    double bottom = 0.0;
    double top = 0.0;
    if (!validatorRange(field->validator(), &bottom, &top))
        return readConfirmedInteger(field->text(), std::numeric_limits<qint64>::min(),
                                    std::numeric_limits<qint64>::max());
    // A double range is narrowed to the integers inside it: bottom -0.5 and top 99.9 become 0 and
    // 99.
    return readConfirmedInteger(field->text(), saturated(std::ceil(bottom)), saturated(std::floor(top)));
}

} // namespace Components
} // namespace Ui
