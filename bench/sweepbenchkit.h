#pragma once

// Pieces the sweep benchmarks share: a private application-data folder, and the services of one
// device class set up as the start-up sets them, with no instrument. Header only.
//
//   QTemporaryDir home;
//   if (!SweepBench::usePrivateAppData(home))
//       return 2;
//   QApplication app(argc, argv);
//   const QtMessageHandler previous = SweepBench::initServices(ZData::EDeviceClasses::SSA);

#include "core/common/enums.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevicemessage.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

namespace SweepBench {

// Drops every message (the timed parts must not write the log).
inline void silentHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

// Points the application's data and configuration folders into home; false when it is not usable.
inline bool usePrivateAppData(const QTemporaryDir& home)
{
    if (!home.isValid())
        return false;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    return true;
}

// The application's identity, debug output off and silentHandler installed (the handler it replaced
// is returned); the device message, the command queue, the service registry and the configurator
// initialised and the class's preset loaded. The application object exists.
inline QtMessageHandler initServices(ZData::EDeviceClasses device_class)
{
    QCoreApplication::setApplicationName(QStringLiteral("TolvexVL"));
    QCoreApplication::setOrganizationName(QStringLiteral("Peldar"));
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const QtMessageHandler previous = qInstallMessageHandler(silentHandler);
    ZData::MDeviceMessage::instance().init();
    ZData::DM::CommandQueue::instance().init();
    ServicesRepo::init();
    ZCore::AppConfigurator::instance().init();
    ZCore::AppConfigurator::instance().loadPreset(device_class);
    return previous;
}

} // namespace SweepBench
