#pragma once

#include "core/common/tsingleton.h"
#include "core/services/abstract/ascalibration.h"

namespace ZData {
namespace NullImpl {

// Stands in the calibration role of a device class that has none, so a preset is always complete.
// One instance serves every class that needs it.
class SNullCalibration : public ZData::Abstract::ASCalibration,
                         public ZCore::TSingleton<SNullCalibration>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SNullCalibration>;

public:
    QString tag() const override { return QStringLiteral("SNullCalibration"); }

private:
    SNullCalibration();
    ~SNullCalibration() override = default;
};

} // namespace NullImpl
} // namespace ZData
