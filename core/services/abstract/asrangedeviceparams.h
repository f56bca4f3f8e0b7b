#pragma once

// Device-parameters base of the sweeping classes: keeps the two options every swept instrument
// reports,
//   SR  the frequency range the instrument sweeps (both bounds, Hz)
//   BW  the resolution bandwidths in Hz (a bandwidth index elsewhere indexes this list)
// and lets a class add its own options through the hooks below (its parsers, values and keys).
// An empty key and an unknown key fail. The parsers live while the resources are loaded;
// unloading (a class switch) forgets every value, and the device manager also clears them when a
// newly identified instrument starts up. Readers test the optionals before use.
//
// A class's service derives from this base and a TSingleton, names itself through tag(), calls
// unloadResources() from its constructor and deleteOwnParsers() from its destructor.

#include "core/common/tfrequency.h"
#include "core/services/abstract/asdeviceparams.h"

#include <QVector>

#include <optional>

namespace ZData {
namespace DP {
class DPParseBW;
class DPParseSR;
} // namespace DP

namespace Abstract {

// The instrument's scan range as frequencies, for a data scan to apply: false when a bound is
// missing, or (with a warning under log_tag naming both) when the lower bound is above the upper.
bool toScanLimits(const QString& log_tag, const std::optional<quint64>& low, const std::optional<quint64>& high,
                  ZCommon::TFrequency& min, ZCommon::TFrequency& max);

class ASRangeDeviceParams : public ASDeviceParams
{
    Q_OBJECT

public:
    ~ASRangeDeviceParams() override;

    void clearData() override;
    ZData::TOptionParseResult parse(const QStringRef& key, const QVector<QStringRef>& values) override;
    void loadResources() override;
    void unloadResources() override;

    const std::optional<quint64>& getScanRangeMin() const { return _scan_range_min; }
    const std::optional<quint64>& getScanRangeMax() const { return _scan_range_max; }
    const QVector<float>& getBandwidths() const { return _bandwidths; }

protected:
    ASRangeDeviceParams() = default;

    // The class's own parsers, values and keys (hash: Utility::ZString::hashStringRef of the key).
    virtual void createOwnParsers() {}
    virtual void deleteOwnParsers() {}
    virtual void clearOwnData() {}
    virtual ZData::TOptionParseResult parseOwn(uint hash, const QVector<QStringRef>& values);

private:
    void deleteParsers();

    ZData::DP::DPParseSR* _p_sr = nullptr;
    ZData::DP::DPParseBW* _p_bw = nullptr;
    std::optional<quint64> _scan_range_min;
    std::optional<quint64> _scan_range_max;
    QVector<float> _bandwidths;
};

} // namespace Abstract
} // namespace ZData
