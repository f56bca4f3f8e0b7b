#pragma once

#include "core/services/abstract/aservice.h"

#include <QObject>

namespace ZData {
namespace Abstract {

// Calibration role of a device class. The two signals bracket a calibration procedure.
class ASCalibration : public QObject, public ZCore::Abstract::AService
{
    Q_OBJECT

public:
    ASCalibration() : QObject(nullptr) {}
    ~ASCalibration() override = default;

Q_SIGNALS:
    void signalStartedCalibration();
    void signalFinishedCalibration();
};

} // namespace Abstract
} // namespace ZData
