/*
 * Turns a TMessageBoxRequest into a Qt message box in one of two ways. exec() hands the request to
 * the static QMessageBox function that matches its kind and returns the button pressed. show()
 * builds a box on the heap, with the icon that iconOf picks, and returns before that box is
 * closed.
 */
#include "core/common/messageboxpresenter.h"

#include <QMessageBox>

namespace ZCore {

namespace {

// Every case returns, so the NoIcon after the switch is reached only by a value outside the four
// enumerators.
QMessageBox::Icon iconOf(EMessageBoxKind kind)
{
    switch (kind) {
    case EMessageBoxKind::INFORMATION:
        return QMessageBox::Information;
    case EMessageBoxKind::WARNING:
        return QMessageBox::Warning;
    case EMessageBoxKind::QUESTION:
        return QMessageBox::Question;
    case EMessageBoxKind::CRITICAL:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QMessageBox::StandardButton QtMessageBoxPresenter::exec(const TMessageBoxRequest& request)
{
    // Each branch passes the request's parent, title, text and buttons unchanged, with
    // QMessageBox::NoButton as the default-button argument.
    switch (request.kind) {
    case EMessageBoxKind::INFORMATION:
        return QMessageBox::information(request.parent, request.title, request.text, request.buttons,
                                        QMessageBox::NoButton);
    case EMessageBoxKind::WARNING:
        return QMessageBox::warning(request.parent, request.title, request.text, request.buttons,
                                    QMessageBox::NoButton);
    case EMessageBoxKind::QUESTION:
        return QMessageBox::question(request.parent, request.title, request.text, request.buttons,
                                     QMessageBox::NoButton);
    case EMessageBoxKind::CRITICAL:
        return QMessageBox::critical(request.parent, request.title, request.text, request.buttons,
                                     QMessageBox::NoButton);
    }
    // Reached only for a kind outside the four enumerators; the caller then sees NoButton as if no
    // button had been pressed.
    return QMessageBox::NoButton;
}

void QtMessageBoxPresenter::show(const TMessageBoxRequest& request)
{
    // Default dialog window flags of QMessageBox; the box owns itself from here on.
    auto* box = new QMessageBox(iconOf(request.kind), request.title, request.text, request.buttons,
                                request.parent);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Shown without blocking and deleted once finished, whichever way it was closed.
    QObject::connect(box, &QDialog::finished, box, &QObject::deleteLater);
    box->show();
}

} // namespace ZCore
