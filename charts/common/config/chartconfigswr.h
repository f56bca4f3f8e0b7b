#pragma once

// SWR limit line settings shared by the "SMITH" and "POLAR" objects (ChartConfigSWRCircular: a circle,
// plus the zoom) and the "SWR" object (ChartConfigSWRLine: a horizontal line, plus grid step and
// reference level). The group holds the two limit keys first; "is_limit_line_enabled" is 1 or 0.

#include "charts/common/config/chartconfigbase.h"
#include "core/common/isettingsrestorable.h"

namespace ZChart {
namespace Config {

class ChartConfigSWR : public ChartConfigBase, public ZCore::IComponentSettings
{
public:
    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    void setLimitLineVal(double value) { _limit_value = value; }
    double getLimitLineVal() const { return _limit_value; }
    void setLimitLineEnabled(bool enabled) { _limit_enabled = enabled; }
    bool isLimitLineEnabled() const { return _limit_enabled; }

protected:
    explicit ChartConfigSWR(QString name);

private:
    double _limit_value = 0.0;
    bool _limit_enabled = false;
};

} // namespace Config
} // namespace ZChart
