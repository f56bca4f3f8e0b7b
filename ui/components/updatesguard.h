#pragma once

// Ui::Components::UpdatesGuard — switches a widget's screen updates off for the guard's lifetime.
//
//   { UpdatesGuard guard(chart_view); …refill the series… }   // updates on again here
//
// The guard does not remember the state before it: its end always switches updates on, so the inner
// of two nested guards turns them on while the outer one still lives. A null widget, or a widget
// deleted meanwhile, is left alone. GUI thread only.

#include <QPointer>
#include <QWidget>

namespace Ui {
namespace Components {

class UpdatesGuard
{
public:
    explicit UpdatesGuard(QWidget* widget);
    UpdatesGuard(const UpdatesGuard& other) = default;
    ~UpdatesGuard();

    // Takes the other guard's widget; the widget this guard held (when another one) gets its
    // updates back first, so it is never left switched off.
    UpdatesGuard& operator=(const UpdatesGuard& other);

    QWidget* widget() const { return _widget; }

private:
    QPointer<QWidget> _widget;
};

} // namespace Components
} // namespace Ui
