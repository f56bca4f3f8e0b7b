#pragma once

// Data-scan service of the VNA_VR class.

#include "core/common/tsingleton.h"
#include "core/services/abstract/asdatascan.h"

namespace ZData {
namespace VR {

class SVRCalibration;

class SVRDataScan : public ZData::Abstract::ASDataScan, public ZCore::TSingleton<SVRDataScan>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SVRDataScan>;

public:
    QString tag() const override { return QStringLiteral("SVRDataScan"); }

    void resolveServices() override;

private:
    SVRDataScan() = default;
    ~SVRDataScan() override = default;

    SVRCalibration* _vr_calib = nullptr;
};

} // namespace VR
} // namespace ZData
