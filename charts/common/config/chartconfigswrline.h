#pragma once

// The "SWR" settings: the SWR limit line, and grid step and reference level of the Y axis.

#include "charts/common/config/chartconfigswr.h"

namespace ZChart {
namespace Config {

class ChartConfigSWRLine : public ChartConfigSWR
{
public:
    explicit ChartConfigSWRLine(QString name);

    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    void setGridStep(double step) { _grid_step = step; }
    double getGridStep() const { return _grid_step; }
    void setRefLevel(double level) { _ref_level = level; }
    double getRefLevel() const { return _ref_level; }

private:
    double _grid_step = 2.0;
    double _ref_level = 6.0;
};

} // namespace Config
} // namespace ZChart
