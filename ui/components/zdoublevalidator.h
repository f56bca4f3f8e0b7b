#pragma once

// Ui::Components::ZDoubleValidator — the decimal validator of every numeric field.
//
// A QDoubleValidator (scientific notation, the application's default locale) that takes ",", "." and
// "'" as the decimal separator whatever the locale: validate() rates a copy of the input in which each
// of them stands for the locale's decimal point, and never changes the input itself. The fields
// (ClampedLineEdit) always write "." when they rewrite their text.

#include <QDoubleValidator>
#include <QString>
#include <QStringList>

namespace Ui {
namespace Components {

class ZDoubleValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    explicit ZDoubleValidator(QObject* parent = nullptr);
    ZDoubleValidator(double bottom, double top, int decimals, QObject* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;

    // A copy of text in which every accepted separator, taken in list order, is replaced by
    // replacement (case-sensitive).
    QString replaceSeparators(const QString& text, const QString& replacement) const;

    // New range, the current number of decimals kept. The two names are the same operation.
    void setRange(double bottom, double top);
    // QDoubleValidator's own form, kept reachable beside the two-argument one.
    void setRange(double bottom, double top, int decimals) override;
    void setBounds(double bottom, double top);

    // ",", ".", "'" in that order.
    const QStringList& separators() const { return _separators; }

private:
    const QStringList _separators;
};

} // namespace Components
} // namespace Ui
