/*
 * Shared helpers for traces services. One set of helpers wires a settings-restorable service to
 * the settings manager's three signals and records the connections so they can be undone. The
 * other replays the "loaded" array of trace-file paths through a reader the caller supplies. The
 * connections use this object as context, so they also end when it is destroyed.
 */
#include "core/services/abstract/astraces.h"

#include "core/common/isettingsrestorable.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"

#include <QDebug>

namespace ZData {
namespace Abstract {

void ASTraces::connectSettingsSignals(ZCore::ISettingsRestorable* service)
{
    // Does nothing for a null service or while connections are recorded, so repeated calls never
    // double the handlers; disconnect first to rewire to another service.
    if (!service || !_settings_connections.isEmpty())
        return;
    ZCore::MSettings* settings = &ZCore::MSettings::instance();
    // The lambdas hold the raw service pointer, so the service must outlive these connections or
    // be disconnected before it goes.
    _settings_connections = {
        connect(settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
                [service] { service->generateDefaultSettings(); }),
        connect(settings, &ZCore::MSettings::signalSaveCurrentSettings, this, [service] { service->saveSettings(); }),
        connect(settings, &ZCore::MSettings::signalRestoreCurrentSettings, this,
                [service] { service->restoreSettings(); }),
    };
}

void ASTraces::disconnectSettingsSignals()
{
    for (const QMetaObject::Connection& connection : qAsConst(_settings_connections))
        disconnect(connection);
    // Clearing the record lets connectSettingsSignals() connect again.
    _settings_connections.clear();
}

QVector<int> ASTraces::reloadTraceFiles(const ZCore::ZSettings& settings,
                                        const std::function<bool(const QString&)>& read) const
{
    QVector<int> ignored;
    // The array is read inside whatever group the caller has open.
    const int count = settings.beginReadArray(QStringLiteral("loaded"));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString path = settings.value(QStringLiteral("path")).as<QString>(QString());
        // Every path, empty ones included, goes to the reader, which decides whether it loaded.
        if (!read(path)) {
            qWarning().noquote() << tag() << ">> failed to load trace file at: " + path
                                        + ". Given index will be ignored: " + QString::number(i);
            // Indexes are collected in ascending order and refer to array positions, not store
            // positions.
            ignored.append(i);
        }
    }
    settings.endArray();
    return ignored;
}

} // namespace Abstract
} // namespace ZData
