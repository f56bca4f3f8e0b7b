#include "ui/components/clampedlineedit.h"

#include "core/common/modules/zstring.h"
#include "ui/components/zdoublevalidator.h"

#include <QDebug>
#include <QFocusEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QPalette>

#include <cmath>
#include <limits>

namespace Ui {
namespace Components {

namespace {

// An integer clamped into [bottom, top]: a value at or above top becomes top, then a value at or
// below bottom becomes bottom (so bottom wins when the range is upside down).
qint64 clampInteger(qint64 value, const QIntValidator* validator)
{
    qint64 result = value;
    if (result >= validator->top())
        result = validator->top();
    if (result <= validator->bottom())
        result = validator->bottom();
    return result;
}

} // namespace

ClampedLineEdit::ClampedLineEdit(QWidget* parent)
    : QLineEdit(parent)
    , _default_base_color(palette().color(QPalette::Base))
{
}

void ClampedLineEdit::init()
{
    loadConnections();
}

void ClampedLineEdit::setStep(float step)
{
    _step = step;
}

void ClampedLineEdit::setShowSign(bool show_sign)
{
    _show_sign = show_sign;
}

void ClampedLineEdit::setEmitOnFocusOut(bool emit_on_focus_out)
{
    _emit_on_focus_out = emit_on_focus_out;
}

void ClampedLineEdit::loadConnections()
{
    // Queued: QLineEdit announces a refused keystroke while the refused text is still in place and
    // takes it back afterwards; the clamp has to see what remains.
    connect(this, &QLineEdit::inputRejected, this, &ClampedLineEdit::clampValue, Qt::QueuedConnection);
    connect(this, &QLineEdit::textEdited, this, &ClampedLineEdit::slotEdited);
}

QString ClampedLineEdit::tag() const
{
    return QStringLiteral("ClampedLineEdit");
}

void ClampedLineEdit::slotEdited()
{
    _edited = true;
}

void ClampedLineEdit::clampValue()
{
    const QValidator* current = validator();
    if (const auto* double_validator = qobject_cast<const ZDoubleValidator*>(current))
    {
        bool ok = false;
        const double value = double_validator->replaceSeparators(text(), QStringLiteral(".")).toDouble(&ok);
        if (!ok)
        {
            qWarning().noquote() << tag()
                                 << ">> ZDoubleValidator was used but value cannot be casted to double type: " + text();
            return;
        }
        double result = value;
        if (result > double_validator->top())
            result = double_validator->top();
        // Not greater than bottom (NaN included) becomes bottom.
        if (!(result > double_validator->bottom()))
            result = double_validator->bottom();
        setText(formatDouble(result, double_validator->decimals()));
        return;
    }
    if (const auto* int_validator = qobject_cast<const QIntValidator*>(current))
    {
        // Read as 64 bits, so a text beyond the int limits clamps to top or bottom instead of failing.
        bool ok = false;
        const qint64 value = text().toLongLong(&ok, 10);
        if (!ok)
        {
            qWarning().noquote() << tag()
                                 << ">> QIntValidator was used but value cannot be casted to int type: " + text();
            return;
        }
        setText(formatInt(int(clampInteger(value, int_validator))));
        return;
    }
    qDebug().noquote() << tag()
                       << ">> current validator doesn't appear to be neither QIntValidator nor ZDoubleValidator";
}

void ClampedLineEdit::changeValue(bool up)
{
    const float delta = up ? _step : -_step;
    const QValidator* current = validator();
    if (const auto* double_validator = qobject_cast<const ZDoubleValidator*>(current))
    {
        bool ok = false;
        const double value = double_validator->replaceSeparators(text(), QStringLiteral(".")).toDouble(&ok);
        if (!ok)
        {
            qWarning().noquote() << tag() << ">> change value can't parse given text as double: " + text();
            return;
        }
        setText(formatDouble(value + double(delta), double_validator->decimals()));
        clampValue();
        Q_EMIT returnPressed();
        return;
    }
    if (const auto* int_validator = qobject_cast<const QIntValidator*>(current))
    {
        bool ok = false;
        const qint64 value = text().toLongLong(&ok, 10);
        if (!ok)
        {
            qWarning().noquote() << tag() << ">> change value can't parse given text as double: " + text();
            return;
        }
        // The sum is taken in 64 bits from operands bounded well inside that range, then clamped
        // into [bottom, top] before it is narrowed to int, so no step overflows at the int limits.
        constexpr double delta_limit = 4.0e9;
        const double truncated = std::trunc(double(delta));
        const qint64 step = std::isnan(truncated) ? 0 : qint64(qBound(-delta_limit, truncated, delta_limit));
        const qint64 base = qBound<qint64>(std::numeric_limits<int>::min(), value, std::numeric_limits<int>::max());
        setText(formatInt(int(clampInteger(base + step, int_validator))));
        clampValue();
        Q_EMIT returnPressed();
        return;
    }
    qDebug().noquote() << tag()
                       << ">> current validator doesn't appear to be neither QIntValidator nor QDoubleValidator";
}

const QValidator* ClampedLineEdit::validator() const
{
    const QValidator* current = QLineEdit::validator();
    if (current == nullptr)
        qWarning().noquote() << tag() << ">> validator is not set";
    return current;
}

QString ClampedLineEdit::formatDouble(double value, int decimals) const
{
    return Utility::ZString::formatDouble(value, 'f', decimals, _show_sign);
}

QString ClampedLineEdit::formatInt(int value) const
{
    return Utility::ZString::formatInt(value, _show_sign, false);
}

void ClampedLineEdit::setValue(double value, int decimals)
{
    if (!_has_focus)
        setText(formatDouble(value, decimals));
}

void ClampedLineEdit::setValue(int value)
{
    if (!_has_focus)
        setText(formatInt(value));
}

void ClampedLineEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key())
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // QLineEdit never sees the key: its own returnPressed/editingFinished would come twice.
        event->accept();
        clampValue();
        _edited = false;
        Q_EMIT returnPressed();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->accept();
        changeValue(event->key() == Qt::Key_Up);
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void ClampedLineEdit::focusInEvent(QFocusEvent* event)
{
    _has_focus = true;
    QLineEdit::focusInEvent(event);
}

void ClampedLineEdit::focusOutEvent(QFocusEvent* event)
{
    _has_focus = false;
    if (_emit_on_focus_out && _edited)
    {
        _edited = false;
        Q_EMIT returnPressed();
    }
    QLineEdit::focusOutEvent(event);
}

ZFreqLineEdit::ZFreqLineEdit(QWidget* parent)
    : ClampedLineEdit(parent)
{
}

const QValidator* ZFreqLineEdit::validator() const
{
    const QValidator* current = QLineEdit::validator();
    if (qobject_cast<const QDoubleValidator*>(current) == nullptr)
    {
        qWarning().noquote() << tag() << ">> QDoubleValidator is not set";
        return nullptr;
    }
    return current;
}

} // namespace Components
} // namespace Ui
