#pragma once

// The one place where the logger's message boxes become widgets.
//
// Every box of ZCore::Logger (showInformation, showWarning, execInformation, execWarning,
// execQuestion, execCritical, execFatal) is described by a TMessageBoxRequest and handed to the
// installed IMessageBoxPresenter. The default presenter shows real QMessageBox widgets; tests install
// their own presenter (see ZCore::Logger::setBoxPresenter) that records the request and answers it
// with a chosen button, so no test ever waits on a modal box.

#include <QMessageBox>
#include <QString>

class QWidget;

namespace ZCore {

// Icon and Qt box family of a request. The fatal box is the critical box with another title.
enum class EMessageBoxKind
{
    INFORMATION,
    WARNING,
    QUESTION,
    CRITICAL
};

struct TMessageBoxRequest
{
    EMessageBoxKind kind = EMessageBoxKind::INFORMATION;
    bool blocking = true;     // exec… (modal, returns the button) or show… (returns at once)
    QString title;            // the window title
    QString text;             // the text shown, already stripped of its log prefix
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QWidget* parent = nullptr; // may be null: a box without an owner window
};

// Layer boundary: a presenter turns requests into boxes. exec() is called for blocking requests and
// returns the pressed button; show() is called for non-blocking ones and returns at once. Both are
// called on the GUI thread only.
class IMessageBoxPresenter
{
public:
    virtual ~IMessageBoxPresenter() = default;
    virtual QMessageBox::StandardButton exec(const TMessageBoxRequest& request) = 0;
    virtual void show(const TMessageBoxRequest& request) = 0;
};

// The application's presenter: Qt's static QMessageBox functions for blocking boxes (no default
// button), and a heap-allocated, non-modal, delete-on-close QMessageBox for the others.
class QtMessageBoxPresenter : public IMessageBoxPresenter
{
public:
    QMessageBox::StandardButton exec(const TMessageBoxRequest& request) override;
    void show(const TMessageBoxRequest& request) override;
};

} // namespace ZCore
