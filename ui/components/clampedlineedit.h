#pragma once

// Ui::Components::ClampedLineEdit — the numeric input field of every page.
//
// One number in a one-line field. Its validator (a ZDoubleValidator or a QIntValidator, set by the
// owner) gives the range and, for decimals, the number of decimals:
//   - Return / Enter clamps the text into the range, rewrites it, clears the edited mark and emits
//     returnPressed (also when the text is no number: then it stays as it is and a warning is logged);
//   - Up / Down add or take away the step, clamp, and emit returnPressed (nothing is emitted when the
//     text is no number);
//   - leaving a field the user typed into emits returnPressed without clamping (unless switched off).
// Owners construct the field, set its validator, call init() once and commit on returnPressed:
//   auto* edit = new ClampedLineEdit(parent);
//   edit->setValidator(new ZDoubleValidator(0.0, 100.0, 2, edit));
//   edit->init();
//   connect(edit, &QLineEdit::returnPressed, this, &Page::slotUiValueEntered);
// The text always uses "." as decimal point. GUI thread only.

#include "core/common/itaggable.h"

#include <QColor>
#include <QLineEdit>
#include <QString>

class QValidator;

namespace Ui {
namespace Components {

class ClampedLineEdit : public QLineEdit, public ZCore::ITaggable
{
    Q_OBJECT

public:
    explicit ClampedLineEdit(QWidget* parent = nullptr);

    // Makes the field's own connections (a refused keystroke clamps, typing marks the field as
    // edited). Every owner calls it once, right after construction.
    void init();

    void setStep(float step);
    float step() const { return _step; }
    void setShowSign(bool show_sign);
    bool isShowSign() const { return _show_sign; }
    void setEmitOnFocusOut(bool emit_on_focus_out);
    bool isEmitOnFocusOut() const { return _emit_on_focus_out; }

    // The Base colour of the field's palette when it was built, for owners that recolour the field.
    QColor defaultBaseColor() const { return _default_base_color; }

    virtual void loadConnections();
    // "ClampedLineEdit", the log tag of every field class.
    QString tag() const override;
    // Pulls the text into the validator's range and rewrites it; emits nothing.
    virtual void clampValue();
    // Adds (up) or takes away the step, clamps and emits returnPressed.
    virtual void changeValue(bool up);
    // The validator set on the field; null (with a warning) when there is none.
    virtual const QValidator* validator() const;
    virtual QString formatDouble(double value, int decimals) const;
    virtual QString formatInt(int value) const;
    // Both set the text only while the field does not have the focus, so typing is never overwritten.
    virtual void setValue(double value, int decimals);
    virtual void setValue(int value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void slotEdited();

    bool _has_focus = false;
    bool _show_sign = false;
    bool _edited = false;
    bool _emit_on_focus_out = true;
    float _step = 5.0f;
    QColor _default_base_color;
};

// The field of a frequency (typed in MHz); it works only with a QDoubleValidator (a ZDoubleValidator).
class ZFreqLineEdit : public ClampedLineEdit
{
    Q_OBJECT

public:
    explicit ZFreqLineEdit(QWidget* parent = nullptr);

    // The field's validator when it is a QDoubleValidator; otherwise null with a warning.
    const QValidator* validator() const override;
};

} // namespace Components
} // namespace Ui
