#pragma once

// The "SMITH" and "POLAR" settings: the SWR limit circle and the zoom of the circular chart.

#include "charts/PR/config/prconfigswr.h"

namespace ZChart {
namespace PR {
namespace Config {

class PRConfigSWRCircular : public PRConfigSWR
{
public:
    explicit PRConfigSWRCircular(QString name);

    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    void setZoomFactor(double zoom) { _zoom_factor = zoom; }
    double getZoomFactor() const { return _zoom_factor; }

private:
    double _zoom_factor = 1.0;
};

} // namespace Config
} // namespace PR
} // namespace ZChart
