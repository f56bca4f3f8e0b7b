#pragma once

// The "SWR" settings: the SWR limit line, and grid step and reference level of the Y axis.

#include "charts/PR/config/prconfigswr.h"

namespace ZChart {
namespace PR {
namespace Config {

class PRConfigSWRLine : public PRConfigSWR
{
public:
    explicit PRConfigSWRLine(QString name);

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
} // namespace PR
} // namespace ZChart
