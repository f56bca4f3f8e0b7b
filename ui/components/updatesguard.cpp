/*
 * Switches a widget's updates off when constructed and on when destroyed; assigning first turns
 * updates back on for a dropped widget unless the other guard holds the same one.
 */
#include "ui/components/updatesguard.h"

namespace Ui {
namespace Components {

UpdatesGuard::UpdatesGuard(QWidget* widget)
    : _widget(widget)
{
    if (_widget != nullptr)
        _widget->setUpdatesEnabled(false);
}

UpdatesGuard::~UpdatesGuard()
{
    if (_widget != nullptr)
        _widget->setUpdatesEnabled(true);
}

UpdatesGuard& UpdatesGuard::operator=(const UpdatesGuard& other)
{
    if (_widget != nullptr && _widget != other._widget)
        _widget->setUpdatesEnabled(true);
    _widget = other._widget;
    return *this;
}

} // namespace Components
} // namespace Ui
