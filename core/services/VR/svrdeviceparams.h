#pragma once

// Device-parameters service of the VNA_VR class: the scan range (SR), presets count (PR) and
// bandwidths (BW) the instrument reports, kept by AScanDeviceParams. The VR data scan applies the
// scan range to its range; the VR pages offer the bandwidths and presets; the trace files read
// the bandwidths. No settings, no connections of its own.

#include "core/common/tsingleton.h"
#include "core/services/VNA/ascandeviceparams.h"

namespace ZData {
namespace VR {

class SVRDeviceParams : public ZData::VNA::AScanDeviceParams,
                        public ZCore::TSingleton<SVRDeviceParams>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SVRDeviceParams>;

public:
    QString tag() const override { return QStringLiteral("SVRDeviceParams"); }

private:
    SVRDeviceParams();
    ~SVRDeviceParams() override = default;
};

} // namespace VR
} // namespace ZData
