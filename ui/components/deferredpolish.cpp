/*
 * Cancels pending polish requests, either for one widget and its descendants (one queue walk per
 * widget) or for every receiver in a single walk.
 */
#include "ui/components/deferredpolish.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace Ui {
namespace Components {

void dropEarlyPolish(QWidget* root)
{
    if (!root)
        return;
    QCoreApplication::removePostedEvents(root, QEvent::PolishRequest);
    const QList<QWidget*> descendants = root->findChildren<QWidget*>();
    for (QWidget* widget : descendants)
        QCoreApplication::removePostedEvents(widget, QEvent::PolishRequest);
}

void dropAllEarlyPolish()
{
    // A null receiver selects every receiver.
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
}

} // namespace Components
} // namespace Ui
