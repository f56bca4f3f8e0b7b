#pragma once

// UI::UIConfigurator — switches the UI preset (chart views, page controllers, chart arrangements)
// with the active device class. The start-up initialises it after PFCharts, ChartsRepo and
// PgControllersRepo::populateLists, and before the DEFAULT class is loaded:
//
//   init()  builds one UIPreset per class from the three repositories, connects
//           ZCore::AppConfigurator::signalChangedPreset to slotChangedPreset and emits
//           signalInitialized; always true. A second call rebuilds, reconnects and emits nothing.
//
// A switch (slotChangedPreset) runs inside the application configurator's signalChangedPreset:
//   first switch:   Pre, [load new preset, load shared controllers], Changed, Post
//   another class:  Pre, [unload old preset, unload shared], Changing, [load new, load shared],
//                   Changed, Post
//   same class:     Pre, Post
// The main window takes the old views out of its grid on signalChangingPreset and takes the new
// preset's views on signalChangedPreset; the settings restore that follows lays them out.
//
// pageIndexFor(idx) answers idx when a controller of the active preset or a shared controller owns
// that page of nav_bar_menu, else 0 (before any class is active only the shared pages count).
//
// releaseControllers() unloads the active preset's controllers and the shared controllers; the
// start-up calls it before it deletes the main window, so no page reacts to a late signal with
// deleted widgets.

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
    // NO_DEVICE_CLASS (-1) before the first switch.
    ZData::EDeviceClasses getActiveDeviceClass() const { return _active_device_class; }
    // The active class's preset; null (with an assertion warning) while no class is active.
    UIConfig::UIPreset* activePreset() const;
    // The preset of the class, DEFAULT's for a class without one; null only before init().
    UIConfig::UIPreset* preset(ZData::EDeviceClasses device_class) const;
    int pageIndexFor(int page_idx) const;

    void releaseControllers();

Q_SIGNALS:
    void signalInitialized();
    void signalPreChangingPreset();
    void signalChangingPreset();
    void signalChangedPreset();
    void signalPostChangedPreset();

public Q_SLOTS:
    void slotChangedPreset(ZData::EDeviceClasses new_device_class);

private:
    UIConfigurator();
    ~UIConfigurator() override;

    void createPreset(ZData::EDeviceClasses device_class, int default_arrange_index);

    QHash<ZData::EDeviceClasses, UIConfig::UIPreset*> _presets;
    ZData::EDeviceClasses _active_device_class = ZData::NO_DEVICE_CLASS;
    bool _initialized = false;
};

} // namespace UI
