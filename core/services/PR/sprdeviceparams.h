#pragma once

// Device-parameters service of the VNA_PR class. While the PR preset is active the device manager
// hands it every option the instrument reports; it keeps three of them:
//   SR  the scan range the instrument sweeps (both bounds, Hz)
//   PR  the number of calibration presets stored in the instrument
//   BW  the instrument's bandwidths in Hz (a bandwidth index elsewhere indexes this list)
// Readers test the optionals before use. Unloading (a class switch) forgets every value; the
// device manager also clears them whenever a link opens and after the preset load.

#include "core/common/tsingleton.h"
#include "core/services/abstract/asdeviceparams.h"

#include <QVector>

#include <optional>

namespace ZData {
namespace DP {
class DPParseBW;
class DPParsePR;
class DPParseSR;
} // namespace DP

namespace PR {

class SPRDeviceParams : public ZData::Abstract::ASDeviceParams,
                        public ZCore::TSingleton<SPRDeviceParams>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SPRDeviceParams>;

public:
    void clearData() override;
    // SR, PR and BW through their parsers; every other key (and an empty one) fails.
    ZData::TOptionParseResult parse(const QStringRef& key, const QVector<QStringRef>& values) override;
    QString tag() const override { return QStringLiteral("SPRDeviceParams"); }
    void loadResources() override;
    void unloadResources() override;

    const std::optional<quint64>& getScanRangeMin() const { return _scan_range_min; }
    const std::optional<quint64>& getScanRangeMax() const { return _scan_range_max; }
    const std::optional<quint32>& getPresetsCount() const { return _presets_count; }
    const QVector<float>& getBandwidths() const { return _bandwidths; }

private:
    SPRDeviceParams();
    ~SPRDeviceParams() override;

    ZData::DP::DPParseSR* _p_sr = nullptr;
    ZData::DP::DPParsePR* _p_pr = nullptr;
    ZData::DP::DPParseBW* _p_bw = nullptr;
    std::optional<quint64> _scan_range_min;
    std::optional<quint64> _scan_range_max;
    std::optional<quint32> _presets_count;
    QVector<float> _bandwidths;
};

} // namespace PR
} // namespace ZData
