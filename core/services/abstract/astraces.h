#pragma once

#include "core/services/abstract/aservice.h"

#include <QMetaObject>
#include <QObject>
#include <QVector>

#include <functional>

namespace ZCore {
class ISettingsRestorable;
class ZSettings;
} // namespace ZCore

namespace ZData {
namespace Abstract {

// Traces role of a device class (measured traces kept in memory and in files). It adds nothing to
// the service life cycle; code of one class casts it to the concrete service. The helpers are the
// settings plumbing every class's traces service shares.
class ASTraces : public QObject, public ZCore::Abstract::AService
{
    Q_OBJECT

public:
    ASTraces() : QObject(nullptr) {}
    ~ASTraces() override = default;

protected:
    // The settings manager's generate, save and restore signals to the service's three settings
    // operations; made once however often it is called, broken by disconnectSettingsSignals.
    void connectSettingsSignals(ZCore::ISettingsRestorable* service);
    void disconnectSettingsSignals();

    // Reads the "loaded" array of the current group ({"path": <file>} elements) and hands each path,
    // in order, to read. A path read refuses is logged as "failed to load trace file at: <path>.
    // Given index will be ignored: <i>"; those positions are returned in ascending order.
    QVector<int> reloadTraceFiles(const ZCore::ZSettings& settings,
                                  const std::function<bool(const QString&)>& read) const;

private:
    QVector<QMetaObject::Connection> _settings_connections;
};

} // namespace Abstract
} // namespace ZData
