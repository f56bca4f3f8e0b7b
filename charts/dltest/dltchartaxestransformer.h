#pragma once

// Sets the axes of one LINNET_TEST chart view: X from the data scan's range start to stop in MHz
// ("%.2f"), Y labels "%.3f" (the Y range is the view's), and the translated titles
// "Frequency (MHz)" and "Level". The view owns its transformer and calls create() once.

#include "core/common/ifactorymethod.h"

namespace ZData {
namespace DLT {
class SDLTDataScan;
}
} // namespace ZData

namespace ZChart {
namespace DLT {

class ZDLTChartView;

class DLTChartAxesTransformer : public ZCore::IFactoryMethod
{
public:
    explicit DLTChartAxesTransformer(ZDLTChartView* chart_view);
    ~DLTChartAxesTransformer() override = default;

    // Finds the class's data scan; false (after the assertion) without one.
    bool create() override;

    // Label formats and the X range; nothing while the view has no axes.
    void updateAxes();
    void updateAxesTitles();
    // The Y range becomes the smallest .. largest y of the data line; nothing for an empty line.
    void fitYAxisToData();

private:
    ZData::DLT::SDLTDataScan* _dlt_ds = nullptr;
    ZDLTChartView* _chart_view = nullptr;
};

// The LINNET_TEST preset's data scan, or null when there is none.
ZData::DLT::SDLTDataScan* findDLTDataScan();

} // namespace DLT
} // namespace ZChart
