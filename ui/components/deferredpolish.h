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

} // namespace Components
} // namespace Ui
