#pragma once

// Generic helpers of the start-up sequence.

#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"

#include <QDebug>
#include <QString>

#include <type_traits>

namespace Utility {
namespace Generics {

QString tag();

// Initialises one manager singleton: T::instance() (built on first use), then its init().
// A failed init is logged as a critical line naming the manager's tag (the logger also shows it in
// a box) and false is returned; the start-up goes on with the next manager either way.
template <typename T>
bool initManager()
{
    static_assert(std::is_base_of<ZCore::IInitializable, T>::value,
                  "a manager initialised by initManager must be IInitializable");
    T& manager = ZCore::TSingleton<T>::instance();
    if (manager.init())
        return true;

    qCritical().noquote() << tag() << ">>"
                          << qtTrId("nb_err_failed_manager_init").arg(manager.tag());
    return false;
}

} // namespace Generics
} // namespace Utility
