#pragma once

// The "LOG_MAG" (scale 1, dB) and "LIN_MAG" (scale 1000) settings: grid step and reference level of
// the Y axis. The step is stored as given (LIN_MAG in thousandths) and read back divided by the scale.

#include "charts/common/config/chartconfigbase.h"
#include "core/common/isettingsrestorable.h"

namespace ZChart {
namespace Config {

class ChartConfigGridStep : public ChartConfigBase, public ZCore::IComponentSettings
{
public:
    ChartConfigGridStep(QString name, double scale);

    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    void setGridStep(float stored) { _grid_step = stored; }
    double getGridStep() const { return double(_grid_step) / _scale; }
    void setRefLevel(double level) { _ref_level = level; }
    double getRefLevel() const { return _ref_level; }

private:
    float _grid_step = 0.0f;
    double _ref_level = 0.0;
    double _scale;
};

} // namespace Config
} // namespace ZChart
