#pragma once

// Ui::Components::dropEarlyPolish — lets a hidden widget tree be polished when it is first shown
// instead of on the next turn of the event loop.
//
// Every new widget posts itself a polish request; under the application style sheet polishing is
// the costly part of making a widget (its style rules are matched again). A widget is polished in
// any case before it is first shown or measured (QWidget::ensurePolished), so for a tree that stays
// hidden at start-up (menu pages, dialogs, chart views kept for later) the early requests are only
// a delay before the window's first drawing. This drops the pending requests of the widget and of
// all its descendants; nothing else changes. GUI thread only.

class QWidget;

namespace Ui {
namespace Components {

void dropEarlyPolish(QWidget* root);

// The same for every widget built so far on the calling thread, in one pass over the queue of posted
// events: dropEarlyPolish walks the whole queue once per widget of the tree, which for a form of
// hundreds of widgets costs more than the rest of the dropping. Meant for the moment right after a
// large hidden tree was built, when nothing else is waiting to be polished before it is shown.
void dropAllEarlyPolish();

} // namespace Components
} // namespace Ui
