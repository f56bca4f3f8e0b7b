#pragma once

// The "SMITH" and "POLAR" settings: the SWR limit circle and the zoom of the circular chart.

#include "charts/common/config/chartconfigswr.h"

namespace ZChart {
namespace Config {

class ChartConfigSWRCircular : public ChartConfigSWR
{
public:
    explicit ChartConfigSWRCircular(QString name);

    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    void setZoomFactor(double zoom) { _zoom_factor = zoom; }
    double getZoomFactor() const { return _zoom_factor; }

private:
    double _zoom_factor = 1.0;
};

} // namespace Config
} // namespace ZChart
