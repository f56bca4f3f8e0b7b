#pragma once

// The "LIN_PHASE" settings of the phase chart (PR PHASE, VR LIN_PHASE): grid step and reference level
// in degrees.

#include "charts/common/config/chartconfigbase.h"
#include "core/common/isettingsrestorable.h"

namespace ZChart {
namespace Config {

class ChartConfigPhase : public ChartConfigBase, public ZCore::IComponentSettings
{
public:
    explicit ChartConfigPhase(QString name);

    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    void setGridStep(double degrees) { _grid_step = degrees; }
    double getGridStep() const { return _grid_step; }
    void setRefLevel(double degrees) { _ref_level = degrees; }
    double getRefLevel() const { return _ref_level; }

private:
    double _grid_step = 60.0;
    double _ref_level = 0.0;
};

} // namespace Config
} // namespace ZChart
