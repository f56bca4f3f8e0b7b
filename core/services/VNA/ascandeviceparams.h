#pragma once

// Device-parameters base of the vector classes (VR and PR). Besides the scan range and the
// bandwidths (ASRangeDeviceParams) it keeps
//   PR  the number of calibration presets stored in the instrument
// Every other key (and an empty one) is not parsed. A class's service derives from this base and a
// TSingleton and names itself through tag().

#include "core/services/abstract/asrangedeviceparams.h"

#include <optional>

namespace ZData {
namespace DP {
class DPParsePR;
} // namespace DP

namespace VNA {

class AScanDeviceParams : public ZData::Abstract::ASRangeDeviceParams
{
    Q_OBJECT

public:
    ~AScanDeviceParams() override;

    const std::optional<quint32>& getPresetsCount() const { return _presets_count; }

protected:
    // A subclass's constructor calls unloadResources() (no parsers, no values) once its tag() works.
    AScanDeviceParams() = default;

    void createOwnParsers() override;
    void deleteOwnParsers() override;
    void clearOwnData() override;
    ZData::TOptionParseResult parseOwn(uint hash, const QVector<QStringRef>& values) override;

private:
    ZData::DP::DPParsePR* _p_pr = nullptr;
    std::optional<quint32> _presets_count;
};

} // namespace VNA
} // namespace ZData
