/*
 * Rebuilds the arrangement box from the UI configurator's preset for the class. Signals stay
 * blocked while it clears and refills, so no index change fires. Each item's data is the
 * arrangement's position in the preset's list, starting at 0.
 */
#include "ui/controllers/abstract/arrangementcombo.h"

#include "ui/configurator/uiconfigurator.h"
#include "ui/configurator/uipreset.h"

#include <QComboBox>
#include <QIcon>
#include <QSignalBlocker>

namespace Controller {
namespace Abstract {

void fillArrangementCombo(QComboBox* box, ZData::EDeviceClasses device_class)
{
    if (!box)
        return;
    UI::UIConfig::UIPreset* preset = UI::UIConfigurator::instance().preset(device_class);
    if (!preset)
        return;
    const QSignalBlocker blocker(box);
    box->clear();
    for (int i = 0; i < preset->chart_arranges.size(); ++i)
        box->addItem(QIcon(preset->chart_arranges.at(i).picture), QString(), i);
    box->setCurrentIndex(-1);
}

} // namespace Abstract
} // namespace Controller
