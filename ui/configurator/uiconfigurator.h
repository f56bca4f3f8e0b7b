#pragma once

// UI::UIConfigurator — switches the UI preset (chart views, page controllers, chart arrangements)
// with the active device class. The start-up initialises it after the page controllers exist and
// before the DEFAULT class preset is loaded:
//
//   init()  builds one UIPreset per device class from PFCharts, PgControllersRepo and ChartsRepo,
//           connects ZCore::AppConfigurator::signalChangedPreset to slotChangedPreset and emits
//           signalInitialized; always true. A second call changes nothing.
//
// The singleton starts with no active device class (NO_DEVICE_CLASS). slotChangedPreset runs while
// the configurator switches classes (between its unload of the old services and the settings
// restore of the new class), so views and pages are in place when the new profile is restored.

#include "core/common/enums.h"
#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"
#include "ui/configurator/uipreset.h"

#include <QHash>
#include <QObject>

namespace UI {

class UIConfigurator : public QObject,
                       public ZCore::TSingleton<UIConfigurator>,
                       public ZCore::ITaggable,
                       public ZCore::IInitializable
{
    Q_OBJECT
    friend class ZCore::TSingleton<UIConfigurator>;

public:
    QString tag() const override;
    bool init() override;

    bool isInitialized() const { return _initialized; }
    ZData::EDeviceClasses getActiveDeviceClass() const { return _active_device_class; }
    // The preset of a class; null before init() or for a class outside the known ones.
    const UIConfig::UIPreset* getPreset(ZData::EDeviceClasses device_class) const;
    // The preset shown now; null while no class is active.
    const UIConfig::UIPreset* getActivePreset() const { return getPreset(_active_device_class); }
    // page_idx when a page controller of the active preset (shared controllers included) owns that
    // page of nav_bar_menu, else 0 (the main menu). A controller tells its page through its
    // invokable getPageIdx(); a controller without one owns no page.
    int pageIndexFor(int page_idx) const;

Q_SIGNALS:
    void signalInitialized();

public Q_SLOTS:
    // Shows the UI preset of the class (a class without one falls back to DEFAULT's).
    void slotChangedPreset(ZData::EDeviceClasses new_device_class);

private:
    UIConfigurator();
    ~UIConfigurator() override;

    QHash<ZData::EDeviceClasses, UIConfig::UIPreset> _presets;
    ZData::EDeviceClasses _active_device_class = ZData::NO_DEVICE_CLASS;
    bool _initialized = false;
};

} // namespace UI
