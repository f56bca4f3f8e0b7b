#pragma once

// ZCore::Connector::ASConnector<T> — connects one signal of every device class's service of role T
// to one receiver slot in a single call, so a receiver hears the signal whatever class is active.
// The target list is copied from the services repository at construction (one entry per class, in
// class order DEFAULT..ALT); the repository never replaces its services, so the copy stays valid.
// The connector owns neither the services nor the connections: it is meant to live as a local
// object, and the connections it makes outlive it.
//
//   ZCore::Connector::ASConnector<ZData::Abstract::ASDataScan> data_scans;
//   data_scans.connect(&ZData::Abstract::ASDataScan::signalScanPause, window, &MainWindow::slotScanPause);
//
// One connection per list entry: a service listed under several classes (the null data-scan service
// of DEFAULT and ALT) delivers once per entry, so the slots must be idempotent. A null receiver
// connects nothing (assertion warning).

#include "core/common/enums.h"
#include "core/common/zassert.h"
#include "core/configurator/servicesrepo.h"
#include "core/services/abstract/asdatascan.h"

#include <QObject>
#include <QVector>

namespace ZCore {
namespace Connector {

// The repository's list for a role; specialised per role.
template <typename T>
QVector<T*> serviceTargets();

template <>
inline QVector<ZData::Abstract::ASDataScan*> serviceTargets<ZData::Abstract::ASDataScan>()
{
    QVector<ZData::Abstract::ASDataScan*> targets;
    for (int device_class = 0; device_class < ZData::DEVICE_CLASSES_COUNT; ++device_class)
        targets.append(ServicesRepo::getDataScan(device_class));
    return targets;
}

template <typename T>
class ASConnector
{
public:
    ASConnector() : _targets(serviceTargets<T>()) {}
    virtual ~ASConnector() = default;

    template <typename Signal, typename Receiver, typename Slot>
    void connect(Signal signal, Receiver* receiver, Slot slot) const
    {
        Z_ASSERT((receiver) != nullptr);
        if (!receiver)
            return;
        for (T* target : _targets) {
            if (target)
                QObject::connect(target, signal, receiver, slot);
        }
    }

    const QVector<T*>& targets() const { return _targets; }

private:
    QVector<T*> _targets;
};

} // namespace Connector
} // namespace ZCore
