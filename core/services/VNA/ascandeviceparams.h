#pragma once

// Device-parameters base of the vector classes (VR and PR). While the class's preset is active the
// device manager hands it every option the instrument reports; it keeps three of them:
//   SR  the scan range the instrument sweeps (both bounds, Hz)
//   PR  the number of calibration presets stored in the instrument
//   BW  the instrument's bandwidths in Hz (a bandwidth index elsewhere indexes this list)
// Every other key (and an empty one) is not parsed. Readers test the optionals before use.
// The parsers live while the resources are loaded; unloading (a class switch) forgets every value,
// and the device manager also clears them whenever a link opens and after the preset load.
// A class's service derives from this base and a TSingleton and names itself through tag().

#include "core/services/abstract/asdeviceparams.h"

#include <QVector>

#include <optional>

namespace ZData {
namespace DP {
class DPParseBW;
class DPParsePR;
class DPParseSR;
} // namespace DP

namespace VNA {

class AScanDeviceParams : public ZData::Abstract::ASDeviceParams
{
    Q_OBJECT

public:
    ~AScanDeviceParams() override;

    void clearData() override;
    ZData::TOptionParseResult parse(const QStringRef& key, const QVector<QStringRef>& values) override;
    void loadResources() override;
    void unloadResources() override;

    const std::optional<quint64>& getScanRangeMin() const { return _scan_range_min; }
    const std::optional<quint64>& getScanRangeMax() const { return _scan_range_max; }
    const std::optional<quint32>& getPresetsCount() const { return _presets_count; }
    const QVector<float>& getBandwidths() const { return _bandwidths; }

protected:
    // A subclass's constructor calls unloadResources() (no parsers, no values) once its tag() works.
    AScanDeviceParams() = default;

private:
    void deleteParsers();

    ZData::DP::DPParseSR* _p_sr = nullptr;
    ZData::DP::DPParsePR* _p_pr = nullptr;
    ZData::DP::DPParseBW* _p_bw = nullptr;
    std::optional<quint64> _scan_range_min;
    std::optional<quint64> _scan_range_max;
    std::optional<quint32> _presets_count;
    QVector<float> _bandwidths;
};

} // namespace VNA
} // namespace ZData
