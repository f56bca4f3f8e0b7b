/*
 * Binds four ClampedLineEdit fields to one ARangeWindow. Each field is looked up by EField and may
 * get a ZDoubleValidator, kept in _validators at the field's index, and Return on a field runs
 * confirm. confirm fetches the window through the lookup function, reads the confirmed number in
 * MHz, converts it to Hz and hands it to the window's setter, then emits signalConfirmed.
 * Validators must exist before updateLimits can give them ranges, and showValues and
 * showValuesForced push the window's values back into the fields.
 */
#include "ui/controllers/abstract/scanrangefields.h"

#include "core/services/abstract/arangewindow.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/confirmednumber.h"
#include "ui/components/zdoublevalidator.h"

#include <QDebug>

using Ui::Components::ClampedLineEdit;
using Ui::Components::ZDoubleValidator;
using ZCommon::TFrequency;
using ZData::DS::ARangeWindow;

namespace Controller {
namespace Abstract {

namespace {

// Confirmed texts are in MHz while TFrequency is built from Hz, so 1500.25 MHz becomes 1 500 250
// 000 Hz.
constexpr double HZ_PER_MHZ = 1000000.0;
// The order matches the enum values 0 to 3, so int(which) indexes _validators directly in every
// loop below.
constexpr ScanRangeFields::EField ALL_FIELDS[] = {ScanRangeFields::EField::START, ScanRangeFields::EField::STOP,
                                                  ScanRangeFields::EField::CENTER, ScanRangeFields::EField::SPAN};

} // namespace

ScanRangeFields::ScanRangeFields(const Fields& fields, WindowLookup window, QObject* parent)
    : QObject(parent)
    , _fields(fields)
    , _window(std::move(window))
{
}

ScanRangeFields::~ScanRangeFields() = default;

// Maps an EField to its edit from the Fields given at construction; a field left null there stays
// null, and every loop skips it.
ClampedLineEdit* ScanRangeFields::field(EField which) const
{
    switch (which) {
    case EField::START:
        return _fields.start;
    case EField::STOP:
        return _fields.stop;
    case EField::CENTER:
        return _fields.center;
    case EField::SPAN:
        return _fields.span;
    }
    // Reached only for a value outside the four enumerators.
    return nullptr;
}

ZDoubleValidator* ScanRangeFields::validator(EField which) const
{
    const int i = int(which);
    // The bounds check keeps a cast, out-of-range value from reading past the four slots;
    // int(EField::SPAN) is 3, the last slot.
    return i >= 0 && i < 4 ? _validators[i] : nullptr;
}

void ScanRangeFields::init()
{
    for (EField which : ALL_FIELDS) {
        if (ClampedLineEdit* edit = field(which)) {
            edit->init();
            edit->setStep(STEP_MHZ);
        }
    }
}

void ScanRangeFields::createValidators()
{
    for (EField which : ALL_FIELDS) {
        ClampedLineEdit* edit = field(which);
        // A field that already holds a validator is skipped, so a second call adds none.
        if (!edit || _validators[int(which)])
            continue;
        // The range stays 0..0 until updateLimits sets the window's limits; the edit is the
        // validator's QObject parent.
        _validators[int(which)] = new ZDoubleValidator(0.0, 0.0, DECIMALS, edit);
        edit->setValidator(_validators[int(which)]);
    }
}

void ScanRangeFields::deleteValidators()
{
    for (EField which : ALL_FIELDS) {
        ZDoubleValidator*& validator = _validators[int(which)];
        if (!validator)
            continue;
        if (ClampedLineEdit* edit = field(which))
            edit->setValidator(nullptr);
        delete validator;
        validator = nullptr;
    }
}

void ScanRangeFields::connectFields()
{
    // One connection per field, also when connected twice.
    disconnectFields();
    for (EField which : ALL_FIELDS)
        if (ClampedLineEdit* edit = field(which))
            connect(edit, &QLineEdit::returnPressed, this, [this, which] { confirm(which); });
}

void ScanRangeFields::disconnectFields()
{
    for (EField which : ALL_FIELDS)
        if (ClampedLineEdit* edit = field(which))
            disconnect(edit, &QLineEdit::returnPressed, this, nullptr);
}

void ScanRangeFields::updateLimits(const ARangeWindow* window)
{
    // Without a window, every validator keeps its previous range.
    if (!window)
        return;
    for (EField which : ALL_FIELDS) {
        TFrequency min;
        TFrequency max;
        switch (which) {
        case EField::START:
            window->getStartLimits(min, max);
            break;
        case EField::STOP:
            window->getStopLimits(min, max);
            break;
        case EField::CENTER:
            window->getCenterLimits(min, max);
            break;
        case EField::SPAN:
            window->getSpanLimits(min, max);
            break;
        }
        if (ZDoubleValidator* v = _validators[int(which)])
            v->setRange(min.toMHz(), max.toMHz());
    }
}

namespace {

// START falls in the default branch, so every EField maps to one of the four getters.
const TFrequency& valueOf(const ARangeWindow* window, ScanRangeFields::EField which)
{
    switch (which) {
    case ScanRangeFields::EField::STOP:
        return window->getStop();
    case ScanRangeFields::EField::CENTER:
        return window->getCenter();
    case ScanRangeFields::EField::SPAN:
        return window->getSpan();
    default:
        return window->getStart();
    }
}

} // namespace

void ScanRangeFields::showValues(const ARangeWindow* window)
{
    if (!window)
        return;
    for (EField which : ALL_FIELDS)
        if (ClampedLineEdit* edit = field(which))
            edit->setValue(valueOf(window, which).toMHz(), DECIMALS);
}

// Writes the formatted text with setText instead of setValue; confirm uses it to overwrite a text
// that was no number.
void ScanRangeFields::showValuesForced(const ARangeWindow* window)
{
    if (!window)
        return;
    for (EField which : ALL_FIELDS)
        if (ClampedLineEdit* edit = field(which))
            edit->setText(edit->formatDouble(valueOf(window, which).toMHz(), DECIMALS));
}

void ScanRangeFields::setEnabled(bool enabled)
{
    for (EField which : ALL_FIELDS)
        if (ClampedLineEdit* edit = field(which))
            edit->setEnabled(enabled);
}

bool ScanRangeFields::applyTo(ARangeWindow* window, EField which, const TFrequency& f)
{
    if (!window)
        return false;
    switch (which) {
    case EField::START:
        window->setStart(f, true);
        return true;
    case EField::STOP:
        window->setStop(f, true);
        return true;
    case EField::CENTER:
        window->setCenter(f, true);
        return true;
    case EField::SPAN:
        window->setSpan(f, true);
        return true;
    }
    return false;
}

void ScanRangeFields::confirm(EField which)
{
    // Looked up on each confirm rather than stored, and an empty lookup counts as no window.
    ARangeWindow* window = _window ? _window() : nullptr;
    ClampedLineEdit* edit = field(which);
    if (!window || !edit)
        return;
    // Clamped into the field's range (the window's limits in MHz) before it becomes Hz.
    const std::optional<double> mhz = Ui::Components::readConfirmedNumber(edit);
    if (!mhz) {
        // Logs the rejected text under the window's log tag and restores all four fields, not only
        // the confirmed one.
        qDebug().noquote() << window->logTag() << ">> ignored a confirmed text that is no number: " + edit->text();
        showValuesForced(window);
        return;
    }
    // A confirmed 433.92 becomes 433 920 000 Hz; applyTo cannot return false here because the
    // window was checked above.
    applyTo(window, which, TFrequency::fromHz(*mhz * HZ_PER_MHZ));
    // Emitted only after the window has taken the value.
    emit signalConfirmed(which);
}

} // namespace Abstract
} // namespace Controller
