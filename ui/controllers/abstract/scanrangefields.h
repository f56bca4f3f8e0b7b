#pragma once

// Controller::Abstract::ScanRangeFields — the four frequency fields of a scan page (start, stop,
// centre, span, in MHz with 3 decimals) bound to one sweep window (ZData::DS::ARangeWindow). The
// vector scan pages and the SSA scan page use it for each of their windows.
//
// Life of the fields, driven by the page:
//   init()              once (initPage): clamped edits with an Up/Down step of 5 MHz;
//   createValidators()  at load: one ZDoubleValidator per field (range 0..0, 3 decimals), then
//                       updateLimits(window) gives them the window's limits in MHz;
//   connectFields()     at load: a confirmed field (Return, Up/Down, leaving an edited field) is
//                       read with Ui::Components::readConfirmedNumber (",", "." or "'" as the
//                       separator, clamped into the field's range) and handed to the window's
//                       setter with notification; signalConfirmed follows. A text that is no
//                       number changes nothing: the four fields show the window again;
//   showValues(window)  the window's values, leaving a focused field's text alone;
//   disconnectFields(), deleteValidators()  at unload; both harmless when nothing is there.
//
// The window is looked up through the function given at construction each time a field is
// confirmed, so a window rebuilt at every load of its service is always the current one; a null
// window changes nothing. GUI thread only.

#include "core/common/tfrequency.h"

#include <QObject>

#include <functional>

namespace ZData {
namespace DS {
class ARangeWindow;
} // namespace DS
} // namespace ZData

namespace Ui {
namespace Components {
class ClampedLineEdit;
class ZDoubleValidator;
} // namespace Components
} // namespace Ui

namespace Controller {
namespace Abstract {

class ScanRangeFields : public QObject
{
    Q_OBJECT

public:
    enum class EField : quint8 {
        START = 0,
        STOP = 1,
        CENTER = 2,
        SPAN = 3,
    };
    Q_ENUM(EField)

    static constexpr int DECIMALS = 3;
    static constexpr float STEP_MHZ = 5.0f;

    struct Fields
    {
        Ui::Components::ClampedLineEdit* start = nullptr;
        Ui::Components::ClampedLineEdit* stop = nullptr;
        Ui::Components::ClampedLineEdit* center = nullptr;
        Ui::Components::ClampedLineEdit* span = nullptr;
    };

    using WindowLookup = std::function<ZData::DS::ARangeWindow*()>;

    ScanRangeFields(const Fields& fields, WindowLookup window, QObject* parent = nullptr);
    ~ScanRangeFields() override;

    void init();
    void createValidators();
    void deleteValidators();
    void connectFields();
    void disconnectFields();

    // Validator ranges from the window's limits (MHz).
    void updateLimits(const ZData::DS::ARangeWindow* window);
    // The window's values in MHz with 3 decimals; a focused field keeps its text.
    void showValues(const ZData::DS::ARangeWindow* window);
    // The same whatever the focus (a rejected text is replaced by the current value).
    void showValuesForced(const ZData::DS::ARangeWindow* window);
    void setEnabled(bool enabled);

    // The window's setter of field with f, with notification; false for a null window.
    static bool applyTo(ZData::DS::ARangeWindow* window, EField field, const ZCommon::TFrequency& f);

    Ui::Components::ClampedLineEdit* field(EField which) const;
    Ui::Components::ZDoubleValidator* validator(EField which) const;
    const Fields& fields() const { return _fields; }

signals:
    // A field was confirmed with a number and the window took it.
    void signalConfirmed(Controller::Abstract::ScanRangeFields::EField field);

private:
    void confirm(EField which);

    Fields _fields;
    WindowLookup _window;
    Ui::Components::ZDoubleValidator* _validators[4] = {nullptr, nullptr, nullptr, nullptr};
};

} // namespace Abstract
} // namespace Controller
