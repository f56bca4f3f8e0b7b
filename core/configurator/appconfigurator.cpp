/*
 * Implements the configurator singleton. init() rebuilds one owned preset per device class from
 * the services repository. loadPreset() changes the active class by unloading the old preset and
 * loading the new one between the change signals. getActivePreset() and getPreset() read the hash
 * that init() fills.
 */
#include "core/configurator/appconfigurator.h"

#include "core/common/enumprinter.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/servicesrepo.h"

#include <QDebug>

using ZData::EDeviceClasses;

namespace ZCore {

AppConfigurator::AppConfigurator() : QObject(nullptr)
{
    // Registering the enum lets signalChangedPreset carry it across queued connections.
    qRegisterMetaType<ZData::EDeviceClasses>("ZData::EDeviceClasses");
}

AppConfigurator::~AppConfigurator()
{
    qDeleteAll(_presets);
    _presets.clear();
    _active_device_class = ZData::NO_DEVICE_CLASS;
}

QString AppConfigurator::tag() const
{
    return QStringLiteral("AppConfigurator");
}

bool AppConfigurator::init()
{
    qDebug().noquote() << tag() << ">> init..";

    // No class is active after init(), whatever was loaded before it (a load before the presets
    // existed loaded nothing): the first loadPreset() afterwards loads its services.
    if (AppConfigPreset* old_preset = _presets.value(_active_device_class, nullptr))
        old_preset->unload();
    _active_device_class = ZData::NO_DEVICE_CLASS;
    qDeleteAll(_presets);
    _presets.clear();
    // Every class number from 0 to DEVICE_CLASSES_COUNT-1 gets a preset, so after init()
    // contains() in loadPreset() fails only for values outside that range.
    for (int device_class = 0; device_class < ZData::DEVICE_CLASSES_COUNT; ++device_class) {
        auto* preset = new AppConfigPreset(ServicesRepo::getCalibration(device_class),
                                           ServicesRepo::getDataScan(device_class),
                                           ServicesRepo::getDeviceParams(device_class),
                                           ServicesRepo::getSettingsUpgrader(device_class),
                                           ServicesRepo::getTraces(device_class));
        _presets.insert(EDeviceClasses(device_class), preset);
    }

    // Runs after every preset exists, so a service that looks up its own class through getPreset()
    // finds it.
    ServicesRepo::resolveServices();

    Q_EMIT signalInitialized();
    return true;
}

void AppConfigurator::loadPreset(ZData::EDeviceClasses device_class)
{
    qInfo().noquote() << tag() << ">> loading app config preset for:"
                      << EnumPrinter::toDisplayString(device_class);

    Q_EMIT signalChangingPreset();

    if (!_presets.contains(device_class)) {
        qWarning().noquote() << tag()
                             << ">> there's no known app config preset for this device class, thus "
                                "the default one'll be used";
        // Before init() even DEFAULT has no preset. The class is still set and signalChangedPreset
        // still fires, but getActivePreset() returns null and nothing loads.
        device_class = EDeviceClasses::DEFAULT;
    }

    if (device_class == _active_device_class) {
        qInfo().noquote() << tag()
                          << ">> target app config preset's been already loaded, no changes needed";
    } else {
        if (_active_device_class != ZData::NO_DEVICE_CLASS) {
            if (AppConfigPreset* old_preset = getActivePreset())
                old_preset->unload();
        }

        _active_device_class = device_class;

        if (AppConfigPreset* new_preset = getActivePreset())
            new_preset->load();

        Q_EMIT signalChangedPreset(_active_device_class);
    }

    Q_EMIT signalPostChangedPreset();
}

AppConfigPreset* AppConfigurator::getActivePreset() const
{
    // Only a warning: with no active class the lookup misses and returns null.
    Z_ASSERT(_active_device_class != ZData::EDeviceClasses( -1 ));
    return _presets.value(_active_device_class, nullptr);
}

AppConfigPreset* AppConfigurator::getPreset(ZData::EDeviceClasses device_class) const
{
    return _presets.value(device_class, _presets.value(EDeviceClasses::DEFAULT, nullptr));
}

} // namespace ZCore
