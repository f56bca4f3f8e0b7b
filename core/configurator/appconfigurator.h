#pragma once

// The configurator decides which device class is active. It keeps one preset (the five services of
// a class) per class and switches between them in loadPreset():
//
//   signalChangingPreset()                   always first; the old class's services are still loaded
//   unload old preset, set the active class, load the new preset
//   signalChangedPreset(new_device_class)    only when the class really changed
//   signalPostChangedPreset()                always last; getActiveDeviceClass() is the new class
//
// The signals are direct calls: every listener has finished when loadPreset() returns. The settings
// manager saves the old profile on the first and restores the new one on the last; the UI swaps
// views and pages on the middle one. While a preset loads, getActiveDeviceClass() already returns
// the new class. A service finds its siblings from resolveServices() through getPreset(own class).

#include "core/common/enums.h"
#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"

#include <QHash>
#include <QObject>

namespace TolvexTest {
class AppConfiguratorPeer;
} // namespace TolvexTest

namespace ZCore {

class AppConfigPreset;

class AppConfigurator : public QObject,
                        public ZCore::TSingleton<AppConfigurator>,
                        public ZCore::ITaggable,
                        public ZCore::IInitializable
{
    Q_OBJECT
    friend class ZCore::TSingleton<AppConfigurator>;
    friend class TolvexTest::AppConfiguratorPeer;

public:
    QString tag() const override;

    // Builds one preset per device class from the services repository (ServicesRepo::init must have
    // run), lets every service resolve its siblings and emits signalInitialized. Always true. No
    // class is active afterwards, even when loadPreset() was called before.
    bool init() override;

    // Switches to the preset of device_class; a class without a preset falls back to DEFAULT.
    void loadPreset(ZData::EDeviceClasses device_class);

    // The preset of the active class; null (with an assertion warning) while none is active.
    AppConfigPreset* getActivePreset() const;

    // The preset of device_class, or the DEFAULT preset for a class without one; null only before
    // init().
    AppConfigPreset* getPreset(ZData::EDeviceClasses device_class) const;

    // The active class; NO_DEVICE_CLASS (-1) until the first preset load.
    ZData::EDeviceClasses getActiveDeviceClass() const { return _active_device_class; }
    qint32 getCurrentDeviceClass() const { return qint32(_active_device_class); }

Q_SIGNALS:
    void signalInitialized();
    void signalChangingPreset();
    void signalChangedPreset(ZData::EDeviceClasses new_device_class);
    void signalPostChangedPreset();

private:
    AppConfigurator();
    ~AppConfigurator() override;

    // Owned.
    QHash<ZData::EDeviceClasses, AppConfigPreset*> _presets;
    ZData::EDeviceClasses _active_device_class = ZData::NO_DEVICE_CLASS;
};

} // namespace ZCore
