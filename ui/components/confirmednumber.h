#pragma once

// Reading the number a user has confirmed in a numeric field (Return, Up/Down, or leaving an edited
// field), the one rule every page applies before it writes a field into a service:
//   - ",", "." and "'" are all decimal separators (the validators accept each of them); the text is
//     trimmed, the separators become ".", and the result is read with the C locale, whatever the
//     application's language;
//   - a text that is still no finite number (an emptied field, "abc", "nan") gives no value: the
//     caller changes nothing and shows the current value again;
//   - a value is clamped into the field's range before it is narrowed to a smaller type, so an
//     out-of-range text can never wrap around (65561 ohms in a 25..100 field gives 100, not 25).
//
//   if (const auto ohm = readConfirmedInteger(field))      // clamped into the QIntValidator's range
//       service->setRefResistValue(quint16(*ohm));
//   else
//       refreshField();

#include <QString>

#include <optional>

class QLineEdit;
class QValidator;

namespace Ui {
namespace Components {

// The number in text, or nothing when it is no finite number.
std::optional<double> parseConfirmedNumber(const QString& text);

// The number clamped into [bottom, top] (bottom wins when the range is upside down).
std::optional<double> readConfirmedNumber(const QString& text, double bottom, double top);
// The number in the field, clamped into its validator's range (a QDoubleValidator, such as
// ZDoubleValidator, or a QIntValidator); unclamped when the field has neither.
std::optional<double> readConfirmedNumber(const QLineEdit* field);

// As above, then rounded to the nearest integer, inside [bottom, top].
std::optional<qint64> readConfirmedInteger(const QString& text, qint64 bottom, qint64 top);
// Clamped into the field's QIntValidator or QDoubleValidator range; without either, into the range
// of qint64.
std::optional<qint64> readConfirmedInteger(const QLineEdit* field);

// The validator's range; false when it is neither a QDoubleValidator nor a QIntValidator.
bool validatorRange(const QValidator* validator, double* bottom, double* top);

} // namespace Components
} // namespace Ui
