#pragma once

#include "core/services/abstract/aservice.h"

#include <QObject>

namespace ZData {
namespace Abstract {

// Traces role of a device class (measured traces kept in memory and in files). It adds nothing to
// the service life cycle; code of one class casts it to the concrete service.
class ASTraces : public QObject, public ZCore::Abstract::AService
{
    Q_OBJECT

public:
    ASTraces() : QObject(nullptr) {}
    ~ASTraces() override = default;
};

} // namespace Abstract
} // namespace ZData
