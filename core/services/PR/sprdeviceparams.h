#pragma once

// Device-parameters service of the VNA_PR class: the scan range (SR), presets count (PR) and
// bandwidths (BW) the instrument reports, kept by AScanDeviceParams.

#include "core/common/tsingleton.h"
#include "core/services/VNA/ascandeviceparams.h"

namespace ZData {
namespace PR {

class SPRDeviceParams : public ZData::VNA::AScanDeviceParams,
                        public ZCore::TSingleton<SPRDeviceParams>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SPRDeviceParams>;

public:
    QString tag() const override { return QStringLiteral("SPRDeviceParams"); }

private:
    SPRDeviceParams();
    ~SPRDeviceParams() override = default;
};

} // namespace PR
} // namespace ZData
