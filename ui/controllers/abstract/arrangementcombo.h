#pragma once

// Controller::Abstract::fillArrangementCombo — the arrangement box of a class's plots page: one item
// per arrangement of the class's UI preset, in the preset's order, with the arrangement's picture
// as icon, no text and the arrangement's index as data; nothing current afterwards (index -1) until
// the main window reports an arrangement. The box's signals are blocked meanwhile. A null box or a
// class without preset changes nothing.

#include "core/common/enums.h"

class QComboBox;

namespace Controller {
namespace Abstract {

void fillArrangementCombo(QComboBox* box, ZData::EDeviceClasses device_class);

} // namespace Abstract
} // namespace Controller
